/*
 * Turns the stored classification records into a tree of switches and back. When records arrive,
 * rebuildTree combines the category keys of the four levels into every possible path, copies the
 * records into _objectModel and switches on the paths they hold. Double-clicks then change only
 * the tree, and acceptFormPreCommit writes the switched-on paths over the rows of _objectModel
 * just before the save. Requests for allowed keys are answered from _setModel, so switches not yet
 * saved do not count there. The switching code keeps one rule that the save depends on: a node
 * that is on has all its ancestors on.
 */
#include "FormFixedAssetClassification.h"

#include "NKBrowseRecords.h"
#include "NKComponentCommandBar.h"
#include "NKItemRoles.h"
#include "NKRecordTree.h"
#include "NKWholeTableEditing.h"

#include <QStandardItemModel>

namespace {

const QString categoryForm = QStringLiteral("FormFixedAssetCategory");
const QString onIcon = QStringLiteral(":/Resources/Images/imgActionAccept.png");
const QString offIcon = QStringLiteral(":/Resources/Images/imgActionCancel.png");
const QString on = QStringLiteral("1");
const QString off = QStringLiteral("0");
constexpr int levelCount = 4;

} // namespace

int FormFixedAssetClassification::componentType()
{
    return Register;
}

QIcon FormFixedAssetClassification::icon()
{
    return QIcon();
}

QString FormFixedAssetClassification::title()
{
    return tr("Clasificación de Activos Fijos");
}

QString FormFixedAssetClassification::componentName()
{
    return QStringLiteral("FormFixedAssetClassification");
}

QString FormFixedAssetClassification::dbTable()
{
    return QStringLiteral("fasFixedAssetClassification");
}

bool FormFixedAssetClassification::isSearchable() const
{
    return false;
}

bool FormFixedAssetClassification::automaticBrowse() const
{
    return false;
}

void FormFixedAssetClassification::uiSetup()
{
    setupUi(this);
}

bool FormFixedAssetClassification::validateFormRecord(QWidget** focusWidget)
{
    Q_UNUSED(focusWidget)
    return true;
}

void FormFixedAssetClassification::fillModelPost()
{
}

QVariant FormFixedAssetClassification::processRequestExec(const QString& request, const QVariant& argument)
{
    if (request == QLatin1String("Reload")) {
        rebuildTree();
    } else if (request == QLatin1String("Browse")) {
        browseRecordsXML(dbTable(), 1, true, true, QString(), true, false, true, false, QString());
        waitComponentInit(this);
    } else if (request == QLatin1String("ClassificationData")) {
        return allowedKeys(argument.toList());
    }
    return QVariant();
}

// ---- Life cycle -------------------------------------------------------------------------

void FormFixedAssetClassification::activateInit()
{
    _orderBy = QStringLiteral("codFamily, codSubFamily, codGroup, codSubGroup");
    // Made once and kept when the form is activated again; rebuildTree only replaces its rows.
    if (!_tree)
        _tree = new QStandardItemModel(0, 1, this);
    // The tree is built from the keys and labels of the categories, so their form is started and
    // waited for before this form's own start.
    if (NKComponentBase* categories = component(categoryForm)) {
        categories->activateInit();
        waitComponentInit(categories);
    }
    NKComponentBase::activateInit();
}

void FormFixedAssetClassification::createUIPost()
{
    connect(tvwFixedAssetClassification, &QTreeView::doubleClicked, this,
            &FormFixedAssetClassification::changeItemStatus);
    tvwFixedAssetClassification->setModel(_tree);
}

void FormFixedAssetClassification::addSetupConf()
{
    // Adding and editing are one operation on the whole table.
    setCurrentAction(Editing);
    editSetupConf();
}

void FormFixedAssetClassification::editSetupConf()
{
    NKWholeTableEditing::begin(*this);
}

