#ifndef NKREPLYWRITER_H
#define NKREPLYWRITER_H

#include "DolvanStandinServerGlobal.h"
#include "NKReply.h"

#include <QByteArray>
#include <QString>
#include <QVector>
#include <QXmlStreamWriter>

#include <memory>

class NKFrameEncoder;
class NKRowCells;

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
    ~NKReplyWriter();
    NKReplyWriter(const NKReplyWriter&) = delete;
    NKReplyWriter& operator=(const NKReplyWriter&) = delete;

    // A text element; characters XML cannot carry are dropped.
    void add(const QString& element, const QString& text);
    // A Row element of the cells at `positions` (all when empty) joined by
    // '|', and a RowDisp element of the same in their display form, written
    // straight into the document: the many rows of a large answer.
    void addRow(const NKRowCells& cells, const QVector<int>& positions = QVector<int>());
    void startElement(const QString& element);
    void endElement();

    // The finished document, in UTF-8.
    QByteArray finish();

    // Compresses the document at `level` while it is being written, on other
    // cores, part by part as its rows fill them: for an answer that may be
    // large. finishReply() then gives the framed answer.
    void compressWhileWriting(int level);
    // The finished answer: framed when compressed while written (empty when
    // compressing failed).
    NKReply finishReply();

    // Whether the document has grown past what a client accepts.
    bool isTooLarge() const;

    // `text` without the characters XML 1.0 cannot carry.
    static QString xmlSafe(const QString& text);
    // Appends UTF-8 text escaped for an element's content, without the
    // characters XML cannot carry: the bytes of `xmlSafe` of the decoded
    // text, escaped. Text of plain ASCII is copied in runs, undecoded.
    static void appendEscaped(QByteArray* document, const char* text, int size);
    static void appendEscaped(QByteArray* document, const QString& text);

private:
    // Moves what the writer has written into the document's bytes.
    void flush();

    // The document so far, in UTF-8 (a large answer is never held as UTF-16
    // text); when compressed while written, what is not yet compressed.
    QByteArray m_document;
    // What the writer wrote since the last flush.
    QString m_pending;
    QXmlStreamWriter m_writer;
    std::unique_ptr<NKFrameEncoder> m_encoder;
    // Rows follow rows: the writer has nothing open or pending.
    bool m_writingRows = false;
};

#endif // NKREPLYWRITER_H
