#ifndef NKSERVERCOMMANDLINE_H
#define NKSERVERCOMMANDLINE_H

#include "NKDatabaseSeed.h"
#include "NKServerSettings.h"

#include <QCoreApplication>
#include <QStringList>

// The command line of the stand-in server program. Passwords come from an
// option or, better (options show in the process list), from the
// environment: DOLVAN_ADMIN_PASSWORD, DOLVAN_COMPANY_PASSWORD and
// DOLVAN_USER_PASSWORD. None has a built-in value.
class NKServerCommandLine
{
    Q_DECLARE_TR_FUNCTIONS(NKServerCommandLine)

public:
    enum class Mode { Serve, Create, SetPassword };

    // Reads the arguments; false with `error` set when they do not make a
    // command. Help and version print and exit.
    bool parse(const QStringList& arguments, QString* error);

    Mode mode() const { return m_mode; }
    const NKServerSettings& settings() const { return m_settings; }
    const NKDatabaseSeed& seed() const { return m_seed; }
    QString user() const { return m_user; }
    QString userPassword() const { return m_userPassword; }

private:
    Mode m_mode = Mode::Serve;
    NKServerSettings m_settings;
    NKDatabaseSeed m_seed;
    QString m_user;
    QString m_userPassword;
};

#endif // NKSERVERCOMMANDLINE_H
