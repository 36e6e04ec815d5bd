/*
 * Drives the discount and return note form through its widgets, accepts it, and then checks both
 * the request text that was sent and the rows that landed in the server's database. All cases
 * share one session, one form and one database, so notes saved by a case stay for the later ones
 * and the order of the cases matters. A case usually starts a note of one kind, looks up an
 * invoice that fills amounts and lines, and accepts. Cases that change the country, a table or a
 * trigger put it back before the next one runs, except the last, which removes the exchange rates
 * for good.
 */
#include "DKBooleanField.h"
#include "DKDateField.h"
#include "DKForeignComponent.h"
#include "DKForeignTextField.h"
#include "DKRegularField.h"
#include "DKTextField.h"
#include "FileTestSupport.h"
#include "NKComponentBase.h"
#include "NKItemRoles.h"
#include "NKOtherTill.h"
#include "NKTaxesTestSession.h"
#include "NKTestButtons.h"
#include "NKTestMainWindow.h"
#include "NKTestMessageBoxes.h"
#include "NKTestServerSession.h"
#include "ScreenshotTestSupport.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QtTest>

namespace {

// Upper limit for a single wait on the server. The waits poll a condition and end as soon as it
// holds, so a large value costs time only when an answer fails to come.
constexpr int answerTimeoutMs = 20000;
const QString noteForm = QStringLiteral("FormDiscountsDevolutions");
const QString linesForm = QStringLiteral("FormDiscountsDevolutionsDetail");
// Lies in a month the form accepts. noteChecks sets 2 April 2021 instead to get the date refused.
const QDate noteDate(2021, 3, 15);

// The forms a note names, and the user may read and write all of them
// unless a test says otherwise.
const QStringList& noteForms()
{
    // Built on the first call and kept, so the reference stays good for the whole run. The main
    // session and the other client both grant themselves this same list.
    static const QStringList names{
        noteForm, linesForm, QStringLiteral("FormAccountEntry"), QStringLiteral("FormAccountEntryDetail"),
        QStringLiteral("FormAccountEntryDetailCC"), QStringLiteral("FormAccountsPayable"),
        QStringLiteral("FormAccountsPayableDetail"), QStringLiteral("FormAccountsReceivable"),
        QStringLiteral("FormSalesLedger"), QStringLiteral("FormPurchasesLedger"),
        QStringLiteral("FormExchangeRate"), QStringLiteral("FormExchangeRateDetail"),
        QStringLiteral("FormFiscalMonth"), QStringLiteral("FormAccountingConfig"),
        QStringLiteral("FormAccount"), QStringLiteral("FormAccountStructure"),
        QStringLiteral("FormAccountCostCenterType"), QStringLiteral("FormCostCenter"),
        QStringLiteral("FormSalesPlace"), QStringLiteral("FormAccountsPayableConcept"),
        QStringLiteral("FormAccountsReceivableConcept"), QStringLiteral("FormIncomeConcept"),
        QStringLiteral("FormAuthorizationControl"), QStringLiteral("FormCompany"),
        QStringLiteral("FormCurrency"), QStringLiteral("FormContext"), QStringLiteral("FormItem"),
        QStringLiteral("FormItemMovement"), QStringLiteral("FormItemMovementConsolidated"),
        QStringLiteral("FormPettyCash"), QStringLiteral("FormPettyCashMovement")};
    return names;
}

// Looks the key up into the form's key field; false when no answer came.
bool takeInvoice(NKComponentBase* form, const QString& fieldName, const QString& key)
{
    // findChild gives null when the form has no foreign field of that name, and the caller then
    // gets false instead of a crash.
    auto* invoice = form->findChild<DKForeignTextField*>(fieldName);
    if (!invoice)
        return false;
    // Setting the key and starting the lookup are two steps. The wait ends when the status leaves
    // Searching, whatever the outcome: an annulled or unknown invoice also returns true, so a case
    // that cares must check for Valid or Invalid itself.
    invoice->setCurrentValue(key);
    invoice->prepareForeignValidation();
    return QTest::qWaitFor([invoice] { return invoice->status() != DKForeignTextField::Searching; },
                           answerTimeoutMs);
}

// A new note of that kind, dated and in context 1, once its exchange rate
// is in; false when the form refused to add or the rate did not come.
bool startNote(NKComponentBase* form, bool received)
{
    // The form is asked whether it may add before addSetup prepares the new note. It refuses, for
    // one, when there is no exchange rate sheet.
    if (!form->addCondition())
        return false;
    form->addSetup();
    auto* kind = form->findChild<DKBooleanField*>(QStringLiteral("xbfIsReceived"));
    // A click toggles the field, so it is made only when the kind differs from the wanted one.
    // Clicking regardless would turn a note that is already right into the other kind.
    if (kind->isChecked() != received)
        kind->click();
    // Catches a click that did not take, for example on a disabled field, before anything is
    // filled into a note of the wrong kind.
    if (kind->isChecked() != received)
        return false;
    form->findChild<DKDateField*>(QStringLiteral("xdfDate"))->setDate(noteDate);
    if (!takeInvoice(form, QStringLiteral("xftContext"), QStringLiteral("1")))
        return false;
    // The rate is never typed here. It arrives by itself some time after the date and the context
    // are in, so the wait is on the field's value and not on a lookup started by this function.
    auto* rate = form->findChild<DKForeignTextField*>(QStringLiteral("xftExchangeRate"));
    return QTest::qWaitFor([rate] { return !rate->currentValue().isEmpty(); }, answerTimeoutMs);
}

// The other client of numberTakenByAnotherClientIsRefused, a process of its
// own logged in to that test's server: it saves an issued note of sales
// invoice 1; false when it could not send it or got no answer (started by
// NKOtherTill::run).
bool saveNoteAsAnotherClient(quint16 port, const QString& database, const QString& work)
{
    // The parameter belongs to the signature that NKOtherTill::run calls, and this client needs no
    // extra word about its task.
    Q_UNUSED(work)
    NKTaxesTestSession session;
    // Joins the server and database of the running test, so that both clients compete for the same
    // authorization number. It has to come before start, which logs in.
    session.joinServer(port, database);
    QString error;
    if (!session.start(&error)) {
        qWarning() << "The other client did not log in:" << error;
        return false;
    }
    // Access is granted per session host, so this process repeats the grant that initTestCase
    // makes for the main one.
    session.host().grantFullAccess(noteForms());
    NKComponentBase* form = session.form(noteForm);
    // The accounting configuration is opened before the note form, in the same order as in
    // initTestCase. The conditions are tried from left to right, so a missing form is never passed
    // to open.
    if (!form || !session.open(session.form(QStringLiteral("FormAccountingConfig"))) || !session.open(form))
        return false;
    if (!startNote(form, false) || !takeInvoice(form, QStringLiteral("xftSalesLedger"), QStringLiteral("1")))
        return false;
    return session.accept(form);
}

} // namespace

// Discount and return notes against the stand-in server over real TCP: the
// form and its lines, the totals by country, and the records a note books
// in its own save (payable or receivable, entry, authorization number), a
// save refused by the server and repeated, and the link to the payable
// opened by the user's read access.
class tst_FormDiscountsDevolutions : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs these slots in the order they are declared, and a case with a _data partner once
    // per row. initTestCase and cleanupTestCase frame the whole run, while init comes before every
    // case and every row.
    void initTestCase();
    void cleanupTestCase();
    void init();

    void describesItself();
    void totals_data();
    void totals();
    void countryCaptions_data();
    void countryCaptions();
    void lineOfTheSalesNote_data();
    void lineOfTheSalesNote();
    void kindToggleEmptiesTheInvoice();
    void issuedNoteNeedsLines();
    void annulledInvoiceIsRefused();
    void noteChecks_data();
    void noteChecks();
    void issuedNoteBooksItsRecords();
    void counterLineKeepsTheSalesEntrysDecimals();
    void receivedNoteBooksItsRecords();
    void refusedSaveIsRepeatedWithTheSameRecords();
    void refusedPayableLineLandsOnceAccepted();
    void numberTakenByAnotherClientIsRefused();
    void placeWithoutNotesAuthorizationIsRefused();
    void pictures();
    void storedNoteOpensItsPayableByReadAccess();
    void annulledNoteAnnulsItsRecords();
    void annulmentTakesItsOwnEntryWhateverIsShown();
    void addingNeedsAnExchangeRateSheet();

