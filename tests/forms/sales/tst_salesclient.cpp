#include "NKClientMainPanel.h"
#include "NKClientTestSession.h"
#include "NKComponentBase.h"
#include "QKSortFilterProxyModel.h"
#include "ScreenshotTestSupport.h"

#include <QStandardPaths>
#include <QtTest>

#include <memory>

namespace {

const QStringList SalesForms = {"FormSalesConfig", "FormSalesPlace", "FormPriceList",
                                "FormPriceListDetail", "FormOrderNoteCounterfoil", "FormOrderNote",
                                "FormOrderNoteDetail"};

// The forms an installation's client holds for the sales module.
QList<NKClientTestSession::Form> installedForms()
{
    const QStringList outside = QString::fromLatin1(STANDIN_SALES_FORMS).split(QLatin1Char(','));
    return NKClientTestSession::installedForms(SalesForms + outside
                                               + QStringList{"FormRegionConfig", "FormItem"});
}

} // namespace

// The sales module in the whole client, logged in to a server with the
// demo's tables and records: its forms on the module's page, each opening on
// the desk with the demo's records, and the price of a demo item as the
// sales documents ask it.
class tst_SalesClient : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void moduleListsTheSalesForms();
    void formsOpenWithTheDemoRecords_data();
    void formsOpenWithTheDemoRecords();
    void demoItemHasItsPrice();

private:
    std::unique_ptr<NKClientTestSession> _session;
};

void tst_SalesClient::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    _session = std::make_unique<NKClientTestSession>();
    QString error;
    QVERIFY2(_session->logInToDemo(installedForms(), &error), qPrintable(error));
}

void tst_SalesClient::cleanupTestCase()
{
    _session.reset();
}

void tst_SalesClient::moduleListsTheSalesForms()
{
    const QStringList listed = _session->panel()->moduleComponents(QStringLiteral("ModuleSales"));
    for (const QString& form :
         {"FormSalesConfig", "FormSalesPlace", "FormPriceList", "FormOrderNoteCounterfoil", "FormOrderNote"})
        QVERIFY2(listed.contains(form), qPrintable(form));
}

void tst_SalesClient::formsOpenWithTheDemoRecords_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<int>("records");
    QTest::newRow("configuration") << "FormSalesConfig" << 1;
    QTest::newRow("sales places") << "FormSalesPlace" << 2;
    QTest::newRow("price lists") << "FormPriceList" << 1;
    QTest::newRow("counterfoil books") << "FormOrderNoteCounterfoil" << 1;
    // The vehicles demo adds a contract quotation.
    QTest::newRow("order notes") << "FormOrderNote" << 3;
}

void tst_SalesClient::formsOpenWithTheDemoRecords()
{
    QFETCH(QString, form);
    NKComponentBase* component = _session->openOnDesk(form);
    QVERIFY(component);
    QTEST(component->componentSearchModel()->rowCount(), "records");
}

void tst_SalesClient::demoItemHasItsPrice()
{
    NKComponentBase* priceLists = _session->openOnDesk(QStringLiteral("FormPriceList"));
    QVERIFY(priceLists);
    const QStringList price =
        priceLists->processRequestExec("PriceAndCurrency", QVariantList{"1", "103"}).toStringList();
    QCOMPARE(price.size(), 3);
    QCOMPARE(price.at(0).toDouble(), 9.8);
    QCOMPARE(price.at(1).toDouble(), 5.0);
}

QTEST_MAIN(tst_SalesClient)
#include "tst_salesclient.moc"
