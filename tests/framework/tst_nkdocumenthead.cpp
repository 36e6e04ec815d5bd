/*
 * Gives the same text to NKDocumentHead and to QXmlStreamReader and checks that both report the
 * same root name and attributes. QtTest fills a table from the _data function and then runs the
 * test of the same name once per row. The first table states its expected values by hand, so a
 * mistake shared by both readers would still show. The second holds only documents, and the stream
 * reader supplies the expected result while the test runs. No state passes from one row to the
 * next, and no GUI is needed.
 */
#include "NKDocumentHead.h"

#include <QtTest>

// A document's root, read from its head: what a reader of the whole text
// reads, whatever comes before the root or within its tag.
class tst_NKDocumentHead : public QObject
{
    Q_OBJECT

private slots:
    void readsTheRoot_data();
    void readsTheRoot();
    void readsTheAttributesAStreamReaderReads_data();
    void readsTheAttributesAStreamReaderReads();
};

void tst_NKDocumentHead::readsTheRoot_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<QString>("root");
    QTest::addColumn<QString>("objectName");
    QTest::addColumn<QString>("embedded");

    // Puts 3,200 characters of content (200 times 16) behind the root, so that the text is nearly
    // all body, as in a long reply.
    const QString rows = QStringLiteral("<Row>1|uno</Row>").repeated(200);
    QTest::newRow("a reply") << "<?xml version=\"1.0\"?>\n<ActionRequest ObjectType=\"Component\" "
                                "ObjectName=\"FormSale\" ObjectNameEmbedded=\"Lines-1\"><BrowseRecords>"
                                    + rows + "</BrowseRecords></ActionRequest>"
                             << "ActionRequest" << "FormSale" << "Lines-1";
    QTest::newRow("no declaration") << "<ActionRequest ObjectName=\"FormSale\"><Status>1</Status></ActionRequest>"
                                    << "ActionRequest" << "FormSale" << "";
    // The comment holds something that looks like a tag: taking the first '<' followed by a name
    // would give Fake and X.
    QTest::newRow("comment, instruction and document type first")
        << "<?xml version=\"1.0\"?><!-- <Fake ObjectName=\"X\"> --><?style x?>"
           "<!DOCTYPE ActionRequest><ActionRequest ObjectName=\"FormSale\"/>"
        << "ActionRequest" << "FormSale" << "";
    // A search for the first '>' would end the tag after a, cutting ObjectName short and losing
    // ObjectNameEmbedded.
    QTest::newRow("a '>' within an attribute")
        << "<ActionRequest ObjectName=\"a>b\" ObjectNameEmbedded=\"c\"><Status>1</Status></ActionRequest>"
        << "ActionRequest" << "a>b" << "c";
    QTest::newRow("escaped attributes") << "<Authenticate ObjectName=\"&quot;x&quot; &amp; &lt;y&gt;\"/>"
                                        << "Authenticate" << "\"x\" & <y>" << "";
    // The root's name is complete here but its tag is not, so no root is expected at all rather
    // than a name without its attributes.
    QTest::newRow("a root cut short") << "<?xml version=\"1.0\"?><ActionRequest ObjectName=\"For"
                                      << "" << "" << "";
    QTest::newRow("no root") << "<?xml version=\"1.0\"?><!-- nothing -->" << "" << "" << "";
    QTest::newRow("empty") << "" << "" << "" << "";
    QTest::newRow("not a document") << "Servidor ocupado" << "" << "" << "";
}

void tst_NKDocumentHead::readsTheRoot()
{
    QFETCH(QString, document);
    QFETCH(QString, root);
    QFETCH(QString, objectName);
    QFETCH(QString, embedded);

    const NKDocumentHead head(document);
    QCOMPARE(head.rootName(), root);
    // value() gives an empty text for an attribute that is not there, so "" in the table stands
    // both for a missing attribute and for a missing root.
    QCOMPARE(head.attributes().value(QLatin1String("ObjectName")).toString(), objectName);
    QCOMPARE(head.attributes().value(QLatin1String("ObjectNameEmbedded")).toString(), embedded);

    // As the whole text read with a stream reader.
    QXmlStreamReader whole(document);
    const bool found = whole.readNextStartElement();
    QCOMPARE(found ? whole.name().toString() : QString(), root);
}

