#include "NKClientTestSession.h"

#include "NKCentralWidget.h"
#include "NKClientMainPanel.h"
#include "NKComponentBase.h"
#include "NKTestModels.h"
#include "NKDatabaseCreator.h"
#include "NKNavigationItems.h"
#include "NKPasswordHasher.h"
#include "NKServerDatabase.h"
#include "NKSqlFunctions.h"
#include "NKSqlLiteral.h"
#include "NKTestDatabaseTemplates.h"
#include "NKStandinServerRunner.h"
#include "NKVersion.h"

#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStandardItemModel>
#include <QFile>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <QToolBox>
#include <QTreeView>

namespace {

// readDatabase() and changeDatabase() share this name and remove it before they return. Their
// calls must not nest: a read callback that queried the session again would replace the connection
// it is reading from.
const QString checkConnection = QStringLiteral("client-test-session");

} // namespace

QList<NKClientTestSession::Form> NKClientTestSession::databaseConfigurationForms()
{
    return {{QStringLiteral("DolvanComponents"), QStringLiteral("FormDatabaseConfig"), QString()},
            {QStringLiteral("DolvanComponents"), QStringLiteral("FormTransmissionPolicy"),
             QString()}};
}

QList<NKClientTestSession::Form> NKClientTestSession::installedForms(const QStringList& names)
{
    // A name that is already among the configuration forms does no harm here, since
    // enterWorkingFolder() skips repeats.
    QList<Form> forms = databaseConfigurationForms();
    for (const QString& name : names)
        forms.append({QStringLiteral("DolvanComponents"), name, QString()});
    return forms;
}

QList<NKClientTestSession::Form> NKClientTestSession::personForms()
{
    QList<Form> forms;
    // Each file is staged under a new name: StandinPerson becomes FormStandinPerson, so the host
    // knows it by that name.
    for (const QString& name : {QStringLiteral("StandinPerson"), QStringLiteral("StandinCountry"),
                                QStringLiteral("StandinPersonPhone")})
        forms.append({QStringLiteral("StandinComponents"), name, QStringLiteral("Form") + name});
    return forms;
}

QList<NKClientTestSession::Form> NKClientTestSession::administrationForms()
{
    QList<Form> forms;
    for (const QString& name :
         {QStringLiteral("FormAccessComponent"), QStringLiteral("FormMessage"),
          QStringLiteral("FormMessageUser"), QStringLiteral("FormTaskScheduler"),
          QStringLiteral("FormGroup"), QStringLiteral("FormUserGroup"),
          QStringLiteral("FormUserType"), QStringLiteral("FormComponent")})
        forms.append({QStringLiteral("DolvanComponents"), name, QString()});
    return forms;
}

QString NKClientTestSession::stageFolder(const QString& name)
{
    // With DOLVAN_STAGE_DIR set to /build/stage, the name DolvanAreas gives
    // /build/stage/DolvanAreas. The variable has to hold an absolute path, because the result is
    // used after the current directory has changed.
    return qEnvironmentVariable("DOLVAN_STAGE_DIR") + QLatin1Char('/') + name;
}

NKClientTestSession::NKClientTestSession(QObject* parent)
    : QObject(parent)
    , _previousFolder(QDir::currentPath())
{
}

NKClientTestSession::~NKClientTestSession()
{
    finish();
    // The client and server end while their directory is still current. It is left before _folder,
    // destroyed after this body, deletes it; some platforms refuse to remove a current directory.
    QDir::setCurrent(_previousFolder);
}

