#ifndef NKTESTMAINTENANCESERVICE_H
#define NKTESTMAINTENANCESERVICE_H

#include "NKMaintenanceClient.h"

#include <QJsonObject>
#include <QList>
#include <QSslConfiguration>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

class QProcess;

// The maintenance service of the tests: HTTPS on loopback in Python
// (tests/client/hawk_inventory_server.py), checking the Hawk signature of
// each request itself and answering from a script ("accept", "refuse",
// "stall", "fail", one word per request). While it runs, the client trusts
// its self-signed certificate; stopping gives back the system's trust.
class NKTestMaintenanceService
{
public:
    static QString id();
    static QString key();
    static QString host();

    NKTestMaintenanceService();
    ~NKTestMaintenanceService();
    NKTestMaintenanceService(const NKTestMaintenanceService&) = delete;
    NKTestMaintenanceService& operator=(const NKTestMaintenanceService&) = delete;

    // Starts the service afresh with those answers and no request recorded;
    // false, with error set, when it does not come up.
    bool start(const QStringList& answers, QString* error);
    void stop();
    QString port() const { return _port; }
    // The identity, key and address a client reaches the service with.
    NKMaintenanceClient::Credentials credentials() const;
    // The requests the service received, oldest first: path, signature
    // ("valid" or the refusal), content type, item and the answer given.
    QList<QJsonObject> recordedRequests() const;

private:
    QSslConfiguration _systemConfiguration;
    QTemporaryDir _certificates;
    std::unique_ptr<QTemporaryDir> _records;
    std::unique_ptr<QProcess> _process;
    QString _port;
};

#endif // NKTESTMAINTENANCESERVICE_H
