/*
 * Shows the stored classification records as a tree of switchable nodes and turns that tree back
 * into records when the form is saved. When the records arrive, rebuildTree reads the categories
 * by level, makes a node for each family and hangs the records' paths below them. One map per
 * level ties a path, its keys joined with "|", to its node; loading, the chooser and the save
 * share these maps. The save walks the maps and not the tree, so a node put into the tree must be
 * put into its level's map as well. Emptying the tree deletes the nodes, so the maps have to be
 * emptied with it.
 */
#include "FormItemClassification.h"

#include "NKBrowseRecords.h"
#include "NKComponentCommandBar.h"
#include "NKItemRoles.h"
#include "NKWholeTableEditing.h"

#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QDesktopWidget>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QStandardItemModel>
#include <QToolButton>

namespace {

const QString categoryForm = QStringLiteral("FormItemCategory");
// Joins the keys of a path, as in "F1|S2|G3". The save splits the paths at it again, so a category
// key must not contain it.
const QString separator = QStringLiteral("|");
const QString onIcon = QStringLiteral(":/Resources/Images/imgActionAccept.png");
const QString offIcon = QStringLiteral(":/Resources/Images/imgActionCancel.png");
// Nodes of this level take no children, and a record has this many category columns.
constexpr int deepestLevel = 4;

} // namespace

int FormItemClassification::componentType()
{
    return Register;
}

QIcon FormItemClassification::icon()
{
    return QIcon();
}

QString FormItemClassification::title()
{
    return tr("Clasificación de Items");
}

QString FormItemClassification::componentName()
{
    return QStringLiteral("FormItemClassification");
}

QString FormItemClassification::dbTable()
{
    return QStringLiteral("invItemClassification");
}

bool FormItemClassification::isSearchable() const
{
    return false;
}

bool FormItemClassification::automaticBrowse() const
{
    return false;
}

void FormItemClassification::uiSetup()
{
    setupUi(this);
}

QVariant FormItemClassification::processRequestExec(const QString& request, const QVariant& argument)
{
    Q_UNUSED(request)
    Q_UNUSED(argument)
    return QVariant();
}

bool FormItemClassification::validateFormRecord(QWidget** focusWidget)
{
    Q_UNUSED(focusWidget)
    return true;
}

void FormItemClassification::fillModelPost()
{
}

void FormItemClassification::changeItemStatusToOn(const QModelIndex& index)
{
    Q_UNUSED(index)
}

// ---- Life cycle -------------------------------------------------------------------------

void FormItemClassification::activateInit()
{
    // Siblings hang in the order in which their records arrive, because
    // buildClassificationBranches appends a node when the first record reaches it. This order
    // therefore sorts the branches below the families.
    _orderBy = QStringLiteral("codFamily, codSubFamily, codGroup, codSubGroup");
    // Activation can run again; the tree is made once and keeps its nodes until the records
    // arrive.
    if (!_tree)
        _tree = new QStandardItemModel(0, 1, this);
    // The categories are started before this form's own data is asked for, since the tree takes
    // its labels and levels from them.
    if (NKComponentBase* categories = component(categoryForm))
        categories->activateInit();
    NKComponentBase::activateInit();
}

void FormItemClassification::createUIPost()
{
    connect(tvwItemClassification, &QTreeView::doubleClicked, this, &FormItemClassification::changeItemStatus);
    // The signal has to be pressed and not clicked: newCat asks which mouse button is down, and
    // after a click it is already up. The press also makes the node current, which addCat relies
    // on.
    connect(tvwItemClassification, &QTreeView::pressed, this, &FormItemClassification::newCat);
    tvwItemClassification->setModel(_tree);
    buildCategoryPopup();
}

void FormItemClassification::buildCategoryPopup()
{
    _categoryPopup = new QFrame(nullptr, Qt::Popup);
    _categoryPopup->setObjectName(QStringLiteral("frmCategoryPopup"));
    _categoryPopup->setStyleSheet(QStringLiteral("font: 7pt \"Luxi Sans\";"));
    _categoryPopup->setFrameShape(QFrame::Box);
    _categoryPopup->setFrameShadow(QFrame::Raised);
    auto* layout = new QHBoxLayout(_categoryPopup);
    layout->setSpacing(2);
    layout->setContentsMargins(2, 2, 2, 2);
    // Holds the pop-up at its size hint, the size showPopupAtCursor reckons with.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(new QLabel(tr("Agregar Categoría  "), _categoryPopup));
    auto* line = new QFrame(_categoryPopup);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    layout->addWidget(line);
    _categoryChoice = new QComboBox(_categoryPopup);
    _categoryChoice->setObjectName(QStringLiteral("cbxCategoryChoice"));
    _categoryChoice->setMinimumWidth(100);
    layout->addWidget(_categoryChoice);
    _addCategoryButton = new QToolButton(_categoryPopup);
    _addCategoryButton->setObjectName(QStringLiteral("tbtAddCategory"));
    _addCategoryButton->setIcon(QIcon(onIcon));
    _addCategoryButton->setMaximumHeight(20);
    layout->addWidget(_addCategoryButton);
    connect(_addCategoryButton, &QToolButton::clicked, this, &FormItemClassification::addCat);
    // The pop-up has no parent: it goes with the form.
    connect(this, &QObject::destroyed, _categoryPopup, &QObject::deleteLater);
}

