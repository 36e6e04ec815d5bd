/*
 * Reads and writes the client's settings in an INI file. Loading either narrows the permissions of
 * an existing file and reads it, or creates one with defaults; passwords pass through
 * NKProtectedText on the way in and when a connection is written back. Functions that write
 * settings end in a common step that flushes them, reports a failure and narrows the permissions
 * again. Failures are logged rather than returned, so callers go on with what is in memory.
 */
#include "NKClientConfiguration.h"

#include "NKClientLog.h"
#include "NKProtectedText.h"

#include <QFile>
#include <QSettings>

namespace {

const QString serverGroup = QStringLiteral("ServerConnection");
const QString identificationGroup = QStringLiteral("Identification");
const QString programsGroup = QStringLiteral("ExternalPrograms");

const QString defaultHost = QStringLiteral("127.0.0.1");
const QString defaultPort = QStringLiteral("6660");
const QString defaultPackMaxCount = QStringLiteral("100");
const QString defaultCompressionFactor = QStringLiteral("5");
const QString defaultIdComponent = QStringLiteral("PasswordLogin");

const QString CompanyPasswordKey = QStringLiteral("CompanyPassword");
const QString DefaultPasswordKey = QStringLiteral("DefaultPassword");

// The fallback serves only a missing key: a key present with an empty value gives the empty
// string.
QString text(const QSettings& settings, const QString& key, const QString& fallback = QString())
{
    return settings.value(key, fallback).toString();
}

void finish(QSettings& settings, const QString& fileName)
{
    // QSettings buffers its writes, so status() tells of a failed write only after sync(). The
    // permissions come last because writing may create the file anew.
    settings.sync();
    if (settings.status() != QSettings::NoError)
        qCWarning(lcClient) << "Cannot write the configuration file" << fileName;
    NKClientConfiguration::restrictToOwner(fileName);
}

} // namespace

// Permissions are narrowed before the first read, so a file copied in or edited by hand is covered
// too. False means a first run, with the defaults in memory.
bool NKClientConfiguration::load(const QString& fileName)
{
    if (QFile::exists(fileName)) {
        restrictToOwner(fileName);
        read(fileName);
        return true;
    }
    createDefaults(fileName);
    return false;
}

void NKClientConfiguration::read(const QString& fileName)
{
    QSettings settings(fileName, QSettings::IniFormat);
    settings.beginGroup(serverGroup);
    host = text(settings, QStringLiteral("Host"), defaultHost);
    port = text(settings, QStringLiteral("Port"), defaultPort);
    company = text(settings, QStringLiteral("Company"));
    // Reading may also write: a password found plain is stored again in protected form. The key is
    // relative to the open group, so this must stay between beginGroup() and endGroup().
    companyPassword = readSecret(settings, CompanyPasswordKey);
    defaultUser = text(settings, QStringLiteral("DefaultUser"));
    defaultPassword = readSecret(settings, DefaultPasswordKey);
    packMaxCount = text(settings, QStringLiteral("PackMaxCount"), defaultPackMaxCount);
    compressionFactor = text(settings, QStringLiteral("CompressionFactor"), defaultCompressionFactor);
    autoLogin = text(settings, QStringLiteral("AutoLogin"));
    // As text, only an empty value, "0" and "false" count as false; anything else, even "no",
    // turns it on.
    soap = settings.value(QStringLiteral("Soap"), QStringLiteral("0")).toBool();
    settings.endGroup();

    settings.beginGroup(identificationGroup);
    idComponent = text(settings, QStringLiteral("IDComponent"), defaultIdComponent);
    // Whitespace is stripped here, so a value of blanks counts as missing in hasHawkSettings().
    hawkId = text(settings, QStringLiteral("HawkID")).simplified();
    hawkKey = text(settings, QStringLiteral("HawkKey")).simplified();
    hawkHost = text(settings, QStringLiteral("HawkHost")).simplified();
    hawkPort = text(settings, QStringLiteral("HawkPort")).simplified();
    settings.endGroup();

    settings.beginGroup(programsGroup);
    const QStringList programs = settings.childKeys();
    for (const QString& program : programs)
        externalPrograms.insert(program, text(settings, program).trimmed());
    settings.endGroup();
}

