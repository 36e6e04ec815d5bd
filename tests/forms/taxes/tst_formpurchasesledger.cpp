/*
 * Drives one ledger form through a test session whose form and connection are opened once and
 * shared by the whole run. A test fills the form either from a prepared row of values or by
 * loading stored record 1, types into widgets looked up by object name, and then compares widget
 * texts, answers to named requests, logged messages, sent requests or database rows. Because form,
 * configuration and database outlive a single test, a test that switches the country or the
 * calculation mode puts it back before it compares anything. Logged messages and sent requests are
 * cleared before each test.
 */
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
#include <QtTest>

// The purchases ledger against the stand-in server over real TCP: a record
// opened pre-filled as the form that books a purchase opens it, its net and
// tax credit by country and rates, the control code and the QR text, the
// checks before saving (month, gross total, duplicates), the save and the
// record read back, the button that opens the generating record, and a
// picture.
class tst_FormPurchasesLedger : public NKTaxesFormTest
{
    Q_OBJECT

private slots:
    // Qt Test calls these three by name: initTestCase once before the tests, cleanupTestCase once
    // after them, and init before each test and each data row. The other slots run in the order
    // they are declared here.
    void initTestCase();
    void cleanupTestCase();
    void init();

    void describesItself();
    void answersOfACaller();
    // A slot ending in _data fills the table for the slot of the same name without the suffix,
    // which then runs once per row.
    void amounts_data();
    void amounts();
    void secondRateWhereTheCountryHasOne();
    void inverseModeComputesTheGross();
    void controlCodeIsNormalisedAsTyped_data();
    void controlCodeIsNormalisedAsTyped();
    void invoiceDataFromTheQrText_data();
    void invoiceDataFromTheQrText();
    void qrTextWhileEditingFillsNothing();
    void closedMonthIsRefused();
    void grossTotalCheckedOnlyWhileLocked();
    void duplicateOfAnEnabledInvoiceIsRefused();
    void savedWithItsOriginAndReadBack();
    void generatingRecordOpensOnlyWithTheRightToReadIt();
    void annulledOnlyByTheGeneratingForm();
    void picture();

private:
    // A new invoice as the form that books a purchase opens it.
    void openInvoice(const QString& number, const QString& authorization, const QString& gross);
    void setCountryAndRates(const QString& country, const QString& vat, const QString& second);

};

// When this fails, Qt Test runs none of the test slots, so the error text from opening the ledger
// is passed on as the failure message.
void tst_FormPurchasesLedger::initTestCase()
{
    QString error;
    QVERIFY2(openLedger("FormPurchasesLedger", &error), qPrintable(error));
}

void tst_FormPurchasesLedger::cleanupTestCase()
{
    closeSession();
}

// Messages and requests left by an earlier test would otherwise satisfy or spoil the checks on the
// log and on the sent requests. A failure here skips the test that was about to run.
void tst_FormPurchasesLedger::init()
{
    QVERIFY(_form);
    _session->clearRecords();
}

void tst_FormPurchasesLedger::openInvoice(const QString& number, const QString& authorization,
                                          const QString& gross)
{
    // The values are given by position: 1 is the number, 2 the authorization, 3 the date, 8 the
    // gross total. Positions 20 and 21 name the generating form and its record, and the save test
    // finds them again as fldParentComponent and cosComponentKey.
    openGenerated(23, {{1, number}, {2, authorization}, {3, "2024-05-20"}, {5, "4"}, {8, gross},
                       {14, "1"}, {20, "FormAccountEntry"}, {21, "7"}});
}

// Writes country and rates straight into the configuration tables, in every row as there is no
// WHERE, and then reloads both configuration forms. The change lasts beyond the calling test, so
// the caller has to set the former values again.
void tst_FormPurchasesLedger::setCountryAndRates(const QString& country, const QString& vat,
                                                 const QString& second)
{
    _session->rows(QString("UPDATE agnRegionConfig SET codCountry = '%1'").arg(country));
    _session->rows(QString("UPDATE txsTaxesConfig SET fldVATPercent = %1, "
                           "fldTransactionTaxPercent = %2").arg(vat, second));
    QVERIFY(NKTaxesTestSession::reload(_session->form("FormRegionConfig")));
    QVERIFY(NKTaxesTestSession::reload(_session->form("FormTaxesConfig")));
}

