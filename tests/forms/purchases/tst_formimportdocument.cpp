/*
 * Tests the import document form through one instance that is opened once and reused by all the
 * cases. Most cases start from a helper that opens a new document as a payable would; others load
 * stored records by their keys. The form is driven through its requests, its validation calls and
 * a close event, and judged by its fields, the session's log, the requests sent and the rows in
 * the database. As form and database are shared, a case that changes a setting or a record affects
 * those after it, and the order of the slots matters.
 */
#include "DKDateField.h"
#include "DKForeignComponent.h"
#include "DKForeignTextField.h"
#include "DKRegularField.h"
#include "DKTextField.h"
#include "FileTestSupport.h"
#include "NKComponentBase.h"
#include "NKPurchasesTestSession.h"
#include "NKTestFormField.h"
#include "NKTestMainWindow.h"
#include "NKTestMessageBoxes.h"
#include "NKVersion.h"
#include "ScreenshotTestSupport.h"
#include "TKDouble.h"

#include <QCloseEvent>
#include <QLabel>
#include <QtTest>

#include <memory>

// The import documents against the stand-in server over real TCP, driven
// as the payable drives them: opened pre-filled with the payable's values,
// the supplier's data looked up, the description handed over, the total
// following the amounts, the checks before saving and on closing, the
// document saved in a request of its own and read back, the annulment
// left to the generating form, and a picture.
class tst_FormImportDocument : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void describesItself();
    void openedAsThePayableOpensIt();
    void totalFollowsTheAmounts_data();
    void totalFollowsTheAmounts();
    void checksBeforeSaving_data();
    void checksBeforeSaving();
    void failedDuplicateLookUpRefusesTheSave();
    void savedWithThePayablesValues();
    void closingChecksTheDocument_data();
    void closingChecksTheDocument();
    void editedDocumentIsNeverLookedUp();
    void annulment_data();
    void annulment();
    void picture();

private:
    // A new document as the payable starts it for an expense line of
    // 1200: its values by column, the supplier's data and the description.
    void openAsThePayable();
    void setAmounts(const QString& value, const QString& gac, const QString& other);
    QString text(const char* name) const { return field<QLineEdit>(name)->text(); }
    // Asks the form something that needs no argument. An invalid QVariant means that the form does
    // not answer that request.
    QVariant ask(const char* request) const
    {
        return _form->processRequestExec(QLatin1String(request), QVariant());
    }
    template <class Widget>
    Widget* field(const char* name) const
    {
        return formField<Widget>(_form, QLatin1String(name));
    }
    // Runs through the message types as numbers from the first to the last, so it relies on the
    // enumerators lying between these two. It is used where the type of a message does not matter,
    // and to explain a failure.
    QString allLogged() const
    {
        QStringList texts;
        for (int type = NKComponentBase::ErrorMessage; type <= NKComponentBase::OkMessage; ++type)
            texts << _session->logTexts(type);
        return texts.join("; ");
    }
    // The list is searched for a whole entry, so the expected text must be the complete message. A
    // search in allLogged(), which is one long text, also finds a part of a message.
    bool logged(const QString& text, int type) const
    {
        return _session->logTexts(type).contains(text);
    }

    std::unique_ptr<NKPurchasesTestSession> _session;
    // Handed out by the session and not deleted here; it is cleared before the session goes.
    NKComponentBase* _form = nullptr;
};

namespace {

// The line break is deliberate test matter: the text has to come back unchanged from the field and
// from the database.
const QString description = QStringLiteral("Generado automáticamente por la CxP nro : CP-12. "
                                           "Acreedor : Importadora Andina\nDerechos de importación");

} // namespace

void tst_FormImportDocument::initTestCase()
{
    // The form under test is not among those the purchasing session names itself, so it is passed
    // as a further form, together with the folder of its own records. Nothing is left out.
    _session = std::make_unique<NKPurchasesTestSession>(
        QStringList{}, QStringList{FileTestSupport::sourcePath("tests/forms/purchases/importdocument")},
        QStringList{QStringLiteral("FormImportDocument")});
    QString error;
    QVERIFY2(_session->start(&error), qPrintable(error));
    // The forms that the document consults are opened first, so they are in place when it opens.
    // The name is the message if one does not open.
    for (const char* name : {"FormFiscalMonth", "FormCompany", "FormAccountingConfig", "FormTaxesConfig"})
        QVERIFY2(_session->open(name), name);
    _form = _session->open("FormImportDocument");
    QVERIFY(_form);
}

