/*
 * Checks that a request to the address form brings exactly one client's records, whichever
 * position the client's key has in the argument list. One session serves the data rows:
 * initTestCase() starts it and opens both forms, and each row sends BrowsePerClient, waits for
 * dataArrived and compares the keys then held in the form's record model.
 */
#include "NKComponentBase.h"
#include "NKItemRoles.h"
#include "NKSalesTestSession.h"

#include <QSignalSpy>
#include <QStandardItemModel>
#include <QtTest>

#include <memory>

// The stand-ins of the outside forms that the sales documents ask: the
// clients' addresses and phones load one client's entries for the caller's
// lists, whichever order the caller gives the client and its own name in.
class tst_SalesOutsideForms : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void addressesOfOneClient_data();
    void addressesOfOneClient();

private:
    std::unique_ptr<NKSalesTestSession> _session;
    NKComponentBase* _addresses = nullptr;
};

void tst_SalesOutsideForms::initTestCase()
{
    _session = std::make_unique<NKSalesTestSession>();
    QString error;
    QVERIFY2(_session->start(&error), qPrintable(error));
    _addresses = _session->open("FormCompanyAddress");
    QVERIFY(_addresses);
    QVERIFY(_session->open("FormSalesConfig"));
}

void tst_SalesOutsideForms::cleanupTestCase()
{
    // The form came from the session, so the pointer is dropped before the session goes.
    _addresses = nullptr;
    _session.reset();
}

void tst_SalesOutsideForms::addressesOfOneClient_data()
{
    QTest::addColumn<QStringList>("argument");
    QTest::addColumn<QStringList>("addresses");
    QTest::newRow("client first") << QStringList{"5", "FormSalesConfig"} << QStringList{"1", "2"};
    QTest::newRow("caller first") << QStringList{"FormSalesConfig", "7"} << QStringList{"3"};
    // Taken whole, this text is no client's key, so no address is expected, yet dataArrived must
    // still come.
    QTest::newRow("key with a quote") << QStringList{"5' OR '1'='1", "FormSalesConfig"} << QStringList();
}

void tst_SalesOutsideForms::addressesOfOneClient()
{
    QFETCH(QStringList, argument);
    // The spy is connected before the request, so an early signal is counted too.
    QSignalSpy arrived(_addresses, &NKComponentBase::dataArrived);
    QCOMPARE(_addresses->processRequestExec("BrowsePerClient", argument), QVariant());
    QVERIFY(arrived.wait(20000));
    QStringList keys;
    const QStandardItemModel* records = _addresses->componentSetModel();
    for (int row = 0; row < records->rowCount(); ++row)
        keys << records->item(row, 0)->data(NKItemRoles::ValueRole).toString();
    // Sorting leaves the order of arrival out of the comparison.
    keys.sort();
    QTEST(keys, "addresses");
}

QTEST_MAIN(tst_SalesOutsideForms)
#include "tst_salesoutsideforms.moc"
