/*
 * Drives the special bonus form from keyed fields to stored rows and compares what the database
 * then holds with amounts worked out by hand. One session, started in initTestCase, serves the
 * tests up to the last one, which replaces it; _bonus and _lines point to forms obtained from it.
 * A test usually begins a bonus, changes a field or a line, accepts it, then reads the log and
 * queries the tables. Rows stay in the database between tests, so the bonuses use different
 * document numbers. The two-till test also needs closeAsAnotherTill, which runs in a second
 * process and joins the same database.
 */
#include "DKBooleanField.h"
#include "DKDateField.h"
#include "DKForeignTextField.h"
#include "FileTestSupport.h"
#include "NKComponentBase.h"
#include "NKItemRoles.h"
#include "NKOtherTill.h"
#include "NKPayrollTestSession.h"
#include "NKTestDocument.h"
#include "NKTestMainWindow.h"
#include "ScreenshotTestSupport.h"

#include <QApplication>
#include <QPushButton>
#include <QStandardItemModel>
#include <QtTest>

#include <memory>

namespace {

// The columns of the bonus lines a test reads.
enum LineColumn { EmployeeColumn = 2, BonusColumn = 31, ContributionsColumn = 32, NetColumn = 40 };

// The other till of closedOnceByTwoTills, a process of its own logged in to
// that test's server: it closes the open bonus of that key (the work);
// false when it could not (started by NKOtherTill::run).
bool closeAsAnotherTill(quint16 port, const QString& database, const QString& open)
{
    // join() is used here where the fixture calls start(): this process must work on the server
    // and database it was given, or both tills would not be closing the same row.
    NKPayrollTestSession session;
    QString error;
    if (!session.join(port, database, &error)) {
        qWarning() << "The other till did not log in:" << error;
        return false;
    }
    // The form has to be open before closeStored can bring up the stored bonus in it; a null form
    // ends the work here, before accept() would be given it.
    NKComponentBase* bonus = session.openBonus();
    if (!bonus || !session.closeStored(QStringLiteral("FormSpecialBonus"), open)) {
        qWarning() << "The other till did not open bonus" << open;
        return false;
    }
    // A true from accept() is not taken as proof of a save, since refusedSaveAcceptedAgain gets
    // true for a save the server refused. The stored fldClosed is read back, and one row holding 1
    // is what counts as closed.
    if (session.accept(bonus)
        && session.rows(QStringLiteral("SELECT fldClosed FROM hrsSpecialBonus WHERE pkySpecialBonus = %1").arg(open))
               == QStringList{QStringLiteral("1")})
        return true;
    qWarning() << "The other till did not close the bonus:" << session.allLogs();
    return false;
}

} // namespace

// The special bonus against the stand-in server over real TCP: its date
// taken from the end period and the periods checked; a closed bonus posting
// in its one request its entry, the employees' balances and only its wages
// and fixed-discount payables, each with its line and link, and annulled
// with all of it; a save the server refuses accepted again and landing
// once; a bonus closed once when two tills close it; and a bonus that
// cannot be closed without its lines form.
class tst_FormSpecialBonus : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls these three by name: initTestCase once before the tests, init before each test
    // function and each data row, cleanupTestCase once at the end. The test slots run in the order
    // they are declared.
    void initTestCase();
    void init();
    void cleanupTestCase();

    void dateOfTheEndPeriod_data();
    void dateOfTheEndPeriod();
    void answers();
    void periodsChecked_data();
    void periodsChecked();
    void closedBonusPostsAndIsAnnulled();
    void refusedSaveAcceptedAgain();
    void closedOnceByTwoTills();
    // Last: a session of its own replaces the shared one.
    void missingLinesFormRefusesClosing();

