/*
 * Sends a test server one request document per data row and checks both the refusal text it
 * answers and whether the voucher table changed. Small helpers build the documents, and the _data
 * function pairs them with the expected results. The server starts once for the whole class, while
 * init() rewrites the months and vouchers before each row, so no row depends on what an earlier
 * one wrote. The vouchers are read before and after the document is sent, because asking for the
 * refusal is what performs the write.
 */
#include "NKGuardTestServer.h"
#include "NKTestClient.h"
#include "NKTestSections.h"

#include <QtTest>

namespace {

const QString Form = QStringLiteral("FormTestVoucher");
const QString Table = QStringLiteral("tstVoucher");
// The '|'-separated values in the helpers follow this order, so a column added or moved here needs
// the same change in newVoucher and editedVoucher.
const QString VoucherFields = QStringLiteral("pkyVoucher,fldNumber,fldDate,fldTotal,fldStatus");
// Compared whole with the server's answer, so the month named here ties the expected refusals to
// the fixture's closed April.
const QString Closed = QStringLiteral("No se grabaron los cambios: abril de 2021 es un mes cerrado: no se graban, "
                                      "modifican ni anulan registros de 'Comprobantes' con esa fecha");

QString request(const QString& section)
{
    return NKTestClient::actionRequest({section});
}

QString newVoucher(const QString& date, const QString& status = QStringLiteral("1"))
{
    return request(
        NKGuardTestServer::newRecords(Form, Table, VoucherFields, {QStringLiteral("NULL|'C-9'|'%1'|50|%2").arg(date, status)}));
}

// The voucher as its form sends it when edited: every column, its date
// among them.
QString editedVoucher(const QString& key, const QString& date, const QString& status = QStringLiteral("1"))
{
    // The key fills both the first value and the number: key 2 dated 2021-04-12 sends
    // 2|'C-2'|'2021-04-12'|75|1. No fixture voucher totals 75, so an accepted edit shows as a
    // change.
    return request(
        updateSection(Form, Table, VoucherFields, {QStringLiteral("%1|'C-%1'|'%2'|75|%3").arg(key, date, status)}));
}

QString annulment(const QString& key, const QString& enabled)
{
    // The modifiers go by position with sysEnabled first, where 0 annuls the record and 1 restores
    // it.
    return request(modifiersSection(Form, Table, key, enabled + QStringLiteral(",-1,-1,-1,-1,-1")));
}

} // namespace

// The server refuses any write dated in a closed fiscal month, whatever the
// client last read: a new record dated there, an edit of a record dated
// there or moved into or out of it, its annulment, its restoring and its
// deletion; a later document's step that leaves the record's date alone,
// months that are open, annulled or missing, records the table exempts
// (status 9) and tables that name no date column take writes. The months:
// March 2021 open, April closed, May closed by an annulled record, June
// without a record. The vouchers: 1 of March, 2 of April, 3 of April
// annulled, 4 of April exempt.
class tst_GuardCalendar : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void writesDatedInAClosedMonth_data();
    void writesDatedInAClosedMonth();

private:
    QStringList vouchers();
    void run(const QString& sql);

    NKGuardTestServer m_server;
};

void tst_GuardCalendar::initTestCase()
{
    QString error;
    QVERIFY2(m_server.start(&error), qPrintable(error));
}

void tst_GuardCalendar::init()
{
    run(QStringLiteral("DELETE FROM actFiscalMonth"));
    run(QStringLiteral("INSERT INTO actFiscalMonth (pkyFiscalMonth, codFiscalYear, fldYear, fldMonth, fldOpen, sysEnabled) "
                       "VALUES (3, 1, 2021, 3, 1, 1), (4, 1, 2021, 4, 0, 1), (5, 1, 2021, 5, 0, 0)"));
    run(QStringLiteral("DELETE FROM tstVoucher"));
    run(QStringLiteral("INSERT INTO tstVoucher (pkyVoucher, fldNumber, fldDate, fldTotal, fldStatus, sysEnabled) "
                       "VALUES (1, 'C-1', '2021-03-10', 100, 1, 1), (2, 'C-2', '2021-04-12', 200, 1, 1), "
                       "(3, 'C-3', '2021-04-20', 300, 1, 0), (4, 'C-4', '2021-04-25', 400, 9, 1)"));
    run(QStringLiteral("DELETE FROM tstStock"));
}

void tst_GuardCalendar::run(const QString& sql)
{
    // A failed QVERIFY2 returns only from this function, so init() still goes on to its next
    // statement, with the test already marked as failed.
    QString error;
    QVERIFY2(m_server.run(sql, &error), qPrintable(error));
}

