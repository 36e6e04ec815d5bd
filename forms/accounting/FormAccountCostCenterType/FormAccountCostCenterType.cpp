/*
 * Shows the cost center types as a tree with a check column and turns the checks into detail rows
 * of the account. buildTree copies the type form's tree into _types, markStoredTypes checks the
 * types that have a stored row, and formatItem, run on data changes, carries marks up and
 * clearings down. Before a save, acceptFormPreCommit reduces the marks to the lowest marked types
 * and matches them with the detail rows. Apart from the tree, loadCostCenterTypes answers other
 * components with the allowed types per account.
 */
#include "FormAccountCostCenterType.h"

#include "LKBool.h"
#include "NKComponentProcessAction.h"
#include "NKItemRoles.h"

#include <QStandardItemModel>

namespace {

const QString typeFormName = QStringLiteral("FormCostCenterType");
const QString allTypesQuery = QStringLiteral("SELBrowseAllTable");
// On the type cell of a detail row: "U", the row stays with this save.
constexpr int KeptRole = Qt::UserRole + 2;
// On a name item of the tree: "1" marked, "0" not.
constexpr int MarkRole = Qt::UserRole + 3;
// NameColumn and CheckColumn count in the tree, TypeColumn in the detail rows of the record model.
constexpr int NameColumn = 0;
constexpr int CheckColumn = 1;
constexpr int TypeColumn = 2;
constexpr int NameFormat = 1;
constexpr int CheckFormat = 12;
const QString marked = QStringLiteral("1");
const QString unmarked = QStringLiteral("0");

} // namespace

FormAccountCostCenterType::FormAccountCostCenterType() = default;

int FormAccountCostCenterType::componentType()
{
    return Detail;
}

QIcon FormAccountCostCenterType::icon()
{
    return QIcon();
}

QString FormAccountCostCenterType::title()
{
    return tr("Tipo Centro de Costo X Cta.");
}

QString FormAccountCostCenterType::componentName()
{
    return QStringLiteral("FormAccountCostCenterType");
}

QString FormAccountCostCenterType::dbTable()
{
    return QStringLiteral("actAccountCostCenterType");
}

QString FormAccountCostCenterType::masterComponent() const
{
    return QStringLiteral("FormAccount");
}

void FormAccountCostCenterType::uiSetup()
{
    setupUi(this);
}

bool FormAccountCostCenterType::validateFormRecord(QWidget**)
{
    return true;
}

void FormAccountCostCenterType::createUIPost()
{
    _revision = 0;
    _types = new QStandardItemModel(0, 2, this);
    _types->setHorizontalHeaderLabels({tr("Tipos de Centro de Costo"), tr("Habilitado a la cuenta ?")});
    tvwAccountCostCenterType->setModel(_types);
    tvwAccountCostCenterType->setColumnWidth(NameColumn, 140);
    tvwAccountCostCenterType->setItemDelegateForColumn(CheckColumn, new LKBool(tvwAccountCostCenterType));
    // The detail view is hidden because the user works in the tree; its rows are derived at the
    // save.
    xdvAccountCostCenterType->hide();
    // The signal also fires for changes made by code, which is how marking one cell spreads to
    // others. Passing only the top left index is enough, as item changes report one cell at a
    // time.
    connect(_types, &QStandardItemModel::dataChanged, this,
            [this](const QModelIndex& topLeft) { formatItem(topLeft); });
}

// ---- Answers --------------------------------------------------------------------

QVariant FormAccountCostCenterType::processRequestExec(const QString& request, const QVariant&)
{
    if (request == QLatin1String("LoadCostCenterTypes"))
        return loadCostCenterTypes();
    // The number rises with each load, so a caller can tell whether another load has happened
    // since it last asked.
    if (request == QLatin1String("Revision"))
        return _revision;
    return QVariant();
}

