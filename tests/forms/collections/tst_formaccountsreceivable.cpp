/*
 * Drives one receivable form through a single long-lived session and checks the outcome in four
 * places: the widgets, the log, the requests sent and the rows stored. Most tests fill a new
 * receivable through startReceivable, change what they are about, press Accept and then query the
 * database by document number. The session and the form are shared, so a test has to leave the
 * form ready for another functionAddRecord. Stored rows outlive the test that made them, which is
 * why the tests use distinct document numbers. The slot that replaces the session has to run last,
 * and Qt Test runs slots in the order they are declared.
 */
#include "DKDateField.h"
#include "DKForeignComboField.h"
#include "DKForeignComponent.h"
#include "DKForeignTextField.h"
#include "DKRegularField.h"
#include "NKComponentBase.h"
#include "NKCollectionsTestSession.h"
#include "NKTestMainWindow.h"
#include "NKTestMessageBoxes.h"
#include "ScreenshotTestSupport.h"

#include <QCheckBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QXmlStreamReader>
#include <QtTest>

#include <algorithm>
#include <memory>

namespace {

const QString receivableForm = QStringLiteral("FormAccountsReceivable");
// The usual date of a new receivable. The checks accept it as it stands, so a row that uses it
// fails for the one thing it spoils.
const QDate marchDate(2021, 3, 15);
// Refused on Accept with "Fecha no autorizada", yet startReceivable still succeeds with it.
const QDate closedDate(2021, 4, 12);
// Upper limit of the wait for the exchange rate; the wait ends as soon as the field has a value.
constexpr int waitMs = 10000;

} // namespace

// The receivable against the stand-in server over real TCP: a receivable
// saved with its entry in one request, shown again and annulled; a save the
// server refuses, then accepted again; the checks of a new receivable, the
// banking fields at the threshold, the future date asked about, and the
// annulments refused for a receivable collected or generated elsewhere.
class tst_FormAccountsReceivable : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Qt Test runs this before each test function and again before each data row, so a row never
    // sees the log or requests of the one before it.
    void init();
    void cleanupTestCase();

    void describesItself();
    void columnNames_data();
    void columnNames();
    void savedWithItsEntryThenAnnulled();
    void refusedSaveAcceptedAgain();
    void totalAsTheUserTypesIt_data();
    void totalAsTheUserTypesIt();
    void entryTakesTheReceivablesContext_data();
    void entryTakesTheReceivablesContext();
    void checksOfANewReceivable_data();
    void checksOfANewReceivable();
    void bankingFieldsAtTheThreshold_data();
    void bankingFieldsAtTheThreshold();
    void futureDateIsAskedAbout();
    void generatedReceivableBooksNoEntry();
    void collectionDateFollowsTheDate();
    void annulmentsRefused_data();
    void annulmentsRefused();
    void outsideFormsAnswer_data();
    void outsideFormsAnswer();
    // Last: a session of its own.
    void missingEntryFormRefusesTheSave();

private:
    // Looks a widget up by object name and type among the form's descendants; a wrong name or type
    // gives null. One widget may be asked for under two types: xrfTotal is read as a QLineEdit for
    // its text and as a DKRegularField for its status.
    template <class Widget>
    Widget* field(const char* name) const
    {
        return _form->findChild<Widget*>(name);
    }
    // A new receivable of client 3 (or employee 5) under concepts 1 and 1,
    // in currency 1, dated date; false when a field did not take its value.
    bool startReceivable(const QDate& date, const QString& number, const QString& total);
    void typeTotal(const QString& total);
    bool bankingShown() const;
    QString saveRequest();
    QStringList warnings() const { return _session->logTexts(NKComponentBase::WarningMessage); }
    // Tells whether the message refusedSaveAcceptedAgain has the server send reached the log; the
    // two texts must stay identical.
    bool refusalLogged() const;

    std::unique_ptr<NKCollectionsTestSession> _session;
    // Belongs to the session and is never deleted here; it has to be cleared or reopened whenever
    // the session is replaced.
    NKComponentBase* _form = nullptr;
};

void tst_FormAccountsReceivable::initTestCase()
{
    // A failure in this slot makes Qt Test skip all the test functions, so the tests may use the
    // session and the form without checking them again.
    _session = std::make_unique<NKCollectionsTestSession>();
    QString error;
    QVERIFY2(_session->start(&error), qPrintable(error));
    // The forms the receivable works with are opened before it. A form that fails to open is named
    // in the failure message, since the loop's name doubles as the text.
    for (const char* name : {"FormAccountingConfig", "FormFiscalMonth", "FormExchangeRate", "FormTreasuryConfig",
                             "FormAccountsReceivableConcept", "FormIncomeConcept", "FormAccountEntry"})
        QVERIFY2(_session->open(name), name);
    _form = _session->open(receivableForm);
    QVERIFY(_form);
}

void tst_FormAccountsReceivable::init()
{
    // Clears the log and the requests kept so far, not the database: rows saved by earlier tests
    // remain.
    _session->clearRecords();
}

void tst_FormAccountsReceivable::cleanupTestCase()
{
    // Ends the session while the application is still running instead of leaving it to the
    // destructor of the test object.
    _session.reset();
}