void tst_FormPurchasesLedger::describesItself()
{
    QCOMPARE(_form->componentType(), int(NKComponentBase::Transaction));
    QCOMPARE(_form->title(), QString("Libro de Compras"));
    QCOMPARE(_form->dbTable(), QString("txsPurchasesLedger"));
    QVERIFY(!_form->addCondition());
    QCOMPARE(_form->processRequestExec("FLDKey", QVariant()).toString(),
             QString("pkyPurchasesLedger"));
    QCOMPARE(_form->processRequestExec("FLDComponentKey", QVariant()).toString(),
             QString("cosComponentKey"));
    openInvoice("10", "29040011040", "100");
    // Country "1": NIT and control code, one tax credit, no second rate.
    QCOMPARE(field<QLabel>("lblNIT")->text(), QString("NIT"));
    QCOMPARE(field<QLabel>("lblTaxCredit")->text(), QString("Cŕedito Fiscal:"));
    // isVisibleTo asks whether the widget would show if the form did, so these checks hold even
    // when the form itself is not on screen.
    QVERIFY(field<QWidget>("xrfDiscount")->isVisibleTo(_form));
    QVERIFY(!field<QWidget>("xrfNetTotalAlternative")->isVisibleTo(_form));
    QVERIFY(!field<QWidget>("xdfEmissionDate")->isVisibleTo(_form));
    QVERIFY(!field<QWidget>("xfcDummy")->isVisibleTo(_form));
    QVERIFY(!field<QWidget>("pbtCancel")->isVisibleTo(_form));
    // The gross total comes from the generating form and is locked, while the excise amount can
    // still be typed. EnableGrossTotal, used in a later test, lifts a check tied to this lock.
    QVERIFY(!field<QWidget>("xrfGrossTotal")->isEnabled());
    QVERIFY(field<QWidget>("xrfICE")->isEnabled());
}

void tst_FormPurchasesLedger::answersOfACaller()
{
    openInvoice("1503", "29040011007", "1000");
    QCOMPARE(_form->processRequestExec("Number", QVariant()).toString(), QString("1503"));
    QCOMPARE(_form->processRequestExec("Authorization", QVariant()).toString(),
             QString("29040011007"));
    QCOMPARE(_form->processRequestExec("GrossTotal", QVariant()).toString(), QString("1000"));
    QCOMPARE(_form->processRequestExec("CurrentDate", QVariant()).toString(),
             QString("2024-05-20"));
    QCOMPARE(_form->processRequestExec("CurrentPeriod", QVariant()).toString(),
             QString("2024-05"));
    // With this set to false the CxP date is answered as 1900-01-01 instead of the invoice date
    // 2024-05-20, which CurrentDate gave just before.
    _form->processRequestExec("SetForCxP", false);
    QCOMPARE(_form->processRequestExec("CurrentDateForCxP", QVariant()).toString(),
             QString("1900-01-01"));
    // Requests the form does not know answer nothing and change nothing.
    QVERIFY(!_form->processRequestExec("GenerateAccount", QVariant()).isValid());
    QVERIFY(!_form->processRequestExec("DisableWidgets", QVariant()).isValid());
    QCOMPARE(text("xrfNetTotal"), QString("1000"));
    _form->processRequestExec("ShowCancel", QVariant());
    QVERIFY(field<QWidget>("pbtCancel")->isVisibleTo(_form));
    // The spy must exist before the click, since it records only signals emitted after it was
    // created. The form reports the click through customData with the text CancelClicked as first
    // argument.
    QSignalSpy cancelled(_form, &NKComponentBase::customData);
    field<QPushButton>("pbtCancel")->click();
    QCOMPARE(cancelled.size(), 1);
    QCOMPARE(cancelled.first().first().toString(), QString("CancelClicked"));
    // Comes last because it wipes the gross total that the checks above rely on.
    _form->processRequestExec("SetZero", QVariant());
    QCOMPARE(text("xrfGrossTotal"), QString("0"));
}

