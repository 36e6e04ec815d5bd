/*
 * Asks the configuration form for named values, types into its percent fields, and compares both
 * with the single stored record. The tests share one form and one record, and no init() resets
 * them, so they depend on running in the order declared. Text typed by one test stays in the
 * fields until another overwrites it or reloads the form. The last test deletes the record, which
 * would leave any test after it nothing to read.
 */
#include "DKForeignTextField.h"
#include "DKRegularField.h"
#include "NKComponentBase.h"
#include "NKShownKeys.h"
#include "NKTaxesFormTest.h"
#include "NKTestMainWindow.h"
#include "ScreenshotTestSupport.h"

#include <QStandardItemModel>
#include <QtTest>


// The tax configuration against the stand-in server over real TCP: the
// answers other forms read from the stored record, the percent check, the
// record saved and loaded again, the answers of a company without a
// configuration and a picture of the form.
class tst_FormTaxesConfig : public NKTaxesFormTest
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void describesItself();
    void answersFromTheStoredRecord_data();
    void answersFromTheStoredRecord();
    void answersDoNotFollowTheWidgets();
    void percentCheck_data();
    void percentCheck();
    void editedRecordIsStoredAndLoadedAgain();
    void picture();
    void answersWithoutAConfiguration();

private:
    // These requests need no parameter, so the name alone picks the answer.
    QVariant ask(const QString& request) { return _form->processRequestExec(request, QVariant()); }
};

void tst_FormTaxesConfig::initTestCase()
{
    QString error;
    QVERIFY2(openForm("FormTaxesConfig", &error), qPrintable(error));
}

void tst_FormTaxesConfig::cleanupTestCase()
{
    closeSession();
}

void tst_FormTaxesConfig::describesItself()
{
    QCOMPARE(_form->componentType(), int(NKComponentBase::Config));
    QCOMPARE(_form->title(), QString("Configuración Impositiva"));
    QCOMPARE(_form->dbTable(), QString("txsTaxesConfig"));
    // The configuration opens for editing.
    QCOMPARE(_form->componentCurrentAction(), int(NKComponentBase::Editing));
    // A transaction cannot do without these three accounts being filled in, whereas the debit
    // account may stay empty. The name is passed as the message so that a failure tells which
    // field it was.
    for (const char* name : {"xftTransactionTaxAccount", "xftVATAccount", "xftPendingVATAccount"})
        QVERIFY2(!field<DKForeignTextField>(name)->nullAllowed(), name);
    QVERIFY(field<DKForeignTextField>("xftDebitAccount")->nullAllowed());
}

void tst_FormTaxesConfig::answersFromTheStoredRecord_data()
{
    QTest::addColumn<QString>("request");
    QTest::addColumn<QVariant>("answer");
    QTest::newRow("ITAccount") << "ITAccount" << QVariant("2101");
    QTest::newRow("VATAccount") << "VATAccount" << QVariant("1105");
    QTest::newRow("PendingVATAccount") << "PendingVATAccount" << QVariant("1106");
    QTest::newRow("DebitAccount") << "DebitAccount" << QVariant("2102");
    QTest::newRow("ShowHeader") << "ShowHeader" << QVariant("1");
    // Keys the record lacks arrive as 0.
    QTest::newRow("SheetType") << "SheetType" << QVariant("0");
    // This answer is a bool, while the header flag above is the string "1".
    QTest::newRow("CurrentCondition") << "CurrentCondition" << QVariant(true);
    QTest::newRow("DiscountsConcept") << "DiscountsConcept" << QVariant("0");
    // The concept forms are not loaded here.
    QTest::newRow("DiscountsConceptAccount") << "DiscountsConceptAccount" << QVariant("");
    QTest::newRow("IncomeDiscountsConceptAccount") << "IncomeDiscountsConceptAccount" << QVariant("");
    // "vatpercent" differs from the answered "VATPercent" only in letter case, and is treated like
    // a name the form does not know: the answer is an invalid QVariant.
    QTest::newRow("letter case") << "vatpercent" << QVariant();
    QTest::newRow("other") << "Country" << QVariant();
}

void tst_FormTaxesConfig::answersFromTheStoredRecord()
{
    QFETCH(QString, request);
    QTEST(ask(request), "answer");
}

void tst_FormTaxesConfig::answersDoNotFollowTheWidgets()
{
    // Percents are compared as numbers, so "13" and "13.00" would both pass.
    QCOMPARE(ask("VATPercent").toDouble(), 13.0);
    QCOMPARE(ask("ITPercent").toDouble(), 3.0);
    QCOMPARE(ask("ImportPercent").toDouble(), 10.0);
    QCOMPARE(ask("ICE").toDouble(), 0.5);
    // The 99 is typed but not saved. The answer has to stay at 13, because other forms must not
    // compute with a percent that is still being edited.
    field<DKRegularField>("xrfVATPercent")->setText("99");
    QCOMPARE(ask("VATPercent").toDouble(), 13.0);
    QVERIFY(_form->currentCondition());
}

