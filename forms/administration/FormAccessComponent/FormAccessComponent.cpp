/*
 * Shows and edits a user's rights on each form as a tree of modules and their forms with three
 * check columns: read, write and disable. The tree is built once per created interface from the
 * component list, while the rights of the current user live in the rows of the record model.
 * loadRights() copies those rows into the tree, formatItem() reacts to each watched change by
 * applying the check rules and marking the row, and acceptFormPreCommit() carries the result back
 * to the record model. Code that fills the tree itself must switch the watch off first, or its own
 * writes would count as the user's changes.
 */
#include "FormAccessComponent.h"

#include "LKBool.h"
#include "NKComponentProcessAction.h"
#include "NKItemRoles.h"
#include "NKMainWindowBase.h"
#include "NKModuleBase.h"

#include <QHeaderView>
#include <QMap>
#include <QStandardItemModel>

#include <algorithm>

namespace {

const QString userForm = QStringLiteral("FormUser");
const QString componentForm = QStringLiteral("FormComponent");
const QString componentsQuery = QStringLiteral("SELBrowseComponents");
// The user type whose rights are written; for users of another type acceptFormPreCommit() leaves
// the record model as it is.
const QString restrictedType = QStringLiteral("3");
// Components of this type get no row in the tree.
const QString detailType = QStringLiteral("6");

// Kept in a name cell's RecordRole when the user has a stored row for that form; the three letters
// below go to its ChangeRole, and the last two also to the state of the stored row.
const QString hasRecord = QStringLiteral("R");
const QString toInsert = QStringLiteral("I");
const QString toUpdate = QStringLiteral("E");
const QString toDelete = QStringLiteral("D");

// Display formats of the tree's cells.
constexpr int moduleFormat = 2;
constexpr int changedNameFormat = 3;
constexpr int formFormat = 5;
constexpr int checkFormat = 12;

QString flag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

QIcon iconOfType(const QString& type)
{
    static const QMap<QString, QString> pictures = {
        {QStringLiteral("2"), QStringLiteral(":/Resources/Images/imgDecoration4.png")},
        {QStringLiteral("3"), QStringLiteral(":/Resources/Images/imgDecoration5.png")},
        {QStringLiteral("4"), QStringLiteral(":/Resources/Images/imgDecoration3.png")},
        {QStringLiteral("5"), QStringLiteral(":/Resources/Images/imgDecoration6.png")},
    };
    // A type that is not in the map yields an empty path and so a null icon.
    const QString picture = pictures.value(type);
    return picture.isEmpty() ? QIcon() : QIcon(picture);
}

} // namespace

FormAccessComponent::FormAccessComponent() = default;

int FormAccessComponent::componentType()
{
    return Detail;
}

QIcon FormAccessComponent::icon()
{
    return QIcon();
}

QString FormAccessComponent::title()
{
    return tr("Accesos X Componente");
}

QString FormAccessComponent::componentName()
{
    return QStringLiteral("FormAccessComponent");
}

QString FormAccessComponent::masterComponent() const
{
    return userForm;
}

QString FormAccessComponent::dbTable()
{
    return QStringLiteral("accAccessComponent");
}

void FormAccessComponent::uiSetup()
{
    setupUi(this);
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("uiFormAccessComponent"));
}

QVariant FormAccessComponent::processRequestExec(const QString& request, const QVariant& argument)
{
    Q_UNUSED(request)
    Q_UNUSED(argument)
    return QVariant();
}

bool FormAccessComponent::validateFormRecord(QWidget** focusWidget)
{
    // Nothing is checked on saving: the dependencies between the rights are kept while the tree is
    // edited, by applyCheckRules().
    Q_UNUSED(focusWidget)
    return true;
}

// ---- The tree ------------------------------------------------------------------------

