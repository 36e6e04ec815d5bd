#include "NKTestServerSession.h"

#include "NKComponentBase.h"
#include "NKDocumentHead.h"
#include "NKItemRoles.h"
#include "NKStandinServer.h"
#include "NKStandinServerRunner.h"
#include "NKTestButtons.h"
#include "NKTestClerk.h"
#include "NKTestDatabaseTemplates.h"
#include "NKTestDocument.h"
#include "NKTestMainWindow.h"
#include "QKSortFilterProxyModel.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringMatcher>
#include <QTest>
#include <QTimer>
#include <QXmlStreamWriter>

#include <utility>

namespace {

const QString company = QStringLiteral("Pruebas");
const QString companyPassword = QStringLiteral("empresa-de-pruebas");
const QString administrator = QStringLiteral("admin");
const QString administratorPassword = QStringLiteral("clave-de-pruebas");
// Limits each single wait, not a whole operation: logIn() waits for two documents, so it can take
// up to 40 seconds before it fails.
constexpr int answerTimeoutMs = 20000;
// Announced to the server as CompressionFactor in logIn() and passed to each writeData() here, so
// the two stay in step.
constexpr int compressionLevel = 5;
// Set (to anything), the server runs on a thread of its own.
const char* const serverThreadVariable = "DOLVAN_TEST_SERVER_THREAD";

QString rootName(const QString& document)
{
    return NKDocumentHead(document).rootName();
}

// A document of one root holding text children, as the login sends them.
QString textDocument(const QString& root, const QVector<QPair<QString, QString>>& children)
{
    QString text;
    QXmlStreamWriter writer(&text);
    writer.setAutoFormatting(true);
    writer.writeStartDocument();
    writer.writeStartElement(root);
    for (const auto& child : children)
        writer.writeTextElement(child.first, child.second);
    // Also closes the root element, which is still open at this point.
    writer.writeEndDocument();
    return text;
}

} // namespace

NKTestServerSession::NKTestServerSession(NKTestMainWindow* host, const QStringList& moduleFolders,
                                         QObject* parent)
    : QObject(parent)
    , _host(host)
    , _moduleFolders(moduleFolders)
{
    connect(&_socket, &NKTcpClientSocket::requestArrived, this, &NKTestServerSession::route);
    connect(&_socket, &QAbstractSocket::stateChanged, this,
            [this](QAbstractSocket::SocketState state) {
                // States in between, such as connecting or closing, are not passed on, so the host
                // hears only of a connection that is up or down.
                if (state == QAbstractSocket::ConnectedState
                    || state == QAbstractSocket::UnconnectedState)
                    _host->setServerConnected(state == QAbstractSocket::ConnectedState);
            });
    connect(_host, &NKTestMainWindow::requestSent, this, [this](const QString& request) {
        _socket.writeData(request, compressionLevel);
    });
}

NKTestServerSession::~NKTestServerSession()
{
    // Closing an open socket reports the unconnected state to _host at once, so the host must
    // outlive the session.
    _socket.abort();
}

bool NKTestServerSession::start(QString* error)
{
    if (!_folder.isValid()) {
        *error = QStringLiteral("no temporary folder for the database");
        return false;
    }
    NKServerSettings settings;
    settings.databasePath = databasePath();
    // Asks for any free port; logIn() learns through port() which one the server got.
    settings.port = 0;
    settings.moduleFolders = _moduleFolders;
    settings.hashIterations = NKPasswordHasher::MinimumIterations;
    NKDatabaseSeed seed;
    seed.companyName = company;
    seed.companyPassword = companyPassword;
    seed.administratorLogin = administrator;
    seed.administratorPassword = administratorPassword;
    if (!NKTestDatabaseTemplates::create(settings, seed, error))
        return false;
    // The clerk must be in the database before logIn() uses his name and password.
    if (NKTestClerk::isAsked() && !NKTestClerk::add(settings.databasePath, error))
        return false;
    // The server's connection can then be made to refuse a write once.
    NKTestRefusals::install();
    // A benchmark that measures what the client's thread spends asks for
    // the server on a thread of its own.
    if (qEnvironmentVariableIsSet(serverThreadVariable)) {
        // No member holds the runner: it is a child of the session, which deletes it, and port()
        // finds it again by its type.
        auto* runner = new NKStandinServerRunner(settings, this);
        return runner->start(error) && logIn(error);
    }
    _server = std::make_unique<NKStandinServer>(settings);
    return _server->start(error) && logIn(error);
}