private:
    template <class Widget>
    Widget* field(const char* name) const
    {
        // Searches the form's children at any depth and gives null when the name or the widget
        // type does not match. Callers use the result at once, so a renamed field shows up as a
        // crash and not as a failed comparison.
        return _bonus->findChild<Widget*>(QString::fromLatin1(name));
    }
    bool startBonus(const QString& number, bool closed)
    {
        // The periods are fixed at January and March 2024, from which the expected date 2024-03-31
        // follows in closedBonusPostsAndIsAnnulled.
        return _session->startBonus(number, closed, QDate(2024, 1, 1), QDate(2024, 3, 1));
    }
    // First row of the answer, its columns joined by "|". A query without rows gives an empty
    // string, which is why the keys read this way are checked with isEmpty() before they are put
    // into further SQL.
    QString value(const QString& sql) const { return _session->rows(sql).value(0); }
    QString line(int row, int column) const;
    void typeBonus(int row, const QString& amount);

    // Owns the session. The two pointers below own nothing and are of no use once it is reset.
    std::unique_ptr<NKPayrollTestSession> _session;
    NKComponentBase* _bonus = nullptr;
    NKComponentBase* _lines = nullptr;
};

void tst_FormSpecialBonus::initTestCase()
{
    _session = std::make_unique<NKPayrollTestSession>();
    QString error;
    QVERIFY2(_session->start(&error), qPrintable(error));
    // Carla gives 10 % of what she earns to the health fund (concept 1,
    // company 7).
    _session->rows("INSERT INTO hrsFixedDiscounts (pkyFixedDiscounts, fldName, codPaymentConcept, codCompany, "
                   "codPayrollConcept, fldIsFixed, fldIsLaboral, fldAmount, fldNonTaxableMin, fldFormat) "
                   "VALUES (101, 'Aporte Laboral', 1, 7, 1, 0, 1, 10, 0, 1)");
    // This row ties discount 101 to employee 23. Hugo and Julio have none, so their net equals
    // their bonus and the fund's payable comes from Carla's line alone.
    _session->rows("INSERT INTO hrsDiscountException (pkyDiscountException, codEmployee, codFixedDiscount) "
                   "VALUES (1, 23, 101)");
    _bonus = _session->openBonus();
    QVERIFY(_bonus);
    _lines = _session->form("FormSpecialBonusDetail");
    QVERIFY(_session->form("FormSpecialBonusAccountsPayable"));
}

void tst_FormSpecialBonus::init()
{
    // Empties the session's records so that a message a test looks for cannot have been left by
    // the test before it. The database rows are not what this is about: those are told apart by
    // document number.
    _session->clearRecords();
}

void tst_FormSpecialBonus::cleanupTestCase()
{
    _session.reset();
}

QString tst_FormSpecialBonus::line(int row, int column) const
{
    // A cell that does not exist reads as an empty string, so a missing row fails the comparison
    // in the test without dereferencing null.
    const QStandardItem* item = _lines->componentObjectModel()->item(row, column);
    return item ? item->data(NKItemRoles::ValueRole).toString() : QString();
}

void tst_FormSpecialBonus::typeBonus(int row, const QString& amount)
{
    QStandardItem* item = _lines->componentObjectModel()->item(row, BonusColumn);
    // QVERIFY returns from this helper alone: a failure is recorded, but the calling test goes on
    // to its next line.
    QVERIFY(item && item->isEditable());
    // Both are set because line() reads the value role while the text is what the cell displays.
    // The change to the model is also what makes the line's contributions and net be worked out
    // again, as the test reads them straight afterwards.
    item->setData(amount, NKItemRoles::ValueRole);
    item->setText(amount);
}




// ---- Dates and answers -------------------------------------------------------------------

void tst_FormSpecialBonus::dateOfTheEndPeriod_data()
{
    QTest::addColumn<QDate>("end");
    QTest::addColumn<QString>("date");
    QTest::newRow("leap February") << QDate(2024, 2, 1) << "2024-02-29";
    QTest::newRow("December") << QDate(2023, 12, 1) << "2023-12-31";
    QTest::newRow("a day inside the month") << QDate(2024, 4, 17) << "2024-04-30";
}

