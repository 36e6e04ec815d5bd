/*
 * Fills in the petty-cash form as a user would and compares three views of the result: the request
 * sent, the rows in the database and what the form shows afterwards. A typical case types a
 * movement with startMovement, sends it with accept, reads the tables through rows and then annuls
 * what it saved. The cases share one session, one form and one database, so a case that moves cash
 * must leave box 1 at 500 and box 2 at 100 in currency 1 for those that follow. The same typing
 * helpers also serve a second till, which joins the running server from another process and
 * competes for the same box.
 */
#include "DKDateField.h"
#include "DKForeignComboField.h"
#include "DKForeignComponent.h"
#include "DKForeignTextField.h"
#include "DKRegularField.h"
#include "NKComponentBase.h"
#include "NKOtherTill.h"
#include "NKShownKeys.h"
#include "NKTestMainWindow.h"
#include "NKTestMessageBoxes.h"
#include "NKTreasuryTestSession.h"
#include "ScreenshotTestSupport.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

// The default date of a movement. The expected document number "PTC--2021-03-05", the generated
// entry text and the driven movement repeat it as text, so a change here has to be made there too.
const QDate marchDate(2021, 3, 5);
// Lies in a month where the form refuses new movements with "Fecha no autorizada".
const QDate closedDate(2021, 4, 12);
// An upper limit, not a delay: each wait that uses it ends as soon as its condition holds.
constexpr int waitMs = 10000;

// The balance as bare text: "%g" prints 500 and 20.5 without trailing zeros. A box without a row
// in that currency gives an empty string, which differs from "0", and two rows would give
// "500,500", so a duplicate fails the comparison as well.
QString balanceOf(NKTreasuryTestSession& session, const QString& box, const QString& currency = "1")
{
    return session
        .rows(QString("SELECT printf('%g', fldBalance) FROM ptcPettyCashDetail WHERE codPettyCash = %1 AND "
                      "codCurrency = %2")
                  .arg(box, currency))
        .join(',');
}

// The concepts of a kind arrive after the kind is picked, and may arrive
// again: the pick counts once it holds for a while.
bool pick(NKComponentBase* form, const char* combo, const QString& key)
{
    // A combo that is not found gives null, and the return below then answers false without
    // waiting.
    auto* box = form->findChild<DKForeignComboField*>(combo);
    int held = 0;
    return box && QTest::qWaitFor(
               [box, key, &held] {
                   // A list that arrives late can replace the choice, so the key is set again
                   // whenever it is gone and the count starts over.
                   if (box->currentValue() != key) {
                       box->setCurrentValue(key);
                       held = 0;
                   }
                   // qWait keeps the event loop running, which lets the server's answers reach the
                   // combo between two looks.
                   QTest::qWait(50);
                   held = box->currentValue() == key ? held + 1 : 0;
                   // Four looks in a row, about 200 ms. If the key holds twice and is then lost,
                   // held goes 1, 2, 0 and four new looks are needed.
                   return held >= 4;
               },
               waitMs);
}

// Declared ahead because startMovement ends with it, while its definition follows below.
bool typeTotal(NKComponentBase* form, const QString& total);

// A new movement of that kind from the box in currency 1, dated date, its
// total typed as a user does; false when a field did not take its value.
bool startMovement(NKComponentBase* form, const QString& type, const QString& concept, const QString& total,
                   const QDate& date, const QString& box, const QString& destiny)
{
    // invokeMethod only tells that the slot was found and called; the action shows whether the
    // form really went into a new record.
    if (!QMetaObject::invokeMethod(form, "functionAddRecord")
        || form->componentCurrentAction() != NKComponentBase::Adding)
        return false;
    auto* rate = form->findChild<DKForeignTextField*>("xftExchangeRate");
    // The date comes first because the exchange rate depends on it. The rate field cannot be typed
    // into, so the code waits until it turns valid by itself.
    form->findChild<DKDateField*>("xdfDate")->setDate(date);
    if (!QTest::qWaitFor([rate] { return rate->status() == DKForeignTextField::Valid; }, waitMs))
        return false;
    // The kind must be picked before the concept, whose list is loaded for that kind. The || chain
    // stops at the first field that fails.
    if (!pick(form, "xfcCurrency", "1") || !pick(form, "xfcType", type) || !pick(form, "xfcTypeConcept", concept))
        return false;
    if (!NKTreasuryTestSession::typeKey(form, "xftPettyCash", box))
        return false;
    // An income or an expense passes an empty destiny and leaves this field alone; a transfer
    // names the receiving box.
    if (!destiny.isEmpty() && !NKTreasuryTestSession::typeKey(form, "xftDestinyPettyCash", destiny))
        return false;
    // This text is also looked for in the description of the account entry, after the generated
    // first line.
    form->findChild<QPlainTextEdit*>("xtfDescription")->setPlainText("Movimiento de prueba");
    return typeTotal(form, total);
}

// Replaces the whole total instead of adding to it, and sends single key presses so that the field
// treats them as typed input: "20,50" ends up as "20.50". The focus never leaves the field, so
// editingFinished is emitted by hand. True only means that the signal went out: "0" and "500.01"
// also give true here and are turned down later by accept.
bool typeTotal(NKComponentBase* form, const QString& total)
{
    auto* edit = form->findChild<QLineEdit*>("xrfTotal");
    edit->selectAll();
    edit->del();
    QTest::keyClicks(edit, total);
    return QMetaObject::invokeMethod(edit, "editingFinished");
}