void FormFixedAssetClassification::setComponentDataRequested()
{
    // The action tells a finished save from a fresh read. It is taken before the base handles the
    // arrival.
    const QString action = _objectModel->property("ActionType").toString();
    const bool saved = action == QLatin1String("Append") || action == QLatin1String("Edit")
                       || action == QLatin1String("Delete");
    // The base marks the data arrived and lets the accept button work again.
    NKComponentBase::setComponentDataRequested();
    // A landed save leaves the tree as the user switched it, and its rows as
    // the save wrote them; records read anew build the tree again.
    if (saved)
        _switched = false;
    else
        rebuildTree();
    if (_commandBar)
        _commandBar->acceptProcessed();
}

// ---- The tree ------------------------------------------------------------------------------

void FormFixedAssetClassification::rebuildTree()
{
    // Switches the user made and has not saved yet (a save the server
    // refused reads the records again) outlive the new tree.
    const QList<QStringList> switchedOn = _switched ? switchedOnPaths() : QList<QStringList>();
    // The switched-on paths had to be collected as key texts before this point, because removing
    // the rows deletes the nodes.
    _objectModel->removeRows(0, _objectModel->rowCount());
    _tree->removeRows(0, _tree->rowCount());
    // The old lists point to nodes that were just deleted, so they are replaced by four empty
    // ones, which appendChildren fills by level.
    _nodesByLevel = QList<QList<QStandardItem*>>{{}, {}, {}, {}};
    NKComponentBase* categories = component(categoryForm);
    const QVariantMap labels = categories ? categories->dataLabelFields(QString()) : QVariantMap();
    const QList<QStringList> keys = categoryKeysByLevel();
    // QTreeView ignores setModel for a model it already shows; the null in between makes it start
    // afresh. The model must be back in the view before any path is switched on, since that
    // expands nodes.
    tvwFixedAssetClassification->setModel(nullptr);
    tvwFixedAssetClassification->setModel(_tree);
    appendChildren(_tree->invisibleRootItem(), 1, keys, labels);
    // With unsaved switches the records still get their rows in _objectModel, but their paths are
    // not switched on: that would bring back a path the user has just switched off.
    switchOnStoredPaths(!_switched);
    for (const QStringList& path : switchedOn) {
        // A path whose category no longer exists finds no node and is dropped.
        if (QStandardItem* node = nodeOfPath(path))
            changeItemStatusToOn(node->index());
    }
}

QList<QStringList> FormFixedAssetClassification::switchedOnPaths() const
{
    QList<QStringList> paths;
    for (const QList<QStandardItem*>& nodes : _nodesByLevel) {
        for (const QStandardItem* node : nodes) {
            if (!isOn(node))
                continue;
            QStringList path;
            // The parent of a top-level node is null, so the climb ends at the family. Group 7
            // under sub-family 3 of family 1 gives the path 1, 3, 7.
            for (const QStandardItem* level = node; level; level = level->parent())
                path.prepend(level->data(NKItemRoles::ValueRole).toString());
            paths << path;
        }
    }
    return paths;
}

// Follows the keys down from the invisible root and gives up with null at the first one that is
// missing.
QStandardItem* FormFixedAssetClassification::nodeOfPath(const QStringList& path) const
{
    QStandardItem* node = _tree->invisibleRootItem();
    for (const QString& key : path) {
        node = childWithKey(node, key);
        if (!node)
            return nullptr;
    }
    return node;
}

QList<QStringList> FormFixedAssetClassification::categoryKeysByLevel()
{
    // There are four lists even when the category form is absent, because appendChildren reads one
    // by position for each level.
    QList<QStringList> keys{{}, {}, {}, {}};
    NKComponentBase* categories = component(categoryForm);
    if (!categories)
        return keys;
    const QVariantMap levels = categories->processRequestExec(QStringLiteral("Levels"), QVariant()).toMap();
    for (auto level = levels.cbegin(); level != levels.cend(); ++level) {
        // Text that is not a number becomes 0, so it is dropped along with levels outside 1 to 4.
        const int number = level.value().toInt();
        if (number >= 1 && number <= levelCount)
            keys[number - 1] << level.key();
    }
    return keys;
}