void tst_FormPurchasesLedger::amounts_data()
{
    QTest::addColumn<QString>("gross");
    QTest::addColumn<QString>("excise");
    QTest::addColumn<QString>("exempt");
    QTest::addColumn<QString>("net");
    QTest::addColumn<QString>("tax");
    QTest::addColumn<bool>("netValid");
    // Net is gross less excise less exempt, 1000 - 100 - 50 = 850, and the tax is 13 per cent of
    // the net, 850 * 0.13 = 110.5.
    QTest::newRow("worked invoice") << "1000" << "100" << "50" << "850" << "110.5" << true;
    QTest::newRow("gross of 1") << "1" << "" << "" << "1" << "0.13" << true;
    // A negative net is still computed, 100 - 120 = -20 with tax -2.6, but the net field then
    // reports itself as not valid.
    QTest::newRow("exempt above gross") << "100" << "" << "120" << "-20" << "-2.6" << false;
}

void tst_FormPurchasesLedger::amounts()
{
    QFETCH(QString, gross);
    openInvoice("11", "29040011041", gross);
    QFETCH(QString, excise);
    QFETCH(QString, exempt);
    // Setting the texts is enough to recompute net and tax; no request such as CalculateNet is
    // needed in this mode.
    field<QLineEdit>("xrfICE")->setText(excise);
    field<QLineEdit>("xrfExempt")->setText(exempt);
    // QTEST compares the value with the named column of the current data row.
    QTEST(text("xrfNetTotal"), "net");
    QTEST(text("xrfTaxDebit"), "tax");
    QTEST(field<DKRegularField>("xrfNetTotal")->status(), "netValid");
    QTEST(_form->processRequestExec("NetAmount", QVariant()).toString(), "net");
    QTEST(_form->processRequestExec("VATAmount", QVariant()).toString(), "tax");
}

void tst_FormPurchasesLedger::secondRateWhereTheCountryHasOne()
{
    // Here the rates are contained in the amounts. Of the gross 1100, 210 falls under the second
    // rate, leaving 1100 - 210 = 890 for the first. The taxes are 890 * 10 / 110 = 80.91 and 210 *
    // 5 / 105 = 10.
    setCountryAndRates("176", "10", "5");
    openInvoice("12", "29040011042", "1100");
    field<QLineEdit>("xrfNetTotalAlternative")->setText("210");
    // All results are read into locals before the configuration is put back, and compared only
    // afterwards. A failing QCOMPARE leaves the function at once, and a comparison made earlier
    // would let the later tests run with country 176 and its rates.
    const QString net = text("xrfNetTotal");
    const QString tax = text("xrfTaxDebit");
    const QString secondTax = text("xrfTaxCreditAlternative");
    const QString netAmount = _form->processRequestExec("NetAmount", QVariant()).toString();
    const QString vatAmount = _form->processRequestExec("VATAmount", QVariant()).toString();
    const QString nitCaption = field<QLabel>("lblNIT")->text();
    const bool secondShown = field<QWidget>("xrfNetTotalAlternative")->isVisibleTo(_form);
    const bool controlCodeEnabled = field<QWidget>("xrfControlCode")->isEnabled();
    setCountryAndRates("1", "13", "3");
    QCOMPARE(net, QString("890"));
    QCOMPARE(tax, QString("80.91"));
    QCOMPARE(secondTax, QString("10"));
    // The answers to a caller cover both rates together: 890 + 210 = 1100 for the net and 80.91 +
    // 10 = 90.91 for the tax, unlike the net field, which shows the first part only.
    QCOMPARE(netAmount, QString("1100"));
    QCOMPARE(vatAmount, QString("90.91"));
    QCOMPARE(nitCaption, QString("RUC"));
    QVERIFY(secondShown);
    QVERIFY(!controlCodeEnabled);
}

