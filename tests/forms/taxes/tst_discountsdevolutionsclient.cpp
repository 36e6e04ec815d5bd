#include "DKDateField.h"
#include "DKForeignTextField.h"
#include "NKAccountingTestSession.h"
#include "NKComponentBase.h"
#include "ScreenshotTestSupport.h"

#include <QStandardItemModel>
#include <QtTest>

namespace {

constexpr int ReplyTimeoutMs = NKAccountingTestSession::ReplyTimeoutMs;

// The forms a note reads and books into, besides the accounting ones.
const QStringList NoteForms = {
    "FormDiscountsDevolutions", "FormDiscountsDevolutionsDetail", "FormSalesLedger",
    "FormPurchasesLedger", "FormSalesInvoiceStatus", "FormPurchaseInvoiceType", "FormTaxesConfig",
    "FormAuthorizationControl", "FormBillingSalesPlace", "FormSalesPlace", "FormAccountsPayable",
    "FormAccountsPayableDetail", "FormAccountsReceivable", "FormAccountsPayableConcept",
    "FormAccountsReceivableConcept", "FormIncomeConcept", "FormRegionConfig", "FormCompany",
    "FormItem"};

} // namespace

// A discount note made in the whole client against the demo records the run
// command makes: the head office's invoice 1501 of the demo's first sales
// note, numbered from the notes authorization, booked with its payable and
// the reversal of the sale's entry.
class tst_DiscountsDevolutionsClient : public QObject
{
    Q_OBJECT

public:
    tst_DiscountsDevolutionsClient();

private slots:
    void initTestCase();
    void cleanupTestCase();
    void issuedNoteOnTheDemo();

private:
    NKAccountingTestSession _session;
};

tst_DiscountsDevolutionsClient::tst_DiscountsDevolutionsClient()
    : _session(NoteForms)
{
}

void tst_DiscountsDevolutionsClient::initTestCase()
{
    QVERIFY(_session.enter());
    QVERIFY(_session.logInToDemo());
}

void tst_DiscountsDevolutionsClient::cleanupTestCase()
{
    _session.finish();
}

void tst_DiscountsDevolutionsClient::issuedNoteOnTheDemo()
{
    NKComponentBase* note = _session.open("FormDiscountsDevolutions");
    QVERIFY(note);
    QCOMPARE(note->componentCurrentAction(), int(NKComponentBase::Adding));
    auto* rate = formField<DKForeignTextField>(note, "xftExchangeRate");
    QVERIFY(QTest::qWaitFor([rate] { return !rate->currentValue().isEmpty(); }, ReplyTimeoutMs));
    for (const char* name : {"xftContext", "xftSalesLedger"}) {
        auto* field = formField<DKForeignTextField>(note, name);
        field->setCurrentValue("1");
        field->prepareForeignValidation();
        QVERIFY(QTest::qWaitFor([field] { return field->status() == DKForeignTextField::Valid; },
                                ReplyTimeoutMs));
    }
    NKComponentBase* lines = _session.form("FormDiscountsDevolutionsDetail");
    QVERIFY(lines);
    QCOMPARE(lines->componentObjectModel()->rowCount(), 1);
    QWidget* window = _session.window(note);
    QVERIFY(window);
    QVERIFY(ScreenshotTestSupport::save(window, "discountsdevolutionsclient.png"));

    QVERIFY(NKAccountingTestSession::pressAccept(note));
    QVERIFY(QTest::qWaitFor([&] {
        return _session.value("SELECT COUNT(*) FROM txsDiscountsDevolutions").toInt() == 1;
    }, ReplyTimeoutMs));
    QCOMPARE(_session.value("SELECT fldNumber || '|' || fldAuthorization FROM txsDiscountsDevolutions").toString(),
             QString("1|29040011008"));
    QCOMPARE(_session.value("SELECT fldNextNumber FROM txsAuthorizationControl WHERE "
                            "pkyAuthorizationControl = 2").toInt(), 2);
    QCOMPARE(_session.value("SELECT p.fldDocumentNumber || '|' || printf('%g', p.fldTotal) FROM "
                            "payAccountsPayable p JOIN txsDiscountsDevolutions n "
                            "ON n.codAccountPayable = p.pkyAccountsPayable").toString(),
             QString("DDS--1|125"));
    // The sale's credits reversed against the devolutions' account, balanced.
    const QString entry = _session.value("SELECT codAccountEntry FROM txsDiscountsDevolutions").toString();
    QCOMPARE(_session.value(QStringLiteral("SELECT group_concat(codAccount || ':' || printf('%g', fldDebit) "
                                           "|| ':' || printf('%g', fldCredit), ' ') FROM (SELECT * FROM "
                                           "actAccountEntryDetail WHERE codAccountEntry = %1 ORDER BY codAccount)")
                                .arg(entry)).toString(),
             QString("2101:0:125 2103:14.38:0 4101:110.62:0"));
}

QTEST_MAIN(tst_DiscountsDevolutionsClient)
#include "tst_discountsdevolutionsclient.moc"