// Another till, a process of its own: "expense <box> <total>" takes the
// total out of the box in an expense of its own (the test looks at what
// landed).
bool workAsAnotherTill(quint16 port, const QString& database, const QString& work)
{
    const QStringList words = work.split(' ');
    NKTreasuryTestSession session;
    QString error;
    // The number of words is checked first, since at(1) and at(2) below need them, and the session
    // joins only when the order can be understood. For "expense 1 300" the words are the kind of
    // work, box 1 and a total of 300. When the words are wrong, error is still empty in the
    // warning.
    if (words.size() != 3 || words.first() != "expense" || !session.join(port, database, &error)) {
        qWarning() << "The other till did not start its work:" << work << error;
        return false;
    }
    NKComponentBase* form = session.openPettyCashMovement();
    // Type 2 with concept 201 is the same expense that the first till keys. The result tells that
    // the steps went through, not that the server stored the movement, which is why the caller
    // looks at the tables.
    return form && startMovement(form, "2", "201", words.at(2), marchDate, words.at(1), QString())
        && session.accept(form);
}

} // namespace

// The petty-cash movement against the stand-in server over real TCP: an
// income, an expense and transfers saved with their entries and balances in
// one request, read back and annulled; a save the server refuses, then
// accepted again; the checks of a new movement; a movement driven by
// another document; and the requests of the boxes' register.
class tst_FormPettyCashMovement : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    // Qt Test runs these slots in the order of their declaration. They work on one database, so a
    // slot that is moved or added has to leave the balances as the next one expects them.
    void describesItself();
    void columnNames_data();
    void columnNames();
    void incomeSavedShownAndAnnulled();
    void movementsMoveTheBalances_data();
    void movementsMoveTheBalances();
    void refusedSaveAcceptedAgain();
    void expenseOfABoxAnotherTillEmptiedIsRefused();
    void dateAndTotalAsTheUserTypesThem();
    void checksOfANewMovement_data();
    void checksOfANewMovement();
    void spentIncomeIsNotAnnulled();
    void drivenMovementBringsMovementAndBalance();
    void registerRequests_data();
    void registerRequests();
    void registerFiltersByUser();

private:
    // Finds a child by both class and object name and gives null when either does not match. The
    // total is asked for as QLineEdit to read its text and as DKRegularField to read its
    // validation status.
    template <class Widget>
    Widget* field(const char* name) const
    {
        return _form->findChild<Widget*>(name);
    }
    // A new movement of that kind from box 1 in currency 1, dated date;
    // false when a field did not take its value.
    bool startMovement(const QString& type, const QString& concept, const QString& total,
                       const QDate& date = marchDate, const QString& box = "1", const QString& destiny = QString());
    bool pick(const char* combo, const QString& key);
    QString saveRequest();
    // The key of the newest movement; 0 while there is none.
    QString lastMovement() const;
    // Whole log texts of the warning kind; contains() on this list therefore needs the complete
    // message, not a part of it.
    QStringList warnings() const { return _session->logTexts(NKComponentBase::WarningMessage); }

    std::unique_ptr<NKTreasuryTestSession> _session;
    // Obtained from _session and not deleted here, so it must not be used after the session is
    // reset. It stays null when the session fails to start; Qt Test then skips the test slots.
    NKComponentBase* _form = nullptr;
};

void tst_FormPettyCashMovement::initTestCase()
{
    _session = std::make_unique<NKTreasuryTestSession>();
    QString error;
    // The server has to run before the form is opened, and a failed start ends the whole run with
    // the session's own error text.
    QVERIFY2(_session->start(&error), qPrintable(error));
    _form = _session->openPettyCashMovement();
    QVERIFY(_form);
}

void tst_FormPettyCashMovement::init()
{
    // Called before each test function and again before each data row, so that a case does not
    // count the records of an earlier one.
    _session->clearRecords();
}

void tst_FormPettyCashMovement::cleanupTestCase()
{
    // Ends the session while the application object still exists, instead of leaving it to the
    // destructor of the test object.
    _session.reset();
}

// ---- Helpers -------------------------------------------------------------------------------

bool tst_FormPettyCashMovement::pick(const char* combo, const QString& key)
{
    // The leading :: is needed: without it the name would find this member, which hides the free
    // function and takes no form.
    return ::pick(_form, combo, key);
}

bool tst_FormPettyCashMovement::startMovement(const QString& type, const QString& concept, const QString& total,
                                               const QDate& date, const QString& box, const QString& destiny)
{
    // Calls the free function, shared with the other till, on the form of this test.
    return ::startMovement(_form, type, concept, total, date, box, destiny);
}

QString tst_FormPettyCashMovement::saveRequest()
{
    // Of the requests sent, only those that write to the database matter here. Without one,
    // value(0) gives an empty string, so the comparison of its outline fails instead of reading
    // past the end.
    return _session->takeSentRequests().filter("<RuradaDBInsert").value(0);
}

QString tst_FormPettyCashMovement::lastMovement() const
{
    // MAX over an empty table is NULL; COALESCE makes it 0, so the key can be put into a later ">
    // key" condition. Annulled movements keep their row and still count, so the number does not
    // fall after an annulment.
    return _session->rows("SELECT COALESCE(MAX(pkyPettyCashMovement), 0) FROM ptcPettyCashMovement").value(0);
}

// ---- Identity and requests -----------------------------------------------------------------