void tst_FormSpecialBonus::dateOfTheEndPeriod()
{
    QFETCH(QDate, end);
    QFETCH(QString, date);
    // The bonus is begun on the form directly, without startBonus, as this test needs no lines.
    QVERIFY(_bonus->addCondition());
    _bonus->addSetup();
    // Setting the end period moves the date to the last day of that month: 2024-02-01 gives
    // 2024-02-29, and 2024-04-17 gives 2024-04-30, so the day keyed does not matter.
    field<DKDateField>("xdfEndPeriod")->setDate(end);
    QCOMPARE(field<DKDateField>("xdfDate")->date().toString("yyyy-MM-dd"), date);
    // The start period moves no date.
    field<DKDateField>("xdfStartPeriod")->setDate(end.addMonths(-5));
    QCOMPARE(field<DKDateField>("xdfDate")->date().toString("yyyy-MM-dd"), date);
    // The form answers the periods as they were keyed, not rounded to a month: for the third row
    // the end stays 2024-04-17 and the start is 2023-11-17.
    QCOMPARE(_bonus->processRequestExec("EndPeriod", QVariant()).toString(), end.toString("yyyy-MM-dd"));
    QCOMPARE(_bonus->processRequestExec("StartPeriod", QVariant()).toString(),
             end.addMonths(-5).toString("yyyy-MM-dd"));
}

void tst_FormSpecialBonus::answers()
{
    QVERIFY(_bonus->addCondition());
    _bonus->addSetup();
    // The answer is the name of the key column, not the key of a record.
    QCOMPARE(_bonus->processRequestExec("FLDKey", QVariant()).toString(), QString("pkySpecialBonus"));
    // No period, provisions or currency conversion of a payroll.
    for (const char* request : {"Period", "SecondBonus", "Prima", "UpdateValue"})
        QVERIFY2(!_bonus->processRequestExec(request, QString("100")).isValid(), request);
    // A new bonus waits for its lines.
    QVERIFY(!_bonus->validateFormRecord(nullptr));
    QVERIFY(_session->logged(NKComponentBase::WarningMessage, "Datos modificados, genere la planilla nuevamente"));
}

void tst_FormSpecialBonus::periodsChecked_data()
{
    QTest::addColumn<QDate>("start");
    QTest::addColumn<bool>("allowed");
    // The end period is 2024-03-01.
    QTest::newRow("the same date") << QDate(2024, 3, 1) << true;
    // Together with the row below it this shows that whole dates are compared, not months:
    // 2024-03-02 is refused against 2024-03-01 although both lie in March, while equal dates pass.
    QTest::newRow("a month after the end") << QDate(2024, 4, 1) << false;
    QTest::newRow("a later day of the end's month") << QDate(2024, 3, 2) << false;
    QTest::newRow("before the end") << QDate(2023, 12, 1) << true;
}

void tst_FormSpecialBonus::periodsChecked()
{
    QFETCH(QDate, start);
    QFETCH(bool, allowed);
    QVERIFY(startBonus("BA-PERIOD", false));
    // startBonus has already keyed a valid start, 2024-01-01; it is overwritten here so that the
    // period is what differs between the rows.
    field<DKDateField>("xdfStartPeriod")->setDate(start);
    // Drops whatever loading the bonus logged, leaving the warnings of the validation below.
    _session->clearRecords();
    QCOMPARE(_bonus->validateFormRecord(nullptr), allowed);
    // Checked in both directions: the warning must appear when the periods are refused and must be
    // absent when they are allowed, so a refusal for another reason does not pass.
    QCOMPARE(_session->logged(NKComponentBase::WarningMessage, "El periodo final no puede ser menor al inicial"), !allowed);
}

// ---- Closing and annulling -------------------------------------------------------------