private:
    void setCountry(const QString& country, const QString& vat, const QString& it);
    // The issued note and the received note 77 saved by their cases first
    // unless earlier cases saved them (this case runs alone).
    void notesSavedBefore();
    void newNote(bool received);
    bool takeInvoice(const QString& fieldName, const QString& key);
    void type(const char* name, const QString& text);
    QString text(const char* name) const;
    // The one ActionRequest that saved a note, among the requests sent.
    static QString noteSave(const QStringList& sent);
    // "account|debit|credit" of the lines of the entry of that key, by account.
    QStringList entryLines(const QString& entry) const;
    QString noteValue(const QString& column, const QString& number) const;

    // Searches all descendants of the note form by object name and type. The result is null when
    // either does not match, and callers use it without a check, so a renamed widget has to be
    // renamed here too.
    template <class Widget>
    Widget* field(const QString& name) const
    {
        return _form->findChild<Widget*>(name);
    }

    // Owns the session from which the two form pointers below are taken. They stay usable only as
    // long as it lives.
    std::unique_ptr<NKTaxesTestSession> _session;
    NKComponentBase* _form = nullptr;
    NKComponentBase* _lines = nullptr;
};

void tst_FormDiscountsDevolutions::initTestCase()
{
    // The accounting test modules are shared with the tests of that folder, and notemodules adds
    // what the notes need on top of them.
    const QString accounting = FileTestSupport::sourcePath("tests/forms/accounting") + QLatin1Char('/');
    _session = std::make_unique<NKTaxesTestSession>(
        QStringList{accounting + QStringLiteral("modules"), accounting + QStringLiteral("entrymodules"),
                    FileTestSupport::sourcePath("tests/forms/taxes/notemodules")});
    QString error;
    QVERIFY2(_session->start(&error), qPrintable(error));
    // Rights are in place before the forms are opened, so that no form starts with a link closed
    // for lack of access.
    _session->host().grantFullAccess(noteForms());
    _form = _session->form(noteForm);
    _lines = _session->form(linesForm);
    QVERIFY(_form && _lines);
    // Opened ahead of the note form, which books entries and so works with the accounting
    // configuration.
    QVERIFY(_session->open(_session->form(QStringLiteral("FormAccountingConfig"))));
    QVERIFY(_session->open(_form));
}

void tst_FormDiscountsDevolutions::cleanupTestCase()
{
    // Both pointers lead into the session, so they are dropped before it is destroyed.
    _form = nullptr;
    _lines = nullptr;
    _session.reset();
}

void tst_FormDiscountsDevolutions::init()
{
    // Empties the host's collected messages, so that a text found by a case was logged by that
    // case and not by an earlier one.
    _session->clearRecords();
}

// Changes the country and both tax rates in the database and makes the client read them again. The
// values go into the SQL without quotes, so they must be numeric texts such as "176", "10" and
// "5". The updates have no WHERE and reach every row of the two tables.
void tst_FormDiscountsDevolutions::setCountry(const QString& country, const QString& vat,
                                              const QString& it)
{
    _session->rows(QStringLiteral("UPDATE agnRegionConfig SET codCountry = %1").arg(country));
    _session->rows(QStringLiteral("UPDATE txsTaxesConfig SET fldVATPercent = %1, fldTransactionTaxPercent = %2")
                       .arg(vat, it));
    // The client keeps working with the configuration it has loaded. Without these two reloads the
    // next note would still be calculated with the former country and rates.
    QVERIFY(NKTaxesTestSession::reload(_session->form(QStringLiteral("FormRegionConfig"))));
    QVERIFY(NKTaxesTestSession::reload(_session->form(QStringLiteral("FormTaxesConfig"))));
}

void tst_FormDiscountsDevolutions::newNote(bool received)
{
    // Fails the running case when the note cannot be started, with the form left as far as
    // startNote got.
    QVERIFY(startNote(_form, received));
    QCOMPARE(field<DKBooleanField>("xbfIsReceived")->isChecked(), received);
}

bool tst_FormDiscountsDevolutions::takeInvoice(const QString& fieldName, const QString& key)
{
    // The leading :: reaches the free function. Without it the name would resolve to this
    // two-argument member and the call would not compile.
    return ::takeInvoice(_form, fieldName, key);
}

// Replaces the content of a line edit the way a user would, key by key, so that the reactions to
// typing, such as new totals, run as well. An empty text just leaves the field cleared.
void tst_FormDiscountsDevolutions::type(const char* name, const QString& text)
{
    auto* edit = field<QLineEdit>(QLatin1String(name));
    edit->clear();
    QTest::keyClicks(edit, text);
}

QString tst_FormDiscountsDevolutions::text(const char* name) const
{
    return field<QLineEdit>(QLatin1String(name))->text();
}

// Picks the requests that name the notes' table and also hold an insert. Only a single match is
// returned: with none, or with two because the note was sent twice, the result is empty and the
// caller's check fails.
QString tst_FormDiscountsDevolutions::noteSave(const QStringList& sent)
{
    const QStringList saves =
        sent.filter(QStringLiteral("<Table>txsDiscountsDevolutions</Table>")).filter(QStringLiteral("<RuradaDBInsert"));
    return saves.size() == 1 ? saves.first() : QString();
}

QStringList tst_FormDiscountsDevolutions::entryLines(const QString& entry) const
{
    // Each line becomes one text. The format %g drops trailing zeros, so a debit of 130.0 on
    // account 212 reads "212|130|0", but it keeps just six significant digits: 1130.125 would lose
    // its last decimal. Amounts that need more are read with a query of their own.
    return _session->rows(QStringLiteral("SELECT codAccount || '|' || printf('%g', fldDebit) || '|' || "
                                         "printf('%g', fldCredit) FROM actAccountEntryDetail "
                                         "WHERE codAccountEntry = %1 ORDER BY codAccount")
                              .arg(entry));
}

// Calls the two saving cases as plain functions when their notes are missing. An issued note of
// any number will do, whereas the received one must be number 77, since later cases look it up by
// that number. The messages of these saves are cleared at the end, so the caller starts with an
// empty log.
void tst_FormDiscountsDevolutions::notesSavedBefore()
{
    if (_session->rows("SELECT COUNT(*) FROM txsDiscountsDevolutions WHERE fldIsReceived = 0").value(0) == "0")
        issuedNoteBooksItsRecords();
    if (noteValue("pkyDiscountsDevolutions", "77").isEmpty())
        receivedNoteBooksItsRecords();
    _session->clearRecords();
}

// Gives one column of the note with that number. An empty result means either that there is no
// such note or that the column is NULL, which lets cases use it both to fetch a key and to prove
// that nothing was saved.
QString tst_FormDiscountsDevolutions::noteValue(const QString& column, const QString& number) const
{
    return _session
        ->rows(QStringLiteral("SELECT COALESCE(%1, '') FROM txsDiscountsDevolutions WHERE fldNumber = '%2'")
                   .arg(column, number))
        .value(0);
}