void tst_FormImportDocument::init()
{
    // Runs before each test function and each of its data rows, so what the session recorded for
    // one row cannot satisfy the checks of the next.
    QVERIFY(_form);
    _session->clearRecords();
}

void tst_FormImportDocument::cleanupTestCase()
{
    // Cleared first, so that no pointer to the form outlives the session it came from.
    _form = nullptr;
    _session.reset();
}

void tst_FormImportDocument::openAsThePayable()
{
    _form->activate();
    // The form is shared, so this setting stays behind after the case. Those that edit a stored
    // record switch it on again before they load it.
    _form->processRequestExec(QStringLiteral("SetAutomaticBrowse"), false);
    // The position gives each value its meaning: index 2 is the period, 3 the supplier, 4 the
    // payment date, 5 the import tax, 11 the import value, 15 and 16 the generating form and its
    // key, 17 the description. No total of 1200 is passed; the form has to work it out from the
    // import value.
    const QStringList values{"",     "",    "2024-03", "7",    "2024-03-20", "14.94",
                             "0",    "0",   "0",       "0",    "0",          "1200",
                             "",     "",    "1",       "FormAccountsPayable", "12", description};
    // The payable's modifiers: the defaults in its context.
    QList<int> modifiers = NKVersion::defaultModifiers();
    modifiers[4] = 1;
    // The supplier has to be set before its data is asked for, so this call comes before the two
    // requests.
    _form->addSetup(QVariant(values), QVariant(values), modifiers);
    _form->processRequestExec(QStringLiteral("LoadSupplierData"), QVariant());
    _form->processRequestExec(QStringLiteral("SetDescription"), description);
    // The tax number comes with the supplier's data, so its arrival marks the end of the look-up.
    // What was recorded so far is then cleared, and the case sees only the requests and messages
    // it causes itself.
    QTRY_COMPARE(text("xrfNIT"), QString("7788990"));
    _session->clearRecords();
}

void tst_FormImportDocument::setAmounts(const QString& value, const QString& gac,
                                        const QString& other)
{
    // setText() does not emit editingFinished, so the total and the state of the fields have to
    // follow the change of text by itself.
    field<QLineEdit>("xrfImportValue")->setText(value);
    field<QLineEdit>("xrfGAC")->setText(gac);
    field<QLineEdit>("xrfOtherExpenses")->setText(other);
}

void tst_FormImportDocument::describesItself()
{
    QCOMPARE(_form->componentType(), int(NKComponentBase::Transaction));
    QCOMPARE(_form->title(), QString("Poliza"));
    QCOMPARE(_form->dbTable(), QString("pchImportDocument"));
    QVERIFY(_form->icon().isNull());
    QVERIFY(!_form->addCondition());
    QCOMPARE(ask("FLDKey").toString(), QString("pkyImportDocument"));
    QCOMPARE(ask("FLDComponentKey").toString(), QString("cosComponentKey"));
    // Requests that the form does not support must give an invalid value and not an empty one, so
    // that a caller can tell the two apart.
    for (const char* request : {"GenerateAccount", "DisableWidgets", "Unknown"})
        QVERIFY2(!ask(request).isValid(), request);
    // isHidden() is true only for a widget hidden on its own account, whereas isVisible() would
    // also be false because a parent is not shown.
    QVERIFY(field<QWidget>("xfcDummy")->isHidden());
    // Neither is for the user to fill in: the supplier is given by the payable and the total is
    // computed.
    QVERIFY(!field<QWidget>("xftSupplier")->isEnabled());
    QVERIFY(!field<QWidget>("xrfTotal")->isEnabled());
}

