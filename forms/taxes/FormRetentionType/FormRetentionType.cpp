/*
 * Maintains the retention types and answers lookups about them for other forms. Adding and editing
 * leave the preparation of the code and account fields to NKSystemCodes, and NKAccountRange is
 * applied to the account field once. The lookups read the rows of the component's set model, not
 * the fields on screen: they find the row by the type's key and return its columns.
 */
#include "FormRetentionType.h"

#include "NKBrowseRecords.h"
#include "NKItemRoles.h"
#include "NKAccountRange.h"
#include "NKSystemCodes.h"
#include "TKDouble.h"

namespace {

enum Column { PercentColumn = 2, AccountColumn = 3 };

} // namespace

FormRetentionType::FormRetentionType() = default;

int FormRetentionType::componentType()
{
    return Parameter;
}

QIcon FormRetentionType::icon()
{
    return QIcon();
}

QString FormRetentionType::title()
{
    return tr("Tipo de Retención");
}

QString FormRetentionType::componentName()
{
    return QStringLiteral("FormRetentionType");
}

QString FormRetentionType::dbTable()
{
    return QStringLiteral("txsRetentionType");
}

void FormRetentionType::uiSetup()
{
    setupUi(this);
}

bool FormRetentionType::validateFormRecord(QWidget**)
{
    return true;
}

void FormRetentionType::activateInit()
{
    _orderBy = QStringLiteral("fldName");
    NKComponentBase::activateInit();
}

void FormRetentionType::createUIPost()
{
    NKAccountRange(*this).applyTo(xftAccount);
    connect(xrfPercent, &QLineEdit::editingFinished, this, &FormRetentionType::validatePercent);
}

void FormRetentionType::addSetupConf()
{
    NKSystemCodes::prepareNew(xpkRetentionType, xftAccount);
}

void FormRetentionType::editSetupConf()
{
    NKSystemCodes::prepareStored(xpkRetentionType, xftAccount);
}

// Runs when editing of the percent field ends. An empty text counts as 0 and is marked invalid, as
// is 100.5, while 100 is valid.
void FormRetentionType::validatePercent()
{
    const QString text = xrfPercent->text().trimmed();
    const TKDouble percent = text.isEmpty() ? TKDouble(0.0) : TKDouble(text);
    xrfPercent->setStatus(!(percent > TKDouble(100.0)) && percent > TKDouble(0.0));
}

QVariant FormRetentionType::processRequestExec(const QString& request, const QVariant& argument)
{
    if (request == QLatin1String("Data"))
        return typeData(argument.toString());
    // This request is answered with the percent's value and text, not with an account.
    if (request == QLatin1String("Account"))
        return typePercent(argument.toString());
    return QVariant();
}

QVariant FormRetentionType::typeData(const QString& code) const
{
    const NKBrowseRecords records(componentSetModel());
    const int row = records.rowOfKey(code, NKItemRoles::ValueRole);
    if (row < 0)
        return QVariant();
    return QStringList{records.value(row, PercentColumn), records.value(row, AccountColumn),
                       records.text(row, AccountColumn)};
}

// An unknown code gives an empty list here, whereas typeData gives an invalid QVariant; callers
// must check before indexing.
QVariant FormRetentionType::typePercent(const QString& code) const
{
    const NKBrowseRecords records(componentSetModel());
    const int row = records.rowOfKey(code, NKItemRoles::ValueRole);
    if (row < 0)
        return QStringList();
    return QStringList{records.value(row, PercentColumn), records.text(row, PercentColumn)};
}