void tst_NKDocumentHead::readsTheAttributesAStreamReaderReads_data()
{
    QTest::addColumn<QString>("document");
    // This piece starts with the '>' that closes the root's tag, and the next one ends right after
    // the root's name, so a row has only to supply what lies between them. Rows that close the tag
    // themselves, or never do, leave this piece out.
    const QString body = QStringLiteral("><Status>1</Status></ActionRequest>");
    const QString declared = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ActionRequest");
    QTest::newRow("the server's head") << declared + " ObjectType=\"Component\" ObjectName=\"FormItem\"" + body;
    QTest::newRow("the client's head") << "<?xml version=\"1.0\"?><ActionRequest ObjectName=\"FormItem\"" + body;
    QTest::newRow("no attributes") << declared + body;
    QTest::newRow("an empty root") << declared + " ObjectName=\"FormItem\"/>";
    QTest::newRow("single quotes and spaces around the sign")
        << declared + "  ObjectName = 'Form \"Item\"'\tObjectNameEmbedded\n=\"a'b\"" + body;
    QTest::newRow("an empty value") << declared + " ObjectName=\"\"" + body;
    QTest::newRow("accented and other letters") << declared + " ObjectName=\"Año €\"" + body;
    // In a QString this character takes two code units, a surrogate pair that is valid only as a
    // whole; a row further down holds one half alone.
    QTest::newRow("a character beyond the first plane") << declared + " ObjectName=\"a\U0001F600b\"" + body;
    QTest::newRow("names with digits, dots and dashes") << "<Root-1.x a_1=\"x\" b-2.c=\"y\"/>";
    // XML has white space within a value read as spaces, so copying the raw characters would not
    // match.
    QTest::newRow("a tab and a new line in a value") << declared + " ObjectName=\"a\tb\nc\rd\"" + body;
    QTest::newRow("references in a value") << declared + " ObjectName=\"&amp;&#65;&#x42;\"" + body;
    QTest::newRow("an undeclared entity") << declared + " ObjectName=\"&nada;\"" + body;
    QTest::newRow("a control character in a value") << declared + " ObjectName=\"a\u0001b\"" + body;
    QTest::newRow("a lone surrogate in a value") << declared + " ObjectName=\"a" + QChar(0xD800) + "b\"" + body;
    QTest::newRow("a noncharacter in a value") << declared + " ObjectName=\"a" + QChar(0xFFFF) + "b\"" + body;
    QTest::newRow("a '<' in a value") << declared + " ObjectName=\"a<b\"" + body;
    QTest::newRow("an attribute twice") << declared + " ObjectName=\"a\" ObjectName=\"b\"" + body;
    // By default the stream reader keeps namespace declarations apart from the attributes, so only
    // a=1 is expected here.
    QTest::newRow("a namespace declared") << "<Root xmlns=\"urn:x\" a=\"1\"/>";
    QTest::newRow("prefixed names") << "<x:Root xmlns:x=\"urn:x\" x:a=\"1\" xml:lang=\"es\"/>";
    QTest::newRow("no space between attributes") << declared + " a=\"1\"b=\"2\"" + body;
    QTest::newRow("a value without its quote") << declared + " ObjectName=FormItem" + body;
    QTest::newRow("a value never closed") << declared + " ObjectName=\"FormItem";
    QTest::newRow("a tag never closed") << declared + " ObjectName=\"FormItem\"";
    QTest::newRow("a name starting with a digit") << "<1Root a=\"1\"/>";
    QTest::newRow("an attribute named with a digit first") << "<Root 1a=\"1\"/>";
    QTest::newRow("a stray slash") << "<Root a=\"1\" / >";
    QTest::newRow("a standalone declaration") << "<?xml version=\"1.0\" standalone=\"yes\"?><Root a=\"1\"/>";
    QTest::newRow("a declaration of another version") << "<?xml version=\"2.0\"?><Root a=\"1\"/>";
    QTest::newRow("spaces before the root") << "  \n<Root a=\"1\"/>";
    QTest::newRow("a byte order mark") << QChar(QChar::ByteOrderMark) + QStringLiteral("<Root a=\"1\"/>");
    // Searching from 1 skips the declaration's own '<' and finds the root's, so what is left is
    // the declaration and its new line.
    QTest::newRow("only a declaration") << declared.left(declared.indexOf(QLatin1Char('<'), 1));
}

// The root's name and every attribute, in order, as a reader of the whole
// text reads them; nothing where the reader finds no root.
void tst_NKDocumentHead::readsTheAttributesAStreamReaderReads()
{
    QFETCH(QString, document);
    QXmlStreamReader whole(document);
    QString root;
    QStringList expected;
    // When the reader rejects the text before giving a root, root and expected stay empty, and
    // NKDocumentHead must then report nothing too.
    if (whole.readNextStartElement()) {
        root = whole.name().toString();
        for (const QXmlStreamAttribute& attribute : whole.attributes())
            expected << attribute.qualifiedName() + QLatin1Char('=') + attribute.value();
    }
    const NKDocumentHead head(document);
    QStringList read;
    for (const QXmlStreamAttribute& attribute : head.attributes())
        read << attribute.qualifiedName() + QLatin1Char('=') + attribute.value();
    QCOMPARE(head.rootName(), root);
    QCOMPARE(read, expected);
    // The reader has not moved past the root's start element, so its attributes() still answers
    // for the root. Without a root the loop has nothing to go through, since the lists were just
    // found equal and empty.
    for (const QXmlStreamAttribute& attribute : head.attributes()) {
        const QString name = attribute.qualifiedName().toString();
        QCOMPARE(head.attributes().value(name), whole.attributes().value(name));
    }
}

QTEST_GUILESS_MAIN(tst_NKDocumentHead)
#include "tst_nkdocumenthead.moc"
