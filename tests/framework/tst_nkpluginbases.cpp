/*
 * Checks that the bases of the module, area and view plug-ins answer to their own interface names,
 * and that a view composes its web address from the server and company of the host. Three minimal
 * plug-ins with fixed texts serve as subjects. A new host stands ready before each test; the
 * address tests give it a server first and only then call baseSetup on a view, since that is where
 * the view meets the host. The last tests cover how parameters are escaped, joined to the address
 * and replaced.
 */
#include "NKAreaBase.h"
#include "NKModuleBase.h"
#include "NKTestMainWindow.h"
#include "NKViewBase.h"

#include <QUrl>
#include <QUrlQuery>
#include <QtTest>

#include <memory>

namespace {

class TestModule : public NKModuleBase
{
    Q_OBJECT

public:
    QIcon icon() override { return QIcon(); }
    QString title() override { return QStringLiteral("Ventas"); }
    QString moduleName() override { return QStringLiteral("ModuleSales"); }
    QString moduleKey() override { return QStringLiteral("7"); }
    void initialize() override {}
    QString areaName() override { return QStringLiteral("AreaSales"); }
};

class TestArea : public NKAreaBase
{
    Q_OBJECT

public:
    QIcon icon() override { return QIcon(); }
    QString areaName() override { return QStringLiteral("AreaInvoices"); }
    QString title() override { return QStringLiteral("Facturas"); }
    void initialize() override {}
};

// The directory and page names are the two parts that end the address, as in
// "/Vouchers/SalesNote"; the view name does not appear in it.
class TestVoucher : public NKViewBase
{
    Q_OBJECT

public:
    QIcon icon() override { return QIcon(); }
    QString description() override { return QStringLiteral("Nota de venta impresa"); }
    QString title() override { return QStringLiteral("Nota de venta"); }
    QString pageName() override { return QStringLiteral("SalesNote"); }
    QString directoryName() override { return QStringLiteral("Vouchers"); }
    void prepare() override {}
    QString viewName() override { return QStringLiteral("VoucherSalesNote"); }
    QString moduleName() override { return QStringLiteral("ModuleSales"); }
};

} // namespace

// The bases of the module, area and view plug-ins, and the address of a view.
class tst_NKPluginBases : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void interfaceIdentifiers();
    void viewAddressComesFromTheHost_data();
    void viewAddressComesFromTheHost();
    void viewWithoutAHostHasNoAddress();
    void pageAddressCarriesTheParameters();
    void parameterValuesCannotAddParameters();
    void viewDefaults();

private:
    // Views are not handed this host: after baseSetup their mainWindow() is this very object, so
    // resetting the pointer is enough to leave a view without one.
    std::unique_ptr<NKTestMainWindow> _host;
};

// Qt Test runs this before each test and again before each data row, so a company set by one row
// is gone in the next.
void tst_NKPluginBases::init()
{
    _host = std::make_unique<NKTestMainWindow>();
}

// Harmless where the test has already dropped the host itself, as resetting an empty pointer does
// nothing.
void tst_NKPluginBases::cleanup()
{
    _host.reset();
}

void tst_NKPluginBases::interfaceIdentifiers()
{
    // Only the ends are compared. The version is part of the name, so raising it in a base means
    // changing it here too.
    QVERIFY(QByteArray(NKModuleBaseInterface_iid).endsWith("NKModuleBaseInterface/1.19.0"));
    QVERIFY(QByteArray(NKAreaBaseInterface_iid).endsWith("NKAreaBaseInterface/1.19.0"));
    QVERIFY(QByteArray(NKViewBaseInterface_iid).endsWith("NKViewBaseInterface/1.0"));

    // The host casts what a plug-in loader gives it through these names.
    TestModule module;
    TestArea area;
    TestVoucher voucher;
    QObject* plugins[] = {&module, &area, &voucher};
    const char* ids[] = {NKModuleBaseInterface_iid, NKAreaBaseInterface_iid,
                         NKViewBaseInterface_iid};
    // Each plug-in must answer to its own name and give null for the two others: three hits and
    // six misses in all.
    for (int i = 0; i < 3; ++i) {
        QVERIFY(plugins[i]->qt_metacast(ids[i]));
        for (int other = 0; other < 3; ++other) {
            if (other != i)
                QVERIFY(!plugins[i]->qt_metacast(ids[other]));
        }
    }
    QCOMPARE(qobject_cast<NKModuleBase*>(plugins[0]), &module);
    QCOMPARE(qobject_cast<NKViewBase*>(plugins[2]), &voucher);
}