void tst_FormDiscountsDevolutions::describesItself()
{
    QCOMPARE(_form->componentType(), int(NKComponentBase::Transaction));
    QCOMPARE(_form->title(), QString("Descuentos / Devoluciones"));
    QCOMPARE(_form->dbTable(), QString("txsDiscountsDevolutions"));
    // A stored note can be looked at and annulled but not edited.
    QVERIFY(!_form->editCondition());
    QCOMPARE(_lines->componentType(), int(NKComponentBase::Detail));
    QCOMPARE(_lines->title(), QString("Detalle"));
    QCOMPARE(_lines->masterComponent(), noteForm);
    QCOMPARE(_lines->dbTable(), QString("txsDiscountsDevolutionsDetail"));
    const QList<QPair<QString, QString>> columns{{"FLDKey", "pkyDiscountsDevolutions"},
                                                 {"FLDDate", "fldDate"},
                                                 {"FLDCurrency", "codCurrency"},
                                                 {"FLDAccountEntry", "codAccountEntry"},
                                                 {"FLDNetTotal", "fldNetTotal"}};
    // Other forms ask for a column by a general name, and the answer must be the exact name in the
    // table.
    for (const auto& column : columns)
        QCOMPARE(_form->processRequestExec(column.first, QVariant()).toString(), column.second);
    // An unknown request gives an invalid QVariant, not an empty text that could be mistaken for a
    // column name.
    QVERIFY(!_form->processRequestExec("Unknown", QVariant()).isValid());
    // The spaces at the end belong to the caption, so the comparison includes them.
    QCOMPARE(field<DKBooleanField>("xbfIsReceived")->text(), QString("Nota de crédito recibida?     "));
    QCOMPARE(field<QLabel>("lblSalesLedger")->text(), QString("Factura de venta:"));
    QCOMPARE(field<QLabel>("lblPurchasesLedger")->text(), QString("Factura de compra:"));
    // Lines come from the sales invoice, so the buttons to add and delete them by hand stay
    // hidden.
    QVERIFY(_lines->findChild<QWidget*>("tbtAdd")->isHidden());
    QVERIFY(_lines->findChild<QWidget*>("tbtDelete")->isHidden());
}

void tst_FormDiscountsDevolutions::totals_data()
{
    QTest::addColumn<QString>("country");
    QTest::addColumn<QString>("vat");
    QTest::addColumn<QString>("it");
    QTest::addColumn<QString>("exempt");
    QTest::addColumn<QString>("net");
    QTest::addColumn<QString>("reduced");
    QTest::addColumn<QString>("gross");
    QTest::addColumn<QString>("tax");
    QTest::addColumn<QString>("reducedTax");
    // Expected status of the gross and exempt fields. It is kept apart from the amounts because
    // the totals are still calculated when an amount is not acceptable.
    QTest::addColumn<bool>("grossValid");
    QTest::addColumn<bool>("exemptValid");
    // Country "1": the tax on top of the net amount.
    QTest::newRow("1: 13 % of 100") << "1" << "13" << "3" << "" << "100" << "" << "100" << "13" << "0"
                                    << true << true;
    // Gross is 20 + 200 = 220, while the 13 % is taken from the 200 alone and gives 26.
    QTest::newRow("1: exempt counts in the gross only")
        << "1" << "13" << "3" << "20" << "200" << "" << "220" << "26" << "0" << true << true;
    // Country "176": the taxes the amounts contain, at 10 % and at 5 %.
    QTest::newRow("176: 10 % in 110, 5 % in 105")
        << "176" << "10" << "5" << "7" << "110" << "105" << "222" << "10" << "5" << true << true;
    // A contained tax is the amount times rate / (100 + rate): 105 * 5 / 105 = 5, and in the row
    // above 110 * 10 / 110 = 10 with a gross of 7 + 110 + 105 = 222. The empty 10 % amount counts
    // as zero.
    QTest::newRow("176: only the reduced rate")
        << "176" << "10" << "5" << "" << "" << "105" << "105" << "0" << "5" << true << true;
    // Any other country charges no tax.
    QTest::newRow("other country") << "68" << "13" << "3" << "5" << "100" << "" << "105" << "0" << "0"
                                   << true << true;
    // Gross is -50 + 10 = -40 and the tax 13 % of 10 = 1.3. Both the exempt amount and the gross
    // it pulls below zero are marked invalid, while the net amount stays valid.
    QTest::newRow("negative exempt") << "1" << "13" << "3" << "-50" << "10" << "" << "-40" << "1.3"
                                     << "0" << false << false;
}

void tst_FormDiscountsDevolutions::totals()
{
    QFETCH(QString, country);
    QFETCH(QString, vat);
    QFETCH(QString, it);
    // The country is set before the note is started, so the note begins under the rates of this
    // row.
    setCountry(country, vat, it);
    // A received note, because the net amount can be typed only there. On an issued one the field
    // is disabled.
    newNote(true);
    QFETCH(QString, exempt);
    QFETCH(QString, net);
    QFETCH(QString, reduced);
    type("xrfExempt", exempt);
    type("xrfNetTotal", net);
    type("xrfNetTotalAlternative", reduced);
    // QTEST compares with the column of that name in the current row. The totals are read right
    // after typing, with no wait, as the form calculates them itself.
    QTEST(text("xrfGrossTotal"), "gross");
    QTEST(text("xrfTaxCredit"), "tax");
    QTEST(text("xrfTaxCreditAlternative"), "reducedTax");
    QTEST(field<DKRegularField>("xrfGrossTotal")->status(), "grossValid");
    QTEST(field<DKRegularField>("xrfExempt")->status(), "exemptValid");
    // The net amount must stay valid in every row, also when the exempt amount makes the gross
    // invalid.
    QVERIFY(field<DKRegularField>("xrfNetTotal")->status());
    // Later cases count on country 1 with 13 % and 3 %.
    setCountry("1", "13", "3");
}

void tst_FormDiscountsDevolutions::countryCaptions_data()
{
    QTest::addColumn<QString>("country");
    QTest::addColumn<QString>("authorization");
    QTest::addColumn<QString>("nit");
    QTest::addColumn<QString>("net");
    QTest::addColumn<QString>("tax");
    // One flag serves two widgets, the reduced net amount and the emission date label, since both
    // appear in the same country.
    QTest::addColumn<bool>("reducedShown");
    QTest::addColumn<bool>("controlCodeTyped");
    QTest::newRow("1") << "1" << "Autorización" << "NIT:" << "Total Neto:" << "Crédito Fiscal:" << false
                       << true;
    QTest::newRow("176") << "176" << "Timbrado" << "RUC:" << "Gravable 10%:" << "Impuesto 10%:" << true
                         << false;
}

void tst_FormDiscountsDevolutions::countryCaptions()
{
    QFETCH(QString, country);
    setCountry(country, "13", "5");
    newNote(true);
    QTEST(field<QLabel>("lblAuthorization")->text(), "authorization");
    QTEST(field<QLabel>("lblNIT")->text(), "nit");
    QTEST(field<QLabel>("lblNetTotal")->text(), "net");
    QTEST(field<QLabel>("lblTaxCredit")->text(), "tax");
    // isHidden tells whether the widget itself was hidden. isVisible would also be false when just
    // the window around it is not on screen.
    QTEST(!field<QWidget>("xrfNetTotalAlternative")->isHidden(), "reducedShown");
    QTEST(!field<QWidget>("lblEmissionDate")->isHidden(), "reducedShown");
    QTEST(field<QWidget>("xrfControlCode")->isEnabled(), "controlCodeTyped");
    // A note that is not yet saved has no payable or receivable to link to.
    QVERIFY(field<QWidget>("lblMovement")->isHidden());
    setCountry("1", "13", "3");
}

void tst_FormDiscountsDevolutions::lineOfTheSalesNote_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("discount");
    // 2 * 50 = 100 less 10 % leaves 90, and 11.7 is 13 % of that. The expected discount is the
    // amount taken off, 10, which here happens to equal the percentage.
    QTest::newRow("2 at 50 less 10 %") << "101|2|50|10|90|0|11.7|Filtro de aceite|411|1|1|1130" << "10";
    // 1.2345678901 % of 1 is 0.012345678901, which at ten decimals becomes 0.0123456789. This row
    // tells the amount from the percentage and shows that the discount is not cut to two decimals.
    QTest::newRow("ten decimals") << "101|1|1|1.2345678901|1|0|0.13|Filtro de aceite|411|1|1|1130"
                                  << "0.0123456789";
}

