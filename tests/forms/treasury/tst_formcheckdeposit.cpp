/*
 * Runs the check deposit form and its lines form through a test session with its own server, then
 * compares what the forms show, which requests go out and what the database holds afterwards. The
 * two forms are opened once and reused, so a typical case fills a new deposit, adds checks and
 * accepts, or opens a stored deposit and annuls it. Database rows stay from one case to the next:
 * annulment cases take up deposits that earlier cases stored, and run the earlier case themselves
 * when its deposit is not there. Cases that change a setting in SQL put it back, because later
 * ones count on it. The same executable also plays a second client, which deposits a check that
 * the first still has in an unsaved deposit.
 */
#include "DKDateField.h"
#include "DKDetailView.h"
#include "DKForeignComboField.h"
#include "DKForeignComponent.h"
#include "DKForeignTextField.h"
#include "DKRegularField.h"
#include "DKTextField.h"
#include "NKComponentBase.h"
#include "NKComponentBaseEmbedded.h"
#include "NKDepositSteps.h"
#include "NKItemRoles.h"
#include "NKOtherTill.h"
#include "NKRateMatrix.h"
#include "NKTestMainWindow.h"
#include "NKTestMessageBoxes.h"
#include "NKTreasuryTestSession.h"
#include "ScreenshotTestSupport.h"

#include <QSortFilterProxyModel>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

// Upper limit in milliseconds for one wait on the server; a wait ends as soon as its condition
// holds, so a large value costs time just when something fails.
constexpr int waitMs = 20000;
const QString depositForm = QStringLiteral("FormCheckDeposit");
const QString linesForm = QStringLiteral("FormCheckDepositDetail");
// Fixed, because other expected values derive from it: the document number CDP--2021-03-15, the
// generated description, and the fiscal month 3 that the closed-month case shuts. Changing the
// date means changing those too.
const QDate depositDate(2021, 3, 15);
using NKDepositSteps::addCheck;
using NKDepositSteps::lineCell;
using NKDepositSteps::startDeposit;
constexpr int checkColumn = NKDepositSteps::CheckColumn;
constexpr int currencyColumn = NKDepositSteps::CurrencyColumn;
constexpr int amountColumn = NKDepositSteps::AmountColumn;
// Columns of an entry's line.
constexpr int accountColumn = 2;
// Debit and credit are separate columns; the empty side of a line holds "0" rather than nothing,
// so a comparison has to name both.
constexpr int debitColumn = 3;
constexpr int creditColumn = 4;

// The other client of checkDepositedByAnotherClientIsRefused, a process of
// its own logged in to that test's server: it deposits check 10 into
// account 1; false when it could not save it.
bool depositAsAnotherClient(quint16 port, const QString& database, const QString& work)
{
    // The job name that the main test passes to NKOtherTill::run is not looked at, since this
    // client has one job.
    Q_UNUSED(work)
    NKTreasuryTestSession session;
    QString error;
    // Joins the server the main test already started, by its port and database, instead of
    // starting one; both clients then see the same rows.
    if (!session.join(port, database, &error)) {
        qWarning() << "The other client did not log in:" << error;
        return false;
    }
    NKComponentBase* deposit = session.openDeposit();
    NKComponentBase* lines = session.form(linesForm);
    // The order matters: the && chain stops at the first step that fails, so the deposit is
    // accepted only after it was started and check 10 added to its lines.
    return deposit && startDeposit(deposit, "1", {"1", "2"}, "1", depositDate) && addCheck(lines, "10")
        && session.accept(deposit);
}

} // namespace

// The check deposit and its lines against the stand-in server over real
// TCP: its requests, the lines judged and totalled, the entry between the
// checks account and the bank's account, the one request that stores a
// deposit with everything it causes (and what landed), a save refused by
// the server and accepted again, a check deposited by another till
// meanwhile, the annulment and its refusals, and pictures.
class tst_FormCheckDeposit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void describesItself_data();
    void describesItself();
    void totalIsJudged_data();
    void totalIsJudged();
    void conversions_data();
    void conversions();
    void linesAreJudgedAndTotalled();
    void linesCheckedBeforeSaving();
    void entryOfTheValuations_data();
    void entryOfTheValuations();
    void futureDateAsks_data();
    void futureDateAsks();
    void missingAccountsRefuseTheSave_data();
    void missingAccountsRefuseTheSave();
    // Qt Test runs the slots in the order they are declared, and from here on the stored deposits
    // matter to later slots. Moving a case changes which balances and check states the next ones
    // find: this one, for instance, expects account 2 to start at 2000.
    void depositOfTwoDollarChecks();
    void refusedSaveIsAcceptedAgain();
    void checkDepositedByAnotherClientIsRefused();
    void annulmentGivesEverythingBack();
    void annulmentNeedsTheMoneyInTheBank();
    void balanceAnswers_data();
    void balanceAnswers();
    void generatedDepositIsAnnulledByItsOrigin();
    void depositWithoutEntryIsAnnulled();

private:
    // Finds a field of the deposit form by its object name. It gives null for an unknown name or
    // another widget class, and callers use the result directly, so name and class must both match
    // the form.
    template <class Widget>
    Widget* field(const char* name) const
    {
        return _deposit->findChild<Widget*>(QLatin1String(name));
    }
    // Puts a named request to the deposit form itself and gives back its answer; requests that
    // just set something can answer with a null QVariant.
    QVariant ask(const char* request, const QVariant& argument = QVariant()) const;
    // The deposit's own rate page, or the official one.
    NKRateMatrix* rates(bool official) const;
    // Starts an empty deposit dated depositDate. Its checks are QtTest macros, which on failure
    // leave this helper but not the case that called it.
    void newDeposit(const QString& bank, const QString& account);
    void reload(const char* form);
    // "account|debit|credit" of the entry lines the entry form holds, top first.
    QStringList preparedEntryLines() const;
    // The first row of the query, or an empty string when it has no rows. A row of several columns
    // comes as one string, joined with '|'.
    QString storedValue(const QString& sql) const;
    QStringList storedEntryLines(const QString& entry) const;
    QString lastDepositWhere(const QString& condition) const;
    // The earlier case that deposits that check run first when no deposit
    // of it is on record (this case runs alone).
    void depositedBefore(void (tst_FormCheckDeposit::*earlierCase)(), int check);

    // The session is owned here; the two form pointers below are borrowed from it and are not
    // deleted by this class.
    std::unique_ptr<NKTreasuryTestSession> _session;
    NKComponentBase* _deposit = nullptr;
    NKComponentBase* _lines = nullptr;
    // Key of the deposit that depositOfTwoDollarChecks stored, kept for
    // annulmentGivesEverythingBack; empty until that case has got as far as its save.
    QString _dollarDeposit;
};

// Starts the server and opens both forms once for the whole run. When a check fails here, Qt Test
// runs none of the cases, so they need not test these pointers again.
void tst_FormCheckDeposit::initTestCase()
{
    _session = std::make_unique<NKTreasuryTestSession>();
    QString error;
    QVERIFY2(_session->start(&error), qPrintable(error));
    _deposit = _session->openDeposit();
    _lines = _session->form(linesForm);
    QVERIFY(_deposit && _lines);
}