void tst_FormSpecialBonus::closedBonusPostsAndIsAnnulled()
{
    // The apostrophe in the number checks that it reaches the database as text; the queries below
    // double it, as SQL requires inside a literal.
    QVERIFY(startBonus("BA-'01", true));
    // By full name: Carla, Hugo, Julio, each with his basic salary as bonus.
    QCOMPARE((QStringList{line(0, EmployeeColumn), line(1, EmployeeColumn), line(2, EmployeeColumn)}),
             (QStringList{"23", "28", "30"}));
    QCOMPARE(line(1, BonusColumn), QString("3100"));
    // Carla's bonus typed over: 2000, of which 10 % goes to her fund.
    typeBonus(0, "2000");
    // The total is of net pays, not of bonuses: 1800 + 3100 + 2000 = 6900, where the bonuses add
    // up to 7100. It is read before saving, so typing the amount must have refreshed it.
    QCOMPARE(_lines->processRequestExec("TotalWage", QVariant()).toString(), QString("6900"));
    QCOMPARE(line(0, ContributionsColumn), QString("200"));
    QCOMPARE(line(0, NetColumn), QString("1800"));
    // The key is concept and company joined by a hyphen, here concept 1 and company 7, with the
    // amount owed to that company.
    QCOMPARE(_lines->processRequestExec("FixedDiscountsData", QVariant()).toMap(), (QVariantMap{{"1-7", "200"}}));
    QVERIFY2(_session->accept(_bonus), qPrintable(_session->allLogs()));

    const QStringList tables = _session->savedTables();
    // The bonus goes first because the rows after it refer to its key. The three updates are one
    // for each employee on the lines.
    QCOMPARE(tables.mid(0, 4), (QStringList{"Insert hrsSpecialBonus", "Update agnPerson", "Update agnPerson",
                                            "Update agnPerson"}));
    const int entryAt = tables.indexOf("Insert actAccountEntry");
    QVERIFY2(entryAt > 0, qPrintable(tables.join("; ")));
    // The wages, then the fund's contribution; no provision of a payroll.
    const int firstPayable = tables.indexOf("Insert payAccountsPayable");
    // indexOf gives -1 for a table that was not written, so this also fails when there is no
    // payable at all.
    QVERIFY(firstPayable > entryAt);
    // In each group of three the link comes last, since it holds the key of a payable that must
    // exist by then.
    QCOMPARE(tables.mid(firstPayable, 6),
             (QStringList{"Insert payAccountsPayable", "Insert payAccountsPayableDetail",
                          "Insert hrsSpecialBonusAccountsPayable", "Insert payAccountsPayable",
                          "Insert payAccountsPayableDetail", "Insert hrsSpecialBonusAccountsPayable"}));
    QCOMPARE(tables.count("Insert payAccountsPayable"), 2);
    // Then the bonus's lines and its link to the entry.
    QVERIFY(tables.indexOf("Insert hrsSpecialBonusDetail") > firstPayable + 5);
    // The bonus is inserted before its entry exists, so the entry's key can only be put on it by a
    // later update.
    QCOMPARE(tables.last(), QString("Update hrsSpecialBonus"));

    const QString key = value("SELECT pkySpecialBonus FROM hrsSpecialBonus WHERE fldDocumentNumber = 'BA-''01'");
    QVERIFY(!key.isEmpty());
    // The date is the end of March while the end period stays as keyed, on the first.
    QCOMPARE(_session->rows("SELECT fldDate, fldStartPeriod, fldEndPeriod, fldClosed FROM hrsSpecialBonus "
                            "WHERE pkySpecialBonus = " + key),
             QStringList{"2024-03-31|2024-01-01|2024-03-01|1"});
    const QString entry = value("SELECT codAccountEntry FROM hrsSpecialBonus WHERE pkySpecialBonus = " + key);
    QVERIFY(!entry.isEmpty());
    QCOMPARE(_session->rows("SELECT fldDocumentNumber, codType, fldParentComponent, cosComponentKey "
                            "FROM actAccountEntry WHERE pkyAccountEntry = " + entry),
             QStringList{"SPR--2024-03-31|2|FormSpecialBonus|" + key});
    // Debit is what was earned, 2000 + 3100 + 2000 = 7100; credit is the 6900 owed to the
    // employees plus the 200 owed to the fund. Two decimals are printed so that the comparison
    // does not depend on how a floating-point sum is written out.
    QCOMPARE(value("SELECT printf('%.2f', SUM(fldDebit)) || '|' || printf('%.2f', SUM(fldCredit)) "
                   "FROM actAccountEntryDetail WHERE codAccountEntry = " + entry),
             QString("7100.00|7100.00"));
    // The nets 1800 + 3100 + 2000 to the employees, the 200 to the fund,
    // each linked to the bonus once.
    QCOMPARE(_session->rows("SELECT fldDocumentNumber || '|' || codConcept || '|' || codSupplier || '|' || "
                            "printf('%.2f', fldTotal) || '|' || printf('%.2f', fldBalance) FROM payAccountsPayable "
                            "WHERE fldParentComponent = 'FormSpecialBonus' AND cosComponentKey = '" + key
                            + "' ORDER BY pkyAccountsPayable"),
             (QStringList{"SPR--BA-'01|1|2|6900.00|6900.00", "SPR--BA-'01|1|7|200.00|200.00"}));
    const QStringList payables = _session->rows(
        "SELECT pkyAccountsPayable FROM payAccountsPayable WHERE fldParentComponent = 'FormSpecialBonus' "
        "AND cosComponentKey = '" + key + "' ORDER BY pkyAccountsPayable");
    // Both lists are ordered by the payable's key, so equality rules out a missing, a repeated and
    // a foreign link at once.
    QCOMPARE(_session->rows("SELECT codAccountsPayable FROM hrsSpecialBonusAccountsPayable WHERE codSpecialBonus = "
                            + key + " ORDER BY codAccountsPayable"),
             payables);
    QCOMPARE(value("SELECT COUNT(*) FROM payAccountsPayableDetail WHERE codAccountsPayable IN (" + payables.join(",")
                   + ")"),
             QString("2"));
    // The lines store what was earned before the discount, hence 2000 for Carla and not her net of
    // 1800.
    QCOMPARE(_session->rows("SELECT codEmployee || '|' || printf('%.2f', fldTotalEarned) FROM hrsSpecialBonusDetail "
                            "WHERE codSpecialBonus = " + key + " ORDER BY codEmployee"),
             (QStringList{"23|2000.00", "28|3100.00", "30|2000.00"}));

    // Shown again: closed, read-only; its links answer its payables.
    QVERIFY(NKFormTestSession::edit(_bonus, key));
    QVERIFY(!_bonus->editCondition());
    QVERIFY(!field<DKDateField>("xdfEndPeriod")->isEnabled());
    QCOMPARE(_session->form("FormSpecialBonusAccountsPayable")->processRequestExec("AcpKeys", QVariant()).toStringList(),
             payables);
    QVERIFY(ScreenshotTestSupport::save(_bonus, "FormSpecialBonus.png"));

    _session->clearRecords();
    QVERIFY(_session->pressAnnulAgreeing(_bonus));
    // Annulling keeps the rows and sets sysEnabled to 0, so the same keys can still be queried
    // here and below.
    QVERIFY2(value("SELECT sysEnabled FROM hrsSpecialBonus WHERE pkySpecialBonus = " + key) == "0",
             qPrintable(_session->allLogs()));
    QCOMPARE(value("SELECT sysEnabled FROM actAccountEntry WHERE pkyAccountEntry = " + entry), QString("0"));
    QCOMPARE(value("SELECT COUNT(*) FROM payAccountsPayable WHERE sysEnabled = 1 AND pkyAccountsPayable IN ("
                   + payables.join(",") + ")"),
             QString("0"));
    QVERIFY(!_bonus->enableDisableValidation(true, false));
}

