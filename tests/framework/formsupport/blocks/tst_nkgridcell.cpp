#include "NKGridCell.h"
#include "NKItemRoles.h"

#include <QSignalSpy>
#include <QStandardItemModel>
#include <QtTest>

namespace {

// A cell of a kind of its own, that keeps a role its own way.
class OwnCell : public QStandardItem
{
public:
    int type() const override { return QStandardItem::UserType + 7; }
    void setData(const QVariant& value, int role) override
    {
        ++writes;
        QStandardItem::setData(role == NKItemRoles::ValueRole ? QVariant(value.toString().trimmed()) : value, role);
    }
    int writes = 0;
};

} // namespace

// A cell written whole: its model tells one change, of the roles that
// changed, or none.
class tst_NKGridCell : public QObject
{
    Q_OBJECT

private slots:
    void writtenWhole_data();
    void writtenWhole();
    void cellOfAKindOfItsOwn();
    void marks();
};

void tst_NKGridCell::writtenWhole_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("text");
    // The roles the one change names; none: no change told.
    QTest::addColumn<QVector<int>>("changedRoles");
    QTest::newRow("a new value") << "12" << "12"
                                 << QVector<int>{Qt::DisplayRole, NKItemRoles::ValueRole, Qt::EditRole};
    QTest::newRow("the value it holds") << "7" << "7" << QVector<int>{};
    QTest::newRow("the value it holds, shown otherwise") << "7" << "7.00"
                                                         << QVector<int>{Qt::DisplayRole, Qt::EditRole};
    QTest::newRow("another value shown as before") << "8" << "7" << QVector<int>{NKItemRoles::ValueRole};
}

void tst_NKGridCell::writtenWhole()
{
    QFETCH(QString, value);
    QFETCH(QString, text);
    QFETCH(QVector<int>, changedRoles);
    QStandardItemModel model(1, 1);
    auto* cell = new QStandardItem;
    model.setItem(0, 0, cell);
    cell->setData(QStringLiteral("7"), NKItemRoles::ValueRole);
    cell->setText(QStringLiteral("7"));
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    if (value == text)
        NKGridCell::set(cell, value);
    else
        NKGridCell::setRoles(cell, {{NKItemRoles::ValueRole, value}, {Qt::DisplayRole, text}});
    QCOMPARE(cell->data(NKItemRoles::ValueRole).toString(), value);
    QCOMPARE(cell->text(), text);
    QCOMPARE(changed.count(), changedRoles.isEmpty() ? 0 : 1);
    if (!changedRoles.isEmpty())
        QCOMPARE(changed.first().at(2).value<QVector<int>>(), changedRoles);
}

// Given its roles one by one, as it keeps them its own way.
void tst_NKGridCell::cellOfAKindOfItsOwn()
{
    QStandardItemModel model(1, 1);
    auto* cell = new OwnCell;
    model.setItem(0, 0, cell);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    NKGridCell::set(cell, QStringLiteral(" 5 "));
    QCOMPARE(cell->writes, 2);
    QCOMPARE(cell->data(NKItemRoles::ValueRole).toString(), QString("5"));
    QCOMPARE(cell->text(), QString(" 5 "));
    // The value first, then its text.
    QCOMPARE(changed.count(), 2);
    QCOMPARE(changed.at(0).at(2).value<QVector<int>>(), QVector<int>{NKItemRoles::ValueRole});
    QCOMPARE(changed.at(1).at(2).value<QVector<int>>(), (QVector<int>{Qt::DisplayRole, Qt::EditRole}));
}

void tst_NKGridCell::marks()
{
    QStandardItemModel model(1, 2);
    auto* marked = new QStandardItem;
    auto* written = new QStandardItem;
    model.setItem(0, 0, marked);
    model.setItem(0, 1, written);
    for (bool valid : {false, true}) {
        NKGridCell::mark(marked, valid);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        NKGridCell::setRoles(written, NKGridCell::marks(valid));
        QCOMPARE(changed.count(), 1);
        for (int role : {int(Qt::BackgroundRole), int(NKItemRoles::ValidRole)})
            QCOMPARE(written->data(role), marked->data(role));
    }
    QCOMPARE(marked->background().color(), QColor(255, 255, 255));
    QCOMPARE(marked->data(NKItemRoles::ValidRole).toString(), QString("1"));
}

QTEST_MAIN(tst_NKGridCell)
#include "tst_nkgridcell.moc"