// The borrowed pointers are cleared before the session goes, so neither is left pointing to a form
// of a session that has ended.
void tst_FormCheckDeposit::cleanupTestCase()
{
    _deposit = nullptr;
    _lines = nullptr;
    _session.reset();
}

// Qt Test calls this before each case and also before each data row. It forgets the log texts and
// requests recorded so far, so a text found by logTexts belongs to the current row; the database
// is left as it is.
void tst_FormCheckDeposit::init()
{
    _session->clearRecords();
}

QVariant tst_FormCheckDeposit::ask(const char* request, const QVariant& argument) const
{
    return _deposit->processRequestExec(QLatin1String(request), argument);
}

// Both rate pages hold an NKRateMatrix, so the page title is what tells them apart; it must match
// the form's Spanish title letter for letter. Null when no page has that title.
NKRateMatrix* tst_FormCheckDeposit::rates(bool official) const
{
    const QString title = official ? QStringLiteral("Tipo de Cambio Oficial") : QStringLiteral("Tipo de Cambio");
    for (NKComponentBaseEmbedded* page : _deposit->findChildren<NKComponentBaseEmbedded*>()) {
        if (page->title() == title)
            return page->findChild<NKRateMatrix*>();
    }
    return nullptr;
}

void tst_FormCheckDeposit::newDeposit(const QString& bank, const QString& account)
{
    // The accounts of the bank are passed along for startDeposit. The cast makes the order that of
    // text, not of numbers: keys 1, 2 and 10 come as 1, 10, 2.
    const QStringList bankAccounts = _session->rows("SELECT pkyBankDetail FROM tryBankDetail WHERE codBank = " + bank
                                                    + " ORDER BY CAST(pkyBankDetail AS TEXT)");
    QVERIFY(startDeposit(_deposit, bank, bankAccounts, account, depositDate));
    // The forms are shared by the cases, so this makes sure that no line of the previous deposit
    // is left in the new one.
    QCOMPARE(_lines->componentProxyModel()->rowCount(), 0);
}

// Makes a form fetch its table again after a case changed the rows in SQL, which the form has no
// way to notice. Without it the deposit would be judged by the old settings.
void tst_FormCheckDeposit::reload(const char* form)
{
    NKComponentBase* found = _session->form(QLatin1String(form));
    found->activateInit();
    QVERIFY(found->waitComponentInit(found));
    // The spy is set up before the records are requested, so the signal cannot be missed between
    // the request and the wait.
    QSignalSpy arrived(found, &NKComponentBase::dataArrived);
    found->browseRecordsXML(found->dbTable(), 0, true, true, QString(), true, false, true);
    QVERIFY(arrived.wait(waitMs));
}

QStringList tst_FormCheckDeposit::preparedEntryLines() const
{
    // Reads the model of the entry form, that is the entry as prepared on the client;
    // storedEntryLines gives the same format from the database after a save.
    const QStandardItemModel* lines = _session->form("FormAccountEntryDetail")->componentObjectModel();
    QStringList prepared;
    // The last row is the entry's totals.
    for (int row = 0; row + 1 < lines->rowCount(); ++row) {
        // ValueRole gives the raw value, such as "0", where the cell's text would be the formatted
        // "0.00".
        QStringList cells;
        for (int column : {accountColumn, debitColumn, creditColumn})
            cells << lines->item(row, column)->data(NKItemRoles::ValueRole).toString();
        prepared << cells.join(QLatin1Char('|'));
    }
    return prepared;
}

QString tst_FormCheckDeposit::storedValue(const QString& sql) const
{
    return _session->rows(sql).value(0);
}

// The lines of a stored entry in key order, as "account|debit|credit". printf('%g') drops trailing
// zeros, so 696.00 reads "696", but it keeps six significant digits, which is enough for the
// amounts used here. QString::arg fills in %1 and leaves %g alone, as a place marker needs a
// digit.
QStringList tst_FormCheckDeposit::storedEntryLines(const QString& entry) const
{
    return _session->rows(QStringLiteral("SELECT codAccount || '|' || printf('%g', fldDebit) || '|' || "
                                         "printf('%g', fldCredit) FROM actAccountEntryDetail WHERE "
                                         "codAccountEntry = %1 ORDER BY pkyAccountEntryDetail")
                              .arg(entry));
}

// The earlier case is called as a plain method, which works because the cases passed here have no
// data rows to fetch. If it fails, its macros return from it alone, so callers must test
// QTest::currentTestFailed() afterwards. The records are cleared at the end so its requests and
// warnings are not taken for the caller's.
void tst_FormCheckDeposit::depositedBefore(void (tst_FormCheckDeposit::*earlierCase)(), int check)
{
    if (lastDepositWhere(QStringLiteral("pkyCheckDeposit IN (SELECT codCheckDeposit FROM tryCheckDepositDetail "
                                        "WHERE codCheck = %1)")
                             .arg(check))
            .isEmpty())
        (this->*earlierCase)();
    _session->clearRecords();
}

// The highest key that meets the condition, which is the newest deposit. With no match MAX yields
// NULL, and callers test the result with isEmpty().
QString tst_FormCheckDeposit::lastDepositWhere(const QString& condition) const
{
    return storedValue(QStringLiteral("SELECT MAX(pkyCheckDeposit) FROM tryCheckDeposit WHERE %1").arg(condition));
}

// ---- The form ---------------------------------------------------------------------------

void tst_FormCheckDeposit::describesItself_data()
{
    // Each row is a request name and the text the form must answer; for the FLD requests that is a
    // column name of the deposit.
    QTest::addColumn<QString>("request");
    QTest::addColumn<QString>("answer");
    QTest::newRow("key") << "FLDKey" << "pkyCheckDeposit";
    QTest::newRow("entry") << "FLDAccountEntry" << "codAccountEntry";
    QTest::newRow("date") << "FLDDate" << "fldDate";
    QTest::newRow("currency") << "FLDCurrency" << "codCurrency";
    QTest::newRow("concept, though none is kept") << "FLDConcept" << "codConcept";
    QTest::newRow("rate") << "FLDExchangeRate" << "codExchangeRate";
    QTest::newRow("account") << "FLDBankAccount" << "codBankAccount";
    QTest::newRow("total") << "FLDTotal" << "fldTotal";
    QTest::newRow("origin: nothing") << "Origin" << "";
}

void tst_FormCheckDeposit::describesItself()
{
    QFETCH(QString, request);
    QTEST(ask(qPrintable(request)).toString(), "answer");
    // From here on nothing depends on the data row; these fixed properties of the two forms are
    // simply compared again with each row.
    QCOMPARE(_deposit->componentType(), int(NKComponentBase::Transaction));
    QCOMPARE(_deposit->title(), QString("Depósito de Cheques"));
    QCOMPARE(_deposit->dbTable(), QString("tryCheckDeposit"));
    QVERIFY(!_deposit->editCondition());
    QCOMPARE(_lines->componentType(), int(NKComponentBase::Detail));
    QCOMPARE(_lines->title(), QString("Cheques"));
    QCOMPARE(_lines->masterComponent(), depositForm);
    QCOMPARE(_lines->dbTable(), QString("tryCheckDepositDetail"));
}