void tst_FormDiscountsDevolutions::lineOfTheSalesNote()
{
    newNote(false);
    QStandardItemModel* lines = _lines->componentObjectModel();
    // Starts from an empty model, so that the row counts below speak only of the lines added here.
    _lines->processRequestExec("Clear", QVariant());
    QCOMPARE(lines->rowCount(), 0);
    // A line short of one value changes nothing, here or in the note.
    _lines->processRequestExec("AddLine", "101|2|50|10|90|0|11.7|Filtro de aceite|411|1|7");
    // A complete line has twelve values separated by bars. The one just sent has eleven and must
    // be dropped whole.
    QCOMPARE(lines->rowCount(), 0);
    QVERIFY(_form->processRequestExec("SetNetTotal", QString()).isNull());
    QFETCH(QString, line);
    _lines->processRequestExec("AddLine", line);
    QCOMPARE(lines->rowCount(), 1);
    // Column 2 carries the item in several roles: the bare key as the value, key and name as the
    // shown text, and the item's account in a role of its own.
    QCOMPARE(lines->item(0, 2)->data(NKItemRoles::ValueRole).toString(), QString("101"));
    QCOMPARE(lines->item(0, 2)->text(), QString("101 - Filtro de aceite"));
    QCOMPARE(lines->item(0, 2)->data(Qt::UserRole + 100).toString(), QString("411"));
    QCOMPARE(lines->item(0, 2)->data(NKItemRoles::ValidRole).toString(), QString("1"));
    // The discount comes in as a percentage, the fourth value of the line, and is kept as an
    // amount.
    QTEST(lines->item(0, 5)->data(NKItemRoles::ValueRole).toString(), "discount");
    // The seventh value, the tax, is shown as it came in, so the cell has to match the text
    // exactly.
    QCOMPARE(lines->item(0, 8)->text(), line.split('|').at(6));
    _lines->processRequestExec("Clear", QVariant());
    QCOMPARE(lines->rowCount(), 0);
}

void tst_FormDiscountsDevolutions::kindToggleEmptiesTheInvoice()
{
    newNote(false);
    QVERIFY(takeInvoice("xftSalesLedger", "1"));
    QVERIFY(!field<QWidget>("xftSalesLedger")->isHidden());
    QVERIFY(field<QWidget>("xftPurchasesLedger")->isHidden());
    // An issued note takes its amounts from the sales invoice, so they cannot be typed.
    QVERIFY(!field<QWidget>("xrfNetTotal")->isEnabled());
    field<DKBooleanField>("xbfIsReceived")->click();
    // Read directly after the click: the toggle itself empties the invoice, with no answer from
    // the server needed.
    QVERIFY(field<DKForeignTextField>("xftSalesLedger")->currentValue().isEmpty());
    QVERIFY(field<QWidget>("xftSalesLedger")->isHidden());
    QVERIFY(!field<QWidget>("xftPurchasesLedger")->isHidden());
    QVERIFY(field<QWidget>("xrfNetTotal")->isEnabled());
    QVERIFY(text("xrfNumber").isEmpty());
    // The sales note's lines go with its invoice: a supplier's note saved
    // now stores none of them.
    QCOMPARE(_lines->componentObjectModel()->rowCount(), 0);
    // Back to an issued note, the lines come with the invoice chosen again.
    field<DKBooleanField>("xbfIsReceived")->click();
    // Toggling back does not bring the former lines back. They return only with a new lookup of
    // the invoice, which has two.
    QCOMPARE(_lines->componentObjectModel()->rowCount(), 0);
    QVERIFY(takeInvoice("xftSalesLedger", "1"));
    QCOMPARE(_lines->componentObjectModel()->rowCount(), 2);
}

void tst_FormDiscountsDevolutions::issuedNoteNeedsLines()
{
    newNote(false);
    QVERIFY(takeInvoice("xftSalesLedger", "1"));
    // With the two lines of the invoice in place the detail form agrees to be saved. This shows
    // that the refusal below is due to the missing lines alone.
    QVERIFY(_lines->validateFormRecord(nullptr));
    _lines->processRequestExec("Clear", QVariant());
    // Cleared here so that the message can only come from the next validation.
    _session->clearRecords();
    QVERIFY(!_lines->validateFormRecord(nullptr));
    QVERIFY(_session->host().logTexts().contains("No es posible grabar. El detalle no posee ninguna fila"));
    // A supplier's note has no lines of its own.
    field<DKBooleanField>("xbfIsReceived")->click();
    // The model is still empty at this point, so what makes the validation pass is the change of
    // kind.
    QVERIFY(_lines->validateFormRecord(nullptr));
}

void tst_FormDiscountsDevolutions::annulledInvoiceIsRefused()
{
    newNote(false);
    // The lookup itself succeeds for the annulled invoice 2. It is the field that turns Invalid,
    // with a label that gives the reason.
    QVERIFY(takeInvoice("xftSalesLedger", "2"));
    auto* invoice = field<DKForeignTextField>("xftSalesLedger");
    QCOMPARE(invoice->status(), int(DKForeignTextField::Invalid));
    QCOMPARE(invoice->labelText(), QString("Factura anulada"));
    // There is no sales invoice 77. The status is the same as for an annulled one, so just the
    // label tells the two apart.
    QVERIFY(takeInvoice("xftSalesLedger", "77"));
    QCOMPARE(invoice->status(), int(DKForeignTextField::Invalid));
    QCOMPARE(invoice->labelText(), DKForeignTextField::notFoundText());
}

void tst_FormDiscountsDevolutions::noteChecks_data()
{
    QTest::addColumn<QString>("invoice");
    QTest::addColumn<QString>("net");
    QTest::addColumn<QString>("reduced");
    QTest::addColumn<QDate>("date");
    // The message the form must log. An empty one means that the note has to pass.
    QTest::addColumn<QString>("message");
    // Each refused row breaks one rule and keeps the rest in order, so the message can be traced
    // to that rule.
    QTest::newRow("closed month") << "1" << "100" << "" << QDate(2021, 4, 2) << "Fecha no autorizada";
    QTest::newRow("no invoice") << "" << "100" << "" << noteDate << "Se debe seleccionar una factura válida";
    // The case always types an exempt amount of 10, so the gross is 10 here and not zero. The note
    // is still refused because neither taxed amount is filled.
    QTest::newRow("exempt only") << "1" << "" << "" << noteDate << "El total no puede ser cero";
    QTest::newRow("5 % only passes") << "1" << "" << "105" << noteDate << "";
}

void tst_FormDiscountsDevolutions::noteChecks()
{
    newNote(true);
    QFETCH(QString, invoice);
    // With an empty key the lookup is skipped and the invoice field stays as the new note left it.
    if (!invoice.isEmpty())
        QVERIFY(takeInvoice("xftPurchasesLedger", invoice));
    QFETCH(QString, net);
    QFETCH(QString, reduced);
    QFETCH(QDate, date);
    QFETCH(QString, message);
    // Typed after the invoice was taken, because taking it fills the amounts. In the other order
    // the invoice would overwrite what the row asks for.
    type("xrfNetTotal", net);
    type("xrfNetTotalAlternative", reduced);
    type("xrfExempt", "10");
    type("xrfNumber", "12");
    type("xrfAuthorization", "3004001");
    // Replaces the date set by startNote, which was needed to get an exchange rate first.
    field<DKDateField>("xdfDate")->setDate(date);
    _session->clearRecords();
    // One comparison covers both outcomes: the validation must succeed exactly when the row
    // expects no message.
    QCOMPARE(_form->validateFormRecord(nullptr), message.isEmpty());
    if (!message.isEmpty())
        QVERIFY2(_session->host().logTexts().contains(message),
                 qPrintable(_session->host().logTexts().join("; ")));
}

