/*
 * A client for tests that talks to the server over a real socket and turns its asynchronous
 * answers into return values. The socket's signal appends every arriving document to m_received;
 * request empties that buffer, sends, and waitFor runs the event loop until enough answers are
 * there, then parses and hands them over. logIn, save and refusal are built on this, and the
 * static helpers write requests and read answers.
 */
#include "NKTestClient.h"

#include <QTest>
#include <QXmlStreamWriter>

namespace {

constexpr int AnswerTimeoutMs = 20000;

// Attributes have to be written before the first child, since the writer closes the start tag once
// content follows. The writer also escapes the values.
void write(QXmlStreamWriter& writer, const QString& name, const NKTestClient::Pairs& attributes,
           const NKTestClient::Pairs& children)
{
    writer.writeStartElement(name);
    for (const auto& attribute : attributes)
        writer.writeAttribute(attribute.first, attribute.second);
    for (const auto& child : children)
        writer.writeTextElement(child.first, child.second);
    writer.writeEndElement();
}

} // namespace

NKTestClient::NKTestClient(quint16 port, QObject* parent)
    : QObject(parent)
{
    // The port is kept as a property of the socket, because negotiate reads it as text for one way
    // of connecting and as a number for the other.
    m_socket.setProperty("testPort", port);
    connect(&m_socket, &NKTcpClientSocket::requestArrived, this, [this](const QString& xml) { m_received.append(xml); });
}

NKXmlElement NKTestClient::negotiate(const QString& company, const QString& companyPassword)
{
    // Drops whatever an earlier connection left, so that the first answer belongs to this
    // negotiation.
    m_received.clear();
    const QString negotiation = document(QStringLiteral("NegotiateConnection"),
                                         {{QStringLiteral("ClientVersion"), QStringLiteral("2.1.0")},
                                          {QStringLiteral("ClientMAC"), QString()},
                                          {QStringLiteral("ClientIP"), QStringLiteral("127.0.0.1")},
                                          {QStringLiteral("PackMaxCount"), QStringLiteral("100")},
                                          {QStringLiteral("CompressionFactor"), QStringLiteral("5")},
                                          {QStringLiteral("Company"), company},
                                          {QStringLiteral("CompanyPassword"), companyPassword},
                                          {QStringLiteral("OperatingSystem"), QStringLiteral("Linux")}});
    // With a local address set, the socket has to be bound before it connects, which
    // connectToServer leaves no room for. abort comes first because only an unconnected socket can
    // be bound, and the negotiation is then sent by hand once connected.
    if (m_localAddress.isNull()) {
        m_socket.connectToServer(QStringLiteral("127.0.0.1"), m_socket.property("testPort").toString(), negotiation);
    } else {
        m_socket.abort();
        m_socket.bind(m_localAddress);
        m_socket.connectToHost(QHostAddress::LocalHost, m_socket.property("testPort").toUInt());
        if (m_socket.waitForConnected(AnswerTimeoutMs))
            m_socket.writeData(negotiation, 5);
    }
    const QVector<NKXmlElement> answers = waitFor(1);
    return answers.isEmpty() ? NKXmlElement() : answers.first();
}

NKXmlElement NKTestClient::logIn(const QString& company, const QString& companyPassword, const QString& login,
                                 const QString& password, const QString& newPassword)
{
    // A refused negotiation and a missing answer both give a null element. An answer to
    // Authenticate is returned as it came, so its status is left to the caller.
    if (negotiate(company, companyPassword).childText(QStringLiteral("Status")) != QLatin1String("1"))
        return NKXmlElement();
    const QVector<NKXmlElement> answers =
        request(document(QStringLiteral("Authenticate"), {{QStringLiteral("Login"), login},
                                                          {QStringLiteral("Password"), password},
                                                          {QStringLiteral("NewPassword"), newPassword},
                                                          {QStringLiteral("IdentifierType"), QStringLiteral("1")},
                                                          {QStringLiteral("IconHash"), QString()}}),
                1);
    return answers.isEmpty() ? NKXmlElement() : answers.first();
}

QVector<NKXmlElement> NKTestClient::request(const QString& document, int count)
{
    // Cleared before sending, so a late answer to an earlier request is not counted as one to this
    // request.
    m_received.clear();
    m_socket.writeData(document, 5);
    return waitFor(count);
}

