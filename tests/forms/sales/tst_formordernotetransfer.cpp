/*
 * Drives the order-note transfer form from entry to database and checks what a save writes or a
 * refusal leaves alone. The cases share one session and one open form, while init() puts the
 * books, number lines and transfers back to known records before each of them. A typical case
 * fills the form through fillTransfer(), calls accept() on the session and reads the tables back
 * with numberLines() and booksUsed(). The expected values are therefore rows joined with '|', and
 * they depend on the records that init() inserts. The last case swaps the shared session for one
 * of its own, so it has to stay at the end.
 */
#include "DKForeignComboField.h"
#include "DKForeignTextField.h"
#include "DKIntegerField.h"
#include "NKComponentBase.h"
#include "NKSalesTestSession.h"
#include "NKTestMainWindow.h"
#include "ScreenshotTestSupport.h"

#include <QDate>
#include <QtTest>

#include <memory>

// The transfer of an order-note number against the stand-in server over
// real TCP, with book 1 ("A", numbers 1 to 100) and book 2 ("B", 101 to
// 150): a move leaves the old line "6" and starts a line "3" in the target
// book, a retirement leaves the line "4"; the books involved, and only
// those, become used. A number that may not be transferred sends nothing.
class tst_FormOrderNoteTransfer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    // Qt Test calls this before every test function and again before every data row, so no row
    // sees what the previous one stored.
    void init();

    void describesItself();
    void statusDecidesTheTargetBook();
    void transferRewritesTheBooks_data();
    void transferRewritesTheBooks();
    void refusedTransferSendsNothing_data();
    void refusedTransferSendsNothing();
    void bookKeyMustBeAWholeNumber();
    void picture();
    // Qt Test runs the slots in the order they are declared. A case placed after this one would
    // run on the replaced session.
    void missingNumbersFormSendsNothing();

private:
    // The name must be the widget's object name and Widget a class it really has; otherwise
    // findChild() returns null, and the callers use the pointer without checking it.
    template <class Widget>
    Widget* field(const QString& name) const
    {
        return _form->findChild<Widget*>(name);
    }
    void fillTransfer(int number, const QString& status, const QString& source, const QString& target);
    QStringList numberLines(int number) const;
    QStringList booksUsed() const;

    std::unique_ptr<NKSalesTestSession> _session;
    // Obtained from _session->open() and never deleted here; it is set to null before the session
    // it came from is destroyed.
    NKComponentBase* _form = nullptr;
};

// A failure here makes Qt Test skip the cases. The final wait keeps the event loop running until
// the status combo has entries, because the cases pick a status by its value.
void tst_FormOrderNoteTransfer::initTestCase()
{
    _session = std::make_unique<NKSalesTestSession>();
    QString error;
    QVERIFY2(_session->start(&error), qPrintable(error));
    _form = _session->open("FormOrderNoteTransfer");
    QVERIFY(_form);
    // The statuses arrive after the form's own records.
    QTRY_VERIFY_WITH_TIMEOUT(field<DKForeignComboField>("xfcOrderNoteStatus")->count() > 0, 20000);
}

void tst_FormOrderNoteTransfer::cleanupTestCase()
{
    _form = nullptr;
    _session.reset();
}

void tst_FormOrderNoteTransfer::init()
{
    // Both books unused; number 57 free in A, 58 annulled in A, 59 retired
    // in A, 60 moved out of A, 61 used by a note of A; 62 free both in A and
    // in B, whose range was widened over A's.
    _session->rows("UPDATE slsOrderNoteCounterfoil SET fldIsUsed = 0");
    // Emptied before the insert, so that lines written by an earlier case cannot add to the seven
    // below.
    _session->rows("DELETE FROM slsOrderNoteCounterfoilDetail");
    _session->rows("INSERT INTO slsOrderNoteCounterfoilDetail (codOrderNoteCounterfoil, fldNumber, codStatus, "
                   "fldUseDate) VALUES (1, 57, 5, NULL), (1, 58, 7, NULL), (1, 59, 4, NULL), (1, 60, 6, NULL), "
                   "(1, 61, 1, NULL), (1, 62, 5, NULL), (2, 62, 5, NULL)");
    // transferRewritesTheBooks() reads this table without a WHERE clause, so a transfer left from
    // another case would appear as an extra row.
    _session->rows("DELETE FROM slsOrderNoteTransfer");
}