void tst_FormDiscountsDevolutions::issuedNoteBooksItsRecords()
{
    newNote(false);
    QVERIFY(takeInvoice("xftSalesLedger", "1"));
    QCOMPARE(field<DKForeignTextField>("xftSalesLedger")->status(), int(DKForeignTextField::Valid));
    // The amounts come from the sales invoice: 1000 net and 130 tax make 1130.
    QCOMPARE(text("xrfGrossTotal").toDouble(), 1130.0);
    QCOMPARE(text("xrfNetTotal").toDouble(), 1000.0);
    QCOMPARE(text("xrfTaxCredit").toDouble(), 130.0);
    QCOMPARE(text("xrfNIT"), QString("4455667"));
    // The sales note's lines, the last one on top.
    QStandardItemModel* lines = _lines->componentObjectModel();
    QCOMPARE(lines->rowCount(), 2);
    // Each line is put above the earlier ones, so item 102 is in row 0 and item 101, with its
    // discount of 10, in row 1.
    QCOMPARE(lines->item(0, 2)->data(NKItemRoles::ValueRole).toString(), QString("102"));
    QCOMPARE(lines->item(1, 5)->data(NKItemRoles::ValueRole).toString(), QString("10"));
    field<DKTextField>("xtfDescription")->setPlainText("Dev");
    // Read before accepting, because the save moves the counter on. The note must get exactly this
    // number.
    const QString next = _session->rows("SELECT fldNextNumber FROM txsAuthorizationControl WHERE "
                                        "pkyAuthorizationControl = 3").value(0);
    QVERIFY2(_session->accept(_form), qPrintable(_session->host().logTexts().join("; ")));

    // Lookups are sent as requests too, so the save has to be picked out of all that went out.
    const QString request = noteSave(_session->takeSentRequests());
    QVERIFY2(!request.isEmpty(), "the note and its records go in one request");
    for (const char* table : {"txsDiscountsDevolutionsDetail", "payAccountsPayable", "payAccountsPayableDetail",
                              "actAccountEntry", "actAccountEntryDetail", "txsAuthorizationControl"})
        QVERIFY2(request.contains(QStringLiteral("<Table>%1</Table>").arg(table)), table);
    // The counter is raised by an expression that the server evaluates, not by a number worked out
    // in the client.
    QVERIFY(request.contains("fldNextNumber + 1"));
    // The payable and the entry get their keys only when the server inserts them. Until then the
    // request refers to them by table and position, and the checks further down follow the real
    // keys stored in the note.
    QVERIFY(request.contains("LID - payAccountsPayable - 0"));
    QVERIFY(request.contains("LID - actAccountEntry - 0"));

    // What landed: the note numbered from the authorization, which moved on.
    const QString key = noteValue("pkyDiscountsDevolutions", next);
    QVERIFY2(!key.isEmpty(), qPrintable(_session->host().logTexts().join("; ")));
    // The note keeps a copy of the authorization text and not just a link to the control record.
    QCOMPARE(noteValue("fldAuthorization", next), QString("29040011009"));
    QCOMPARE(_session->rows("SELECT fldNextNumber FROM txsAuthorizationControl WHERE pkyAuthorizationControl = 3"),
             QStringList{QString::number(next.toInt() + 1)});
    QCOMPARE(_session->rows(QStringLiteral("SELECT COUNT(*) FROM txsDiscountsDevolutionsDetail WHERE "
                                           "codDiscountsDevolutions = %1").arg(key)),
             QStringList{"2"});
    // The payable owes the customer the sales note's total.
    const QString payable = noteValue("codAccountPayable", next);
    // rows gives one text per record with its columns joined by bars. The last two columns lead
    // from the payable back to the form and the key of the note that created it.
    QCOMPARE(_session->rows(QStringLiteral("SELECT fldDocumentNumber, codConcept, codSupplier, printf('%g', fldTotal), "
                                           "fldParentComponent, cosComponentKey FROM payAccountsPayable "
                                           "WHERE pkyAccountsPayable = %1").arg(payable)),
             QStringList{QStringLiteral("DDS--%1|1|3|1130|FormDiscountsDevolutions|%2").arg(next, key)});
    // A single line carries the whole 1130, however many lines the note has.
    QCOMPARE(_session->rows(QStringLiteral("SELECT codExpensesConcept, codDocumentType, printf('%g', fldAmount) FROM "
                                           "payAccountsPayableDetail WHERE codAccountsPayable = %1").arg(payable)),
             QStringList{"3|6|1130"});
    // The entry reverses the sales entry's credits against the concept's account.
    const QString entry = noteValue("codAccountEntry", next);
    // The sale credited 130 to account 212 and 1000 to account 411. The note debits both and
    // credits their sum, 1130, to account 213, so the entry balances.
    QCOMPARE(entryLines(entry), QStringList({"212|130|0", "213|0|1130", "411|1000|0"}));
    // The counter line on top, then the sale's credits in reverse order.
    QCOMPARE(_session->rows(QStringLiteral("SELECT codAccount FROM actAccountEntryDetail WHERE "
                                           "codAccountEntry = %1 ORDER BY pkyAccountEntryDetail").arg(entry)),
             QStringList({"213", "212", "411"}));
    // The entry carries the same document number as the payable and the same way back to the note.
    QCOMPARE(_session->rows(QStringLiteral("SELECT fldDocumentNumber, codType, fldParentComponent, cosComponentKey "
                                           "FROM actAccountEntry WHERE pkyAccountEntry = %1").arg(entry)),
             QStringList{QStringLiteral("DDS--%1|1|FormDiscountsDevolutions|%2").arg(next, key)});
}

// The sales entry's credits are reversed as stored and the counter line
// takes their sum at ten decimals: the accounting decimals round neither.
void tst_FormDiscountsDevolutions::counterLineKeepsTheSalesEntrysDecimals()
{
    // Detail 3 is the credit of 130 on account 212 in the entry of sales invoice 1.
    const QString credit = "UPDATE actAccountEntryDetail SET fldCredit = %1 WHERE pkyAccountEntryDetail = 3";
    // A third decimal is what reveals rounding: at two decimals 130.125 could not survive.
    _session->rows(credit.arg("130.125"));
    newNote(false);
    QVERIFY(takeInvoice("xftSalesLedger", "1"));
    field<DKTextField>("xtfDescription")->setPlainText("Dev");
    const QString next = _session->rows("SELECT fldNextNumber FROM txsAuthorizationControl WHERE "
                                        "pkyAuthorizationControl = 3").value(0);
    // The result is kept and checked only after the sales entry has its 130 back. A check made
    // here would leave the case on failure and hand the changed entry to later cases.
    const bool saved = _session->accept(_form);
    _session->rows(credit.arg("130"));
    QVERIFY2(saved, qPrintable(_session->host().logTexts().join("; ")));
    // Four decimals are printed because %g would shorten the sum. 1000 + 130.125 gives 1130.1250
    // on the counter line.
    QCOMPARE(_session->rows(QStringLiteral("SELECT codAccount || '|' || printf('%.4f', fldDebit) || '|' || "
                                           "printf('%.4f', fldCredit) FROM actAccountEntryDetail "
                                           "WHERE codAccountEntry = %1 ORDER BY codAccount")
                                .arg(noteValue("codAccountEntry", next))),
             QStringList({"212|130.1250|0.0000", "213|0.0000|1130.1250", "411|1000.0000|0.0000"}));
}