// ---- Helpers -------------------------------------------------------------------------------

bool tst_FormAccountsReceivable::startReceivable(const QDate& date, const QString& number, const QString& total)
{
    // The invocation alone proves little, as the form could stay in another state; the fields are
    // filled only once it is really adding.
    if (!QMetaObject::invokeMethod(_form, "functionAddRecord")
        || _form->componentCurrentAction() != NKComponentBase::Adding)
        return false;
    auto* rate = field<DKForeignTextField>("xftExchangeRate");
    // The date goes in before the wait, so the rate waited for is in place before any amount is
    // typed.
    field<DKDateField>("xdfDate")->setDate(date);
    if (!QTest::qWaitFor([rate] { return !rate->currentValue().isEmpty(); }, waitMs))
        return false;
    field<DKForeignComboField>("xfcCurrency")->setCurrentValue("1");
    // Fifteen days after the date: 2021-03-15 gives 2021-03-30, the value
    // savedWithItsEntryThenAnnulled expects in the stored row.
    field<DKDateField>("xdfCollectionDate")->setDate(date.addDays(15));
    field<QLineEdit>("xrfDocumentNumber")->setText(number);
    field<QPlainTextEdit>("xtfDescription")->setPlainText("Venta al crédito");
    // Typed after the currency is set, because whether the banking fields show depends on the
    // amount in that currency.
    typeTotal(total);
    // The first key not taken stops the chain and gives false. Only a client is entered as debtor;
    // the checks test adds or removes the debtors it needs.
    return NKFormTestSession::typeKey(_form, "xftClient", "3") && NKFormTestSession::typeKey(_form, "xftConcept", "1")
        && NKFormTestSession::typeKey(_form, "xftIncomeConcept", "1");
}

// Replaces the total the way a user does. Real key events matter here: setText would bypass the
// handling of single keys that turns a comma into a point and drops surplus digits.
void tst_FormAccountsReceivable::typeTotal(const QString& total)
{
    auto* edit = field<QLineEdit>("xrfTotal");
    // The old text must go first, or the new digits would be added to it when a test types a
    // second total.
    edit->selectAll();
    edit->del();
    QTest::keyClicks(edit, total);
    // Key clicks neither press Enter nor move the focus, so the signal is raised by hand to let
    // the form react to the finished total.
    QVERIFY(QMetaObject::invokeMethod(edit, "editingFinished"));
}

// True when the check box, the contract and its label all show. isHidden tells whether the widget
// itself was hidden, so the answer does not depend on the window being on screen, as isVisible
// would.
bool tst_FormAccountsReceivable::bankingShown() const
{
    return !field<QCheckBox>("xbfBanking")->isHidden() && !field<QLineEdit>("xrfContract")->isHidden()
        && !field<QLabel>("lblContract")->isHidden();
}

// The request of the last save: the first one sent that inserts.
QString tst_FormAccountsReceivable::saveRequest()
{
    // Takes the requests out of the session's record, so a later call finds the next save and not
    // this one again; generatedReceivableBooksNoEntry depends on that. Without an insert, value(0)
    // gives an empty string.
    const QStringList sent = _session->takeSentRequests().filter("<RuradaDBInsert");
    return sent.value(0);
}

bool tst_FormAccountsReceivable::refusalLogged() const
{
    const auto entries = _session->host().logEntries();
    // The second half of the pair is ignored, so the message counts whatever it was logged as, and
    // text around it does no harm.
    return std::any_of(entries.cbegin(), entries.cend(), [](const QPair<QString, int>& entry) {
        return entry.first.contains("Cuenta por cobrar rechazada por el servidor");
    });
}

// ---- Identity and requests -----------------------------------------------------------------

void tst_FormAccountsReceivable::describesItself()
{
    QCOMPARE(_form->componentType(), int(NKComponentBase::Transaction));
    QCOMPARE(_form->title(), QString("Cuenta X Cobrar"));
    QCOMPARE(_form->componentName(), receivableForm);
    QCOMPARE(_form->dbTable(), QString("colAccountsReceivable"));
    // Compared to the letter, trailing spaces included.
    QCOMPARE(field<QLabel>("lblContract")->text(), QString("Nro.Contrato a bancarizar:    "));
    QCOMPARE(field<QCheckBox>("xbfIsPayed")->text(), QString("Cancelada ?"));
    // The user cannot tick a receivable as paid by hand.
    QVERIFY(!field<QCheckBox>("xbfIsPayed")->isEnabled());
}

// Pairs the FLD requests with the columns of the form's table. Renaming a column means changing
// its row here.
void tst_FormAccountsReceivable::columnNames_data()
{
    QTest::addColumn<QString>("request");
    QTest::addColumn<QString>("column");
    QTest::newRow("key") << "FLDKey" << "pkyAccountsReceivable";
    QTest::newRow("number") << "FLDDocumentNumber" << "fldDocumentNumber";
    QTest::newRow("date") << "FLDDate" << "fldDate";
    QTest::newRow("currency") << "FLDCurrency" << "codCurrency";
    QTest::newRow("balance") << "FLDBalance" << "fldBalance";
    QTest::newRow("client") << "FLDClient" << "codClient";
    QTest::newRow("employee") << "FLDEmployee" << "codEmployee";
    QTest::newRow("concept") << "FLDConcept" << "codConcept";
    QTest::newRow("paid") << "FLDIsPayed" << "fldIsPayed";
    QTest::newRow("rate") << "FLDExchangeRate" << "codExchangeRate";
    QTest::newRow("entry") << "FLDAccountEntry" << "codAccountEntry";
    QTest::newRow("description") << "FLDDescription" << "txtDescription";
    QTest::newRow("total") << "FLDTotal" << "fldTotal";
    // A request the form does not know must answer with something that reads as an empty string,
    // not with a guessed column.
    QTest::newRow("unknown") << "FLDNothing" << "";
}

