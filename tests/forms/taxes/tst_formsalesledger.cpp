/*
 * Opens ledger invoices as a sales document would, or edits stored ones, and checks the amounts,
 * the refusals and what reaches the database. openInvoice supplies the same base invoice with a
 * number, tax number and gross of the test's choice; validation and saving are then judged by the
 * host's log, the requests sent and the table rows. Session and database are shared by the tests,
 * which run in declared order, so a changed VAT rate or access right has to be put back. Invoice 1
 * keeps the lost status for the tests that follow.
 */
#include "DKBooleanField.h"
#include "DKDateField.h"
#include "DKForeignTextField.h"
#include "DKForeignComponent.h"
#include "DKRegularField.h"
#include "NKComponentBase.h"
#include "NKTaxesFormTest.h"
#include "NKTestComponent.h"
#include "NKTestMainWindow.h"
#include "NKTestServerSession.h"
#include "ScreenshotTestSupport.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

// The sales ledger against the stand-in server over real TCP: a record
// opened pre-filled by a sales document, the invoice number it manages
// here, the net and tax debit at the configured VAT rate, the checks before
// saving, the save read back, an issued invoice declared lost, and a picture.
namespace {
// Where the host's access list of a form holds the right to edit.
constexpr int editAccessPosition = 7;
} // namespace

class tst_FormSalesLedger : public NKTaxesFormTest
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void describesItself();
    void nextNumber_data();
    void nextNumber();
    void invoiceNumberManagedByTheCaller();
    void taxDebit_data();
    void taxDebit();
    void taxDebitFollowsTheConfiguredRate();
    void duplicateIsRefused();
    void closedMonthIsRefused();
    void savedAndReadBack();
    void lostOnlyForIssuedInvoices_data();
    void lostOnlyForIssuedInvoices();
    void annulment();
    void picture();

private:
    void openInvoice(const QString& number, const QString& nit, const QString& gross);
};

void tst_FormSalesLedger::initTestCase()
{
    QString error;
    QVERIFY2(openLedger("FormSalesLedger", &error), qPrintable(error));
}

void tst_FormSalesLedger::cleanupTestCase()
{
    closeSession();
}

// Only the session's records are emptied, which the counts of sent requests rely on. The form
// stays on the invoice of the test before, so a test has to open or edit its own before it reads a
// field.
void tst_FormSalesLedger::init()
{
    QVERIFY(_form);
    _session->clearRecords();
}

// The pairs give a position in the record and its value. Number, tax number and gross vary; the
// rest is fixed and the checks count on it: the date 2024-05-21, the authorization in the
// duplicate query, status 2, and FormSalesNote with key 9 as the invoice's origin.
void tst_FormSalesLedger::openInvoice(const QString& number, const QString& nit,
                                      const QString& gross)
{
    openGenerated(19, {{1, number}, {2, "29040011007"}, {3, "2024-05-21"}, {5, "3"},
                       {6, "Distribuidora El Sol"}, {7, nit}, {8, gross}, {14, "2"},
                       {16, "FormSalesNote"}, {17, "9"}});
}

void tst_FormSalesLedger::describesItself()
{
    QCOMPARE(_form->componentType(), int(NKComponentBase::Transaction));
    QCOMPARE(_form->title(), QString("Libro de Ventas"));
    QCOMPARE(_form->dbTable(), QString("txsSalesLedger"));
    // The ledger refuses adding by hand but allows editing; new records come in through
    // openGenerated, as in openInvoice.
    QVERIFY(!_form->addCondition());
    QVERIFY(_form->editCondition());
    QCOMPARE(_form->processRequestExec("FLDKey", QVariant()).toString(), QString("pkySalesLedger"));
    QCOMPARE(_form->processRequestExec("FLDControlCode", QVariant()).toString(),
             QString("fldControlCode"));
    openInvoice("20", "4455667", "100");
    QCOMPARE(field<QLabel>("lblNIT")->text(), QString("NIT:"));
    QCOMPARE(field<QLabel>("lblAuthorization")->text(), QString("Autorización:"));
    QVERIFY(!field<QWidget>("xrfGrossTotal")->isEnabled());
    QVERIFY(!field<QWidget>("pbtInvoiceLost")->isEnabled());
    QVERIFY(field<QWidget>("xrfICE")->isEnabled());
    QCOMPARE(_form->processRequestExec("PrintCopy", QVariant()).toString(), QString("0"));
    field<DKBooleanField>("xbfCopy")->setChecked(true);
    QCOMPARE(_form->processRequestExec("PrintCopy", QVariant()).toString(), QString("1"));
}

// The text is read as a number and one is added: 00123 gives 124 without its zeros, and a text
// that is no number counts as 0 and gives 1.
void tst_FormSalesLedger::nextNumber_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("next");
    QTest::newRow("leading zeros") << "00123" << "124";
    QTest::newRow("empty") << "" << "1";
    QTest::newRow("no number") << "A1" << "1";
}

void tst_FormSalesLedger::nextNumber()
{
    QFETCH(QString, number);
    openInvoice(number, "4455667", "100");
    QTEST(_form->processRequestExec("NextNumber", QVariant()).toString(), "next");
}

