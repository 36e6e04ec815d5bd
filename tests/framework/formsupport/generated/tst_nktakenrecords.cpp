/*
 * Builds update fragments for purchase requests taken up by another document and checks their text
 * without sending them. Before each test function or data row, a fresh host window gets one test
 * component, whose handler answers the field names an NKTakenRecords asks for. The tests then call
 * markUsed, release or wholeNumbers and reduce the returned XML to its table, fields, condition
 * and values with outline. A refused key shows as an empty fragment, so nothing of it reaches a
 * condition.
 */
#include "NKComponentBase.h"
#include "NKTakenRecords.h"
#include "NKTestComponent.h"
#include "NKTestMainWindow.h"

#include <QXmlStreamReader>
#include <QtTest>

#include <memory>

namespace {

// The table, fields, condition and values of an update fragment.
QStringList outline(const QString& fragment)
{
    // Texts come in document order, whatever the nesting. An empty fragment puts the reader in
    // error at its first read, which ends the loop with an empty list; the refused rows of release
    // rely on that.
    QStringList parts;
    QXmlStreamReader reader(fragment);
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()
            && QStringList{"Table", "Fields", "Where", "Values"}.contains(reader.name().toString()))
            parts << reader.readElementText();
    }
    return parts;
}

} // namespace

// The records a document takes up are marked used by it and released by
// its annulment through updates of their own form, whose condition takes
// keys only as whole numbers.
class tst_NKTakenRecords : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void marksTheKeysOnce();
    void keysThatAreNoWholeNumbers_data();
    void keysThatAreNoWholeNumbers();
    void release_data();
    void release();

private:
    std::unique_ptr<NKTestMainWindow> _host;
    // Made by the host in init and not reset in cleanup, so it is good only while a test runs.
    NKTestComponent* _requests = nullptr;
};

void tst_NKTakenRecords::init()
{
    _host = std::make_unique<NKTestMainWindow>();
    _requests = _host->addTestComponent("FormPurchaseRequest", NKComponentBase::Transaction, "pchPurchaseRequest");
    // The names given here are the ones the expected fragments spell out. Other requests get an
    // invalid QVariant.
    _requests->setHandler([](const QString& request, const QVariant&) -> QVariant {
        if (request == QLatin1String("FLDKey"))
            return QStringLiteral("pkyPurchaseRequest");
        if (request == QLatin1String("FLDUsed"))
            return QStringLiteral("fldUsed");
        if (request == QLatin1String("FLDRequestAuthorization"))
            return QStringLiteral("codRequestAuthorization");
        return QVariant();
    });
}

void tst_NKTakenRecords::cleanup()
{
    _host.reset();
}

void tst_NKTakenRecords::marksTheKeysOnce()
{
    const NKTakenRecords requests(*_requests, "FLDRequestAuthorization");
    QCOMPARE(requests.pointerColumn(), QString("codRequestAuthorization"));
    // The repeated 12 is dropped and " 15" trimmed, which leaves IN (12,15). Values pair with
    // fields by position, so fldUsed gets 1.
    const QString marking = requests.markUsed({"12", "12", " 15"}, "pchRequestAuthorization");
    QCOMPARE(outline(marking),
             (QStringList{"pchPurchaseRequest", "pkyPurchaseRequest,fldUsed,codRequestAuthorization",
                          "pkyPurchaseRequest IN (12,15)", "0|1|LID - pchRequestAuthorization - 0"}));
    QVERIFY2(marking.contains("ObjectName=\"FormPurchaseRequest\""), qPrintable(marking));
    // No key: nothing to mark, and no "IN ()" the server would refuse.
    QCOMPARE(requests.markUsed({}, "pchRequestAuthorization"), QString());
    // Nothing was sent: the fragment travels in the document's save.
    QVERIFY(_host->sentRequests().isEmpty());
}

void tst_NKTakenRecords::keysThatAreNoWholeNumbers_data()
{
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("refused");
    QTest::newRow("a condition") << QStringList{"12", "1) OR (1=1"} << "1) OR (1=1";
    QTest::newRow("a quoted key") << QStringList{"'15'"} << "'15'";
    QTest::newRow("a decimal") << QStringList{"15.5", "12"} << "15.5";
    QTest::newRow("empty") << QStringList{""} << "";
}

void tst_NKTakenRecords::keysThatAreNoWholeNumbers()
{
    QFETCH(QStringList, keys);
    QFETCH(QString, refused);
    // A starting text that is no key tells a refused empty key from an output left untouched.
    QString found = QStringLiteral("<none>");
    QVERIFY(!NKTakenRecords::wholeNumbers(keys, nullptr, &found));
    QCOMPARE(found, refused);
    // One bad key refuses the whole list: the good 12 beside it is not marked either.
    QCOMPARE(NKTakenRecords(*_requests, "FLDRequestAuthorization").markUsed(keys, "pchRequestAuthorization"),
             QString());
}

void tst_NKTakenRecords::release_data()
{
    QTest::addColumn<QString>("documentKey");
    // Held as an int, since the enum would need a metatype declaration to be a column.
    QTest::addColumn<int>("pointer");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("pointer cleared")
        << "33" << int(NKTakenRecords::Pointer::Cleared)
        << QStringList{"pchPurchaseRequest", "pkyPurchaseRequest,fldUsed,codRequestAuthorization",
                       "codRequestAuthorization = 33", "0|0|NULL"};
    // The key is trimmed to 33. With no pointer field written, the records stay linked to document
    // 33, while the row above sets that field to NULL.
    QTest::newRow("pointer kept") << " 33 " << int(NKTakenRecords::Pointer::Kept)
                                  << QStringList{"pchPurchaseRequest", "fldUsed,fldUsed",
                                                 "codRequestAuthorization = 33", "0|0"};
    QTest::newRow("a condition for a key") << "33 OR 1=1" << int(NKTakenRecords::Pointer::Cleared) << QStringList();
    QTest::newRow("no key") << "" << int(NKTakenRecords::Pointer::Kept) << QStringList();
}

void tst_NKTakenRecords::release()
{
    QFETCH(QString, documentKey);
    QFETCH(int, pointer);
    QFETCH(QStringList, expected);
    const QString fragment = NKTakenRecords(*_requests, "FLDRequestAuthorization")
                                 .release(documentKey, NKTakenRecords::Pointer(pointer));
    QCOMPARE(outline(fragment), expected);
    // The taken records' form writes them, with its rights.
    QCOMPARE(fragment.contains("ObjectName=\"FormPurchaseRequest\""), !expected.isEmpty());
}

QTEST_MAIN(tst_NKTakenRecords)
#include "tst_nktakenrecords.moc"
