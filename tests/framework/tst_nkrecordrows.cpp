/*
 * Checks how a form adds rows to its object model and takes them out again. The column headers
 * carry the default, format, read-only and required settings, and the tests set these, call
 * appendRow() or prependRow(), and read the resulting cells. For deleteRow(), addLine() writes
 * stored lines straight into the model and showGrid() puts a filtered grid and a view over them,
 * so that there are lines on show and possibly a current one. init() builds a master form and its
 * detail form anew for each test, with the four columns that the tests address by number.
 */
#include "DKDetailView.h"
#include "NKItemRoles.h"
#include "NKTestComponent.h"
#include "NKTestMainWindow.h"
#include "NKVersion.h"

#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QtTest>

#include <memory>

namespace {

// Background of a required cell that is still empty. It has to equal the colour the form paints,
// since the test compares the two.
const QColor requiredColour(236, 220, 216);

// A detail form whose grid shows the rows of one master key.
class GridForm : public NKTestComponent
{
    Q_OBJECT

public:
    GridForm(const QString& name, const QString& master)
        : NKTestComponent(name, Detail, QStringLiteral("tbl") + name, master)
    {
    }

    // Filters the object model by the raw value in column 1, the link to the master, and shows the
    // result in the view. The form is given both the proxy and the view, and deleteRow() is tested
    // through them. Call it after the lines are added or before; the proxy follows its source
    // model.
    void showGrid(const QString& masterKey)
    {
        _grid.setFilterKeyColumn(1);
        _grid.setFilterRole(NKItemRoles::ValueRole);
        // Taken as plain text, so that no character of a key acts as a pattern.
        _grid.setFilterFixedString(masterKey);
        _grid.setSourceModel(componentObjectModel());
        setGridProxy(&_grid);
        _view.setModel(&_grid);
        _detailView = &_view;
    }

    QSortFilterProxyModel& grid() { return _grid; }
    DKDetailView& view() { return _view; }

private:
    // Declared before the view, so it is destroyed after it and the view never outlives the proxy
    // it shows.
    QSortFilterProxyModel _grid;
    DKDetailView _view;
};

// A column's header that counts how often its roles are read.
class CountedHeader : public QStandardItem
{
public:
    explicit CountedHeader(const QString& text)
        : QStandardItem(text)
    {
    }

    // Header data asked of the model ends in this virtual call, so reads made through headerData()
    // are counted as well as direct ones.
    QVariant data(int role) const override
    {
        ++reads;
        return QStandardItem::data(role);
    }

    // Mutable because data() is const. A test may set it back to 0 to count from a given moment.
    mutable int reads = 0;
};

QStandardItem* cell(const QString& value)
{
    auto* item = new QStandardItem(value);
    item->setData(value, NKItemRoles::ValueRole);
    return item;
}

} // namespace

// The rows of a form's object model: the record being added and the lines
// of a detail grid, added with their defaults and removed as the save needs.
class tst_NKRecordRows : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void newRowTakesTheColumnDefaults_data();
    void newRowTakesTheColumnDefaults();
    void newRowCarriesTheDefaultModifiers();
    void prependPutsTheRowFirst();
    void newLinesAreFormattedLikeArrivedOnes();
    void lineOfANewMasterPointsAtItsLocalId();
    void lineOfANewDetailMasterPointsAtTheTopRecord();
    void requiredCellsStartMarked_data();
    void requiredCellsStartMarked();
    void laterRowsCopyTheFirstRowsCells();
    void newRowsFollowTheirHeaders_data();
    void newRowsFollowTheirHeaders();
    void deletingTheCurrentLine_data();
    void deletingTheCurrentLine();
    void deletingWithoutACurrentLineTakesTheLast_data();
    void deletingWithoutACurrentLineTakesTheLast();

private:
    // A stored line of the master record 42, in state state.
    void addLine(const QString& key, const QString& state, bool local = false);

    std::unique_ptr<NKTestMainWindow> _host;
    NKTestComponent* _master = nullptr;
    std::unique_ptr<GridForm> _form;
};

