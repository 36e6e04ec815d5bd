#include "NKSaveTransaction.h"

#include "DKForeignComponent.h"
#include "DKPrimaryKey.h"
#include "DKTextField.h"
#include "NKComponentBase.h"
#include "NKComponentBaseEmbedded.h"
#include "NKComponentCommandBar.h"
#include "NKComponentWait.h"
#include "NKItemRoles.h"
#include "NKMainWindowBase.h"
#include "NKRecordRows.h"
#include "NKRequestWriter.h"
#include "NKSavedRows.h"
#include "NKSaveValue.h"

#include <QDataWidgetMapper>
#include <QElapsedTimer>
#include <QPointer>
#include <QStandardItemModel>

#include <algorithm>

namespace {

const char keptTextProperty[] = "TxtValue";
const QString parentButtonName = QStringLiteral("xfcParentComponent");
const QChar valueSeparator = QLatin1Char('|');
const QChar listSeparator = QLatin1Char(',');
// How long a save waits for the stored lines of its detail forms.
constexpr qint64 storedLinesWaitMs = 30000;

// Keeps the texts of the form's plain-text editors while a save runs and
// gives them back when it ends, whatever the widget mapper did to them.
class KeptTexts
{
public:
    explicit KeptTexts(const QList<DKTextField*>& fields)
    {
        for (DKTextField* field : fields) {
            field->setProperty(keptTextProperty, field->toPlainText());
            _fields << field;
        }
    }
    KeptTexts(const KeptTexts&) = delete;
    KeptTexts& operator=(const KeptTexts&) = delete;

    ~KeptTexts()
    {
        for (const QPointer<DKTextField>& field : qAsConst(_fields)) {
            if (!field)
                continue;
            const QString kept = field->property(keptTextProperty).toString();
            if (field->toPlainText() != kept)
                field->setPlainText(kept);
        }
    }

private:
    QList<QPointer<DKTextField>> _fields;
};

} // namespace

NKSaveTransaction::NKSaveTransaction(NKComponentBase& form)
    : _form(form)
{
}

// ---- The form's save ---------------------------------------------------------------

void NKSaveTransaction::accept()
{
    _form._validationStatus = true;
    if (_form.dbTable().isEmpty()) {
        _form._validationStatus = false;
        if (_form._commandBar)
            _form._commandBar->acceptNotSaved();
        return;
    }

    if (!storedLinesArrived())
        return;

    NKRecordRows(_form).dropUnsavedGeneratedRows();
    runHook(&NKComponentBase::acceptFormPreCommit);
    const KeptTexts keptTexts(_form._textFields);
    _form._widgetMapper->submit();
    const bool deleting = _form._currentAction == NKComponentBase::Deleting;
    if (!deleting && !validates()) {
        refuse(validationRefusal());
        stopWithoutSending(true);
        // The reason stays in sight after the form is ready again.
        emit _form.changeStatusBarText(validationRefusal());
        return;
    }

    _form.setState(NKComponentBase::Saving);
    _form._transactionXml.clear();
    // The rows of every section written from here on wait for the answer.
    NKSavedRows::Recording savedRows;
    if (NKMainWindowBase* host = _form.mainWindow())
        host->setComponentWindowsLocked(true);
    NKRequestWriter writer(NKRequestWriter::Document, &_form._transactionXml);
    writer.insertRaw(runHook(&NKComponentBase::acceptFormInitialCommit));

    const NKSaveChanges changes = this->changes(NKSaveChanges::DisplayText);
    if (!changes.refusal().isEmpty()) {
        refuse(changes.refusal());
        stopWithoutSending(true);
        return;
    }
    if (changes.isEmpty()) {
        stopWithoutSending(false);
        return;
    }
    // A document's sub-forms follow its own sections; any other form's lead.
    const bool transaction = _form.componentType() == NKComponentBase::Transaction;
    if (!transaction && !deleting)
        appendSubFormFragments(writer);
    changes.writeUpdate(writer);
    changes.writeInsert(writer, true);
    changes.writeDelete(writer, detailTables());
    if (transaction && !deleting)
        appendSubFormFragments(writer);
    runHook(&NKComponentBase::acceptFormPostCommit);
    if (!deleting && !appendDetailFragments(writer, _form, _form.componentName())) {
        stopWithoutSending(true);
        return;
    }
    if (_form._currentAction == NKComponentBase::Adding) {
        writeLinkUpdate(writer);
        runClosingHook();
    }
    if (!_form._validationStatus) {
        stopWithoutSending(true);
        return;
    }
    writer.finish();
    savedRows.sent(_form._transactionXml, _form);
    emit _form.actionRequest(_form._transactionXml);
    _form.acceptFormPost();
}

