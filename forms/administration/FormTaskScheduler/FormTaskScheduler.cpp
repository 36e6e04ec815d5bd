/*
 * Edits the scheduled tasks kept in srvTaskScheduler, without letting the user create new ones.
 * Adding and editing both switch off the commands that do not apply here, and the owner of the
 * task on screen decides whether it may be changed or deleted. Deleting by identifier takes a
 * detour: deleteRecord sends a query for the task's key, waits, and reads the key from _taskKey,
 * where processCustomAnswerExec has left it.
 */
#include "FormTaskScheduler.h"

#include "NKComponentCommandBar.h"
#include "NKComponentFunctionPanel.h"
#include "NKMainWindowBase.h"
#include "NKSqlLiteral.h"
#include "NKUIntValidator.h"

#include <QStandardItemModel>

namespace {

// Ties the lookup in deleteRecord to its answer; processCustomAnswerExec ignores answers under
// another name.
const QString taskKeyQuery = QStringLiteral("SELSchedulerKey");
// The tasks of this user belong to him alone.
const QString firstUser = QStringLiteral("1");
// From this user type upwards, a user may change only the tasks he owns.
constexpr int restrictedUserType = 3;

// Buttons of the host's search panel.
constexpr int searchNewButton = 1;
constexpr int searchCopyButton = 3;
constexpr int searchDisableButton = 6;
constexpr int searchDeleteButton = 7;

} // namespace

int FormTaskScheduler::componentType()
{
    return Register;
}

QIcon FormTaskScheduler::icon()
{
    return QIcon();
}

QString FormTaskScheduler::title()
{
    return tr("Tareas");
}

QString FormTaskScheduler::componentName()
{
    return QStringLiteral("FormTaskScheduler");
}

QString FormTaskScheduler::dbTable()
{
    return QStringLiteral("srvTaskScheduler");
}

void FormTaskScheduler::uiSetup()
{
    setupUi(this);
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("uiFormTaskScheduler"));
}

// Translates the framework's field requests into column names of the task table; an unknown
// request gets an invalid QVariant.
QVariant FormTaskScheduler::processRequestExec(const QString& request, const QVariant& argument)
{
    Q_UNUSED(argument)
    if (request == QLatin1String("FLDKey"))
        return QStringLiteral("pkyTaskScheduler");
    if (request == QLatin1String("FLDID"))
        return QStringLiteral("fldID");
    if (request == QLatin1String("FLDRequestDate"))
        return QStringLiteral("fldRequestDate");
    if (request == QLatin1String("FLDPeriod"))
        return QStringLiteral("fldPeriod");
    return QVariant();
}

bool FormTaskScheduler::validateFormRecord(QWidget** focusWidget)
{
    Q_UNUSED(focusWidget)
    // Tasks come from the planner and the forms that schedule work; this
    // form only changes them, so an empty form saves nothing.
    if (_currentAction == Adding) {
        emit addLogEntry(tr("Las tareas se programan desde el planificador: aquí solo se modifican las "
                            "que existen"),
                         WarningMessage);
        return false;
    }
    return true;
}

// ---- Life cycle ------------------------------------------------------------------

void FormTaskScheduler::createUIPost()
{
    xpkTaskScheduler->hide();
    limitNumber(xrfYear, 2999);
    limitNumber(xrfMonth, 12);
    limitNumber(xrfDay, 31);
    limitNumber(xrfHour, 24);
    limitNumber(xrfMinute, 60);
    limitNumber(xrfWeekDay, 7);
    limitNumber(xrfPeriod, 9999);
}

// The framework gives a field of an unsigned column its validator; a field
// without one stays as it is.
void FormTaskScheduler::limitNumber(DKRegularField* field, quint64 largest)
{
    // The cast gives null for a missing validator or one of another type, and the field is then
    // left alone. With xrfDay and 31 the range becomes 0 to 31.
    if (auto* validator = qobject_cast<NKUIntValidator*>(field->customValidator())) {
        validator->setRange(0, largest);
        validator->setIncludeZero(true);
    }
}