void tst_NKRecordRows::init()
{
    _host = std::make_unique<NKTestMainWindow>();
    // The master's table name, salNote, comes back in the local ids that new lines point at.
    _master = _host->addTestComponent(QStringLiteral("FormNote"), NKComponentBase::Transaction,
                                      QStringLiteral("salNote"));
    _form = std::make_unique<GridForm>(QStringLiteral("FormNoteLine"), QStringLiteral("FormNote"));
    _host->addComponent(_form.get());
    // Column 0 is the line's key, 1 the link to the master, 2 a quantity and 3 a text. The tests
    // use these numbers, so a change of order here affects nearly all of them.
    _form->setColumns({QStringLiteral("pkyLine"), QStringLiteral("codNote"),
                       QStringLiteral("fldQuantity"), QStringLiteral("fldText")});
}

void tst_NKRecordRows::cleanup()
{
    _form.reset();
    _host.reset();
}

// Goes past appendRow() so that the line looks like one already there, without defaults or the
// state of a new row. The link cell holds 42, the key that showGrid() is later asked to filter by.
void tst_NKRecordRows::addLine(const QString& key, const QString& state, bool local)
{
    QStandardItemModel* lines = _form->componentObjectModel();
    QList<QStandardItem*> row = {cell(key), cell(QStringLiteral("42")), cell(QStringLiteral("1")),
                                 cell(QStringLiteral("text ") + key)};
    // Row state and local mark both sit on the key cell, whichever column is current when the line
    // is deleted. An empty state means an unchanged line.
    row.first()->setData(state, NKItemRoles::RowStateRole);
    if (local)
        row.first()->setData(QStringLiteral("1"), NKItemRoles::NotSavedRole);
    lines->appendRow(row);
}

void tst_NKRecordRows::newRowTakesTheColumnDefaults_data()
{
    QTest::addColumn<QString>("defaultText");
    QTest::addColumn<QVariant>("value");
    // A quoted default loses its quotes, and a lone quote counts as an empty text. NULL and
    // CURRENT instead leave the cell with no value at all, which is not the same as the empty text
    // of ''.
    QTest::newRow("number") << "0" << QVariant(QStringLiteral("0"));
    QTest::newRow("quoted word") << "'Pendiente'" << QVariant(QStringLiteral("Pendiente"));
    QTest::newRow("quoted empty") << "''" << QVariant(QString());
    QTest::newRow("lone quote") << "'" << QVariant(QString());
    QTest::newRow("null") << "NULL" << QVariant();
    QTest::newRow("current") << "CURRENT" << QVariant();
}

void tst_NKRecordRows::newRowTakesTheColumnDefaults()
{
    QFETCH(QString, defaultText);
    QFETCH(QVariant, value);
    // A register form without a master is used, so no link to a master can fill a cell.
    auto* record = _host->addTestComponent(QStringLiteral("FormItem"), NKComponentBase::Register,
                                           QStringLiteral("invItem"));
    record->setColumns({QStringLiteral("pkyItem"), QStringLiteral("fldState")});
    QStandardItemModel* model = record->componentObjectModel();
    model->setHeaderData(1, Qt::Horizontal, defaultText, NKItemRoles::DefaultRole);

    record->appendRow();
    QCOMPARE(model->rowCount(), 1);
    const QStandardItem* item = model->item(0, 1);
    QCOMPARE(item->data(NKItemRoles::ValueRole), value);
    // Raw value and shown value must agree, as no format is set on this column.
    QCOMPARE(item->data(Qt::DisplayRole), value);
    QVERIFY(item->isEditable());
}

void tst_NKRecordRows::newRowCarriesTheDefaultModifiers()
{
    QStandardItemModel* model = _form->componentObjectModel();
    model->setHeaderData(3, Qt::Horizontal, QStringLiteral("1"), NKItemRoles::ReadOnlyRole);
    _form->appendRow();

    // State "I" marks the row as added, and deleteRow() relies on it later to drop such a row
    // entirely.
    QCOMPARE(model->item(0, 0)->data(NKItemRoles::RowStateRole).toString(), QStringLiteral("I"));
    const QList<int> defaults = NKVersion::defaultModifiers();
    // A new row's modifiers go on its vertical header in six consecutive roles, not on its cells.
    for (int k = 0; k < 6; ++k)
        QCOMPARE(model->verticalHeaderItem(0)->data(NKItemRoles::VerticalModifierRole + k).toInt(),
                 defaults.at(k));
    // The user may only read the last column.
    QVERIFY(model->item(0, 2)->isEditable());
    QVERIFY(!model->item(0, 3)->isEditable());
}

