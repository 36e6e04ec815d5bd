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

QString text(const QSettings& settings, const QString& key, const QString& fallback = QString())
{
    return settings.value(key, fallback).toString();
}

void finish(QSettings& settings, const QString& fileName)
{
    settings.sync();
    if (settings.status() != QSettings::NoError)
        qCWarning(lcClient) << "Cannot write the configuration file" << fileName;
    NKClientConfiguration::restrictToOwner(fileName);
}

} // namespace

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
    const QString storedPassword = text(settings, QStringLiteral("CompanyPassword"));
    if (!NKProtectedText::reveal(storedPassword, &companyPassword))
        qCWarning(lcClient) << "The stored company password cannot be read back; it must be typed again";
    else if (!storedPassword.isEmpty() && !NKProtectedText::isProtected(storedPassword))
        storeProtectedPassword(settings, companyPassword);
    defaultUser = text(settings, QStringLiteral("DefaultUser"));
    defaultPassword = text(settings, QStringLiteral("DefaultPassword"));
    packMaxCount = text(settings, QStringLiteral("PackMaxCount"), defaultPackMaxCount);
    compressionFactor = text(settings, QStringLiteral("CompressionFactor"), defaultCompressionFactor);
    autoLogin = text(settings, QStringLiteral("AutoLogin"));
    soap = settings.value(QStringLiteral("Soap"), QStringLiteral("0")).toBool();
    settings.endGroup();

    settings.beginGroup(identificationGroup);
    idComponent = text(settings, QStringLiteral("IDComponent"), defaultIdComponent);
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

// The first-run configuration writes the company password as typed: it is
// replaced by its protected form the first time the client reads it, and
// whenever the client writes it.
void NKClientConfiguration::storeProtectedPassword(QSettings& settings, const QString& password)
{
    QString protectedPassword;
    if (NKProtectedText::protect(password, &protectedPassword))
        settings.setValue(QStringLiteral("CompanyPassword"), protectedPassword);
    else
        qCWarning(lcClient) << "The company password cannot be protected; the file keeps the "
                               "value it had";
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
    settings.setValue(QStringLiteral("CompanyPassword"), companyPassword);
    settings.setValue(QStringLiteral("PackMaxCount"), packMaxCount);
    settings.setValue(QStringLiteral("CompressionFactor"), compressionFactor);
    settings.endGroup();
    settings.beginGroup(identificationGroup);
    settings.setValue(QStringLiteral("IDComponent"), idComponent);
    settings.endGroup();
    finish(settings, fileName);
}

void NKClientConfiguration::writeBack(const QString& fileName, const QString& host,
                                      const QString& port, const QString& company,
                                      const QString& companyPassword)
{
    QSettings settings(fileName, QSettings::IniFormat);
    settings.beginGroup(serverGroup);
    settings.setValue(QStringLiteral("Host"), host);
    settings.setValue(QStringLiteral("Port"), port);
    settings.setValue(QStringLiteral("Company"), company);
    storeProtectedPassword(settings, companyPassword);
    settings.endGroup();
    finish(settings, fileName);
}

void NKClientConfiguration::restrictToOwner(const QString& fileName)
{
    if (!QFile::setPermissions(fileName, QFile::ReadOwner | QFile::WriteOwner))
        qCWarning(lcClient) << "Cannot limit the configuration file" << fileName << "to its owner";
}

int NKClientConfiguration::toInteger(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 10);
    return ok ? value : 0;
}

bool NKClientConfiguration::hasHawkSettings() const
{
    return !hawkId.isEmpty() && !hawkKey.isEmpty() && !hawkHost.isEmpty() && !hawkPort.isEmpty();
}