void tst_FormPettyCashMovement::describesItself()
{
    // componentType answers an int, and QCOMPARE wants both sides of the same type, hence the
    // cast.
    QCOMPARE(_form->componentType(), int(NKComponentBase::Transaction));
    QCOMPARE(_form->title(), QString("Movimiento de Caja"));
    QCOMPARE(_form->componentName(), QString("FormPettyCashMovement"));
    QCOMPARE(_form->dbTable(), QString("ptcPettyCashMovement"));
    QVERIFY(!field<DKForeignTextField>("xftExchangeRate")->isEnabled());
    QCOMPARE(field<QLineEdit>("ledBalance")->styleSheet(), QString("background-color: #D8E2EC;"));
    // The filter is the name of a request that the register of boxes answers; registerRequests
    // checks its answers for own, foreign, ownerless and unknown boxes.
    QCOMPARE(field<DKForeignTextField>("xftPettyCash")->recordFilter(), QString("BelongsToUser"));
}

void tst_FormPettyCashMovement::columnNames_data()
{
    QTest::addColumn<QString>("request");
    QTest::addColumn<QString>("column");
    QTest::newRow("key") << "FLDKey" << "pkyPettyCashMovement";
    QTest::newRow("rate") << "FLDExchangeRate" << "codExchangeRate";
    QTest::newRow("origin record") << "FLDComponentKey" << "cosComponentKey";
    QTest::newRow("date") << "FLDDate" << "fldDate";
    QTest::newRow("currency") << "FLDCurrency" << "codCurrency";
    QTest::newRow("total") << "FLDTotal" << "fldTotal";
    QTest::newRow("entry") << "FLDAccountEntry" << "codAccountEntry";
    // A request the form does not know must give an empty column name, not a guess.
    QTest::newRow("unknown") << "FLDNothing" << "";
}

void tst_FormPettyCashMovement::columnNames()
{
    QFETCH(QString, request);
    QFETCH(QString, column);
    QCOMPARE(_form->processRequestExec(request, QVariant()).toString(), column);
}

// ---- Save, reload and annulment ------------------------------------------------------------

void tst_FormPettyCashMovement::incomeSavedShownAndAnnulled()
{
    QVERIFY(startMovement("1", "101", "50"));
    // Read before anything is saved: the form has already fetched the balance of the chosen box
    // and currency. It is compared as a number, so the way the field formats it does not matter.
    QCOMPARE(field<QLineEdit>("ledBalance")->text().toDouble(), 500.0);
    QVERIFY(_session->accept(_form));
    // Order matters in the expected outline. "LID - table - 0" stands for the key of a row that
    // the same request inserts, since the form cannot know that key in advance. This is why the
    // link from the movement to its entry comes as a last update, after both rows exist.
    const QString request = saveRequest();
    // The movement, its entry with its lines and the box's balance travel
    // in one request; the movement then names its entry.
    QCOMPARE(NKTreasuryTestSession::outline(request),
             (QStringList{"Insert ptcPettyCashMovement", "Insert actAccountEntry",
                          "Update actFiscalMonth pkyFiscalMonth,fldSequence = NULL|fldSequence + 1",
                          "Insert actAccountEntryDetail", "Update ptcPettyCashDetail fldBalance,fldBalance = 0|fldBalance + 50",
                          "Update ptcPettyCashMovement pkyPettyCashMovement,codAccountEntry = "
                          "LID - ptcPettyCashMovement - 0|LID - actAccountEntry - 0"}));
    // The balance row is found by box and currency and changed by "+ 50" instead of being set to
    // 550, so a change made meanwhile by another till is not overwritten.
    QVERIFY(request.contains("<Where>codPettyCash = '1' AND codCurrency = '1'</Where>"));
    QCOMPARE(balanceOf(*_session, "1"), QString("550"));

    const QString key = lastMovement();
    const QString entry =
        _session->rows("SELECT codAccountEntry FROM ptcPettyCashMovement WHERE pkyPettyCashMovement = " + key).value(0);
    // An empty key would leave the queries below without a value after "=", so the case stops
    // here.
    QVERIFY(!entry.isEmpty());
    // The entry points back to its movement through the form's name and the movement's key, while
    // the movement holds the entry's key: the link goes both ways. rows joins the columns with
    // "|".
    QCOMPARE(_session->rows("SELECT fldDocumentNumber, codType, fldParentComponent, cosComponentKey FROM "
                            "actAccountEntry WHERE pkyAccountEntry = " + entry),
             QStringList{"PTC--2021-03-05|1|FormPettyCashMovement|" + key});
    // First the generated line with the date, then a line break and the text the user typed.
    // startsWith allows more to follow.
    QVERIFY(_session->rows("SELECT txtDescription FROM actAccountEntry WHERE pkyAccountEntry = " + entry)
                .value(0)
                .startsWith("Generado automáticamente por un movimiento de caja en fecha : 2021-03-05\nMovimiento "
                            "de prueba"));
    // The box's account is debited, the concept's credited.
    QCOMPARE(_session->rows("SELECT codAccount, printf('%g', fldDebit), printf('%g', fldCredit) FROM "
                            "actAccountEntryDetail WHERE codAccountEntry = " + entry + " ORDER BY codAccount"),
             (QStringList{"111|50|0", "311|0|50"}));

    // Shown again: read-only but for its entry.
    QVERIFY(NKTreasuryTestSession::edit(_form, key));
    // The values now come from the stored record, as the form has loaded the movement by its key.
    QCOMPARE(field<QLineEdit>("xrfTotal")->text().toDouble(), 50.0);
    QVERIFY(!field<QLineEdit>("xrfTotal")->isEnabled());
    QVERIFY(!field<DKForeignTextField>("xftPettyCash")->isEnabled());
    QVERIFY(field<DKForeignComponent>("xfcAccountEntry")->isEnabled());
    QVERIFY(!NKTreasuryTestSession::acceptEnabled(_form));

    // Annulled: the box gives the income back and the entry goes with it.
    QVERIFY(_session->pressAnnulAgreeing(_form));
    // The annulment is answered after the button press returns, so the table is polled. The
    // balance is then compared at once, which requires that it changes together with the movement;
    // the entry may follow later and is polled on its own.
    QTRY_COMPARE(_session->rows("SELECT sysEnabled FROM ptcPettyCashMovement WHERE pkyPettyCashMovement = " + key),
                 QStringList{"0"});
    QCOMPARE(balanceOf(*_session, "1"), QString("500"));
    QTRY_COMPARE(_session->rows("SELECT sysEnabled FROM actAccountEntry WHERE pkyAccountEntry = " + entry),
                 QStringList{"0"});
    // An annulled movement stays annulled.
    QVERIFY(!_form->enableDisableValidation(true, false));
}

