#ifndef NKCLIENTCONFIGURATION_H
#define NKCLIENTCONFIGURATION_H

#include <QMap>
#include <QString>

class QSettings;

// The client's settings, read once at start-up from the INI file
// "DolvanClient.cfg" in the working directory (created with defaults when
// missing) and kept in memory for the whole run. The file holds the company
// password and the default user's, both in protected form, and the client
// keeps it readable by its owner only.
class NKClientConfiguration
{
public:
    // Reads the file, or creates it with the defaults when it is missing.
    // Answers whether it existed.
    bool load(const QString& fileName);

    // Writes the connection the user has just opened back into the file, so
    // that the next start offers it again; the company password is written
    // in protected form. The values in memory do not change.
    static void writeBack(const QString& fileName, const QString& host, const QString& port,
                          const QString& company, const QString& companyPassword);

    // Limits the file to its owner (read and write).
    static void restrictToOwner(const QString& fileName);

    // A setting read as a decimal integer; 0 when it is not one.
    static int toInteger(const QString& text);

    int packMaxCountValue() const { return toInteger(packMaxCount); }
    int compressionLevel() const { return toInteger(compressionFactor); }
    // All four maintenance-service values are set.
    bool hasHawkSettings() const;

    QString host;
    QString port;
    QString company;
    QString companyPassword;
    QString defaultUser;
    QString defaultPassword;
    QString packMaxCount;
    QString compressionFactor;
    QString autoLogin;
    bool soap = false;
    QString idComponent;
    QString hawkId;
    QString hawkKey;
    QString hawkHost;
    QString hawkPort;
    // Programs that open reports, by name (group "ExternalPrograms").
    QMap<QString, QString> externalPrograms;

private:
    void read(const QString& fileName);
    void createDefaults(const QString& fileName);
    // A password of the file (the company's, the default user's), stored
    // protected when it was written plain.
    static QString readSecret(QSettings& settings, const QString& key);
    static void storeProtected(QSettings& settings, const QString& key, const QString& plain);
};

#endif // NKCLIENTCONFIGURATION_H
