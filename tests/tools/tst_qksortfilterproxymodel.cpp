/*
 * Checks which rows a sorting and filtering proxy shows over five fixed records. Before each test,
 * and each table row, init() refills the shared source model; the test then puts a new proxy on
 * it, sets its modes and filters, and compares the codes still visible. The table fixes the
 * precedence: custom verdicts decide alone, then comes the interactive text, then the field filter
 * together with the hidden marks. The other tests cover when a setting takes effect, what counts
 * as filtering, and sorting.
 */
#include "NKItemRoles.h"
#include "QKSortFilterProxyModel.h"

#include <QStandardItemModel>
#include <QtTest>

using namespace NKItemRoles;

using FieldFilter = QMap<QString, QString>;

namespace {

// One source record. The two flags occur in all four combinations over the records, so a proxy
// that reads the wrong one shows different codes.
struct Row {
    const char* code;
    const char* label;
    const char* state;
    bool hidden;
    bool customVerdict;
};

// Five records of a search list: code, name (the label column) and state.
const Row FixtureRows[] = {
    { "1", "Comercial s.a.", "ACT", false, true },
    { "2", "Comercial S.L.", "ACTIVO", false, false },
    { "3", "Industrias SA", "INA", true, true },
    { "4", "Ana", "ACT", true, false },
    { "5", "Pedro, Juan", "INA", false, false },
};

// The header carries the field name under its own role as well as its text; the entries of a field
// filter refer to columns by these names. The model takes ownership of the item.
QStandardItem* headerItem(const QString& fieldName)
{
    auto* item = new QStandardItem(fieldName);
    item->setData(fieldName, FieldNameRole);
    return item;
}

// The value is stored under ValueRole beside the display text. Tests read and change it through
// that role, so the two can differ.
QStandardItem* valueItem(const QString& value)
{
    auto* item = new QStandardItem(value);
    item->setData(value, ValueRole);
    return item;
}

void fillRecords(QStandardItemModel* model)
{
    const QStringList fields { QStringLiteral("pkyCode"), QStringLiteral("fldName"), QStringLiteral("fldState") };
    for (int column = 0; column < fields.size(); ++column)
        model->setHorizontalHeaderItem(column, headerItem(fields.at(column)));
    for (const Row& row : FixtureRows) {
        QList<QStandardItem*> items { valueItem(QLatin1String(row.code)), valueItem(QString::fromUtf8(row.label)),
                                      valueItem(QLatin1String(row.state)) };
        // Only hidden records get this mark, on their first item and as the text "1"; for the
        // others the role stays empty.
        if (row.hidden)
            items.first()->setData(QStringLiteral("1"), HiddenRole);
        // The verdict for custom mode is set on each record, again on the first item.
        items.first()->setData(row.customVerdict, FilterAcceptRole);
        model->appendRow(items);
    }
    // Tells which column holds the label that interactive text is searched in: column 1, fldName.
    model->setProperty("LabelFieldColumn", 1);
}

// Reads the codes in the order of the proxy's rows, so the result shows sorting as well as
// filtering.
QStringList visibleCodes(const QAbstractItemModel& proxy)
{
    QStringList codes;
    for (int row = 0; row < proxy.rowCount(); ++row)
        codes << proxy.index(row, 0).data(ValueRole).toString();
    return codes;
}

} // namespace

class tst_QKSortFilterProxyModel : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void filtersRows_data();
    void filtersRows();
    void textFiltersApplyAtOnceButFlagsWaitForInvFilter();
    void isFilteringMeansTheFieldFilterHasAnEntry();
    void sortsAsTheBaseClass();

private:
    QStandardItemModel m_records;
};

void tst_QKSortFilterProxyModel::init()
{
    // Also removes the headers, which is why fillRecords() sets them again. It undoes a value
    // changed by an earlier test.
    m_records.clear();
    fillRecords(&m_records);
}

