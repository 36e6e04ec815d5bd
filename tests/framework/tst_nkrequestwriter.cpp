/*
 * Replays the same calls on two implementations of one interface and requires the resulting texts
 * to be equal, so the expected XML is produced by Qt at run time and not spelled out here. A data
 * row gives the envelope, the text already in the target and a script; the test runs that script
 * once through each implementation. What QXmlStreamWriter does about escaping, line breaks and
 * empty tags is thereby the rule. The static document call is checked likewise, against a stream
 * writer driven directly in the test.
 */
#include "NKRequestWriter.h"

#include <QXmlStreamWriter>
#include <QtTest>

#include <functional>

namespace {

// The calls a form makes on a request writer, given to the writer and to
// QXmlStreamWriter (auto-formatted, four spaces), which fixes what the
// server has always been sent.
class RequestSteps
{
public:
    virtual ~RequestSteps() = default;
    virtual void startAction(const QString& action, const QString& objectName,
                             NKRequestWriter::AttributeOrder order, const QString& embedded) = 0;
    virtual void writeText(const QString& element, const QString& text) = 0;
    virtual void endAction() = 0;
    // The text goes in as it stands, without escaping, so it must already be XML that fits the
    // current position.
    virtual void insertRaw(const QString& xml) = 0;
    virtual QString finish() = 0;
};

class WriterSteps : public RequestSteps
{
public:
    WriterSteps(NKRequestWriter::Envelope envelope, QString* target) : _writer(envelope, target) {}
    void startAction(const QString& action, const QString& objectName,
                     NKRequestWriter::AttributeOrder order, const QString& embedded) override
    {
        _writer.startAction(action, objectName, order, embedded);
    }
    void writeText(const QString& element, const QString& text) override { _writer.writeText(element, text); }
    void endAction() override { _writer.endAction(); }
    void insertRaw(const QString& xml) override { _writer.insertRaw(xml); }
    QString finish() override { return _writer.finish(); }

private:
    NKRequestWriter _writer;
};

class StreamWriterSteps : public RequestSteps
{
public:
    // The target must not be null and must outlive this object: insertRaw and finish go through
    // the pointer. Text already in it is kept, because the stream writer appends.
    StreamWriterSteps(NKRequestWriter::Envelope envelope, QString* target)
        : _text(target), _document(envelope == NKRequestWriter::Document), _writer(target)
    {
        _writer.setAutoFormatting(true);
        _writer.setAutoFormattingIndent(4);
        if (_document) {
            _writer.writeStartDocument();
            _writer.writeStartElement(QStringLiteral("ActionRequest"));
        }
    }
    void startAction(const QString& action, const QString& objectName,
                     NKRequestWriter::AttributeOrder order, const QString& embedded) override
    {
        // Attributes are accepted just after the start tag, before any content. NameFirst gives
        // ObjectName, ObjectType; TypeFirst gives ObjectType, ObjectName. An empty object name is
        // still written as ObjectName="", while an empty embedded name leaves its attribute out.
        _writer.writeStartElement(action);
        if (order == NKRequestWriter::NameFirst)
            _writer.writeAttribute(QStringLiteral("ObjectName"), objectName);
        _writer.writeAttribute(QStringLiteral("ObjectType"), QStringLiteral("Component"));
        if (order == NKRequestWriter::TypeFirst)
            _writer.writeAttribute(QStringLiteral("ObjectName"), objectName);
        if (!embedded.isEmpty())
            _writer.writeAttribute(QStringLiteral("ObjectNameEmbedded"), embedded);
    }
    void writeText(const QString& element, const QString& text) override { _writer.writeTextElement(element, text); }
    void endAction() override { _writer.writeEndElement(); }
    void insertRaw(const QString& xml) override
    {
        // The stream writer keeps a start tag open until content follows. Writing empty characters
        // supplies the missing ">", without which the raw text would land inside the tag. It also
        // counts as content, so the next tag follows on the same line, without a line break or
        // indent, even when the raw text is empty.
        _writer.writeCharacters(QString());
        _text->append(xml);
    }
    QString finish() override
    {
        // Ending the document also closes every element still open, the root included. A fragment
        // gets no such closing, so its script has to end its own actions.
        if (_document)
            _writer.writeEndDocument();
        return *_text;
    }

private:
    QString* _text;
    bool _document;
    QXmlStreamWriter _writer;
};

using Script = std::function<void(RequestSteps&)>;

// Every character that XML text treats apart, with letters around them.
const QString awkward = QString::fromUtf8("a<b>c&d\"e'f\tg\nh\ri\x01j\x0bk\x0cl\x1fm ñé€")
    + QChar(0xfffe) + QChar(0xffff) + QChar(0xd83d) + QChar(0xde00) + QStringLiteral("z");

} // namespace

