/*
 * Carries out the commands a user gives on a form's record, from its log and voucher to copying,
 * deleting, hiding and annulling it. Each command goes through permitted, which logs a refusal,
 * and then works on the form's object model, where row 0 is the record and its first cell holds
 * the key and the row state. Delete marks that row and lets acceptForm go on; hide and annul leave
 * the model alone, gather change requests in modifierChanges and hand them to the form in one set.
 * Around that work they keep and restore the form's texts, and they set the panel button back when
 * the change cannot go ahead.
 */
#include "NKFunctionCommands.h"

#include "DKForeignComponent.h"
#include "DKTextField.h"
#include "NKComponentBase.h"
#include "NKComponentFunctionPanel.h"
#include "NKFormMessage.h"
#include "NKItemRoles.h"
#include "NKMainWindowBase.h"
#include "NKRecordModifiers.h"
#include "NKSaveValue.h"
#include "NKStoredRows.h"
#include "NKViewBase.h"

#include <QDate>
#include <QStandardItemModel>

namespace {

const QString voucherDirectory = QStringLiteral("DolvanVouchers");
const QString recordLogVoucher = QStringLiteral("VoucherRecordLog");
// Dynamic property in which keepTexts leaves a field's text for restoreTexts.
const char* const keptText = "TxtValue";
// Dynamic property of a link button; the value "0" keeps its linked record out of a hide or annul.
const char* const linkedRecordFlag = "Disable";

// Modifiers of a change-modifiers request that set one and keep the others.
QStringList changingOne(int modifier, const QString& value)
{
    // The position in the list tells which modifier a value belongs to, so the list always has
    // NKRecordModifiers::count entries. With a count of 4, modifier 1 and value "0" it would be
    // -1, 0, -1, -1.
    QStringList modifiers;
    for (int k = 0; k < NKRecordModifiers::count; ++k)
        modifiers << (k == modifier ? value : QStringLiteral("-1"));
    return modifiers;
}

} // namespace

NKFunctionCommands::NKFunctionCommands(NKComponentBase& form)
    : _form(form)
    , _host(form.mainWindow())
    , _rights(form)
{
}

// ---- Guards ---------------------------------------------------------------------

bool NKFunctionCommands::permitted(bool allowed, const QString& action)
{
    // The action is worded as an infinitive, since it completes the sentence of the message.
    if (!allowed)
        emit _form.addLogEntry(tr("No tiene permiso para %1 en el componente '%2'.")
                                   .arg(action, _form.title()),
                               NKComponentBase::WarningMessage);
    return allowed;
}

bool NKFunctionCommands::editingStoredRecord() const
{
    // A row is required as well as the Editing state, because the commands that rely on this go on
    // to read or mark row 0.
    return _form._currentAction == NKComponentBase::Editing && _form._objectModel
        && _form._objectModel->rowCount() > 0;
}

QString NKFunctionCommands::recordKey() const
{
    // Without a model or a first cell the key is empty, which callers must take as no record.
    const QStandardItem* first = _form._objectModel ? _form._objectModel->item(0, 0) : nullptr;
    return first ? first->text() : QString();
}

QList<int> NKFunctionCommands::recordModifiers() const
{
    return NKRecordModifiers::ofRow(_form._objectModel, 0);
}

// ---- History, voucher and planner ---------------------------------------------------

NKViewBase* NKFunctionCommands::voucher(const QString& name)
{
    // A form without a main window has no vouchers; the null result also stops showLog and print
    // before they use _host themselves.
    if (!_host)
        return nullptr;
    _host->loadVouchers(voucherDirectory, name);
    return _host->findVoucher(name);
}

