/*
 * Checks how a pack size, a record count and a pack number turn into the limit, pack and maximum
 * count of a browse request. A table covers the paged cases, and two separate tests cover asking
 * for all records and sending no paging at all.
 */
#include "NKBrowsePaging.h"

#include <QtTest>

class tst_NKBrowsePaging : public QObject
{
    Q_OBJECT

private slots:
    void packs_data();
    void packs();
    void allRecordsAsksForEverythingAtOnce();
    void unpagedSendsNoPagingInformation();
};

void tst_NKBrowsePaging::packs_data()
{
    QTest::addColumn<qint64>("packSize");
    QTest::addColumn<qint64>("visibles");
    // Number 0 asks for the last pack; the "pack" column then holds the number it resolves to.
    QTest::addColumn<quint64>("packNumber");
    QTest::addColumn<QString>("limit");
    QTest::addColumn<quint64>("pack");
    QTest::addColumn<QString>("packMaxCount");

    // 250 records in packs of 100: three packs, the last holding the newest.
    QTest::newRow("250/100 last") << 100LL << 250LL << 0ULL << "150,100" << 3ULL << "100";
    // Packs are cut from the end, so the first one is short: 250 records less two full packs leave
    // 50, and pack 2 starts at offset 50.
    QTest::newRow("250/100 pack 1") << 100LL << 250LL << 1ULL << "0,50" << 1ULL << "100";
    QTest::newRow("250/100 pack 2") << 100LL << 250LL << 2ULL << "50,100" << 2ULL << "100";
    QTest::newRow("250/100 pack 3") << 100LL << 250LL << 3ULL << "150,100" << 3ULL << "100";
    // A number past the end starts at the record count itself, offset 250, where no record is
    // left.
    QTest::newRow("250/100 past end") << 100LL << 250LL << 4ULL << "250,100" << 4ULL << "100";
    // An exact multiple leaves no short pack: 300 records make three full ones, starting at 0, 100
    // and 200.
    QTest::newRow("300/100 pack 1") << 100LL << 300LL << 1ULL << "0,100" << 1ULL << "100";
    QTest::newRow("300/100 last") << 100LL << 300LL << 0ULL << "200,100" << 3ULL << "100";
    // With fewer records than one pack the offset stays at 0 rather than going negative, and the
    // limit still names the full size.
    QTest::newRow("80/100 last") << 100LL << 80LL << 0ULL << "0,100" << 1ULL << "100";
    QTest::newRow("0/100 last") << 100LL << 0LL << 0ULL << "0,100" << 0ULL << "100";
    // Before the form is defined its record count is unknown: no offset.
    QTest::newRow("unknown count") << 100LL << -1LL << 0ULL << "0,100" << 0ULL << "100";
    // A pack size that cannot cut anything asks for every record.
    QTest::newRow("size 0") << 0LL << 250LL << 0ULL << "" << 1ULL << "-1";
    // The requested pack 2 is ignored here: without paging there is only pack 1.
    QTest::newRow("negative size") << -5LL << 250LL << 2ULL << "" << 1ULL << "-1";
}

void tst_NKBrowsePaging::packs()
{
    QFETCH(qint64, packSize);
    QFETCH(qint64, visibles);
    QFETCH(quint64, packNumber);
    const NKBrowsePage page = NKBrowsePaging::page(packSize, visibles, packNumber);
    QTEST(page.limit, "limit");
    QTEST(page.pack, "pack");
    QTEST(page.packMaxCount, "packMaxCount");
}

void tst_NKBrowsePaging::allRecordsAsksForEverythingAtOnce()
{
    const NKBrowsePage page = NKBrowsePaging::allRecords();
    QVERIFY(page.limit.isEmpty());
    QCOMPARE(page.pack, 1ULL);
    QCOMPARE(page.packMaxCount, QStringLiteral("-1"));
}

void tst_NKBrowsePaging::unpagedSendsNoPagingInformation()
{
    const NKBrowsePage page = NKBrowsePaging::unpaged();
    QVERIFY(page.limit.isEmpty());
    QCOMPARE(page.pack, 0ULL);
    // Null, not just empty, tells this page apart from the one for all records, whose maximum
    // count is "-1".
    QVERIFY(page.packMaxCount.isNull());
}

QTEST_APPLESS_MAIN(tst_NKBrowsePaging)
#include "tst_nkbrowsepaging.moc"
