/*
 * Runs a Python HTTPS service as a child process and makes the process-wide default SSL
 * configuration accept its certificate. A start ends the earlier run, hands the script its
 * folders, host and answers, and learns the port from the first line it prints. Requests are read
 * back from a file of JSON lines in a folder that goes with stop(), so they have to be read before
 * it.
 */
#include "NKTestMaintenanceService.h"

#include "FileTestSupport.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QJsonDocument>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QtTest>

namespace {

const QString recordsFile = QStringLiteral("requests.jsonl");
constexpr int startTimeoutMs = 30000;

} // namespace

QString NKTestMaintenanceService::id()
{
    return QStringLiteral("dolvan-pruebas");
}

QString NKTestMaintenanceService::key()
{
    return QStringLiteral("werxhqb98rpaxn39848xrunpaw3489ruxnpa98w4rxn");
}

QString NKTestMaintenanceService::host()
{
    return QStringLiteral("localhost");
}

// The default configuration of this moment is what every stop() puts back.
NKTestMaintenanceService::NKTestMaintenanceService()
    : _systemConfiguration(QSslConfiguration::defaultConfiguration())
{
}

NKTestMaintenanceService::~NKTestMaintenanceService()
{
    stop();
}

bool NKTestMaintenanceService::start(const QStringList& answers, QString* error)
{
    stop();
    for (const QString& program : {QStringLiteral("python3"), QStringLiteral("openssl")}) {
        if (QStandardPaths::findExecutable(program).isEmpty()) {
            *error = QStringLiteral("%1 is needed to run the maintenance service").arg(program);
            return false;
        }
    }
    // A new folder for each run keeps the requests of the last one out; the certificate folder is
    // shared by all runs of the object.
    _records = std::make_unique<QTemporaryDir>();
    if (!_certificates.isValid() || !_records->isValid()) {
        *error = QStringLiteral("no temporary folder for the maintenance service");
        return false;
    }
    _process = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The script gets the same identity and key that credentials() gives the client, so both ends
    // sign with one pair.
    environment.insert(QStringLiteral("HAWK_ID"), id());
    environment.insert(QStringLiteral("HAWK_KEY"), key());
    _process->setProcessEnvironment(environment);
    // Errors of the script show in the test's own output, while its standard output stays readable
    // here for the port line.
    _process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    _process->start(QStringLiteral("python3"),
                    QStringList{FileTestSupport::sourcePath("tests/client/hawk_inventory_server.py"),
                                _certificates.path(), _records->filePath(recordsFile), host()}
                        + answers);
    // A process that fails from here on is left to the next stop(), which both start() and the
    // destructor call.
    if (!_process->waitForStarted()
        || !QTest::qWaitFor([this] { return _process->canReadLine(); }, startTimeoutMs)) {
        *error = QStringLiteral("the maintenance service did not start");
        return false;
    }
    const QString line = QString::fromLatin1(_process->readLine()).trimmed();
    if (!line.startsWith(QLatin1String("PORT "))) {
        *error = QStringLiteral("the maintenance service said '%1'").arg(line);
        return false;
    }
    // Skips the five characters of the prefix: "PORT 8443" leaves "8443".
    _port = line.mid(5);
    // Built on the saved configuration, so certificates of earlier runs do not pile up. Qt applies
    // the default to new connections only, so it has to be set before the client connects.
    QSslConfiguration configuration = _systemConfiguration;
    configuration.addCaCertificates(_certificates.filePath(QStringLiteral("certificate.pem")));
    QSslConfiguration::setDefaultConfiguration(configuration);
    return true;
}

void NKTestMaintenanceService::stop()
{
    if (_process) {
        _process->kill();
        // Waits for the process to end before the folder it writes to is removed.
        _process->waitForFinished();
        _process.reset();
    }
    _records.reset();
    _port.clear();
    QSslConfiguration::setDefaultConfiguration(_systemConfiguration);
}

NKMaintenanceClient::Credentials NKTestMaintenanceService::credentials() const
{
    NKMaintenanceClient::Credentials credentials;
    credentials.id = id();
    credentials.key = key();
    credentials.host = host();
    credentials.port = _port;
    return credentials;
}

QList<QJsonObject> NKTestMaintenanceService::recordedRequests() const
{
    QList<QJsonObject> requests;
    if (!_records)
        return requests;
    QFile file(_records->filePath(recordsFile));
    if (!file.open(QIODevice::ReadOnly))
        return requests;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().trimmed();
        // A line that is not a JSON object still adds an empty one, so the list keeps one entry
        // for each line with text.
        if (!line.isEmpty())
            requests << QJsonDocument::fromJson(line).object();
    }
    return requests;
}