void NKFunctionCommands::showLog()
{
    // The record is checked first, so on a form without a stored record the command ends silently,
    // with no warning about rights.
    if (!editingStoredRecord() || !permitted(_rights.mayRead(), tr("ver el historial")))
        return;
    NKViewBase* view = voucher(recordLogVoucher);
    if (!view)
        return;
    view->prepare();
    // The view keeps its own parameters; these travel with this page only.
    const QStringList parameters = view->parameters()
        << NKViewBase::parameter(QStringLiteral("cosObjectKey"), _form.key())
        << NKViewBase::parameter(QStringLiteral("cosRecordKey"), recordKey())
        << NKViewBase::parameter(QStringLiteral("fldStartDate"), QStringLiteral("2000-01-01"))
        << NKViewBase::parameter(QStringLiteral("fldDate"),
                                 QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")))
        << NKViewBase::parameter(QStringLiteral("token"), _host->sessionToken());
    // The address carries the login token: it is shown, never logged.
    _host->showBrowserWindow(view->pageUrl(parameters));
}

void NKFunctionCommands::print()
{
    if (!editingStoredRecord() || !permitted(_rights.mayPrint(), tr("imprimir")))
        return;
    // The voucher is found by the form's name: "FormInvoice" gives "VoucherInvoice", and a name
    // without the prefix, such as "Orders", gives "VoucherOrders".
    QString voucherName = _form.componentName();
    if (voucherName.startsWith(QLatin1String("Form")))
        voucherName.remove(0, 4);
    voucherName.prepend(QLatin1String("Voucher"));
    NKViewBase* view = voucher(voucherName);
    if (!view)
        return;
    // The key travels under the field name of the model's first column, the column recordKey
    // reads.
    const QString field = _form._objectModel->headerData(0, Qt::Horizontal,
                                                         NKItemRoles::FieldNameRole)
                              .toString();
    view->setParameters(view->parameters() << NKViewBase::parameter(field, recordKey()));
    _host->showVoucher(voucherName);
}

void NKFunctionCommands::schedule()
{
    // No stored record is needed here: the task is about creating one.
    if (!permitted(_rights.maySchedule(), tr("programar tareas")))
        return;
    _host->showPlanner();
    _host->setPlannerSubject(tr("Crear un registro en el componente %1").arg(_form.title()));
}

// ---- New record and copy --------------------------------------------------------------

void NKFunctionCommands::addRecord()
{
    if (permitted(_rights.mayAdd(), tr("crear registros")))
        _form.addSetup(true);
}

void NKFunctionCommands::copyRecord()
{
    // Turns the loaded detail lines into new ones in their models only, then has addSetup prepare
    // the form itself; nothing is sent from here.
    if (!permitted(_rights.mayCopy(), tr("copiar registros")))
        return;
    // The lines follow the copy: each loses its key and points at the new
    // record that the next save creates.
    const QString newRecord = NKSaveValue::localId(_form.dbTable(), 0);
    // The column holding the line's link to its master record sits one place further right when
    // this form is itself a detail.
    const int linkColumn = _form.componentType() == NKComponentBase::Detail ? 2 : 1;
    for (const QString& name : _host->detailComponents(_form.componentName())) {
        NKComponentBase* detail = _form.component(name);
        QStandardItemModel* lines = detail ? detail->_objectModel : nullptr;
        if (!lines)
            continue;
        // Runs from the last row up, because removing a row shifts the ones below it and a forward
        // loop would skip the next line.
        for (int row = lines->rowCount() - 1; row >= 0; --row) {
            QStandardItem* first = lines->item(row, 0);
            if (!first)
                continue;
            // A line deleted from the original is not part of the copy.
            if (first->data(NKItemRoles::RowStateRole).toString() == QLatin1String("D")) {
                lines->removeRow(row);
                continue;
            }
            // An empty key with the state "I" makes the line an insert; with the old key it would
            // still name the original's line.
            first->setData(QString(), NKItemRoles::ValueRole);
            first->setData(QStringLiteral("I"), NKItemRoles::RowStateRole);
            if (QStandardItem* link = lines->item(row, linkColumn))
                link->setData(newRecord, NKItemRoles::ValueRole);
        }
    }
    _form.addSetup(false);
}

// ---- Delete --------------------------------------------------------------------------

void NKFunctionCommands::deleteRecord()
{
    // The general right is not enough: the record's own modifiers must also leave it writable for
    // this user.
    const bool allowed = _rights.mayDelete() && _rights.writableRecord(recordModifiers());
    if (!permitted(allowed, tr("eliminar este registro")))
        return;
    // Past this check the model has at least one row, which the marking of row 0 below depends on.
    if (!editingStoredRecord()) {
        emit _form.addLogEntry(tr("El registro de '%1' aún no se grabó: no hay nada que "
                                  "eliminar.")
                                   .arg(_form.title()),
                               NKComponentBase::InformationMessage);
        return;
    }
    if (!NKFormMessage::confirmed(_form.title(),
                                  tr("Está seguro que desea eliminar el registro ?")))
        return;

    _form._currentAction = NKComponentBase::Deleting;
    // The detail lines are taken out of their models rather than marked "D", so acceptForm finds
    // no lines there and the deletion is carried by the header row alone.
    for (const QString& name : _host->detailComponents(_form.componentName())) {
        NKComponentBase* detail = _form.component(name);
        if (detail && detail->_objectModel)
            detail->_objectModel->removeRows(0, detail->_objectModel->rowCount());
    }
    // The action and this mark must both be set before acceptForm runs.
    _form._objectModel->item(0, 0)->setData(QStringLiteral("D"), NKItemRoles::RowStateRole);
    _form.acceptForm();
    _form.setState(NKComponentBase::Ready);
}

// ---- Hide and annul -------------------------------------------------------------------

void NKFunctionCommands::hide()
{
    const bool allowed = _rights.mayHide() && _rights.writableRecord(recordModifiers());
    if (!permitted(allowed, tr("ocultar registros")) || !_form._functionPanel)
        return;
    keepTexts();
    // The click has already changed the button, so its state is what the user wants: checked sends
    // "1" for Visible, unchecked "2".
    const bool hiding = _form._functionPanel->buttonChecked(NKComponentFunctionPanel::HideButton);
    QStringList changes;
    // When the stored rows cannot be read nothing is sent, and the button returns to its state
    // before the click.
    if (!modifierChanges(changingOne(NKRecordModifiers::Visible, hiding ? QStringLiteral("1") : QStringLiteral("2")),
                         QString(), &changes))
        _form._functionPanel->setButtonChecked(NKComponentFunctionPanel::HideButton, !hiding);
    else if (!changes.isEmpty())
        _form.addHeaderToRequestSet(changes, true);
    restoreTexts();
}

// The argument is the button's state after the click: true annuls the record (Enabled "0"), false
// puts it back in force (Enabled "1"). The form's own hooks take the opposite sense, enabled or
// not, hence the !checked passed to them.
void NKFunctionCommands::annul(bool checked)
{
    if (!permitted(_rights.mayAnnul(), tr("anular registros"))) {
        restoreAnnulButton(checked);
        return;
    }
    if (!NKFormMessage::confirmed(_form.title(),
                                  tr("Está seguro que desea anular el registro ?"))) {
        restoreAnnulButton(checked);
        return;
    }
    keepTexts();
    if (!_form.enableDisableValidation(!checked, false)) {
        restoreAnnulButton(checked);
        return;
    }
    // The rows annulled with the record are those still in force; the
    // server refuses the whole annulment when the record itself is not.
    QStringList changes;
    // Only annulling narrows the stored rows by a condition; enabling passes an empty one.
    if (!modifierChanges(changingOne(NKRecordModifiers::Enabled, checked ? QStringLiteral("0") : QStringLiteral("1")),
                         checked ? QStringLiteral("sysEnabled <> 0") : QString(), &changes)) {
        restoreAnnulButton(checked);
        restoreTexts();
        return;
    }
    // The form's own blocks come after the modifier changes in the same set. Empty ones are
    // dropped so that the test below sees whether there is anything to send.
    changes << _form.enableDisablePreCommitBlocks(!checked);
    changes.removeAll(QString());
    if (!changes.isEmpty())
        _form.addHeaderToRequestSet(changes, true);
    _form.enablePost(checked);
    restoreTexts();
}

// The click has already flipped the button, so its former state is the opposite of checked.
void NKFunctionCommands::restoreAnnulButton(bool checked)
{
    // The panel sets a checked state without signalling a click.
    if (_form._functionPanel)
        _form._functionPanel->setButtonChecked(NKComponentFunctionPanel::DisableButton, !checked);
}

// Collects the requests for the record, its stored rows, and the records its link buttons name
// with their stored rows. False means that some stored rows could not be read; the list is then
// incomplete and must not be sent.
bool NKFunctionCommands::modifierChanges(const QStringList& modifiers, const QString& rowCondition,
                                         QStringList* changes)
{
    const QString key = recordKey();
    *changes = QStringList{_form.changeModifiersXML(key, modifiers, false)};
    if (!appendStoredRowChanges(_form, key, modifiers, rowCondition, changes))
        return false;
    for (DKForeignComponent* button : qAsConst(_form._foreignComponents)) {
        // A link of key 0 names no record: there is none to annul with it.
        const QString linkedKey = button->currentValue().trimmed();
        // A button takes part unless its flag is "0"; one that never had the property set counts
        // as taking part.
        if (linkedKey.isEmpty() || linkedKey == QLatin1String("0")
            || button->property(linkedRecordFlag).toString() == QLatin1String("0"))
            continue;
        NKComponentBase* linked = _form.component(button->foreignComponentName());
        if (!linked)
            continue;
        *changes << linked->changeModifiersXML(linkedKey, modifiers, false);
        if (!appendStoredRowChanges(*linked, linkedKey, modifiers, rowCondition, changes))
            return false;
    }
    // A key that may not travel gave no request (and was logged); a record
    // two links name changes once.
    changes->removeAll(QString());
    // Keeps the first of equal requests, so the record's own change stays ahead of those of its
    // links.
    changes->removeDuplicates();
    return true;
}

// Adds the changes for the rows stored under the owner's record. False is returned only when
// reading them fails, so that a caller can tell this from a record without rows.
bool NKFunctionCommands::appendStoredRowChanges(NKComponentBase& owner, const QString& key,
                                                const QStringList& modifiers, const QString& rowCondition,
                                                QStringList* changes)
{
    // A key that names no stored record has no rows to read, which counts as success.
    if (!NKSaveValue::isRecordKey(key))
        return true;
    NKStoredRows stored(owner);
    if (!stored.read(key, rowCondition))
        return false;
    *changes << stored.modifierChanges(modifiers);
    return true;
}

// Must run before restoreTexts: a field whose text was never kept would be emptied by it.
void NKFunctionCommands::keepTexts()
{
    for (DKTextField* field : qAsConst(_form._textFields))
        field->setProperty(keptText, field->toPlainText());
}

void NKFunctionCommands::restoreTexts()
{
    // The text comes back as plain text, just as it was kept, and replaces whatever the field
    // holds by then.
    for (DKTextField* field : qAsConst(_form._textFields))
        field->setPlainText(field->property(keptText).toString());
}
