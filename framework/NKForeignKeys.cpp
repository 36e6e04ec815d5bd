/*
 * Handles a form's links to records of other forms, in both directions. Lookup answers enter
 * through setForeignKey, which sends them by form type and role to a grid cell, a key field or the
 * opening of the linked record. Picking a key by hand takes two calls: showSearchPanel notes the
 * field and cell editor on the form and shows the pop-up, then pasteForeignCode writes the chosen
 * key to the noted field. The panel itself and the other state lie in members of the form, so this
 * class holds nothing but the reference to it. The last two methods read this form's records for
 * other forms.
 */
#include "NKForeignKeys.h"

#include "DKFieldStatus.h"
#include "DKForeignComponent.h"
#include "DKForeignTextField.h"
#include "DKPrimaryKey.h"
#include "LKForeignText.h"
#include "NKComponentBase.h"
#include "NKComponentCommandBar.h"
#include "NKItemRoles.h"
#include "NKMainWindowBase.h"
#include "NKRecordTree.h"
#include "NKSaveValue.h"
#include "NKSearchPanel.h"
#include "QKSortFilterProxyModel.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>

namespace {

// Set on a link button whose record the server no longer keeps.
const char* const missingRecordProperty = "LinkedRecordMissing";

} // namespace

NKForeignKeys::NKForeignKeys(NKComponentBase& form)
    : _form(form)
{
}

// ---- Answers to key lookups ---------------------------------------------------

void NKForeignKeys::setForeignKey(const QString& status, const QString& row,
                                  const QString& senderWidget, const QString& key,
                                  const QString& role, const QString& rowModifiers)
{
    // Text that is not a number converts to 0 and so counts as not found.
    const bool found = status.toInt() != 0;
    // On a detail form senderWidget is not a widget name but the "row,column" position of the cell
    // that asked, and "Browse" answers are taken like "Label" ones. Other roles are dropped here,
    // so no linked record is opened from this branch.
    if (_form.componentType() == NKComponentBase::Detail) {
        if (role == QLatin1String("Label") || role == QLatin1String("Browse"))
            setCellKey(found, row, senderWidget);
        return;
    }
    if (role == QLatin1String("Label"))
        setFieldKey(status, row, senderWidget, key);
    else if (role == QLatin1String("Complete") && found)
        openRecord(row, senderWidget, rowModifiers);
    else if (role == QLatin1String("Complete"))
        markMissingRecord(senderWidget, key);
}

// The position counts rows as the grid shows them, sorted and filtered, so it has to pass through
// the proxy before it can address the object model. For "3,2" the sections give row 3 and column
// 2; text without a comma leaves the second section empty, its conversion fails and the result is
// null.
QStandardItem* NKForeignKeys::gridCell(const QString& position) const
{
    bool rowOk = false;
    bool columnOk = false;
    const int row = position.section(QLatin1Char(','), 0, 0).toInt(&rowOk);
    const int column = position.section(QLatin1Char(','), 1, 1).toInt(&columnOk);
    if (!rowOk || !columnOk || !_form._proxyModel || !_form._objectModel)
        return nullptr;
    const QModelIndex cell = _form._proxyModel->mapToSource(_form._proxyModel->index(row, column));
    return _form._objectModel->itemFromIndex(cell);
}

// The validity is stored as the text "1" or "0", beside the colour. ValueRole is not written here:
// the cell's key stays as it was while the shown text changes.
void NKForeignKeys::markKeyCell(QStandardItem* cell, bool valid, const QString& text)
{
    cell->setBackground(valid ? DKFieldStatus::validCellColor() : DKFieldStatus::invalidColor());
    cell->setData(valid ? QStringLiteral("1") : QStringLiteral("0"), NKItemRoles::ValidRole);
    cell->setText(text);
}

void NKForeignKeys::setCellKey(bool found, const QString& row, const QString& position)
{
    QStandardItem* cell = gridCell(position);
    if (!cell) {
        logMissingField(position);
        return;
    }
    const QString key = cell->data(NKItemRoles::ValueRole).toString();
    // A known key shows the row text of the answer. An unknown one, say 57, shows "57 - No
    // válido", built from the stored key and not from the shown text, so a repeated answer does
    // not add the suffix twice.
    markKeyCell(cell, found, found ? row : key + NKComponentBase::tr(" - No válido"));
}

void NKForeignKeys::setFieldKey(const QString& status, const QString& row,
                                const QString& fieldName, const QString& key)
{
    // The empty name is caught first because findChild with a null name returns whichever child of
    // that type it meets first.
    auto* field = fieldName.isEmpty() ? nullptr
                                      : _form.findChild<DKForeignTextField*>(fieldName);
    if (!field) {
        logMissingField(fieldName);
        return;
    }
    // The field's key changed while the answer travelled (another record
    // was shown, or the user typed on): the answer is about a key no longer
    // there.
    if (!key.isEmpty() && key != field->currentValue())
        return;
    // The field gets the number itself, not just found or not found; only 0 selects the not-found
    // label.
    const int answer = status.toInt();
    field->setStatus(answer);
    field->setLabel(answer != 0 ? row : DKForeignTextField::notFoundText());
}

