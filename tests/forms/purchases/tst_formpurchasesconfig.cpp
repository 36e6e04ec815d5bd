/*
 * Drives one configuration form through a test session and checks what it answers to named
 * requests, which limits its account fields keep, what it saves and what it shows. The session and
 * the form are opened once and shared by the cases, so the stored record carries over from one
 * case to the next; Qt Test runs the private slots in the order they are declared. Questions go
 * through ask(), while setStoredValue() changes the form's model without touching the database.
 * Cases that change the database with SQL reload the form before they look at it again.
 */
#include "DKForeignComboField.h"
#include "DKForeignTextField.h"
#include "NKComponentBase.h"
#include "NKItemRoles.h"
#include "NKPurchasesTestSession.h"
#include "NKTestMainWindow.h"
#include "NKUIntValidator.h"
#include "ScreenshotTestSupport.h"

#include <QStandardItemModel>
#include <QtTest>

#include <memory>

// The purchases configuration against the stand-in server over real TCP:
// the answers the purchasing documents and the stock movements read from
// the stored record, the accounts of its concepts as the concept forms
// answer them, the chart's range given once to the account fields, the
// record saved and loaded again, the answers of a company without a
// configuration and a picture of the form.
class tst_FormPurchasesConfig : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    // From here on the order matters: a case may leave the stored record changed, and picture()
    // puts back the two columns that editedRecordIsStoredAndLoadedAgain() alters.
    void describesItself();
    void answersFromTheStoredRecord_data();
    void answersFromTheStoredRecord();
    void accountsAreValueAndText_data();
    void accountsAreValueAndText();
    void conceptWithoutAccountAnswersNothing();
    void accountRangeIsGivenOnce();
    void editedRecordIsStoredAndLoadedAgain();
    void picture();
    // Last: the configuration record is deleted.
    void answersWithoutAConfiguration();

private:
    // The request name is the whole question and the argument stays an invalid QVariant. The cases
    // expect an invalid QVariant back for a name the form does not know.
    QVariant ask(const QString& request) { return _form->processRequestExec(request, QVariant()); }
    template <class Widget>
    Widget* field(const QString& name) const
    {
        return _form->findChild<Widget*>(name);
    }
    // Puts a value into a column of the stored configuration record, as a
    // reload would bring it.
    void setStoredValue(const QString& column, const QString& value);

    std::unique_ptr<NKPurchasesTestSession> _session;
    // Borrowed from the session, so cleanupTestCase() clears it before the session is reset.
    NKComponentBase* _form = nullptr;
};

void tst_FormPurchasesConfig::initTestCase()
{
    _session = std::make_unique<NKPurchasesTestSession>();
    QString error;
    QVERIFY2(_session->start(&error), qPrintable(error));
    // The concept forms must be open because the configuration asks them for accounts, and
    // accountRangeIsGivenOnce() later fetches both chart forms from the session. The name doubles
    // as the failure message, which tells which form did not open.
    for (const char* name : {"FormAccountStructure", "FormAccount", "FormAccountsPayableConcept", "FormExpensesConcept"})
        QVERIFY2(_session->open(name), name);
    _form = _session->open("FormPurchasesConfig");
    QVERIFY(_form);
}

void tst_FormPurchasesConfig::init()
{
    // Qt Test calls this before each test function and also before each row of a data-driven one.
    _session->clearRecords();
}

void tst_FormPurchasesConfig::cleanupTestCase()
{
    _form = nullptr;
    _session.reset();
}

void tst_FormPurchasesConfig::setStoredValue(const QString& column, const QString& value)
{
    // Row 0 is the single configuration record, and the column name is mapped to its position in
    // the model. A failing QVERIFY leaves only this helper; the calling case goes on, already
    // marked as failed.
    QStandardItem* cell = _form->componentSetModel()->item(0, _form->headerFieldsMap(column));
    QVERIFY(cell);
    cell->setData(value, NKItemRoles::ValueRole);
}