void tst_NKRecordRows::prependPutsTheRowFirst()
{
    addLine(QStringLiteral("7"), QString());
    QStandardItemModel* model = _form->componentObjectModel();
    auto* stored = new QStandardItem;
    // A value of its own on the stored row's header shows whether that header moves down with its
    // row.
    stored->setData(5, NKItemRoles::VerticalModifierRole + 1);
    model->setVerticalHeaderItem(0, stored);

    _form->prependRow();
    QCOMPARE(model->rowCount(), 2);
    QCOMPARE(model->item(0, 0)->data(NKItemRoles::RowStateRole).toString(), QStringLiteral("I"));
    QCOMPARE(model->verticalHeaderItem(0)->data(NKItemRoles::VerticalModifierRole + 1).toInt(),
             NKVersion::defaultModifiers().at(1));
    QCOMPARE(model->item(1, 0)->data(NKItemRoles::ValueRole).toString(), QStringLiteral("7"));
    // Had the new row's modifiers been written without moving the headers, the stored row would
    // have lost its 5.
    QCOMPARE(model->verticalHeaderItem(1)->data(NKItemRoles::VerticalModifierRole + 1).toInt(), 5);
}

void tst_NKRecordRows::newLinesAreFormattedLikeArrivedOnes()
{
    // A boolean column shows its value as a picture, without text.
    QStandardItemModel* model = _form->componentObjectModel();
    model->setHeaderData(2, Qt::Horizontal, 12, NKItemRoles::FormatRole);
    model->setHeaderData(2, Qt::Horizontal, QStringLiteral("0"), NKItemRoles::DefaultRole);
    _form->appendRow();
    // Even a default of "0" gives a picture, so an icon does not mean that the value is true.
    // Column 3 has no format and gets none.
    QVERIFY(!model->item(0, 2)->icon().isNull());
    QVERIFY(model->item(0, 2)->text().isEmpty());
    QVERIFY(model->item(0, 3)->icon().isNull());
}

void tst_NKRecordRows::lineOfANewMasterPointsAtItsLocalId()
{
    // While the master is still being added it has no stored key, so the line's link takes a local
    // id built around the master's table name.
    _form->setCurrentAction(NKComponentBase::Adding);
    _form->appendRow();
    QStandardItemModel* model = _form->componentObjectModel();
    QCOMPARE(model->item(0, 1)->data(NKItemRoles::ValueRole).toString(),
             QStringLiteral("LID - salNote - 0"));
    // The quantity has no default, so it stays without a value instead of becoming 0.
    QVERIFY(model->item(0, 2)->data(NKItemRoles::ValueRole).isNull());
}

void tst_NKRecordRows::lineOfANewDetailMasterPointsAtTheTopRecord()
{
    // This form's master is itself a detail of FormNote, which gives three levels: note, line and
    // batch.
    GridForm batch(QStringLiteral("FormNoteLineBatch"), QStringLiteral("FormNoteLine"));
    _host->addComponent(&batch);
    batch.setColumns({QStringLiteral("pkyBatch"), QStringLiteral("codLine"),
                      QStringLiteral("codNote")});
    batch.setCurrentAction(NKComponentBase::Adding);

    batch.appendRow();
    QStandardItemModel* model = batch.componentObjectModel();
    // The link to the line stays empty, while codNote takes the local id of the note at the top.
    // The line's master is thus followed upwards, and the column is chosen by what it links to and
    // not by its place.
    QVERIFY(model->item(0, 1)->data(NKItemRoles::ValueRole).isNull());
    QCOMPARE(model->item(0, 2)->data(NKItemRoles::ValueRole).toString(),
             QStringLiteral("LID - salNote - 0"));
}