// A record the server no longer keeps opens nothing: whoever waits for it
// learns it will not come, and the user is told.
void NKForeignKeys::markMissingRecord(const QString& buttonName, const QString& key)
{
    // The mark goes on the button only if it is found by name, but the warning is logged either
    // way.
    if (auto* button = buttonName.isEmpty() ? nullptr : _form.findChild<DKForeignComponent*>(buttonName))
        button->setProperty(missingRecordProperty, true);
    emit _form.addLogEntry(NKComponentBase::tr("No se encontró el registro %1 en el servidor.").arg(key),
                           NKComponentBase::WarningMessage);
}

bool NKForeignKeys::linkedRecordMissing(const DKForeignComponent& button)
{
    return button.property(missingRecordProperty).toBool();
}

void NKForeignKeys::forgetMissingRecord(DKForeignComponent& button)
{
    // Setting an invalid QVariant removes the dynamic property, after which linkedRecordMissing
    // reads false again.
    button.setProperty(missingRecordProperty, QVariant());
}

void NKForeignKeys::logMissingField(const QString& senderWidget)
{
    emit _form.addLogEntry(
        NKComponentBase::tr("No se pudo encontrar ForeignTextField '%1'").arg(senderWidget),
        NKComponentBase::FaultMessage);
}

// With a button the record opens in the form the button names; without one it is loaded into this
// form itself.
void NKForeignKeys::openRecord(const QString& row, const QString& buttonName,
                               const QString& rowModifiers)
{
    auto* button = buttonName.isEmpty() ? nullptr
                                        : _form.findChild<DKForeignComponent*>(buttonName);
    const QString targetName = button ? button->foreignComponentName() : _form.componentName();
    // The host opens the component before it is looked up below. If the lookup still gives null,
    // nothing is filled in and dataArrived is not emitted.
    if (NKMainWindowBase* host = _form.mainWindow())
        host->openComponent(targetName);
    NKComponentBase* target = button ? _form.component(targetName) : &_form;
    if (!target)
        return;

    // The row is one text with its values joined by "|": "12|Norte|3" becomes three values. Both
    // value arguments of editSetup get this same list, while the modifiers are split at commas.
    const QStringList values = row.split(QLatin1Char('|'));
    const QList<int> modifiers =
        NKSaveValue::modifiersFromTexts(rowModifiers.split(QLatin1Char(',')));
    target->editSetup(QVariant(values), QVariant(values), modifiers);
    // Runs after editSetup, so the buttons of the whole range, LastButton included, are left
    // disabled.
    for (int id = NKComponentCommandBar::FirstButton; id <= NKComponentCommandBar::LastButton;
         ++id)
        target->setWidgetEnabled(id, false);
    emit _form.dataArrived(targetName);
}

void NKForeignKeys::showForeignComponent(DKForeignComponent* button)
{
    if (!button)
        return;
    const QString key = button->currentValue();
    // Both an empty key and "0" mean that no record is linked, so nothing is asked of the server.
    if (key.isEmpty() || key == QLatin1String("0"))
        return;
    // The role "Complete" is what makes setForeignKey open the record, or mark it missing, when
    // the answer comes.
    _form.searchRecordXML(key, true, QStringLiteral("Complete"), button);
}

// ---- The search panel beside a key field ------------------------------------

void NKForeignKeys::showSearchPanel(DKForeignTextField* field, QObject* requester)
{
    // Both are overwritten before any early return, so a pick cannot land in the field of an
    // earlier request. The cast gives null when the requester is no cell editor.
    _form._currentSearchField = field;
    _form._currentSearchDelegate = qobject_cast<LKForeignText*>(requester);
    if (!field)
        return;
    // A QPointer, because the calls below may end with that form deleted; it is tested again after
    // them.
    QPointer<NKComponentBase> foreign = _form.component(field->foreignComponentName());
    if (!foreign)
        return;
    foreign->activateInit();
    if (foreign && foreign->componentType() == NKComponentBase::Detail) {
        foreign->createUI();
        foreign->browseRecordsXML(QString(), 1, true, true, QString(), false, false, false,
                                  false, QString());
    }
    // The search field is tested again too, as it may have been cleared while the foreign form was
    // loading.
    if (!foreign || !_form.waitComponentInit(foreign) || !_form._currentSearchField)
        return;

    NKSearchPanel* panel = searchPanel();
    panel->clearLabelField();
    // One panel serves all key fields of the form, so its model is replaced at each opening.
    panel->setModel(foreign->componentSearchModel());
    panel->setInteractiveMode(true);
    _form.preShowSearchPanel(field);
    // Shown before it is placed: placeSearchPanel needs the panel's real size, which a widget
    // never shown may not have yet.
    panel->show();
    placeSearchPanel(field);
}