QVariantMap FormAccountCostCenterType::loadCostCenterTypes()
{
    // Counted even when the type form is not available and the answer is an empty map.
    ++_revision;
    _allowedTypes.clear();
    NKComponentBase* types = typeForm();
    if (!types || !types->componentSetModel())
        return _allowedTypes;
    // The type form's model tells the name of its label field here and of its key field in the
    // header of column 0, so neither is fixed in this query.
    const QString browseField = types->componentSetModel()->property("BrowseField").toString();
    const QString typeKey = types->componentSetModel()
                                ->headerData(0, Qt::Horizontal, NKItemRoles::FieldNameRole)
                                .toString();
    // Joins the links with their types. The conditions on sysEnabled and sysAuthorized carry the
    // table name, as the joined table may have columns of the same name.
    selectRecordsXML(allTypesQuery, QStringLiteral("codAccount, codCostCenterType, %1").arg(browseField),
                     QStringLiteral("%1, %2").arg(dbTable(), types->dbTable()),
                     QStringLiteral("%1 = %2 AND actAccountCostCenterType.sysEnabled = 1 AND "
                                    "actAccountCostCenterType.sysAuthorized = 1")
                         .arg(QStringLiteral("codCostCenterType"), typeKey),
                     QString(), QStringLiteral("codAccount"), true);
    // processCustomAnswerExec fills _allowedTypes during this wait; returning earlier would give
    // an empty map.
    waitForCustomRequest(customRequestNumber());
    return _allowedTypes;
}

void FormAccountCostCenterType::processCustomAnswerExec(const QString& requestName,
                                                        const QStringList& rows, int status)
{
    _allowedTypes.clear();
    // A failed query leaves the map empty.
    if (requestName != allTypesQuery || status == 0)
        return;
    // Groups the rows by account: "1101|3|x" and "1101|5|y" become "1101" -> ["3", "5"]. The third
    // value, the label, is not used.
    for (const QString& row : rows) {
        const QStringList values = row.split(QLatin1Char('|'));
        // Removes padding around the code, so that differently padded rows of one account share
        // one key.
        const QString account = values.value(0).simplified();
        QVariantList keys = _allowedTypes.value(account).toList();
        keys << values.value(1);
        _allowedTypes.insert(account, keys);
    }
}

// ---- The tree of types ---------------------------------------------------------

NKComponentBase* FormAccountCostCenterType::typeForm()
{
    NKComponentBase* types = requiredComponent(typeFormName);
    if (!types)
        return nullptr;
    types->activateInit();
    // Callers get the form only once its initialisation is done, since they read its model right
    // away; otherwise they get null.
    return waitComponentInit(types) ? types : nullptr;
}

void FormAccountCostCenterType::addSetupConf()
{
    buildTree();
}

void FormAccountCostCenterType::editSetupConf()
{
    // Only emptied here: fillModelPost builds the tree again when the stored rows are there to be
    // marked.
    if (_types)
        _types->removeRows(0, _types->rowCount());
}

void FormAccountCostCenterType::fillModelPost()
{
    // The tree must stand before the marks, because markStoredTypes looks its types up in it.
    buildTree();
    markStoredTypes();
}

void FormAccountCostCenterType::buildTree()
{
    if (!_types)
        return;
    // appendTypes only adds, so without this a second call would show each type twice.
    _types->removeRows(0, _types->rowCount());
    NKComponentBase* types = typeForm();
    if (!types || !types->componentSetModel())
        return;
    appendTypes(types->componentSetModel()->invisibleRootItem(), types->dataBrowseFields(QString()));
    tvwAccountCostCenterType->expandAll();
}

void FormAccountCostCenterType::appendTypes(QStandardItem* source, const QVariantMap& labels)
{
    // Walks the source tree depth first and adds each type before its children, because a child
    // finds its parent by searching the tree built so far.
    for (int row = 0; row < source->rowCount(); ++row) {
        QStandardItem* type = source->child(row, NameColumn);
        if (!type)
            continue;
        const QString key = type->data(NKItemRoles::ValueRole).toString();
        const QList<QStandardItem*> items = typeRow(key, labels.value(key).toString());
        // parent() is null for a top-level item, which sends it to the else branch.
        if (QStandardItem* sourceParent = type->parent()) {
            const QString parentKey = sourceParent->data(NKItemRoles::ValueRole).toString();
            QStandardItem* parent = findType(labels.value(parentKey).toString());
            if (!parent) {
                emit addLogEntry(tr("No se encontró item padre en FormAccountCostCenterType"),
                                 FaultMessage);
                // The items belong to no model yet, so they must be deleted here. The continue
                // also skips the types below this one, which would have no place in the tree.
                qDeleteAll(items);
                continue;
            }
            parent->appendRow(items);
        } else {
            _types->appendRow(items);
        }
        appendTypes(type, labels);
    }
}