// Without a model, or with an empty one, no task is opened.
void FormTaskScheduler::activatePost()
{
    // The form opens on its first task.
    if (_setModel && _setModel->rowCount() > 0)
        editFirstSetup();
}

void FormTaskScheduler::addSetupConf()
{
    disableCommands();
    // Goes with validateFormRecord, which refuses a record in the Adding state.
    setWidgetEnabled(NKComponentCommandBar::AcceptButton, false);
}

void FormTaskScheduler::editSetupConf()
{
    disableCommands();
    setWidgetEnabled(NKComponentCommandBar::AcceptButton, true);
    // Delete starts switched off; editCondition sets it according to the task's owner.
    setButtonEnabled(NKComponentFunctionPanel::DeleteButton, false);
}

void FormTaskScheduler::disableCommands()
{
    using Panel = NKComponentFunctionPanel;
    for (int button : {Panel::AddButton, Panel::CopyButton, Panel::ScheduleButton, Panel::AuthorizeButton,
                       Panel::HideButton, Panel::DisableButton, Panel::SetEditableButton})
        setButtonEnabled(button, false);
    // The host's search panel numbers its buttons separately from the function panel, hence the
    // second list. Without a main window only the form's own buttons change.
    if (NKMainWindowBase* host = mainWindow()) {
        for (int button : {searchNewButton, searchCopyButton, searchDisableButton, searchDeleteButton})
            host->setSearchPanelButtonEnabled(button, false);
    }
}

bool FormTaskScheduler::editCondition()
{
    // While the initialisation is pending the answer is no, and the Delete button is left
    // untouched.
    if (_initPending)
        return false;
    NKMainWindowBase* host = mainWindow();
    const QString owner = xfcSourceUser->currentValue();
    const QString user = host ? host->userKey() : QString();
    // Without a host the strictest type applies and the user key is empty, so a task with an owner
    // is refused.
    const int type = host ? host->userType() : restrictedUserType;
    // Two rules must both hold. A type 2 user "2" may change a task of user "5" but not one of
    // user "1"; with type 3 he may change only those of user "2".
    const bool allowed = !(owner == firstUser && user != firstUser)
        && !(type >= restrictedUserType && owner != user);
    setButtonEnabled(NKComponentFunctionPanel::DeleteButton, allowed);
    return allowed;
}

// ---- Deleting by identifier ---------------------------------------------------------

QString FormTaskScheduler::deleteRecord(const QStringList& identifiers, bool send)
{
    if (identifiers.isEmpty())
        return QString();
    // Cleared first, so that a key from an earlier lookup cannot be used if this one brings no
    // answer.
    _taskKey.clear();
    // Callers pass the task's fldID, while the base class is given the primary key, so the key is
    // looked up first. Only the first identifier is used.
    selectRecordsXML(taskKeyQuery, QStringLiteral("pkyTaskScheduler"), dbTable(),
                     QStringLiteral("fldID = %1").arg(NKSqlLiteral::quoted(identifiers.first())), QString(),
                     QString(), true);
    // _taskKey is filled by the answer handler, so it must not be read before this wait ends.
    waitForCustomRequest(customRequestNumber());
    // Empty covers a lookup without rows and one that failed; either way the base class is not
    // called.
    if (_taskKey.isEmpty()) {
        emit addLogEntry(tr("No hay una tarea con el identificador '%1': no se elimina nada")
                             .arg(identifiers.first()),
                         WarningMessage);
        return QString();
    }
    return NKComponentBase::deleteRecord({_taskKey}, send);
}

void FormTaskScheduler::processCustomAnswerExec(const QString& requestName, const QStringList& rows,
                                                int status)
{
    if (requestName != taskKeyQuery)
        return;
    // A status of 0 counts as failure. The key is the text before the first '|', so "42|x" gives
    // "42".
    _taskKey = status != 0 && !rows.isEmpty() ? rows.first().section(QLatin1Char('|'), 0, 0) : QString();
}
