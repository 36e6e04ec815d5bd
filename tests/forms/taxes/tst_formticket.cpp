/*
 * Puts the ticket form through its life as a document made by another form: opened with numbered
 * values, completed with an exempt amount, validated, saved, and opened again from the table.
 * Tests start either from openTicket(), which passes in a new ticket, or from the stored ticket 1.
 * init() clears the session's records before each test and data row. The checks on log messages
 * depend on no row seeing the messages of an earlier one.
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

#include <QtTest>

// The air tickets against the stand-in server over real TCP: a ticket
// opened pre-filled by a payable, its net and tax credit, the checks before
// saving, the save read back, and a picture.
class tst_FormTicket : public NKTaxesFormTest
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void describesItself();
    void amounts_data();
    void amounts();
    void grossTotalMustBePositive_data();
    void grossTotalMustBePositive();
    void closedMonthIsRefused();
    void savedAndReadBack();
    void annulledOnlyByTheGeneratingForm();
    void picture();

private:
    void openTicket(const QString& number, const QString& gross);
};

void tst_FormTicket::initTestCase()
{
    QString error;
    QVERIFY2(openLedger("FormTicket", &error), qPrintable(error));
}

void tst_FormTicket::cleanupTestCase()
{
    closeSession();
}

void tst_FormTicket::init()
{
    QVERIFY(_form);
    _session->clearRecords();
}

void tst_FormTicket::openTicket(const QString& number, const QString& gross)
{
    // The values go in by number, and 7 to 9 are left out. 1 is the ticket number, 2 its date and
    // 6 the gross total; 11 and 12 name the generating form and its record, and savedAndReadBack()
    // finds them again in the table. No exempt amount is passed, so tests that need one type it
    // in.
    openGenerated(14, {{1, number}, {2, "2024-05-22"}, {3, "4"}, {4, "Importadora Andina"},
                       {5, "7788990"}, {6, gross}, {10, "1"}, {11, "FormAccountsPayable"},
                       {12, "5"}});
}

void tst_FormTicket::describesItself()
{
    QCOMPARE(_form->componentType(), int(NKComponentBase::Transaction));
    QCOMPARE(_form->title(), QString("Boleto Aéreo"));
    QCOMPARE(_form->dbTable(), QString("txsTicket"));
    // Read before a ticket is passed in, so it describes the form on its own.
    QVERIFY(!_form->addCondition());
    QCOMPARE(_form->processRequestExec("FLDKey", QVariant()).toString(), QString("pkyTicket"));
    openTicket("930-1", "100");
    // The gross total comes from the generating form and is locked, while the exempt part is left
    // for the user to enter.
    QVERIFY(!field<QWidget>("xrfGrossTotal")->isEnabled());
    QVERIFY(field<QWidget>("xrfExempt")->isEnabled());
    // A spy counts only what is emitted after it was made, so it has to exist before the click.
    // The cancel travels through customData, with its name as the first argument.
    QSignalSpy cancelled(_form, &NKComponentBase::customData);
    _form->processRequestExec("ShowCancel", QVariant());
    field<QPushButton>("pbtCancel")->click();
    QCOMPARE(cancelled.size(), 1);
    QCOMPARE(cancelled.first().first().toString(), QString("CancelClickedTicket"));
}

void tst_FormTicket::amounts_data()
{
    QTest::addColumn<QString>("gross");
    QTest::addColumn<QString>("exempt");
    QTest::addColumn<QString>("net");
    QTest::addColumn<QString>("tax");
    // Net is gross less exempt, and the tax is 13 percent of the net: 1130 - 130 = 1000, which
    // gives 130.
    QTest::newRow("worked ticket") << "1130" << "130" << "1000" << "130";
    // Nothing stops at zero: 100 - 120 = -20, and 13 percent of that is -2.6.
    QTest::newRow("exempt above gross") << "100" << "120" << "-20" << "-2.6";
}

void tst_FormTicket::amounts()
{
    QFETCH(QString, gross);
    QFETCH(QString, exempt);
    openTicket("930-2", gross);
    // Changing the text is enough to recompute both amounts; no finished edit is signalled here.
    // The two requests below must agree with what the fields show.
    field<QLineEdit>("xrfExempt")->setText(exempt);
    QTEST(text("xrfNetTotal"), "net");
    QTEST(text("xrfTaxDebit"), "tax");
    QTEST(_form->processRequestExec("NetAmount", QVariant()).toString(), "net");
    QTEST(_form->processRequestExec("VATAmount", QVariant()).toString(), "tax");
}

void tst_FormTicket::grossTotalMustBePositive_data()
{
    QTest::addColumn<QString>("gross");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("accepted");
    // Zero is refused whether or not the user could have changed it, so a locked field does not
    // escape the check.
    QTest::newRow("zero while locked") << "0" << false << false;
    QTest::newRow("zero while enabled") << "0" << true << false;
    QTest::newRow("negative") << "-5" << true << false;
    QTest::newRow("positive") << "10" << false << true;
}

void tst_FormTicket::grossTotalMustBePositive()
{
    QFETCH(QString, gross);
    QFETCH(bool, enabled);
    openTicket("930-3", gross);
    // This has to follow openTicket(), which leaves the field locked.
    field<QWidget>("xrfGrossTotal")->setEnabled(enabled);
    QTEST(_form->validateFormRecord(nullptr), "accepted");
    // One column drives three results. An accepted ticket validates, leaves no message about the
    // total and has a valid field, so the search in the log is negated to match.
    QTEST(!_session->host().logTexts().contains("El total no puede ser menor o igual a cero"),
          "accepted");
    QTEST(field<DKRegularField>("xrfGrossTotal")->status(), "accepted");
}

void tst_FormTicket::closedMonthIsRefused()
{
    openTicket("930-4", "100");
    // Replaces the 22 May passed in by openTicket(). The total of 100 is positive, so the date is
    // what remains to be refused, and the message confirms it.
    field<DKDateField>("xdfDate")->setDate(QDate(2024, 1, 2));
    QVERIFY(!_form->validateFormRecord(nullptr));
    QVERIFY(_session->host().logTexts().contains("Fecha no autorizada"));
}

void tst_FormTicket::savedAndReadBack()
{
    openTicket("930-5", "1130");
    field<QLineEdit>("xrfExempt")->setText("130");
    QVERIFY2(_session->saveGenerated(_form), qPrintable(_session->host().logTexts().join("; ")));
    // The amount shown in xrfTaxDebit is stored as fldTaxCredit, the fourth value here.
    QCOMPARE(_session->rows("SELECT fldGrossTotal, fldExempt, fldNetTotal, fldTaxCredit, "
                            "fldParentComponent, cosComponentKey FROM txsTicket "
                            "WHERE fldNumber = '930-5'"),
             QStringList{"1130|130|1000|130|FormAccountsPayable|5"});
    QVERIFY(NKTaxesTestSession::reload(_form));
    // The key is not known beforehand, so it is looked up by the ticket number. value(0) gives an
    // empty string if no row was found.
    const QString key =
        _session->rows("SELECT pkyTicket FROM txsTicket WHERE fldNumber = '930-5'").value(0);
    QVERIFY(NKTestServerSession::edit(_form, key));
    QCOMPARE(field<DKForeignComponent>("xfcParentComponent")->foreignComponentName(),
             QString("FormAccountsPayable"));
    // The exempt amount can be typed while the ticket is being made, as describesItself() checks,
    // but is locked once the ticket is stored.
    QVERIFY(!field<QWidget>("xrfExempt")->isEnabled());
}

void tst_FormTicket::annulledOnlyByTheGeneratingForm()
{
    QVERIFY(NKTestServerSession::edit(_form, "1"));
    // Of the three combinations only false followed by true is allowed. Changing the second
    // argument to false or the first to true brings a refusal.
    QVERIFY(!_form->enableDisableValidation(false, false));
    QVERIFY(_form->enableDisableValidation(false, true));
    QVERIFY(!_form->enableDisableValidation(true, true));
}

void tst_FormTicket::picture()
{
    QVERIFY(NKTestServerSession::edit(_form, "1"));
    _form->resize(520, 480);
    QVERIFY(ScreenshotTestSupport::save(_form, QStringLiteral("FormTicket.png")));
    // The loaded amounts carry two decimals, unlike the plain "1000" and "130" that amounts()
    // finds just after typing.
    QCOMPARE(texts({"xrfNumber", "xrfName", "xrfNIT", "xrfGrossTotal", "xrfExempt", "xrfNetTotal", "xrfTaxDebit"}),
             (QStringList{"xrfNumber: 930-2101", "xrfName: Importadora Andina", "xrfNIT: 7788990",
                          "xrfGrossTotal: 1130.00", "xrfExempt: 130.00", "xrfNetTotal: 1000.00",
                          "xrfTaxDebit: 130.00"}));
    QCOMPARE(field<DKForeignTextField>("xftSupplier")->currentValue(), QString("4"));
    QCOMPARE(field<DKForeignTextField>("xftSupplier")->status(), int(DKForeignTextField::Valid));
}

QTEST_MAIN(tst_FormTicket)
#include "tst_formticket.moc"
