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
};

void tst_NKDocumentHead::readsTheRoot_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<QString>("root");
    QTest::addColumn<QString>("objectName");
    QTest::addColumn<QString>("embedded");

    const QString rows = QStringLiteral("<Row>1|uno</Row>").repeated(200);
    QTest::newRow("a reply") << "<?xml version=\"1.0\"?>\n<ActionRequest ObjectType=\"Component\" "
                                "ObjectName=\"FormSale\" ObjectNameEmbedded=\"Lines-1\"><BrowseRecords>"
                                    + rows + "</BrowseRecords></ActionRequest>"
                             << "ActionRequest" << "FormSale" << "Lines-1";
    QTest::newRow("no declaration") << "<ActionRequest ObjectName=\"FormSale\"><Status>1</Status></ActionRequest>"
                                    << "ActionRequest" << "FormSale" << "";
    QTest::newRow("comment, instruction and document type first")
        << "<?xml version=\"1.0\"?><!-- <Fake ObjectName=\"X\"> --><?style x?>"
           "<!DOCTYPE ActionRequest><ActionRequest ObjectName=\"FormSale\"/>"
        << "ActionRequest" << "FormSale" << "";
    QTest::newRow("a '>' within an attribute")
        << "<ActionRequest ObjectName=\"a>b\" ObjectNameEmbedded=\"c\"><Status>1</Status></ActionRequest>"
        << "ActionRequest" << "a>b" << "c";
    QTest::newRow("escaped attributes") << "<Authenticate ObjectName=\"&quot;x&quot; &amp; &lt;y&gt;\"/>"
                                        << "Authenticate" << "\"x\" & <y>" << "";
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
    QCOMPARE(head.attributes().value(QLatin1String("ObjectName")).toString(), objectName);
    QCOMPARE(head.attributes().value(QLatin1String("ObjectNameEmbedded")).toString(), embedded);

    // As the whole text read with a stream reader.
    QXmlStreamReader whole(document);
    const bool found = whole.readNextStartElement();
    QCOMPARE(found ? whole.name().toString() : QString(), root);
}

QTEST_GUILESS_MAIN(tst_NKDocumentHead)
#include "tst_nkdocumenthead.moc"