void tst_FormDiscountsDevolutions::receivedNoteBooksItsRecords()
{
    newNote(true);
    QVERIFY(takeInvoice("xftPurchasesLedger", "1"));
    // Purchase invoice 1 brings 500 net and 65 tax, together 565, and its supplier as the company.
    QCOMPARE(text("xrfGrossTotal").toDouble(), 565.0);
    QCOMPARE(text("xrfTaxCredit").toDouble(), 65.0);
    QCOMPARE(field<DKForeignTextField>("xftCompany")->currentValue(), QString("4"));
    // The number and the authorization of a received note are the supplier's, so they are typed.
    // Accordingly the request must not touch the company's own authorization counter.
    type("xrfNumber", "77");
    type("xrfAuthorization", "3004001");
    QVERIFY2(_session->accept(_form), qPrintable(_session->host().logTexts().join("; ")));
    const QString request = noteSave(_session->takeSentRequests());
    QVERIFY(!request.isEmpty());
    QVERIFY(request.contains("<Table>colAccountsReceivable</Table>"));
    QVERIFY(request.contains("LID - colAccountsReceivable - 0"));
    // The two kinds exclude each other: a received note creates a receivable and no payable.
    QVERIFY(!request.contains("<Table>payAccountsPayable</Table>"));
    QVERIFY(!request.contains("<Table>txsAuthorizationControl</Table>"));

    const QString key = noteValue("pkyDiscountsDevolutions", "77");
    const QString receivable = noteValue("codAccountReceivable", "77");
    QVERIFY(!receivable.isEmpty());
    // Balance and total are both 565, as nothing has been collected yet. The company of the note,
    // 4, becomes the client of the receivable.
    QCOMPARE(_session->rows(QStringLiteral("SELECT fldDocumentNumber, codConcept, codIncomeConcept, codClient, "
                                           "printf('%g', fldTotal), printf('%g', fldBalance), cosComponentKey "
                                           "FROM colAccountsReceivable WHERE pkyAccountsReceivable = %1").arg(receivable)),
             QStringList{QStringLiteral("DDS--77|1|1|4|565|565|%1").arg(key)});
    // Debit the gross on the discounts, credit the net and the VAT.
    const QString entry = noteValue("codAccountEntry", "77");
    // Account 515 is debited with 565, which the credits of 500 on 412 and 65 on 113 add up to.
    QCOMPARE(entryLines(entry), QStringList({"113|0|65", "412|0|500", "515|565|0"}));
    QCOMPARE(_session->rows(QStringLiteral("SELECT printf('%g', SUM(fldDebit) - SUM(fldCredit)) FROM "
                                           "actAccountEntryDetail WHERE codAccountEntry = %1").arg(entry)),
             QStringList{"0"});
}

void tst_FormDiscountsDevolutions::refusedSaveIsRepeatedWithTheSameRecords()
{
    newNote(false);
    QVERIFY(takeInvoice("xftSalesLedger", "1"));
    const QString next = _session->rows("SELECT fldNextNumber FROM txsAuthorizationControl WHERE "
                                        "pkyAuthorizationControl = 3").value(0);
    // Counted rather than assumed, since earlier cases have left payables of their own.
    const int payables = _session->rows("SELECT COUNT(*) FROM payAccountsPayable").value(0).toInt();
    // While this row exists the server refuses notes with the text "Nota bloqueada". Deleting it
    // further down lifts the block without any change to the form.
    _session->rows("INSERT INTO txsTaxAlgorithm (pkyTaxAlgorithm, fldName, txtDescription) "
                   "VALUES (90, 'BLOQUEO', '')");
    // Throws away the requests sent while the note was being filled.
    _session->takeSentRequests();
    // accept is true even though the note is refused: it reports that the save was sent and
    // answered. Whether it landed has to be read from the messages and the tables.
    QVERIFY2(_session->accept(_form), qPrintable(_session->host().logTexts().join("; ")));
    const QString refused = noteSave(_session->takeSentRequests());
    QVERIFY(!refused.isEmpty());
    QVERIFY(_session->host().logTexts().join(" ").contains("Nota bloqueada"));
    QCOMPARE(_session->rows("SELECT COUNT(*) FROM payAccountsPayable").value(0).toInt(), payables);

    _session->rows("DELETE FROM txsTaxAlgorithm WHERE pkyTaxAlgorithm = 90");
    // Accepted again with no field touched in between, which is the condition for the filled
    // records to be reused.
    QVERIFY(_session->accept(_form));
    // The whole list is kept because two things are checked in it: the repeated save and the
    // absence of a new query for the sales entry.
    const QStringList sent = _session->takeSentRequests();
    const QString repeated = noteSave(sent);
    QVERIFY(!repeated.isEmpty());
    // Nothing changed in the note: the records filled for the refused save
    // go again as they were, the sales entry is not asked for again.
    QVERIFY(sent.filter("SELAccountEntry").isEmpty());
    // Captures one insert block of the payable. The lazy .*? stops at the first closing tag, and
    // the dot has to match line breaks because a block may span several lines.
    const QRegularExpression payableInsert(QStringLiteral("<RuradaDBInsert[^>]*>\\s*<Table>payAccountsPayable</Table>.*?</RuradaDBInsert>"),
                                           QRegularExpression::DotMatchesEverythingOption);
    QCOMPARE(payableInsert.match(repeated).captured(), payableInsert.match(refused).captured());
    // Without this check two failed matches would compare equal as empty texts and the comparison
    // above would prove nothing.
    QVERIFY(!payableInsert.match(repeated).captured().isEmpty());
    // Two attempts, one payable: the refused one left nothing behind.
    QCOMPARE(_session->rows("SELECT COUNT(*) FROM payAccountsPayable").value(0).toInt(), payables + 1);
    const QString entry = noteValue("codAccountEntry", next);
    QCOMPARE(entryLines(entry), QStringList({"212|130|0", "213|0|1130", "411|1000|0"}));
}

// The server refuses the payable's line once: nothing of the note lands,
// Accept may be pressed again, and then the payable and its one line land
// once, through the payable's own forms.
void tst_FormDiscountsDevolutions::refusedPayableLineLandsOnceAccepted()
{
    newNote(false);
    QVERIFY(takeInvoice("xftSalesLedger", "1"));
    const QString next = _session->rows("SELECT fldNextNumber FROM txsAuthorizationControl WHERE "
                                        "pkyAuthorizationControl = 3").value(0);
    const QString payables = QStringLiteral("SELECT COUNT(*) FROM payAccountsPayable");
    const QString lines = QStringLiteral("SELECT COUNT(*) FROM payAccountsPayableDetail");
    const int payablesBefore = _session->rows(payables).value(0).toInt();
    const int linesBefore = _session->rows(lines).value(0).toInt();
    // Aborts every insert into the payable's lines while it exists. The failure thus comes in the
    // middle of the save, after the note's request has been taken up, and not in the note's own
    // table.
    _session->rows("CREATE TRIGGER refusePayableLine BEFORE INSERT ON payAccountsPayableDetail "
                   "BEGIN SELECT RAISE(ABORT, 'Línea de la cuenta por pagar bloqueada'); END");
    QVERIFY(_session->accept(_form));
    QVERIFY2(_session->host().logTexts().join(" ").contains(QString::fromUtf8("Línea de la cuenta por pagar bloqueada")),
             qPrintable(_session->host().logTexts().join("; ")));
    // The payable itself was not what the server refused, yet it must be missing as well, because
    // the request lands whole or not at all.
    QCOMPARE(_session->rows(payables).value(0).toInt(), payablesBefore);
    QVERIFY(noteValue("pkyDiscountsDevolutions", next).isEmpty());
    // Accept may become available a moment after the answer, so the check repeats instead of
    // reading the state once.
    QTRY_VERIFY(field<QPushButton>("pbtAccept")->isEnabled());

    _session->rows("DROP TRIGGER refusePayableLine");
    // Removes the refused request from the list. Otherwise noteSave could find two saves and
    // return nothing.
    _session->takeSentRequests();
    QVERIFY2(_session->accept(_form), qPrintable(_session->host().logTexts().join("; ")));
    const QString request = noteSave(_session->takeSentRequests());
    // The records filled for the refused attempt must not pile up: the request holds the payable
    // and its line once each.
    QCOMPARE(request.count(QStringLiteral("<Table>payAccountsPayable</Table>")), 1);
    QCOMPARE(request.count(QStringLiteral("<Table>payAccountsPayableDetail</Table>")), 1);
    QCOMPARE(_session->rows(payables).value(0).toInt(), payablesBefore + 1);
    QCOMPARE(_session->rows(lines).value(0).toInt(), linesBefore + 1);
    const QString payable = noteValue("codAccountPayable", next);
    QCOMPARE(_session->rows(QStringLiteral("SELECT codExpensesConcept, codDocumentType, printf('%g', fldAmount) "
                                           "FROM payAccountsPayableDetail WHERE codAccountsPayable = %1")
                                .arg(payable)),
             QStringList{"3|6|1130"});
}