void tst_FormSpecialBonus::refusedSaveAcceptedAgain()
{
    QVERIFY(startBonus("BA-RETRY", true));
    // The refusal is placed on the link table because its insert comes after the bonus, the entry
    // and the first payable. The zero counts below therefore show that what preceded it in the
    // request was undone too. It refuses once, which lets the second accept through.
    QVERIFY(_session->refuseOnce("hrsSpecialBonusAccountsPayable", NKTestServerSession::Insert,
                                 "Bono rechazado por el servidor"));
    // True here although nothing is stored: the outcome of the save has to be read from the
    // tables.
    QVERIFY2(_session->accept(_bonus), qPrintable(_session->allLogs()));
    QCOMPARE(value("SELECT COUNT(*) FROM hrsSpecialBonus WHERE fldDocumentNumber = 'BA-RETRY'"), QString("0"));
    QCOMPARE(value("SELECT COUNT(*) FROM payAccountsPayable WHERE fldDocumentNumber = 'SPR--BA-RETRY'"), QString("0"));
    QCOMPARE(_bonus->property("ForceParentCompany").toString(), QString("0"));
    // The button must be usable again, or the user could not repeat the save.
    QVERIFY(NKFormTestSession::acceptEnabled(_bonus));

    QVERIFY2(_session->accept(_bonus), qPrintable(_session->allLogs()));
    const QString key = value("SELECT pkySpecialBonus FROM hrsSpecialBonus WHERE fldDocumentNumber = 'BA-RETRY'");
    QVERIFY(!key.isEmpty());
    // Three lines, one entry, two payables and two links are what a single save writes; leftovers
    // of the refused attempt would raise these counts.
    QCOMPARE(value("SELECT COUNT(*) FROM hrsSpecialBonusDetail WHERE codSpecialBonus = " + key), QString("3"));
    QCOMPARE(value("SELECT COUNT(*) FROM actAccountEntry WHERE cosComponentKey = '" + key
                   + "' AND fldParentComponent = 'FormSpecialBonus'"),
             QString("1"));
    QCOMPARE(value("SELECT COUNT(*) FROM payAccountsPayable WHERE fldDocumentNumber = 'SPR--BA-RETRY'"), QString("2"));
    QCOMPARE(value("SELECT COUNT(*) FROM hrsSpecialBonusAccountsPayable WHERE codSpecialBonus = " + key),
             QString("2"));
}