void tst_FormImportDocument::openedAsThePayableOpensIt()
{
    openAsThePayable();
    QCOMPARE(_form->componentCurrentAction(), int(NKComponentBase::Adding));
    // The payable passes a month, "2024-03", which the field keeps as the first day of that month
    // and still shows as year and month.
    QCOMPARE(field<DKDateField>("xdfPeriod")->date(), QDate(2024, 3, 1));
    QCOMPARE(field<DKDateField>("xdfPeriod")->text(), QString("2024-03"));
    QCOMPARE(text("xrfImportTax"), QString("14.94"));
    QCOMPARE(text("xrfName"), QString("Importadora Andina"));
    QCOMPARE(field<QLabel>("lblNIT")->text(), QString("NIT:"));
    QCOMPARE(field<DKTextField>("xtfDescription")->toPlainText(), description);
    // The property is checked beside the visible text, since the description has to be set in
    // both.
    QCOMPARE(field<DKTextField>("xtfDescription")->property("TxtValue").toString(), description);
    // The number is not among the values the payable passed, so it is entered here before the form
    // is asked for it.
    field<QLineEdit>("xrfNumber")->setText("DUI-70");
    QCOMPARE(ask("CurrentNumber").toString(), QString("DUI-70"));
    // The only amount in the total is the import value of 1200, as GAC and other expenses are
    // still zero.
    QCOMPARE(ask("Total").toString(), QString("1200"));
    QCOMPARE(ask("NIT").toString(), QString("7788990"));
    QCOMPARE(ask("PaymentDate").toString(), QString("2024-03-20"));
}

void tst_FormImportDocument::totalFollowsTheAmounts_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("gac");
    QTest::addColumn<QString>("other");
    QTest::addColumn<QString>("total");
    // Whether a field is valid is stated apart from the total, because an amount that is refused
    // still takes part in the sum.
    QTest::addColumn<bool>("valueValid");
    QTest::addColumn<bool>("gacValid");
    QTest::addColumn<bool>("otherValid");
    // An empty amount counts as zero and is valid.
    QTest::newRow("empty GAC and other expenses") << "100" << "" << "" << "100" << true << true << true;
    QTest::newRow("all three") << "1000" << "50.5" << "25.25" << "1075.75" << true << true << true;
    // 100 - 5 + 10 = 105: the negative GAC makes its own field invalid but is not left out of the
    // sum.
    QTest::newRow("negative GAC still added") << "100" << "-5" << "10" << "105" << true << false << true;
    // 0 + 10 - 1 = 9. A zero import value is invalid, while the positive GAC beside it is
    // accepted; a positive total therefore does not make the document valid.
    QTest::newRow("no import value") << "0" << "10" << "-1" << "9" << false << true << false;
    // 0.125 + 0.001 = 0.126, shown with two decimals as 0.13.
    QTest::newRow("rounded to the decimals") << "0.125" << "0.001" << "" << "0.13" << true << true << true;
}

void tst_FormImportDocument::totalFollowsTheAmounts()
{
    QFETCH(QString, value);
    QFETCH(QString, gac);
    QFETCH(QString, other);
    openAsThePayable();
    setAmounts(value, gac, other);
    // QTEST compares with the column of the given name in the current data row, so these expected
    // values need no QFETCH.
    QTEST(text("xrfTotal"), "total");
    QTEST(field<DKRegularField>("xrfImportValue")->status(), "valueValid");
    QTEST(field<DKRegularField>("xrfGAC")->status(), "gacValid");
    QTEST(field<DKRegularField>("xrfOtherExpenses")->status(), "otherValid");
}

void tst_FormImportDocument::checksBeforeSaving_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("gac");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("warning");
    // Tells whether the server should have been asked for a duplicate at all, which shows at what
    // point a refusal came.
    QTest::addColumn<bool>("lookedUp");
    // A total of zero is refused before the look-up, so no request is expected.
    QTest::newRow("no import value") << "DUI-71" << "0" << "0" << false
                                     << "El total no puede ser menor o igual a cero" << false;
    // The total here is 1000 + 75 = 1075. The stored document 61 has another GAC, 50, so it is the
    // total that is compared and not each amount. The next but one case makes 1080 and passes.
    QTest::newRow("the data of an enabled document")
        << "DUI-61" << "1000" << "75" << false
        << "La poliza con código número : 61, contiene los mismos datos básicos, no es posible "
           "registrar la poliza."
        << true;
    // Number and amount match an annulled record, which must not stand in the way of a new one.
    QTest::newRow("the data of an annulled document") << "DUI-63" << "500" << "0" << true << "" << true;
    QTest::newRow("another total") << "DUI-61" << "1000" << "80" << true << "" << true;
    // The quotes belong to the number and have to be doubled in the query. Otherwise the text
    // would end early, the condition would match other records and the save would be refused.
    QTest::newRow("a quote in the number") << "DUI-' OR '1'='1" << "1000" << "75" << true << "" << true;
}