// Test data travels in QVariant, so both types need a metatype declaration, made at global scope
// and ahead of their use in addColumn and QFETCH.
Q_DECLARE_METATYPE(Script)
Q_DECLARE_METATYPE(NKRequestWriter::Envelope)

class tst_NKRequestWriter : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs the slots by name: the one ending in _data runs first, then its partner runs
    // once for each row.
    void writesWhatQXmlStreamWriterWrites_data();
    void writesWhatQXmlStreamWriterWrites();
    void documentWithAttributesAndRawContents_data();
    void documentWithAttributesAndRawContents();
};

void tst_NKRequestWriter::writesWhatQXmlStreamWriterWrites_data()
{
    QTest::addColumn<NKRequestWriter::Envelope>("envelope");
    QTest::addColumn<QString>("before");
    QTest::addColumn<Script>("script");

    const Script query = [](RequestSteps& steps) {
        steps.startAction("RuradaDBSelect", "FormPriceListDetail", NKRequestWriter::TypeFirst, QString());
        steps.writeText("RequestNumber", "17");
        steps.writeText("Where", "codPriceList = '1' AND codItem = '23'");
        // An empty text still gives an element, with separate start and end tags.
        steps.writeText("GroupBy", QString());
        steps.endAction();
    };
    QTest::newRow("document") << NKRequestWriter::Document << QString() << query;
    QTest::newRow("fragment") << NKRequestWriter::Fragment << QString() << query;
    // Shows that the writer adds to the target and keeps what it held.
    QTest::newRow("fragment after text") << NKRequestWriter::Fragment << QString("<Held/>") << query;

    const Script awkwardTexts = [](RequestSteps& steps) {
        // The same characters go through an attribute value here and through element text below,
        // since the two are escaped differently: a tab or line break becomes a character reference
        // in an attribute but stays plain in text.
        steps.startAction("RuradaDBSearch", awkward, NKRequestWriter::NameFirst, awkward);
        steps.writeText("Key", awkward);
        steps.writeText("Role", "\n");
        steps.endAction();
    };
    QTest::newRow("awkward document") << NKRequestWriter::Document << QString() << awkwardTexts;
    QTest::newRow("awkward fragment") << NKRequestWriter::Fragment << QString() << awkwardTexts;

    QTest::newRow("empty action") << NKRequestWriter::Document << QString() << Script([](RequestSteps& steps) {
        // With no content at all the action closes as "/>".
        steps.startAction("RuradaDBMetadata", QString(), NKRequestWriter::TypeFirst, QString());
        steps.endAction();
    });
    QTest::newRow("nothing") << NKRequestWriter::Document << QString() << Script([](RequestSteps&) {});

    // A save: fragments of other forms between actions of its own, one
    // inside an action, one action left open for finish to close.
    QTest::newRow("save") << NKRequestWriter::Document << QString() << Script([](RequestSteps& steps) {
        steps.startAction("RuradaDBInsert", "FormSalesNote", NKRequestWriter::TypeFirst, QString());
        steps.writeText("Values", "1|'a'");
        steps.endAction();
        steps.insertRaw("\n    <RuradaDBUpdate ObjectType=\"Component\"/>");
        steps.startAction("RuradaDBUpdate", "FormItem", NKRequestWriter::TypeFirst, "FormItemStock");
        steps.insertRaw("<Raw>1</Raw>");
        steps.writeText("Values", "2");
        steps.endAction();
        steps.startAction("RuradaDBDelete", "FormSalesNoteDetail", NKRequestWriter::TypeFirst, QString());
        // Even an empty insertion changes the layout: the start tag is closed and Values follows
        // it directly.
        steps.insertRaw(QString());
        steps.writeText("Values", "3");
    });
    QTest::newRow("fragments into a text") << NKRequestWriter::Fragment << QString("<ActionRequest>")
                                           << Script([](RequestSteps& steps) {
        // The root tags come from the surrounding text and the raw insertion, so the writer counts
        // no open element and both actions start at depth zero.
        for (const QString& form : {QStringLiteral("FormA"), QStringLiteral("FormB")}) {
            steps.startAction("RuradaDBUpdate", form, NKRequestWriter::TypeFirst, QString());
            steps.writeText("Fields", "fldName");
            steps.endAction();
        }
        steps.insertRaw("</ActionRequest>");
    });
}