// Starts a new record and enters the transfer without saving it. An empty target stands for a
// retirement.
void tst_FormOrderNoteTransfer::fillTransfer(int number, const QString& status, const QString& source,
                                             const QString& target)
{
    _form->addSetup();
    field<DKIntegerField>("xifNumber")->setValue(number);
    // The status goes in before the target book, because a change of status can empty the target
    // field, as statusDecidesTheTargetBook() shows.
    field<DKForeignComboField>("xfcOrderNoteStatus")->setCurrentValue(status);
    field<DKForeignTextField>("xftSourceCounterfoil")->setCurrentValue(source);
    field<DKForeignTextField>("xftTargetCounterfoil")->setCurrentValue(target);
}

// Gives one "book|status|use date" entry for each book holding the number, ordered by book key. A
// null date becomes an empty string, so after init() number 62 reads "1|5|" and "2|5|". A number
// without lines gives an empty list.
QStringList tst_FormOrderNoteTransfer::numberLines(int number) const
{
    return _session->rows(QStringLiteral("SELECT codOrderNoteCounterfoil, codStatus, COALESCE(fldUseDate, '') "
                                         "FROM slsOrderNoteCounterfoilDetail WHERE fldNumber = %1 "
                                         "ORDER BY codOrderNoteCounterfoil")
                              .arg(number));
}

// Lists every book as "key|used" with no filter, so a book marked by mistake shows up as well as
// one that was not marked.
QStringList tst_FormOrderNoteTransfer::booksUsed() const
{
    return _session->rows("SELECT pkyOrderNoteCounterfoil, fldIsUsed FROM slsOrderNoteCounterfoil "
                          "ORDER BY pkyOrderNoteCounterfoil");
}

void tst_FormOrderNoteTransfer::describesItself()
{
    QCOMPARE(_form->componentType(), int(NKComponentBase::Process));
    QCOMPARE(_form->title(), QString("Transferencia de Pedidos"));
    QCOMPARE(_form->componentName(), QString("FormOrderNoteTransfer"));
    QCOMPARE(_form->dbTable(), QString("slsOrderNoteTransfer"));
    QVERIFY(!_form->editCondition());
    QCOMPARE(_form->processRequestExec("FLDKey", QVariant()), QVariant());
}

void tst_FormOrderNoteTransfer::statusDecidesTheTargetBook()
{
    fillTransfer(57, "3", "1", "2");
    auto* target = field<DKForeignTextField>("xftTargetCounterfoil");
    QVERIFY(target->isEnabled());
    QCOMPARE(target->currentValue(), QString("2"));
    field<DKForeignComboField>("xfcOrderNoteStatus")->setCurrentValue("4");
    QVERIFY(!target->isEnabled());
    QCOMPARE(target->currentValue(), QString());
    // Puts a value into the disabled field on purpose: going back to status "3" has to enable the
    // field empty, not bring this value back.
    target->setCurrentValue("2");
    field<DKForeignComboField>("xfcOrderNoteStatus")->setCurrentValue("3");
    QVERIFY(target->isEnabled());
    QCOMPARE(target->currentValue(), QString());
}

// Number 57 moved in force from book A to book B, the books typed by their
// keys and found, as the picture shows them.
void tst_FormOrderNoteTransfer::picture()
{
    fillTransfer(57, "3", "", "");
    QVERIFY(NKFormTestSession::typeKey(_form, "xftSourceCounterfoil", "1"));
    QVERIFY(NKFormTestSession::typeKey(_form, "xftTargetCounterfoil", "2"));
    _form->resize(620, 360);
    QVERIFY(ScreenshotTestSupport::save(_form, QStringLiteral("FormOrderNoteTransfer.png")));
    QCOMPARE(field<DKIntegerField>("xifNumber")->value(), 57);
    QCOMPARE(field<DKForeignComboField>("xfcOrderNoteStatus")->currentText(), QString("Vigente"));
    QCOMPARE(field<DKForeignTextField>("xftSourceCounterfoil")->labelText(), QString("A"));
    QCOMPARE(field<DKForeignTextField>("xftTargetCounterfoil")->labelText(), QString("B"));
    // fillTransfer() sets no date, so today's date comes from the form itself.
    QCOMPARE(field<QDateEdit>("xdfDate")->date(), QDate::currentDate());
}

