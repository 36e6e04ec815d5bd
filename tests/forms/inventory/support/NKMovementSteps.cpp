/*
 * Drives the movement form and its lines form as a user would, so that tests can enter, reopen and
 * read movements. A test first gets a started session, then opens the movement form, and builds
 * the steps object over the session and both forms. It keeps only references and pointers to them,
 * so they must outlive it. Each entry step reports failure through its return value and leaves
 * what was already entered in place.
 */
#include "NKMovementSteps.h"

#include "DKDateField.h"
#include "DKForeignComboField.h"
#include "DKForeignTextField.h"
#include "FileTestSupport.h"
#include "NKComponentBase.h"
#include "NKInventoryTestSession.h"
#include "NKItemRoles.h"

#include <QStandardItemModel>
#include <QtTest>

namespace {

// Columns count from zero, as the model does, so 2 is the third column.
constexpr int itemColumn = 2;
constexpr int quantityColumn = 4;
constexpr int unitCostColumn = 5;
// Upper limit for each wait; a wait ends as soon as its condition holds.
constexpr int waitMs = 10000;

} // namespace

// Returns a started session, or null if a step fails, in which case the session is destroyed on
// return. The account forms are named here because the constructor used does not add them.
std::unique_ptr<NKInventoryTestSession> NKMovementSteps::accountingSession(const QStringList& extraForms,
                                                                           const QStringList& extraFolders,
                                                                           QString* error)
{
    const QStringList accountingForms =
        QStringList{"FormAccountEntry", "FormAccountEntryDetail", "FormAccountEntryDetailCC", "FormAccount",
                    "FormAccountStructure", "FormAccountingConfig", "FormAccountCostCenterType", "FormCostCenter",
                    "FormExchangeRate", "FormExchangeRateDetail", "FormExchangeRateSalesDetail", "FormFiscalMonth"}
        + QString::fromLatin1(STANDIN_ACCOUNTING_FORMS).split(QLatin1Char(','), Qt::SkipEmptyParts);
    const QString accounting = FileTestSupport::sourcePath("tests/forms/accounting") + QLatin1Char('/');
    // With the folder the constructor puts first, the order is inventory modules, accounting
    // modules, accounting entry modules, inventory entry modules, then the caller's.
    auto session = std::make_unique<NKInventoryTestSession>(
        accountingForms + extraForms,
        QStringList{accounting + "modules", accounting + "entrymodules",
                    FileTestSupport::sourcePath("tests/forms/inventory/entrymodules")}
            + extraFolders);
    if (!session->start(error))
        return nullptr;
    for (const char* name : {"FormAccountingConfig", "FormFiscalMonth"}) {
        if (!session->open(name)) {
            *error = QStringLiteral("%1 did not open").arg(name);
            return nullptr;
        }
    }
    return session;
}

// The lines form is not opened by name: it is looked up once the movement form is open, and the
// movement is handed back only when the lines have finished their initialisation.
NKComponentBase* NKMovementSteps::openMovement(NKInventoryTestSession& session, QString* error)
{
    for (const char* name : {"FormItemMovementConsolidated", "FormItem", "FormWarehouse"}) {
        if (!session.open(name)) {
            *error = QStringLiteral("%1 did not open").arg(name);
            return nullptr;
        }
    }
    NKComponentBase* movement = session.open(QStringLiteral("FormItemMovement"));
    NKComponentBase* lines = session.form(QStringLiteral("FormItemMovementDetail"));
    if (!movement || !lines || !QTest::qWaitFor([lines] { return lines->initPartComplete(); }, waitMs)) {
        *error = QStringLiteral("the movement and its lines did not open");
        return nullptr;
    }
    return movement;
}

NKMovementSteps::NKMovementSteps(NKInventoryTestSession& session, NKComponentBase* movement, NKComponentBase* lines)
    : _session(session)
    , _movement(movement)
    , _lines(lines)
{
}

// An empty key clears the field and succeeds at once. Any other key must reach the Valid status
// within the time limit, since the validation may finish after the call that begins it.
bool NKMovementSteps::setWarehouse(const char* name, const QString& key)
{
    auto* field = _movement->findChild<DKForeignTextField*>(name);
    if (!field)
        return false;
    field->setCurrentValue(key);
    if (key.isEmpty())
        return true;
    field->prepareForeignValidation();
    return QTest::qWaitFor([field] { return field->status() == DKForeignTextField::Valid; }, waitMs);
}