void tst_NKPluginBases::viewAddressComesFromTheHost_data()
{
    QTest::addColumn<QString>("company");
    QTest::addColumn<QString>("baseUrl");
    QTest::newRow("plain") << "Demo" << "http://reports.example:8080/Demo";
    // Inner spaces go as well as outer ones, leaving "MiEmpresaSA".
    QTest::newRow("spaces removed") << "  Mi   Empresa SA " << "http://reports.example:8080/MiEmpresaSA";
    // A company name cannot move the page to another folder or add a query.
    QTest::newRow("path and query escaped") << "a/../b?x#y"
                                            << "http://reports.example:8080/a%2F..%2Fb%3Fx%23y";
}

void tst_NKPluginBases::viewAddressComesFromTheHost()
{
    QFETCH(QString, company);
    QFETCH(QString, baseUrl);
    _host->setServer(QStringLiteral("reports.example:8080"), company);
    TestVoucher voucher;
    // The server has to be set by now, because the address expected below is built from it.
    voucher.baseSetup();
    QCOMPARE(voucher.baseUrl(), baseUrl);
    QCOMPARE(voucher.url(), baseUrl + QStringLiteral("/Vouchers/SalesNote"));
    QCOMPARE(voucher.mainWindow(), _host.get());
}

void tst_NKPluginBases::viewWithoutAHostHasNoAddress()
{
    // The host goes before the view is even made. Both addresses must then be empty, not a partial
    // one such as "/Vouchers/SalesNote".
    _host.reset();
    TestVoucher voucher;
    voucher.baseSetup();
    QVERIFY(voucher.baseUrl().isEmpty());
    QVERIFY(voucher.url().isEmpty());
}

void tst_NKPluginBases::pageAddressCarriesTheParameters()
{
    _host->setServer(QStringLiteral("srv"), QStringLiteral("Demo"));
    TestVoucher voucher;
    voucher.baseSetup();
    // Without parameters the address ends at the default page object, with no trailing "?".
    QCOMPARE(voucher.pageUrl({}), QStringLiteral("http://srv/Demo/Vouchers/SalesNote/index.php"));
    QCOMPARE(voucher.pageUrl({QStringLiteral("pkySalesNote=12"), QStringLiteral("token=99")}),
             QStringLiteral("http://srv/Demo/Vouchers/SalesNote/index.php?pkySalesNote=12&token=99"));
}

void tst_NKPluginBases::parameterValuesCannotAddParameters()
{
    QCOMPARE(NKViewBase::parameter(QStringLiteral("fldDate"), QStringLiteral("2024-05-01")),
             QStringLiteral("fldDate=2024-05-01"));
    // Unescaped, this value would split at "&" into a second item named token, and the "#" would
    // start a fragment once in an address.
    const QString crafted = NKViewBase::parameter(QStringLiteral("cosRecordKey"),
                                                  QStringLiteral("7&token=1#x y"));
    const QUrlQuery query(crafted);
    QCOMPARE(query.queryItems().size(), 1);
    // Full decoding is needed to compare with the original text, since the default decoding of
    // QUrlQuery leaves a delimiter such as "%26" escaped.
    QCOMPARE(query.queryItemValue(QStringLiteral("cosRecordKey"), QUrl::FullyDecoded),
             QStringLiteral("7&token=1#x y"));
}

void tst_NKPluginBases::viewDefaults()
{
    // No baseSetup here: these defaults hold for a view that has not been set up.
    TestVoucher voucher;
    QCOMPARE(voucher.viewApp(), int(NKViewBase::ShowInBrowser));
    QCOMPARE(voucher.urlObject(), QStringLiteral("index.php"));
    QCOMPARE(voucher.urlPrintObject(), QStringLiteral("print.php"));
    QVERIFY(voucher.parameters().isEmpty());
    voucher.setParameters({QStringLiteral("a=1")});
    // The second call replaces the list, so "a=1" must be gone.
    voucher.setParameters({QStringLiteral("b=2"), QStringLiteral("c=3")});
    QCOMPARE(voucher.parameters(), (QStringList{"b=2", "c=3"}));
}

QTEST_MAIN(tst_NKPluginBases)
#include "tst_nkpluginbases.moc"