void tst_NKRecordRows::requiredCellsStartMarked_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("nullText");
    QTest::addColumn<QString>("defaultText");
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("hidden");
    QTest::addColumn<bool>("marked");
    QTest::newRow("required text") << 3 << "FALSE" << "" << "VARCHAR" << false << true;
    // A default of NULL or of a quoted empty text gives the cell nothing to save, so both count as
    // having no default.
    QTest::newRow("required, default NULL") << 3 << "FALSE" << "NULL" << "VARCHAR" << false << true;
    QTest::newRow("required, quoted empty") << 3 << "FALSE" << "''" << "VARCHAR" << false << true;
    // A required date starts unmarked although it has no default here.
    QTest::newRow("required date") << 3 << "FALSE" << "" << "DATE" << false << false;
    QTest::newRow("optional") << 3 << "TRUE" << "" << "VARCHAR" << false << false;
    QTest::newRow("with a default") << 3 << "FALSE" << "0" << "INTEGER" << false << false;
    QTest::newRow("hidden column") << 3 << "FALSE" << "" << "VARCHAR" << true << false;
    // Column 1 is the link to the master, which the form fills with a local id while adding, so
    // the user has nothing to enter there.
    QTest::newRow("master link") << 1 << "FALSE" << "" << "INTEGER" << false << false;
}

void tst_NKRecordRows::requiredCellsStartMarked()
{
    QFETCH(int, column);
    QFETCH(QString, nullText);
    QFETCH(QString, defaultText);
    QFETCH(QString, type);
    QFETCH(bool, hidden);
    QFETCH(bool, marked);
    QStandardItemModel* model = _form->componentObjectModel();
    model->setHeaderData(column, Qt::Horizontal, nullText, NKItemRoles::NullRole);
    model->setHeaderData(column, Qt::Horizontal, defaultText, NKItemRoles::DefaultRole);
    model->setHeaderData(column, Qt::Horizontal, type, NKItemRoles::TypeRole);
    model->setHeaderData(column, Qt::Horizontal, hidden, NKItemRoles::HiddenColumnRole);
    _form->setCurrentAction(NKComponentBase::Adding);

    _form->appendRow();
    const QStandardItem* item = model->item(0, column);
    // Colour and validity flag must agree: a marked cell has the colour and ValidRole "0", and an
    // unmarked one has neither.
    QCOMPARE(item->background().color() == requiredColour, marked);
    QCOMPARE(item->data(NKItemRoles::ValidRole).toString() == QLatin1String("0"), marked);
}

void tst_NKRecordRows::laterRowsCopyTheFirstRowsCells()
{
    QStandardItemModel* model = _form->componentObjectModel();
    // The model takes ownership of the header when it is set below, so the pointer is good as long
    // as the model keeps that header.
    auto* header = new CountedHeader(QStringLiteral("fldText"));
    header->setData(QStringLiteral("'Pendiente'"), NKItemRoles::DefaultRole);
    header->setData(QStringLiteral("FALSE"), NKItemRoles::NullRole);
    header->setData(6, NKItemRoles::FormatRole);
    model->setHorizontalHeaderItem(3, header);
    _form->setCurrentAction(NKComponentBase::Adding);
    _form->appendRow();
    const int firstRowReads = header->reads;
    // Proves that the counter sees the form's reads; without this, the count of 0 further down
    // would prove nothing.
    QVERIFY(firstRowReads > 0);

    header->reads = 0;
    _form->appendRow();
    // One row goes to the end and one to the top, so both ways of adding are checked against the
    // first row's cells.
    _form->prependRow();
    // The headers are read for the first row alone.
    QCOMPARE(header->reads, 0);
    QCOMPARE(model->rowCount(), 3);
    // After the prepend, the row built from the headers stands at row 1, with copies at 0 and 2.
    // So all are compared with row 1, through all their roles and columns.
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < model->columnCount(); ++column)
            QCOMPARE(model->itemData(model->index(row, column)), model->itemData(model->index(1, column)));
    }
    QCOMPARE(model->item(0, 3)->text(), QStringLiteral("Pendiente"));
    // The local id has to be in the copied rows too, not just the defaults that come from the
    // headers.
    QCOMPARE(model->item(0, 1)->data(NKItemRoles::ValueRole).toString(), QStringLiteral("LID - salNote - 0"));
    // Each row's cells are its own.
    model->item(0, 3)->setText(QStringLiteral("Cerrado"));
    // Row 0 was edited and row 1 was not, so the copies must not share items.
    QCOMPARE(model->item(1, 3)->text(), QStringLiteral("Pendiente"));
}

