#include "FormItemBatch.h"

#include "NKAccountingDecimals.h"
#include "NKItemRoles.h"

#include <QHash>
#include <QStandardItemModel>

namespace {

constexpr int addButton = 2;
constexpr int disableButton = 11;
constexpr int modifierCount = 6;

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
    return name == columnNames().constEnd() ? QVariant() : QVariant(name.value());
}

bool FormItemBatch::validateFormRecord(QWidget** focusWidget)
{
    Q_UNUSED(focusWidget)
    return true;
}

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
    if (!_setModel || _setModel->rowCount() == 0) {
        NKComponentBase::addSetup();
        return;
    }
    // Batches are not added by hand: the first loaded one is opened.
    QStringList values;
    QStringList displayValues;
    for (int column = 0; column < _setModel->columnCount(); ++column) {
        const QStandardItem* cell = _setModel->item(0, column);
        values << (cell ? cell->data(NKItemRoles::ValueRole).toString() : QString());
        displayValues << (cell ? cell->text() : QString());
    }
    QList<int> modifiers;
    const QStandardItem* header = _setModel->verticalHeaderItem(0);
    for (int modifier = 0; modifier < modifierCount; ++modifier)
        modifiers << (header ? header->data(NKItemRoles::VerticalModifierRole + modifier).toInt() : 0);
    _currentIndex = _setModel->index(0, 0);
    editSetup(values, displayValues, modifiers);
}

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
