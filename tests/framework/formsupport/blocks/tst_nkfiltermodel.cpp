#include "NKFilterModel.h"

#include <QStandardItemModel>
#include <QtTest>

namespace {

constexpr int keyRole = Qt::UserRole + 80;

} // namespace

// The rows of one line of a grid that holds the rows of every line: the
// key shows its rows only, "N" (no line) none, a blank key all of them, and
// a key is never read as a pattern.
class tst_NKFilterModel : public QObject
{
    Q_OBJECT

private slots:
    void rowsOfAKey_data();
    void rowsOfAKey();
};

void tst_NKFilterModel::rowsOfAKey_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("one line") << "1" << QStringList{"A", "TOTAL"};
    QTest::newRow("another line") << "12" << QStringList{"B"};
    QTest::newRow("no line") << "N" << QStringList{};
    QTest::newRow("every line") << "" << QStringList{"A", "B", "C", "TOTAL"};
    QTest::newRow("blank is every line") << "  " << QStringList{"A", "B", "C", "TOTAL"};
    QTest::newRow("a key is no pattern") << "1." << QStringList{"C"};
}

void tst_NKFilterModel::rowsOfAKey()
{
    QFETCH(QString, key);
    QFETCH(QStringList, shown);
    QStandardItemModel rows;
    const QList<QPair<QString, QString>> lines{{"A", "1"}, {"B", "12"}, {"C", "1."}, {"TOTAL", "1"}};
    for (const auto& line : lines) {
        auto* cell = new QStandardItem(line.first);
        cell->setData(line.second, keyRole);
        rows.appendRow(cell);
    }
    NKFilterModel filter;
    filter.setSourceModel(&rows);
    filter.setFilterRole(keyRole);
    filter.setFilterKeyColumn(0);
    filter.showKey(key);
    QStringList texts;
    for (int row = 0; row < filter.rowCount(); ++row)
        texts << filter.index(row, 0).data().toString();
    QCOMPARE(texts, shown);
    QCOMPARE(filter.shownKey(), key);
}

QTEST_GUILESS_MAIN(tst_NKFilterModel)
#include "tst_nkfiltermodel.moc"