// Another till closes the open bonus this one has loaded and is closing.
// This one's window read it open: the server refuses its save whole and
// says why; the bonus is posted once, its entry, payables and the
// employees' VAT balances the other till's.
void tst_FormSpecialBonus::closedOnceByTwoTills()
{
    QVERIFY(startBonus("BA-SHARED", false));
    QVERIFY2(_session->accept(_bonus), qPrintable(_session->allLogs()));
    const QString key = value("SELECT pkySpecialBonus FROM hrsSpecialBonus WHERE fldDocumentNumber = 'BA-SHARED'");
    QVERIFY(!key.isEmpty());
    // This must come before the other till runs: the window has to hold the bonus as it was while
    // still open. Loaded afterwards it would already be closed and there would be no conflict to
    // test.
    QVERIFY(_session->closeStored("FormSpecialBonus", key));

    QVERIFY(NKOtherTill::run(*_session, key));
    // One string sums up the posting: closed flag, entry key, number of payables, number of
    // entries. In SQL, joining with NULL gives NULL, so a bonus without an entry cannot match the
    // "1|" expected below.
    const QString posted = "SELECT fldClosed || '|' || codAccountEntry || '|' || "
                           "(SELECT COUNT(*) FROM payAccountsPayable WHERE fldParentComponent = 'FormSpecialBonus' "
                           "AND cosComponentKey = '" + key + "') || '|' || "
                           "(SELECT COUNT(*) FROM actAccountEntry WHERE fldParentComponent = 'FormSpecialBonus' "
                           "AND cosComponentKey = '" + key + "') FROM hrsSpecialBonus WHERE pkySpecialBonus = " + key;
    const QString byTheOther = value(posted);
    QVERIFY2(byTheOther.startsWith("1|") && byTheOther.endsWith("|2|1"), qPrintable(byTheOther));
    const QString balances = "SELECT group_concat(printf('%.2f', fldAccumulatedVAT)) FROM agnPerson "
                             "WHERE pkyPerson IN (23, 28, 30)";
    // Taken after the other till has closed and before this one tries, so that a second posting to
    // the employees would show as a difference.
    const QString balancesOfTheOther = value(balances);

    _session->clearRecords();
    // The result is not looked at; the log message and the unchanged rows decide the test.
    _session->accept(_bonus);
    QVERIFY2(_session->allLogs().contains("fue modificado por otro usuario"), qPrintable(_session->allLogs()));
    QCOMPARE(value(posted), byTheOther);
    QCOMPARE(value(balances), balancesOfTheOther);
    QVERIFY(NKFormTestSession::acceptEnabled(_bonus));
}