void tst_QKSortFilterProxyModel::filtersRows_data()
{
    QTest::addColumn<bool>("customMode");
    QTest::addColumn<bool>("interactiveMode");
    QTest::addColumn<bool>("processHidingRows");
    QTest::addColumn<QString>("iFilter");
    QTest::addColumn<FieldFilter>("filter");
    QTest::addColumn<QStringList>("codes");

    const QStringList all { "1", "2", "3", "4", "5" };
    const QStringList notHidden { "1", "2", "5" };
    const FieldFilter none;

    QTest::newRow("no filter shows every row") << false << false << false << "" << none << all;
    QTest::newRow("hidden rows processed") << false << false << true << "" << none << notHidden;

    QTest::newRow("custom verdict alone") << true << false << false << "" << none << QStringList { "1", "3" };
    // Record 3 is marked hidden and still appears: in custom mode the verdict is the only test,
    // even with hidden rows processed.
    QTest::newRow("custom shows a hidden row") << true << false << true << "" << none << QStringList { "1", "3" };
    QTest::newRow("custom before interactive and field filter")
        << true << true << false << "ZZZ" << FieldFilter { { "fldState", "INA" } } << QStringList { "1", "3" };

    // Labels are compared without punctuation and blanks and in upper case: "Comercial s.a."
    // becomes COMERCIALSA and contains SA, while "Comercial S.L." becomes COMERCIALSL and does
    // not. Record 3 matches although it is hidden.
    QTest::newRow("label S.A. matches SA, hidden marks ignored")
        << false << true << true << "SA" << none << QStringList { "1", "3" };
    QTest::newRow("label comma and blank removed") << false << true << false << "PEDROJUAN" << none
                                                   << QStringList { "5" };
    // Only the label is turned to upper case, not the text searched for, so callers must pass
    // upper case.
    QTest::newRow("label search is case-sensitive") << false << true << false << "sa" << none << QStringList {};
    QTest::newRow("blank interactive text falls back to the hidden test")
        << false << true << true << "  " << none << notHidden;
    // No interactive text is given, yet the field filter is not used as a substitute: all five
    // records stay.
    QTest::newRow("interactive mode ignores the field filter")
        << false << true << false << "" << FieldFilter { { "fldState", "INA" } } << all;
    QTest::newRow("interactive text unused outside interactive mode") << false << false << false << "SA" << none
                                                                      << all;

    // The percent sign does not act as a wildcard. "ACT%" becomes ACT and must equal the value, so
    // record 2 with ACTIVO is left out.
    QTest::newRow("percent dropped, comparison exact")
        << false << false << false << "" << FieldFilter { { "fldState", "ACT%" } } << QStringList { "1", "4" };
    QTest::newRow("star dropped") << false << false << false << "" << FieldFilter { { "fldState", "*ACT*" } }
                                  << QStringList { "1", "4" };
    // Records 1 and 4 have the state ACT; 4 is hidden, which leaves 1.
    QTest::newRow("field filter and hidden rows")
        << false << false << true << "" << FieldFilter { { "fldState", "ACT" } } << QStringList { "1" };
    QTest::newRow("every entry must match")
        << false << false << false << "" << FieldFilter { { "fldState", "ACT" }, { "pkyCode", "4" } }
        << QStringList { "4" };
    QTest::newRow("unknown field never rejects")
        << false << false << false << "" << FieldFilter { { "fldMissing", "X" } } << all;
}

void tst_QKSortFilterProxyModel::filtersRows()
{
    QFETCH(bool, customMode);
    QFETCH(bool, interactiveMode);
    QFETCH(bool, processHidingRows);
    QFETCH(QString, iFilter);
    QFETCH(FieldFilter, filter);
    QFETCH(QStringList, codes);

    QKSortFilterProxyModel proxy;
    proxy.setSourceModel(&m_records);
    proxy.setCustomMode(customMode);
    proxy.setInteractiveMode(interactiveMode);
    proxy.setProcessHidingRows(processHidingRows);
    proxy.setIFilter(iFilter);
    proxy.setFilter(filter);

    // The rows are read only after all settings are made, so this test does not depend on when
    // each takes effect; the next one does.
    QCOMPARE(visibleCodes(proxy), codes);
}

void tst_QKSortFilterProxyModel::textFiltersApplyAtOnceButFlagsWaitForInvFilter()
{
    QKSortFilterProxyModel proxy;
    proxy.setSourceModel(&m_records);
    QCOMPARE(proxy.rowCount(), 5);

    proxy.setProcessHidingRows(true);
    QVERIFY(proxy.processHidingRows());
    // The flag is stored but the rows stay as they were until invFilter() is called.
    QCOMPARE(proxy.rowCount(), 5);
    proxy.invFilter();
    QCOMPARE(visibleCodes(proxy), (QStringList { "1", "2", "5" }));

    proxy.setInteractiveMode(true);
    // Setting the text filters again and thereby brings the mode changed just before into effect
    // as well.
    proxy.setIFilter(QStringLiteral("COMERCIAL"));
    QCOMPARE(visibleCodes(proxy), (QStringList { "1", "2" }));
    proxy.setIFilter(QStringLiteral("COMERCIALSL"));
    QCOMPARE(visibleCodes(proxy), (QStringList { "2" }));

    proxy.setInteractiveMode(false);
    proxy.setFilter({ { QStringLiteral("fldState"), QStringLiteral("INA") } });
    // Records 3 and 5 have the state INA, and 3 is hidden. The interactive text is still set but
    // no longer counts.
    QCOMPARE(visibleCodes(proxy), (QStringList { "5" }));

    // A changed value in the source is filtered again as well.
    m_records.item(1, 2)->setData(QStringLiteral("INA"), ValueRole);
    // Record 2 now has the state INA too and joins 5 without any call on the proxy.
    QCOMPARE(visibleCodes(proxy), (QStringList { "2", "5" }));
}

void tst_QKSortFilterProxyModel::isFilteringMeansTheFieldFilterHasAnEntry()
{
    QKSortFilterProxyModel proxy;
    proxy.setSourceModel(&m_records);
    QVERIFY(!proxy.isFiltering());
    proxy.setFilter({ { QStringLiteral("fldMissing"), QStringLiteral("%") } });
    QVERIFY(proxy.isFiltering());
    // The entry names an unknown field and rejects nothing, so isFiltering() may be true while all
    // rows are visible.
    QCOMPARE(proxy.rowCount(), 5);
    proxy.setFilter({});
    QVERIFY(!proxy.isFiltering());
}

void tst_QKSortFilterProxyModel::sortsAsTheBaseClass()
{
    QKSortFilterProxyModel proxy;
    proxy.setSourceModel(&m_records);
    proxy.setProcessHidingRows(true);
    proxy.invFilter();
    proxy.sort(0, Qt::DescendingOrder);
    QCOMPARE(visibleCodes(proxy), (QStringList { "5", "2", "1" }));
}

QTEST_GUILESS_MAIN(tst_QKSortFilterProxyModel)
#include "tst_qksortfilterproxymodel.moc"