bool NKMovementSteps::start(const QString& type, const QString& source, const QString& target,
                            const QString& concept, const QDate& date)
{
    // Invoking the slot only shows that it exists and was called; the current action shows that
    // the form really began a new record.
    if (!QMetaObject::invokeMethod(_movement, "functionAddRecord")
        || _movement->componentCurrentAction() != NKComponentBase::Adding)
        return false;
    // An invalid date leaves the one the form already has.
    if (date.isValid())
        _movement->findChild<DKDateField*>("xdfDate")->setDate(date);
    _movement->findChild<DKForeignComboField*>("xfcType")->setCurrentValue(type);
    // Asks the form itself which type is in force, so the warehouses and concept are filled in
    // only after it has taken the new type.
    if (_movement->processRequestExec("CurrentMovementType", {}).toString() != type)
        return false;
    if (!setWarehouse("xftSourceWarehouse", source) || !setWarehouse("xftTargetWarehouse", target))
        return false;
    if (concept.isEmpty())
        return true;
    auto* concepts = _movement->findChild<DKForeignComboField*>("xfcTypeConcept");
    concepts->setCurrentValue(concept);
    // Reading the value back catches a concept that the combo did not accept.
    return concepts->currentValue() == concept;
}

// Fills row 0, where the new row is put, so a later call pushes earlier lines down: after adding A
// and then B, B is in row 0 and A in row 1.
bool NKMovementSteps::addLine(const QString& item, const QString& quantity, const QString& unitCost)
{
    if (!QMetaObject::invokeMethod(_lines, "prependRow"))
        return false;
    QStandardItemModel* model = _lines->componentObjectModel();
    QStandardItem* itemCell = model->item(0, itemColumn);
    if (!itemCell)
        return false;
    itemCell->setData(item, NKItemRoles::ValueRole);
    // The cell holds the key as its value and shows the item's name. The key enters the query
    // without quotes, so it must be a number.
    itemCell->setText(_session.rows(QString("SELECT fldName FROM invItem WHERE pkyItem = %1").arg(item)).value(0));
    _lines->processRequestExec("SetItemForeignKey", {});
    // The cost goes first, so it is already in the row when the quantity changes. An empty string
    // leaves its cell alone: with quantity 3 and no cost, only column 4 is written.
    for (const auto& cell : {qMakePair(unitCostColumn, unitCost), qMakePair(quantityColumn, quantity)}) {
        if (cell.second.isEmpty())
            continue;
        QStandardItem* target = model->item(0, cell.first);
        if (!target)
            return false;
        target->setData(cell.second, NKItemRoles::ValueRole);
        target->setData(cell.second, Qt::DisplayRole);
    }
    return true;
}

// A missing cell and an empty value both give an empty string.
QString NKMovementSteps::cell(int row, int column) const
{
    const QStandardItem* item = _lines->componentObjectModel()->item(row, column);
    return item ? item->data(NKItemRoles::ValueRole).toString() : QString();
}

bool NKMovementSteps::setCell(int row, int column, const QString& value, int role)
{
    QStandardItem* item = _lines->componentObjectModel()->item(row, column);
    if (!item)
        return false;
    item->setData(value, role);
    // A new value is also shown as text; a write to another role leaves the shown text as it was.
    if (role == NKItemRoles::ValueRole)
        item->setData(value, Qt::DisplayRole);
    return true;
}

// Takes the highest key, which is the newest movement as long as keys grow.
QString NKMovementSteps::lastMovement() const
{
    return _session.rows("SELECT MAX(pkyItemMovement) FROM invItemMovement").value(0);
}

bool NKMovementSteps::open(const QString& key, int lineCount)
{
    // The model holds one row more than the stored lines, so a movement with 2 lines is ready at 3
    // rows. A wrong lineCount makes this wait the full time and return false.
    return NKInventoryTestSession::edit(_movement, key)
        && QTest::qWaitFor([this, lineCount] { return _lines->componentObjectModel()->rowCount() == lineCount + 1; },
                           waitMs);
}