// Zero and an empty total both show as "0" and are invalid, while the smallest amount, 0.01, is
// already enough to make the field valid.
void tst_FormCheckDeposit::totalIsJudged_data()
{
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("valid");
    QTest::newRow("zero") << "0" << "0" << false;
    QTest::newRow("empty") << "" << "0" << false;
    QTest::newRow("a cent") << "0.01" << "0.01" << true;
}

void tst_FormCheckDeposit::totalIsJudged()
{
    newDeposit("1", "1");
    QFETCH(QString, total);
    // Only the first of the totals shows; the official one is the lines'.
    ask("SetTotals", QStringList{total, QStringLiteral("999")});
    QTEST(field<DKRegularField>("xrfTotal")->text(), "shown");
    QTEST(field<DKRegularField>("xrfTotal")->status(), "valid");
    // The official total is taken without an answer, and the field must still show the first total
    // afterwards, not 5.
    QVERIFY(ask("SetTotalOfficial", QStringLiteral("5")).isNull());
    QTEST(field<DKRegularField>("xrfTotal")->text(), "shown");
}

// A line is a currency and an amount, with 1 for bolivianos and 2 for dollars. Converting to
// dollars divides, 700 / 7 = 100 and 696 / 6.96 = 100; converting to bolivianos multiplies, 10 * 7
// = 70 and 10 * 6.96 = 69.6. The two rates differ on purpose, so a request that used the wrong one
// would give another number.
void tst_FormCheckDeposit::conversions_data()
{
    QTest::addColumn<QString>("request");
    QTest::addColumn<QStringList>("line");
    QTest::addColumn<QString>("converted");
    // A dollar deposit whose own rate the user typed as 7; the official
    // rate stays 6.96.
    QTest::newRow("into the deposit's currency at its rate") << "ConvertToReal" << QStringList{"1", "700"} << "100";
    QTest::newRow("into the deposit's currency, official") << "ConvertToOfficial" << QStringList{"1", "696"} << "100";
    // The line is already in the deposit's currency, so the amount comes back unchanged and
    // neither rate plays a part.
    QTest::newRow("same currency") << "ConvertToReal" << QStringList{"2", "5.5"} << "5.5";
    QTest::newRow("into the accounting currency at its rate")
        << "ConvertDepositToAccCurrency" << QStringList{"2", "10"} << "70";
    QTest::newRow("into the accounting currency, official")
        << "ConvertDepositToAccCurrencyOfficial" << QStringList{"2", "10"} << "69.6";
}

void tst_FormCheckDeposit::conversions()
{
    newDeposit("1", "2");
    // No currency was chosen: account 2 is a dollar account and the deposit takes its currency
    // from there. The conversions below rely on it.
    QCOMPARE(field<DKForeignComboField>("xfcCurrency")->currentValue(), QString("2"));
    // Changes the deposit's own page alone; the official page keeps 6.96, which gives the two
    // valuations to tell apart.
    QVERIFY(rates(false)->setRate("1", "2", "7"));
    QFETCH(QString, request);
    QFETCH(QStringList, line);
    QTEST(ask(qPrintable(request), line).toString(), "converted");
}

// ---- The lines --------------------------------------------------------------------------

void tst_FormCheckDeposit::linesAreJudgedAndTotalled()
{
    newDeposit("1", "1");
    // A deposited check may not be deposited again while adding.
    QVERIFY(addCheck(_lines, "6"));
    // A refused check keeps its line, marked "0" in ValidRole and with an empty amount, so the
    // user sees which one it was. It adds nothing to the total, which stays 0 and therefore
    // invalid.
    QCOMPARE(lineCell(_lines, 0, checkColumn)->data(NKItemRoles::ValidRole).toString(), QString("0"));
    QCOMPARE(lineCell(_lines, 0, checkColumn)->text(), QString("6 - No válido"));
    QCOMPARE(lineCell(_lines, 0, amountColumn)->text(), QString());
    QCOMPARE(field<DKRegularField>("xrfTotal")->text(), QString("0"));
    QVERIFY(!field<DKRegularField>("xrfTotal")->status());
    QVERIFY(addCheck(_lines, "99"));
    QCOMPARE(lineCell(_lines, 1, checkColumn)->text(), QString("99 - No válido"));

    // Received and in the portfolio: its currency and amount count.
    QVERIFY(addCheck(_lines, "1"));
    QCOMPARE(lineCell(_lines, 2, checkColumn)->data(NKItemRoles::ValidRole).toString(), QString("1"));
    // A valid check shows its number, while a refused one shows the key that was entered and the
    // "No válido" mark.
    QCOMPARE(lineCell(_lines, 2, checkColumn)->text(), QString("004512"));
    QCOMPARE(lineCell(_lines, 2, currencyColumn)->data(NKItemRoles::ValueRole).toString(), QString("1"));
    QCOMPARE(lineCell(_lines, 2, currencyColumn)->text(), QString("Bolivianos"));
    QCOMPARE(lineCell(_lines, 2, amountColumn)->text(), QString("350.00"));
    QCOMPARE(field<DKRegularField>("xrfTotal")->text(), QString("350"));
    QVERIFY(field<DKRegularField>("xrfTotal")->status());
    // A dollar check in a deposit in bolivianos, at 6.96.
    QVERIFY(addCheck(_lines, "3"));
    // 350 bolivianos of check 1 plus the 100 dollars of check 3 at 6.96: 350 + 696 = 1046.
    QCOMPARE(field<DKRegularField>("xrfTotal")->text(), QString("1046"));
    // Removing a line gives the total at once.
    _lines->detailView()->setCurrentIndex(_lines->componentProxyModel()->index(3, checkColumn));
    // The button works on the current line, hence the selection first. Row 3 is check 3, because
    // the two refused lines still take rows 0 and 1.
    _lines->findChild<QToolButton*>(QStringLiteral("tbtDelete"))->click();
    QCOMPARE(field<DKRegularField>("xrfTotal")->text(), QString("350"));
}

void tst_FormCheckDeposit::linesCheckedBeforeSaving()
{
    QWidget* focus = nullptr;
    // Runs the validation of the lines alone, through the interface type, so the three refusals
    // can be seen without accepting the deposit. The texts differ, so the warnings of the earlier
    // steps in the log do not disturb the later checks.
    const auto check = [&] { return static_cast<NKComponentBaseInterface*>(_lines)->validateFormRecord(&focus); };
    newDeposit("1", "1");
    QVERIFY(!check());
    QVERIFY(_session->logTexts(NKComponentBase::WarningMessage)
                .contains("No es posible grabar. El depósito no posee ningún cheque"));
    QVERIFY(addCheck(_lines, "1"));
    QVERIFY(addCheck(_lines, "1"));
    QVERIFY(!check());
    QVERIFY(_session->logTexts(NKComponentBase::WarningMessage).contains("No es posible grabar con cheques repetidos"));
    // The second of the two equal lines becomes current, at its check column, so the user lands on
    // the one to change.
    QCOMPARE(_lines->detailView()->currentIndex().row(), 1);
    QCOMPARE(_lines->detailView()->currentIndex().column(), checkColumn);

    newDeposit("1", "1");
    // Adds a line and leaves its check unset, unlike addCheck, which fills it in.
    _lines->findChild<QToolButton*>(QStringLiteral("tbtAdd"))->click();
    QVERIFY(!check());
    QVERIFY(_session->logTexts(NKComponentBase::WarningMessage).contains("No es posible grabar con cheques vacíos"));
}