void FormAccessComponent::createUIPost()
{
    // The model is created empty here, so the flag is reset to let the next buildTree() fill it.
    _treeBuilt = false;
    _tree = new QStandardItemModel(0, 4, this);
    _tree->setHorizontalHeaderLabels(
        {tr("Componente"), tr("Lectura"), tr("Escritura"), tr("Deshabilitación")});
    tvwAccessComponent->setModel(_tree);
    tvwAccessComponent->setColumnWidth(NameColumn, 200);
    // One delegate serves the three check columns; the view does not take ownership of it, so the
    // form is its parent.
    auto* checkEditor = new LKBool(this);
    for (int column = ReadColumn; column <= DisableColumn; ++column) {
        // At least 70 pixels, and never less than the header's text.
        tvwAccessComponent->setColumnWidth(column,
                                           std::max(70, tvwAccessComponent->header()->sectionSizeHint(column)));
        tvwAccessComponent->setItemDelegateForColumn(column, checkEditor);
    }
    xdvAccessComponent->hide();
    setTreeWatched(true);
}

// Switches the reaction to tree changes on or off. It is a plain switch and does not count: after
// two calls with false, one with true turns it on again, so a method that calls another one using
// it must switch it off after that call. The unique connection keeps repeated calls with true from
// running formatItem() twice per change.
void FormAccessComponent::setTreeWatched(bool watched)
{
    if (watched)
        connect(_tree, &QStandardItemModel::dataChanged, this, &FormAccessComponent::formatItem,
                Qt::UniqueConnection);
    else
        disconnect(_tree, &QStandardItemModel::dataChanged, this, &FormAccessComponent::formatItem);
}

void FormAccessComponent::addSetupConf()
{
    // The tree has to exist before its rights can be cleared; when it was built earlier this call
    // returns at once and the clearing still takes place.
    buildTree();
    // A new user starts without rights, whatever the user shown before had.
    clearRights();
}

void FormAccessComponent::editSetupConf()
{
    buildTree();
}

void FormAccessComponent::buildTree()
{
    if (_treeBuilt || !_tree)
        return;
    // Set before the component is looked up, so a missing one is logged once per created interface
    // and not again with every record.
    _treeBuilt = true;
    _tree->removeRows(0, _tree->rowCount());
    NKComponentBase* components = component(componentForm);
    if (!components) {
        emit addLogEntry(tr("No se encontró el componente '%1': no se muestran los accesos")
                             .arg(componentForm),
                         ErrorMessage);
        return;
    }
    // The column names are asked from the component itself, so this form does not repeat them.
    const auto column = [components](const char* request) {
        return components->processRequestExec(QString::fromLatin1(request), QVariant()).toString();
    };
    const QString key = column("FLDKey");
    const QString module = column("FLDModuleName");
    const QString type = column("FLDType");
    const QString name = column("FLDName");
    // The order of the columns is a contract with addFormRow(), which reads key, module, type and
    // name by position. Sorting by module and type groups the forms of a type together under their
    // module.
    selectRecordsXML(componentsQuery, QStringLiteral("%1,%2,%3,%4").arg(key, module, type, name),
                     components->dbTable(), QString(), QString(),
                     QStringLiteral("%1, %2").arg(module, type), true);
    // Waits here because the callers go on to work with the rows that the answer adds, as
    // addSetupConf() does when it clears their rights.
    waitForCustomRequest(customRequestNumber());
    _propagating = false;
}

void FormAccessComponent::processCustomAnswerExec(const QString& requestName,
                                                  const QStringList& rows, int status)
{
    // With status 0 the tree stays empty, as buildTree() left it.
    if (requestName == componentsQuery && status != 0)
        fillTree(rows);
}

void FormAccessComponent::fillTree(const QStringList& rows)
{
    // The watch is off while rows are added, since filling and formatting cells would otherwise
    // run the check rules. The key map is emptied before the rows go because it points to items
    // that the model deletes with them. Modules are added first, as a form needs its module's row
    // for a parent.
    setTreeWatched(false);
    _keyItems.clear();
    _tree->removeRows(0, _tree->rowCount());
    addModuleRows();
    for (const QString& row : rows)
        addFormRow(row.split(QLatin1Char('|')));
    setTreeWatched(true);
}