void tst_FormAccountsReceivable::columnNames()
{
    QFETCH(QString, request);
    QFETCH(QString, column);
    QCOMPARE(_form->processRequestExec(request, QVariant()).toString(), column);
}

// ---- Save, reload and annulment ------------------------------------------------------------

void tst_FormAccountsReceivable::savedWithItsEntryThenAnnulled()
{
    // Stays below the banking threshold: 125.50 against 1000, so no contract has to be dealt with
    // and the stored row shows banking 0 and contract 0.
    QVERIFY(startReceivable(marchDate, "CXC-100", "125.50"));
    QVERIFY(_session->accept(_form));
    const QString request = saveRequest();
    // The receivable, its entry and the entry's two lines travel in one
    // request; the receivable then names its entry.
    const QStringList sections = NKCollectionsTestSession::outline(request);
    // The order is part of the check. The last update refers to both new rows by their LID form
    // instead of by stored keys, so it has to follow both inserts.
    QCOMPARE(sections, (QStringList{"Insert colAccountsReceivable", "Insert actAccountEntry",
                                    "Update actFiscalMonth pkyFiscalMonth,fldSequence = NULL|fldSequence + 1",
                                    "Insert actAccountEntryDetail",
                                    "Update colAccountsReceivable pkyAccountsReceivable,codAccountEntry = "
                                    "LID - colAccountsReceivable - 0|LID - actAccountEntry - 0"}));

    // The key is given at saving, so it is read back by document number. No row gives an empty
    // string, caught below before it is pasted into further queries.
    const QString key = _session->rows("SELECT pkyAccountsReceivable FROM colAccountsReceivable "
                                       "WHERE fldDocumentNumber = 'CXC-100'")
                            .value(0);
    QVERIFY(!key.isEmpty());
    // printf('%g') drops trailing zeros, so 125.50 reads 125.5 however the column keeps it. The
    // balance starts equal to the total, and the empty last field says that no other component
    // generated the receivable.
    QCOMPARE(_session->rows("SELECT fldDate, fldCollectionDate, codClient, codCurrency, printf('%g', fldTotal), "
                            "printf('%g', fldBalance), fldIsPayed, fldBanking, fldContract, fldParentComponent "
                            "FROM colAccountsReceivable WHERE pkyAccountsReceivable = " + key),
             QStringList{"2021-03-15|2021-03-30|3|1|125.5|125.5|0|0|0|"});
    const QString entry = _session->rows("SELECT codAccountEntry FROM colAccountsReceivable "
                                         "WHERE pkyAccountsReceivable = " + key)
                              .value(0);
    QVERIFY(!entry.isEmpty());
    // The entry points back at its receivable through component name and key, while the receivable
    // holds the entry's key; both directions are checked. Its number is the receivable's with
    // "ACR--" in front.
    QCOMPARE(_session->rows("SELECT fldDocumentNumber, fldDate, codType, fldParentComponent, cosComponentKey "
                            "FROM actAccountEntry WHERE pkyAccountEntry = " + entry),
             QStringList{"ACR--CXC-100|2021-03-15|1|FormAccountsReceivable|" + key});
    const QString description =
        _session->rows("SELECT txtDescription FROM actAccountEntry WHERE pkyAccountEntry = " + entry).value(0);
    // Only the beginning is compared: the receivable's number, the debtor's name and, on a new
    // line, the description typed.
    QVERIFY2(description.startsWith("Generado automáticamente por la CxC número : CXC-100.Deudor : Distribuidora "
                                    "El Sol\nVenta al crédito"),
             qPrintable(description));
    // The receivable concept's account is debited, the income's credited.
    QCOMPARE(_session->rows("SELECT codAccount, printf('%g', fldDebit), printf('%g', fldCredit) "
                            "FROM actAccountEntryDetail WHERE codAccountEntry = " + entry + " ORDER BY codAccount"),
             (QStringList{"113|125.5|0", "411|0|125.5"}));

    // Shown again: what it owes may no longer change, its banking may.
    QVERIFY(NKFormTestSession::edit(_form, key));
    // Compared as a number, so 125.5 and 125.50 both pass.
    QCOMPARE(field<QLineEdit>("xrfTotal")->text().toDouble(), 125.5);
    const QList<QPair<const char*, QString>> shown{
        {"xftClient", "Distribuidora El Sol"}, {"xftConcept", "Clientes"}, {"xftIncomeConcept", "Ventas al crédito"}};
    // The names may arrive after the record itself, so each label is polled instead of read once.
    for (const auto& name : shown)
        QTRY_COMPARE(field<DKForeignTextField>(name.first)->labelText(), name.second);
    QCOMPARE(field<DKForeignTextField>("xftExchangeRate")->currentValue(), QString("1"));
    QCOMPARE(field<DKForeignComponent>("xfcAccountEntry")->currentValue(), entry);
    QVERIFY(!field<QLineEdit>("xrfTotal")->isEnabled());
    QVERIFY(!field<DKForeignTextField>("xftClient")->isEnabled());
    QVERIFY(field<DKForeignComponent>("xfcAccountEntry")->isEnabled());
    // Shown although 125.5 is far below the threshold of 1000: the rule that hides these fields
    // for a small new receivable does not hide them here.
    QVERIFY(bankingShown());
    QVERIFY(ScreenshotTestSupport::save(_form, "FormAccountsReceivable.png"));

    // Annulled with its own entry.
    _session->clearRecords();
    // Presses the button and agrees to what is asked. The two rows are then polled, because the
    // change may reach the database after the call returns; sysEnabled 0 marks an annulled row.
    QVERIFY(_session->pressAnnulAgreeing(_form));
    QTRY_COMPARE(_session->rows("SELECT sysEnabled FROM colAccountsReceivable WHERE pkyAccountsReceivable = " + key),
                 QStringList{"0"});
    QTRY_COMPARE(_session->rows("SELECT sysEnabled FROM actAccountEntry WHERE pkyAccountEntry = " + entry),
                 QStringList{"0"});
    // An annulled receivable is never restored.
    QVERIFY(!_form->enableDisableValidation(true, false));
}

