#ifndef NKCAUTHCOMBASEINTERFACE_H
#define NKCAUTHCOMBASEINTERFACE_H

#include <QString>
#include <QVariant>
#include <QtPlugin>

// The plug-in interface of an authentication plug-in: the login window that
// the host shows first. NKCAuthcomBase implements the operations that write
// the two login documents and hold the connection's pack size and
// compression; each plug-in implements the rest, which read and write its
// form.
//
// The declaration order is the binary contract between the host and every
// authentication plug-in: never reorder, insert or remove an operation
// without raising the interface version below.
class NKCAuthcomBaseInterface
{
public:
    virtual ~NKCAuthcomBaseInterface() = default;

    virtual int progress() = 0;
    virtual int state() = 0;
    // The Authenticate document for that user.
    virtual QString authenticateXML(const QString& login, const QString& password,
                                    const QString& newPassword) const = 0;
    virtual QString clientVersion() = 0;
    virtual QString company() = 0;
    virtual QString companyPassword() = 0;
    virtual QString compressionFactor() const = 0;
    // The NegotiateConnection document that opens a connection.
    virtual QString connectToServerXML(const QString& company, const QString& companyPassword,
                                       const QString& packMaxCount,
                                       const QString& compressionFactor) const = 0;
    // The user name typed; the host's logged-in user.
    virtual QString login() = 0;
    // Display name of the identification method.
    virtual QString identifierName() = 0;
    // Sent to the server as IdentifierType.
    virtual QString identifierType() = 0;
    virtual QString packMaxCount() const = 0;
    virtual QString port() = 0;
    virtual QString variantToString(const QVariant& value) = 0;
    virtual QString server() = 0;
    virtual QString serverVersion() = 0;
    virtual QString stateText() = 0;
    virtual QString message() = 0;
    // Asks the host to send authenticateXML of the same arguments.
    virtual void authenticate(const QString& login, const QString& password,
                              const QString& newPassword) = 0;
    virtual void baseSetup() = 0;
    // Asks the host to connect to server:port and open the connection with
    // the NegotiateConnection document of the other arguments.
    virtual void connectToServer(const QString& server, const QString& port,
                                 const QString& company, const QString& companyPassword,
                                 const QString& packMaxCount,
                                 const QString& compressionFactor) = 0;
    virtual void uiSetup() = 0;
    virtual void setClientVersion(const QString& version) = 0;
    virtual void setCompany(const QString& company) = 0;
    virtual void setCompanyPassword(const QString& password) = 0;
    virtual void setCompressionFactor(const QString& factor) = 0;
    virtual void setLogin(const QString& login) = 0;
    virtual void setPackMaxCount(const QString& count) = 0;
    virtual void setPort(const QString& port) = 0;
    virtual void setProgress(int progress) = 0;
    virtual void setServer(const QString& server) = 0;
    virtual void setServerVersion(const QString& version) = 0;
    // 0 disconnected, 1 negotiated, 2 logged in.
    virtual void setState(int state) = 0;
    virtual void setStateText(const QString& text) = 0;
    virtual void setMessage(const QString& message) = 0;
};

// Identifier of the interface, with its version; authentication plug-ins
// name it in their metadata. The leading qualifier is ours.
#define NKCAuthcomBaseInterface_iid "org.dolvan.client.NKCAuthcomBaseInterface/1.0"

Q_DECLARE_INTERFACE(NKCAuthcomBaseInterface, NKCAuthcomBaseInterface_iid)

#endif // NKCAUTHCOMBASEINTERFACE_H