// Two clients read the same next number of the notes' authorization: this
// one's read is answered, then the other client saves its note, then this
// one's save arrives. The server refuses it whole with a reason; accepting
// again numbers the note and its records with the number that follows.
void tst_FormDiscountsDevolutions::numberTakenByAnotherClientIsRefused()
{
    newNote(false);
    QVERIFY(takeInvoice("xftSalesLedger", "1"));
    const QString authorization = QStringLiteral("SELECT fldNextNumber FROM txsAuthorizationControl WHERE "
                                                 "pkyAuthorizationControl = 3");
    // Suppose it is 12. The other client takes 12 and moves the counter to 13, this save is
    // refused, and accepting again takes 13 and leaves 14.
    const int next = _session->rows(authorization).value(0).toInt();
    const QString payables = QStringLiteral("SELECT COUNT(*) FROM payAccountsPayable");
    const int payablesBefore = _session->rows(payables).value(0).toInt();

    // Both flags are set in the handler below. They show that the other client really came in
    // between, without which the case would pass or fail for the wrong reason.
    bool otherRan = false;
    bool otherSaved = false;
    const auto connection = connect(&_session->host(), &NKTestMainWindow::requestSent, this,
                                    [&](const QString& request) {
        // Reacts to the query that reads the authorization's next number, recognised by its table
        // alias. The flag is raised before the other client starts, so a further read cannot start
        // a second one.
        if (otherRan || !request.contains(QStringLiteral("txsAuthorizationControl AS T1")))
            return;
        otherRan = true;
        otherSaved = NKOtherTill::run(_session->server().port(), _session->server().databasePath(), QString());
    });
    const bool answered = _session->accept(_form);
    // The handler refers to local variables by reference and must not run in the second accept, so
    // it is cut off as soon as the first one is over.
    disconnect(connection);
    QVERIFY(otherRan);
    QVERIFY(otherSaved);
    // The refused save was still answered, so accept has to be true here as well.
    QVERIFY(answered);

    // The other client's note holds the number; nothing of this save landed.
    QCOMPARE(_session->rows(QStringLiteral("SELECT COUNT(*) FROM txsDiscountsDevolutions WHERE fldIsReceived = 0 "
                                           "AND fldNumber = '%1'").arg(next)),
             QStringList{"1"});
    QVERIFY2(_session->host().logTexts().join(" ").contains("ya fue emitido con la dosificación: acepte de nuevo"),
             qPrintable(_session->host().logTexts().join("; ")));
    // The one new payable is the other client's.
    QCOMPARE(_session->rows(payables).value(0).toInt(), payablesBefore + 1);
    // Moved on once, by the other client. The refused save must not use up a number.
    QCOMPARE(_session->rows(authorization), QStringList{QString::number(next + 1)});

    // Accepting again takes the number that follows, in the note and its records.
    QVERIFY(_session->accept(_form));
    const QString taken = QString::number(next + 1);
    const QString payable = noteValue("codAccountPayable", taken);
    QVERIFY2(!payable.isEmpty(), qPrintable(_session->host().logTexts().join("; ")));
    // The document number is built again for the second attempt. Had the payable been sent as
    // first filled, it would still carry the number the other client took.
    QCOMPARE(_session->rows(QStringLiteral("SELECT fldDocumentNumber FROM payAccountsPayable WHERE "
                                           "pkyAccountsPayable = %1").arg(payable)),
             QStringList{QStringLiteral("DDS--%1").arg(taken)});
    QCOMPARE(_session->rows(QStringLiteral("SELECT fldDocumentNumber FROM actAccountEntry WHERE "
                                           "pkyAccountEntry = %1").arg(noteValue("codAccountEntry", taken))),
             QStringList{QStringLiteral("DDS--%1").arg(taken)});
    QCOMPARE(_session->rows(authorization), QStringList{QString::number(next + 2)});
    QCOMPARE(_session->rows(payables).value(0).toInt(), payablesBefore + 2);
}

void tst_FormDiscountsDevolutions::storedNoteOpensItsPayableByReadAccess()
{
    notesSavedBefore();
    // A failed check inside notesSavedBefore leaves only that function. Without this question the
    // case would go on with notes that are not there.
    if (QTest::currentTestFailed())
        return;
    QVERIFY(NKTaxesTestSession::reload(_form));
    // The number of an issued note depends on how far the counter has moved, so the oldest one is
    // looked up. The received note has the fixed number 77.
    const QString issued = _session->rows("SELECT pkyDiscountsDevolutions FROM txsDiscountsDevolutions "
                                          "WHERE fldIsReceived = 0 ORDER BY 1 LIMIT 1").value(0);
    const QString issuedNumber = _session->rows(QStringLiteral("SELECT fldNumber FROM txsDiscountsDevolutions "
                                                               "WHERE pkyDiscountsDevolutions = %1").arg(issued)).value(0);
    const QString received = noteValue("pkyDiscountsDevolutions", "77");
    auto* movement = field<DKForeignComponent>("xfcMovement");

    // An empty list takes away every right to the receivables, including reading. It is given back
    // below before the note is opened a second time.
    _session->host().setAccessList("FormAccountsReceivable", QStringList());
    QVERIFY(NKTestServerSession::edit(_form, received));
    // The one link field serves both kinds: it is pointed at the receivables for a received note
    // and at the payables for an issued one, and its label changes with it.
    QCOMPARE(movement->foreignComponentName(), QString("FormAccountsReceivable"));
    QCOMPARE(field<QLabel>("lblMovement")->text(), QString("CxC"));
    QCOMPARE(movement->currentValue(), noteValue("codAccountReceivable", "77"));
    QVERIFY2(!movement->isEnabled(), "no read access to the receivables: the link stays closed");
    _session->host().grantFullAccess({"FormAccountsReceivable"});
    // The note is opened again so that the link is set up under the new rights.
    QVERIFY(NKTestServerSession::edit(_form, received));
    QVERIFY(movement->isEnabled());
    // A stored note is annulled, never enabled again.
    QVERIFY(!_form->enableDisableValidation(true, false));

    // Created before the note is opened, so that lines arriving during the call are counted too.
    QSignalSpy linesArrived(_lines, &NKComponentBase::dataArrived);
    QVERIFY(NKTestServerSession::edit(_form, issued));
    QCOMPARE(movement->foreignComponentName(), QString("FormAccountsPayable"));
    QCOMPARE(field<QLabel>("lblMovement")->text(), QString("CxP"));
    QCOMPARE(movement->currentValue(), noteValue("codAccountPayable", issuedNumber));
    QVERIFY(movement->isEnabled());
    // The fields of a stored note are locked, the kind included, while the invoice field of its
    // kind is still shown.
    QVERIFY(!field<QWidget>("xrfNetTotal")->isEnabled());
    QVERIFY(!field<QWidget>("xbfIsReceived")->isEnabled());
    QVERIFY(!field<QWidget>("xftSalesLedger")->isHidden());
    // Its lines, as the server keeps them.
    QVERIFY(linesArrived.count() > 0 || linesArrived.wait(answerTimeoutMs));
    auto* grid = _lines->findChild<QAbstractItemView*>("xdvDiscountsDevolutionsDetail");
    QCOMPARE(grid->model()->rowCount(), 2);
    QVERIFY(ScreenshotTestSupport::save(_form, QStringLiteral("FormDiscountsDevolutions-stored.png")));
}

void tst_FormDiscountsDevolutions::placeWithoutNotesAuthorizationIsRefused()
{
    newNote(false);
    // Sales invoice 3 is a good invoice with one line. What is missing is an active authorization
    // for notes at its place, which comes to light only on accepting.
    QVERIFY(takeInvoice("xftSalesLedger", "3"));
    QCOMPARE(_lines->componentObjectModel()->rowCount(), 1);
    _session->clearRecords();
    // False this time, unlike after a refusal by the server, because the save never leaves the
    // client.
    QVERIFY(!_session->accept(_form));
    QVERIFY(_session->host().logTexts().contains(
        "No se encontró una dosificación activa para el local de ventas seleccionado"));
    // Without an authorization there is no number to take, so the field stays empty.
    QVERIFY(text("xrfNumber").isEmpty());
    QVERIFY(noteSave(_session->takeSentRequests()).isEmpty());
}