// The total typed key by key takes the comma as the decimal point and no
// more digits than its column holds. What it shows is the total stored and
// the amount its entry books; a total the entry's lines cannot hold is
// refused, naming the entry's line and column, and nothing is stored.
void tst_FormAccountsReceivable::totalAsTheUserTypesIt_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("refusal");
    // The comma is typed, a point is shown, and 1250.75 is what both the receivable and its entry
    // must store.
    QTest::newRow("decimal comma") << "CXC-COMA" << "1250,75" << "1250.75" << "";
    // Twelve whole digits, as many as its entry's lines hold.
    QTest::newRow("beyond ten digits") << "CXC-DOCE" << "123456789012.34" << "123456789012.34" << "";
    // Of 23 nines the field keeps 14. An entry line takes at most twelve whole digits, so the
    // total fits the field but not the line, and the refusal names "Debe" in row 1.
    QTest::newRow("23 nines") << "CXC-NUEVES" << QString(23, '9') << QString(14, '9')
                              << "No se grabó 'Detalle': la columna 'Debe' de la fila 1 admite números de 0 a "
                                 "999999999999.9999 con 4 decimales como máximo";
}

void tst_FormAccountsReceivable::totalAsTheUserTypesIt()
{
    QFETCH(QString, number);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, refusal);
    QVERIFY(startReceivable(marchDate, number, typed));
    // Compared before saving, so a difference found here comes from the typing and not from
    // storage.
    QCOMPARE(field<QLineEdit>("xrfTotal")->text(), shown);
    QVERIFY(field<DKRegularField>("xrfTotal")->status());
    // Totals this large go through a bank.
    QVERIFY(bankingShown());
    // The smallest total of the three rows is 1250.75, above the threshold of 1000, so the fields
    // are there to be filled in.
    field<QCheckBox>("xbfBanking")->setChecked(true);
    field<QLineEdit>("xrfContract")->setText("CT-7");
    // Joins the receivable to its entry's lines and sums the debit. One line carries the total and
    // the other a debit of 0, so the sum equals the total: "1250.75|1250.75" for the first row.
    const QString stored = "SELECT printf('%.2f', T0.fldTotal) || '|' || printf('%.2f', SUM(T1.fldDebit)) FROM "
                           "colAccountsReceivable T0, actAccountEntryDetail T1 WHERE T1.codAccountEntry = "
                           "T0.codAccountEntry AND T0.fldDocumentNumber = '" + number + "'";
    // The field itself called the total valid, so this refusal has to come from the entry, at
    // saving.
    if (!refusal.isEmpty()) {
        QVERIFY(!_session->accept(_form));
        QVERIFY2(!_session->host().logTexts().filter(refusal).isEmpty(),
                 qPrintable(_session->host().logTexts().join('\n')));
        // The entry's failure must hold back the receivable too.
        QCOMPARE(_session->rows("SELECT COUNT(*) FROM colAccountsReceivable WHERE fldDocumentNumber = '" + number
                                + "'"),
                 QStringList{"0"});
        // The refused receivable is still being added; dropping it leaves the form free for the
        // next test.
        QVERIFY(NKFormTestSession::discard(_form));
        return;
    }
    QVERIFY2(_session->accept(_form), qPrintable(_session->host().logTexts().join('\n')));
    QCOMPARE(_session->rows(stored), QStringList{shown + "|" + shown});
}