void tst_FormPettyCashMovement::movementsMoveTheBalances_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("concept");
    QTest::addColumn<QString>("destiny");
    QTest::addColumn<QString>("currency");
    // The balances after the save, each "box:currency=balance".
    QTest::addColumn<QStringList>("balances");
    // The sections of the save that touch box balances, in the order sent and joined with ";". A
    // transfer lowers the origin before it raises the destiny.
    QTest::addColumn<QString>("balanceSections");
    // The entry's lines as "account|debit|credit"; an empty list means that no entry is expected.
    // In the last row 200 of currency 2 are booked as 1392, which is 6.96 for each unit, while the
    // box's own balance stays in its currency at 200.
    QTest::addColumn<QStringList>("lines");
    // Box 1 holds 500, box 2 100, box 4 nothing; box 2 lies in another
    // city cost centre than box 1, box 4 in the same.
    QTest::newRow("expense") << "2" << "201" << "" << "1" << QStringList{"1:1=300", "2:1=100"}
                             << "Update ptcPettyCashDetail fldBalance,fldBalance = 0|fldBalance - 200"
                             << QStringList{"111|0|200", "511|200|0"};
    // Both boxes use account 111, so the account alone does not order the two lines; the query
    // sorts by debit as well and "111|0|200" comes first.
    QTest::newRow("transfer to another cost centre")
        << "3" << "301" << "2" << "1" << QStringList{"1:1=300", "2:1=300"}
        << "Update ptcPettyCashDetail fldBalance,fldBalance = 0|fldBalance - 200;"
           "Update ptcPettyCashDetail fldBalance,fldBalance = 0|fldBalance + 200"
        << QStringList{"111|0|200", "111|200|0"};
    // Box 4 has no balance row yet, so one is inserted and the following update reaches it through
    // its "LID" key.
    QTest::newRow("transfer within a cost centre to a box without balance")
        << "3" << "301" << "4" << "1" << QStringList{"1:1=300", "4:1=200"}
        << "Update ptcPettyCashDetail fldBalance,fldBalance = 0|fldBalance - 200;Insert ptcPettyCashDetail;"
           "Update ptcPettyCashDetail pkyPettyCashDetail,fldBalance = LID - ptcPettyCashDetail - 0|fldBalance + 200"
        << QStringList{};
    // A box's first balance in a currency is made empty unless another
    // till made it meanwhile, then raised.
    QTest::newRow("first income in a currency")
        << "1" << "101" << "" << "2" << QStringList{"1:1=500", "1:2=200"}
        << "Insert ptcPettyCashDetail;"
           "Update ptcPettyCashDetail pkyPettyCashDetail,fldBalance = LID - ptcPettyCashDetail - 0|fldBalance + 200"
        << QStringList{"111|1392|0", "311|0|1392"};
}