void tst_FormDiscountsDevolutions::pictures()
{
    newNote(false);
    QVERIFY(takeInvoice("xftSalesLedger", "1"));
    auto* grid = _lines->findChild<QAbstractItemView*>("xdvDiscountsDevolutionsDetail");
    QCOMPARE(grid->model()->rowCount(), 2);
    // A fixed size keeps the pictures comparable between runs.
    _form->resize(640, 760);
    QVERIFY(ScreenshotTestSupport::save(_form, QStringLiteral("FormDiscountsDevolutions.png")));
    // The issued note of sales invoice 1501: its two lines and totals.
    QCOMPARE((QStringList{text("xrfGrossTotal"), text("xrfTaxCredit"),
                          field<DKForeignTextField>("xftSalesLedger")->labelText(), field<QLabel>("lblNIT")->text()}),
             (QStringList{"1130.00", "130.00", "1501", "NIT:"}));
    _lines->resize(640, 200);
    QVERIFY(ScreenshotTestSupport::save(_lines, QStringLiteral("FormDiscountsDevolutionsDetail.png")));
    // The second picture shows the other captions and the reduced rate, so this form is given more
    // height.
    setCountry("176", "10", "5");
    newNote(true);
    QVERIFY(takeInvoice("xftPurchasesLedger", "1"));
    // Looked up explicitly, so that its name is in the label before the picture is taken.
    QVERIFY(takeInvoice("xftCompany", "4"));
    _form->resize(640, 860);
    QVERIFY(ScreenshotTestSupport::save(_form, QStringLiteral("FormDiscountsDevolutions176.png")));
    // A received note of the purchase invoice 88 in a country of RUC and 10 %.
    QCOMPARE((QStringList{text("xrfGrossTotal"), text("xrfTaxCredit"), field<DKForeignTextField>("xftCompany")->labelText(),
                          field<DKForeignTextField>("xftPurchasesLedger")->labelText(), field<QLabel>("lblNIT")->text()}),
             (QStringList{"565.00", "65.00", "Importadora Andina", "88", "RUC:"}));
    // Puts back the country and rates the following cases expect.
    setCountry("1", "13", "3");
}

void tst_FormDiscountsDevolutions::annulledNoteAnnulsItsRecords()
{
    notesSavedBefore();
    if (QTest::currentTestFailed())
        return;
    const QString number = "77";
    const QString key = noteValue("pkyDiscountsDevolutions", number);
    QVERIFY(NKTestServerSession::edit(_form, key));
    NKTestMessageBoxes boxes;
    // The answer is set before the button is pressed, because the question appears while the press
    // is still being handled.
    boxes.answer(QMessageBox::Ok);
    _session->clearRecords();
    QVERIFY(NKTestButtons::pressAnnul(_form));
    // The windows of the records it generated close; they go with it.
    QVERIFY(_session->host().closedComponents().contains("FormAccountsReceivable"));
    QVERIFY(_session->host().closedComponents().contains("FormAccountEntry"));
    // The annulment is saved by the server, so the case waits until the note reads as disabled.
    // The receivable and the entry are then read without a further wait, as they must have been
    // annulled by that time.
    QTRY_COMPARE_WITH_TIMEOUT(noteValue("sysEnabled", number), QString("0"), answerTimeoutMs);
    QCOMPARE(_session->rows(QStringLiteral("SELECT sysEnabled FROM colAccountsReceivable WHERE pkyAccountsReceivable = %1")
                                .arg(noteValue("codAccountReceivable", number))),
             QStringList{"0"});
    QCOMPARE(_session->rows(QStringLiteral("SELECT sysEnabled FROM actAccountEntry WHERE pkyAccountEntry = %1")
                                .arg(noteValue("codAccountEntry", number))),
             QStringList{"0"});
}

void tst_FormDiscountsDevolutions::annulmentTakesItsOwnEntryWhateverIsShown()
{
    // A received note of purchase invoice 1, number 78.
    newNote(true);
    QVERIFY(takeInvoice("xftPurchasesLedger", "1"));
    type("xrfNumber", "78");
    type("xrfAuthorization", "3004001");
    QVERIFY2(_session->accept(_form), qPrintable(_session->host().logTexts().join("; ")));
    const QString key = noteValue("pkyDiscountsDevolutions", "78");
    const QString entry = noteValue("codAccountEntry", "78");
    QVERIFY(!entry.isEmpty());
    // Gives one "0" or "1" for each line of an entry, so the length of the list also shows that no
    // line was added or lost.
    const auto enabledLines = [this](const QString& entryKey) {
        return _session->rows(QStringLiteral("SELECT sysEnabled FROM actAccountEntryDetail WHERE codAccountEntry = %1 "
                                             "ORDER BY 1")
                                  .arg(entryKey));
    };
    // The entry form shows the sales entry 1 with its four lines.
    NKComponentBase* entries = _session->form(QStringLiteral("FormAccountEntry"));
    NKComponentBase* entryLines = _session->form(QStringLiteral("FormAccountEntryDetail"));
    QVERIFY(entries && entryLines);
    // The entry form must have finished its start before a record can be opened in it.
    entries->activate();
    QTRY_VERIFY_WITH_TIMEOUT(entries->initComplete(), answerTimeoutMs);
    QVERIFY(NKTestServerSession::edit(entries, "1"));
    // Waits until the lines of entry 1 are really loaded. Annulling earlier would not show that
    // the note leaves the entry on display alone.
    QTRY_VERIFY_WITH_TIMEOUT(!entryLines->storedLinesPending() && entryLines->componentObjectModel()->rowCount() >= 4,
                             answerTimeoutMs);

    // The note is annulled with its own entry and every line of it; entry 1
    // keeps its lines.
    QVERIFY(NKTestServerSession::edit(_form, key));
    NKTestMessageBoxes boxes;
    boxes.answer(QMessageBox::Ok);
    QVERIFY(NKTestButtons::pressAnnul(_form));
    QTRY_COMPARE_WITH_TIMEOUT(noteValue("sysEnabled", "78"), QString("0"), answerTimeoutMs);
    QCOMPARE(_session->rows(QStringLiteral("SELECT sysEnabled FROM actAccountEntry WHERE pkyAccountEntry = %1").arg(entry)),
             QStringList{"0"});
    // Three lines, for the net amount, the VAT and the gross. All are disabled with the entry.
    QCOMPARE(enabledLines(entry), (QStringList{"0", "0", "0"}));
    // The four lines on display belong to the sale and stay enabled.
    QCOMPARE(enabledLines("1"), (QStringList{"1", "1", "1", "1"}));
}

void tst_FormDiscountsDevolutions::addingNeedsAnExchangeRateSheet()
{
    // The last test: the sheet goes for good.
    _session->rows("DELETE FROM actExchangeRateDetail");
    // Deleted after its detail rows, so that no detail is left without its sheet in between.
    _session->rows("DELETE FROM actExchangeRate");
    // The form has to read the now empty table, or it would still offer the sheet it had loaded.
    QVERIFY(NKTaxesTestSession::reload(_session->form("FormExchangeRate")));
    // This is the same question startNote asks first, so from here on no new note can be started
    // in this session.
    QVERIFY(!_form->addCondition());
    QVERIFY(_session->host().logTexts().contains(
        "No es posible añadir pedidos sin haber creado por lo menos un registro de Tipo de Cambio"));
}

// Takes the test class together with the function for the second client, so that one program can
// play both parts. The moc file is included below because the class with Q_OBJECT is defined in
// this source and not in a header.
NK_TEST_MAIN_WITH_OTHER_TILL(tst_FormDiscountsDevolutions, saveNoteAsAnotherClient)
#include "tst_formdiscountsdevolutions.moc"