// ---- The entry --------------------------------------------------------------------------

void tst_FormCheckDeposit::entryOfTheValuations_data()
{
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QStringList>("entryLines");
    // 100 dollars: the checks at the deposit's rate, the bank at 6.96.
    QTest::newRow("equal valuations: two lines") << "6.96" << QStringList{"112|696|0", "113|0|696"};
    // The checks are worth 100 * 7 = 700 and the bank receives 100 * 6.96 = 696, so a debit of 4
    // on account 513 makes both sides 700. In the row below the checks give 690, and a credit of 6
    // brings both sides to 696.
    QTest::newRow("checks above the bank: the difference debited")
        << "7" << QStringList{"112|696|0", "113|0|700", "513|4|0"};
    QTest::newRow("checks below the bank: the difference credited")
        << "6.9" << QStringList{"112|696|0", "113|0|690", "513|0|6"};
}

void tst_FormCheckDeposit::entryOfTheValuations()
{
    newDeposit("1", "2");
    QVERIFY(addCheck(_lines, "3"));
    QFETCH(QString, rate);
    QVERIFY(rates(false)->setRate("1", "2", rate));
    field<DKTextField>("xtfDescription")->setPlainText(QStringLiteral("Cheques de la semana"));
    bool prepared = false;
    // Prepares the entry without saving, by calling the method by name through the meta-object
    // system. Two things are checked: invokeMethod tells whether such a method was found, and
    // prepared is the method's own answer.
    QVERIFY(QMetaObject::invokeMethod(_deposit, "loadAccountEntry", Q_RETURN_ARG(bool, prepared)));
    QVERIFY(prepared);
    QTEST(preparedEntryLines(), "entryLines");
    // An empty side is "0", shown "0.00".
    const QStandardItem* emptyCredit =
        _session->form("FormAccountEntryDetail")->componentObjectModel()->item(0, creditColumn);
    QCOMPARE(emptyCredit->data(NKItemRoles::ValueRole).toString(), QString("0"));
    QCOMPARE(emptyCredit->text(), QString("0.00"));
    const QStandardItemModel* header = _session->form("FormAccountEntry")->componentObjectModel();
    QCOMPARE(header->item(0, 2)->text(), QString("CDP--2021-03-15"));
    QCOMPARE(header->item(0, 4)->text(), QString("1"));
    QCOMPARE(header->item(0, 6)->text(), depositForm);
    // The deposit has no key yet, so the entry refers to it by a placeholder; once saved, the
    // stored entry holds the real key in its place, as depositOfTwoDollarChecks verifies.
    QCOMPARE(header->item(0, 7)->text(), QString("LID - tryCheckDeposit - 0"));
    // The generated sentence comes first and the user's own description follows on a new line.
    QCOMPARE(_session->form("FormAccountEntry")->findChild<DKTextField*>("xtfDescription")->toPlainText(),
             QString("Generado automáticamente por depósito de cheques en fecha : 2021-03-15\nCheques de la semana"));
}

void tst_FormCheckDeposit::futureDateAsks_data()
{
    QTest::addColumn<bool>("generateEntry");
    QTest::addColumn<int>("questions");
    QTest::newRow("with its entry") << true << 1;
    QTest::newRow("without entry") << false << 0;
}

void tst_FormCheckDeposit::futureDateAsks()
{
    QFETCH(bool, generateEntry);
    // Counted from today's date so that it lies in the future whenever the test runs; newDeposit
    // is not used because it sets the fixed depositDate.
    QVERIFY(startDeposit(_deposit, "1", {"1", "2"}, "1", QDate::currentDate().addDays(3)));
    QVERIFY(addCheck(_lines, "1"));
    // Switches whether the deposit prepares an entry. The question about the future is asked only
    // with an entry; without one the date is refused outright.
    ask("GenerateAccount", generateEntry);
    NKTestMessageBoxes boxes;
    // The answer has to be set before accepting, as the message box opens during accept() and
    // nobody is there to press a button.
    boxes.answer(QMessageBox::Cancel);
    QVERIFY(!_session->accept(_deposit));
    QTEST(boxes.shown().size(), "questions");
    if (generateEntry) {
        QCOMPARE(boxes.shown().first().text,
                 QString("Está intentando grabar una transacción al futuro, está seguro que desea continuar?"));
        QCOMPARE(boxes.shown().first().title, QString("Depósito de Cheques"));
        // Cancelled: the question said it all.
        QVERIFY(!_session->logTexts(NKComponentBase::WarningMessage).contains("Fecha no autorizada"));
    } else {
        // No question, and the months have no say on the future: refused.
        QVERIFY(_session->logTexts(NKComponentBase::WarningMessage).contains("Fecha no autorizada"));
    }
    // In both rows the deposit can be accepted again, so the user may correct the date and go on.
    QVERIFY(NKTreasuryTestSession::acceptEnabled(_deposit));
    // The form is shared with the later cases, which expect an entry, so the switch is turned back
    // on.
    ask("GenerateAccount", true);
}

void tst_FormCheckDeposit::missingAccountsRefuseTheSave_data()
{
    QTest::addColumn<QString>("account");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("breaking");
    QTest::addColumn<QString>("mending");
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("refusal");
    // Each row holds the SQL that breaks a setting, the SQL that mends it, and the form that must
    // be reloaded after either to see the change.
    QTest::newRow("no checks account")
        << "1" << "6.96" << "UPDATE slsSalesConfig SET codCheckAccount = NULL"
        << "UPDATE slsSalesConfig SET codCheckAccount = 113" << "FormSalesConfig"
        << "La cuenta contable asignada a cheques no fue creada, revise el registro correspondiente.";
    // The rate of 7 is essential here: with equal valuations the entry has two lines and no
    // difference, and the empty account would not be noticed.
    QTest::newRow("no exchange-difference account, valuations differ")
        << "2" << "7" << "UPDATE actAccountingConfig SET codExchangeRateAccount = ''"
        << "UPDATE actAccountingConfig SET codExchangeRateAccount = 513" << "FormAccountingConfig"
        << "La cuenta contable de diferencias por tipo de cambio no fue asignada.";
    // Month 3 is the month of depositDate.
    QTest::newRow("a closed month") << "1" << "6.96" << "UPDATE actFiscalMonth SET fldOpen = 0 WHERE fldMonth = 3"
                                    << "UPDATE actFiscalMonth SET fldOpen = 1 WHERE fldMonth = 3" << "FormFiscalMonth"
                                    << "Fecha no autorizada";
}

