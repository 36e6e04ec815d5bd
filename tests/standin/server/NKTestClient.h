#ifndef NKTESTCLIENT_H
#define NKTESTCLIENT_H

#include "NKTcpClientSocket.h"
#include "NKXmlElement.h"

#include <QHostAddress>
#include <QPair>
#include <QStringList>
#include <QVector>

// A client of the stand-in server for the tests: the real framed
// connection, plus builders of the documents the client's forms send.
class NKTestClient : public QObject
{
    Q_OBJECT

public:
    using Pairs = QVector<QPair<QString, QString>>;

    explicit NKTestClient(quint16 port, QObject* parent = nullptr);

    NKTcpClientSocket& socket() { return m_socket; }
    // Connects from this local address (another loopback one, say) from
    // the next negotiation on.
    void setLocalAddress(const QHostAddress& address) { m_localAddress = address; }

    // Connects and negotiates; the answer's root element.
    NKXmlElement negotiate(const QString& company, const QString& companyPassword);
    // Negotiates and authenticates; the Authenticate answer.
    NKXmlElement logIn(const QString& company, const QString& companyPassword, const QString& login,
                       const QString& password, const QString& newPassword = QString());
    // Sends a document and waits for `count` answers, parsed.
    QVector<NKXmlElement> request(const QString& document, int count);
    // Answers still arriving after the last request (fewer when the
    // connection closes first).
    QVector<NKXmlElement> waitFor(int count);
    // Sends a save and waits for its LogMessage: every answer up to it.
    QVector<NKXmlElement> save(const QString& document);
    // Sends a save and waits for its LogMessage: the reason it was refused,
    // empty when it was saved, "no answer" when none came.
    QString refusal(const QString& document);
    // Whether nothing more arrives within a short while.
    bool staysQuiet();
    bool waitForDisconnected();

    // <name a="..."><child>text</child>...</name>, as a fragment.
    static QString element(const QString& name, const Pairs& attributes, const Pairs& children);
    // A form's section: attributes ObjectType "Component" and ObjectName.
    static QString section(const QString& name, const QString& form, const Pairs& children,
                           const QString& embedded = QString());
    // An ActionRequest document around the sections.
    static QString actionRequest(const QStringList& sections);
    // A whole document of one root with text children.
    static QString document(const QString& root, const Pairs& children);

    // The kind element of an answer (its first child) and its child texts.
    static const NKXmlElement& kind(const NKXmlElement& answer);
    static QString text(const NKXmlElement& answer, const QString& child);
    static QStringList texts(const NKXmlElement& answer, const QString& child);

private:
    NKTcpClientSocket m_socket;
    QHostAddress m_localAddress;
    QStringList m_received;
};

#endif // NKTESTCLIENT_H