void FormItemClassification::addSetupConf()
{
    // Adding and editing are one operation on the whole table.
    setCurrentAction(Editing);
    editSetupConf();
}

void FormItemClassification::editSetupConf()
{
    NKWholeTableEditing::begin(*this);
}

void FormItemClassification::setComponentDataRequested()
{
    // The base marks the data arrived and lets the accept button work again.
    NKComponentBase::setComponentDataRequested();
    // Runs each time the records arrive, so nodes and switches that were not saved are lost here.
    rebuildTree();
    if (_commandBar)
        _commandBar->acceptProcessed();
}

// ---- The tree ------------------------------------------------------------------------------

void FormItemClassification::rebuildTree()
{
    // While the user edits, the tree stands for the records; acceptFormPreCommit fills this model
    // again.
    _objectModel->removeRows(0, _objectModel->rowCount());
    // This deletes the nodes while the maps still point to them. readCategories clears the maps
    // and has to follow before anything looks into them.
    _tree->removeRows(0, _tree->rowCount());
    readCategories();
    // Taking the model away and giving it back makes the view forget which nodes were expanded or
    // current.
    tvwItemClassification->setModel(nullptr);
    tvwItemClassification->setModel(_tree);
    // The keys come in ascending text order and are walked backwards, so families with the keys 1,
    // 10 and 2 appear as 2, 10, 1.
    for (auto family = _familyKeys.crbegin(); family != _familyKeys.crend(); ++family) {
        QStandardItem* node = newNode(*family, 1);
        _tree->appendRow(node);
        _familyNodes.insert(*family, node);
    }
    buildClassificationBranches();
}

void FormItemClassification::readCategories()
{
    _familyNodes.clear();
    _subFamilyNodes.clear();
    _groupNodes.clear();
    _subGroupNodes.clear();
    _familyKeys.clear();
    _subFamilyKeys.clear();
    _groupKeys.clear();
    _subGroupKeys.clear();
    _categoryLabels.clear();
    NKComponentBase* categories = requiredComponent(categoryForm);
    // Without the categories all lists stay empty: the tree gets no family, no record finds a
    // place, and a save leaves the stored records alone.
    if (!categories)
        return;
    _categoryLabels = categories->dataLabelFields(QString());
    const QVariantMap levels = categories->processRequestExec(QStringLiteral("Levels"), QVariant()).toMap();
    // The map runs through its keys in text order, which becomes the order of the key lists. A
    // category whose level is not 1 to 4 goes into no list and is never offered.
    for (auto level = levels.cbegin(); level != levels.cend(); ++level) {
        switch (level.value().toInt()) {
        case 1: _familyKeys << level.key(); break;
        case 2: _subFamilyKeys << level.key(); break;
        case 3: _groupKeys << level.key(); break;
        case 4: _subGroupKeys << level.key(); break;
        default: break;
        }
    }
}

// Follows each record from its family downwards and reuses the nodes that earlier records made.
// F1|S1|G1 and F1|S1|G2 share the nodes of F1 and S1 and differ in the last one.
void FormItemClassification::buildClassificationBranches()
{
    _placedRecords.clear();
    const NKBrowseRecords records(_setModel);
    for (int row = 0; row < _setModel->rowCount(); ++row) {
        // A disabled classification is no allowed path: it stays as it is.
        if (_setModel->index(row, KeyColumn).data(NKItemRoles::ModifierRole).toString() == QLatin1String("0"))
            continue;
        QStringList keys;
        for (int column = FamilyColumn; column <= SubGroupColumn; ++column)
            keys << records.value(row, column);
        // The path ends at its first empty level; a level named below it
        // has nothing to hang on.
        int depth = keys.indexOf(QString());
        // No empty level was found, so the path uses all four.
        if (depth < 0)
            depth = deepestLevel;
        // The keys F1, S2, empty, empty give depth 2 and nothing below it, so they are a valid
        // path. F1, empty, G3, empty give depth 1 with G3 left over, so a level is skipped.
        const bool skipsLevel = keys.mid(depth).join(QString()).size() > 0;
        QStandardItem* parent = _familyNodes.value(keys.first());
        // A record that names just a family adds nothing to the tree, where all families stand
        // already. It is not counted as placed either, so the save keeps it.
        if (depth < 2 || skipsLevel || !parent)
            continue;
        for (int level = 2; level <= depth; ++level) {
            const QString path = keys.mid(0, level).join(separator);
            QStandardItem* node = nodesOfLevel(level).value(path);
            // An earlier record may have made this node already. A second one would show the path
            // twice, and the map could hold only one of them.
            if (!node) {
                node = newNode(keys.at(level - 1), level);
                nodesOfLevel(level).insert(path, node);
                parent->appendRow(node);
            }
            parent = node;
        }
        // The save deletes the records listed here and writes them anew from the tree, so a record
        // may be listed only when its whole path hangs there.
        _placedRecords << records.value(row, KeyColumn);
    }
}

