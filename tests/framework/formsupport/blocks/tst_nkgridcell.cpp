/*
 * Drives NKGridCell against live QStandardItemModels and checks both what a cell holds after a
 * write and what its model signals about it. A plain item in a plain model is expected to raise
 * one dataChanged naming just the changed roles, or none. An item subclass gets its roles through
 * its own setData, with a signal for each, while a model subclass gets them in a single
 * setItemData call. The broadest test writes the same roles into twin models, one by setItemData
 * and one by NKGridCell, then compares the signals logged and the data left behind.
 */
#include "NKGridCell.h"
#include "NKItemRoles.h"

#include <QSignalSpy>
#include <QStandardItemModel>
#include <QtTest>

namespace {

// A cell of a kind of its own, that keeps a role its own way.
using Roles = QMap<int, QVariant>;

// What a model tells, in order: each change's cells and roles, and each
// item it names changed.
class Told : public QObject
{
public:
    explicit Told(QStandardItemModel& model)
    {
        // With this object as context, the connections end when it is destroyed, so no lambda can
        // write to a log that is gone.
        connect(&model, &QAbstractItemModel::dataChanged, this,
                [this](const QModelIndex& first, const QModelIndex& last, const QVector<int>& roles) {
                    QStringList names;
                    for (int role : roles)
                        names << QString::number(role);
                    // A change of roles 0 and 2 in the cell at row 1, column 0 reads "changed
                    // 1,0-1,0 roles 0 2". The roles keep the order in which they were told, so a
                    // different order makes the logs differ.
                    said << QStringLiteral("changed %1,%2-%3,%4 roles %5")
                                .arg(first.row())
                                .arg(first.column())
                                .arg(last.row())
                                .arg(last.column())
                                .arg(names.join(QLatin1Char(' ')));
                });
        connect(&model, &QStandardItemModel::itemChanged, this, [this](QStandardItem* item) {
            said << QStringLiteral("item %1,%2").arg(item->row()).arg(item->column());
        });
        // The orientation is left out of the entry, as heldCell sets up vertical header items
        // only.
        connect(&model, &QAbstractItemModel::headerDataChanged, this, [this](Qt::Orientation, int first, int last) {
            said << QStringLiteral("header %1-%2").arg(first).arg(last);
        });
    }
    QStringList said;
};

// The cell as it was written before: the roles whose data changed given
// to the model's setItemData.
void writtenByModel(QStandardItem* cell, const QMap<int, QVariant>& roles)
{
    // The cell must already stand in a model, since the write goes through cell->model(). The type
    // counts as well as the value: a held int 1 and a given text "1" count as changed even where
    // QVariant calls them equal.
    QMap<int, QVariant> changed;
    for (auto role = roles.cbegin(); role != roles.cend(); ++role) {
        const QVariant held = cell->data(role.key());
        if (held.userType() != role.value().userType() || held != role.value())
            changed.insert(role.key(), role.value());
    }
    // With nothing changed the model is not called at all, so this way of writing tells nothing
    // for it.
    if (!changed.isEmpty())
        cell->model()->setItemData(cell->index(), changed);
}

// A model of two rows whose second row's first cell (or its row's header
// item) holds a value, a text and a mark.
QStandardItem* heldCell(QStandardItemModel& model, bool header)
{
    model.setRowCount(2);
    model.setColumnCount(2);
    // Filled before it joins the model, which owns it from then on. The mark is the int 1 on
    // purpose: rows that give it as the text "1" test equal data of another type.
    auto* cell = new QStandardItem;
    cell->setData(QStringLiteral("7"), NKItemRoles::ValueRole);
    cell->setText(QStringLiteral("7.00"));
    cell->setData(1, NKItemRoles::ValidRole);
    cell->setBackground(Qt::white);
    if (header)
        model.setVerticalHeaderItem(1, cell);
    else
        model.setItem(1, 0, cell);
    return cell;
}

// A model that writes a cell's roles its own way: the value it is given
// trimmed.
class OwnModel : public QStandardItemModel
{
public:
    // Trims the value role only, so a text of " 5 " keeps its spaces. That difference shows
    // whether a write came through here or went around it.
    bool setItemData(const QModelIndex& index, const QMap<int, QVariant>& roles) override
    {
        ++writes;
        QMap<int, QVariant> trimmed = roles;
        if (trimmed.contains(NKItemRoles::ValueRole))
            trimmed[NKItemRoles::ValueRole] = trimmed.value(NKItemRoles::ValueRole).toString().trimmed();
        return QStandardItemModel::setItemData(index, trimmed);
    }
    int writes = 0;
};

class OwnCell : public QStandardItem
{
public:
    int type() const override { return QStandardItem::UserType + 7; }
    // QStandardItem::setText ends up here too, with the display role, so writes counts texts as
    // well as values.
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
    void toldAsSetItemData_data();
    void toldAsSetItemData();
    void modelOfAKindOfItsOwn();
};

void tst_NKGridCell::writtenWhole_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("text");
    // The roles the one change names; none: no change told.
    QTest::addColumn<QVector<int>>("changedRoles");
    // QStandardItem keeps display and edit data as one, so a changed text names both roles. The
    // order matters, because the vectors are compared entry by entry.
    QTest::newRow("a new value") << "12" << "12"
                                 << QVector<int>{Qt::DisplayRole, NKItemRoles::ValueRole, Qt::EditRole};
    QTest::newRow("the value it holds") << "7" << "7" << QVector<int>{};
    QTest::newRow("the value it holds, shown otherwise") << "7" << "7.00"
                                                         << QVector<int>{Qt::DisplayRole, Qt::EditRole};
    // The cell starts with value "7" and text "7", so writing 8 shown as "7" may name the value
    // role alone.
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
    // Made after the cell is filled, so the two setup writes are not counted.
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    // A row whose value and text agree, such as "12" and "12", goes through set, which writes one
    // string as both. The others, such as "7" shown as "7.00", need setRoles.
    if (value == text)
        NKGridCell::set(cell, value);
    else
        NKGridCell::setRoles(cell, {{NKItemRoles::ValueRole, value}, {Qt::DisplayRole, text}});
    QCOMPARE(cell->data(NKItemRoles::ValueRole).toString(), value);
    QCOMPARE(cell->text(), text);
    QCOMPARE(changed.count(), changedRoles.isEmpty() ? 0 : 1);
    // QCOMPARE leaves the function when it fails, so first() is reached only with one change
    // recorded. Argument 2 of dataChanged is its list of roles.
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
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    QCOMPARE(changed.at(1).at(2).value<QVector<int>>(), (QVector<int>{Qt::DisplayRole, Qt::EditRole}));
}

