#include "FormRetentionType.h"

#include "NKBrowseRecords.h"
#include "NKItemRoles.h"
#include "NKKeyRange.h"
#include "TKDouble.h"

namespace {

constexpr quint64 firstOwnCode = 101;
constexpr quint64 lastCode = 65535;
constexpr qulonglong lastSystemCode = 100;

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
    NKKeyRange::applyAccountRange(*this, {xftAccount});
    connect(xrfPercent, &QLineEdit::editingFinished, this, &FormRetentionType::validatePercent);
}

void FormRetentionType::addSetupConf()
{
    NKKeyRange::apply(xpkRetentionType, firstOwnCode, lastCode);
    xftAccount->setNull(false);
}

void FormRetentionType::editSetupConf()
{
    NKKeyRange::apply(xpkRetentionType, 1, lastCode);
    bool isNumber = false;
    const qulonglong code = xpkRetentionType->text().toULongLong(&isNumber);
    xftAccount->setNull(isNumber && code <= lastSystemCode);
}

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

QVariant FormRetentionType::typePercent(const QString& code) const
{
    const NKBrowseRecords records(componentSetModel());
    const int row = records.rowOfKey(code, NKItemRoles::ValueRole);
    if (row < 0)
        return QStringList();
    return QStringList{records.value(row, PercentColumn), records.text(row, PercentColumn)};
}