void tst_FormImportDocument::checksBeforeSaving()
{
    QFETCH(QString, number);
    QFETCH(QString, value);
    QFETCH(QString, gac);
    QFETCH(QString, warning);
    openAsThePayable();
    field<QLineEdit>("xrfNumber")->setText(number);
    setAmounts(value, gac, "");
    // Only the check is run here and nothing is stored, so the rows can use numbers of existing
    // documents without disturbing each other.
    QTEST(_form->validateFormRecord(nullptr), "accepted");
    if (!warning.isEmpty())
        QVERIFY2(logged(warning, NKComponentBase::WarningMessage),
                 qPrintable(_session->logTexts(NKComponentBase::WarningMessage).join("; ")));
    // Taken after the validation, and free of the requests made while opening, which the helper
    // has cleared.
    const QString lookUp = _session->takeSentRequests().filter("SELImportExists").join("\n");
    QTEST(!lookUp.isEmpty(), "lookedUp");
    // replace() changes the string it is called on, so it works on a copy.
    if (!lookUp.isEmpty())
        QVERIFY2(lookUp.contains("fldNumber = '" + QString(number).replace("'", "''") + "'"),
                 qPrintable(lookUp));
}

void tst_FormImportDocument::failedDuplicateLookUpRefusesTheSave()
{
    openAsThePayable();
    field<QLineEdit>("xrfNumber")->setText("DUI-72");
    // Renaming a column that the look-up needs makes the server fail it. The number is a new one,
    // so a refusal cannot come from a real duplicate.
    QCOMPARE(_session->rows("ALTER TABLE pchImportDocument RENAME COLUMN fldNIT TO fldTaxNumber"),
             QStringList());
    // The result is kept and checked only after the column has its name back. A failing check
    // leaves the function at once, and the table would stay altered for the cases that follow.
    const bool accepted = _form->validateFormRecord(nullptr);
    QCOMPARE(_session->rows("ALTER TABLE pchImportDocument RENAME COLUMN fldTaxNumber TO fldNIT"),
             QStringList());
    QVERIFY(!accepted);
    // A failed look-up is a fault and not a warning: the user must not be told that the document
    // exists when nobody could tell.
    QCOMPARE(_session->logTexts(NKComponentBase::FaultMessage).size(), 1);
}

void tst_FormImportDocument::savedWithThePayablesValues()
{
    openAsThePayable();
    field<QLineEdit>("xrfNumber")->setText("DUI-73");
    setAmounts("1200", "60", "40");
    QVERIFY2(_session->saveGenerated(_form), qPrintable(allLogged()));
    // The total is 1200 + 60 + 40 = 1300; the import tax of 14.94 is stored but not added. The
    // period is stored as the first day of its month. The description is compared inside the
    // query, so its line break does not disturb the result, and the final 1 means that it matched.
    QCOMPARE(_session->rows("SELECT fldPeriod, codSupplier, fldPaymentDate, fldImportTax, fldGAC, "
                            "fldOtherExpenses, fldTotal, fldImportValue, fldName, fldNIT, codType, "
                            "fldParentComponent, cosComponentKey, txtDescription = '"
                            + QString(description).replace("'", "''")
                            + "' FROM pchImportDocument WHERE fldNumber = 'DUI-73'"),
             QStringList{"2024-03-01|7|2024-03-20|14.94|60|40|1300|1200|Importadora Andina|"
                         "7788990|1|FormAccountsPayable|12|1"});
}