QString NKSaveTransaction::detailFragment()
{
    // A veto of an earlier save must not stand against this one.
    _form._validationStatus = true;
    _form._transactionXml.clear();
    NKRequestWriter writer(NKRequestWriter::Fragment, &_form._transactionXml);
    NKRecordRows(_form).dropUnsavedGeneratedRows();
    runHook(&NKComponentBase::acceptFormPreCommit);
    _form._widgetMapper->submit();
    if (_form._currentAction != NKComponentBase::Deleting && !validates()) {
        refuse(validationRefusal());
        _form._validationStatus = false;
        return QString();
    }

    appendSubFormFragments(writer);
    const int type = _form.componentType();
    const NKSaveChanges changes = this->changes(
        type == NKComponentBase::Detail || type == NKComponentBase::Tool
            ? NKSaveChanges::ValueText
            : NKSaveChanges::DisplayText);
    if (!changes.refusal().isEmpty()) {
        refuse(changes.refusal());
        _form._validationStatus = false;
        return QString();
    }
    changes.writeInsert(writer, false);
    changes.writeUpdate(writer);
    changes.writeDelete(writer, detailTables());
    runHook(&NKComponentBase::acceptFormPostCommit);
    if (!appendDetailFragments(writer, _form, _form.componentName()))
        _form._validationStatus = false;
    const QString fragment = writer.finish();
    return _form._validationStatus ? fragment : QString();
}

template <typename Result>
Result NKSaveTransaction::runHook(Result (NKComponentBase::*hook)())
{
    const NKRecordRows::Generating generating(_form);
    return (_form.*hook)();
}

// A form may close a new record's save with records of its own, written
// after the update that links the record to what it generated so that
// their local ids cannot shadow that update's: its invokable
// acceptFormClosingCommit(), when it has one.
void NKSaveTransaction::runClosingHook()
{
    if (_form.metaObject()->indexOfMethod("acceptFormClosingCommit()") < 0)
        return;
    const NKRecordRows::Generating generating(_form);
    QMetaObject::invokeMethod(&_form, "acceptFormClosingCommit", Qt::DirectConnection);
}

bool NKSaveTransaction::validates()
{
    QWidget* focusWidget = nullptr;
    _form._validationRefusal.clear();
    const bool valid = _form.validateForm(&focusWidget);
    if (!valid && focusWidget)
        focusWidget->setFocus(Qt::OtherFocusReason);
    return valid;
}

void NKSaveTransaction::giveReason(NKComponentBase& form, const QString& reason)
{
    if (form._validationRefusal.isEmpty())
        form._validationRefusal = reason;
}

// A form whose own check refused without saying why still tells the user
// that nothing was saved.
QString NKSaveTransaction::validationRefusal() const
{
    if (!_form._validationRefusal.isEmpty())
        return _form._validationRefusal;
    return NKComponentBase::tr("No se grabó '%1': hay datos no válidos. Corríjalos y vuelva a "
                               "aceptar.")
        .arg(_form.title());
}

bool NKSaveTransaction::storedLinesArrived()
{
    NKMainWindowBase* host = _form.mainWindow();
    if (!host)
        return true;
    QList<QPointer<NKComponentBase>> details;
    for (NKComponentBase* detail : _form.loadedForms(host->allDetailComponents(_form.componentName())))
        details << detail;
    const auto pending = [&details] {
        return std::any_of(details.cbegin(), details.cend(), [](const QPointer<NKComponentBase>& detail) {
            return detail && detail->storedLinesPending();
        });
    };
    if (!pending())
        return true;
    // Lines still on their way would be saved as new ones, a second time:
    // the save waits for them with the windows locked, for a while.
    const QPointer<NKComponentBase> form(&_form);
    const QPointer<NKMainWindowBase> lockedHost(host);
    host->setComponentWindowsLocked(true);
    QElapsedTimer waited;
    waited.start();
    NKComponentWait::until([&pending, &waited] { return !pending() || waited.elapsed() > storedLinesWaitMs; });
    if (!form) {
        if (lockedHost)
            lockedHost->setComponentWindowsLocked(false);
        return false;
    }
    if (pending()) {
        refuse(NKComponentBase::tr("No se grabó '%1': sus líneas guardadas aún no llegaron del servidor. "
                                   "Vuelva a intentarlo cuando se muestren.")
                   .arg(_form.title()));
        stopWithoutSending(true);
        return false;
    }
    host->setComponentWindowsLocked(false);
    return true;
}