// Creates the three check cells in column order. They belong to nobody until the caller appends
// them to a row of the tree.
QList<QStandardItem*> FormAccessComponent::rightCells(bool read, bool write, bool disable) const
{
    QList<QStandardItem*> cells;
    for (bool on : {read, write, disable}) {
        auto* cell = new QStandardItem;
        cell->setData(on, NKItemRoles::ValueRole);
        cells << cell;
    }
    return cells;
}

void FormAccessComponent::addModuleRows()
{
    NKMainWindowBase* host = mainWindow();
    if (!host)
        return;
    // One row per title; of two modules of the same title the later stays.
    QMap<QString, QString> objectNames;
    // Turned round from object name to title, so the rows appear sorted by title; the object name
    // goes into ModuleRole, where moduleRow() looks for it.
    const QMap<QString, NKModuleBase*> modules = host->loadedModules();
    for (auto it = modules.cbegin(); it != modules.cend(); ++it)
        objectNames.insert(it.value()->title(), it.key());
    for (auto it = objectNames.cbegin(); it != objectNames.cend(); ++it) {
        auto* name = new QStandardItem(QIcon(QStringLiteral(":/Resources/Images/imgDecoration2.png")),
                                       it.key());
        name->setEditable(false);
        name->setData(QString(), NKItemRoles::ValueRole);
        name->setData(it.value(), ModuleRole);
        QList<QStandardItem*> row{name};
        row << rightCells(false, false, true);
        _tree->appendRow(row);
        formatCell(name, moduleFormat);
        for (int column = ReadColumn; column <= DisableColumn; ++column)
            formatCell(row.at(column), checkFormat);
    }
}

// Finds a module's row by its object name, not by the title shown; null when the module has no
// row.
QStandardItem* FormAccessComponent::moduleRow(const QString& moduleObjectName) const
{
    for (int row = 0; row < _tree->rowCount(); ++row) {
        QStandardItem* module = _tree->item(row, NameColumn);
        if (module->data(ModuleRole).toString() == moduleObjectName)
            return module;
    }
    return nullptr;
}

void FormAccessComponent::addFormRow(const QStringList& values)
{
    // value() gives an empty text for a field that a short row lacks, so such a row does not fail
    // here but at the lookups below.
    const QString key = values.value(0);
    const QString module = values.value(1);
    const QString type = values.value(2);
    const QString name = values.value(3);
    if (type == detailType)
        return;
    QStandardItem* moduleItem = moduleRow(module);
    NKMainWindowBase* host = mainWindow();
    NKComponentBase* form = host ? host->findComponent(name) : nullptr;
    // A form gets no row when the main window does not find it or its module has none. It is then
    // missing from the key map too, so loadRights() passes over its stored rights and an edit
    // leaves them untouched.
    if (!form || !moduleItem)
        return;
    auto* nameItem = new QStandardItem(iconOfType(type), form->title());
    nameItem->setEditable(false);
    nameItem->setData(key, NKItemRoles::ValueRole);
    QList<QStandardItem*> row{nameItem};
    row << rightCells(false, false, true);
    moduleItem->appendRow(row);
    formatCell(nameItem, formFormat);
    for (int column = ReadColumn; column <= DisableColumn; ++column)
        formatCell(row.at(column), checkFormat);
    // Lets loadRights() go from the form key in a stored row straight to its tree row.
    _keyItems.insert(key, nameItem);
}

void FormAccessComponent::formatCell(QStandardItem* item, int format)
{
    // Without an interpreter the cell keeps its value and just goes unformatted.
    if (NKComponentProcessAction* interpreter = processAction())
        interpreter->formatItem(item, false, format);
}

// ---- The user's rights -----------------------------------------------------------------

void FormAccessComponent::fillModelPost()
{
    // Rows that arrive while a new user is typed are another user's: the
    // new one has none yet.
    if (_currentAction == Adding)
        clearRights();
    else
        loadRights();
}

