#ifndef NKBENCHMARKSERVERCLIENT_H
#define NKBENCHMARKSERVERCLIENT_H

#include <QByteArrayList>
#include <QString>
#include <QTcpSocket>

// The client's side of a connection to the stand-in server, reduced to what
// a measure of the server may count: each request is framed before the
// clock starts, and the answers' frames are read whole as bytes. Inflating
// and reading them is the client's work (the reply reader has a benchmark
// of its own), done after the clock stops.
class NKBenchmarkServerClient
{
public:
    // The compression level the client negotiates (the client's default)
    // and the level its connection sends the negotiation at.
    static constexpr int ClientLevel = 5;
    static constexpr int NegotiationLevel = 3;

    explicit NKBenchmarkServerClient(quint16 port);

    bool logIn(const QString& company, const QString& login, const QString& password);
    // A request framed as the client's connection frames it.
    static QByteArray frame(const QString& request, int level = ClientLevel);
    // Writes a framed request and reads the frames of `answers` answers.
    QByteArrayList exchange(const QByteArray& request, int answers);
    // The document a frame carries, as the client's connection reads it.
    static QString document(const QByteArray& frame);

private:
    // Takes one whole frame from what has arrived, if there is one.
    bool readFrame(QByteArrayList* frames);

    QTcpSocket m_socket;
    qint64 m_frameSize = 0;
};

#endif // NKBENCHMARKSERVERCLIENT_H