void tst_FormPettyCashMovement::movementsMoveTheBalances()
{
    QFETCH(QString, type);
    QFETCH(QString, concept);
    QFETCH(QString, destiny);
    QFETCH(QString, currency);
    QFETCH(QStringList, balances);
    QFETCH(QString, balanceSections);
    QFETCH(QStringList, lines);
    QVERIFY(startMovement(type, concept, "200", marchDate, "1", destiny));
    // startMovement has chosen currency 1 already. For most rows this only confirms it; for the
    // last one it switches to currency 2 after the total has been typed, and the total must
    // survive that.
    QVERIFY(pick("xfcCurrency", currency));
    // One picture is enough, and the transfer to box 2 fills the destiny field too. It is taken
    // before accept, while the typed values are still on the form.
    if (type == "3" && destiny == "2")
        QVERIFY(ScreenshotTestSupport::save(_form, "FormPettyCashMovement.png"));
    QVERIFY(_session->accept(_form));
    const QStringList sections = NKTreasuryTestSession::outline(saveRequest());
    // The movement and entry sections are left out here; incomeSavedShownAndAnnulled compares the
    // full list.
    QCOMPARE(sections.filter("ptcPettyCashDetail").join(';'), balanceSections);
    const QString key = lastMovement();
    const QString entry =
        _session->rows("SELECT codAccountEntry FROM ptcPettyCashMovement WHERE pkyPettyCashMovement = " + key).value(0);
    // A transfer within one cost centre books no entry and names none.
    QCOMPARE(entry.isEmpty(), lines.isEmpty());
    // Without an entry its key is empty and the query would be incomplete.
    if (!entry.isEmpty())
        QCOMPARE(_session->rows("SELECT codAccount, printf('%g', fldDebit), printf('%g', fldCredit) FROM "
                                "actAccountEntryDetail WHERE codAccountEntry = " + entry + " ORDER BY codAccount, fldDebit"),
                 lines);
    // Each "box:currency=balance".
    for (const QString& expected : balances) {
        // For "1:2=200" the part before "=" splits into box 1 and currency 2, and the part after
        // it is the expected balance 200.
        const QStringList place = expected.section('=', 0, 0).split(':');
        QCOMPARE(balanceOf(*_session, place.value(0), place.value(1)), expected.section('=', 1));
    }

    // Annulled, every balance is as before.
    QVERIFY(NKTreasuryTestSession::edit(_form, key));
    QVERIFY(_session->pressAnnulAgreeing(_form));
    QTRY_COMPARE(_session->rows("SELECT sysEnabled FROM ptcPettyCashMovement WHERE pkyPettyCashMovement = " + key),
                 QStringList{"0"});
    // Box 1 and box 2 are back at the amounts that the next data row starts from.
    QCOMPARE(balanceOf(*_session, "1"), QString("500"));
    QCOMPARE(balanceOf(*_session, "2"), QString("100"));
    if (!entry.isEmpty())
        QTRY_COMPARE(_session->rows("SELECT sysEnabled FROM actAccountEntry WHERE pkyAccountEntry = " + entry),
                     QStringList{"0"});
}

void tst_FormPettyCashMovement::refusedSaveAcceptedAgain()
{
    QVERIFY(startMovement("1", "101", "75"));
    // The refusal hits the balance update, which comes after the inserts of the movement and its
    // entry. An unchanged newest key therefore shows that the server took the earlier sections
    // back as well.
    QVERIFY(_session->refuseOnce("ptcPettyCashDetail", NKTestServerSession::Update, "Saldo rechazado por el servidor"));
    const QString before = lastMovement();
    // True although nothing is stored: accept tells that the save was sent and answered. It gives
    // false when the form's own checks stop the save, as in checksOfANewMovement.
    QVERIFY(_session->accept(_form));
    QCOMPARE(lastMovement(), before);
    QCOMPARE(balanceOf(*_session, "1"), QString("500"));
    // What the user typed stays; Accept is offered again and stores it once.
    QTRY_VERIFY(NKTreasuryTestSession::acceptEnabled(_form));
    QCOMPARE(field<QLineEdit>("xrfTotal")->text(), QString("75"));
    QVERIFY(_session->accept(_form));
    const QString key = lastMovement();
    QVERIFY(key != before);
    // Counts what came after the earlier key, so a second copy left by the refused attempt would
    // show up as 2.
    QCOMPARE(_session->rows("SELECT COUNT(*) FROM ptcPettyCashMovement WHERE pkyPettyCashMovement > " + before),
             QStringList{"1"});
    QCOMPARE(_session->rows("SELECT COUNT(*) FROM actAccountEntry WHERE cosComponentKey = '" + key + "'"),
             QStringList{"1"});
    // 500 + 75, added once in spite of two attempts.
    QCOMPARE(balanceOf(*_session, "1"), QString("575"));
    // Given back for the next cases.
    QVERIFY(NKTreasuryTestSession::edit(_form, key));
    QVERIFY(_session->pressAnnulAgreeing(_form));
    QTRY_COMPARE(balanceOf(*_session, "1"), QString("500"));
}