void tst_FormAccountsReceivable::refusedSaveAcceptedAgain()
{
    QVERIFY(startReceivable(marchDate, "CXC-101", "300"));
    // Arms a single refusal of the next insert into this table, which is what lets the second
    // Accept below go through unchanged.
    QVERIFY(_session->refuseOnce("colAccountsReceivable", NKTestServerSession::Insert,
                                 "Cuenta por cobrar rechazada por el servidor"));
    // True even though the server refuses, so the result cannot show the refusal; the log and the
    // row counts have to.
    QVERIFY(_session->accept(_form));
    QVERIFY(refusalLogged());
    QCOMPARE(_session->rows("SELECT COUNT(*) FROM colAccountsReceivable WHERE fldDocumentNumber = 'CXC-101'"),
             QStringList{"0"});
    // Receivable and entry share a request, so both must be absent: an entry left behind would
    // book a debt that does not exist.
    QCOMPARE(_session->rows("SELECT COUNT(*) FROM actAccountEntry WHERE fldDocumentNumber = 'ACR--CXC-101'"),
             QStringList{"0"});
    // What the user typed stays; Accept is offered again and stores it once.
    QTRY_VERIFY(NKFormTestSession::acceptEnabled(_form));
    QCOMPARE(field<QLineEdit>("xrfTotal")->text(), QString("300"));
    QCOMPARE(field<QLineEdit>("xrfDocumentNumber")->text(), QString("CXC-101"));
    // Forgets the refusal and the first request, so the records kept from here on belong to the
    // second attempt.
    _session->clearRecords();
    QVERIFY(_session->accept(_form));
    // Exactly one, so a first attempt stored after all would show up as 2.
    QCOMPARE(_session->rows("SELECT COUNT(*) FROM colAccountsReceivable WHERE fldDocumentNumber = 'CXC-101'"),
             QStringList{"1"});
    QCOMPARE(_session->rows("SELECT COUNT(*) FROM actAccountEntry WHERE fldDocumentNumber = 'ACR--CXC-101'"),
             QStringList{"1"});
    // One debit and one credit line; four would mean the retry had sent the lines of both
    // attempts.
    QCOMPARE(_session->rows("SELECT COUNT(*) FROM actAccountEntryDetail T0, actAccountEntry T1 "
                            "WHERE T0.codAccountEntry = T1.pkyAccountEntry AND T1.fldDocumentNumber = 'ACR--CXC-101'"),
             QStringList{"2"});
}

// The entry is the receivable's: it carries the context the receivable
// was saved in, not the default one.
void tst_FormAccountsReceivable::entryTakesTheReceivablesContext_data()
{
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("stored");
    // With no context chosen, both rows store 0.
    QTest::newRow("no context") << "" << "0";
    QTest::newRow("management") << "2" << "2";
    QTest::newRow("audit") << "3" << "3";
}

void tst_FormAccountsReceivable::entryTakesTheReceivablesContext()
{
    QFETCH(QString, context);
    QFETCH(QString, stored);
    // Built from the expected value, which gives each row its own receivable: CXC-CTX-0, CXC-CTX-2
    // and CXC-CTX-3.
    const QString number = "CXC-CTX-" + stored;
    QVERIFY(startReceivable(marchDate, number, "75"));
    // Without a context the field is left untouched, which is the case under test, instead of
    // being given an empty key.
    if (!context.isEmpty())
        QVERIFY(NKFormTestSession::typeKey(_form, "xftContext", context));
    QVERIFY(_session->accept(_form));
    // Reads both contexts through the link between the rows, so "2|2" proves that they agree and
    // that the entry found is the receivable's own.
    QCOMPARE(_session->rows("SELECT T0.sysContext, T1.sysContext FROM colAccountsReceivable T0, actAccountEntry T1 "
                            "WHERE T0.codAccountEntry = T1.pkyAccountEntry AND T0.fldDocumentNumber = '" + number + "'"),
             QStringList{stored + "|" + stored});
}

// ---- Checks --------------------------------------------------------------------------------

void tst_FormAccountsReceivable::checksOfANewReceivable_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("client");
    QTest::addColumn<QString>("employee");
    QTest::addColumn<QString>("concept");
    QTest::addColumn<QString>("incomeConcept");
    QTest::addColumn<QString>("warning");
    QTest::newRow("closed month") << closedDate << "100" << "3" << "" << "1" << "1" << "Fecha no autorizada";
    QTest::newRow("no concept") << marchDate << "100" << "3" << "" << "" << "1"
                                << "Es necesario crear por lo menos un concepto de cuenta por pagar";
    QTest::newRow("no income concept") << marchDate << "100" << "3" << "" << "1" << ""
                                       << "Es necesario crear por lo menos un concepto de ingreso";
    // Both debtors and no debtor get the same warning: exactly one of the two must be given.
    QTest::newRow("client and employee") << marchDate << "100" << "3" << "5" << "1" << "1"
                                         << "Se debe escoger o un cliente o un empleado para asignar la cuenta x "
                                            "cobrar";
    QTest::newRow("no debtor") << marchDate << "100" << "" << "" << "1" << "1"
                               << "Se debe escoger o un cliente o un empleado para asignar la cuenta x cobrar";
    // The total has to be above zero; zero itself is refused.
    QTest::newRow("zero total") << marchDate << "0" << "3" << "" << "1" << "1"
                                << "El total de la cuenta por cobrar debe ser un importe mayor a cero";
}