bool NKTestServerSession::join(quint16 port, const QString& databasePath, QString* error)
{
    // Both are set before logIn(), which connects to port(). As this session has neither a runner
    // nor a _server of its own, port() falls through to _joinedPort.
    _joinedPort = port;
    _joinedDatabase = databasePath;
    return logIn(error);
}

quint16 NKTestServerSession::port() const
{
    if (const auto* runner = findChild<NKStandinServerRunner*>(QString(), Qt::FindDirectChildrenOnly))
        return runner->port();
    return _server ? _server->port() : _joinedPort;
}

QString NKTestServerSession::databasePath() const
{
    // While start() runs, _joinedDatabase is empty, so the new database goes into this session's
    // own temporary folder, which is removed along with the session.
    return _joinedDatabase.isEmpty() ? _folder.filePath(QStringLiteral("server.db")) : _joinedDatabase;
}

bool NKTestServerSession::saveGenerated(NKComponentBase* form)
{
    const QString fragment = form->acceptFormXML();
    if (!form->currentValidationStatus() || fragment.isEmpty())
        return false;
    // Counts the replies route() has stored, not those delivered, so unlike accept() this can
    // return true before the final answer has reached the form. Comparing with the count from
    // before the request keeps earlier saves out: with 2 final answers already stored, the wait
    // ends at the third.
    const auto answers = [this] { return _replies.filter(QStringLiteral("<LogMessage")).size(); };
    const int answered = answers();
    form->addHeaderToRequestSet({fragment}, true);
    return QTest::qWaitFor([&] { return answers() > answered; }, answerTimeoutMs);
}

QStringList NKTestServerSession::rows(const QString& sql) const
{
    const QString connection = QStringLiteral("rows kept by the stand-in server");
    QStringList found;
    {
        // The inner block destroys query and database before removeDatabase() is called, as Qt
        // requires that nothing still uses a connection when it is removed. The connection name is
        // the same on each call, so it has to be released each time.
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        database.setDatabaseName(databasePath());
        QSqlQuery query(database);
        if (!database.open() || !query.exec(sql)) {
            found << QStringLiteral("error: ") + sql;
        } else {
            while (query.next()) {
                QStringList values;
                for (int column = 0; column < query.record().count(); ++column)
                    values << query.value(column).toString();
                // A row with the values 7 and Ana becomes 7|Ana; a null value becomes an empty
                // text between the bars.
                found << values.join(QLatin1Char('|'));
            }
        }
    }
    QSqlDatabase::removeDatabase(connection);
    return found;
}