// Nothing goes to the server, and never an entry without lines: the user
// is told what is missing, and the deposit is accepted once it is there.
void tst_FormCheckDeposit::missingAccountsRefuseTheSave()
{
    QFETCH(QString, account);
    QFETCH(QString, rate);
    QFETCH(QString, breaking);
    QFETCH(QString, mending);
    QFETCH(QString, form);
    QFETCH(QString, refusal);
    // An UPDATE returns no rows, so an empty list is the expected answer.
    QCOMPARE(_session->rows(breaking), QStringList());
    reload(qPrintable(form));
    newDeposit("1", account);
    QVERIFY(addCheck(_lines, "9"));
    QVERIFY(rates(false)->setRate("1", "2", rate));
    // Taken before the deposit, to see at the end that the annulment brought the account back to
    // exactly this amount.
    const QString balance = storedValue("SELECT printf('%g', fldBalance) FROM tryBankDetail WHERE pkyBankDetail = " + account);
    QVERIFY(!_session->accept(_deposit));
    QVERIFY2(_session->logTexts(NKComponentBase::WarningMessage).contains(refusal),
             qPrintable(_session->host().logTexts().join("; ")));
    // The refusal has to come before anything is sent: no request recorded up to now contains an
    // insert.
    QVERIFY(_session->takeSentRequests().filter("<RuradaDBInsert").isEmpty());
    QVERIFY(NKTreasuryTestSession::acceptEnabled(_deposit));

    QCOMPARE(_session->rows(mending), QStringList());
    reload(qPrintable(form));
    QVERIFY2(_session->accept(_deposit), qPrintable(_session->host().logTexts().join("; ")));
    const QString deposit = lastDepositWhere("pkyCheckDeposit IN (SELECT codCheckDeposit FROM tryCheckDepositDetail "
                                             "WHERE codCheck = 9)");
    QVERIFY(!deposit.isEmpty());
    const QString entry = storedValue("SELECT codAccountEntry FROM tryCheckDeposit WHERE pkyCheckDeposit = " + deposit);
    // Two lines are the least an entry can have here, the bank's and the checks'; the row with
    // differing valuations adds a third.
    QVERIFY(storedEntryLines(entry).size() >= 2);
    QCOMPARE(storedValue("SELECT codStatus FROM tryCheck WHERE pkyCheck = 9"), QString("2"));
    // Given back for the next case.
    QVERIFY(NKFormTestSession::edit(_deposit, deposit));
    QVERIFY(_session->pressAnnul(_deposit));
    // The annulment reaches the database some time after the button is pressed, so its effects are
    // polled for. Check 9 must be back in state 1 before the next row, which deposits it again,
    // and so must the balance.
    QTRY_COMPARE_WITH_TIMEOUT(storedValue("SELECT codStatus FROM tryCheck WHERE pkyCheck = 9"), QString("1"), waitMs);
    QTRY_COMPARE_WITH_TIMEOUT(
        storedValue("SELECT printf('%g', fldBalance) FROM tryBankDetail WHERE pkyBankDetail = " + account), balance,
        waitMs);
}

// ---- The save ---------------------------------------------------------------------------

void tst_FormCheckDeposit::depositOfTwoDollarChecks()
{
    newDeposit("1", "2");
    QVERIFY(addCheck(_lines, "3"));
    QVERIFY(addCheck(_lines, "4"));
    // 100 dollars of check 3 and 50 of check 4. Deposit and checks share the currency, so no rate
    // enters the total.
    QCOMPARE(field<DKRegularField>("xrfTotal")->text(), QString("150"));
    // The deposit's own rate: 7 bolivianos a dollar, the official 6.96.
    QVERIFY(rates(false)->setRate("1", "2", "7"));
    field<DKTextField>("xtfDescription")->setPlainText(QStringLiteral("Depósito de dólares"));
    // A fixed size keeps the pictures comparable between runs.
    _deposit->resize(720, 560);
    QVERIFY(ScreenshotTestSupport::save(_deposit, QStringLiteral("FormCheckDeposit.png")));
    auto* pages = _deposit->findChild<QStackedWidget*>();
    QVERIFY(pages && pages->count() == 2);
    for (int page = 0; page < pages->count(); ++page) {
        pages->setCurrentIndex(page);
        QVERIFY(ScreenshotTestSupport::save(_deposit, QStringLiteral("FormCheckDepositRates%1.png").arg(page + 1)));
    }
    // Counted before the save, to prove afterwards that exactly one rate sheet was added.
    const QString rateSheets = storedValue("SELECT COUNT(*) FROM actExchangeRate");

    QVERIFY2(_session->accept(_deposit), qPrintable(_session->host().logTexts().join("; ")));
    const QString save = NKTreasuryTestSession::onlySave(_session->takeSentRequests(), "tryCheckDeposit");
    QVERIFY(!save.isEmpty());
    // The deposit and its rate sheet, its entry with the links to the new
    // rate, the balance, the lines with their checks' new state, and the
    // deposit's link to its entry.
    // The month's entry number is counted up where the entry is stored.
    const QStringList expected{
        "Insert tryCheckDeposit",
        "Insert actExchangeRate",
        "Insert actExchangeRateDetail",
        "Insert actAccountEntry",
        "Update actFiscalMonth pkyFiscalMonth,fldSequence = NULL|fldSequence + 1",
        "Insert actAccountEntryDetail",
        "Update tryCheckDeposit pkyCheckDeposit,codExchangeRate = LID - tryCheckDeposit - 0|LID - actExchangeRate - 0",
        "Update actAccountEntry pkyAccountEntry,codExchangeRate = LID - actAccountEntry - 0|LID - actExchangeRate - 0",
        "Update tryBankDetail fldBalance,fldBalance = 0|fldBalance + 150",
        "Insert tryCheckDepositDetail",
        "Update tryCheck pkyCheck,codStatus = 3|2",
        "Update tryCheck pkyCheck,codStatus = 4|2",
        "Update tryCheckDeposit pkyCheckDeposit,codAccountEntry = LID - tryCheckDeposit - 0|LID - actAccountEntry - 0"};
    // Compares the order as well as the content. A row may refer to one inserted later, as the
    // deposit does to its rate sheet and its entry, so those links are set by updates that come
    // after both inserts, with placeholders for keys not known yet.
    QCOMPARE(NKTreasuryTestSession::outline(save), expected);
    // The outline leaves out the condition of the balance update, so the raw request is searched
    // to see that it concerns account 2. The balance is changed by adding 150 to what the server
    // holds, not by sending a new balance.
    QVERIFY(save.contains("<Where>pkyBankDetail = '2'</Where>"));

    // What landed: the links resolved, the entry balanced at both rates.
    _dollarDeposit = lastDepositWhere("codBankAccount = 2");
    // The total is stored in the deposit's currency, 150 dollars, and the parent component is
    // empty because the user made this deposit directly.
    QCOMPARE(_session->rows("SELECT codBank, codCurrency, printf('%g', fldTotal), COALESCE(fldParentComponent, '') "
                            "FROM tryCheckDeposit WHERE pkyCheckDeposit = " + _dollarDeposit),
             QStringList{"1|2|150|"});
    const QString newRate = storedValue("SELECT codExchangeRate FROM tryCheckDeposit WHERE pkyCheckDeposit = " + _dollarDeposit);
    QCOMPARE(storedValue("SELECT COUNT(*) FROM actExchangeRate"), QString::number(rateSheets.toInt() + 1));
    // The sheet the deposit points to is the newest one, so the link was resolved to the sheet
    // stored by this save.
    QCOMPARE(storedValue("SELECT MAX(pkyExchangeRate) FROM actExchangeRate"), newRate);
    const QString entry = storedValue("SELECT codAccountEntry FROM tryCheckDeposit WHERE pkyCheckDeposit = " + _dollarDeposit);
    QCOMPARE(_session->rows("SELECT fldDocumentNumber, codType, codExchangeRate, fldParentComponent, cosComponentKey "
                            "FROM actAccountEntry WHERE pkyAccountEntry = " + entry),
             QStringList{QStringLiteral("CDP--2021-03-15|1|%1|FormCheckDeposit|%2").arg(newRate, _dollarDeposit)});
    // The bank is debited 150 * 6.96 = 1044 and the checks credited 150 * 7 = 1050; the 6 between
    // them go to account 513, so both sides come to 1050.
    QCOMPARE(storedEntryLines(entry), QStringList({"112|1044|0", "113|0|1050", "513|6|0"}));
    QCOMPARE(storedValue("SELECT printf('%g', fldBalance) FROM tryBankDetail WHERE pkyBankDetail = 2"), QString("2150"));
    QCOMPARE(_session->rows("SELECT codCheck FROM tryCheckDepositDetail WHERE codCheckDeposit = " + _dollarDeposit
                            + " ORDER BY codCheck"),
             QStringList({"3", "4"}));
    QCOMPARE(_session->rows("SELECT codStatus FROM tryCheck WHERE pkyCheck IN (3, 4)"), QStringList({"2", "2"}));
}