// Makes a node that is switched on. The caller still has to append it to its parent and enter it
// in the map of its level.
QStandardItem* FormItemClassification::newNode(const QString& key, int level)
{
    auto* node = new QStandardItem(_categoryLabels.value(key).toString());
    node->setData(key, NKItemRoles::ValueRole);
    node->setData(QString::number(level), LevelRole);
    node->setEditable(false);
    setSwitch(node, true);
    return node;
}

void FormItemClassification::setSwitch(QStandardItem* node, bool on)
{
    node->setData(on ? QStringLiteral("1") : QStringLiteral("0"), SwitchRole);
    node->setIcon(QIcon(on ? onIcon : offIcon));
}

// A top node has no parent, so the walk upwards ends at the family. For G3 below S2 below F1 the
// keys are F1, S2, G3.
QStringList FormItemClassification::pathKeys(const QStandardItem* node)
{
    QStringList keys;
    for (const QStandardItem* level = node; level; level = level->parent())
        keys.prepend(level->data(NKItemRoles::ValueRole).toString());
    return keys;
}

// Gives the map itself, so that callers can insert into it. Any level other than 1 to 3 leads to
// the sub-groups; callers pass 1 to 4.
QMap<QString, QStandardItem*>& FormItemClassification::nodesOfLevel(int level)
{
    switch (level) {
    case 1: return _familyNodes;
    case 2: return _subFamilyNodes;
    case 3: return _groupNodes;
    default: return _subGroupNodes;
    }
}

const QStringList& FormItemClassification::keysOfLevel(int level) const
{
    switch (level) {
    case 1: return _familyKeys;
    case 2: return _subFamilyKeys;
    case 3: return _groupKeys;
    default: return _subGroupKeys;
    }
}

// ---- Editing ---------------------------------------------------------------------------------

void FormItemClassification::newCat(const QModelIndex& index)
{
    if (QApplication::mouseButtons() != Qt::RightButton)
        return;
    QStandardItem* node = _tree->itemFromIndex(index);
    if (!node)
        return;
    const int level = node->data(LevelRole).toInt();
    if (level < 1 || level >= deepestLevel)
        return;
    _categoryChoice->clear();
    const QStringList upper = pathKeys(node);
    const QMap<QString, QStandardItem*>& children = nodesOfLevel(level + 1);
    for (const QString& candidate : keysOfLevel(level + 1)) {
        // Children the node already has are not offered, even when switched off: a double click
        // turns those on again.
        if (children.contains((upper + QStringList{candidate}).join(separator)))
            continue;
        if (!_categoryLabels.contains(candidate))
            _categoryLabels.insert(candidate, QString());
        // Inserting at the front reverses the key order, as with the families. The key travels as
        // the item's data, where addCat finds it.
        _categoryChoice->insertItem(0, QIcon(), _categoryLabels.value(candidate).toString(), candidate);
    }
    _categoryChoice->setCurrentIndex(_categoryChoice->count() > 0 ? 0 : -1);
    _addCategoryButton->setEnabled(_categoryChoice->count() > 0);
    showPopupAtCursor();
}

void FormItemClassification::showPopupAtCursor()
{
    const QRect available = QApplication::primaryScreen()->availableGeometry();
    const QSize size = _categoryPopup->sizeHint();
    const QPoint cursor = QCursor::pos();
    // On a screen 1920 wide that starts at 0, a pop-up 200 wide opened at x 1800 has 119 left and
    // moves to 1720. The height is handled the same way.
    const int x = available.right() - cursor.x() < size.width() ? available.width() - size.width() : cursor.x();
    const int y = available.bottom() - cursor.y() < size.height() ? available.height() - size.height() : cursor.y();
    _categoryPopup->move(x, y);
    _categoryPopup->show();
}

