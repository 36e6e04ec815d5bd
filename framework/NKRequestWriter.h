#ifndef NKREQUESTWRITER_H
#define NKREQUESTWRITER_H

#include "DolvanClientBaseObjectsGlobal.h"

#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

// Child elements of one action, in order; a name may repeat ("Values").
using NKRequestElements = QVector<QPair<QString, QString>>;

// Writes the requests that forms send to the server. A request is an action
// element ("RuradaDBBrowse", "RuradaDBInsert" ...) carrying the attributes
// ObjectType "Component" and ObjectName, whose children hold only text.
// As a document it stands in an ActionRequest root after the XML
// declaration; as a fragment it is the action element alone, ready to be
// joined with others into one request. Output is indented by four spaces,
// character for character as QXmlStreamWriter writes it with auto-formatting
// (a fragment opens with a line break; text drops the characters XML cannot
// hold), written straight into the text: setting up a stream writer for
// every request cost more than writing the request.
class DOLVAN_FRAMEWORK_EXPORT NKRequestWriter
{
public:
    enum Envelope { Fragment, Document };
    // Most actions name the type first; a few name the object first.
    enum AttributeOrder { TypeFirst, NameFirst };

    // Writes into target (which keeps what it held) or into a text of its own.
    explicit NKRequestWriter(Envelope envelope, QString* target = nullptr);
    NKRequestWriter(const NKRequestWriter&) = delete;
    NKRequestWriter& operator=(const NKRequestWriter&) = delete;

    // A sub-form's request also names the sub-form (objectNameEmbedded),
    // after the form it travels under.
    void startAction(const QString& action, const QString& objectName,
                     AttributeOrder order = TypeFirst,
                     const QString& objectNameEmbedded = QString());
    void writeText(const QString& element, const QString& text);
    void writeElements(const NKRequestElements& elements);
    void endAction();
    // Text already written as XML, put in as it stands.
    void insertRaw(const QString& xml);
    // Closes the root of a document; returns everything written.
    QString finish();

    // One action with its children, as a document or a fragment.
    static QString action(Envelope envelope, const QString& action, const QString& objectName,
                          const NKRequestElements& children, AttributeOrder order = TypeFirst,
                          const QString& objectNameEmbedded = QString());
    // The children of a custom query (RuradaDBSelect), all written, in order.
    static NKRequestElements customQuery(int requestNumber, const QString& requestName,
                                         const QString& fields, const QString& from,
                                         const QString& where, const QString& groupBy,
                                         const QString& orderBy);
    // A document whose root has the given attributes, in order, and holds
    // the given texts verbatim.
    static QString document(const QString& root, const NKRequestElements& attributes,
                            const QStringList& rawContents);

private:
    // A document whose root has the given attributes.
    NKRequestWriter(const QString& root, const NKRequestElements& attributes);
    void startDocument();
    void startElement(const QString& name);
    void writeAttribute(const QString& name, const QString& value);
    void writeCharacters(const QString& text);
    void endElement();
    // Closes a start tag still open; whether anything but markup came
    // since the last start or end tag, which then stands on no line of
    // its own. contentFollows is what the next call will be told.
    bool closeStartTag(bool contentFollows);
    void newLine(int depth);
    void writeEscaped(const QString& text, bool inAttribute);

    QString _ownText;
    QString* _text;
    Envelope _envelope;
    // The open elements, the innermost last.
    QStringList _openElements;
    bool _inStartTag = false;
    bool _lastWasStartTag = false;
    bool _wroteContent = false;
};

#endif // NKREQUESTWRITER_H