void tst_FormAccountsReceivable::checksOfANewReceivable()
{
    QFETCH(QDate, date);
    QFETCH(QString, total);
    QFETCH(QString, client);
    QFETCH(QString, employee);
    QFETCH(QString, concept);
    QFETCH(QString, incomeConcept);
    QFETCH(QString, warning);
    // Always fills in client 3 and both concepts, so the loop below has to overwrite or clear them
    // to reach the state the row describes.
    QVERIFY(startReceivable(date, "CXC-CHK", total));
    const QList<QPair<const char*, QString>> keys{
        {"xftClient", client}, {"xftEmployee", employee}, {"xftConcept", concept}, {"xftIncomeConcept", incomeConcept}};
    for (const auto& key : keys) {
        // An empty key means no value, and that cannot be typed: the value startReceivable entered
        // is cleared directly.
        if (key.second.isEmpty())
            field<DKForeignTextField>(key.first)->setCurrentValue(QString());
        else
            QVERIFY(NKFormTestSession::typeKey(_form, key.first, key.second));
    }
    QVERIFY(!_session->accept(_form));
    QVERIFY2(warnings().contains(warning), qPrintable(warnings().join('\n')));
    // Lookups may well have gone to the server; what must not have gone is an insert naming the
    // receivables table.
    QVERIFY(_session->takeSentRequests().filter("colAccountsReceivable").filter("RuradaDBInsert").isEmpty());
    // The refusal leaves the receivable open, so the user can correct it and accept again.
    QCOMPARE(_form->componentCurrentAction(), int(NKComponentBase::Adding));
    // The employee alone is a debtor as good as the client.
    if (client == "3" && employee == "5") {
        // Removing the client leaves employee 5 alone, and the same receivable is then saved. The
        // row read back is "1|5": no client, employee 5. No other row stores CXC-CHK, so the query
        // finds one record.
        field<DKForeignTextField>("xftClient")->setCurrentValue(QString());
        QVERIFY(_session->accept(_form));
        QCOMPARE(_session->rows("SELECT codClient IS NULL, codEmployee FROM colAccountsReceivable "
                                "WHERE fldDocumentNumber = 'CXC-CHK'"),
                 QStringList{"1|5"});
    }
}

void tst_FormAccountsReceivable::bankingFieldsAtTheThreshold_data()
{
    QTest::addColumn<QString>("currency");
    QTest::addColumn<QString>("total");
    QTest::addColumn<bool>("shown");
    QTest::newRow("below") << "1" << "999.99" << false;
    // The threshold counts as reached: 1000 shows the fields and 999.99 does not.
    QTest::newRow("at the threshold") << "1" << "1000" << true;
    QTest::newRow("above") << "1" << "25000.5" << true;
    // One of currency 2 is 6.96 of currency 1: 100 is 696, 150 is 1044.
    QTest::newRow("foreign below") << "2" << "100" << false;
    QTest::newRow("foreign above") << "2" << "150" << true;
}

void tst_FormAccountsReceivable::bankingFieldsAtTheThreshold()
{
    QFETCH(QString, currency);
    QFETCH(QString, total);
    QFETCH(bool, shown);
    // Starts at the threshold in currency 1, so the fields show and can be filled; the hidden
    // cases then have a tick and a contract to lose.
    QVERIFY(startReceivable(marchDate, "CXC-BNK", "1000"));
    QVERIFY(bankingShown());
    field<QCheckBox>("xbfBanking")->setChecked(true);
    field<QLineEdit>("xrfContract")->setText("CT-9");
    // The currency changes before the total. In currency 2 the old 1000 is 6960, still above the
    // threshold; typing 100 brings it to 696 and hides the fields, while 150 gives 1044 and keeps
    // them.
    field<DKForeignComboField>("xfcCurrency")->setCurrentValue(currency);
    typeTotal(total);
    QCOMPARE(bankingShown(), shown);
    if (!shown) {
        // Hidden, it is not banked and names no contract.
        QVERIFY(!field<QCheckBox>("xbfBanking")->isChecked());
        // The same "0" that a receivable without banking stores as its contract.
        QCOMPARE(field<QLineEdit>("xrfContract")->text(), QString("0"));
    }
    // Nothing is saved, so all the rows can share one document number.
    QVERIFY(NKFormTestSession::discard(_form));
}

void tst_FormAccountsReceivable::futureDateIsAskedAbout()
{
    // Counted from today, so the date lies in the future whenever the test runs.
    const QDate tomorrow = QDate::currentDate().addDays(1);
    QVERIFY(startReceivable(tomorrow, "CXC-FUT", "40"));
    {
        // Lives only in this block, so the box shown for the second Accept is counted from zero by
        // an object of its own.
        NKTestMessageBoxes boxes;
        // The answer is set beforehand because the box opens, and must be answered, inside accept.
        boxes.answer(QMessageBox::Cancel);
        QVERIFY(!_session->accept(_form));
        QCOMPARE(boxes.shown().size(), 1);
        QCOMPARE(boxes.shown().first().text,
                 QString("Está intentando grabar una transacción al futuro, está seguro que desea continuar?"));
        QCOMPARE(boxes.shown().first().title, QString("Cuenta X Cobrar"));
    }
    QCOMPARE(_session->rows("SELECT COUNT(*) FROM colAccountsReceivable WHERE fldDocumentNumber = 'CXC-FUT'"),
             QStringList{"0"});
    // Cancelling is not discarding: the receivable stays as typed and the second Accept saves it
    // without refilling it.
    QCOMPARE(_form->componentCurrentAction(), int(NKComponentBase::Adding));
    NKTestMessageBoxes boxes;
    boxes.answer(QMessageBox::Ok);
    QVERIFY(_session->accept(_form));
    // The earlier Cancel is not remembered; a new attempt asks again, and only once.
    QCOMPARE(boxes.shown().size(), 1);
    QCOMPARE(_session->rows("SELECT fldDate FROM colAccountsReceivable WHERE fldDocumentNumber = 'CXC-FUT'"),
             QStringList{tomorrow.toString("yyyy-MM-dd")});
}

