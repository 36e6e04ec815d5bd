/*
 * Checks that the XML reader handed out by NKReplyReader behaves exactly like a QXmlStreamReader
 * built on the same text. tokens() drains a reader into a list of strings, and each test compares
 * the lists of the two readers. The documents vary in length, declared encoding, unusual
 * characters and damage, and a second test makes readers one after another and one inside another
 * to show that no state passes between them.
 */
#include "NKReplyReader.h"

#include <QXmlStreamReader>
#include <QtTest>

namespace {

// Everything a reader tells of a document, token by token, up to its end or
// its error.
QStringList tokens(QXmlStreamReader& reader)
{
    // Reading starts wherever the reader stands, so a reader already moved on gives only the rest.
    // atEnd() also becomes true on an error, which ends the loop for broken documents.
    QStringList seen;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType type = reader.readNext();
        QString token = QString::number(type) + QLatin1Char(' ') + reader.name().toString()
            + QLatin1Char(' ') + reader.text().toString();
        for (const QXmlStreamAttribute& attribute : reader.attributes())
            token += QLatin1Char(' ') + attribute.name().toString() + QLatin1Char('=') + attribute.value().toString();
        seen << token;
    }
    // Added for whole documents too, so two lists are equal only if both readers stop with the
    // same error state at the same line and column.
    seen << QStringLiteral("error %1 %2 at %3:%4")
                .arg(reader.error())
                .arg(reader.errorString())
                .arg(reader.lineNumber())
                .arg(reader.columnNumber());
    return seen;
}

// A reply of one custom query with that row, repeated until it is long
// enough when long is true.
QString reply(const QString& declaration, const QString& row, bool isLong, bool whole = true)
{
    QString rows;
    // The body runs at least once, so a short reply has one row. For the row "150.50|0" each line
    // takes 28 characters, and a long reply stops at 3658 rows, the first count to reach 102400
    // characters.
    do {
        rows += QStringLiteral("        <Row>%1</Row>\n").arg(row);
    } while (isLong && rows.size() < 100 * 1024);
    return declaration + QStringLiteral("<ActionRequest ObjectType=\"Component\" ObjectName=\"FormItem\">\n"
                                        "    <CustomSelect>\n        <Status>1</Status>\n")
        + rows + (whole ? QStringLiteral("    </CustomSelect>\n</ActionRequest>\n") : QString());
}

} // namespace

class tst_NKReplyReader : public QObject
{
    Q_OBJECT

private slots:
    void readsAsTheReaderOfTheText_data();
    void readsAsTheReaderOfTheText();
    void readersOneAfterAndInsideAnotherReadAsNew();
};

void tst_NKReplyReader::readsAsTheReaderOfTheText_data()
{
    QTest::addColumn<QString>("document");
    const QString utf8 = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
    const QString latin1 = QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n");
    // Holds characters that Latin-1 lacks, the euro sign and a surrogate pair. In the row declared
    // Latin-1 the declaration thus contradicts the text, and the answer expected is whatever the
    // plain QXmlStreamReader makes of it.
    const QString accented = QString::fromUtf8("Ñandú 150.50|€|") + QChar(0xd83d) + QChar(0xde00);
    const QString loneSurrogates = QStringLiteral("a") + QChar(0xd83d) + QStringLiteral("b") + QChar(0xde00);
    for (bool isLong : {false, true}) {
        const QString size = isLong ? QStringLiteral("long ") : QStringLiteral("short ");
        QTest::newRow(qPrintable(size + "plain")) << reply(QString(), "150.50|0", isLong);
        QTest::newRow(qPrintable(size + "declared UTF-8")) << reply(utf8, accented, isLong);
        QTest::newRow(qPrintable(size + "declared Latin-1")) << reply(latin1, accented, isLong);
        QTest::newRow(qPrintable(size + "lone surrogates")) << reply(QString(), loneSurrogates, isLong);
        QTest::newRow(qPrintable(size + "escapes")) << reply(QString(), "a &lt; b &amp; &#233;", isLong);
        QTest::newRow(qPrintable(size + "cut off")) << reply(utf8, accented, isLong, false);
        QTest::newRow(qPrintable(size + "broken")) << reply(QString(), "a < b", isLong);
    }
}

void tst_NKReplyReader::readsAsTheReaderOfTheText()
{
    QFETCH(QString, document);
    NKReplyReader reader(document);
    QXmlStreamReader textReader(document);
    QCOMPARE(tokens(reader.xml()), tokens(textReader));
}

// Readers are kept for the next reply: one after a reply read whole, one
// after a broken reply, one after a reply read only in part, and one made
// while another reads, each reads its reply as a reader of its text.
void tst_NKReplyReader::readersOneAfterAndInsideAnotherReadAsNew()
{
    const QString utf8 = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
    const QString latin1 = QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n");
    const QStringList documents = {reply(utf8, QString::fromUtf8("Ñandú|1"), false),
                                   reply(QString(), "a < b", false),
                                   reply(latin1, QString::fromUtf8("año|2"), false),
                                   reply(QString(), "150.50|0", true),
                                   reply(utf8, "3|3", false, false)};
    // Both readers go out of scope at the end of each round, so the next NKReplyReader is made
    // after the previous one is gone, including after the broken reply in second place.
    for (const QString& document : documents) {
        NKReplyReader reader(document);
        QXmlStreamReader textReader(document);
        QCOMPARE(tokens(reader.xml()), tokens(textReader));
    }
    for (const QString& document : documents) {
        NKReplyReader partly(document);
        // Two start elements lead to CustomSelect, before any row, so even the broken document
        // gets this far without an error. The inner reader then runs to its end while this one
        // waits, and the remaining tokens must match those of a text reader moved on by the same
        // two steps.
        partly.xml().readNextStartElement();
        partly.xml().readNextStartElement();
        NKReplyReader inside(documents.first());
        QXmlStreamReader insideText(documents.first());
        QCOMPARE(tokens(inside.xml()), tokens(insideText));
        QXmlStreamReader textReader(document);
        textReader.readNextStartElement();
        textReader.readNextStartElement();
        QCOMPARE(tokens(partly.xml()), tokens(textReader));
    }
}

QTEST_GUILESS_MAIN(tst_NKReplyReader)
#include "tst_nkreplyreader.moc"