bool NKClientTestSession::enterWorkingFolder(const QList<Form>& forms, QString* error)
{
    if (!_folder.isValid() || !QDir::setCurrent(_folder.path())) {
        *error = QStringLiteral("no working directory");
        return false;
    }
    // The report and voucher folders every installation has: a client
    // missing them says so in its log.
    for (const QString& name :
         {QStringLiteral("DolvanAuthenticate"), QStringLiteral("DolvanModules"), QStringLiteral("DolvanAreas"),
          QStringLiteral("DolvanReports"), QStringLiteral("DolvanVouchers")}) {
        if (!linkStageFolder(name, name)) {
            *error = QStringLiteral("cannot link the stage's %1").arg(name);
            return false;
        }
    }
    const QList<Form> everyLogin = {
        {QStringLiteral("DolvanComponents"), QStringLiteral("FormUser"), QString()},
        {QStringLiteral("DolvanComponents"), QStringLiteral("FormServerConfig"), QString()}};
    // A form named twice (a module's list naming one every login needs) is
    // staged once.
    QStringList staged;
    // The forms of every login come first, so a repeat in the given list is the one skipped. Forms
    // are compared by the name they are staged under, not by their source name: StandinPerson
    // staged as FormStandinPerson counts as FormStandinPerson.
    for (const Form& form : everyLogin + forms) {
        const QString name = form.asObjectName.isEmpty() ? form.objectName : form.asObjectName;
        if (staged.contains(name))
            continue;
        staged << name;
        if (!copyForm(form)) {
            *error = QStringLiteral("cannot copy the form %1").arg(form.objectName);
            return false;
        }
    }
    return true;
}

bool NKClientTestSession::linkStageFolder(const QString& name, const QString& linkName)
{
    // QFile::link() does not replace an existing entry, so an earlier link has to go first. Only
    // the link is removed, not the folder it leads to. The result is ignored because the first
    // time there is nothing to remove.
    QFile::remove(linkName);
    return QFile::link(stageFolder(name), linkName);
}

bool NKClientTestSession::copyForm(const Form& form)
{
    // The file name from NKVersion serves as a filter on the stage folder, and the first match is
    // taken. When nothing matches, value(0) yields an empty string and the copy is reported as
    // failed.
    const QString fileName = QDir(stageFolder(form.folder))
                                 .entryList({NKVersion::pluginObject2File(form.objectName, 0)})
                                 .value(0);
    if (fileName.isEmpty())
        return false;
    QString targetName = fileName;
    // Only the object name within the file name changes; whatever surrounds it stays, as does the
    // file's content.
    if (!form.asObjectName.isEmpty())
        targetName.replace(form.objectName, form.asObjectName);
    // Every form lands here, whichever stage folder it comes from. This must be a real directory:
    // if it were a link, as enterWholeStage() makes it, the copies would be written into the stage
    // itself. QFile::copy() does not overwrite, so staging a form again in the same session fails.
    const QString target = QStringLiteral("DolvanComponents");
    return QDir().mkpath(target)
        && QFile::copy(stageFolder(form.folder) + QLatin1Char('/') + fileName,
                       target + QLatin1Char('/') + targetName);
}

bool NKClientTestSession::startServer(const QStringList& moduleFolders, QString* error)
{
    NKServerSettings settings;
    // The counter rises before use, so the first server gets server-1.db and the next server-2.db,
    // and no server meets another's records. The SQL helpers and setPassword() follow
    // _databasePath, hence work on the newest file.
    _databasePath = _folder.filePath(QStringLiteral("server-%1.db").arg(++_databases));
    settings.databasePath = _databasePath;
    // Port 0 lets the system pick a free one; startClient() asks the running server which it was.
    settings.port = 0;
    settings.moduleFolders = moduleFolders;
    settings.hashIterations = NKPasswordHasher::MinimumIterations;
    NKDatabaseSeed seed;
    seed.companyName = company();
    seed.companyPassword = companyPassword();
    seed.administratorPassword = adminPassword();
    seed.demo = _demoRecords;
    if (!NKTestDatabaseTemplates::create(settings, seed, error))
        return false;
    // The server's connection can then be made to refuse a write once.
    NKTestRefusals::install();
    _server = std::make_unique<NKStandinServerRunner>(settings);
    // With the session as context, a document reported from another thread is queued and appended
    // in the session's own thread. It then shows up in _documents only after events have been
    // processed.
    connect(_server.get(), &NKStandinServerRunner::documentReceived, this,
            [this](const QString& document) { _documents.append(document); });
    // Cleared before the start, so the list holds nothing from an earlier server.
    _documents.clear();
    return _server->start(error);
}