// A form that generates the receivable in its own save books the entry
// itself: the receivable's save then carries no entry and asks nothing.
void tst_FormAccountsReceivable::generatedReceivableBooksNoEntry()
{
    // A future date is chosen on purpose: saved the usual way it would raise the question, so the
    // absence of a box below means something.
    const QDate tomorrow = QDate::currentDate().addDays(1);
    QVERIFY(startReceivable(tomorrow, "CXC-GEN", "60"));
    // Sent after startReceivable and before Accept, as it applies to the save that follows.
    _form->processRequestExec("GenerateAccount", false);
    // No answer is prepared, since no box may open.
    NKTestMessageBoxes boxes;
    QVERIFY(_session->accept(_form));
    QVERIFY(boxes.shown().isEmpty());
    // The text is also part of actAccountEntryDetail, so this rules out the entry's lines as well
    // as its head.
    QVERIFY(!saveRequest().contains("actAccountEntry"));
    QCOMPARE(_session->rows("SELECT codAccountEntry IS NULL FROM colAccountsReceivable "
                            "WHERE fldDocumentNumber = 'CXC-GEN'"),
             QStringList{"1"});
    // One save only: the next receivable books its entry again.
    QVERIFY(startReceivable(marchDate, "CXC-GEN2", "60"));
    // An ordinary receivable right after the generated one, to show that the request does not
    // linger in the form.
    QVERIFY(_session->accept(_form));
    QVERIFY(saveRequest().contains("actAccountEntry"));
}

// The rule checked is that collection is never earlier than the date, whichever of the two fields
// is changed.
void tst_FormAccountsReceivable::collectionDateFollowsTheDate()
{
    QVERIFY(startReceivable(marchDate, "CXC-DAT", "10"));
    auto* date = field<DKDateField>("xdfDate");
    auto* collection = field<DKDateField>("xdfCollectionDate");
    collection->setDate(QDate(2021, 3, 31));
    // March 20 is still before the collection date of March 31, so that date stays as the user set
    // it.
    date->setDate(QDate(2021, 3, 20));
    QCOMPARE(collection->date(), QDate(2021, 3, 31));
    // April 2 passes March 31, so the collection date is moved up to April 2 and not to fifteen
    // days later.
    date->setDate(QDate(2021, 4, 2));
    QCOMPARE(collection->date(), QDate(2021, 4, 2));
    // March 1 would fall before the date of April 2, so the field goes back to the date instead of
    // keeping it.
    collection->setDate(QDate(2021, 3, 1));
    QCOMPARE(collection->date(), QDate(2021, 4, 2));
    QVERIFY(NKFormTestSession::discard(_form));
}

// Keys 7 and 8 are receivables already in the test records. They stay enabled afterwards, so the
// rows do not depend on their order.
void tst_FormAccountsReceivable::annulmentsRefused_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("warning");
    QTest::newRow("half collected") << "7" << "La cuenta por cobrar ya fue utilizada. No se puede realizar la "
                                              "operación";
    QTest::newRow("generated by a sales note")
        << "8" << "La cuenta por cobrar fue generada por otro componente. Debe realizar la operación en el "
                  "componente origen.";
}

void tst_FormAccountsReceivable::annulmentsRefused()
{
    QFETCH(QString, key);
    QFETCH(QString, warning);
    QVERIFY(NKFormTestSession::edit(_form, key));
    // The command bar follows the record shown once its state has come.
    QTRY_VERIFY(NKFormTestSession::annulEnabled(_form));
    // Opening the record sends requests of its own; clearing them leaves those that follow the
    // annul button.
    _session->clearRecords();
    // Its checks refuse it: no change goes out.
    QVERIFY(!_session->pressAnnulAgreeing(_form));
    QVERIFY(_session->takeSentRequests().filter("RuradaDBChangeModifiers").isEmpty());
    QVERIFY2(warnings().contains(warning), qPrintable(warnings().join('\n')));
    // Still 1, where a completed annulment leaves 0.
    QCOMPARE(_session->rows("SELECT sysEnabled FROM colAccountsReceivable WHERE pkyAccountsReceivable = " + key),
             QStringList{"1"});
}

// ---- Outside forms -------------------------------------------------------------------------

