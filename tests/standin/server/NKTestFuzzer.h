#ifndef NKTESTFUZZER_H
#define NKTESTFUZZER_H

#include <QByteArray>
#include <QList>
#include <QRandomGenerator>

// Generates, from a fixed seed, the frames and documents a hostile peer
// might send: honest documents changed at random (bytes flipped, cut,
// repeated, markup, entities and deep nesting put in) and frames whose
// counts, lengths or announced sizes lie. The same seed gives the same
// cases, so a failure can be replayed.
class NKTestFuzzer
{
public:
    explicit NKTestFuzzer(quint32 seed);

    // One of the documents, changed at random (sometimes left as it is).
    QByteArray document(const QList<QByteArray>& documents);
    // A frame of the document, or a frame that lies about it.
    QByteArray frame(const QByteArray& document);
    int bounded(int highest) { return int(m_random.bounded(quint32(highest))); }

private:
    QByteArray mutated(QByteArray document);
    QByteArray randomBytes(int size);

    QRandomGenerator m_random;
};

#endif // NKTESTFUZZER_H
