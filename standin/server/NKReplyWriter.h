#ifndef NKREPLYWRITER_H
#define NKREPLYWRITER_H

#include "DolvanStandinServerGlobal.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QXmlStreamWriter>

// Writes one answer document. An answer to a form is an ActionRequest whose
// root names the form (ObjectType "Component", ObjectName and, for a
// sub-form, ObjectNameEmbedded) and holds one element of the answer's kind
// (FillSetModel, AppendRecords, LogMessage, ...) with text children. Other
// answers (NegotiateConnection, Authenticate, UpdateFile, UpdateEnd) are a
// root with text children.
class DOLVAN_STANDIN_SERVER_EXPORT NKReplyWriter
{
public:
    NKReplyWriter(const QString& kind, const QString& objectName, const QString& objectNameEmbedded);
    explicit NKReplyWriter(const QString& root);
    NKReplyWriter(const NKReplyWriter&) = delete;
    NKReplyWriter& operator=(const NKReplyWriter&) = delete;

    // A text element; characters XML cannot carry are dropped.
    void add(const QString& element, const QString& text);
    // A text element of parts joined by a separator, written straight into
    // the document: the form of the many rows of a large answer.
    void addJoined(const QString& element, const QStringList& parts, QChar separator);
    void startElement(const QString& element);
    void endElement();

    // The finished document, in UTF-8.
    QByteArray finish();

    // Whether the document has grown past what a client accepts.
    bool isTooLarge() const;

    // `text` without the characters XML 1.0 cannot carry.
    static QString xmlSafe(const QString& text);

private:
    // Moves what the writer has written into the document's bytes.
    void flush();

    // The document so far, in UTF-8: a large answer is never held as
    // UTF-16 text.
    QByteArray m_document;
    // What the writer wrote since the last flush; one row at a time for
    // the rows of addJoined.
    QString m_pending;
    QXmlStreamWriter m_writer;
};

#endif // NKREPLYWRITER_H