void tst_FormCheckDeposit::refusedSaveIsAcceptedAgain()
{
    newDeposit("1", "1");
    QVERIFY(addCheck(_lines, "8"));
    QVERIFY(addCheck(_lines, "9"));
    const QString balance = storedValue("SELECT printf('%g', fldBalance) FROM tryBankDetail WHERE pkyBankDetail = 1");
    const QString deposits = storedValue("SELECT COUNT(*) FROM tryCheckDeposit");
    const QString entries = storedValue("SELECT COUNT(*) FROM actAccountEntry");
    // While this row exists, the server refuses the save with "Cheque bloqueado". It stands in for
    // a refusal that the client cannot foresee, unlike the ones found before sending.
    _session->rows("INSERT INTO tryCheckStatus (pkyCheckStatus, fldCheckStatusName) VALUES (90, 'BLOQUEO')");
    // True although the server refuses: it tells that the form let the save go out, not that the
    // deposit was stored. What happened is read from the log and the database.
    QVERIFY(_session->accept(_deposit));
    QVERIFY(_session->host().logTexts().join(" ").contains("Cheque bloqueado"));
    const QString refused = NKTreasuryTestSession::onlySave(_session->takeSentRequests(), "tryCheckDeposit");
    QVERIFY(!refused.isEmpty());
    // Deposit, entry and balance are as before, so the refused request left none of its parts
    // behind.
    QCOMPARE(storedValue("SELECT COUNT(*) FROM tryCheckDeposit"), deposits);
    QCOMPARE(storedValue("SELECT COUNT(*) FROM actAccountEntry"), entries);
    QCOMPARE(storedValue("SELECT printf('%g', fldBalance) FROM tryBankDetail WHERE pkyBankDetail = 1"), balance);
    QVERIFY(NKTreasuryTestSession::acceptEnabled(_deposit));

    // The user has the block lifted and accepts again: the same request,
    // each line and each check's state once.
    _session->rows("DELETE FROM tryCheckStatus WHERE pkyCheckStatus = 90");
    QVERIFY(_session->accept(_deposit));
    const QString repeated = NKTreasuryTestSession::onlySave(_session->takeSentRequests(), "tryCheckDeposit");
    // The form must build the second request from the same state as the first; lines or blocks
    // left over from the refused attempt would appear here twice.
    QCOMPARE(NKTreasuryTestSession::outline(repeated), NKTreasuryTestSession::outline(refused));
    // The space after tryCheck matters: without it the updates of tryCheckDeposit would be counted
    // as well.
    QCOMPARE(NKTreasuryTestSession::outline(repeated).filter("Update tryCheck ").size(), 2);
    // The day's rate was left as it came: no rate sheet, no links to one.
    QCOMPARE(NKTreasuryTestSession::outline(repeated).filter("ExchangeRate"), QStringList());
    QCOMPARE(storedValue("SELECT COUNT(*) FROM tryCheckDeposit"), QString::number(deposits.toInt() + 1));
    QCOMPARE(storedValue("SELECT COUNT(*) FROM actAccountEntry"), QString::number(entries.toInt() + 1));
    const QString deposit = lastDepositWhere("codBankAccount = 1");
    QCOMPARE(storedValue("SELECT COUNT(*) FROM tryCheckDepositDetail WHERE codCheckDeposit = " + deposit), QString("2"));
    // Checks 8 and 9 come to 495 together. The amount is added once, although the deposit was
    // accepted twice.
    QCOMPARE(storedValue("SELECT printf('%g', fldBalance) FROM tryBankDetail WHERE pkyBankDetail = 1"),
             QString::number(balance.toDouble() + 495, 'g', 10));
    QCOMPARE(_session->rows("SELECT codStatus FROM tryCheck WHERE pkyCheck IN (8, 9)"), QStringList({"2", "2"}));
}

// Two tills deposit check 10: the other one first. This one's save is
// refused before it is sent, the check marked; without it the deposit lands.
void tst_FormCheckDeposit::checkDepositedByAnotherClientIsRefused()
{
    newDeposit("1", "1");
    QVERIFY(addCheck(_lines, "2"));
    QVERIFY(addCheck(_lines, "10"));
    // 1150.5 of check 2 plus 60 of check 10. At this point both are still free, so both lines are
    // valid.
    QCOMPARE(field<DKRegularField>("xrfTotal")->text(), QString("1210.5"));

    // Starts the second client, which runs depositAsAnotherClient while this deposit stays open
    // and unsaved. The state is then read from the database, to be sure that check 10 really was
    // deposited there.
    QVERIFY(NKOtherTill::run(*_session, "deposit 10"));
    QCOMPARE(storedValue("SELECT codStatus FROM tryCheck WHERE pkyCheck = 10"), QString("2"));

    // Drops what was recorded while filling in the deposit, so the check for sent inserts looks at
    // the coming accept alone.
    _session->clearRecords();
    QVERIFY(!_session->accept(_deposit));
    QVERIFY2(_session->logTexts(NKComponentBase::WarningMessage)
                 .contains("El cheque 004702 ya no puede depositarse: fue depositado o cambió de estado"),
             qPrintable(_session->host().logTexts().join("; ")));
    QVERIFY(_session->takeSentRequests().filter("<RuradaDBInsert").isEmpty());
    // The line that was valid a moment ago now carries "0", and the total falls by its 60 to
    // 1150.5; check 2 is untouched.
    QCOMPARE(lineCell(_lines, 1, checkColumn)->data(NKItemRoles::ValidRole).toString(), QString("0"));
    QCOMPARE(field<DKRegularField>("xrfTotal")->text(), QString("1150.5"));

    _lines->detailView()->setCurrentIndex(_lines->componentProxyModel()->index(1, checkColumn));
    // Removing the marked line is all the user has to do: the next accept goes through with check
    // 2 alone.
    _lines->findChild<QToolButton*>(QStringLiteral("tbtDelete"))->click();
    QVERIFY(_session->accept(_deposit));
    const QString deposit = lastDepositWhere("codBankAccount = 1");
    QCOMPARE(_session->rows("SELECT codCheck FROM tryCheckDepositDetail WHERE codCheckDeposit = " + deposit),
             QStringList{"2"});
    QCOMPARE(storedValue("SELECT printf('%g', fldTotal) FROM tryCheckDeposit WHERE pkyCheckDeposit = " + deposit),
             QString("1150.5"));
    // The other till's deposit keeps its check.
    QCOMPARE(storedValue("SELECT COUNT(*) FROM tryCheckDepositDetail WHERE codCheck = 10"), QString("1"));
}