void FormAccessComponent::loadRights()
{
    if (!_tree)
        return;
    // Clearing comes first, so forms without a stored row show no rights of the user shown before.
    // It ends by switching the watch on, which is why the watch is switched off after it and not
    // before.
    clearRights();
    setTreeWatched(false);
    for (int row = 0; row < _objectModel->rowCount(); ++row) {
        const QStandardItem* formCell = _objectModel->item(row, FormRowColumn);
        QStandardItem* name = formCell ? _keyItems.value(formCell->data(NKItemRoles::ValueRole).toString())
                                       : nullptr;
        if (!name)
            continue;
        // Tells markChange() later that a change to this form is an update or a deletion and not
        // an insertion.
        name->setData(hasRecord, RecordRole);
        for (int column = ReadColumn; column <= DisableColumn; ++column) {
            // Maps a tree column to its stored column by offset: the column after ReadColumn reads
            // the one after ReadRowColumn. The stored rights must therefore be consecutive and in
            // the tree's order.
            const QStandardItem* stored = _objectModel->item(row, ReadRowColumn + column - ReadColumn);
            setRight(name, column, stored && stored->data(NKItemRoles::ValueRole).toBool());
        }
    }
    // Done after all rows are loaded, because a module's checks are derived from those of its
    // forms.
    for (int module = 0; module < _tree->rowCount(); ++module)
        followForms(_tree->item(module, NameColumn));
    setTreeWatched(true);
}

void FormAccessComponent::clearRights()
{
    if (!_tree)
        return;
    // Resets modules and forms alike, including the record and change marks: a mark left from one
    // user would be written as a change for the next. The watch is off, so the clearing itself
    // marks nothing.
    setTreeWatched(false);
    for (int moduleIndex = 0; moduleIndex < _tree->rowCount(); ++moduleIndex) {
        QStandardItem* module = _tree->item(moduleIndex, NameColumn);
        QList<QStandardItem*> names{module};
        for (int child = 0; child < module->rowCount(); ++child)
            names << module->child(child, NameColumn);
        for (QStandardItem* name : qAsConst(names)) {
            for (int column = ReadColumn; column <= DisableColumn; ++column)
                setRight(name, column, false);
            name->setData(QString(), RecordRole);
            name->setData(QString(), ChangeRole);
        }
    }
    setTreeWatched(true);
}

bool FormAccessComponent::right(const QStandardItem* nameItem, int column) const
{
    // A module's row is at the top level and its item has no parent, so its cells are taken from
    // the tree and not from a parent item. A missing cell counts as no right.
    const QStandardItem* parent = nameItem->parent();
    const QStandardItem* cell = parent ? parent->child(nameItem->row(), column)
                                       : _tree->item(nameItem->row(), column);
    return cell && cell->data(NKItemRoles::ValueRole).toBool();
}

void FormAccessComponent::setRight(QStandardItem* nameItem, int column, bool on)
{
    QStandardItem* parent = nameItem->parent();
    QStandardItem* cell = parent ? parent->child(nameItem->row(), column)
                                 : _tree->item(nameItem->row(), column);
    if (!cell)
        return;
    // While the tree is watched this change comes back through formatItem(), which is how rows
    // altered by the rules get their change mark.
    cell->setData(on, NKItemRoles::ValueRole);
    formatCell(cell, checkFormat);
}

// ---- The check rules -------------------------------------------------------------------