void tst_NKGridCell::marks()
{
    QStandardItemModel model(1, 2);
    auto* marked = new QStandardItem;
    auto* written = new QStandardItem;
    model.setItem(0, 0, marked);
    model.setItem(0, 1, written);
    // Each pass must differ from what the cell holds, or no change would be told and the count of
    // 1 would fail. Ending on true leaves the valid look for the checks after the loop.
    for (bool valid : {false, true}) {
        NKGridCell::mark(marked, valid);
        // A new spy in each pass starts again from zero, and being made after mark() it does not
        // count the change to the other cell.
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        NKGridCell::setRoles(written, NKGridCell::marks(valid));
        QCOMPARE(changed.count(), 1);
        for (int role : {int(Qt::BackgroundRole), int(NKItemRoles::ValidRole)})
            QCOMPARE(written->data(role), marked->data(role));
    }
    QCOMPARE(marked->background().color(), QColor(255, 255, 255));
    QCOMPARE(marked->data(NKItemRoles::ValidRole).toString(), QString("1"));
}

// Written whole, a cell holds what setItemData leaves in it and its model
// tells what setItemData has it tell, change for change: the same one
// change with the same roles, or none.
void tst_NKGridCell::toldAsSetItemData_data()
{
    QTest::addColumn<Roles>("roles");
    QTest::addColumn<bool>("header");
    QTest::addColumn<bool>("silenced");
    const QString value = QStringLiteral("8");
    const QString text = QStringLiteral("8.00");
    QTest::newRow("value and text") << Roles{{NKItemRoles::ValueRole, value}, {Qt::DisplayRole, text}} << false
                                    << false;
    // The cell already shows "7.00", so the text given here is no change and only the value role
    // is left to write.
    QTest::newRow("the value alone") << Roles{{NKItemRoles::ValueRole, value}, {Qt::DisplayRole, "7.00"}} << false
                                     << false;
    QTest::newRow("the text alone") << Roles{{Qt::DisplayRole, text}} << false << false;
    QTest::newRow("a new role") << Roles{{Qt::ToolTipRole, text}} << false << false;
    QTest::newRow("the marks") << NKGridCell::marks(false) << false << false;
    QTest::newRow("the marks it holds, its mark by another type")
        << NKGridCell::marks(true) << false << false;
    QTest::newRow("equal data of another type alone") << Roles{{NKItemRoles::ValidRole, QStringLiteral("1")}}
                                                      << false << false;
    QTest::newRow("equal data of another type beside a change")
        << Roles{{NKItemRoles::ValidRole, QStringLiteral("1")}, {Qt::DisplayRole, text}} << false << false;
    // Text given under the edit role must read back under the display role too, as both share one
    // place in the item.
    QTest::newRow("by the edit role") << Roles{{Qt::EditRole, text}, {NKItemRoles::ValueRole, value}} << false
                                      << false;
    QTest::newRow("nothing changed") << Roles{{NKItemRoles::ValueRole, "7"}} << false << false;
    // A header's item stands outside the table of cells, so a change to it would be told by
    // headerDataChanged rather than dataChanged.
    QTest::newRow("a header's item") << Roles{{NKItemRoles::ValueRole, value}, {Qt::DisplayRole, text}} << true
                                     << false;
    QTest::newRow("a silenced model") << Roles{{NKItemRoles::ValueRole, value}, {Qt::DisplayRole, text}} << false
                                      << true;
}