void tst_FormTaxesConfig::percentCheck_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("percent");
    QTest::addColumn<bool>("valid");
    // The limit is inclusive: 100 passes and 100.01 does not. An empty percent counts as valid.
    QTest::newRow("IT 100") << "xrfTransactionTaxPercent" << "100" << true;
    QTest::newRow("IT 100.01") << "xrfTransactionTaxPercent" << "100.01" << false;
    QTest::newRow("VAT empty") << "xrfVATPercent" << "" << true;
    QTest::newRow("VAT 13") << "xrfVATPercent" << "13" << true;
    QTest::newRow("import 250") << "xrfImportPercent" << "250" << false;
}

void tst_FormTaxesConfig::percentCheck()
{
    QFETCH(QString, name);
    QFETCH(QString, percent);
    auto* percentField = field<DKRegularField>(name);
    percentField->setText(percent);
    // Setting the text does not count as finishing an edit, so the signal is emitted by hand
    // before the status is read.
    emit percentField->editingFinished();
    QTEST(percentField->status(), "valid");
}

void tst_FormTaxesConfig::editedRecordIsStoredAndLoadedAgain()
{
    // percentCheck() leaves 100.01 and 250 behind in two of these fields, so all three are set to
    // valid percents before saving. Against the stored record only two values change: VAT from 13
    // to 14.5 and, below, ICE from 0.5 to 0.75.
    const QList<QPair<QString, QString>> percents{
        {"xrfTransactionTaxPercent", "3"}, {"xrfImportPercent", "10"}, {"xrfVATPercent", "14.5"}};
    for (const auto& percent : percents) {
        auto* percentField = field<DKRegularField>(percent.first);
        percentField->setText(percent.second);
        emit percentField->editingFinished();
    }
    field<DKRegularField>("xrfICE")->setText("0.75");
    QVERIFY(_session->accept(_form));
    // The query has no condition, so it also proves that saving updated the one record instead of
    // adding a second. The VAT account was not touched and must still be 1105.
    QCOMPARE(_session->rows("SELECT fldVATPercent, fldICE, codVATAccount FROM txsTaxesConfig"),
             QStringList{"14.5|0.75|1105"});
    // The requests answer from the loaded record, so the form is reloaded before the new percents
    // are asked for.
    QVERIFY(NKTaxesTestSession::reload(_form));
    QCOMPARE(ask("VATPercent").toDouble(), 14.5);
    QCOMPARE(ask("ICE").toDouble(), 0.75);
}

void tst_FormTaxesConfig::picture()
{
    QVERIFY(NKTaxesTestSession::reload(_form));
    _form->resize(520, 480);
    QVERIFY(ScreenshotTestSupport::save(_form, QStringLiteral("FormTaxesConfig.png")));
    // Percents are shown with two decimals, so the 3 saved earlier reads 3.00.
    QCOMPARE(texts({"xrfTransactionTaxPercent", "xrfImportPercent"}),
             (QStringList{"xrfTransactionTaxPercent: 3.00", "xrfImportPercent: 10.00"}));
    const QList<QPair<const char*, QString>> accounts{{"xftTransactionTaxAccount", "2101"},
                                                      {"xftVATAccount", "1105"},
                                                      {"xftPendingVATAccount", "1106"},
                                                      {"xftDebitAccount", "2102"}};
    // The widget names are gathered in the order of the accounts, which lets the descriptions
    // below be compared as one list: the first belongs to 2101, the last to 2102.
    QStringList names;
    for (const auto& account : accounts) {
        QCOMPARE(field<DKForeignTextField>(account.first)->currentValue(), account.second);
        names << QLatin1String(account.first);
    }
    // Each found in the chart.
    QCOMPARE(NKShownKeys::of(_form, names),
             (QStringList{"IT por pagar", "IVA Crédito Fiscal", "IVA por recuperar", "IVA Débito Fiscal"}));
}

void tst_FormTaxesConfig::answersWithoutAConfiguration()
{
    // A company that never saved its configuration.
    _session->rows("DELETE FROM txsTaxesConfig");
    // The form still holds the deleted record until it is reloaded. After that the set model has
    // no rows, text answers are empty strings, the header flag falls from "1" to "0" and the
    // condition from true to false.
    QVERIFY(NKTaxesTestSession::reload(_form));
    QCOMPARE(_form->componentSetModel()->rowCount(), 0);
    QCOMPARE(ask("VATPercent"), QVariant(QString()));
    QCOMPARE(ask("VATAccountName"), QVariant(QString()));
    QCOMPARE(ask("ShowHeader"), QVariant("0"));
    QCOMPARE(ask("CurrentCondition"), QVariant(false));
    QVERIFY(!_form->currentCondition());
}

QTEST_MAIN(tst_FormTaxesConfig)
#include "tst_formtaxesconfig.moc"