// This till keys an expense of 300 from box 1, which holds 500; another
// till takes 300 of it after this till's check before saving read the
// balance. The server refuses this till's save whole and says why; what
// the user typed stays and Accept is offered again; mended to what the box
// holds now, the expense lands once.
void tst_FormPettyCashMovement::expenseOfABoxAnotherTillEmptiedIsRefused()
{
    QVERIFY(startMovement("2", "201", "300"));
    QCOMPARE(field<QLineEdit>("ledBalance")->text().toDouble(), 500.0);
    // 300 is within the 500 shown, so this till's own check has no objection and only the server
    // can refuse.
    QVERIFY(field<DKRegularField>("xrfTotal")->status());
    // The starting point for the counts below: one more entry after the other till's expense, two
    // more after the mended one.
    const int entries = _session->rows("SELECT COUNT(*) FROM actAccountEntry").value(0).toInt();
    bool othersSaved = false;
    // The hook runs inside accept, when the balance request is being answered. It writes to a
    // local variable by reference and must not outlive this function.
    _session->beforeAnswer("SELPettyCashBalance",
                           [this, &othersSaved] { othersSaved = NKOtherTill::run(*_session, "expense 1 300"); });

    const bool answered = _session->accept(_form);
    // Removed before the first check on the result: a failing QVERIFY returns at once and would
    // leave the session with a hook that refers to a variable that is gone.
    _session->beforeAnswer(QString(), nullptr);
    QVERIFY(answered);
    QVERIFY(othersSaved);
    const QString othersMovement =
        _session->rows("SELECT MAX(pkyPettyCashMovement) FROM ptcPettyCashMovement WHERE fldTotal = 300").value(0);
    // The newest movement is the other till's, so this till's own expense of the same total was
    // not stored.
    QCOMPARE(othersMovement, lastMovement());
    const QString log = _session->host().logTexts().join('\n');
    QVERIFY2(log.contains("la caja no tiene saldo suficiente: vuelva a cargar", Qt::CaseInsensitive), qPrintable(log));
    QCOMPARE(_session->rows("SELECT COUNT(*) FROM actAccountEntry").value(0).toInt(), entries + 1);
    // 500 less the other till's 300; subtracting both expenses would have given -100.
    QCOMPARE(balanceOf(*_session, "1"), QString("200"));
    QCOMPARE(field<QLineEdit>("xrfTotal")->text(), QString("300"));
    // The form is still on the same new movement, so the total can be corrected without starting
    // again.
    QCOMPARE(_form->componentCurrentAction(), int(NKComponentBase::Adding));
    QTRY_VERIFY(NKTreasuryTestSession::acceptEnabled(_form));

    QVERIFY(typeTotal(_form, "200"));
    QVERIFY(_session->accept(_form));
    QCOMPARE(balanceOf(*_session, "1"), QString("0"));
    // The query returns each movement after the other till's, so a single "200" also proves that
    // the refused attempt left no row.
    QCOMPARE(_session->rows("SELECT printf('%g', fldTotal) FROM ptcPettyCashMovement WHERE pkyPettyCashMovement > "
                            + othersMovement),
             QStringList{"200"});
    QCOMPARE(_session->rows("SELECT COUNT(*) FROM actAccountEntry").value(0).toInt(), entries + 2);
    // Both expenses given back for the next cases, the other till's
    // browsed first.
    QSignalSpy browsed(_form, &NKComponentBase::dataArrived);
    // The other till's movement was not made in this form, so the list is loaded again before edit
    // looks for it. The spy exists before the request, so an early signal is not missed.
    _form->browseRecordsXML(_form->dbTable(), 0, true, true, QString(), true, false, true);
    QVERIFY(browsed.wait(waitMs));
    // Each annulment is waited for before the next record is opened, and the two give back 200 and
    // 300, which makes 500 again.
    for (const QString& key : {lastMovement(), othersMovement}) {
        QVERIFY(NKTreasuryTestSession::edit(_form, key));
        QVERIFY(_session->pressAnnulAgreeing(_form));
        QTRY_COMPARE(_session->rows("SELECT sysEnabled FROM ptcPettyCashMovement WHERE pkyPettyCashMovement = " + key),
                     QStringList{"0"});
    }
    QCOMPARE(balanceOf(*_session, "1"), QString("500"));
}

// ---- Checks --------------------------------------------------------------------------------

// The date typed key by key over one of another year, and a total typed
// with a decimal comma, are what the movement stores.
void tst_FormPettyCashMovement::dateAndTotalAsTheUserTypesThem()
{
    QVERIFY(startMovement("1", "101", "20,50"));
    QCOMPARE(field<QLineEdit>("xrfTotal")->text(), QString("20.50"));
    auto* date = field<DKDateField>("xdfDate");
    // Starts from a date that differs in year, month and day, so each part has to be replaced by
    // the typing.
    date->setDate(QDate(2020, 12, 30));
    QTest::keyClicks(date, "2021-03-09");
    QMetaObject::invokeMethod(date, "editingFinished");
    QCOMPARE(date->date(), QDate(2021, 3, 9));
    auto* rate = field<DKForeignTextField>("xftExchangeRate");
    // The new date needs its own rate, and the save has to wait for it.
    QTRY_COMPARE_WITH_TIMEOUT(rate->status(), int(DKForeignTextField::Valid), waitMs);
    // Kept for the end of the case: this income is not annulled, so the balance is written back
    // directly in the table.
    const double balance = balanceOf(*_session, "1").toDouble();
    QVERIFY(_session->accept(_form));
    QCOMPARE(_session->rows("SELECT fldDate, printf('%g', fldTotal) FROM ptcPettyCashMovement WHERE "
                            "pkyPettyCashMovement = " + lastMovement()),
             QStringList{"2021-03-09|20.5"});
    QCOMPARE(balanceOf(*_session, "1").toDouble(), balance + 20.5);
    // The box holds again what the other cases expect of it.
    _session->rows(QString("UPDATE ptcPettyCashDetail SET fldBalance = %1 WHERE codCurrency = 1 AND codPettyCash = 1")
                       .arg(balance));
}

void tst_FormPettyCashMovement::checksOfANewMovement_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("concept");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("destiny");
    // Compared with whole log texts, so it must match the form's message letter for letter.
    QTest::addColumn<QString>("warning");
    QTest::newRow("zero total") << "1" << "101" << "0" << marchDate << "" << "El total no puede ser menor o igual a cero";
    // The balance of box 1 is 500 and a total of exactly that would pass, as
    // spentIncomeIsNotAnnulled shows for box 2; one hundredth more must not.
    QTest::newRow("a cent more than the balance")
        << "2" << "201" << "500.01" << marchDate << "" << "No existe el efectivo suficiente para realizar la transacción";
    // The concept is refused when a user picks it. The driven movement below may use a reserved
    // one.
    QTest::newRow("reserved concept")
        << "1" << "100" << "10" << marchDate << ""
        << "El concepto escogido está reservado para el sistema. Debe escoger otro concepto";
    QTest::newRow("transfer to the same box") << "3" << "301" << "10" << marchDate << "1"
                                              << "No se puede traspasar efectivo a la misma caja";
    QTest::newRow("closed month") << "1" << "101" << "10" << closedDate << "" << "Fecha no autorizada";
    QTest::newRow("concept without account")
        << "1" << "102" << "10" << marchDate << ""
        << "La cuenta contable del concepto no fue creada, revise el registro correspondiente.";
}

