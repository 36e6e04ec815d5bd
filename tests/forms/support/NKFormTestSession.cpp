/*
 * Runs forms as plug-ins inside one host window against a test server, and gives tests short calls
 * to drive and inspect them. start() and join() share one path: prepare() checks the host and
 * copies the plug-ins to a temporary folder, the server session comes up, and loadForms() loads
 * them and grants access. After that, requests and log entries are read from the host, while
 * database rows, saving and annulling go through the server session.
 */
#include "NKFormTestSession.h"

#include "DKForeignTextField.h"
#include "NKComponentBase.h"
#include "NKItemRoles.h"
#include "NKTestMainWindow.h"
#include "NKTestMessageBoxes.h"
#include "NKTestModels.h"
#include "NKVersion.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTest>

namespace {

constexpr int lookupTimeoutMs = 10000;

} // namespace

// The host may come back null here; prepare() turns that into an error text, so a constructed
// session is not yet a usable one.
NKFormTestSession::NKFormTestSession(const StagedForms& forms, const QStringList& moduleFolders,
                                     const QStringList& leftOut)
    : _forms(forms)
    , _moduleFolders(moduleFolders)
    , _leftOut(leftOut)
    , _host(NKTestMainWindow::soleHost())
{
}

NKFormTestSession::~NKFormTestSession()
{
    // The server session holds a plain pointer to the host, so it is destroyed first.
    _server.reset();
    _host.reset();
}

// Copies one plug-in per form name into the temporary folder and stops at the first that is
// missing or cannot be copied. Both cases give the same error text, and files copied earlier stay
// there.
bool NKFormTestSession::stagePlugins(QString* error)
{
    const QString stage = qEnvironmentVariable("DOLVAN_STAGE_DIR");
    for (const auto& folder : qAsConst(_forms)) {
        const QDir from(stage + QLatin1Char('/') + folder.first);
        for (const QString& name : folder.second) {
            if (_leftOut.contains(name))
                continue;
            // With no match, value(0) yields an empty name, which is tested below before any copy.
            const QString file =
                from.entryList({NKVersion::pluginObject2File(name, 0)}, QDir::Files).value(0);
            // A form that two lists name is staged once.
            if (!file.isEmpty() && QFile::exists(_plugins.filePath(file)))
                continue;
            if (file.isEmpty() || !QFile::copy(from.filePath(file), _plugins.filePath(file))) {
                *error = QStringLiteral("No plug-in of %1 in %2").arg(name, from.path());
                return false;
            }
        }
    }
    return true;
}

bool NKFormTestSession::prepare(QString* error)
{
    if (!_host) {
        *error = NKTestMainWindow::secondHostError();
        return false;
    }
    if (!_plugins.isValid()) {
        *error = QStringLiteral("no temporary folder for the plug-ins");
        return false;
    }
    return stagePlugins(error);
}

bool NKFormTestSession::start(QString* error)
{
    if (!prepare(error))
        return false;
    _server = std::make_unique<NKTestServerSession>(_host.get(), _moduleFolders);
    if (!_server->start(error))
        return false;
    loadForms();
    return true;
}

bool NKFormTestSession::join(quint16 port, const QString& databasePath, QString* error)
{
    if (!prepare(error))
        return false;
    _server = std::make_unique<NKTestServerSession>(_host.get(), _moduleFolders);
    if (!_server->join(port, databasePath, error))
        return false;
    loadForms();
    return true;
}

// Runs only once the server session is up, since access is granted through it. The grant covers
// the full lists, including names in _leftOut that were not staged.
void NKFormTestSession::loadForms()
{
    _host->loadComponentsFrom(_plugins.path());
    for (const auto& folder : qAsConst(_forms))
        _server->grantUserAccess(folder.second);
}

quint16 NKFormTestSession::port() const
{
    return _server ? _server->port() : 0;
}

QString NKFormTestSession::databasePath() const
{
    return _server ? _server->databasePath() : QString();
}

void NKFormTestSession::setReplyDelay(int milliseconds)
{
    if (_server)
        _server->setReplyDelay(milliseconds);
}

void NKFormTestSession::beforeAnswer(const QString& requestName, const std::function<void()>& action)
{
    if (_server)
        _server->beforeAnswer(requestName, action);
}

NKComponentBase* NKFormTestSession::form(const QString& name) const
{
    return _host->findComponent(name);
}

// Returns the form only after its initial load has ended; an unknown form or a failed wait gives
// null and a warning in the test output.
NKComponentBase* NKFormTestSession::open(const QString& name)
{
    NKComponentBase* found = form(name);
    if (!found) {
        qWarning("No form %s", qPrintable(name));
        return nullptr;
    }
    found->activate();
    if (!found->waitComponentInit(found)) {
        qWarning("No records of %s", qPrintable(name));
        return nullptr;
    }
    return found;
}

// Returns what was sent since the previous call. With 3 requests already taken and 5 now recorded,
// mid(3) gives the last two and the count becomes 5.
QStringList NKFormTestSession::takeSentRequests()
{
    const QStringList sent = _host->sentRequests();
    const QStringList fresh = sent.mid(_requestsTaken);
    _requestsTaken = sent.size();
    return fresh;
}