// The first-run configuration writes the passwords as typed (and so may an
// administrator): a plain value is read as it stands and replaced by its
// protected form at once, as the client writes it whenever it does.
QString NKClientConfiguration::readSecret(QSettings& settings, const QString& key)
{
    const QString stored = text(settings, key);
    QString plain;
    // A value that cannot be revealed only gives a warning and stays in the file. An empty value,
    // or one protected already, is not written again.
    if (!NKProtectedText::reveal(stored, &plain))
        qCWarning(lcClient) << "The stored" << key << "cannot be read back; it must be typed again";
    else if (!stored.isEmpty() && !NKProtectedText::isProtected(stored))
        storeProtected(settings, key, plain);
    return plain;
}

void NKClientConfiguration::storeProtected(QSettings& settings, const QString& key, const QString& plain)
{
    QString protectedValue;
    // When protection fails nothing is written, so the plain text does not reach the file by this
    // way.
    if (NKProtectedText::protect(plain, &protectedValue))
        settings.setValue(key, protectedValue);
    else
        qCWarning(lcClient) << "The" << key << "cannot be protected; the file keeps the value it had";
}

void NKClientConfiguration::createDefaults(const QString& fileName)
{
    // Created empty and private first, so that the settings never lie in a
    // file that others can read.
    QFile file(fileName);
    if (file.open(QIODevice::WriteOnly))
        file.close();
    restrictToOwner(fileName);

    *this = NKClientConfiguration();
    // The reset above emptied everything; these five are the only texts that start with a value.
    host = defaultHost;
    port = defaultPort;
    packMaxCount = defaultPackMaxCount;
    compressionFactor = defaultCompressionFactor;
    idComponent = defaultIdComponent;

    QSettings settings(fileName, QSettings::IniFormat);
    settings.beginGroup(serverGroup);
    settings.setValue(QStringLiteral("Host"), host);
    settings.setValue(QStringLiteral("Port"), port);
    settings.setValue(QStringLiteral("Company"), company);
    // Written without protection: a password typed at this key later is protected by readSecret()
    // at the next load.
    settings.setValue(CompanyPasswordKey, companyPassword);
    settings.setValue(QStringLiteral("PackMaxCount"), packMaxCount);
    settings.setValue(QStringLiteral("CompressionFactor"), compressionFactor);
    settings.endGroup();
    settings.beginGroup(identificationGroup);
    settings.setValue(QStringLiteral("IDComponent"), idComponent);
    settings.endGroup();
    finish(settings, fileName);
}

// Works from its arguments alone. Only the four connection keys change; other settings in the file
// keep their values.
void NKClientConfiguration::writeBack(const QString& fileName, const QString& host,
                                      const QString& port, const QString& company,
                                      const QString& companyPassword)
{
    QSettings settings(fileName, QSettings::IniFormat);
    settings.beginGroup(serverGroup);
    settings.setValue(QStringLiteral("Host"), host);
    settings.setValue(QStringLiteral("Port"), port);
    settings.setValue(QStringLiteral("Company"), company);
    storeProtected(settings, CompanyPasswordKey, companyPassword);
    settings.endGroup();
    finish(settings, fileName);
}

void NKClientConfiguration::restrictToOwner(const QString& fileName)
{
    if (!QFile::setPermissions(fileName, QFile::ReadOwner | QFile::WriteOwner))
        qCWarning(lcClient) << "Cannot limit the configuration file" << fileName << "to its owner";
}

// " 42 " gives 42, while "4x" and an empty text give 0. Callers cannot tell a bad value from a
// real zero.
int NKClientConfiguration::toInteger(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 10);
    return ok ? value : 0;
}

// One missing value is enough to answer false, and the main window then creates no maintenance
// client.
bool NKClientConfiguration::hasHawkSettings() const
{
    return !hawkId.isEmpty() && !hawkKey.isEmpty() && !hawkHost.isEmpty() && !hawkPort.isEmpty();
}