// Each node gets every category of the next level below it, whatever the records hold, so the tree
// grows with the product of the levels. Two families, three sub-families, four groups and five
// sub-groups make 2 + 6 + 24 + 120 = 152 nodes. A level without categories ends the branches
// there.
void FormFixedAssetClassification::appendChildren(QStandardItem* parent, int level, const QList<QStringList>& keys,
                                                  const QVariantMap& labels)
{
    if (level > levelCount)
        return;
    const QStringList& ofLevel = keys.at(level - 1);
    // Each level in descending order of the key text.
    for (auto key = ofLevel.crbegin(); key != ofLevel.crend(); ++key) {
        QStandardItem* node = newNode(*key, labels);
        parent->appendRow(node);
        _nodesByLevel[level - 1] << node;
        appendChildren(node, level + 1, keys, labels);
    }
}

QStandardItem* FormFixedAssetClassification::newNode(const QString& key, const QVariantMap& labels)
{
    auto* node = new QStandardItem(labels.value(key).toString());
    node->setData(key, NKItemRoles::ValueRole);
    node->setEditable(false);
    setSwitch(node, false);
    return node;
}

void FormFixedAssetClassification::switchOnStoredPaths(bool switchOn)
{
    const NKBrowseRecords records(_setModel);
    for (int row = 0; row < _setModel->rowCount(); ++row) {
        // Each stored record gets a row of its own in _objectModel, which the save later uses
        // again or marks as deleted.
        appendRow();
        const int recordRow = _objectModel->rowCount() - 1;
        for (int column = KeyColumn; column <= SubGroupColumn; ++column) {
            auto* cell = new QStandardItem(records.value(row, column));
            cell->setData(records.value(row, column), NKItemRoles::ValueRole);
            _objectModel->setItem(recordRow, column, cell);
        }
        if (!switchOn)
            continue;
        QStandardItem* node = nullptr;
        for (QStandardItem* family : _nodesByLevel.first()) {
            if (family->data(NKItemRoles::ValueRole).toString() == records.value(row, FamilyColumn)) {
                node = family;
                break;
            }
        }
        // Walks down the record's path and stops at the first empty column or at a key without a
        // node. A record with family 1, sub-family 3 and nothing below switches on those two
        // nodes.
        for (int column = FamilyColumn; node && column <= SubGroupColumn; ++column) {
            changeItemStatusToOn(node->index());
            const QString lower = column < SubGroupColumn ? records.value(row, column + 1) : QString();
            node = lower.isEmpty() ? nullptr : childWithKey(node, lower);
        }
    }
}

QStandardItem* FormFixedAssetClassification::childWithKey(QStandardItem* parent, const QString& key)
{
    for (int row = 0; row < parent->rowCount(); ++row) {
        QStandardItem* child = parent->child(row);
        if (child->data(NKItemRoles::ValueRole).toString() == key)
            return child;
    }
    return nullptr;
}

void FormFixedAssetClassification::setSwitch(QStandardItem* node, bool switchedOn)
{
    node->setData(switchedOn ? on : off, SwitchRole);
    node->setIcon(QIcon(switchedOn ? onIcon : offIcon));
}

bool FormFixedAssetClassification::isOn(const QStandardItem* node)
{
    return node->data(SwitchRole).toString() == on;
}

// ---- Switching -------------------------------------------------------------------------------

void FormFixedAssetClassification::changeItemStatusToOn(const QModelIndex& index)
{
    QStandardItem* node = _tree->itemFromIndex(index);
    if (!node)
        return;
    setSwitch(node, true);
    // A path is stored with all its upper keys, so the ancestors must be on as well.
    for (QStandardItem* above : NKRecordTree::parentItems(node))
        setSwitch(above, true);
    tvwFixedAssetClassification->expand(index);
}

// Handles the user's double-click. Only this way of switching sets _switched, as the rebuild calls
// changeItemStatusToOn directly. Ancestors stay on when a node goes off, so switching off the last
// group under a sub-family leaves the shorter path to that sub-family to be saved.
void FormFixedAssetClassification::changeItemStatus(const QModelIndex& index)
{
    QStandardItem* node = _tree->itemFromIndex(index);
    if (!node)
        return;
    _switched = true;
    if (!isOn(node)) {
        changeItemStatusToOn(index);
        return;
    }
    // Switching a node off takes its whole subtree with it.
    setSwitch(node, false);
    for (QStandardItem* below : NKRecordTree::descendants(node))
        setSwitch(below, false);
}