// Searches the fresh requests from newest to oldest. All of them count as taken, even those that
// do not match, so a later takeSentRequests() will not return them.
QString NKFormTestSession::takeLastSelect()
{
    const QStringList sent = takeSentRequests();
    for (auto it = sent.crbegin(); it != sent.crend(); ++it) {
        if (it->contains(QLatin1String("RuradaDBSelect")))
            return *it;
    }
    return QString();
}

void NKFormTestSession::clearRecords()
{
    _host->clearRecords();
    // The count is an index into the host's list and must restart with it, or mid() would skip new
    // requests.
    _requestsTaken = 0;
}

// A missing tab widget and an unknown title both give false, with a warning that tells them from a
// tab that is merely disabled.
bool NKFormTestSession::tabEnabled(NKComponentBase* form, const QString& title)
{
    const QTabWidget* tabs = form->detailTab();
    for (int index = 0; tabs && index < tabs->count(); ++index) {
        if (tabs->tabText(index) == title)
            return tabs->isTabEnabled(index);
    }
    qWarning("No tab %s", qPrintable(title));
    return false;
}

bool NKFormTestSession::edit(NKComponentBase* form, const QString& key)
{
    return NKTestServerSession::edit(form, key);
}

QStringList NKFormTestSession::shownKeys(NKComponentBase* form)
{
    return NKTestModels::searchKeys(form);
}

// A true result from processCustomRecordFilter() means the row is filtered out, so the keys
// collected are those of rows answering false.
QStringList NKFormTestSession::keysKept(NKComponentBase* form, const QString& filter)
{
    const QStandardItemModel* records = form->componentSetModel();
    QStringList kept;
    for (int row = 0; row < records->rowCount(); ++row) {
        if (!form->processCustomRecordFilter(filter, row))
            kept << records->item(row, 0)->data(NKItemRoles::ValueRole).toString();
    }
    return kept;
}

QStringList NKFormTestSession::logTexts(int messageType) const
{
    QStringList texts;
    for (const auto& entry : _host->logEntries()) {
        if (entry.second == messageType)
            texts << entry.first;
    }
    return texts;
}

// Like the calls below that go through _server, this needs an earlier start() or join(), because
// the pointer is used unchecked.
QStringList NKFormTestSession::rows(const QString& sql) const
{
    return _server->rows(sql);
}

bool NKFormTestSession::accept(NKComponentBase* form)
{
    return _server->accept(form);
}

bool NKFormTestSession::saveGenerated(NKComponentBase* form)
{
    return _server->saveGenerated(form);
}

bool NKFormTestSession::pressAnnul(NKComponentBase* form)
{
    return _server->pressAnnul(form);
}

bool NKFormTestSession::pressAnnulAgreeing(NKComponentBase* form)
{
    // The answer must be in place before the button is pressed, as the question comes up during
    // that call.
    NKTestMessageBoxes boxes;
    boxes.answer(QMessageBox::Ok);
    return _server->pressAnnul(form);
}

bool NKFormTestSession::refuseOnce(const QString& table, NKTestServerSession::Write write,
                                   const QString& message)
{
    return _server->refuseOnce(table, write, message);
}

bool NKFormTestSession::acceptEnabled(NKComponentBase* form)
{
    const auto* button = form->findChild<QAbstractButton*>(QStringLiteral("pbtAccept"));
    // isVisibleTo() asks whether the button would show if the form did, so the form itself need
    // not be on screen.
    return button && button->isEnabled() && button->isVisibleTo(form);
}

bool NKFormTestSession::annulEnabled(NKComponentBase* form)
{
    const auto* button = form->findChild<QAbstractButton*>(QStringLiteral("pbtDisable"));
    return button && button->isEnabled();
}

// Cancels the form and agrees to drop changes. It succeeds with no question at all or with exactly
// one bearing this text; a different or second box makes it false.
bool NKFormTestSession::discard(NKComponentBase* form)
{
    NKTestMessageBoxes boxes;
    boxes.answer(QMessageBox::Ok);
    if (!QMetaObject::invokeMethod(form, "cancelForm"))
        return false;
    const QList<NKTestMessageBoxes::Shown> shown = boxes.shown();
    return boxes.unexpected() == 0
        && (shown.isEmpty() || (shown.size() == 1 && shown.first().text == QStringLiteral("¿Descartar los cambios?")));
}

// Enters a key and waits for its lookup to finish. Only a field that ends as Valid gives true; a
// missing field, a timeout or another final status gives false.
bool NKFormTestSession::typeKey(NKComponentBase* form, const QString& field, const QString& key)
{
    auto* keyField = form->findChild<DKForeignTextField*>(field);
    if (!keyField)
        return false;
    keyField->setCurrentValue(key);
    keyField->prepareForeignValidation();
    // qWaitFor() keeps processing events, which lets the lookup's reply arrive while the test
    // waits.
    const bool ended =
        QTest::qWaitFor([keyField] { return keyField->status() != DKForeignTextField::Searching; }, lookupTimeoutMs);
    return ended && keyField->status() == DKForeignTextField::Valid;
}