void tst_FormSpecialBonus::missingLinesFormRefusesClosing()
{
    // Without its lines form a bonus could post nothing it could take back:
    // closing it is refused, naming the form, and nothing lands.
    _bonus = nullptr;
    // Both pointers are cleared before the session goes, so that neither is left pointing to a
    // form of the old one if a check below ends the test early.
    _lines = nullptr;
    // Reset on its own line: assigning the new session directly would build it while the old one
    // was still alive.
    _session.reset();
    // The list names the form to leave out; the check after opening the bonus confirms that it is
    // absent.
    _session = std::make_unique<NKPayrollTestSession>(QStringList{QStringLiteral("FormSpecialBonusDetail")});
    QString error;
    QVERIFY2(_session->start(&error), qPrintable(error));
    for (const char* name : {"FormFiscalMonth", "FormHumanResourcesConfig", "FormPerson"})
        QVERIFY(_session->open(name));
    _bonus = _session->open("FormSpecialBonus");
    QVERIFY(_bonus && !_session->form("FormSpecialBonusDetail"));
    QVERIFY(_bonus->addCondition());
    _bonus->addSetup();
    field<DKDateField>("xdfStartPeriod")->setDate(QDate(2024, 1, 1));
    field<DKDateField>("xdfEndPeriod")->setDate(QDate(2024, 3, 1));
    QVERIFY(NKFormTestSession::typeKey(_bonus, "xftCompanyBranch", "2"));
    QVERIFY(NKFormTestSession::typeKey(_bonus, "xftContext", "1"));
    field<DKBooleanField>("xbfClosed")->click();
    auto* rate = field<DKForeignTextField>("xftExchangeRate");
    // The rate is looked up in the background once the context is typed. Pressing the load button
    // before the search has ended would test a bonus with its rate still pending.
    QTRY_VERIFY(rate->currentValue() == "1" && rate->status() != DKForeignTextField::Searching);
    QTest::mouseClick(field<QPushButton>("pbtLoad"), Qt::LeftButton);
    // The warning sought must come from accepting, not from pressing load without a lines form.
    _session->clearRecords();
    _session->accept(_bonus);
    QVERIFY2(_session->logged(NKComponentBase::WarningMessage,
                    "No es posible cerrar la planilla: falta el formulario FormSpecialBonusDetail"),
             qPrintable(_session->allLogs()));
    // The new session's database has no bonus of the earlier tests, so the whole table can be
    // counted without a document number.
    QCOMPARE(value("SELECT COUNT(*) FROM hrsSpecialBonus"), QString("0"));
    QVERIFY(NKFormTestSession::acceptEnabled(_bonus));
}

// Hands over the test class together with the function the second process is to run; without the
// latter, NKOtherTill::run in closedOnceByTwoTills would have no work to start.
NK_TEST_MAIN_WITH_OTHER_TILL(tst_FormSpecialBonus, closeAsAnotherTill)

#include "tst_formspecialbonus.moc"