bool NKClientTestSession::startClient(const QString& password, const QString& autoLogin,
                                      const QString& login)
{
    {
        // The inner block matters: QSettings writes its values out at the latest when destroyed,
        // so the file is complete before loadConfiguration() reads it.
        QSettings file(NKClientMainPanel::configurationFileName(), QSettings::IniFormat);
        file.setValue(QStringLiteral("ServerConnection/Host"), QStringLiteral("127.0.0.1"));
        // A port given to setClientPort() wins, and the server is then not asked. With 0 a server
        // must already exist.
        file.setValue(QStringLiteral("ServerConnection/Port"), QString::number(_clientPort ? _clientPort : _server->port()));
        file.setValue(QStringLiteral("ServerConnection/Company"), company());
        file.setValue(QStringLiteral("ServerConnection/CompanyPassword"), companyPassword());
        file.setValue(QStringLiteral("ServerConnection/DefaultUser"), login);
        file.setValue(QStringLiteral("ServerConnection/DefaultPassword"), password);
        file.setValue(QStringLiteral("ServerConnection/AutoLogin"), autoLogin);
    }
    _panel = std::make_unique<NKClientMainPanel>();
    _panel->loadConfiguration(NKClientMainPanel::configurationFileName());
    _panel->loadAuthenticationPlugin(QStringLiteral("DolvanAuthenticate"), QString());
    // True means only that the plug-in supplied a login object. Whether the login succeeds is for
    // waitForLogin() to tell.
    return _panel->loginObject() != nullptr;
}

bool NKClientTestSession::waitForLogin()
{
    // Being logged in is not enough, the window must show too. qWaitFor() keeps processing events,
    // returns as soon as both hold and gives up after 15000 ms.
    return QTest::qWaitFor([this] { return _panel->isLoggedIn() && _panel->isVisible(); },
                           ReplyTimeoutMs);
}

bool NKClientTestSession::logIn(const QStringList& moduleFolders, QString* error)
{
    if (!startServer(moduleFolders, error))
        return false;
    // These run once the database exists and before the client can read it. The first statement
    // that fails ends the login; those before it stay applied.
    for (const QString& statement : qAsConst(_databaseChanges)) {
        if (!changeDatabase(statement)) {
            *error = QStringLiteral("the database did not take: %1").arg(statement);
            return false;
        }
    }
    return logInAs(QStringLiteral("admin"), adminPassword(), error);
}

bool NKClientTestSession::logInAs(const QString& login, const QString& password, QString* error)
{
    if (!startClient(password, QStringLiteral("1"), login) || !waitForLogin()) {
        *error = QStringLiteral("the client did not log in as %1").arg(login);
        return false;
    }
    // A maximized window would not keep the geometry set next. The window system may apply the
    // size later, hence the wait below.
    _panel->showNormal();
    _panel->setGeometry(QRect(QPoint(0, 0), screenSize()));
    if (!QTest::qWaitFor([this] { return _panel->size() == screenSize(); }, ReplyTimeoutMs)) {
        *error = QStringLiteral("the client's window did not take the screen's size");
        return false;
    }
    return true;
}

bool NKClientTestSession::logInToDemo(const QList<Form>& forms, QString* error)
{
    if (!enterWorkingFolder(forms, error))
        return false;
    // Must come before logIn(), since startServer() copies the flag into the seed. It stays set
    // for later servers of this session.
    setDemoRecords(true);
    return logIn({}, error);
}

bool NKClientTestSession::logInToWholeDemo(QString* error)
{
    if (!enterWholeStage(error))
        return false;
    setDemoRecords(true);
    return logIn({}, error);
}