QList<QStandardItem*> FormAccountCostCenterType::typeRow(const QString& key, const QString& label)
{
    auto* name = new QStandardItem(label);
    // The key stands in ValueRole of the name cell. The mark is held twice: ValueRole of the check
    // cell is what an edit changes, and formatItem copies it to MarkRole of the name cell, which
    // selectedTypes reads.
    name->setData(key, NKItemRoles::ValueRole);
    name->setData(unmarked, MarkRole);
    name->setEditable(false);
    decorate(name, NameFormat);
    auto* check = new QStandardItem(unmarked);
    check->setData(unmarked, NKItemRoles::ValueRole);
    decorate(check, CheckFormat);
    return {name, check};
}

void FormAccountCostCenterType::decorate(QStandardItem* item, int format)
{
    if (NKComponentProcessAction* action = processAction())
        action->formatItem(item, false, format);
}

QStandardItem* FormAccountCostCenterType::findType(const QString& label) const
{
    // Searches all levels by the exact label, not by key. The first match counts, and no match
    // gives null.
    const QList<QStandardItem*> found =
        _types->findItems(label, Qt::MatchExactly | Qt::MatchRecursive, NameColumn);
    return found.value(0);
}

QStandardItem* FormAccountCostCenterType::checkItemOf(QStandardItem* nameItem) const
{
    // A top-level item reports no parent, so its row is looked up under the invisible root.
    QStandardItem* parent = nameItem->parent() ? nameItem->parent() : _types->invisibleRootItem();
    return parent->child(nameItem->row(), CheckColumn);
}

void FormAccountCostCenterType::markStoredTypes()
{
    const QStandardItemModel* rows = componentObjectModel();
    for (int row = 0; row < rows->rowCount(); ++row) {
        const QStandardItem* type = rows->item(row, TypeColumn);
        QStandardItem* name = findType(type ? type->text() : QString());
        if (!name) {
            emit addLogEntry(tr("No se encontró Centro de costo en la edición de "
                                "FormAccountCostCenterType"),
                             FaultMessage);
            continue;
        }
        // Setting the value fires dataChanged, so formatItem sets the name's mark and checks the
        // types above. The stored rows therefore need to name only the lowest types.
        checkItemOf(name)->setData(marked, NKItemRoles::ValueRole);
    }
}

// Marking a type marks the one above it (and so every type above); clearing
// one clears those right below it (and so every type below).
void FormAccountCostCenterType::formatItem(QModelIndex index)
{
    // Changes to name cells stop here, among them the MarkRole written below, which fires the same
    // signal.
    if (!index.isValid() || index.column() != CheckColumn)
        return;
    QStandardItem* check = _types->itemFromIndex(index);
    QStandardItem* name = _types->itemFromIndex(index.siblingAtColumn(NameColumn));
    if (!check || !name)
        return;
    const QString value = check->data(NKItemRoles::ValueRole).toString();
    // For types A > B > C, checking C sets the check of B, whose signal runs this method again and
    // sets that of A, where parent() is null and the climb ends. Clearing A runs down through B to
    // C in the same way. Marks move only up and clearings only down, so the two cannot chase each
    // other.
    if (value == marked) {
        name->setData(marked, MarkRole);
        if (QStandardItem* parent = name->parent())
            checkItemOf(parent)->setData(marked, NKItemRoles::ValueRole);
    } else if (value == unmarked) {
        name->setData(unmarked, MarkRole);
        for (int row = 0; row < name->rowCount(); ++row) {
            if (QStandardItem* childCheck = name->child(row, CheckColumn))
                childCheck->setData(unmarked, NKItemRoles::ValueRole);
        }
    }
    // Blocked only now, because the spreading above works through these very signals. Without the
    // block, a change that decorate makes to the cell would call this method again.
    const QSignalBlocker quiet(_types);
    decorate(check, CheckFormat);
}