bool NKTestServerSession::logIn(QString* error)
{
    const QString negotiation = textDocument(
        QStringLiteral("NegotiateConnection"),
        {{QStringLiteral("ClientVersion"), QStringLiteral("2.1.0")},
         {QStringLiteral("ClientMAC"), QString()},
         {QStringLiteral("ClientIP"), QStringLiteral("127.0.0.1")},
         {QStringLiteral("PackMaxCount"), QStringLiteral("100")},
         {QStringLiteral("CompressionFactor"), QString::number(compressionLevel)},
         {QStringLiteral("Company"), company},
         {QStringLiteral("CompanyPassword"), companyPassword},
         {QStringLiteral("OperatingSystem"), QStringLiteral("Linux")}});
    _socket.connectToServer(QStringLiteral("127.0.0.1"), QString::number(port()),
                            negotiation);
    // As long as _loggedIn is false, route() puts whatever arrives into _pending, where
    // nextDocument() finds it.
    const QString negotiated = nextDocument(QStringLiteral("NegotiateConnection"));
    if (NKTestDocument::elementText(negotiated, QStringLiteral("Status")) != QLatin1String("1")) {
        *error = QStringLiteral("the server did not accept the connection");
        return false;
    }
    const bool asClerk = NKTestClerk::isAsked();
    const QString login = asClerk ? NKTestClerk::login() : administrator;
    _socket.writeData(textDocument(QStringLiteral("Authenticate"),
                                   {{QStringLiteral("Login"), login},
                                    {QStringLiteral("Password"),
                                     asClerk ? NKTestClerk::password() : administratorPassword},
                                    {QStringLiteral("NewPassword"), QString()},
                                    {QStringLiteral("IdentifierType"), QStringLiteral("1")},
                                    {QStringLiteral("IconHash"), QString()}}),
                      compressionLevel);
    const QString answer = nextDocument(QStringLiteral("Authenticate"));
    if (NKTestDocument::elementText(answer, QStringLiteral("Status")) != QLatin1String("1")) {
        *error = QStringLiteral("the server refused the login: %1")
                     .arg(NKTestDocument::elementText(answer, QStringLiteral("Message")));
        return false;
    }
    _host->setUserType(NKTestDocument::elementText(answer, QStringLiteral("UserType")).toInt());
    _host->setUserLogin(login);
    // The clerk's forms show what the server lets him do.
    if (asClerk)
        _host->setAccessFromLogin(answer);
    // Set only after the host knows the user and his rights, because from here on route() delivers
    // ActionRequest documents to the host instead of keeping them for nextDocument().
    _loggedIn = true;
    return true;
}

QString NKTestServerSession::nextDocument(const QString& root)
{
    QString found;
    const bool arrived = QTest::qWaitFor(
        [&] {
            // Looks through what has already come, so a document that arrived before this call is
            // found as well. The match is taken out, so that a later call for the same root needs
            // another document; the others stay in their order.
            for (int index = 0; index < _pending.size(); ++index) {
                if (rootName(_pending.at(index)) == root) {
                    found = _pending.takeAt(index);
                    return true;
                }
            }
            return false;
        },
        answerTimeoutMs);
    return arrived ? found : QString();
}

void NKTestServerSession::route(const QString& document)
{
    // Before the login is complete even an ActionRequest is kept in _pending, and afterwards
    // documents with another root still go there.
    if (!_loggedIn || rootName(document) != QLatin1String("ActionRequest")) {
        _pending << document;
        return;
    }
    _replies << document;
    // Like the client panel, in a later turn of the event loop.
    static const QStringMatcher finalAnswerTag(QStringLiteral("<LogMessage"));
    // Without its closing bracket the pattern also matches a tag that has attributes, while the
    // end tag, which begins with a slash, does not match.
    static const QStringMatcher modifierAnswerTag(QStringLiteral("<ChangeModifiers"));
    const bool finalAnswer = finalAnswerTag.indexIn(document) >= 0;
    int modifierAnswers = 0;
    // Each search starts one character after the last hit, so a document with three such tags adds
    // 3 to the count, as when one change touches three records.
    for (int at = modifierAnswerTag.indexIn(document); at >= 0; at = modifierAnswerTag.indexIn(document, at + 1))
        ++modifierAnswers;
    // The document is captured by value because it is used after route() has returned. With the
    // session as the timer's context, a delivery still waiting is dropped when the session is
    // destroyed.
    QTimer::singleShot(_replyDelay, this, [this, document, finalAnswer, modifierAnswers] {
        if (_beforeHeldAnswer
            && document.contains(QStringLiteral("<RequestName>%1</RequestName>").arg(_heldRequestName)))
            std::exchange(_beforeHeldAnswer, nullptr)();
        _host->deliver(document);
        // Raised only after deliver() has returned, so whoever waits for the new count knows that
        // the host has already been given the answer.
        if (finalAnswer)
            ++_deliveredFinalAnswers;
        _deliveredModifierAnswers += modifierAnswers;
    });
}

void NKTestServerSession::beforeAnswer(const QString& requestName, const std::function<void()>& action)
{
    // Escaped because route() compares it with the raw XML of the reply, where a name holding an
    // ampersand stands in its escaped form. One action is held at a time: a second call replaces
    // one that has not run yet.
    _heldRequestName = requestName.toHtmlEscaped();
    _beforeHeldAnswer = action;
}