NKSearchPanel* NKForeignKeys::searchPanel()
{
    if (_form._searchPanel)
        return _form._searchPanel;
    // A window of its own, without parent: the form deletes it.
    auto* panel = new NKSearchPanel;
    panel->setWindowFlags(Qt::Popup);
    panel->showMainFunctions(false);
    // The panel's five arguments; the others keep their defaults.
    NKComponentBase* form = &_form;
    // Connected once, when the panel is built. The form is the context object, so the lambda is
    // not called after the form is gone.
    QObject::connect(panel, &NKSearchPanel::requestBrowse, form,
                     [form](const QString& table, quint64 pack, bool resolveKeys, bool send, const QString& where) {
                         form->browseRecordsXML(table, pack, resolveKeys, send, where);
                     });
    QObject::connect(panel, &NKSearchPanel::doubleClicked, form, &NKComponentBase::pasteForeignCode);
    _form._searchPanel = panel;
    return panel;
}

// Puts the panel at the field's right edge, level with its top, and shifts it back where room is
// short. With 1920 by 1040 available and a panel of 400 by 300, a field 200 wide at (1600, 900)
// leaves 120 and 140, so the panel goes to (1520, 740).
void NKForeignKeys::placeSearchPanel(const QWidget* field)
{
    NKSearchPanel* panel = searchPanel();
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    const QPoint fieldCorner = field->mapToGlobal(QPoint(0, 0));
    const int top = available.height() - fieldCorner.y() < panel->height()
        ? available.height() - panel->height()
        : fieldCorner.y();
    const int left = available.width() - fieldCorner.x() - field->width() < panel->width()
        ? available.width() - panel->width()
        : fieldCorner.x() + field->width();
    panel->move(left, top);
}

void NKForeignKeys::pasteForeignCode(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    // The key is read from column 0 of the chosen row, whichever column was double-clicked.
    const QString key = index.sibling(index.row(), 0).data(NKItemRoles::ValueRole).toString();
    NKSearchPanel* panel = _form._searchPanel;
    if (panel)
        panel->hide();
    if (DKForeignTextField* field = _form._currentSearchField) {
        field->setCurrentValue(key);
        // The inner widgets of the field can follow it in the focus chain, so they are skipped to
        // reach the next field. The chain is a ring; coming back to the field ends the search.
        QWidget* next = field->nextInFocusChain();
        while (next && next != field && field->isAncestorOf(next))
            next = next->nextInFocusChain();
        if (next && next != field)
            next->setFocus(Qt::OtherFocusReason);
        // Comes after setCurrentValue, so that the editor commits the picked key and not the old
        // one.
        if (LKForeignText* cellEditor = _form._currentSearchDelegate)
            cellEditor->commitAndCloseEditor(field);
    }
    if (panel)
        panel->clearFilter();
}

// ---- What other forms read of this form's records ---------------------------

QMap<QString, QVariant> NKForeignKeys::fieldMap(const char* fieldProperty)
{
    NKMainWindowBase* host = _form.mainWindow();
    const bool active = host && host->isComponentActive(_form.componentName());
    // Without received data or an active window the form is started and waited for. If there is
    // still no set model afterwards, the map is empty.
    if (!(_form._dataReceived && active)) {
        _form.activateInit();
        _form.waitComponentInit(&_form);
    }
    if (!_form._setModel)
        return {};
    const QString field = _form._setModel->property(fieldProperty).toString();
    // A field name not among the headers falls back to column 0.
    return NKRecordTree::valueMap(_form._setModel, _form._headerFieldsMap.value(field, 0));
}

// Walks up the chain of masters, counting each form in depth. Starting from 0, and with masters
// answering by this method, a detail directly under a main form gets {"", primary key} and depth
// 2. With one more detail between them it gets {first key of that detail, primary key} and depth
// 3.
QStringList NKForeignKeys::currentMasterKeys(int& depth)
{
    ++depth;
    const bool detail = _form.componentType() == NKComponentBase::Detail;
    const QString primaryKey = _form._primaryKey ? _form._primaryKey->text() : QString();
    if (!detail) {
        if (depth == 1)
            return {QString(), QString()};
        if (depth == 2)
            return {QString(), primaryKey};
        return {primaryKey};
    }

    // The limit ends the recursion when forms name each other as masters in a loop.
    NKComponentBase* master = depth < deepestMasterChain
        ? _form.component(_form.masterComponent())
        : nullptr;
    if (depth != 2)
        return master ? master->currentMasterKeys(depth) : QStringList();
    // An empty grid still adds an empty text, which keeps the master's key in second place.
    const QStandardItem* first = _form._objectModel ? _form._objectModel->item(0, 0) : nullptr;
    QStringList keys{first ? first->data(NKItemRoles::ValueRole).toString() : QString()};
    if (master)
        keys << master->currentMasterKeys(depth);
    return keys;
}