// What the receivables and collections ask of the forms of other modules,
// as their stand-ins answer it over the test records.
void tst_FormAccountsReceivable::outsideFormsAnswer_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("request");
    QTest::addColumn<QString>("argument");
    // A list, because some requests answer with two values: for an account, its code and then its
    // name.
    QTest::addColumn<QStringList>("answer");
    // Answers are compared as text, so the decimals count: "1000" would not match "1000.00".
    QTest::newRow("banking threshold") << "FormTreasuryConfig" << "BankingThreshold" << "" << QStringList{"1000.00"};
    QTest::newRow("bank tax rate") << "FormTreasuryConfig" << "BankTaxPercent" << "" << QStringList{"0.30000"};
    QTest::newRow("bank tax concept") << "FormTreasuryConfig" << "BankTaxConcept" << "" << QStringList{"1"};
    QTest::newRow("bank tax application") << "FormTreasuryConfig" << "BankTaxApplication" << ""
                                          << QStringList{"2"};
    QTest::newRow("bank's company") << "FormBank" << "Company" << "1" << QStringList{"3"};
    QTest::newRow("currency name") << "FormCurrency" << "Name" << "2" << QStringList{"Dolares"};
    QTest::newRow("petty-cash way") << "FormCollectionRoute" << "Account" << "1" << QStringList{"111", "Caja"};
    QTest::newRow("bank way") << "FormCollectionRoute" << "Account" << "3" << QStringList{"112", "Bancos"};
    // Way 101 answers with the petty-cash account, exactly as way 1 does.
    QTest::newRow("way above 100") << "FormCollectionRoute" << "Account" << "101" << QStringList{"111", "Caja"};
    // An empty list is the expected answer, not a failure: a caller has to be ready for a way
    // without an account.
    QTest::newRow("check way has no account") << "FormCollectionRoute" << "Account" << "2" << QStringList();
    QTest::newRow("petty-cash account") << "FormPettyCashConfig" << "Account" << "" << QStringList{"111", "Caja"};
    QTest::newRow("copy description") << "FormCollectionsConfig" << "CopyDescription" << "" << QStringList{"1"};
    QTest::newRow("petty-cash balance column") << "FormPettyCashDetail" << "FLDBalance" << ""
                                               << QStringList{"fldBalance"};
    QTest::newRow("receivable concept account") << "FormAccountsReceivableConcept" << "ConceptAccount" << "1"
                                                << QStringList{"113", "Cuentas por Cobrar"};
    QTest::newRow("income concept account") << "FormIncomeConcept" << "ConceptAccount" << "1"
                                            << QStringList{"411", "Ventas"};
}

void tst_FormAccountsReceivable::outsideFormsAnswer()
{
    QFETCH(QString, form);
    QFETCH(QString, request);
    QFETCH(QString, argument);
    QFETCH(QStringList, answer);
    // Several rows ask the same form, so opening one that is already open must give it back as
    // well.
    NKComponentBase* outside = _session->open(form);
    QVERIFY2(outside, qPrintable(form));
    // A single string turns into a list of one element, so requests with one value and with two
    // are compared alike.
    QCOMPARE(outside->processRequestExec(request, argument).toStringList(), answer);
}

// A client without the entry form cannot book a receivable's entry: the
// user is told which form is missing and nothing is stored.
void tst_FormAccountsReceivable::missingEntryFormRefusesTheSave()
{
    // One host of the forms at a time: the shared session goes first.
    _form = nullptr;
    // Has to be a step of its own: assigning the new session directly would build it while the old
    // one still exists.
    _session.reset();
    // The last list names the form this session goes without; the other two stay empty.
    _session = std::make_unique<NKCollectionsTestSession>(QStringList(), QStringList(), QStringList{"FormAccountEntry"});
    QString error;
    QVERIFY2(_session->start(&error), qPrintable(error));
    // The same forms as in initTestCase except FormAccountEntry, so its absence is the one
    // difference that can refuse the save.
    for (const char* name : {"FormAccountingConfig", "FormFiscalMonth", "FormExchangeRate", "FormTreasuryConfig",
                             "FormAccountsReceivableConcept", "FormIncomeConcept"})
        QVERIFY2(_session->open(name), name);
    _form = _session->open(receivableForm);
    QVERIFY(_form);
    QVERIFY(startReceivable(marchDate, "CXC-SIN", "80"));
    QVERIFY(!_session->accept(_form));
    // Gathers warnings, errors and faults, since what matters is that the user is told and not how
    // grave the message is.
    const QStringList logged = warnings() + _session->logTexts(NKComponentBase::ErrorMessage)
        + _session->logTexts(NKComponentBase::FaultMessage);
    QVERIFY2(!logged.filter("No se encontró componente 'FormAccountEntry'").isEmpty(), qPrintable(logged.join('\n')));
    QCOMPARE(_session->rows("SELECT COUNT(*) FROM colAccountsReceivable WHERE fldDocumentNumber = 'CXC-SIN'"),
             QStringList{"0"});
    // The receivable is still open with what was typed, as after any other refusal tested here.
    QCOMPARE(_form->componentCurrentAction(), int(NKComponentBase::Adding));
}

// The class is declared in a .cpp file with Q_OBJECT, so the moc output has to be included below
// it or its meta-object would be missing at link time.
QTEST_MAIN(tst_FormAccountsReceivable)
#include "tst_formaccountsreceivable.moc"
