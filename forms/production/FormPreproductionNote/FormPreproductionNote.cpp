/*
 * Handles a preproduction note: the user picks a production line, and this opens the product lines
 * and fetches the line's source and target warehouse. Both set-ups begin with the product lines
 * locked, and only a production line that is found, reported through setForeignKey, unlocks them.
 * The two warehouses are kept here and given to other forms on request, as long as the production
 * line is valid. A stored note cannot be changed, and saving needs an open fiscal month.
 */
#include "FormPreproductionNote.h"

#include "NKComponentFunctionPanel.h"
#include "NKFiscalMonth.h"
#include "NKMainWindowBase.h"
#include "NKRecordRights.h"

#include <QHash>

namespace {

const QString productLinesForm = QStringLiteral("FormPreproductionNoteDetail");
const QString productionLineForm = QStringLiteral("FormProductionLine");
const QString stockForm = QStringLiteral("FormItemMovementConsolidated");
// The search panel's buttons that annul and delete records.
enum SearchPanelButton { DisableSearchButton = 6, DeleteSearchButton = 7 };

} // namespace

int FormPreproductionNote::componentType()
{
    return Transaction;
}

QIcon FormPreproductionNote::icon()
{
    return QIcon();
}

QString FormPreproductionNote::title()
{
    return tr("Nota de Preproducción");
}

QString FormPreproductionNote::componentName()
{
    return QStringLiteral("FormPreproductionNote");
}

QString FormPreproductionNote::dbTable()
{
    return QStringLiteral("prdPreproductionNote");
}

void FormPreproductionNote::uiSetup()
{
    setupUi(this);
}

// ---- Set-ups ------------------------------------------------------------------------------

void FormPreproductionNote::createUIPost()
{
    if (NKMainWindowBase* host = mainWindow()) {
        host->setSearchPanelButtonEnabled(DisableSearchButton, false);
        host->setSearchPanelButtonEnabled(DeleteSearchButton, true);
    }
    // Only noted here; the first set-up, of a new or a stored note, does the work in
    // configureOnce.
    _configurationPending = true;
    // A record need not name a context.
    xftContext->setNull(true);
}

void FormPreproductionNote::configureOnce()
{
    if (!_configurationPending)
        return;
    // Cleared before the work starts, so a call that arrives during the wait below returns at
    // once.
    _configurationPending = false;
    NKComponentBase* stock = component(stockForm);
    if (stock)
        stock->activateInit();
    // Both forms are started before the wait, so they can load side by side. Only the stock form
    // is waited for.
    if (NKComponentBase* lines = component(productionLineForm))
        lines->activateInit();
    if (stock)
        waitComponentInit(stock);
}

void FormPreproductionNote::enableProductLines(bool enabled)
{
    askComponent(productLinesForm, QStringLiteral("SetDetailEnabled"), enabled);
}

void FormPreproductionNote::addSetupConf()
{
    xftProductionLine->setEnabled(true);
    // Without a production line there are no warehouses, so the product lines stay closed until
    // setForeignKey reports one.
    enableProductLines(false);
    configureOnce();
    xtfDescription->setProperty("TxtValue", QString());
}

// A stored note changes no more: while no order used it, it may only be
// deleted, by a user who may delete.
void FormPreproductionNote::editSetupConf()
{
    // Both conditions have to hold: a note already used keeps its delete button off even for a
    // user with the right to delete.
    setButtonEnabled(NKComponentFunctionPanel::DeleteButton,
                     !xbfIsUsed->isChecked() && NKRecordRights(*this).mayDelete());
    setButtonEnabled(NKComponentFunctionPanel::DisableButton, false);
    xftProductionLine->setEnabled(false);
    configureOnce();
    enableProductLines(false);
}

// Refuses editing for each record, which goes with the locked fields of editSetupConf.
bool FormPreproductionNote::editCondition()
{
    return false;
}

// ---- The production line ------------------------------------------------------------------

void FormPreproductionNote::setForeignKey(const QString& status, const QString& row, const QString& senderWidget,
                                          const QString& key, const QString& role, const QString& rowModifiers)
{
    // The base class takes the key first, because takeWarehouses reads the field's current value
    // afterwards.
    NKComponentBase::setForeignKey(status, row, senderWidget, key, role, rowModifiers);
    if (senderWidget != xftProductionLine->objectName())
        return;
    // A status that is no number converts to 0 and counts as not found, which locks the product
    // lines again and empties the warehouses.
    const bool found = status.toInt() != 0;
    enableProductLines(found);
    takeWarehouses(found);
}

void FormPreproductionNote::takeWarehouses(bool lineFound)
{
    // Emptied before the check, so a line that is not found cannot leave the warehouses of the one
    // before.
    _sourceWarehouse.clear();
    _targetWarehouse.clear();
    if (!lineFound)
        return;
    const QStringList warehouses =
        askComponent(productionLineForm, QStringLiteral("Warehouses"), xftProductionLine->currentValue()).toStringList();
    // The source comes first and the target second; value() gives an empty text when the answer is
    // shorter.
    _sourceWarehouse = warehouses.value(0);
    _targetWarehouse = warehouses.value(1);
}

// Checks the field again at the time of the request: once its status is no longer valid, the
// answer is empty even if warehouses are still kept.
QString FormPreproductionNote::warehouse(const QString& kept) const
{
    return xftProductionLine->status() == DKForeignTextField::Valid ? kept : QString();
}

// ---- Requests -----------------------------------------------------------------------------

QVariant FormPreproductionNote::processRequestExec(const QString& request, const QVariant& argument)
{
    // Requests for a column name are answered from this table, built on the first call. A request
    // not in it yields an empty text and goes on to the checks below.
    static const QHash<QString, QString> columnNames{
        {QStringLiteral("FLDKey"), QStringLiteral("pkyPreproductionNote")},
        {QStringLiteral("FLDIsUsed"), QStringLiteral("fldIsUsed")},
        {QStringLiteral("FLDProductionLine"), QStringLiteral("codProductionLine")},
        {QStringLiteral("FLDDocumentNumber"), QStringLiteral("fldDocumentNumber")}};
    const QString column = columnNames.value(request);
    if (!column.isEmpty())
        return column;
    if (request == QLatin1String("SetLineEnabled"))
        xftProductionLine->setEnabled(argument.toBool());
    else if (request == QLatin1String("SourceWarehouse"))
        return warehouse(_sourceWarehouse);
    else if (request == QLatin1String("TargetWarehouse"))
        return warehouse(_targetWarehouse);
    return QVariant();
}

// ---- Save ---------------------------------------------------------------------------------

bool FormPreproductionNote::validateFormRecord(QWidget** focusWidget)
{
    // The month of the note's date alone decides whether it can be saved.
    Q_UNUSED(focusWidget)
    return NKFiscalMonth::isOpen(*this, xdfDate->date(), xdfDate);
}