void FormAccessComponent::formatItem(QModelIndex index)
{
    QStandardItem* item = _tree ? _tree->itemFromIndex(index) : nullptr;
    if (!item)
        return;
    const QModelIndex first = index.sibling(index.row(), NameColumn);
    QStandardItem* nameItem = _tree->itemFromIndex(first);
    // The rules change other cells, and each of those changes calls this method again. The flag
    // keeps such nested calls from starting the rules anew, while they still mark and format their
    // own row: checking write on a form also checks read, and that read cell passes through here
    // with the flag set.
    if (!_propagating && index.column() != NameColumn) {
        _propagating = true;
        applyCheckRules(index);
        _propagating = false;
    }
    // Every row whose rights changed, by hand or by the rules, is marked.
    if (index.column() != NameColumn && nameItem)
        markChange(nameItem);
    // Formatting may alter the item's data, so the watch is off to keep it from calling this
    // method again.
    setTreeWatched(false);
    formatCell(item, index.column() == NameColumn ? changedNameFormat : checkFormat);
    setTreeWatched(true);
}

// A form's write or disable right reads it, and without read it does not
// write. The module row holds no right of its own: it shows what its forms
// have (each right checked when one of its forms has it); a right changed
// on it is changed on every one of its forms, and no read there leaves
// them without any right.
void FormAccessComponent::applyCheckRules(const QModelIndex& index)
{
    QStandardItem* nameItem = _tree->itemFromIndex(index.sibling(index.row(), NameColumn));
    QStandardItem* module = nameItem->parent();
    const int column = index.column();
    const bool on = index.data(NKItemRoles::ValueRole).toBool();
    if (!module) {
        for (int child = 0; child < nameItem->rowCount(); ++child) {
            QStandardItem* form = nameItem->child(child, NameColumn);
            applyFormRules(form, column, on);
            // applyFormRules() takes away read and write but not disable, so the third right is
            // cleared here.
            if (column == ReadColumn && !on)
                setRight(form, DisableColumn, false);
        }
        // Also corrects the module's own cell: on a module without forms a check just set goes off
        // again, since no form has the right.
        followForms(nameItem);
        return;
    }
    applyFormRules(nameItem, column, on);
    followForms(module);
}

void FormAccessComponent::applyFormRules(QStandardItem* form, int column, bool on)
{
    // For a change made on the form itself this repeats the value already there; for one made on
    // the module row it is what passes the right on to the form.
    setRight(form, column, on);
    if (column == ReadColumn && !on)
        setRight(form, WriteColumn, false);
    else if (column != ReadColumn && on)
        setRight(form, ReadColumn, true);
}

void FormAccessComponent::followForms(QStandardItem* module)
{
    for (int column = ReadColumn; column <= DisableColumn; ++column) {
        bool any = false;
        for (int child = 0; child < module->rowCount() && !any; ++child)
            any = right(module->child(child, NameColumn), column);
        // Written just when it differs, which spares needless change signals and formatting.
        if (right(module, column) != any)
            setRight(module, column, any);
    }
}

void FormAccessComponent::markChange(QStandardItem* nameItem)
{
    // Marks matter for an edited user alone; a new user's rows are written from the rights
    // themselves.
    if (componentCurrentAction() != Editing)
        return;
    const bool stored = nameItem->data(RecordRole).toString() == hasRecord;
    const bool read = right(nameItem, ReadColumn);
    // With a stored row, read gives an update and no read a deletion; without one, read gives an
    // insertion and no read clears the mark. So checking read on a form without a row and
    // unchecking it again leaves nothing to write, while a stored row set back to its old rights
    // still counts as an update. Module rows can be marked too, but writing visits just their
    // forms.
    const QString change = stored ? (read ? toUpdate : toDelete) : (read ? toInsert : QString());
    if (nameItem->data(ChangeRole).toString() != change)
        nameItem->setData(change, ChangeRole);
}

// ---- Writing the rights ----------------------------------------------------------------

void FormAccessComponent::acceptFormPreCommit()
{
    NKComponentBase* users = component(userForm);
    if (!users || !_tree
        || users->processRequestExec(QStringLiteral("Type"), QVariant()).toString() != restrictedType)
        return;
    if (_currentAction == Adding)
        writeNewUserRights();
    else if (_currentAction == Editing)
        writeEditedUserRights();
}