void tst_FormOrderNoteTransfer::transferRewritesTheBooks_data()
{
    const QString today = QDate::currentDate().toString("yyyy-MM-dd");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("books");
    // Book 2 has no line for 57 beforehand, so "2|3|" must be a new line, while the line of book 1
    // goes from 5 to 6. Both carry today's date.
    QTest::newRow("move 57 from A to B")
        << 57 << "3" << "2" << QStringList{"1|6|" + today, "2|3|" + today} << QStringList{"1|1", "2|1"};
    QTest::newRow("retire 57 in A") << 57 << "4" << "" << QStringList{"1|4|" + today} << QStringList{"1|1", "2|0"};
    // Both books hold 62, which shows that the change is limited to the source book: the line of
    // book 2 keeps status 5 and no date.
    QTest::newRow("retire 62 in A, not in B") << 62 << "4" << "" << QStringList{"1|4|" + today, "2|5|"}
                                              << QStringList{"1|1", "2|0"};
    // Status 7 can be moved just like the free status 5, with the same result as for 57.
    QTest::newRow("move the annulled 58") << 58 << "3" << "2" << QStringList{"1|6|" + today, "2|3|" + today}
                                          << QStringList{"1|1", "2|1"};
}

void tst_FormOrderNoteTransfer::transferRewritesTheBooks()
{
    QFETCH(int, number);
    QFETCH(QString, status);
    QFETCH(QString, target);
    QFETCH(QStringList, lines);
    QFETCH(QStringList, books);
    fillTransfer(number, status, "1", target);
    _session->clearRecords();
    const bool saved = _session->accept(_form);
    // On failure only the last four log texts are printed: with ten entries mid() starts at 6,
    // with two it starts at 0.
    const QStringList log = _session->host().logTexts();
    QVERIFY2(saved, qPrintable(log.mid(qMax(0, log.size() - 4)).join('\n')));
    QCOMPARE(numberLines(number), lines);
    QCOMPARE(booksUsed(), books);
    // For the move of 57 the row reads "57|3|1|2|" plus the date. A retirement has no target, so
    // it reads "57|4|1||" plus the date.
    QCOMPARE(_session->rows("SELECT fldOrderNoteNumber, codOrderNoteStatus, codSourceCounterfoil, "
                            "COALESCE(codTargetCounterfoil, ''), fldDate FROM slsOrderNoteTransfer"),
             QStringList{QStringLiteral("%1|%2|1|%3|%4")
                             .arg(number)
                             .arg(status, target, QDate::currentDate().toString("yyyy-MM-dd"))});
    // The other numbers of the book keep their lines.
    QCOMPARE(numberLines(60), QStringList{"1|6|"});
    // The one save carried the transfer, the number's lines and the books.
    const QStringList sent = _session->takeSentRequests();
    // Both table names must occur in the same request; finding them in two separate requests would
    // not prove a single save.
    const auto save = std::find_if(sent.cbegin(), sent.cend(), [](const QString& request) {
        return request.contains("slsOrderNoteTransfer") && request.contains("slsOrderNoteCounterfoilDetail");
    });
    // QVERIFY2 leaves the function when it fails, so the end iterator is never dereferenced below.
    QVERIFY2(save != sent.cend(), qPrintable(sent.join('\n')));
    QVERIFY(save->contains("ObjectName=\"FormOrderNoteCounterfoil\""));
}