void tst_FormPettyCashMovement::checksOfANewMovement()
{
    QFETCH(QString, type);
    QFETCH(QString, concept);
    QFETCH(QString, total);
    QFETCH(QDate, date);
    QFETCH(QString, destiny);
    QFETCH(QString, warning);
    // The fields must take even the values that are wrong; the refusal is expected only from
    // accept.
    QVERIFY(startMovement(type, concept, total, date, "1", destiny));
    const QString before = lastMovement();
    // False here means that the form stopped the save, so no new movement key may appear.
    QVERIFY(!_session->accept(_form));
    QVERIFY2(warnings().contains(warning), qPrintable(warnings().join('\n')));
    QCOMPARE(lastMovement(), before);
    // Only in these two rows does the fault lie in the total itself, and the field must then be
    // marked as invalid too.
    if (total == "0" || total == "500.01")
        QCOMPARE(field<DKRegularField>("xrfTotal")->status(), false);
    QCOMPARE(balanceOf(*_session, "1"), QString("500"));
    QCOMPARE(_form->componentCurrentAction(), int(NKComponentBase::Adding));
    // The refused movement is still open, and the next case needs the form free to start its own.
    QVERIFY(NKFormTestSession::discard(_form));
}

void tst_FormPettyCashMovement::spentIncomeIsNotAnnulled()
{
    // An expense of the whole balance passes; its income cannot be annulled.
    QVERIFY(startMovement("1", "101", "50", marchDate, "2"));
    QVERIFY(_session->accept(_form));
    const QString income = lastMovement();
    // Box 2 starts with 100 and the income raised it to 150, so this expense takes all of it.
    QVERIFY(startMovement("2", "201", "150", marchDate, "2"));
    QVERIFY(_session->accept(_form));
    const QString expense = lastMovement();
    QCOMPARE(balanceOf(*_session, "2"), QString("0"));
    QVERIFY(NKTreasuryTestSession::edit(_form, income));
    // Cleared so that the warning found below can only come from this annulment.
    _session->clearRecords();
    // The result is left unread because the annulment is meant to be refused; the warning and the
    // unchanged row decide. Giving back 50 from a box that holds 0 would make its balance
    // negative.
    _session->pressAnnulAgreeing(_form);
    QTRY_VERIFY2(warnings().contains("Imposible anular ya que se usó el efectivo ingresado"),
                 qPrintable(warnings().join('\n')));
    QCOMPARE(_session->rows("SELECT sysEnabled FROM ptcPettyCashMovement WHERE pkyPettyCashMovement = " + income),
             QStringList{"1"});
    // The expense can always be annulled, and then the income.
    QVERIFY(NKTreasuryTestSession::edit(_form, expense));
    QVERIFY(_session->pressAnnulAgreeing(_form));
    // The order is forced: the expense returns 150 first, and only then can the income take its 50
    // out, which leaves 100. Waiting here keeps the second annulment from meeting the empty box.
    QTRY_COMPARE(balanceOf(*_session, "2"), QString("150"));
    QVERIFY(NKTreasuryTestSession::edit(_form, income));
    QVERIFY(_session->pressAnnulAgreeing(_form));
    QTRY_COMPARE(balanceOf(*_session, "2"), QString("100"));
}

// A document that generates the movement books the entry itself: the
// movement's fragment carries its record and the box's balance only, and
// a reserved concept passes.
void tst_FormPettyCashMovement::drivenMovementBringsMovementAndBalance()
{
    QVERIFY(QMetaObject::invokeMethod(_form, "functionAddRecord"));
    // This switch and GenerateAccount are both set back after the fragment is built, since later
    // users of the same form expect the normal behaviour.
    _form->processRequestExec("SetAutomaticBrowse", false);
    _form->processRequestExec("SetConcept", "6");
    // Among the values are the date, the concept 6, the total 80 and the document the movement
    // comes from. The sales note has no key yet, so a "LID" text stands in its place until the
    // request is carried out.
    const QStringList values{"", "2021-03-05", "1", "", "1", "1", "6", "80", "1", "", "FormSalesNote",
                             "LID - slsSalesNote - 0", "Venta al contado"};
    _form->addSetup(values, values, QList<int>{1, 1, 1, 1, 0, 0});
    _form->processRequestExec("GetBalance", QVariant());
    // Compared with the table instead of a fixed 500, so the check follows whatever the box holds
    // at this point.
    QCOMPARE(field<QLineEdit>("ledBalance")->text().toDouble(), balanceOf(*_session, "1").toDouble());
    _form->processRequestExec("SetDescription", "Venta al contado");
    // Must be off before acceptFormXML, otherwise the fragment would bring an entry of its own
    // beside the one of the driving document.
    _form->processRequestExec("GenerateAccount", false);
    // The fragment is built only when the rate has arrived.
    QTRY_COMPARE(field<DKForeignTextField>("xftExchangeRate")->status(), int(DKForeignTextField::Valid));
    // Hands the XML back for the driving document to put into its own request; nothing is stored
    // here, and the movement is discarded at the end.
    const QString fragment = _form->acceptFormXML();
    _form->processRequestExec("GenerateAccount", true);
    _form->processRequestExec("SetAutomaticBrowse", true);
    QVERIFY(_form->currentValidationStatus());
    QCOMPARE(NKTreasuryTestSession::outline(fragment),
             (QStringList{"Insert ptcPettyCashMovement",
                          "Update ptcPettyCashDetail fldBalance,fldBalance = 0|fldBalance + 80"}));
    QVERIFY(fragment.contains("FormSalesNote"));
    QVERIFY(NKFormTestSession::discard(_form));
}