QStringList tst_GuardCalendar::vouchers()
{
    // The two sys columns are read because an annulment or a change of visibility alters nothing
    // else in the row.
    return m_server.rows(QStringLiteral("SELECT pkyVoucher, fldNumber, fldDate, fldTotal, fldStatus, sysEnabled, "
                                        "sysVisible FROM tstVoucher ORDER BY pkyVoucher"));
}

void tst_GuardCalendar::writesDatedInAClosedMonth_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<QString>("refusal");
    // Kept apart from the refusal because an accepted write need not touch a voucher, as the stock
    // row shows.
    QTest::addColumn<bool>("vouchersWritten");

    QTest::newRow("new, open month") << newVoucher("2021-03-31") << QString() << true;
    QTest::newRow("new, closed month") << newVoucher("2021-04-01") << Closed << false;
    QTest::newRow("new, month closed by an annulled record") << newVoucher("2021-05-03") << QString() << true;
    QTest::newRow("new, month without a record") << newVoucher("2021-06-15") << QString() << true;
    QTest::newRow("edit, open month") << editedVoucher("1", "2021-03-11") << QString() << true;
    QTest::newRow("edit, closed month") << editedVoucher("2", "2021-04-12") << Closed << false;
    QTest::newRow("edit moving into a closed month") << editedVoucher("1", "2021-04-30") << Closed << false;
    QTest::newRow("edit moving out of a closed month") << editedVoucher("2", "2021-03-31") << Closed << false;
    // Key 0 belongs to no fixture voucher and the condition picks by total: 200 and above takes in
    // voucher 2 of April and leaves out voucher 1. The new date falls in open March, so the
    // refusal has to come from the stored dates.
    QTest::newRow("edit by a condition moving out of a closed month")
        << request(updateSection(Form, Table, "pkyVoucher,fldDate", {"0|'2021-03-31'"}, "fldTotal >= 200"))
        << Closed << false;
    QTest::newRow("new, closed month, exempt") << newVoucher("2021-04-01", "9") << QString() << true;
    QTest::newRow("edit of an exempt record, closed month") << editedVoucher("4", "2021-04-26", "9") << QString()
                                                            << true;
    // The status argument is left out, so its default 1 replaces the stored 9 and the voucher
    // would lose its exemption.
    QTest::newRow("edit binding an exempt record to its closed month") << editedVoucher("4", "2021-04-26") << Closed
                                                                       << false;
    QTest::newRow("annulment of an exempt record, closed month") << annulment("4", "0") << QString() << true;
    // The total is sent as an expression on the stored value: voucher 2 goes from 200 to 150.
    QTest::newRow("a later document's step, date left alone")
        << request(updateSection(Form, Table, "pkyVoucher,fldStatus,fldTotal", {"2|3|fldTotal - 50"})) << QString() << true;
    QTest::newRow("annulment, open month") << annulment("1", "0") << QString() << true;
    QTest::newRow("annulment, closed month") << annulment("2", "0") << Closed << false;
    QTest::newRow("restoring, closed month") << annulment("3", "1") << Closed << false;
    QTest::newRow("other modifiers, closed month")
        << request(modifiersSection(Form, Table, "2", "-1,-1,-1,3,-1,-1")) << QString() << true;
    QTest::newRow("deletion, open month") << request(deleteSection(Form, Table, {"1"})) << QString() << true;
    QTest::newRow("deletion, closed month") << request(deleteSection(Form, Table, {"2"})) << Closed << false;
    // The row carries an April date and is still accepted. No voucher changes because the write
    // goes to tstStock.
    QTest::newRow("a table without a date column")
        << request(NKGuardTestServer::newRecords("FormTestStock", "tstStock",
                                                 "pkyStock,fldName,fldCode,fldQuantity,fldDate,fldNotes",
                                                 {"NULL|'Agua'|''|5|'2021-04-05'|''"}))
        << QString() << false;
    // The first section alone would be accepted, since voucher 1 is of March. Expecting no voucher
    // change means its total of 110 must be undone with the refused second section.
    QTest::newRow("closed month after an open one in the same request")
        << NKTestClient::actionRequest(
               {updateSection(Form, Table, "pkyVoucher,fldTotal", {"1|110"}),
                NKGuardTestServer::newRecords(Form, Table, VoucherFields, {"NULL|'C-9'|'2021-04-02'|50|1"})})
        << Closed << false;
}

void tst_GuardCalendar::writesDatedInAClosedMonth()
{
    QFETCH(QString, document);
    QFETCH(QString, refusal);
    QFETCH(bool, vouchersWritten);
    const QStringList before = vouchers();
    QCOMPARE(m_server.refusal(document), refusal);
    // A refused request leaves every voucher as it was.
    QCOMPARE(vouchers() != before, vouchersWritten);
}

QTEST_GUILESS_MAIN(tst_GuardCalendar)
#include "tst_guardcalendar.moc"