void tst_FormPurchasesLedger::inverseModeComputesTheGross()
{
    openInvoice("13", "29040011043", "");
    // In this mode the net is typed and the gross follows from it: 500 + 20 + 30 = 550. The
    // calculation is asked for explicitly with CalculateNet.
    _form->processRequestExec("InverseMode", true);
    field<QLineEdit>("xrfICE")->setText("20");
    field<QLineEdit>("xrfExempt")->setText("30");
    field<QLineEdit>("xrfNetTotal")->setText("500");
    _form->processRequestExec("CalculateNet", QVariant());
    const QString gross = text("xrfGrossTotal");
    const QString tax = text("xrfTaxDebit");
    // The mode is switched off before the comparisons, because a failing one would return and
    // leave the shared form in inverse mode.
    _form->processRequestExec("InverseMode", false);
    QCOMPARE(gross, QString("550"));
    // No tax is computed the other way round.
    QCOMPARE(tax, QString("0"));
}

void tst_FormPurchasesLedger::controlCodeIsNormalisedAsTyped_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    // Characters that are not hexadecimal digits are dropped, the rest is put in upper case and
    // joined in pairs with hyphens. An odd digit at the end stands alone, as the C does here.
    QTest::newRow("lower case with blanks") << "7b 0f a1 c" << "7B-0F-A1-C";
    QTest::newRow("colon") << "ab:cd ef" << "AB-CD-EF";
    QTest::newRow("no hexadecimal digit") << "xyz" << "";
}

void tst_FormPurchasesLedger::controlCodeIsNormalisedAsTyped()
{
    QFETCH(QString, typed);
    openInvoice("14", "29040011044", "100");
    field<QLineEdit>("xrfControlCode")->setText(typed);
    QTEST(text("xrfControlCode"), "shown");
}

void tst_FormPurchasesLedger::invoiceDataFromTheQrText_data()
{
    QTest::addColumn<QString>("qr");
    QTest::addColumn<QStringList>("filled");
    // Fields 1 to 3 go to NIT, number and authorization, field 4 is a date with the day first, so
    // 03/05/2024 becomes 2024-05-03, and field 7 is the control code, normalised as if typed.
    QTest::newRow("seven fields")
        << "1020304|555|29040011099|03/05/2024|100.00|100.00|7b-0f-a1"
        << QStringList{"1020304", "555", "29040011099", "2024-05-03", "7B-0F-A1"};
    // When the text holds a bar, only the bar separates fields, and a grave accent remains part of
    // the authorization.
    QTest::newRow("bar over grave accent")
        << "1020304|555|2904`0011|03/05/2024|1|1|ab"
        << QStringList{"1020304", "555", "2904`0011", "2024-05-03", "AB"};
    // With fewer than seven fields nothing is taken over, so the values the invoice was opened
    // with remain.
    QTest::newRow("six fields") << "1020304|555|29040011099|03/05/2024|100|7b"
                                << QStringList{"", "15", "29040011045", "2024-05-20", ""};
    // Without a bar the grave accent separates the fields. A date that cannot be read leaves the
    // opening date 2024-05-20, while the other fields are still filled.
    QTest::newRow("no date") << "1020304`555`29040011099`ayer`1`1`c"
                             << QStringList{"1020304", "555", "29040011099", "2024-05-20", "C"};
}

void tst_FormPurchasesLedger::invoiceDataFromTheQrText()
{
    QFETCH(QString, qr);
    QFETCH(QStringList, filled);
    openInvoice("15", "29040011045", "100");
    auto* line = field<QLineEdit>("leQR");
    line->setText(qr);
    // setText does not emit editingFinished, so the signal that starts the reading is emitted by
    // hand. The line is emptied afterwards even when the text was not usable.
    emit line->editingFinished();
    QCOMPARE(line->text(), QString());
    QCOMPARE(text("xrfNIT"), filled.at(0));
    QCOMPARE(text("xrfNumber"), filled.at(1));
    QCOMPARE(text("xrfAuthorization"), filled.at(2));
    QCOMPARE(field<DKDateField>("xdfDate")->date().toString("yyyy-MM-dd"), filled.at(3));
    QCOMPARE(text("xrfControlCode"), filled.at(4));
}

