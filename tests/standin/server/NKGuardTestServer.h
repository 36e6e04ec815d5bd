#ifndef NKGUARDTESTSERVER_H
#define NKGUARDTESTSERVER_H

#include "NKServerSettings.h"

#include <QStringList>
#include <QTemporaryDir>

#include <memory>

class NKStandinServer;
class NKTestClient;

// A stand-in server over the tables of the guards' tests (a dated voucher,
// a stock register with a guard and a unique code), the administrator
// logged in over TCP, and a connection of the test's own to its database
// for the records a case starts from and what landed.
class NKGuardTestServer
{
public:
    NKGuardTestServer();
    ~NKGuardTestServer();

    // False, with error set, when a step fails.
    bool start(QString* error);
    NKTestClient& client() { return *m_client; }
    // Sends a write as the administrator: the reason the server refused
    // it, empty when it stored it (a change of modifiers alone is answered
    // by its own answer, any other write by the LogMessage of its save).
    QString refusal(const QString& document);
    // Runs a statement on the database; false, with error set, when it fails.
    bool run(const QString& sql, QString* error);
    // The rows a query gives, each row's values joined with "|".
    QStringList rows(const QString& sql);

    // The insert section of new records (each row's values joined with "|")
    // with the modifiers a new record takes.
    static QString newRecords(const QString& form, const QString& table, const QString& fields,
                              const QStringList& rows);

private:
    QString m_connection;
    QTemporaryDir m_folder;
    NKServerSettings m_settings;
    std::unique_ptr<NKStandinServer> m_server;
    std::unique_ptr<NKTestClient> m_client;
};

#endif // NKGUARDTESTSERVER_H