QVector<NKXmlElement> NKTestClient::waitFor(int count)
{
    // A closed connection brings nothing more.
    const auto done = [&] {
        return m_received.size() >= count || m_socket.state() == QAbstractSocket::UnconnectedState;
    };
    // Too few answers only cause a warning; the callers see it from the size of the result. More
    // than count may come back too, since everything received by then is handed over.
    if (!QTest::qWaitFor(done, AnswerTimeoutMs) || m_received.size() < count)
        qWarning() << "expected" << count << "answers, received" << m_received.size();
    QVector<NKXmlElement> answers;
    for (const QString& text : qAsConst(m_received)) {
        // The parse error is not passed on. Each document still takes its place in the result, so
        // the number of answers stays right.
        QString error;
        answers.append(NKXmlElement::parse(text, &error));
    }
    m_received.clear();
    return answers;
}

bool NKTestClient::staysQuiet()
{
    // The event loop runs meanwhile, so an unexpected answer can arrive. The buffer is not cleared
    // first: anything that came since the last waitFor counts as well.
    QTest::qWait(200);
    return m_received.isEmpty();
}

bool NKTestClient::waitForDisconnected()
{
    // Returns true at once if the connection is already closed, and false after the full timeout
    // if it stays open.
    return QTest::qWaitFor([&] { return m_socket.state() == QAbstractSocket::UnconnectedState; }, AnswerTimeoutMs);
}

QString NKTestClient::element(const QString& name, const Pairs& attributes, const Pairs& children)
{
    QString text;
    QXmlStreamWriter writer(&text);
    write(writer, name, attributes, children);
    return text;
}

QString NKTestClient::section(const QString& name, const QString& form, const Pairs& children,
                              const QString& embedded)
{
    Pairs attributes{{QStringLiteral("ObjectType"), QStringLiteral("Component")}, {QStringLiteral("ObjectName"), form}};
    // The attribute is left out altogether when there is no embedded form, rather than written
    // empty.
    if (!embedded.isEmpty())
        attributes.append({QStringLiteral("ObjectNameEmbedded"), embedded});
    return element(name, attributes, children);
}

QString NKTestClient::actionRequest(const QStringList& sections)
{
    // The sections are joined as finished XML without escaping, so each has to be well formed
    // already, as element and section produce them.
    return QStringLiteral("<?xml version=\"1.0\"?>\n<ActionRequest>\n") + sections.join(QLatin1Char('\n'))
        + QStringLiteral("\n</ActionRequest>\n");
}

QString NKTestClient::document(const QString& root, const Pairs& children)
{
    QString text;
    QXmlStreamWriter writer(&text);
    writer.setAutoFormatting(true);
    writer.writeStartDocument();
    // The root carries no attributes here; each pair becomes a child element with text.
    write(writer, root, {}, children);
    writer.writeEndDocument();
    return text;
}

const NKXmlElement& NKTestClient::kind(const NKXmlElement& answer)
{
    // A static element, so the returned reference stays valid when the answer has no children.
    // Otherwise the reference points into the answer, which the caller has to keep alive while
    // using it.
    static const NKXmlElement none;
    return answer.children().isEmpty() ? none : answer.children().first();
}

QString NKTestClient::text(const NKXmlElement& answer, const QString& child)
{
    return kind(answer).childText(child);
}

QStringList NKTestClient::texts(const NKXmlElement& answer, const QString& child)
{
    QStringList found;
    // Keeps the order of the document and repeated values; with no such child the list is empty.
    for (const NKXmlElement* element : kind(answer).childrenNamed(child))
        found.append(element->text());
    return found;
}

QVector<NKXmlElement> NKTestClient::save(const QString& document)
{
    // A write ends with the LogMessage of its save.
    QVector<NKXmlElement> answers = request(document, 1);
    // Answers that come before the LogMessage are kept and returned with it. The loop also ends
    // when a wait brings nothing, through the timeout or a closed connection, so the last element
    // need not be a LogMessage.
    while (!answers.isEmpty() && kind(answers.last()).name() != QLatin1String("LogMessage")) {
        const QVector<NKXmlElement> more = waitFor(1);
        if (more.isEmpty())
            break;
        answers += more;
    }
    return answers;
}

QString NKTestClient::refusal(const QString& document)
{
    const QVector<NKXmlElement> answers = save(document);
    if (answers.isEmpty())
        return QStringLiteral("no answer");
    const NKXmlElement& saved = answers.last();
    // Only Status 0 counts as a refusal; any other status gives an empty string.
    return text(saved, QStringLiteral("Status")) == QLatin1String("0") ? text(saved, QStringLiteral("Message"))
                                                                         : QString();
}