void tst_NKRecordRows::newRowsFollowTheirHeaders_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("default") << "default";
    QTest::newRow("read-only") << "read-only";
    QTest::newRow("format") << "format";
    QTest::newRow("required") << "required";
    QTest::newRow("header put") << "header put";
    QTest::newRow("header taken") << "header taken";
    QTest::newRow("column added") << "column added";
}

void tst_NKRecordRows::newRowsFollowTheirHeaders()
{
    QFETCH(QString, change);
    QStandardItemModel* model = _form->componentObjectModel();
    model->setHeaderData(3, Qt::Horizontal, QStringLiteral("'Pendiente'"), NKItemRoles::DefaultRole);
    model->setHeaderData(3, Qt::Horizontal, QStringLiteral("TRUE"), NKItemRoles::NullRole);
    // The first row has to be added before the change: later rows copy its cells, and the test
    // asks whether a changed header ends that copying.
    _form->appendRow();
    QCOMPARE(model->item(0, 3)->text(), QStringLiteral("Pendiente"));

    // Each row added after the change shows it, as a first row would.
    QString text = QStringLiteral("Pendiente");
    bool editable = true;
    bool icon = false;
    bool marked = false;
    // Where the fldText cell is looked for. It changes only if a column is put in front.
    int column = 3;
    if (change == QLatin1String("default")) {
        model->setHeaderData(3, Qt::Horizontal, QStringLiteral("'Cerrado'"), NKItemRoles::DefaultRole);
        text = QStringLiteral("Cerrado");
    } else if (change == QLatin1String("read-only")) {
        model->setHeaderData(3, Qt::Horizontal, QStringLiteral("1"), NKItemRoles::ReadOnlyRole);
        editable = false;
    } else if (change == QLatin1String("format")) {
        model->setHeaderData(3, Qt::Horizontal, 12, NKItemRoles::FormatRole);
        // Format 12 shows a picture instead of text, so the expected text is empty although the
        // default is still 'Pendiente'.
        text.clear();
        icon = true;
    } else if (change == QLatin1String("required")) {
        model->setHeaderData(3, Qt::Horizontal, QStringLiteral("FALSE"), NKItemRoles::NullRole);
        // The default must go as well as the permission to be empty, since a required cell that
        // has a default is not marked.
        model->setHeaderData(3, Qt::Horizontal, QString(), NKItemRoles::DefaultRole);
        text.clear();
        marked = true;
    } else if (change == QLatin1String("header put")) {
        auto* header = new QStandardItem(QStringLiteral("fldText"));
        header->setData(QStringLiteral("'Abierto'"), NKItemRoles::DefaultRole);
        // Replaces the whole header item, and with it the settings made above. The new one brings
        // its own default and no required flag.
        model->setHorizontalHeaderItem(3, header);
        text = QStringLiteral("Abierto");
    } else if (change == QLatin1String("header taken")) {
        // Taken without a change told.
        delete model->takeHorizontalHeaderItem(3);
        text.clear();
    } else if (change == QLatin1String("column added")) {
        model->insertColumn(0);
        // The new column pushes fldText from 3 to 4. Cells copied by their old numbers would put
        // "Pendiente" in the wrong column.
        column = 4;
    }
    _form->appendRow();
    // The new row is the last one; row 0 was filled before the change and is not expected to
    // follow it.
    const int row = model->rowCount() - 1;
    const QStandardItem* added = model->item(row, column);
    QVERIFY(added);
    QCOMPARE(added->text(), text);
    QCOMPARE(added->isEditable(), editable);
    QCOMPARE(!added->icon().isNull(), icon);
    QCOMPARE(added->data(NKItemRoles::ValidRole).toString() == QLatin1String("0"), marked);
}