void tst_FormPurchasesLedger::qrTextWhileEditingFillsNothing()
{
    QVERIFY(NKTestServerSession::edit(_form, "1"));
    auto* line = field<QLineEdit>("leQR");
    QVERIFY(!line->isEnabled());
    // Text can still be set from code on a disabled field, so this shows that the handler itself
    // ignores the text during editing: the number stays 1503 and does not become 2.
    line->setText("1|2|3|03/05/2024|5|6|7");
    emit line->editingFinished();
    QCOMPARE(text("xrfNumber"), QString("1503"));
}

void tst_FormPurchasesLedger::closedMonthIsRefused()
{
    openInvoice("16", "29040011046", "100");
    field<DKDateField>("xdfDate")->setDate(QDate(2024, 1, 15));
    QVERIFY(!_form->validateFormRecord(nullptr));
    QVERIFY(_session->host().logTexts().contains("Fecha no autorizada"));
    // The month is checked before the server is asked about duplicates, so a refused date sends no
    // such request.
    QVERIFY(_session->takeSentRequests().filter("SELInvoiceExists").isEmpty());
}

void tst_FormPurchasesLedger::grossTotalCheckedOnlyWhileLocked()
{
    openInvoice("17", "29040011047", "0");
    QVERIFY(!_form->validateFormRecord(nullptr));
    QVERIFY(_session->host().logTexts().contains("El total no puede ser menor o igual a cero"));
    // Without this the message from the refused attempt would still be in the log, and the check
    // that it is empty would fail.
    _session->clearRecords();
    // Once the gross total is open for typing, the same total of 0 passes validation.
    _form->processRequestExec("EnableGrossTotal", true);
    QVERIFY(_form->validateFormRecord(nullptr));
    QVERIFY(_session->host().logTexts().isEmpty());
}

void tst_FormPurchasesLedger::duplicateOfAnEnabledInvoiceIsRefused()
{
    // Number and authorization are those of stored record 1, the key named in the refusal.
    openInvoice("1503", "29040011007", "100");
    QVERIFY(!_form->validateFormRecord(nullptr));
    QVERIFY(_session->host().logTexts().contains(
        "La factura con código número : 1, contiene los mismos datos básicos, no es posible "
        "registrar la factura."));
    // One validation asks exactly once. The condition sysEnabled = 1 in the request is what lets
    // the data of an annulled invoice be used again.
    const QStringList asked = _session->takeSentRequests().filter("SELInvoiceExists");
    QCOMPARE(asked.size(), 1);
    QVERIFY2(asked.first().contains("fldNumber = '1503' AND fldAuthorization = '29040011007' "
                                    "AND sysEnabled = 1"),
             qPrintable(asked.first()));
    // The same number and authorization as an annulled invoice pass.
    _session->clearRecords();
    openInvoice("77", "29040011030", "100");
    QVERIFY(_form->validateFormRecord(nullptr));
    // A quote in the number stays inside its literal.
    openInvoice("7' OR '1'='1", "29040011030", "100");
    QVERIFY(_form->validateFormRecord(nullptr));
    QVERIFY(_session->takeSentRequests().filter("SELInvoiceExists").first().contains(
        "fldNumber = '7'' OR ''1''=''1'"));
}