void tst_NKGridCell::toldAsSetItemData()
{
    // The Roles alias is needed here: the comma in QMap<int, QVariant> would split the macro's
    // arguments.
    QFETCH(Roles, roles);
    QFETCH(bool, header);
    QFETCH(bool, silenced);
    QStandardItemModel byModel;
    QStandardItemModel whole;
    QStandardItem* modelCell = heldCell(byModel, header);
    QStandardItem* wholeCell = heldCell(whole, header);
    const Told toldByModel(byModel);
    const Told toldWhole(whole);
    // Blocked only after filling and connecting, so both models start alike. In the silenced row
    // both logs stay empty, and the data and the blocked state are what is really compared.
    byModel.blockSignals(silenced);
    whole.blockSignals(silenced);
    writtenByModel(modelCell, roles);
    NKGridCell::setRoles(wholeCell, roles);
    // A write that blocked the signals for a while and then simply opened them again would fail
    // here in the silenced row.
    QCOMPARE(whole.signalsBlocked(), silenced);
    QCOMPARE(toldWhole.said, toldByModel.said);
    for (int role : {int(Qt::DisplayRole), int(Qt::EditRole), int(Qt::ToolTipRole), int(Qt::BackgroundRole),
                     int(NKItemRoles::ValueRole), int(NKItemRoles::ValidRole)}) {
        QCOMPARE(wholeCell->data(role), modelCell->data(role));
        // Comparing the variants may let an int 1 pass for a text "1", so their types are compared
        // on their own.
        QCOMPARE(wholeCell->data(role).userType(), modelCell->data(role).userType());
    }
    // Compares all the roles the cell holds, also those not listed above. For a header's item,
    // index(1, 0) would be a different, empty cell.
    if (!header)
        QCOMPARE(whole.itemData(whole.index(1, 0)), byModel.itemData(byModel.index(1, 0)));
}

// Its cell written whole through its own setItemData.
void tst_NKGridCell::modelOfAKindOfItsOwn()
{
    OwnModel model;
    QStandardItem* cell = heldCell(model, false);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    NKGridCell::set(cell, QStringLiteral(" 5 "));
    // heldCell fills the item directly, without setItemData, so the one write counted is that of
    // set. Value and text arrive together, hence a single change, where OwnCell gives two.
    QCOMPARE(model.writes, 1);
    QCOMPARE(cell->data(NKItemRoles::ValueRole).toString(), QString("5"));
    QCOMPARE(cell->text(), QString(" 5 "));
    QCOMPARE(changed.count(), 1);
}

QTEST_MAIN(tst_NKGridCell)
#include "tst_nkgridcell.moc"