void tst_NKRequestWriter::writesWhatQXmlStreamWriterWrites()
{
    QFETCH(NKRequestWriter::Envelope, envelope);
    QFETCH(QString, before);
    QFETCH(Script, script);

    QString written = before;
    QString expected = before;
    {
        // The block ends the writer's life before the texts are compared, so anything its
        // destructor wrote would show up too.
        WriterSteps writer(envelope, &written);
        script(writer);
        QCOMPARE(writer.finish(), written);
    }
    {
        StreamWriterSteps reference(envelope, &expected);
        script(reference);
        reference.finish();
    }
    QCOMPARE(written, expected);

    // The same into a text of the writer's own.
    if (before.isEmpty()) {
        // With a null target the text can be had from finish alone. Rows with earlier text are
        // left out, as there is nowhere to pass it.
        WriterSteps own(envelope, nullptr);
        script(own);
        QCOMPARE(own.finish(), expected);
    }
}

void tst_NKRequestWriter::documentWithAttributesAndRawContents_data()
{
    QTest::addColumn<NKRequestElements>("attributes");
    QTest::addColumn<QStringList>("contents");
    QTest::newRow("lock") << NKRequestElements{{"Tables", "tblItem,tblStock"}, {"Modes", awkward}}
                          << QStringList{"<RuradaDBUpdate/>", "\n<X>1</X>"};
    QTest::newRow("empty set") << NKRequestElements{} << QStringList{};
    // One empty content is not the same as none: it gives <LockRequest A=""></LockRequest>,
    // whereas the empty set above gives <LockRequest/>.
    QTest::newRow("empty content") << NKRequestElements{{"A", ""}} << QStringList{QString()};
}

void tst_NKRequestWriter::documentWithAttributesAndRawContents()
{
    QFETCH(NKRequestElements, attributes);
    QFETCH(QStringList, contents);

    QString expected;
    QXmlStreamWriter reference(&expected);
    reference.setAutoFormatting(true);
    reference.setAutoFormattingIndent(4);
    reference.writeStartDocument();
    reference.writeStartElement("LockRequest");
    for (const auto& attribute : attributes)
        reference.writeAttribute(attribute.first, attribute.second);
    for (const QString& content : contents) {
        // Closes the root's start tag before the first content; for later ones it adds nothing, so
        // contents are joined without separators.
        reference.writeCharacters(QString());
        expected.append(content);
    }
    reference.writeEndDocument();

    QCOMPARE(NKRequestWriter::document("LockRequest", attributes, contents), expected);
}

// No widget is created, so an application without a GUI is enough. The include after it is needed
// because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(tst_NKRequestWriter)
#include "tst_nkrequestwriter.moc"