void tst_FormPurchasesLedger::savedWithItsOriginAndReadBack()
{
    openInvoice("1600", "29040011050", "1000");
    field<QLineEdit>("xrfName")->setText("Importadora Andina");
    field<QLineEdit>("xrfNIT")->setText("7788990");
    field<QLineEdit>("xrfICE")->setText("100");
    field<QLineEdit>("xrfExempt")->setText("50");
    field<QLineEdit>("xrfControlCode")->setText("1a 2b 3c");
    QVERIFY2(_session->saveGenerated(_form), qPrintable(_session->host().logTexts().join("; ")));
    // Each row comes back as one string with its columns joined by bars, so a single comparison
    // covers amounts, normalised control code and origin.
    QCOMPARE(_session->rows("SELECT fldNIT, fldGrossTotal, fldICE, fldExempt, fldNetTotal, "
                            "fldTaxCredit, fldControlCode, fldParentComponent, cosComponentKey "
                            "FROM txsPurchasesLedger WHERE fldNumber = '1600'"),
             QStringList{"7788990|1000|100|50|850|110.5|1A-2B-3C|FormAccountEntry|7"});
    QVERIFY(NKTaxesTestSession::reload(_form));
    // The key is not known beforehand, so it is looked up by the invoice number. value(0) gives an
    // empty string instead of failing when no row is found.
    const QString key = _session->rows("SELECT pkyPurchasesLedger FROM txsPurchasesLedger "
                                       "WHERE fldNumber = '1600'").value(0);
    QVERIFY(NKTestServerSession::edit(_form, key));
    // Compared as numbers because a stored amount may be shown with decimals, such as 850.00,
    // where the computed one reads 850.
    QCOMPARE(text("xrfNetTotal").toDouble(), 850.0);
    QCOMPARE(text("xrfTaxDebit").toDouble(), 110.5);
    // While editing, the amounts no longer change.
    QVERIFY(!field<QWidget>("xrfGrossTotal")->isEnabled());
    QVERIFY(!field<QWidget>("xrfExempt")->isEnabled());
}

void tst_FormPurchasesLedger::generatingRecordOpensOnlyWithTheRightToReadIt()
{
    auto* source = field<DKForeignComponent>("xfcParentComponent");
    QVERIFY(NKTestServerSession::edit(_form, "1"));
    QCOMPARE(source->foreignComponentName(), QString("FormAccountEntry"));
    // The property does not ask for disabling, so the disabled state checked next comes from the
    // missing right alone.
    QCOMPARE(source->property("Disable").toString(), QString("0"));
    // The right is the generating form's, not the ledger's.
    QVERIFY(!source->isEnabled());
    _session->host().grantFullAccess({"FormAccountEntry"});
    // The record is loaded again after the grant so that the button's state is worked out with the
    // new right.
    QVERIFY(NKTestServerSession::edit(_form, "1"));
    QVERIFY(source->isEnabled());
}

void tst_FormPurchasesLedger::annulledOnlyByTheGeneratingForm()
{
    QVERIFY(NKTestServerSession::edit(_form, "1"));
    // The two flags decide together: false with false is refused with a message pointing to the
    // origin, false with true is accepted, and true is refused even when the second flag is true.
    QVERIFY(!_form->enableDisableValidation(false, false));
    QVERIFY(_session->host().logTexts().contains(
        "La factura fue generada por otro componente. Debe realizar la operación en el "
        "componente origen."));
    QVERIFY(_form->enableDisableValidation(false, true));
    QVERIFY(!_form->enableDisableValidation(true, true));
}

void tst_FormPurchasesLedger::picture()
{
    QVERIFY(NKTestServerSession::edit(_form, "1"));
    // A fixed size keeps the picture's dimensions the same from run to run.
    _form->resize(560, 640);
    QVERIFY(ScreenshotTestSupport::save(_form, QStringLiteral("FormPurchasesLedger.png")));
    // The amounts of a loaded record carry two decimals, unlike those just typed or computed, so
    // the texts are compared as shown.
    QCOMPARE(texts({"xrfNumber", "xrfAuthorization", "xrfControlCode", "xrfName", "xrfGrossTotal", "xrfICE",
                    "xrfExempt", "xrfNetTotal", "xrfTaxDebit"}),
             (QStringList{"xrfNumber: 1503", "xrfAuthorization: 29040011007", "xrfControlCode: 7B-0F-A1-C3",
                          "xrfName: Importadora Andina", "xrfGrossTotal: 1000.00", "xrfICE: 100.00",
                          "xrfExempt: 50.00", "xrfNetTotal: 850.00", "xrfTaxDebit: 110.50"}));
    QCOMPARE(field<DKForeignTextField>("xftSupplier")->currentValue(), QString("4"));
    QCOMPARE(field<DKForeignTextField>("xftSupplier")->status(), int(DKForeignTextField::Valid));
}

// Supplies main with the application object the widgets need. As the class with Q_OBJECT is
// declared in a source file, its moc output is included here, after the declaration.
QTEST_MAIN(tst_FormPurchasesLedger)
#include "tst_formpurchasesledger.moc"
