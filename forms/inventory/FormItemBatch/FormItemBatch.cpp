/*
 * Opens stored batches for editing and answers requests for the batch table's column names. A
 * request for a new record becomes an edit of the first loaded batch, and both setup hooks then
 * switch off the add and disable buttons. The accounting decimals are asked for when the window is
 * created and again at each of those hooks.
 */
#include "FormItemBatch.h"

#include "NKAccountingDecimals.h"

#include <QHash>
#include <QStandardItemModel>

namespace {

constexpr int addButton = 2;
constexpr int disableButton = 11;

// Filled on the first call and only read afterwards, so the references handed out stay valid.
const QHash<QString, QString>& columnNames()
{
    static const QHash<QString, QString> names{
        {QStringLiteral("FLDKey"), QStringLiteral("pkyItemBatch")},
        {QStringLiteral("FLDOriginalBatch"), QStringLiteral("fldOriginalBatch")},
        {QStringLiteral("FLDItem"), QStringLiteral("codItem")},
        {QStringLiteral("FLDWarehouse"), QStringLiteral("codWarehouse")},
        {QStringLiteral("FLDQuantity"), QStringLiteral("fldQuantity")},
        {QStringLiteral("FLDCost"), QStringLiteral("fldCost")},
        {QStringLiteral("FLDDate"), QStringLiteral("fldDate")},
        {QStringLiteral("FLDExpirationDate"), QStringLiteral("fldExpirationDate")},
        {QStringLiteral("FLDPriority"), QStringLiteral("fldPriority")},
        {QStringLiteral("FLDID"), QStringLiteral("fldID")},
    };
    return names;
}

} // namespace

int FormItemBatch::componentType()
{
    return Transaction;
}

QIcon FormItemBatch::icon()
{
    return QIcon();
}

QString FormItemBatch::title()
{
    return tr("Lotes");
}

QString FormItemBatch::componentName()
{
    return QStringLiteral("FormItemBatch");
}

QString FormItemBatch::dbTable()
{
    return QStringLiteral("invItemBatch");
}

void FormItemBatch::uiSetup()
{
    setupUi(this);
}

QVariant FormItemBatch::processRequestExec(const QString& request, const QVariant& argument)
{
    Q_UNUSED(argument)
    const auto name = columnNames().constFind(request);
    // A name that is not in the table gives an invalid QVariant rather than an empty text.
    return name == columnNames().constEnd() ? QVariant() : QVariant(name.value());
}

bool FormItemBatch::validateFormRecord(QWidget** focusWidget)
{
    Q_UNUSED(focusWidget)
    return true;
}

// Refuses editing while there is no model yet or it holds no batch, the same test addSetup makes
// before it opens the first one.
bool FormItemBatch::editCondition()
{
    return _setModel && _setModel->rowCount() > 0;
}

void FormItemBatch::createUIPost()
{
    // Opens the accounting configuration for the quantities' decimals.
    NKAccountingDecimals::of(*this);
}

void FormItemBatch::addSetup()
{
    // Batches are not added by hand: "New" opens the first loaded one, as
    // it is stored.
    if (_setModel && _setModel->rowCount() > 0)
        editFirstSetup();
    else
        NKComponentBase::addSetup();
}

// Both setup hooks end here, so neither an edited batch nor the empty form that addSetup falls
// back to leaves the two buttons usable.
void FormItemBatch::lockRecordButtons()
{
    NKAccountingDecimals::of(*this);
    setButtonEnabled(addButton, false);
    setButtonEnabled(disableButton, false);
}

void FormItemBatch::addSetupConf()
{
    lockRecordButtons();
}

void FormItemBatch::editSetupConf()
{
    lockRecordButtons();
}