void tst_NKRecordRows::deletingTheCurrentLine_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<bool>("local");
    QTest::addColumn<QString>("stateAfter"); // "gone" when the row left the model
    QTest::addColumn<int>("linesShown");
    // Stored and edited lines stay in the model marked "D" but leave the grid, so 1 of the 2 lines
    // is still shown. A line added since is unknown to the save and is removed at once.
    QTest::newRow("stored") << "" << false << "D" << 1;
    QTest::newRow("edited") << "E" << false << "D" << 1;
    QTest::newRow("added since") << "I" << false << "gone" << 1;
    // A line with the local mark is not deleted: its state stays empty and both lines remain in
    // the grid.
    QTest::newRow("local") << "" << true << "" << 2;
}

void tst_NKRecordRows::deletingTheCurrentLine()
{
    QFETCH(QString, state);
    QFETCH(bool, local);
    QFETCH(QString, stateAfter);
    QFETCH(int, linesShown);
    addLine(QStringLiteral("7"), state, local);
    addLine(QStringLiteral("8"), QString());
    _form->showGrid(QStringLiteral("42"));
    // The current cell is in column 2, while the state is kept in column 0. deleteRow() has to
    // work from the row and not from the cell the user is in.
    _form->view().setCurrentIndex(_form->grid().index(0, 2));

    _form->deleteRow();
    QStandardItemModel* model = _form->componentObjectModel();
    QCOMPARE(_form->grid().rowCount(), linesShown);
    if (stateAfter == QLatin1String("gone")) {
        QCOMPARE(model->rowCount(), 1);
        // Looks at which line is left, since a count of 1 would also fit if the wrong line had
        // gone.
        QCOMPARE(model->item(0, 0)->text(), QStringLiteral("8"));
        return;
    }
    // The row stays for the save, which deletes the rows marked "D".
    QCOMPARE(model->rowCount(), 2);
    QCOMPARE(model->item(0, 0)->data(NKItemRoles::RowStateRole).toString(), stateAfter);
    // The neighbouring line must keep its empty state.
    QCOMPARE(model->item(1, 0)->data(NKItemRoles::RowStateRole).toString(), QString());
}

void tst_NKRecordRows::deletingWithoutACurrentLineTakesTheLast_data()
{
    QTest::addColumn<QString>("lastState");
    QTest::addColumn<bool>("lastLocal");
    QTest::addColumn<QStringList>("rowsAfter"); // key and state of each row of the model
    // No line is current, so the last one goes: dropped if it was added since, else marked "D".
    QTest::newRow("added since") << "I" << false << QStringList{"7:", "8:"};
    QTest::newRow("stored") << "" << false << QStringList{"7:", "8:", "9:D"};
    QTest::newRow("local, the one before goes") << "" << true << QStringList{"7:", "8:D", "9:"};
}

void tst_NKRecordRows::deletingWithoutACurrentLineTakesTheLast()
{
    QFETCH(QString, lastState);
    QFETCH(bool, lastLocal);
    QFETCH(QStringList, rowsAfter);
    addLine(QStringLiteral("7"), QString());
    addLine(QStringLiteral("8"), QString());
    addLine(QStringLiteral("9"), lastState, lastLocal);
    // The view gets its model but no current index, which is the condition this test is about.
    _form->showGrid(QStringLiteral("42"));

    _form->deleteRow();
    QStandardItemModel* model = _form->componentObjectModel();
    QStringList rows;
    for (int row = 0; row < model->rowCount(); ++row)
        rows << model->item(row, 0)->text() + QLatin1Char(':')
                    + model->item(row, 0)->data(NKItemRoles::RowStateRole).toString();
    QCOMPARE(rows, rowsAfter);
}

// The view and the window are widgets, so the full application object is needed here.
QTEST_MAIN(tst_NKRecordRows)
#include "tst_nkrecordrows.moc"