// ---- The save -------------------------------------------------------------------

QList<QStandardItem*> FormAccountCostCenterType::selectedTypes() const
{
    QList<QStandardItem*> selected;
    for (QStandardItem* type : childKeys(_types->invisibleRootItem())) {
        if (type->data(MarkRole).toString() != marked)
            continue;
        // A marked type with a marked child is left out, since marking the child again restores
        // it. With A and B marked in A > B > C, only B is selected.
        bool markedBelow = false;
        for (int row = 0; row < type->rowCount() && !markedBelow; ++row)
            markedBelow = type->child(row, NameColumn)->data(MarkRole).toString() == marked;
        if (!markedBelow)
            selected << type;
    }
    return selected;
}

void FormAccountCostCenterType::acceptFormPreCommit()
{
    if (!_types)
        return;
    QStandardItemModel* rows = componentObjectModel();
    // What an earlier save that did not go through added is derived again.
    for (int row = rows->rowCount() - 1; row >= 0; --row) {
        // Counting down keeps the indexes of the rows still to be checked valid when one is
        // removed.
        if (isNewRow(row))
            rows->removeRow(row);
    }
    // With the new rows gone, those left are the stored ones, which is what keepOrAddRows takes
    // its starting row count for.
    keepOrAddRows(selectedTypes());
}

bool FormAccountCostCenterType::isNewRow(int row) const
{
    // The row state is kept on the row's first cell; "I" marks a row that is not stored yet.
    const QStandardItem* first = componentObjectModel()->item(row, 0);
    return first && first->data(NKItemRoles::RowStateRole).toString() == QLatin1String("I");
}

// A stored row stays when its type is still selected and is deleted when not;
// a type selected anew gets a row, linked to the account by the framework.
// A new account has no stored rows: every selected type gets one.
void FormAccountCostCenterType::keepOrAddRows(const QList<QStandardItem*>& selected)
{
    QStandardItemModel* rows = componentObjectModel();
    // Taken before rows are appended, so that the loops over stored rows never reach the new ones.
    // Example: with X and Y stored and Y and Z selected, X gets state "D", Y is kept and Z is
    // appended as row 2.
    const int stored = rows->rowCount();
    // Clears the marks of an earlier attempt to save, which would otherwise keep rows whose type
    // is no longer selected.
    for (int row = 0; row < stored; ++row)
        rows->item(row, TypeColumn)->setData(QVariant(), KeptRole);
    for (QStandardItem* type : selected) {
        const QList<QStandardItem*> found = rows->findItems(type->text(), Qt::MatchExactly, TypeColumn);
        // A match at or beyond the stored count is a row appended in this same loop, not a stored
        // one.
        if (!found.isEmpty() && found.first()->row() < stored) {
            found.first()->setData(QStringLiteral("U"), KeptRole);
            continue;
        }
        appendRow();
        // appendRow adds the new row at the end, so the type goes into the last row, both as key
        // and as label.
        QStandardItem* typeCell = rows->item(rows->rowCount() - 1, TypeColumn);
        typeCell->setData(type->data(NKItemRoles::ValueRole), NKItemRoles::ValueRole);
        typeCell->setText(type->text());
    }
    for (int row = 0; row < stored; ++row) {
        const bool kept = rows->item(row, TypeColumn)->data(KeptRole).toString() == QLatin1String("U");
        QStandardItem* first = rows->item(row, 0);
        // A row set to "D" by an earlier attempt and selected again since gets an empty state
        // back, so it is no longer deleted. Other states of a kept row are left alone.
        if (!kept)
            first->setData(QStringLiteral("D"), NKItemRoles::RowStateRole);
        else if (first->data(NKItemRoles::RowStateRole).toString() == QLatin1String("D"))
            first->setData(QString(), NKItemRoles::RowStateRole);
    }
}