// ---- Save ----------------------------------------------------------------------------------------

void FormFixedAssetClassification::acceptFormPreCommit()
{
    // Every attempt writes the paths anew from the tree: the marks of an
    // earlier attempt, refused by the server, must not hide a path now.
    for (const QList<QStandardItem*>& nodes : qAsConst(_nodesByLevel)) {
        for (QStandardItem* node : nodes)
            node->setData(QVariant(), WrittenRole);
    }
    int row = 0;
    // The deepest level goes first, so that writing a path marks its ancestors before their own
    // level is reached. With family 1, sub-family 3 and group 7 on, the group writes one row for
    // 1, 3, 7, and the two upper nodes are then skipped. An upper node gets a row of its own only
    // when nothing below it is on.
    for (int level = levelCount; level >= 1; --level) {
        for (QStandardItem* node : _nodesByLevel.at(level - 1)) {
            if (!isOn(node) || node->data(WrittenRole).toString() == on)
                continue;
            writePath(node, row);
            ++row;
        }
    }
    // Rows left over hold no path any more. With five stored records and three paths, rows 0 to 2
    // are rewritten and rows 3 and 4 are marked for deletion.
    for (; row < _objectModel->rowCount(); ++row)
        _objectModel->item(row, KeyColumn)->setData(QStringLiteral("D"), NKItemRoles::RowStateRole);
}

void FormFixedAssetClassification::writePath(QStandardItem* node, int row)
{
    // A stored record is used again for the path; past them, new ones.
    if (row < _objectModel->rowCount()) {
        _objectModel->item(row, KeyColumn)->setData(QStringLiteral("E"), NKItemRoles::RowStateRole);
    } else {
        appendRow();
        row = _objectModel->rowCount() - 1;
    }
    const QList<QStandardItem*> ancestors = NKRecordTree::parentItems(node);
    // The ancestors come nearest first, so the columns are filled backwards. For a group there are
    // two: the sub-family goes to column 2, the family to column 1, and the group itself to column
    // 3.
    int column = ancestors.size();
    for (QStandardItem* ancestor : ancestors) {
        ancestor->setData(on, WrittenRole);
        setCell(row, column--, ancestor->data(NKItemRoles::ValueRole).toString());
    }
    column = ancestors.size() + 1;
    setCell(row, column, node->data(NKItemRoles::ValueRole).toString());
    // A record used again may have held a longer path, so the columns below the node are emptied.
    while (++column <= SubGroupColumn)
        setCell(row, column, QString());
}

void FormFixedAssetClassification::setCell(int row, int column, const QString& key)
{
    // A new row may have no item here yet. An existing item is changed in place, which keeps its
    // other roles, such as the row state set on the key column.
    QStandardItem* cell = _objectModel->item(row, column);
    if (!cell) {
        cell = new QStandardItem;
        _objectModel->setItem(row, column, cell);
    }
    cell->setData(key, Qt::DisplayRole);
    cell->setData(key, NKItemRoles::ValueRole);
}

// Level 3 with family 1 and sub-family 3 answers column 3 of the records that hold 1 and 3 in
// columns 1 and 2. Keys can repeat, and a path that ends higher up gives an empty one; the
// category form only tests whether the list contains a key. Level 1 gets an empty list, since
// families have nothing above them.
QStringList FormFixedAssetClassification::allowedKeys(const QVariantList& argument) const
{
    const int level = argument.value(0).toString().toInt();
    if (level < 2 || level > levelCount)
        return {};
    QStringList upper;
    for (int index = 1; index < level; ++index)
        upper << argument.value(index).toString();
    const NKBrowseRecords records(_setModel);
    QStringList keys;
    for (int row = 0; row < _setModel->rowCount(); ++row) {
        bool matches = true;
        for (int index = 0; matches && index < upper.size(); ++index)
            matches = records.value(row, FamilyColumn + index) == upper.at(index);
        if (matches)
            keys << records.value(row, FamilyColumn + level - 1);
    }
    return keys;
}