bool NKClientTestSession::enterWholeStage(QString* error)
{
    if (!_folder.isValid() || !QDir::setCurrent(_folder.path())) {
        *error = QStringLiteral("no working directory");
        return false;
    }
    // Here DolvanComponents is linked as a whole instead of filled with copies, so the forms keep
    // the file names they have in the stage.
    for (const QString& name :
         {QStringLiteral("DolvanAuthenticate"), QStringLiteral("DolvanModules"),
          QStringLiteral("DolvanAreas"), QStringLiteral("DolvanComponents"),
          QStringLiteral("DolvanReports"), QStringLiteral("DolvanVouchers")}) {
        if (!linkStageFolder(name, name)) {
            *error = QStringLiteral("cannot link the stage's %1").arg(name);
            return false;
        }
    }
    return true;
}

void NKClientTestSession::finish()
{
    // The next client goes to the server's own port again. The client is then destroyed before the
    // server, so it never outlives its peer. A second call, such as the destructor's, finds
    // nothing left to end. _documents and _databasePath are kept, so a test can still examine them
    // afterwards.
    _clientPort = 0;
    _panel.reset();
    _server.reset();
    QFile::remove(NKClientMainPanel::configurationFileName());
}

bool NKClientTestSession::setPassword(const QString& login, const QString& password) const
{
    QString error;
    if (NKDatabaseCreator::setPassword(_databasePath, login, password,
                                       NKPasswordHasher::MinimumIterations, &error))
        return true;
    qWarning() << "no password for" << login << error;
    return false;
}

bool NKClientTestSession::addModuleUser(int key, const QString& login, const QString& password,
                                        const QStringList& modules) const
{
    // Modules A and B become 'A','B' for the IN list below. An empty list gives IN (), which
    // SQLite accepts and which matches nothing, so the user gets no rights.
    QStringList names;
    for (const QString& module : modules)
        names << NKSqlLiteral::quoted(module);
    // Three separate writes without a common transaction: a failure stops the later ones but
    // leaves the earlier ones in the database.
    return changeDatabase(QStringLiteral("INSERT INTO accUser (pkyUser, fldLogin, codType) VALUES (%1, %2, 3)")
                              .arg(key)
                              .arg(NKSqlLiteral::quoted(login)))
        && changeDatabase(QStringLiteral("INSERT INTO accAccessComponent (codUser, codComponent, fldRead, fldWrite, "
                                         "fldDisable, fldReadOnlyFields) SELECT %1, pkyComponent, 1, 1, 1, '' FROM "
                                         "accComponent WHERE fldModuleName IN (%2) AND fldType <> 6")
                              .arg(key)
                              .arg(names.join(QLatin1Char(','))))
        && setPassword(login, password);
}

QStringList NKClientTestSession::received(const QString& text) const
{
    QStringList found;
    for (const QString& document : _documents) {
        // A plain, case-sensitive substring test that keeps the order of arrival and any repeats.
        if (document.contains(text))
            found.append(document);
    }
    return found;
}

QVariant NKClientTestSession::databaseValue(const QString& sql) const
{
    // Stays invalid when the query returns no row, but also when the database does not open or the
    // statement fails, so a mistyped query looks like an empty result.
    QVariant value;
    readDatabase(sql, [&value](QSqlQuery& query) {
        if (query.next())
            value = query.value(0);
    });
    return value;
}

QStringList NKClientTestSession::databaseRows(const QString& sql) const
{
    QStringList rows;
    readDatabase(sql, [&rows](QSqlQuery& query) {
        while (query.next()) {
            QStringList values;
            // A NULL becomes an empty string and keeps its place: the values 1, NULL and x give
            // "1||x".
            for (int column = 0; column < query.record().count(); ++column)
                values << query.value(column).toString();
            rows << values.join(QLatin1Char('|'));
        }
    });
    return rows;
}

void NKClientTestSession::readDatabase(const QString& sql, const std::function<void(QSqlQuery&)>& read) const
{
    {
        // The database and query objects must be gone before removeDatabase(), or Qt warns that
        // the connection is still in use; the inner block sees to that. The callback runs only
        // after a successful query and must not keep the query it is given.
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), checkConnection);
        database.setDatabaseName(_databasePath);
        if (database.open()) {
            QSqlQuery query(database);
            if (query.exec(sql))
                read(query);
        }
    }
    QSqlDatabase::removeDatabase(checkConnection);
}