// ---- The register of boxes -----------------------------------------------------------------

void tst_FormPettyCashMovement::registerRequests_data()
{
    QTest::addColumn<QString>("request");
    QTest::addColumn<QVariant>("argument");
    // An invalid QVariant means no answer at all, which is not the same as an empty one.
    QTest::addColumn<QVariant>("answer");
    QTest::newRow("key column") << "FLDKey" << QVariant() << QVariant("pkyPettyCash");
    QTest::newRow("user column") << "FLDUser" << QVariant() << QVariant("codUser");
    QTest::newRow("the user's box") << "BelongsToUser" << QVariant("1") << QVariant(true);
    QTest::newRow("another user's box") << "BelongsToUser" << QVariant("3") << QVariant(false);
    QTest::newRow("a box without user") << "BelongsToUser" << QVariant("5") << QVariant(false);
    QTest::newRow("an unknown box") << "BelongsToUser" << QVariant("99") << QVariant(false);
    QTest::newRow("city") << "City" << QVariant("2") << QVariant("2");
    QTest::newRow("city of an unknown box") << "City" << QVariant("99") << QVariant();
    QTest::newRow("cost centre") << "CityCostCenter" << QVariant("1") << QVariant("10");
    // The city is known but has no cost centre, so the answer is a valid empty string; the unknown
    // box in the next row gives an invalid one.
    QTest::newRow("city without cost centre") << "CityCostCenter" << QVariant("2") << QVariant("");
    QTest::newRow("cost centre of an unknown box") << "CityCostCenter" << QVariant("99") << QVariant();
    // The first value tells whether a balance row was found, the second is the amount with two
    // decimals. It needs box 1 at 500, so it also depends on the earlier cases giving their cash
    // back.
    QTest::newRow("balance") << "Balance" << QVariant(QStringList{"1", "1"}) << QVariant(QStringList{"1", "500.00"});
    // "0" with "-1" marks a missing balance, so it cannot be mistaken for a box that holds zero.
    // Currency 2 is asked of box 2 because the cases above make a balance in it only for box 1.
    QTest::newRow("no balance") << "Balance" << QVariant(QStringList{"2", "2"}) << QVariant(QStringList{"0", "-1"});
    QTest::newRow("a box key that is no number")
        << "Balance" << QVariant(QStringList{"1 OR 1 = 1", "1"}) << QVariant(QStringList{"0", "-1"});
    QTest::newRow("unknown request") << "Nothing" << QVariant("1") << QVariant();
}

void tst_FormPettyCashMovement::registerRequests()
{
    QFETCH(QString, request);
    QFETCH(QVariant, argument);
    QFETCH(QVariant, answer);
    NKComponentBase* boxes = _session->form("FormPettyCash");
    QVERIFY(boxes);
    const QVariant given = boxes->processRequestExec(request, argument);
    // Validity is compared first: an invalid QVariant and an empty string both turn into "" and
    // would look equal below.
    QCOMPARE(given.isValid(), answer.isValid());
    // A list of two values has no plain string form, as toString gives an empty text for it, so
    // lists are compared as lists.
    if (answer.type() == QVariant::StringList)
        QCOMPARE(given.toStringList(), answer.toStringList());
    else if (answer.isValid())
        QCOMPARE(given.toString(), answer.toString());
}

void tst_FormPettyCashMovement::registerFiltersByUser()
{
    NKComponentBase* boxes = _session->open("FormPettyCash");
    QVERIFY(boxes);
    QCOMPARE(boxes->title(), QString("Caja Chica"));
    QCOMPARE(boxes->componentType(), int(NKComponentBase::Register));
    boxes->processRequestExec("SetFilterUser", "1");
    // Agrees with the BelongsToUser answers: box 3 belongs to another user and box 5 to none, so
    // both are missing.
    QCOMPARE(NKTreasuryTestSession::shownKeys(boxes), (QStringList{"1", "2", "4"}));
    // An empty user shows every box again.
    boxes->processRequestExec("SetFilterUser", "");
    // All five come back, which also leaves the register unfiltered.
    QCOMPARE(NKTreasuryTestSession::shownKeys(boxes).size(), 5);
    // Boxes are never annulled from the register.
    QVERIFY(!NKTreasuryTestSession::annulEnabled(boxes));
    QVERIFY(NKTreasuryTestSession::edit(boxes, "1"));
    QCOMPARE(boxes->findChild<QLineEdit*>("xrfName")->text(), QString("Caja Central"));
    QVERIFY(!NKTreasuryTestSession::annulEnabled(boxes));
    QVERIFY(ScreenshotTestSupport::save(boxes, "FormPettyCash.png"));
    // The box's keeper and city, each found by its key.
    QCOMPARE(NKShownKeys::of(boxes, {"xtfType", "xtfCity"}), (QStringList{"admin", "La Paz"}));
}

// Makes the main function for both roles: the test run itself and the other till, which gets its
// port, database and work through workAsAnotherTill. The class with Q_OBJECT is defined in this
// source file, so the generated moc code has to be included after it.
NK_TEST_MAIN_WITH_OTHER_TILL(tst_FormPettyCashMovement, workAsAnotherTill)
#include "tst_formpettycashmovement.moc"