void tst_FormPurchasesConfig::describesItself()
{
    // QCOMPARE wants both sides of one type, hence the int around the enumerators.
    QCOMPARE(_form->componentType(), int(NKComponentBase::Config));
    QCOMPARE(_form->title(), QString("Configuración de Compras"));
    QCOMPARE(_form->componentName(), QString("FormPurchasesConfig"));
    QCOMPARE(_form->dbTable(), QString("pchPurchasesConfig"));
    QCOMPARE(_form->componentCurrentAction(), int(NKComponentBase::Editing));
    // Both accounts are required, whatever the server's description says.
    QVERIFY(!field<DKForeignTextField>("xftGoodsInTransitAccount")->nullAllowed());
    QVERIFY(!field<DKForeignTextField>("xftDiscountAccount")->nullAllowed());
    QCOMPARE(field<QLabel>("lblCurrency_4")->text(), QString("Cta.Mercadería en Tránsito :"));
    QCOMPARE(field<QLabel>("label_12")->text(), QString("Concepto CxP por Importación :"));
    // The stored record as the fields show it.
    QCOMPARE(field<DKForeignComboField>("xfcPurchaseConcept")->currentValue(), QString("1"));
    QCOMPARE(field<DKForeignComboField>("xfcImportExpensesConcept")->currentValue(), QString("2"));
    QCOMPARE(field<DKForeignTextField>("xftDiscountAccount")->currentValue(), QString("4102"));
    QVERIFY(_form->validateFormRecord(nullptr));
}

void tst_FormPurchasesConfig::answersFromTheStoredRecord_data()
{
    QTest::addColumn<QString>("request");
    QTest::addColumn<QVariant>("answer");
    QTest::newRow("PurchaseConcept") << "PurchaseConcept" << QVariant("1");
    // Both purchase concepts have key 1 but belong to different concept forms, so it is the name
    // in the next row that tells the expenses concept apart.
    QTest::newRow("PurchaseExpensesConcept") << "PurchaseExpensesConcept" << QVariant("1");
    QTest::newRow("PurchaseExpensesConceptName") << "PurchaseExpensesConceptName" << QVariant("Gastos de compras");
    QTest::newRow("ImportConcept") << "ImportConcept" << QVariant("2");
    QTest::newRow("ImportExpensesConcept") << "ImportExpensesConcept" << QVariant("2");
    QTest::newRow("ImportExpensesConceptName") << "ImportExpensesConceptName"
                                               << QVariant(QString::fromUtf8("Gastos de importación"));
    // The concepts' own request is no request of the configuration.
    QTest::newRow("ConceptAccount") << "ConceptAccount" << QVariant();
    // Request names are matched with their letter case: "TransitAccount" is answered, the same
    // word in lower case is unknown.
    QTest::newRow("letter case") << "transitaccount" << QVariant();
}

void tst_FormPurchasesConfig::answersFromTheStoredRecord()
{
    QFETCH(QString, request);
    QFETCH(QVariant, answer);
    const QVariant given = ask(request);
    // Validity is compared on its own because an invalid QVariant and an empty string both turn
    // into "" in the text comparison that follows.
    QCOMPARE(given.isValid(), answer.isValid());
    QCOMPARE(given.toString(), answer.toString());
}

void tst_FormPurchasesConfig::accountsAreValueAndText_data()
{
    QTest::addColumn<QString>("request");
    QTest::addColumn<QStringList>("answer");
    // The answer is a list of two, first the account's key and then its name.
    QTest::newRow("TransitAccount") << "TransitAccount" << QStringList{"1106", "Mercaderias en Transito"};
    QTest::newRow("DiscountAccount") << "DiscountAccount" << QStringList{"4102", "Descuentos en Compras"};
    // Asked of the concepts' forms.
    QTest::newRow("PurchaseAccount") << "PurchaseAccount" << QStringList{"2101", "Cuentas por Pagar"};
    QTest::newRow("PurchaseExpensesAccount") << "PurchaseExpensesAccount" << QStringList{"5104", "Gastos de Compras"};
    QTest::newRow("ImportAccount") << "ImportAccount" << QStringList{"2101", "Cuentas por Pagar"};
    QTest::newRow("ImportExpensesAccount") << "ImportExpensesAccount"
                                           << QStringList{"5105", "Gastos de Importacion"};
}