bool NKClientTestSession::changeDatabase(const QString& sql) const
{
    bool changed = false;
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), checkConnection);
        database.setDatabaseName(_databasePath);
        if (database.open()) {
            // The modules' rules call the server's functions; with no user
            // set they take the change for the server's own work.
            const NKSqlFunctions functions(NKServerDatabase::handleOf(database));
            // Declared after the functions, so it is destroyed before them. The result says that
            // the statement ran, not that it changed a row: an UPDATE that matches nothing still
            // counts as a success.
            QSqlQuery query(database);
            changed = functions.isValid() && query.exec(sql);
        }
    }
    QSqlDatabase::removeDatabase(checkConnection);
    return changed;
}

bool NKClientTestSession::refuseOnce(const QString& table, NKTestRefusals::Write write,
                                     const QString& message) const
{
    QString error;
    if (NKTestRefusals::refuseOnce(_databasePath, table, write, message, &error))
        return true;
    qWarning("%s", qPrintable(error));
    return false;
}

NKComponentBase* NKClientTestSession::openOnDesk(const QString& form) const
{
    if (!_panel)
        return nullptr;
    _panel->openComponent(form);
    NKComponentBase* component = _panel->findComponent(form);
    // The wait is reached only when the component exists and has a window, so the pointer it
    // captures is not null.
    if (!component || !_panel->hasComponentWindow(form)
        || !QTest::qWaitFor([component] { return component->initComplete(); }, ReplyTimeoutMs))
        return nullptr;
    return component;
}

bool NKClientTestSession::clickNavigationEntry(const QString& module, const QString& form) const
{
    QToolBox* pages = _panel ? _panel->moduleToolBox() : nullptr;
    for (int page = 0; pages && page < pages->count(); ++page) {
        auto* view = qobject_cast<QTreeView*>(pages->widget(page));
        const QAbstractItemModel* area = view ? view->model() : nullptr;
        // Looks among the top-level rows only, for one exact match on the group's role rather than
        // on its visible text.
        const QModelIndexList modules =
            area ? area->match(area->index(0, 0), NKNavigationItems::GroupRole, module, 1, Qt::MatchExactly)
                 : QModelIndexList();
        for (int row = 0; !modules.isEmpty() && row < area->rowCount(modules.first()); ++row) {
            const QModelIndex entry = area->index(row, 0, modules.first());
            if (entry.data(NKNavigationItems::NameRole).toString() != form)
                continue;
            // The click goes to a position, not to an entry, so the entry must be visible first:
            // its page in front, its group expanded and its row scrolled into view. Only then does
            // visualRect() give a usable place.
            pages->setCurrentWidget(view);
            view->expand(entry.parent());
            view->scrollTo(entry);
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(entry).center());
            return true;
        }
    }
    return false;
}

bool NKClientTestSession::activateMainWindow() const
{
    if (!_panel)
        return false;
    _panel->activateWindow();
    return QTest::qWaitForWindowActive(_panel.get());
}

QMdiSubWindow* NKClientTestSession::activeDeskWindow() const
{
    const QMdiArea* area = _panel ? _panel->desk()->findChild<QMdiArea*>() : nullptr;
    return area ? area->activeSubWindow() : nullptr;
}

QStringList NKClientTestSession::moduleForms(const QString& moduleTitle) const
{
    QStandardItemModel* area = _panel ? _panel->areaModel(QStringLiteral("AreaSystem")) : nullptr;
    QStringList forms;
    for (int row = 0; area && row < area->rowCount(); ++row) {
        const QStandardItem* module = area->item(row);
        // Compares the visible title, unlike clickNavigationEntry(), which goes by the module's
        // name. The loop goes on after a match, so modules sharing a title would all contribute.
        if (module->text() != moduleTitle)
            continue;
        for (int form = 0; form < module->rowCount(); ++form)
            forms << module->child(form)->text();
    }
    return forms;
}

QStringList NKClientTestSession::searchKeys(NKComponentBase* form)
{
    return NKTestModels::searchKeys(form);
}