// ---- Annulment --------------------------------------------------------------------------

void tst_FormCheckDeposit::annulmentGivesEverythingBack()
{
    // Check 3 serves as the trace of the dollar deposit. When that case already ran, this does no
    // more than clear the records.
    depositedBefore(&tst_FormCheckDeposit::depositOfTwoDollarChecks, 3);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(!_dollarDeposit.isEmpty());
    const QString entry = storedValue("SELECT codAccountEntry FROM tryCheckDeposit WHERE pkyCheckDeposit = " + _dollarDeposit);
    const QString rate = storedValue("SELECT codExchangeRate FROM tryCheckDeposit WHERE pkyCheckDeposit = " + _dollarDeposit);
    QVERIFY(NKFormTestSession::edit(_deposit, _dollarDeposit));
    // The lines arrive after the deposit itself, so first their number and then their state are
    // waited for. Check 3 is deposited by now and would be refused in a new deposit, yet here it
    // must count as valid.
    QTRY_COMPARE_WITH_TIMEOUT(_lines->componentProxyModel()->rowCount(), 2, waitMs);
    // A stored deposit shows its lines as the register holds them.
    QTRY_COMPARE_WITH_TIMEOUT(lineCell(_lines, 0, checkColumn)->data(NKItemRoles::ValidRole).toString(), QString("1"),
                              waitMs);
    // A stored deposit cannot be saved again; annulling is what remains.
    QVERIFY(!NKTreasuryTestSession::acceptEnabled(_deposit));
    QCOMPARE(field<DKForeignComponent>("xfcParentComponent")->property("Disable").toString(), QString("0"));
    // A stored deposit is annulled, never enabled again.
    QVERIFY(!_deposit->enableDisableValidation(true, false));

    _session->clearRecords();
    QVERIFY(_session->pressAnnul(_deposit));
    QTRY_COMPARE_WITH_TIMEOUT(storedValue("SELECT sysEnabled FROM tryCheckDeposit WHERE pkyCheckDeposit = " + _dollarDeposit),
                              QString("0"), waitMs);
    // The annulment is picked out among the recorded requests by its balance change, the reverse
    // of the "fldBalance + 150" of the save.
    const QString annulment = _session->takeSentRequests().filter("fldBalance - 150").value(0);
    QVERIFY(!annulment.isEmpty());
    const QStringList sections = NKTreasuryTestSession::outline(annulment);
    // These sections undo the save: the 150 are taken off again, 2150 - 150 = 2000, and both
    // checks go from state 2 back to 1. Just their presence is tested here, not their order.
    QVERIFY(sections.contains("Update tryBankDetail fldBalance,fldBalance = 0|fldBalance - 150"));
    QVERIFY(sections.contains("Update tryCheck pkyCheck,codStatus = 3|1"));
    QVERIFY(sections.contains("Update tryCheck pkyCheck,codStatus = 4|1"));
    QCOMPARE(storedValue("SELECT printf('%g', fldBalance) FROM tryBankDetail WHERE pkyBankDetail = 2"), QString("2000"));
    QCOMPARE(_session->rows("SELECT codStatus FROM tryCheck WHERE pkyCheck IN (3, 4)"), QStringList({"1", "1"}));
    // The entry is kept and marked with sysEnabled 0, not deleted, just like the deposit.
    QCOMPARE(storedValue("SELECT sysEnabled FROM actAccountEntry WHERE pkyAccountEntry = " + entry), QString("0"));
    // The rate sheet is the day's, kept for every other document.
    QCOMPARE(storedValue("SELECT sysEnabled FROM actExchangeRate WHERE pkyExchangeRate = " + rate), QString("1"));
}

void tst_FormCheckDeposit::annulmentNeedsTheMoneyInTheBank()
{
    depositedBefore(&tst_FormCheckDeposit::refusedSaveIsAcceptedAgain, 8);
    if (QTest::currentTestFailed())
        return;
    // The key was not kept by the earlier case, so the deposit is found through one of its checks.
    const QString deposit = lastDepositWhere(
        "pkyCheckDeposit IN (SELECT codCheckDeposit FROM tryCheckDepositDetail WHERE codCheck = 8)");
    QVERIFY(!deposit.isEmpty());
    // The account holds a cent less than the deposit brought: spent.
    _session->rows("UPDATE tryBankDetail SET fldBalance = 494.99 WHERE pkyBankDetail = 1");
    QVERIFY(NKFormTestSession::edit(_deposit, deposit));
    _session->clearRecords();
    QVERIFY(_session->pressAnnul(_deposit));
    QVERIFY(_session->logTexts(NKComponentBase::WarningMessage).contains("Imposible anular ya que se usó el efectivo ingresado"));
    // Refused on the client: no request to change the enabled mark went out, and the deposit is
    // still enabled.
    QVERIFY(_session->takeSentRequests().filter("RuradaDBChangeModifiers").isEmpty());
    QCOMPARE(storedValue("SELECT sysEnabled FROM tryCheckDeposit WHERE pkyCheckDeposit = " + deposit), QString("1"));

    // All of it still there: annulled, the balance comes to 0.
    _session->rows("UPDATE tryBankDetail SET fldBalance = 495 WHERE pkyBankDetail = 1");
    // Opened again before the second try, now with a balance of 495. A balance equal to the total
    // is enough, and 495 - 495 leaves 0.
    QVERIFY(NKFormTestSession::edit(_deposit, deposit));
    QVERIFY(_session->pressAnnul(_deposit));
    QTRY_COMPARE_WITH_TIMEOUT(storedValue("SELECT sysEnabled FROM tryCheckDeposit WHERE pkyCheckDeposit = " + deposit),
                              QString("0"), waitMs);
    QCOMPARE(storedValue("SELECT printf('%g', fldBalance) FROM tryBankDetail WHERE pkyBankDetail = 1"), QString("0"));
    QCOMPARE(_session->rows("SELECT codStatus FROM tryCheck WHERE pkyCheck IN (8, 9)"), QStringList({"1", "1"}));
}