// The rows of the forms the user may read or write; a module row is
// never written.
void FormAccessComponent::writeNewUserRights()
{
    // The rows are rebuilt from nothing, since the model may still hold those of another user.
    // Each form is put in at the top, so they end up in the reverse of the tree's order.
    _objectModel->removeRows(0, _objectModel->rowCount());
    for (int moduleIndex = 0; moduleIndex < _tree->rowCount(); ++moduleIndex) {
        const QStandardItem* module = _tree->item(moduleIndex, NameColumn);
        for (int child = 0; child < module->rowCount(); ++child) {
            const QStandardItem* form = module->child(child, NameColumn);
            if (right(form, ReadColumn) || right(form, WriteColumn))
                prependRightsRow(form);
        }
    }
}

void FormAccessComponent::writeEditedUserRights()
{
    // Counted before anything is appended, so the search below covers the rows that were there at
    // the start. New rows go to the end and do not shift the positions of the stored ones.
    const int stored = _objectModel->rowCount();
    for (int moduleIndex = 0; moduleIndex < _tree->rowCount(); ++moduleIndex) {
        const QStandardItem* module = _tree->item(moduleIndex, NameColumn);
        for (int child = 0; child < module->rowCount(); ++child) {
            const QStandardItem* name = module->child(child, NameColumn);
            const QString change = name->data(ChangeRole).toString();
            if (change == toInsert) {
                appendRightsRow(name);
                continue;
            }
            const int row = rightsRowOf(name->data(NKItemRoles::ValueRole).toString(), stored);
            // A form without a stored row and without an insertion mark has nothing to write.
            if (row < 0)
                continue;
            if (change == toUpdate) {
                writeRights(row, name);
                _objectModel->item(row, 0)->setData(toUpdate, NKItemRoles::RowStateRole);
            } else if (change == toDelete) {
                // The row stays in the model and is just marked as deleted; removing it would
                // shift the rows after it and leave no trace of the deletion.
                _objectModel->item(row, 0)->setData(toDelete, NKItemRoles::RowStateRole);
            }
        }
    }
}

void FormAccessComponent::prependRightsRow(const QStandardItem* nameItem)
{
    // The new row is the first one, hence row 0 below.
    prependRow();
    writeRights(0, nameItem);
}

void FormAccessComponent::appendRightsRow(const QStandardItem* nameItem)
{
    appendRow();
    writeRights(_objectModel->rowCount() - 1, nameItem);
}

void FormAccessComponent::writeRights(int row, const QStandardItem* nameItem)
{
    // Fills the form key and its three rights; other cells of the row are left alone. The
    // positions must agree with those loadRights() reads.
    setRowCell(row, FormRowColumn, nameItem->data(NKItemRoles::ValueRole).toString());
    setRowCell(row, ReadRowColumn, flag(right(nameItem, ReadColumn)));
    setRowCell(row, WriteRowColumn, flag(right(nameItem, WriteColumn)));
    setRowCell(row, DisableRowColumn, flag(right(nameItem, DisableColumn)));
}

// Searches the first rows of the record model, as many as the caller gives, for a form's key; -1
// when none has it.
int FormAccessComponent::rightsRowOf(const QString& formKey, int rows) const
{
    for (int row = 0; row < rows; ++row) {
        const QStandardItem* form = _objectModel->item(row, FormRowColumn);
        if (form && form->data(NKItemRoles::ValueRole).toString() == formKey)
            return row;
    }
    return -1;
}

void FormAccessComponent::setRowCell(int row, int column, const QString& value)
{
    QStandardItem* cell = _objectModel->item(row, column);
    // A new row may lack the cell; once set, it belongs to the model.
    if (!cell) {
        cell = new QStandardItem;
        _objectModel->setItem(row, column, cell);
    }
    // The value is stored both as data and as the text shown, so that the two agree, and the cell
    // is marked valid.
    cell->setData(value, NKItemRoles::ValueRole);
    cell->setData(value, Qt::DisplayRole);
    cell->setData(QStringLiteral("1"), NKItemRoles::ValidRole);
}
