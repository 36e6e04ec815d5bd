/*
 * Checks how NKUpdateReply::fromDocument turns an update server's XML answer into a plain value.
 * One test reads a full file answer field by field; a data table covers the end answer, failures,
 * foreign documents and broken input. The reply's kind tells the caller which document came, and
 * Other stands for anything unusable.
 */
#include "NKUpdateReply.h"

#include <QtTest>

// Lets the enum travel in a QVariant, which the test table's columns and QFETCH rely on.
Q_DECLARE_METATYPE(NKUpdateReply::Kind)

class tst_NKUpdateReply : public QObject
{
    Q_OBJECT

private slots:
    void fileAnswerGivesEveryField();
    void documents_data();
    void documents();
};

void tst_NKUpdateReply::fileAnswerGivesEveryField()
{
    // The declaration, the line break and the unknown Extra element must all be passed over
    // without disturbing the fields around them.
    const NKUpdateReply reply = NKUpdateReply::fromDocument(QStringLiteral(
        "<?xml version=\"1.0\"?>\n<UpdateFile><Status>1</Status><Name>libFormX.so</Name>"
        "<Sha1>qUqP5cyxm6YcTAhz05Hph5gvu9M=</Sha1><Message>Archivo enviado</Message>"
        "<RelativePath>DolvanComponents</RelativePath><Extra>ignored</Extra><Contents>dGVzdA==</Contents>"
        "</UpdateFile>"));
    QCOMPARE(reply.kind, NKUpdateReply::Kind::File);
    QVERIFY(reply.status);
    QCOMPARE(reply.name, QStringLiteral("libFormX.so"));
    QCOMPARE(reply.sha1, QStringLiteral("qUqP5cyxm6YcTAhz05Hph5gvu9M="));
    QCOMPARE(reply.message, QStringLiteral("Archivo enviado"));
    QCOMPARE(reply.relativePath, QStringLiteral("DolvanComponents"));
    // The contents are expected just as sent, so decoding is left to whoever uses the reply.
    QCOMPARE(reply.contents, QStringLiteral("dGVzdA=="));
}

void tst_NKUpdateReply::documents_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<NKUpdateReply::Kind>("kind");
    QTest::addColumn<bool>("status");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("malformed");

    QTest::newRow("end") << "<UpdateEnd><Status>1</Status><Message>Fin</Message></UpdateEnd>"
                         << NKUpdateReply::Kind::End << true << "Fin" << false;
    QTest::newRow("failed end") << "<UpdateEnd><Status>0</Status><Message>Sin carpeta</Message></UpdateEnd>"
                                << NKUpdateReply::Kind::End << false << "Sin carpeta" << false;
    // Only 1 counts as success; any other number leaves the status false without changing the
    // kind.
    QTest::newRow("status other than 1") << "<UpdateFile><Status>2</Status></UpdateFile>"
                                         << NKUpdateReply::Kind::File << false << "" << false;
    // A status inside a foreign root is not taken over, though it says 1.
    QTest::newRow("other document") << "<ActionRequest><Status>1</Status></ActionRequest>"
                                    << NKUpdateReply::Kind::Other << false << "" << false;
    // The status was readable before the text broke off, yet nothing of it may survive: a
    // half-received file must not look like a success.
    QTest::newRow("truncated") << "<UpdateFile><Status>1</Status><Name>x"
                               << NKUpdateReply::Kind::Other << false << "" << true;
    // Empty input gives the same result as a foreign document, but it is not listed as malformed.
    QTest::newRow("empty") << "" << NKUpdateReply::Kind::Other << false << "" << false;
}

void tst_NKUpdateReply::documents()
{
    QFETCH(QString, document);
    QFETCH(NKUpdateReply::Kind, kind);
    QFETCH(bool, status);
    QFETCH(QString, message);
    QFETCH(bool, malformed);

    // Announced before the call, because the test fails if the expected warning does not come.
    if (malformed)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("ignored a malformed update answer"));
    const NKUpdateReply reply = NKUpdateReply::fromDocument(document);
    QCOMPARE(reply.kind, kind);
    QCOMPARE(reply.status, status);
    QCOMPARE(reply.message, message);
}

QTEST_GUILESS_MAIN(tst_NKUpdateReply)
#include "tst_nkupdatereply.moc"