void tst_FormSalesLedger::invoiceNumberManagedByTheCaller()
{
    // Opened without a number, so the 1503 read back can only come from SetNumber.
    openInvoice("", "4455667", "100");
    _form->processRequestExec("SetNumber", "1503");
    QCOMPARE(_form->processRequestExec("CurrentNumber", QVariant()).toString(), QString("1503"));
    _form->processRequestExec("EnableNumber", false);
    QVERIFY(!field<QWidget>("xrfNumber")->isEnabled());
    QCOMPARE(_form->processRequestExec("NIT", QVariant()).toString(), QString("4455667"));
    QCOMPARE(_form->processRequestExec("CurrentDate", QVariant()).toString(),
             QString("2024-05-21"));
}

// Net is gross less excise and exempt, and the tax is 13 % of the net: 1000 - 100 - 50 = 850, and
// 850 x 0.13 = 110.5. Empty amounts count as 0. Nothing is cut off at zero: 100 - 120 gives -20
// and a tax of -2.6.
void tst_FormSalesLedger::taxDebit_data()
{
    QTest::addColumn<QString>("gross");
    QTest::addColumn<QString>("excise");
    QTest::addColumn<QString>("exempt");
    QTest::addColumn<QString>("net");
    QTest::addColumn<QString>("tax");
    QTest::newRow("worked invoice") << "1000" << "100" << "50" << "850" << "110.5";
    QTest::newRow("gross of 1") << "1" << "" << "" << "1" << "0.13";
    QTest::newRow("exempt above gross") << "100" << "" << "120" << "-20" << "-2.6";
}

void tst_FormSalesLedger::taxDebit()
{
    QFETCH(QString, gross);
    QFETCH(QString, excise);
    QFETCH(QString, exempt);
    openInvoice("21", "4455667", gross);
    field<QLineEdit>("xrfICE")->setText(excise);
    field<QLineEdit>("xrfExempt")->setText(exempt);
    QTEST(text("xrfNetTotal"), "net");
    QTEST(text("xrfTaxDebit"), "tax");
    QCOMPARE(field<DKRegularField>("xrfExempt")->status(), !exempt.startsWith("-"));
}

void tst_FormSalesLedger::taxDebitFollowsTheConfiguredRate()
{
    _session->rows("UPDATE txsTaxesConfig SET fldVATPercent = 10");
    // The update goes straight to the table, so the configuration form has to load again before
    // the new rate can take effect.
    QVERIFY(NKTaxesTestSession::reload(_session->form("FormTaxesConfig")));
    openInvoice("22", "4455667", "1000");
    field<QLineEdit>("xrfICE")->setText("100");
    field<QLineEdit>("xrfExempt")->setText("50");
    // Kept aside so that the rate is back at 13 before the comparison, which returns on failure;
    // savedAndReadBack counts on 13. At 10 % the net of 850 gives 85.
    const QString tax = text("xrfTaxDebit");
    _session->rows("UPDATE txsTaxesConfig SET fldVATPercent = 13");
    QVERIFY(NKTaxesTestSession::reload(_session->form("FormTaxesConfig")));
    QCOMPARE(tax, QString("85"));
}

void tst_FormSalesLedger::duplicateIsRefused()
{
    // The server already holds invoice 1501 with this authorization and tax number under key 1,
    // the key the message names.
    openInvoice("1501", "4455667", "100");
    QVERIFY(!_form->validateFormRecord(nullptr));
    QVERIFY(_session->host().logTexts().contains(
        "La factura con código número : 1, contiene los mismos datos básicos, no es posible "
        "registrar la factura."));
    const QStringList asked = _session->takeSentRequests().filter("SELInvoiceExists");
    QCOMPARE(asked.size(), 1);
    QVERIFY2(asked.first().contains("fldNumber = '1501' AND fldAuthorization = '29040011007' "
                                    "AND fldNIT = '4455667'"),
             qPrintable(asked.first()));
    // Another client's tax number makes it another invoice.
    openInvoice("1501", "1020304", "100");
    QVERIFY(_form->validateFormRecord(nullptr));
}

void tst_FormSalesLedger::closedMonthIsRefused()
{
    openInvoice("23", "4455667", "100");
    // The date is moved from May to January after opening, so the refusal comes from the date and
    // not from the rest of the invoice.
    field<DKDateField>("xdfDate")->setDate(QDate(2024, 1, 31));
    QVERIFY(!_form->validateFormRecord(nullptr));
    QVERIFY(_session->host().logTexts().contains("Fecha no autorizada"));
}