void FormItemClassification::addCat()
{
    _categoryPopup->hide();
    QStandardItem* current = _tree->itemFromIndex(tvwItemClassification->currentIndex());
    if (!current || _categoryChoice->currentIndex() < 0)
        return;
    const int level = current->data(LevelRole).toInt();
    if (level < 1 || level >= deepestLevel)
        return;
    const QString chosen = _categoryChoice->currentData().toString();
    const QString path = (pathKeys(current) + QStringList{chosen}).join(separator);
    QMap<QString, QStandardItem*>& nodes = nodesOfLevel(level + 1);
    // A second node for the same path would replace the first in the map, and the save would no
    // longer see the first one's switch.
    if (nodes.contains(path))
        return;
    tvwItemClassification->expand(current->index());
    QStandardItem* node = newNode(chosen, level + 1);
    nodes.insert(path, node);
    current->appendRow(node);
}

void FormItemClassification::changeItemStatus(const QModelIndex& index)
{
    QStandardItem* node = _tree->itemFromIndex(index);
    // Families are always on.
    if (!node || !node->parent())
        return;
    // Off is passed on to the nodes childKeys gives, on to those parentItems gives. The save tests
    // a node's own switch and does not look at the nodes above it, so both directions have to be
    // kept in step here.
    if (node->data(SwitchRole).toInt() != 0) {
        setSwitch(node, false);
        for (QStandardItem* below : childKeys(node))
            setSwitch(below, false);
    } else {
        setSwitch(node, true);
        for (QStandardItem* above : parentItems(node))
            setSwitch(above, true);
        tvwItemClassification->expand(index);
    }
}

// ---- Save ----------------------------------------------------------------------------------------

void FormItemClassification::acceptFormPreCommit()
{
    // The records are replaced, not updated: first the placed ones are marked for deletion, then
    // the paths are added as new rows. The passes go from the deepest level upwards so that a path
    // can tell its upper levels that they are covered.
    _objectModel->removeRows(0, _objectModel->rowCount());
    _savedPaths.clear();
    // The stored records the tree shows are written again from it; those it
    // could not place stay as they are.
    const NKBrowseRecords records(_setModel);
    for (int row = 0; row < _setModel->rowCount(); ++row) {
        const QString key = records.value(row, KeyColumn);
        if (!_placedRecords.contains(key))
            continue;
        // The rows to delete go in at the top, while appendRecord adds the new ones at the end.
        prependRow();
        _objectModel->item(0, KeyColumn)->setData(key, NKItemRoles::ValueRole);
        _objectModel->item(0, KeyColumn)->setData(key, Qt::DisplayRole);
        _objectModel->item(0, KeyColumn)->setData(QStringLiteral("D"), NKItemRoles::RowStateRole);
    }
    for (auto node = _subGroupNodes.cbegin(); node != _subGroupNodes.cend(); ++node) {
        if (node.value()->data(SwitchRole).toInt() == 0)
            continue;
        const QStringList keys = node.key().split(separator);
        // With F1|S2|G3|U4 switched on, F1|S2|G3, F1|S2 and F1 are noted as covered, and one
        // record with all four keys is written. If U4 is off and G3 on, the groups' pass writes
        // F1|S2|G3 instead.
        addUnlessThere(keys.mid(0, 3).join(separator));
        addUnlessThere(keys.mid(0, 2).join(separator));
        addUnlessThere(keys.first());
        appendRecord(keys);
    }
    for (auto node = _groupNodes.cbegin(); node != _groupNodes.cend(); ++node) {
        if (node.value()->data(SwitchRole).toInt() == 0 || _savedPaths.contains(node.key()))
            continue;
        const QStringList keys = node.key().split(separator);
        addUnlessThere(keys.mid(0, 2).join(separator));
        addUnlessThere(keys.first());
        appendRecord(keys);
    }
    for (auto node = _subFamilyNodes.cbegin(); node != _subFamilyNodes.cend(); ++node) {
        if (node.value()->data(SwitchRole).toInt() == 0 || _savedPaths.contains(node.key()))
            continue;
        const QStringList keys = node.key().split(separator);
        // Families have no pass of their own, so a family with nothing switched on below it yields
        // no record.
        addUnlessThere(keys.first());
        appendRecord(keys);
    }
}

void FormItemClassification::addUnlessThere(const QString& path)
{
    if (!_savedPaths.contains(path))
        _savedPaths << path;
}

// Levels below the end of the path are not filled; on loading, the first empty level marks where a
// path ends.
void FormItemClassification::appendRecord(const QStringList& keys)
{
    appendRow();
    const int row = _objectModel->rowCount() - 1;
    for (int level = 0; level < keys.size() && level < deepestLevel; ++level) {
        QStandardItem* cell = _objectModel->item(row, FamilyColumn + level);
        // A new row may have no item in this column yet, and the model then gives null.
        if (!cell) {
            cell = new QStandardItem;
            _objectModel->setItem(row, FamilyColumn + level, cell);
        }
        cell->setData(keys.at(level), NKItemRoles::ValueRole);
        cell->setData(keys.at(level), Qt::DisplayRole);
    }
}