void tst_FormImportDocument::closingChecksTheDocument_data()
{
    QTest::addColumn<QString>("value");
    // The payable describes a document it already holds by number, total and tax number joined
    // with hyphens: DUI-74, 1200 and 7788990 make "DUI-74-1200-7788990". All three have to agree
    // for a repeat.
    QTest::addColumn<QStringList>("repeatKeys");
    QTest::addColumn<bool>("verify");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<QString>("warning");
    // The key is that of the document being closed, so the form has to stay open.
    QTest::newRow("a document the payable holds")
        << "1200" << QStringList{"DUI-74-1200-7788990"} << true << false
        << "Ya se introdujo una poliza con los mismos datos";
    QTest::newRow("a total the payable holds with another number")
        << "1200" << QStringList{"DUI-75-1200-7788990"} << true << true << "";
    // With nothing to repeat, the zero import value alone keeps the form open, and the message
    // names the field to correct.
    QTest::newRow("checks failing") << "0" << QStringList{} << true << false
                                    << "No se grabó 'Poliza': el campo 'Valor Importación' no es "
                                       "válido. Corríjalo y vuelva a aceptar.";
    // Both reasons for refusing are present, a zero value and a matching key, yet the form closes
    // because checking on close is off.
    QTest::newRow("no verification") << "0" << QStringList{"DUI-74-0-7788990"} << false << true << "";
}

void tst_FormImportDocument::closingChecksTheDocument()
{
    QFETCH(QString, value);
    QFETCH(QStringList, repeatKeys);
    QFETCH(bool, verify);
    QFETCH(QString, warning);
    openAsThePayable();
    field<QLineEdit>("xrfNumber")->setText("DUI-74");
    setAmounts(value, "", "");
    // Both settings have to reach the form before the close event, which is where they are used.
    _form->processRequestExec(QStringLiteral("SetVerifyOnClose"), verify);
    _form->processRequestExec(QStringLiteral("CheckRepeat"), repeatKeys);
    // The answer is prepared beforehand because sendEvent() returns only when the form has dealt
    // with the event; a message box waiting for a click would block the test.
    NKTestMessageBoxes boxes;
    boxes.answer(QMessageBox::Ok);
    QCloseEvent close;
    QCoreApplication::sendEvent(_form, &close);
    // Switched off before the results are checked: a failing check ends the function, and the
    // shared form would go on refusing to close in later cases.
    _form->processRequestExec(QStringLiteral("SetVerifyOnClose"), false);
    // The form refuses to close by ignoring the event, so the event itself holds the answer after
    // it has been delivered.
    QTEST(close.isAccepted(), "closes");
    if (!warning.isEmpty())
        QVERIFY2(allLogged().contains(warning), qPrintable(allLogged()));
    // The payable opens the closed form again for its next document.
    if (close.isAccepted())
        QVERIFY(_session->open("FormImportDocument") == _form);
}

void tst_FormImportDocument::editedDocumentIsNeverLookedUp()
{
    // The cases before may have left this off, as opening a document the payable's way does.
    _form->processRequestExec(QStringLiteral("SetAutomaticBrowse"), true);
    QVERIFY(NKFormTestSession::edit(_form, "61"));
    QCOMPARE(field<DKForeignComponent>("xfcParentComponent")->foreignComponentName(),
             QString("FormAccountsPayable"));
    field<QLineEdit>("xrfOtherExpenses")->setText("35");
    QVERIFY(_session->accept(_form));
    // A stored document would find itself as its own duplicate, so saving an edited one must not
    // send the look-up.
    QVERIFY(_session->takeSentRequests().filter("SELImportExists").isEmpty());
    // 1000 + 50 + 35 = 1085. The new value stays in the database, and the picture taken later has
    // to allow for it.
    QCOMPARE(_session->rows("SELECT fldOtherExpenses, fldTotal FROM pchImportDocument "
                            "WHERE pkyImportDocument = 61"),
             QStringList{"35|1085"});
    QCOMPARE(_form->componentCurrentAction(), int(NKComponentBase::Editing));
}