void NKTestServerSession::dropConnection()
{
    // Closes at once, discarding data not yet written; the host learns of it through the
    // stateChanged connection made in the constructor.
    _socket.abort();
}

int NKTestServerSession::loadForms()
{
    const QString stage = qEnvironmentVariable("DOLVAN_STAGE_DIR");
    const int standins = _host->loadComponentsFrom(stage + QStringLiteral("/StandinComponents"));
    _host->loadComponentsFrom(stage + QStringLiteral("/DolvanComponents"));
    return _host->findComponent(QStringLiteral("FormDatabaseConfig")) ? standins : -1;
}

void NKTestServerSession::grantUserAccess(const QStringList& forms)
{
    if (!NKTestClerk::isAsked())
        _host->grantFullAccess(forms);
}

bool NKTestServerSession::accept(NKComponentBase* form)
{
    // Read before the press, so that an answer delivered while the press is still running counts
    // too.
    const int answered = _deliveredFinalAnswers;
    const QString sent = requestsSentBy([form] { return NKTestButtons::pressAccept(form); });
    // The check before saving may ask the server things: only a write is a save.
    if (!sent.contains(QLatin1String("<RuradaDBInsert")) && !sent.contains(QLatin1String("<RuradaDBUpdate")))
        return false;
    // The save ends with its final answer (LogMessage), which comes after
    // the answers to its sections; the windows are no sign of it, as every
    // answer that reaches the form unlocks them.
    return QTest::qWaitFor([&] { return _deliveredFinalAnswers > answered; }, answerTimeoutMs);
}

bool NKTestServerSession::pressAnnul(NKComponentBase* form)
{
    const int answered = _deliveredFinalAnswers;
    const int changed = _deliveredModifierAnswers;
    const QString sent = requestsSentBy([form] { return NKTestButtons::pressAnnul(form); });
    const int changes = sent.count(QLatin1String("<RuradaDBChangeModifiers"));
    if (changes == 0)
        return false;
    // A refusal ends with a final answer, and so does a change that also
    // writes records; else each changed record's answer comes.
    const bool writes = sent.contains(QLatin1String("<RuradaDBInsert"))
        || sent.contains(QLatin1String("<RuradaDBUpdate")) || sent.contains(QLatin1String("<RuradaDBDelete"));
    // If two records change and nothing else is written, the wait ends when the modifier count has
    // risen by 2, or earlier on a final answer. If records are written as well, modifier answers
    // alone do not end it.
    return QTest::qWaitFor(
        [&] {
            return _deliveredFinalAnswers > answered
                || (!writes && _deliveredModifierAnswers - changed >= changes);
        },
        answerTimeoutMs);
}

QString NKTestServerSession::requestsSentBy(const std::function<bool()>& press)
{
    // With 4 requests already sent, mid(4) leaves just those the press added. They are read as
    // soon as press() returns, so a request sent in a later turn of the event loop is not among
    // them.
    const int before = _host->sentRequests().size();
    if (!press())
        return QString();
    return _host->sentRequests().mid(before).join(QLatin1Char('\n'));
}

bool NKTestServerSession::refuseOnce(const QString& table, Write write, const QString& message)
{
    QString error;
    // The cast holds because the values of Write are defined from those of NKTestRefusals::Write;
    // a new kind of write must be added the same way.
    if (NKTestRefusals::refuseOnce(databasePath(), table, NKTestRefusals::Write(write), message, &error))
        return true;
    qWarning("%s", qPrintable(error));
    return false;
}

bool NKTestServerSession::edit(NKComponentBase* form, const QString& key)
{
    QKSortFilterProxyModel* search = form->componentSearchModel();
    for (int row = 0; row < search->rowCount(); ++row) {
        const QModelIndex index = search->index(row, 0);
        if (index.data(NKItemRoles::ValueRole).toString() == key) {
            // The index belongs to the search proxy, not to its source model, so a record the
            // search filters out cannot be edited here. The first row with the key decides the
            // result, which is read right after the call without waiting.
            form->editSetupFromIndex(index);
            return form->componentCurrentAction() == NKComponentBase::Editing;
        }
    }
    return false;
}