void NKSaveTransaction::refuse(const QString& reason)
{
    emit _form.addLogEntry(reason, NKComponentBase::ErrorMessage);
}

// The windows that the save locked are unlocked and the accept button is
// enabled and works again, whoever stopped the save and whatever a hook did
// to the button: nothing else would release them, as no answer is coming.
void NKSaveTransaction::stopWithoutSending(bool vetoed)
{
    if (vetoed)
        _form._validationStatus = false;
    _form.setState(NKComponentBase::Ready);
    if (_form._commandBar)
        _form._commandBar->acceptNotSaved();
    if (NKMainWindowBase* host = _form.mainWindow())
        host->setComponentWindowsLocked(false);
}

// ---- Rows and sections ----------------------------------------------------------------

NKSaveChanges::Target NKSaveTransaction::target() const
{
    const int type = _form.componentType();
    return {_form.componentName(), _form.dbTable(), _form.logFlag(), _form.title(),
            type == NKComponentBase::Detail || type == NKComponentBase::Tool};
}

NKSaveChanges NKSaveTransaction::changes(NKSaveChanges::CellText cellText) const
{
    return NKSaveChanges(_form._objectModel, target(), cellText, NKSaveChanges::BareExpressions,
                         _form._setModel);
}

QString NKSaveTransaction::detailTables() const
{
    NKMainWindowBase* host = _form.mainWindow();
    if (!host)
        return QString();
    QStringList tables;
    for (NKComponentBase* detail : _form.loadedForms(host->allDetailComponents(_form.componentName())))
        tables << detail->dbTable();
    return tables.join(listSeparator);
}

bool NKSaveTransaction::appendDetailFragments(NKRequestWriter& writer,
                                              const NKComponentBase& form,
                                              const QString& masterName)
{
    NKMainWindowBase* host = form.mainWindow();
    if (!host)
        return true;
    for (NKComponentBase* detail : form.loadedForms(host->detailComponents(masterName))) {
        const QString fragment = detail->acceptFormXML();
        if (!detail->_validationStatus)
            return false;
        writer.insertRaw(fragment);
    }
    return true;
}

void NKSaveTransaction::appendSubFormFragments(NKRequestWriter& writer) const
{
    for (NKComponentBaseEmbedded* subForm : qAsConst(_form._embeddedComponents)) {
        if (subForm)
            writer.insertRaw(subForm->acceptFormXML());
    }
}

// A new record whose foreign buttons create records of other forms in the
// same request is linked to them: each such field gets the local id of the
// record inserted first into that form's table.
void NKSaveTransaction::writeLinkUpdate(NKRequestWriter& writer) const
{
    const QString table = _form.dbTable();
    const QString keyField = _form._primaryKey
        ? _form._primaryKey->fieldName()
        : _form._objectModel->headerData(0, Qt::Horizontal, NKItemRoles::FieldNameRole).toString();
    QStringList fields{keyField};
    QStringList values{NKSaveValue::localId(table, 0)};
    for (const DKForeignComponent* button : qAsConst(_form._foreignComponents)) {
        if (button->objectName() == parentButtonName || !button->generateRecord()
            || fields.contains(button->fieldName()))
            continue;
        NKComponentBase* foreign = _form.component(button->foreignComponentName());
        if (!foreign)
            continue;
        fields << button->fieldName();
        values << NKSaveValue::localId(foreign->dbTable(), 0);
    }
    // Without a linked field the update would assign nothing.
    if (fields.size() < 2)
        return;
    NKSaveChanges::writeUpdate(writer, target(), fields, {values.join(valueSeparator)});
}