void tst_FormPurchasesConfig::accountsAreValueAndText()
{
    QFETCH(QString, request);
    // QTEST fetches the "answer" column itself, so only the request is fetched by hand.
    QTEST(ask(request).toStringList(), "answer");
}

void tst_FormPurchasesConfig::conceptWithoutAccountAnswersNothing()
{
    // Payable concept 3 names no account, and no concept has key 9.
    setStoredValue("codPurchaseConcept", "3");
    setStoredValue("codImportConcept", "9");
    QCOMPARE(ask("PurchaseAccount").toStringList(), QStringList());
    QCOMPARE(ask("ImportAccount").toStringList(), QStringList());
    QCOMPARE(ask("PurchaseConcept"), QVariant("3"));
    // The model is shared with later cases, so the original keys go back. The last comparison also
    // shows that the account is looked up from the current key and that the empty answer was not
    // remembered.
    setStoredValue("codPurchaseConcept", "1");
    setStoredValue("codImportConcept", "2");
    QCOMPARE(ask("PurchaseAccount").toStringList(), (QStringList{"2101", "Cuentas por Pagar"}));
}

void tst_FormPurchasesConfig::accountRangeIsGivenOnce()
{
    // The chart's structure 1.1.2 gives accounts of four digits.
    for (const char* name : {"xftGoodsInTransitAccount", "xftDiscountAccount"}) {
        // The cast gives null when the field has another kind of validator or none, and the check
        // then names the field.
        const auto* range = qobject_cast<NKUIntValidator*>(field<DKForeignTextField>(name)->customValidator());
        QVERIFY2(range, name);
        // The structure 1.1.2 adds up to 1 + 1 + 2 = 4 digits, so the smallest account is 1000 and
        // the largest 9999.
        QCOMPARE(range->min(), quint64(1000));
        QCOMPARE(range->max(), quint64(9999));
    }
    // A chart of three digits now: the fields keep the range they were given.
    NKComponentBase* structure = _session->form("FormAccountStructure");
    QStandardItem* format = structure->componentSetModel()->item(0, structure->headerFieldsMap("fldFormat"));
    QVERIFY(format);
    // The old format is kept so that the chart, which is shared too, can be put back.
    const QString kept = format->text();
    format->setText("1.1.1");
    // 1 + 1 + 1 = 3 digits give 999. This proves that the account form already follows the new
    // structure, so an unchanged range below can only come from the fields holding on to theirs.
    QCOMPARE(_session->form("FormAccount")->processRequestExec("Max", {}).toULongLong(), quint64(999));
    _form->editSetupConf();
    const auto* range =
        qobject_cast<NKUIntValidator*>(field<DKForeignTextField>("xftDiscountAccount")->customValidator());
    // Put back ahead of the two comparisons, since a failing QCOMPARE returns at once and would
    // leave later cases with a chart of three digits.
    format->setText(kept);
    QCOMPARE(range->min(), quint64(1000));
    QCOMPARE(range->max(), quint64(9999));
}

void tst_FormPurchasesConfig::editedRecordIsStoredAndLoadedAgain()
{
    field<DKForeignComboField>("xfcPurchaseConcept")->setCurrentValue("2");
    auto* transit = field<DKForeignTextField>("xftGoodsInTransitAccount");
    transit->setCurrentValue("1104");
    // Setting the key alone is not enough: the validation is started here and its result arrives
    // later, so the status is polled before the record is accepted.
    transit->prepareForeignValidation();
    QTRY_COMPARE(transit->status(), DKForeignTextField::Valid);
    QVERIFY2(_session->accept(_form), qPrintable(_session->host().logTexts().join('\n')));
    // rows() gives one string per record with the columns joined by "|". A list of exactly one
    // string also shows that the save changed the existing record and added no second one.
    QCOMPARE(_session->rows("SELECT codPurchaseConcept, codPurchaseExpensesConcept, codImportConcept, "
                            "codImportExpensesConcept, codGoodsInTransitAccount, codDiscountAccount "
                            "FROM pchPurchasesConfig"),
             QStringList{"2|1|2|2|1104|4102"});
    // Polled because the name of the new account may reach the form after the save has been
    // answered.
    QTRY_COMPARE(ask("TransitAccount").toStringList(), (QStringList{"1104", "Inventarios"}));
    QCOMPARE(ask("PurchaseConcept"), QVariant("2"));
}