void tst_FormImportDocument::annulment_data()
{
    QTest::addColumn<QString>("key");
    // The button and the outcome are separate columns because an enabled button does not promise
    // success, as the closed month shows.
    QTest::addColumn<bool>("buttonEnabled");
    QTest::addColumn<bool>("annulled");
    QTest::addColumn<QString>("warning");
    // The button is disabled, so the warning has to come from calling the validation directly.
    QTest::newRow("generated by a payable") << "61" << false << false
                                            << "La poliza fue generada por otro componente. Debe "
                                               "realizar la operación en el componente origen.";
    QTest::newRow("keyed by hand") << "62" << true << true << "";
    // The document was keyed by hand and offers the button, but its month is closed, so the
    // annulment is refused when it is tried.
    QTest::newRow("keyed by hand in a closed month") << "64" << true << false << "Fecha no autorizada";
}

void tst_FormImportDocument::annulment()
{
    QFETCH(QString, key);
    QFETCH(bool, buttonEnabled);
    QFETCH(bool, annulled);
    QFETCH(QString, warning);
    _form->processRequestExec(QStringLiteral("SetAutomaticBrowse"), true);
    QVERIFY(NKFormTestSession::edit(_form, key));
    QCOMPARE(NKFormTestSession::annulEnabled(_form), buttonEnabled);
    // Enabling is refused in each of the three cases, whoever made the document; it is asked
    // before anything is annulled.
    QVERIFY(!_form->enableDisableValidation(true, false));
    if (buttonEnabled) {
        QCOMPARE(_session->pressAnnulAgreeing(_form), annulled);
    } else {
        // The second argument tells whether the generating form is asking. The same annulment is
        // refused without it and granted with it. Only the question is put here, so the record
        // stays enabled, as the last check expects.
        QVERIFY(!_form->enableDisableValidation(false, false));
        // The payable that generated it annuls it with its own annulment.
        QVERIFY(_form->enableDisableValidation(false, true));
    }
    if (!warning.isEmpty())
        QVERIFY2(logged(warning, NKComponentBase::WarningMessage),
                 qPrintable(_session->logTexts(NKComponentBase::WarningMessage).join("; ")));
    // Read from the database, because the answer to the button alone does not prove that the
    // record changed.
    QCOMPARE(_session->rows("SELECT sysEnabled FROM pchImportDocument WHERE pkyImportDocument = " + key),
             QStringList{annulled ? "0" : "1"});
}

void tst_FormImportDocument::picture()
{
    _form->processRequestExec(QStringLiteral("SetAutomaticBrowse"), true);
    QVERIFY(NKFormTestSession::edit(_form, "61"));
    QCOMPARE(field<DKForeignTextField>("xftSupplier")->currentValue(), QString("7"));
    // The supplier's label depends on the validation, so the picture waits for it.
    QTRY_COMPARE(field<DKForeignTextField>("xftSupplier")->status(), int(DKForeignTextField::Valid));
    _form->resize(640, 300);
    QVERIFY(ScreenshotTestSupport::save(_form, QStringLiteral("FormImportDocument.png")));
    // The import of record 61 as the picture shows it (its other expenses
    // are what an earlier case left, which the total follows).
    QStringList shown{field<DKForeignTextField>("xftSupplier")->labelText()};
    for (const char* name : {"xrfNumber", "xrfName", "xrfNIT", "xrfImportValue", "xrfGAC", "xrfImportTax",
                             "xrfTotalVAT", "xrfDeductibleVAT"})
        shown << field<QLineEdit>(name)->text();
    // The amounts are expected with two decimals, as the form shows them after loading a record.
    QCOMPARE(shown, (QStringList{"Importadora Andina", "DUI-61", "Importadora Andina", "7788990", "1000.00", "50.00",
                                 "14.94", "0.00", "0.00"}));
    const QString others = field<QLineEdit>("xrfOtherExpenses")->text();
    const QString total = field<QLineEdit>("xrfTotal")->text();
    // 1050 is the import value of 1000 plus the GAC of 50. Adding whatever the other expenses are
    // keeps the check right whether or not the case that sets them to 35 has run. Numbers are
    // compared, not texts, so decimals shown differently do no harm.
    QVERIFY2(TKDouble(total) == TKDouble(QString("1050")) + TKDouble(others), qPrintable(total + " after " + others));
}

// Creates the application and runs the slots. The moc output has to be included in this source
// file because the class is declared in it.
QTEST_MAIN(tst_FormImportDocument)
#include "tst_formimportdocument.moc"