// The answer to the balance query has three shapes: status 0 when it failed, status 1 without rows
// when the account does not exist, and status 1 with a row that holds the balance. The first two
// log a fault of their own.
void tst_FormCheckDeposit::balanceAnswers_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("logged");
    QTest::newRow("failed query") << 0 << QStringList() << "Error en el query !";
    QTest::newRow("no account") << 1 << QStringList() << "No existe la cuenta de banco !";
    QTest::newRow("the balance") << 1 << QStringList{"1|350.00"} << "";
}

void tst_FormCheckDeposit::balanceAnswers()
{
    QFETCH(int, status);
    QFETCH(QStringList, rows);
    // Hands a made-up answer straight to the form's handler, so a failed query can be tried
    // without making the server fail.
    QVERIFY(QMetaObject::invokeMethod(_deposit, "processCustomAnswer", Q_ARG(QString, "SELBankBalance"), Q_ARG(int, 0),
                                      Q_ARG(QStringList, rows), Q_ARG(int, status)));
    QFETCH(QString, logged);
    // The list must match exactly, so a good balance may not log a fault either.
    QCOMPARE(_session->logTexts(NKComponentBase::FaultMessage), logged.isEmpty() ? QStringList() : QStringList{logged});

    // An account the server no longer knows: no money to take back.
    if (status != 1 || !rows.isEmpty())
        return;
    // Just the "no account" row gets this far. It goes on to show the same outcome with a real
    // annulment, using the deposit of check 2.
    depositedBefore(&tst_FormCheckDeposit::checkDepositedByAnotherClientIsRefused, 2);
    if (QTest::currentTestFailed())
        return;
    const QString deposit = lastDepositWhere(
        "pkyCheckDeposit IN (SELECT codCheckDeposit FROM tryCheckDepositDetail WHERE codCheck = 2)");
    // Points the deposit to an account that does not exist, so the real balance query comes back
    // without rows.
    _session->rows("UPDATE tryCheckDeposit SET codBankAccount = 99 WHERE pkyCheckDeposit = " + deposit);
    QVERIFY(NKFormTestSession::edit(_deposit, deposit));
    QVERIFY(_session->pressAnnul(_deposit));
    QVERIFY(_session->logTexts(NKComponentBase::FaultMessage).contains("No existe la cuenta de banco !"));
    // A missing account ends like a spent one: the annulment is refused and the deposit stays
    // enabled.
    QVERIFY(_session->logTexts(NKComponentBase::WarningMessage).contains("Imposible anular ya que se usó el efectivo ingresado"));
    QCOMPARE(storedValue("SELECT sysEnabled FROM tryCheckDeposit WHERE pkyCheckDeposit = " + deposit), QString("1"));
    // The deposit gets its account back, so the record is not left pointing to account 99.
    _session->rows("UPDATE tryCheckDeposit SET codBankAccount = 1 WHERE pkyCheckDeposit = " + deposit);
}

void tst_FormCheckDeposit::generatedDepositIsAnnulledByItsOrigin()
{
    // Deposit 40 was not made by this test: it is in the database from the start and names
    // FormCollection as its parent component.
    QVERIFY(NKFormTestSession::edit(_deposit, "40"));
    QCOMPARE(field<DKForeignComponent>("xfcParentComponent")->foreignComponentName(), QString("FormCollection"));
    QVERIFY(_session->pressAnnul(_deposit));
    QVERIFY(_session->logTexts(NKComponentBase::WarningMessage)
                .contains("El movimiento bancario fue generado por otro componente. Debe realizar la operación en el "
                          "componente origen."));
    QCOMPARE(storedValue("SELECT sysEnabled FROM tryCheckDeposit WHERE pkyCheckDeposit = 40"), QString("1"));
    // From the collection that made it, the deposit's own checks apply.
    _session->rows("UPDATE tryBankDetail SET fldBalance = 200 WHERE pkyBankDetail = 1");
    // The second argument tells the form that the request comes from the origin, which lifts the
    // refusal seen above. The balance was set to 200, exactly the amount to be taken back, so the
    // check on the money passes too.
    QVERIFY(_deposit->enableDisableValidation(false, true));
    // The collection would put these blocks into its own request, so the case only reads them and
    // nothing is annulled. The first takes 200 off the balance, the second sets check 6 back to
    // state 1.
    const QStringList reversal = _deposit->enableDisablePreCommitBlocks(false);
    QCOMPARE(reversal.size(), 2);
    QVERIFY(reversal.first().contains("fldBalance - 200"));
    QVERIFY(reversal.last().contains("<Values>6|1</Values>"));
}

// A deposit a document saved without its entry is annulled all the same.
void tst_FormCheckDeposit::depositWithoutEntryIsAnnulled()
{
    newDeposit("1", "1");
    QVERIFY(addCheck(_lines, "1"));
    // Not turned back on afterwards, as this is the last case.
    ask("GenerateAccount", false);
    const QString balance = storedValue("SELECT printf('%g', fldBalance) FROM tryBankDetail WHERE pkyBankDetail = 1");
    QVERIFY(_session->accept(_deposit));
    const QString save = NKTreasuryTestSession::onlySave(_session->takeSentRequests(), "tryCheckDeposit");
    // Leaving out the entry does not leave out the rest: the request has no part for the entry,
    // but still adds the 350 of check 1 to the balance.
    QVERIFY(!save.contains("actAccountEntry"));
    QVERIFY(save.contains("fldBalance + 350"));
    const QString deposit = lastDepositWhere("pkyCheckDeposit IN (SELECT codCheckDeposit FROM tryCheckDepositDetail "
                                             "WHERE codCheck = 1)");
    // COALESCE turns the missing link into an empty string, so a NULL and an empty value compare
    // alike.
    QCOMPARE(storedValue("SELECT COALESCE(codAccountEntry, '') FROM tryCheckDeposit WHERE pkyCheckDeposit = " + deposit),
             QString());

    QVERIFY(NKFormTestSession::edit(_deposit, deposit));
    // The form has no entry to annul along with the deposit, and the annulment must still go
    // through, giving back the balance and the check.
    QVERIFY(field<DKForeignComponent>("xfcAccountEntry")->currentValue().isEmpty());
    QVERIFY(_session->pressAnnul(_deposit));
    QTRY_COMPARE_WITH_TIMEOUT(storedValue("SELECT sysEnabled FROM tryCheckDeposit WHERE pkyCheckDeposit = " + deposit),
                              QString("0"), waitMs);
    QCOMPARE(storedValue("SELECT printf('%g', fldBalance) FROM tryBankDetail WHERE pkyBankDetail = 1"), balance);
    QCOMPARE(storedValue("SELECT codStatus FROM tryCheck WHERE pkyCheck = 1"), QString("1"));
}

// Supplies a main() for both roles: the test itself, and the second client that NKOtherTill::run
// starts as a separate process and that calls depositAsAnotherClient.
NK_TEST_MAIN_WITH_OTHER_TILL(tst_FormCheckDeposit, depositAsAnotherClient)
#include "tst_formcheckdeposit.moc"