// The stored configuration of the test records (put back as it was, an
// earlier case may have changed it), as the picture shows it: each concept
// by its name, each account by its key and name.
void tst_FormPurchasesConfig::picture()
{
    _session->rows("UPDATE pchPurchasesConfig SET codPurchaseConcept = 1, codGoodsInTransitAccount = 1106");
    // The spy exists before the reload is requested, so the signal cannot slip by. The reload is
    // needed because the SQL above changes the database behind the form's back.
    QSignalSpy arrived(_form, &NKComponentBase::dataArrived);
    _form->browseRecordsXML(_form->dbTable(), 0, true, true, QString(), true, false, true);
    QVERIFY(arrived.wait(20000));
    // The record is opened by the key read from the table; value(0) would give an empty string if
    // there were no record.
    QVERIFY(NKFormTestSession::edit(_form, _session->rows("SELECT pkyPurchasesConfig FROM pchPurchasesConfig").value(0)));
    _form->resize(460, 240);
    QVERIFY(ScreenshotTestSupport::save(_form, QStringLiteral("FormPurchasesConfig.png")));
    QStringList concepts;
    for (const char* name : {"xfcPurchaseConcept", "xfcPurchaseExpensesConcept", "xfcImportConcept",
                             "xfcImportExpensesConcept"})
        concepts << field<DKForeignComboField>(name)->currentText();
    QCOMPARE(concepts, (QStringList{"Compras locales", "Gastos de compras", "Importaciones", "Gastos de importación"}));
    QStringList accounts;
    for (const char* name : {"xftGoodsInTransitAccount", "xftDiscountAccount"}) {
        const auto* account = field<DKForeignTextField>(name);
        // The status is checked first, as the name beside a key is only worth comparing once the
        // key has been validated.
        QCOMPARE(account->status(), int(DKForeignTextField::Valid));
        accounts << account->currentValue() + " " + account->labelText();
    }
    QCOMPARE(accounts, (QStringList{"1106 Mercaderias en Transito", "4102 Descuentos en Compras"}));
}

void tst_FormPurchasesConfig::answersWithoutAConfiguration()
{
    _session->rows("DELETE FROM pchPurchasesConfig");
    QSignalSpy arrived(_form, &NKComponentBase::dataArrived);
    _form->browseRecordsXML(_form->dbTable(), 0, true, true, QString(), true, false, true);
    QVERIFY(arrived.wait(20000));
    // An empty model shows that the reload really brought the deletion, so the answers below do
    // not come from the old record.
    QCOMPARE(_form->componentSetModel()->rowCount(), 0);
    // A known request without a record is expected to give an empty string, unlike the invalid
    // QVariant of an unknown request.
    QCOMPARE(ask("PurchaseConcept"), QVariant(QString()));
    QCOMPARE(ask("ImportExpensesConceptName"), QVariant(QString()));
    // The first two accounts are columns of the configuration itself, the other two are reached
    // through a concept; both ways must end in an empty list.
    for (const char* request : {"TransitAccount", "DiscountAccount", "PurchaseAccount", "ImportExpensesAccount"})
        QVERIFY2(ask(request).toStringList().isEmpty(), request);
}

// Supplies main() with an application object and runs the class. The moc file is included below
// because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(tst_FormPurchasesConfig)
#include "tst_formpurchasesconfig.moc"