void tst_FormSalesLedger::savedAndReadBack()
{
    openInvoice("1600", "4455667", "2260");
    // 2260 - 60 = 2200 net, and 13 % of it is the 286 expected in the table.
    field<QLineEdit>("xrfExempt")->setText("60");
    QVERIFY2(_session->saveGenerated(_form), qPrintable(_session->host().logTexts().join("; ")));
    QCOMPARE(_session->rows("SELECT fldNIT, fldGrossTotal, fldExempt, fldNetTotal, fldTaxDebit, "
                            "codStatus, fldParentComponent, cosComponentKey FROM txsSalesLedger "
                            "WHERE fldNumber = '1600'"),
             QStringList{"4455667|2260|60|2200|286|2|FormSalesNote|9"});
    QVERIFY(NKTaxesTestSession::reload(_form));
    const QString key = _session->rows("SELECT pkySalesLedger FROM txsSalesLedger "
                                       "WHERE fldNumber = '1600'").value(0);
    QVERIFY(NKTestServerSession::edit(_form, key));
    QCOMPARE(field<DKForeignComponent>("xfcParentComponent")->foreignComponentName(),
             QString("FormSalesNote"));
    QCOMPARE(text("xrfTaxDebit").toDouble(), 286.0);
    // Country "1": the number, date and tax number stay as issued.
    QVERIFY(!field<QWidget>("xrfNumber")->isEnabled());
    QVERIFY(!field<QWidget>("xrfNIT")->isEnabled());
}

void tst_FormSalesLedger::lostOnlyForIssuedInvoices_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("mayEdit");
    QTest::addColumn<bool>("offered");
    QTest::newRow("issued") << "1" << true << true;
    QTest::newRow("annulled") << "2" << true << false;
    QTest::newRow("issued, to a user who may only read the ledger") << "1" << false << false;
}

void tst_FormSalesLedger::lostOnlyForIssuedInvoices()
{
    QFETCH(QString, key);
    QFETCH(bool, mayEdit);
    QFETCH(bool, offered);
    // A copy of full access with the one edit right set by the row, so the other rights play no
    // part in the result.
    QStringList access = NKTestMainWindow::fullAccess();
    access[editAccessPosition] = mayEdit ? "1" : "0";
    _session->host().setAccessList("FormSalesLedger", access);
    QVERIFY(NKTestServerSession::edit(_form, key));
    auto* lost = field<QPushButton>("pbtInvoiceLost");
    const bool wasOffered = lost->isEnabled();
    // Invoked with its button off (a shortcut, a script), it sends nothing.
    if (!offered)
        QVERIFY(QMetaObject::invokeMethod(_form, "changeToLost"));
    // Full access comes back before the comparison below, which returns on failure and would leave
    // later tests without the edit right.
    _session->host().grantFullAccess({"FormSalesLedger"});
    QCOMPARE(wasOffered, offered);
    if (!offered) {
        QVERIFY(_session->takeSentRequests().filter("RuradaDBUpdate").isEmpty());
        return;
    }
    lost->click();
    // The button goes off at once, without waiting for the table to change, so a second click
    // cannot send another update.
    QVERIFY(!lost->isEnabled());
    const QStringList sent = _session->takeSentRequests().filter("RuradaDBUpdate");
    QCOMPARE(sent.size(), 1);
    // The update may reach the table some time after the click, so the status is polled for up to
    // 10 seconds until it is 3.
    QVERIFY(QTest::qWaitFor([this] {
        return _session->rows("SELECT codStatus FROM txsSalesLedger WHERE pkySalesLedger = 1")
            == QStringList{"3"};
    }, 10000));
}

// For invoice 1, generated by another form, the second argument decides while the first is false:
// false is refused with a message, true is accepted. With both true it is refused again.
void tst_FormSalesLedger::annulment()
{
    QVERIFY(NKTestServerSession::edit(_form, "1"));
    QVERIFY(!_form->enableDisableValidation(false, false));
    QVERIFY(_session->host().logTexts().contains(
        "La factura fue generada por otro componente. Debe realizar la operación en el "
        "componente origen."));
    QVERIFY(_form->enableDisableValidation(false, true));
    QVERIFY(!_form->enableDisableValidation(true, true));
    // An invoice no form generated is annulled here.
    QVERIFY(NKTestServerSession::edit(_form, "2"));
    QVERIFY(_form->enableDisableValidation(false, false));
}

// Net equals gross here at 2260.00, and 13 % of that is 293.80. The amounts are compared as the
// fields show them, with two decimals.
void tst_FormSalesLedger::picture()
{
    QVERIFY(NKTestServerSession::edit(_form, "1"));
    _form->resize(560, 600);
    QVERIFY(ScreenshotTestSupport::save(_form, QStringLiteral("FormSalesLedger.png")));
    QCOMPARE(texts({"xrfNumber", "xrfAuthorization", "xrfControlCode", "xrfName", "xrfNIT", "xrfGrossTotal",
                    "xrfNetTotal", "xrfTaxDebit"}),
             (QStringList{"xrfNumber: 1501", "xrfAuthorization: 29040011007", "xrfControlCode: 6A-DC-53",
                          "xrfName: Distribuidora El Sol", "xrfNIT: 4455667", "xrfGrossTotal: 2260.00",
                          "xrfNetTotal: 2260.00", "xrfTaxDebit: 293.80"}));
    QCOMPARE(field<DKForeignTextField>("xftClient")->currentValue(), QString("3"));
    QCOMPARE(field<DKForeignTextField>("xftClient")->status(), int(DKForeignTextField::Valid));
}

QTEST_MAIN(tst_FormSalesLedger)
#include "tst_formsalesledger.moc"