void tst_FormOrderNoteTransfer::refusedTransferSendsNothing_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QStringList>("warnings");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("retired") << 59 << "2"
                             << QStringList{"El pedido a transferir no está anulado o ya ha sido usado"}
                             << QStringList{"1|4|"};
    QTest::newRow("moved out") << 60 << "2"
                               << QStringList{"El pedido a transferir no está anulado o ya ha sido usado"}
                               << QStringList{"1|6|"};
    QTest::newRow("used") << 61 << "2"
                          << QStringList{"El pedido a transferir no está anulado o ya ha sido usado"}
                          << QStringList{"1|1|"};
    // 120 lies in the range of book 2 but has no line in either book, hence the empty list.
    QTest::newRow("not in the book")
        << 120 << "2" << QStringList{"El número de pedido no existe en el talonario seleccionado"} << QStringList();
    QTest::newRow("same book") << 57 << "1" << QStringList{"No puede traspasar notas al mismo talonario."}
                               << QStringList{"1|5|"};
    // Both rules are broken at once. The first warning does not stop the second check, and the
    // list comparison also fixes their order.
    QTest::newRow("same book, retired number")
        << 59 << "1"
        << QStringList{"No puede traspasar notas al mismo talonario.",
                       "El pedido a transferir no está anulado o ya ha sido usado"}
        << QStringList{"1|4|"};
}

// Every row asks for a move, status "3", out of book 1. After the refusal the number's lines, the
// used marks and the transfer table must be just as init() left them.
void tst_FormOrderNoteTransfer::refusedTransferSendsNothing()
{
    QFETCH(int, number);
    QFETCH(QString, target);
    QFETCH(QStringList, warnings);
    QFETCH(QStringList, lines);
    fillTransfer(number, "3", "1", target);
    _session->clearRecords();
    QVERIFY(!_session->accept(_form));
    QCOMPARE(_session->logTexts(NKComponentBase::WarningMessage), warnings);
    QCOMPARE(numberLines(number), lines);
    QCOMPARE(booksUsed(), QStringList({"1|0", "2|0"}));
    QVERIFY(_session->rows("SELECT pkyOrderNoteTransfer FROM slsOrderNoteTransfer").isEmpty());
}

void tst_FormOrderNoteTransfer::bookKeyMustBeAWholeNumber()
{
    fillTransfer(57, "3", "1", "2");
    field<DKForeignTextField>("xftTargetCounterfoil")->setCurrentValue("2 OR 1=1");
    _session->clearRecords();
    QVERIFY(!_form->validateFormRecord(nullptr));
    QCOMPARE(_session->logTexts(NKComponentBase::WarningMessage),
             QStringList{"El código del talonario debe ser un número entero."});
    // The key is rejected before it gets into a query, so no select was sent.
    QVERIFY(_session->takeLastSelect().isEmpty());
}

// Last: it runs on a session of its own.
void tst_FormOrderNoteTransfer::missingNumbersFormSendsNothing()
{
    _form = nullptr;
    // One host of the forms at a time: the shared session goes first.
    _session.reset();
    // make_unique() builds the new session before the assignment would destroy an old one, which
    // is why the reset has to come first.
    _session = std::make_unique<NKSalesTestSession>(QStringList{"FormOrderNoteCounterfoilDetail"});
    QString error;
    QVERIFY2(_session->start(&error), qPrintable(error));
    _form = _session->open("FormOrderNoteTransfer");
    QVERIFY(_form);
    QTRY_VERIFY_WITH_TIMEOUT(field<DKForeignComboField>("xfcOrderNoteStatus")->count() > 0, 20000);
    // Qt Test's own call of init() prepared the session just given up, so the new one needs its
    // records set here.
    init();
    fillTransfer(57, "3", "1", "2");
    QVERIFY(!_session->accept(_form));
    QVERIFY(_session->rows("SELECT pkyOrderNoteTransfer FROM slsOrderNoteTransfer").isEmpty());
    QCOMPARE(numberLines(57), QStringList{"1|5|"});
    QCOMPARE(booksUsed(), QStringList({"1|0", "2|0"}));
}

// Supplies main(). The moc include after it is needed because a class with Q_OBJECT is defined in
// this source file rather than in a header.
QTEST_MAIN(tst_FormOrderNoteTransfer)
#include "tst_formordernotetransfer.moc"
