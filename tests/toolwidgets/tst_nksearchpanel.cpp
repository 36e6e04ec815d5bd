/*
 * Runs the search panel against record sets held in memory. A source model carries the counters
 * and settings as properties, a filtering proxy stands between it and the panel's view, and the
 * panel copies the counters into its labels when a model is set or prepareView is called. Most
 * results are read from the requestBrowse signal, which carries the table, the block number, two
 * flags and the search condition. Nothing answers these requests, so the records stay as they are
 * until a test changes them. The criteria dialog is a child of the panel, built at the first
 * search click with a model and then reused, so tests look it up after that click.
 */
#include "NKItemRoles.h"
#include "NKSearchFilterDialog.h"
#include "NKSearchPanel.h"
#include "QKSortFilterProxyModel.h"
#include "WidgetTestSupport.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QtTest>

using namespace NKItemRoles;
using namespace WidgetTestSupport;

namespace {

// One column of a record set: the name goes into search conditions, the alias is the heading and
// caption the user reads.
struct Field {
    QString name;
    QString alias;
};

// The record set of one component as its reply interpreter leaves it: header
// items naming the fields, record items with keys and modifiers, and the
// counters as properties; 250 records in blocks of 100, the last block loaded.
class RecordSet
{
public:
    // The position of a field is its column number, so by default pkyPerson is 0, fldName 1 and
    // fldState 2. Several tests rely on the label being in column 1.
    explicit RecordSet(const QString& component,
                       const QList<Field>& fields = {{"pkyPerson", "Código"}, {"fldName", "Nombre"},
                                                     {"fldState", "Estado"}})
    {
        // The name is given twice, as the object name here and as the ComponentName property
        // below. clearFilterResetsAndAsksForTheLastBlock sets the two apart to show that requests
        // take their table from the property.
        model.setObjectName(component);
        for (int column = 0; column < fields.size(); ++column) {
            auto* header = new QStandardItem(fields.at(column).alias);
            header->setData(fields.at(column).name, FieldNameRole);
            model.setHorizontalHeaderItem(column, header);
        }
        // Some counters are numbers and others strings, so the panel has to convert both kinds. 98
        // visible against 100 loaded records lets a mix-up of those two labels show.
        const QVariantMap properties{{"IsSearchable", true},    {"ComponentName", component},
                                     {"LabelField", "fldName"}, {"TotalPacks", 3},
                                     {"Pack", "3"},             {"PackMaxCount", 100},
                                     {"LoadedRecords", "100"},  {"Visibles", "98"},
                                     {"TotalRecords", "250"}};
        // QStandardItemModel declares none of these names, so setProperty stores them as dynamic
        // properties, and setting one to an invalid QVariant removes it again.
        for (auto property = properties.cbegin(); property != properties.cend(); ++property)
            model.setProperty(property.key().toLatin1().constData(), property.value());
        proxy.setSourceModel(&model);
    }

    // Stores each value both as display text and under ValueRole. The modifiers go to the first
    // item alone, as strings under consecutive roles starting at ModifierRole, so values must not
    // be empty. A record may have fewer values than there are columns; the remaining cells then
    // have no item.
    void addRecord(const QStringList& values, const QList<int>& modifiers = {1, 1, 1, 1, 0, 0})
    {
        QList<QStandardItem*> items;
        for (const QString& value : values) {
            auto* item = new QStandardItem(value);
            item->setData(value, ValueRole);
            items << item;
        }
        for (int modifier = 0; modifier < modifiers.size(); ++modifier)
            items.first()->setData(QString::number(modifiers.at(modifier)), ModifierRole + modifier);
        // The model takes ownership of the items here.
        model.appendRow(items);
    }

    // Declared before the proxy so that it is destroyed after it; the proxy merely points to its
    // source.
    QStandardItemModel model;
    QKSortFilterProxyModel proxy;
};

// The arguments of requestBrowse in the order the signal carries them, so that tests can name
// them.
struct BrowseRequest {
    QString table;
    quint64 packNumber;
    bool resolveKeys;
    bool sendToServer;
    QString whereCondition;
};

// The spied signal must exist at this position, so callers compare the count first. Arguments are
// read by position; a change to the signal's parameters has to be repeated here.
BrowseRequest browseRequest(const QSignalSpy& spy, int at)
{
    const QList<QVariant> arguments = spy.at(at);
    return {arguments.at(0).toString(), arguments.at(1).toULongLong(), arguments.at(2).toBool(),
            arguments.at(3).toBool(), arguments.at(4).toString()};
}

// Gives null until the panel has built its dialog. The dialog is a window of its own but still a
// child object of the panel, which is why findChild reaches it.
NKSearchFilterDialog* filterDialog(const NKSearchPanel& panel)
{
    return panel.findChild<NKSearchFilterDialog*>();
}

// The labels of the rows a proxy lets through, in alphabetical order.
QStringList visibleLabels(const QAbstractItemModel& model)
{
    QStringList labels;
    for (int row = 0; row < model.rowCount(); ++row)
        labels << model.index(row, 1).data().toString();
    // Sorting makes the comparison independent of the order in which the proxy holds the rows.
    labels.sort();
    return labels;
}

} // namespace

class tst_NKSearchPanel : public QObject
{
    Q_OBJECT

private slots:
    // Widgets and buttons.
    void startsEmpty();
    void toolButtonsLookAsDesigned_data();
    void toolButtonsLookAsDesigned();
    void toolButtonsEmitTheirSignals_data();
    void toolButtonsEmitTheirSignals();
    void setButtonEnabledTakesTheIds_data();
    void setButtonEnabledTakesTheIds();
    void showMainFunctionsAndLabelField();
    void componentList();

    // Showing a component.
    void unsearchableModelChangesNothing_data();
    void unsearchableModelChangesNothing();
    void showsASearchableModel();
    void resolvesTheLabelColumn_data();
    void resolvesTheLabelColumn();
    void refreshIgnoresOtherComponents();
    void wholeSetInOneBlockShowsInfinity();
    void hiddenColumnIsShownAgainAtTheNextRefresh();
    void recordsReadWholeUnderTheWindowsStyle();

    // Paging.
    void pagingAsksForTheBlock_data();
    void pagingAsksForTheBlock();
    void pagingWithoutModelAsksNothing();

    // Rows.
    void labelFilterMatchesNormalisedLabels();
    void singleClickOnARowEmitsDoubleClicked();
    void selectedKeysAndModifiers();

    // Criteria.
    void criteriaBecomeOneConditionSortedByField();
    void appliedCriteria_data();
    void appliedCriteria();
    void filterDialogLooksAsDesigned();
    void returnInAFieldApplies();
    void fieldsStayForTheSameComponentOnly();
    void clearFilterResetsAndAsksForTheLastBlock();
    void withoutModelTheCriteriaDoNothing();
    void manyFieldsScrollInsideTheScreen();
    void dialogStaysOnTheScreen();
};

void tst_NKSearchPanel::startsEmpty()
{
    NKSearchPanel panel;
    QVERIFY(panel.currentComponent().isEmpty());
    QVERIFY(panel.currentKeys().isEmpty());
    QVERIFY(panel.currentModifiers().isEmpty());
    QVERIFY(!panel.currentIndex().isValid());
    for (const QLineEdit* edit : {panel.ledBlock, panel.ledTotalBlocks})
        QCOMPARE(edit->text(), QStringLiteral("0"));
    for (const QLabel* value : {panel.lblRecords, panel.lblPackMaxCount, panel.lblVisible, panel.lblTotalReg})
        QCOMPARE(value->text(), QStringLiteral("0"));
    // The panel itself is not shown in this test, so isVisible() would be false for every child.
    // isHidden() tells which ones were hidden on purpose.
    QVERIFY(panel.cbxComponent->isHidden());
    QVERIFY(panel.tbtDisable->isHidden());
    QVERIFY(panel.tbtDelete->isHidden());
    QVERIFY(!panel.tbtNew->isHidden());
    // The criteria dialog is built when the search button first shows it.
    QVERIFY(!filterDialog(panel));
    // Clearing must cope with a dialog that does not exist yet, and must not create one.
    panel.clearFilter();
    QVERIFY(!filterDialog(panel));
    QVERIFY(showsImage(panel.tbtSearch->icon(), "imgSearch.png", QSize(20, 20)));
}

// Image names do not follow from widget names: tbtEdit shows imgRecordEditable.png and tbtDelete
// shows imgActionCancel.png.
void tst_NKSearchPanel::toolButtonsLookAsDesigned_data()
{
    QTest::addColumn<QString>("widget");
    QTest::addColumn<QString>("image");
    QTest::addColumn<QString>("toolTip");
    QTest::newRow("new") << "tbtNew" << "imgRecordAdd.png" << "Nuevo Registro";
    QTest::newRow("edit") << "tbtEdit" << "imgRecordEditable.png" << "Editar Registro";
    QTest::newRow("copy") << "tbtCopy" << "imgRecordCopy.png" << "Copiar Registro";
    QTest::newRow("print") << "tbtPrint" << "imgRecordPrint.png" << "Imprimir registros";
    QTest::newRow("export") << "tbtExport" << "imgRecordExport.png" << "Exportar registros";
    QTest::newRow("disable") << "tbtDisable" << "imgRecordDisable.png" << "Anular / Desanular Registro";
    QTest::newRow("delete") << "tbtDelete" << "imgActionCancel.png" << "Borrar registro(s)";
    QTest::newRow("search") << "tbtSearch" << "imgSearch.png" << "Aplicar búsqueda y filtrado";
    QTest::newRow("first") << "tbtFirst" << "imgRecordFirst.png" << "Mostrar registros del primer bloque";
    QTest::newRow("previous") << "tbtPrevious" << "imgRecordPrevious.png" << "Mostrar registros del bloque anterior";
    QTest::newRow("next") << "tbtNext" << "imgRecordForward.png" << "Mostrar registros del bloque posterior";
    QTest::newRow("last") << "tbtLast" << "imgRecordLast.png" << "Mostrar registros del último bloque";
}

void tst_NKSearchPanel::toolButtonsLookAsDesigned()
{
    QFETCH(QString, widget);
    QFETCH(QString, image);
    QFETCH(QString, toolTip);

    NKSearchPanel panel;
    auto* button = panel.findChild<QToolButton*>(widget);
    QVERIFY(button);
    QVERIFY(showsImage(button->icon(), image, QSize(20, 20)));
    QCOMPARE(button->toolTip(), toolTip);
    QCOMPARE(button->iconSize(), QSize(20, 20));
    QCOMPARE(button->maximumSize(), QSize(28, 28));
    // Every form has a search panel: the second one shows the image decoded
    // for the first.
    NKSearchPanel second;
    QCOMPARE(second.findChild<QToolButton*>(widget)->icon().cacheKey(), button->icon().cacheKey());
}

void tst_NKSearchPanel::toolButtonsEmitTheirSignals_data()
{
    QTest::addColumn<QString>("widget");
    QTest::addColumn<int>("newCount");
    QTest::addColumn<int>("editCount");
    QTest::addColumn<int>("deleteCount");
    QTest::newRow("1 new") << "tbtNew" << 1 << 0 << 0;
    QTest::newRow("2 edit") << "tbtEdit" << 0 << 1 << 0;
    // Zeros in the rows from copy to disable mean that these buttons trigger none of the three
    // spied signals.
    QTest::newRow("3 copy") << "tbtCopy" << 0 << 0 << 0;
    QTest::newRow("4 print") << "tbtPrint" << 0 << 0 << 0;
    QTest::newRow("5 export") << "tbtExport" << 0 << 0 << 0;
    QTest::newRow("6 disable") << "tbtDisable" << 0 << 0 << 0;
    QTest::newRow("7 delete") << "tbtDelete" << 0 << 0 << 1;
}

void tst_NKSearchPanel::toolButtonsEmitTheirSignals()
{
    QFETCH(QString, widget);
    QFETCH(int, newCount);
    QFETCH(int, editCount);
    QFETCH(int, deleteCount);

    NKSearchPanel panel;
    panel.showMainFunctions(true);
    QSignalSpy added(&panel, &NKSearchPanel::newClicked);
    QSignalSpy edited(&panel, &NKSearchPanel::editClicked);
    QSignalSpy deleted(&panel, &NKSearchPanel::deleteClicked);
    QSignalSpy browse(&panel, &NKSearchPanel::requestBrowse);
    panel.findChild<QToolButton*>(widget)->click();
    QCOMPARE(added.count(), newCount);
    QCOMPARE(edited.count(), editCount);
    QCOMPARE(deleted.count(), deleteCount);
    // Records are asked for by the search and paging controls; the seven main buttons must not
    // cause a request.
    QCOMPARE(browse.count(), 0);
}

// These ids belong to this panel alone: 2 is the edit button here, while on the function panel it
// is pbtAdd.
void tst_NKSearchPanel::setButtonEnabledTakesTheIds_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("widget");
    QTest::newRow("1") << 1 << "tbtNew";
    QTest::newRow("2") << 2 << "tbtEdit";
    QTest::newRow("3") << 3 << "tbtCopy";
    QTest::newRow("4") << 4 << "tbtPrint";
    QTest::newRow("5") << 5 << "tbtExport";
    QTest::newRow("6") << 6 << "tbtDisable";
    QTest::newRow("7") << 7 << "tbtDelete";
    QTest::newRow("0 unknown") << 0 << "";
    QTest::newRow("8 unknown") << 8 << "";
}

void tst_NKSearchPanel::setButtonEnabledTakesTheIds()
{
    QFETCH(int, id);
    QFETCH(QString, widget);

    NKSearchPanel panel;
    panel.setButtonEnabled(id, false);
    const QStringList buttons{"tbtNew", "tbtEdit", "tbtCopy", "tbtPrint", "tbtExport", "tbtDisable", "tbtDelete",
                              "tbtSearch", "tbtFirst", "tbtPrevious", "tbtNext", "tbtLast"};
    // The expected value is false just for the button named by the row. The five search and paging
    // buttons have no id and must stay enabled in every row.
    for (const QString& name : buttons)
        QCOMPARE(panel.findChild<QToolButton*>(name)->isEnabled(), name != widget);
}

void tst_NKSearchPanel::showMainFunctionsAndLabelField()
{
    NKSearchPanel panel;
    // The component list counts as a main function and is shown and hidden together with the seven
    // buttons.
    const QList<QWidget*> mainFunctions{panel.cbxComponent, panel.tbtNew,    panel.tbtEdit,
                                        panel.tbtCopy,      panel.tbtPrint,  panel.tbtExport,
                                        panel.tbtDisable,   panel.tbtDelete};
    panel.showMainFunctions(true);
    for (const QWidget* widget : mainFunctions)
        QVERIFY2(!widget->isHidden(), qPrintable(widget->objectName()));
    panel.showMainFunctions(false);
    for (const QWidget* widget : mainFunctions)
        QVERIFY2(widget->isHidden(), qPrintable(widget->objectName()));
    // Searching remains possible in a panel reduced to browsing, so this button does not follow
    // the group.
    QVERIFY(!panel.tbtSearch->isHidden());

    panel.showLabelField(false);
    QVERIFY(panel.ledLabelField->isHidden());
    panel.showLabelField(true);
    QVERIFY(!panel.ledLabelField->isHidden());
}

void tst_NKSearchPanel::componentList()
{
    NKSearchPanel panel;
    panel.appendComponent(QIcon(imagePath("imgRecordAdd.png")), "FormPerson", "Personas");
    panel.appendComponent(QIcon(), "FormCompany", "Empresas");
    QCOMPARE(panel.cbxComponent->count(), 2);
    QCOMPARE(panel.cbxComponent->itemText(1), QStringLiteral("Empresas"));
    // The item data holds the component name while the text is the caption, so code can identify
    // an entry whatever its wording.
    QCOMPARE(panel.cbxComponent->itemData(0).toString(), QStringLiteral("FormPerson"));
    QVERIFY(!panel.cbxComponent->itemIcon(0).isNull());
    QCOMPARE(panel.cbxComponent->maxVisibleItems(), 16);
    panel.clearComponentList();
    QCOMPARE(panel.cbxComponent->count(), 0);
}

void tst_NKSearchPanel::unsearchableModelChangesNothing_data()
{
    QTest::addColumn<QVariant>("isSearchable");
    QTest::newRow("false") << QVariant(false);
    // An invalid QVariant removes the property, so this row covers a model that says nothing about
    // being searchable.
    QTest::newRow("absent") << QVariant();
}

void tst_NKSearchPanel::unsearchableModelChangesNothing()
{
    QFETCH(QVariant, isSearchable);

    RecordSet shown("FormPerson");
    RecordSet offered("FormCompany");
    offered.model.setProperty("IsSearchable", isSearchable);
    // Differs from the 250 of the model on display, so the total would give away a panel that had
    // read the offered model.
    offered.model.setProperty("TotalRecords", "7");

    NKSearchPanel panel;
    panel.setModel(&shown.proxy);
    // The spies start after the first setModel, whose own componentChanged must not be counted.
    QSignalSpy changed(&panel, &NKSearchPanel::componentChanged);
    QSignalSpy browse(&panel, &NKSearchPanel::requestBrowse);
    panel.setModel(&offered.proxy);
    // A null model is ignored like an unsearchable one and the former model stays on display;
    // clearModel() is the call that drops it.
    panel.setModel(nullptr);

    QCOMPARE(changed.count(), 0);
    QCOMPARE(browse.count(), 0);
    QCOMPARE(panel.currentComponent(), QStringLiteral("FormPerson"));
    QCOMPARE(panel.tvwBrowse->model(), &shown.proxy);
    QCOMPARE(panel.lblTotalReg->text(), QStringLiteral("250"));
}

void tst_NKSearchPanel::showsASearchableModel()
{
    RecordSet records("FormPerson");
    records.addRecord({"1", "Ana"});
    // Leaves the proxy with a filter text that fits no record and with dynamic sorting off, as
    // after earlier use. setModel has to undo both.
    records.proxy.setIFilter("XYZ");
    records.proxy.setDynamicSortFilter(false);

    NKSearchPanel panel;
    QSignalSpy changed(&panel, &NKSearchPanel::componentChanged);
    panel.setModel(&records.proxy);

    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toString(), QStringLiteral("FormPerson"));
    QCOMPARE(panel.currentComponent(), QStringLiteral("FormPerson"));
    QCOMPARE(panel.tvwBrowse->model(), &records.proxy);
    QVERIFY(records.proxy.dynamicSortFilter());
    // Makes the proxy filter by its interactive text again. If XYZ were still stored, Ana would be
    // filtered out and the count below would be 0.
    records.proxy.setInteractiveMode(true);
    records.proxy.invFilter();
    QCOMPARE(records.proxy.rowCount(), 1); // the interactive text was cleared

    QCOMPARE(panel.lblRecords->text(), QStringLiteral("100"));
    QCOMPARE(panel.lblPackMaxCount->text(), QStringLiteral("100"));
    QCOMPARE(panel.lblVisible->text(), QStringLiteral("98"));
    QCOMPARE(panel.lblTotalReg->text(), QStringLiteral("250"));
    QCOMPARE(panel.ledBlock->text(), QStringLiteral("3"));
    QCOMPARE(panel.ledTotalBlocks->text(), QStringLiteral("3"));
    QCOMPARE(panel.tvwBrowse->columnWidth(0), 100);
    const auto* validator = qobject_cast<const QIntValidator*>(panel.ledBlock->validator());
    QVERIFY(validator);
    // The field takes block numbers from 1 up to TotalPacks, which is 3 here.
    QCOMPARE(validator->bottom(), 1);
    QCOMPARE(validator->top(), 3);
}

void tst_NKSearchPanel::resolvesTheLabelColumn_data()
{
    QTest::addColumn<QString>("labelField");
    QTest::addColumn<QVariant>("forcedColumn");
    QTest::addColumn<QVariant>("labelColumn");
    QTest::newRow("by field name") << "fldState" << QVariant() << QVariant(2);
    // The forced column wins: fldState alone would give column 2, but the force of "1" gives 1. It
    // arrives as a string and is stored as a number.
    QTest::newRow("forced by the form") << "fldState" << QVariant("1") << QVariant(1);
    QTest::newRow("empty force ignored") << "fldName" << QVariant("") << QVariant(1);
    // Without a match the property stays unset. It does not become 0, which would pass the key
    // column off as the label.
    QTest::newRow("no such field") << "fldMissing" << QVariant() << QVariant();
}

void tst_NKSearchPanel::resolvesTheLabelColumn()
{
    QFETCH(QString, labelField);
    QFETCH(QVariant, forcedColumn);
    QFETCH(QVariant, labelColumn);

    RecordSet records("FormPerson");
    records.model.setProperty("LabelField", labelField);
    records.model.setProperty("LabelFieldColumnForce", forcedColumn);
    NKSearchPanel panel;
    panel.setModel(&records.proxy);
    // The panel writes the resolved column back to the source model, not to the proxy.
    QCOMPARE(records.model.property("LabelFieldColumn"), labelColumn);
}

void tst_NKSearchPanel::refreshIgnoresOtherComponents()
{
    RecordSet records("FormPerson");
    NKSearchPanel panel;
    panel.setModel(&records.proxy);
    // The label copies the counter and does not follow it, so the new value appears only after a
    // refresh for the component on display.
    records.model.setProperty("TotalRecords", "251");
    panel.prepareView("FormCompany");
    QCOMPARE(panel.lblTotalReg->text(), QStringLiteral("250"));
    panel.prepareView("FormPerson");
    QCOMPARE(panel.lblTotalReg->text(), QStringLiteral("251"));
}

void tst_NKSearchPanel::wholeSetInOneBlockShowsInfinity()
{
    RecordSet records("FormPerson");
    // A limit of -1 stands for no limit; the label shows the infinity sign U+221E in place of the
    // number.
    records.model.setProperty("PackMaxCount", "-1");
    NKSearchPanel panel;
    panel.setModel(&records.proxy);
    QCOMPARE(panel.lblPackMaxCount->text(), QString(QChar(0x221E)));
}

void tst_NKSearchPanel::hiddenColumnIsShownAgainAtTheNextRefresh()
{
    RecordSet records("FormPerson");
    records.addRecord({"1", "Ana", "ACT"});
    // Column 0 cannot be hidden this way: 0 has the same effect as no setting, so all three
    // columns stay visible.
    records.model.setProperty("HideColumn", 0);
    NKSearchPanel panel;
    panel.setModel(&records.proxy);
    for (int column = 0; column < 3; ++column)
        QVERIFY(!panel.tvwBrowse->isColumnHidden(column));

    records.model.setProperty("HideColumn", 2);
    panel.prepareView("FormPerson");
    QVERIFY(panel.tvwBrowse->isColumnHidden(2));

    // One column at most is hidden by this property. Moving from 2 to 1 must bring column 2 back,
    // otherwise hidden columns would pile up with each refresh.
    records.model.setProperty("HideColumn", 1);
    panel.prepareView("FormPerson");
    QVERIFY(!panel.tvwBrowse->isColumnHidden(2));
    QVERIFY(panel.tvwBrowse->isColumnHidden(1));

    // Removes the property, after which the refresh has to restore the column hidden last.
    records.model.setProperty("HideColumn", QVariant());
    panel.prepareView("FormPerson");
    for (int column = 0; column < 3; ++column)
        QVERIFY(!panel.tvwBrowse->isColumnHidden(column));
}

// In the client's window, styled by its own sheet, the headings read in
// the records' size, and each column but the key's is as wide as the
// longest text it shows once the records came, though the records carry
// their row's height alone, as the server's do.
void tst_NKSearchPanel::recordsReadWholeUnderTheWindowsStyle()
{
    RecordSet records("FormPerson");
    QWidget window;
    // The rule names QTabBar only, but a style sheet on an ancestor also changes the style that
    // draws the panel's view and header, and that is the condition under test.
    window.setStyleSheet(QStringLiteral("QTabBar { font: 7pt \"Luxi Sans\" }"));
    auto* panel = new NKSearchPanel(&window);
    window.resize(390, 400);
    window.show();
    // The model is set while it is still empty, so the widths cannot come from the records until
    // prepareView runs below.
    panel->setModel(&records.proxy);
    const QStringList names{"Depreciacion Acumulada de Activos Fijos", "Ajuste por Inflacion y Tenencia de Bienes"};
    records.addRecord({"5110", names.at(0), "ACT"});
    records.addRecord({"5201", names.at(1), "ACT"});
    for (int row = 0; row < records.model.rowCount(); ++row) {
        // A width of -1 says nothing about the text, so a column sized by this hint alone would
        // come out too narrow. The panel has to measure the texts itself.
        for (int column = 0; column < records.model.columnCount(); ++column)
            records.model.item(row, column)->setSizeHint(QSize(-1, 16));
    }
    panel->prepareView("FormPerson");
    QTreeView* view = panel->tvwBrowse;
    QCOMPARE(view->header()->font().pointSizeF(), view->font().pointSizeF());
    // Strictly wider than the text, because the cell also needs room for its margins.
    for (const QString& name : names)
        QVERIFY2(view->columnWidth(1) > view->fontMetrics().horizontalAdvance(name), qPrintable(name));
    // The longest text of a column can be its heading: "Estado" has more letters than "ACT".
    QVERIFY(view->columnWidth(2) >= view->header()->sectionSizeHint(2));
}

void tst_NKSearchPanel::pagingAsksForTheBlock_data()
{
    QTest::addColumn<QString>("shownBlock");
    QTest::addColumn<QString>("widget");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<quint64>("requested");

    QTest::newRow("first") << "2" << "tbtFirst" << "" << quint64(1);
    QTest::newRow("previous") << "3" << "tbtPrevious" << "" << quint64(2);
    // One less than block 1 would be 0, so the number is held at 1. The request still goes out and
    // reloads the block.
    QTest::newRow("previous on the first block") << "1" << "tbtPrevious" << "" << quint64(1);
    QTest::newRow("next") << "2" << "tbtNext" << "" << quint64(3);
    // Held at TotalPacks: from block 3 of 3 the next one is again 3.
    QTest::newRow("next on the last block") << "3" << "tbtNext" << "" << quint64(3);
    QTest::newRow("last") << "1" << "tbtLast" << "" << quint64(3);
    QTest::newRow("typed block") << "3" << "ledBlock" << "2" << quint64(2);
    // A request is made here as well, with block 0, although the validator's range starts at 1.
    QTest::newRow("emptied block field") << "3" << "ledBlock" << "" << quint64(0);
}

void tst_NKSearchPanel::pagingAsksForTheBlock()
{
    QFETCH(QString, shownBlock);
    QFETCH(QString, widget);
    QFETCH(QString, typed);
    QFETCH(quint64, requested);

    RecordSet records("FormPerson");
    // The panel takes the shown block from this property when the model is set, so it has to be
    // changed before that.
    records.model.setProperty("Pack", shownBlock);
    NKSearchPanel panel;
    panel.setModel(&records.proxy);
    QSignalSpy browse(&panel, &NKSearchPanel::requestBrowse);

    if (widget == QLatin1String("ledBlock")) {
        // With the old number selected, the typed digit replaces it: 3 becomes 2, not 32. One
        // digit is one edit and so one request.
        panel.ledBlock->selectAll();
        if (typed.isEmpty())
            QTest::keyClick(panel.ledBlock, Qt::Key_Backspace);
        else
            QTest::keyClicks(panel.ledBlock, typed);
    } else {
        QTest::mouseClick(panel.findChild<QToolButton*>(widget), Qt::LeftButton);
    }

    QCOMPARE(browse.count(), 1);
    const BrowseRequest request = browseRequest(browse, 0);
    // A single # before the component name marks a request for a block; applied criteria use two,
    // as criteriaBecomeOneConditionSortedByField shows.
    QCOMPARE(request.table, QStringLiteral("#FormPerson"));
    QCOMPARE(request.packNumber, requested);
    QVERIFY(request.resolveKeys);
    QVERIFY(request.sendToServer);
    QVERIFY(request.whereCondition.isEmpty());
    // The block shown changes only when the records come back.
    if (widget != QLatin1String("ledBlock"))
        QCOMPARE(panel.ledBlock->text(), shownBlock);
}

void tst_NKSearchPanel::pagingWithoutModelAsksNothing()
{
    NKSearchPanel panel;
    QSignalSpy browse(&panel, &NKSearchPanel::requestBrowse);
    // The paging buttons stay clickable without a model, so their handlers have to notice that
    // there is nothing to page through.
    for (QToolButton* button : {panel.tbtFirst, panel.tbtPrevious, panel.tbtNext, panel.tbtLast})
        button->click();
    panel.ledBlock->selectAll();
    QTest::keyClicks(panel.ledBlock, "1");
    QCOMPARE(browse.count(), 0);
}

void tst_NKSearchPanel::labelFilterMatchesNormalisedLabels()
{
    RecordSet records("FormPerson");
    records.addRecord({"1", "Comercial s.a."});
    records.addRecord({"2", "Comercial S.L."});
    records.addRecord({"3", "Industrias SA"});
    NKSearchPanel panel;
    panel.setModel(&records.proxy);
    panel.setInteractiveMode(true);

    // Finds "Comercial s.a." as well as "Industrias SA": neither case nor dots count, on either
    // side of the comparison.
    QTest::keyClicks(panel.ledLabelField, "s.a");
    QCOMPARE(visibleLabels(records.proxy), QStringList({"Comercial s.a.", "Industrias SA"}));
    // The comma and the spaces are ignored too, so the text fits "Comercial S.L." although it is
    // written differently.
    panel.ledLabelField->setText("comercial, s. l");
    QCOMPARE(visibleLabels(records.proxy), QStringList({"Comercial S.L."}));

    panel.clearLabelField();
    QVERIFY(panel.ledLabelField->text().isEmpty());
    QCOMPARE(records.proxy.rowCount(), 3);
}

void tst_NKSearchPanel::singleClickOnARowEmitsDoubleClicked()
{
    RecordSet records("FormPerson");
    records.addRecord({"1", "Ana"});
    records.addRecord({"2", "Beto"});
    NKSearchPanel panel;
    panel.setModel(&records.proxy);
    panel.resize(400, 300);
    panel.show();
    // The click below needs the position of a row, and that is reliable only once the view has
    // been laid out on the screen.
    QVERIFY(QTest::qWaitForWindowExposed(&panel));

    // Despite its name, the signal is expected after a single click on a row.
    QSignalSpy opened(&panel, &NKSearchPanel::doubleClicked);
    const QModelIndex second = records.proxy.index(1, 1);
    QTest::mouseClick(panel.tvwBrowse->viewport(), Qt::LeftButton, {},
                      panel.tvwBrowse->visualRect(second).center());
    QCOMPARE(opened.count(), 1);
    const auto index = opened.at(0).at(0).value<QModelIndex>();
    // The index belongs to the proxy. Whoever receives it must map it to the source before using
    // its row there.
    QCOMPARE(index.model(), &records.proxy);
    QCOMPARE(index.row(), 1);
    QCOMPARE(panel.currentIndex().row(), 1);
}

void tst_NKSearchPanel::selectedKeysAndModifiers()
{
    RecordSet records("FormPerson");
    records.addRecord({"11", "Carla"}, {1, 1, 0, 1, 2, 7});
    records.addRecord({"12", "Ana"}, {0, 1, 1, 1, 0, 0});
    records.addRecord({"13", "Beto"}, {1, 0, 1, 0, 1, 3});
    NKSearchPanel panel;
    panel.setModel(&records.proxy);
    // The rows now read 12, 13, 11 by key, which differs from the order in which the records were
    // added.
    panel.tvwBrowse->sortByColumn(1, Qt::AscendingOrder); // Ana, Beto, Carla

    QItemSelectionModel* selection = panel.tvwBrowse->selectionModel();
    // Adds a whole row to the selection without dropping the rows selected before.
    const auto selectRow = [&](int row) {
        selection->select(records.proxy.index(row, 0),
                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
    };
    // Carla in row 2 is selected before Ana in row 0.
    selectRow(2);
    selectRow(0);
    // The view shows 12 above 11, so the keys do not come in view order. The modifiers below
    // follow the same order as the keys, which lets callers pair the two lists by index.
    QCOMPARE(panel.currentKeys(), QStringList({"11", "12"}));
    // The six modifiers return as numbers in the order of their roles, although the items hold
    // them as strings.
    const QList<QList<int>> expected{{1, 1, 0, 1, 2, 7}, {0, 1, 1, 1, 0, 0}};
    QCOMPARE(panel.currentModifiers(), expected);

    selection->clearSelection();
    QVERIFY(panel.currentKeys().isEmpty());
    QVERIFY(panel.currentModifiers().isEmpty());
}

void tst_NKSearchPanel::criteriaBecomeOneConditionSortedByField()
{
    // The columns run b, c, a, so a condition in column order could not be mistaken for one sorted
    // by field name.
    RecordSet records("FormPerson", {{"b", "Bravo"}, {"c", "Charlie"}, {"a", "Alfa"}});
    NKSearchPanel panel;
    panel.setModel(&records.proxy);
    panel.tbtSearch->click();
    NKSearchFilterDialog* dialog = filterDialog(panel);
    // The click returns while the dialog is still open: the panel shows it without waiting for an
    // answer, so the test can go on to fill in the fields.
    QVERIFY(dialog->isVisible());

    QTest::keyClicks(dialog->fieldEdit("b"), "O'B");
    QTest::keyClicks(dialog->fieldEdit("a"), "*x*");
    QSignalSpy browse(&panel, &NKSearchPanel::requestBrowse);
    QTest::mouseClick(dialog->pbtApply, Qt::LeftButton);

    QCOMPARE(browse.count(), 1);
    const BrowseRequest request = browseRequest(browse, 0);
    // Two # signs mark a request with search criteria, and the block number that goes with it is
    // 0.
    QCOMPARE(request.table, QStringLiteral("##FormPerson"));
    QCOMPARE(request.packNumber, quint64(0));
    QVERIFY(request.resolveKeys);
    QVERIFY(request.sendToServer);
    // Sorted by field although b was typed first, and c is left out because it is blank. Each *
    // becomes %, and the quote is doubled. No wildcard is added, so O'B matches only the whole
    // value.
    QCOMPARE(request.whereCondition, QStringLiteral("T0.a LIKE '%x%' AND T0.b LIKE 'O''B'"));
    QVERIFY(showsImage(panel.tbtSearch->icon(), "imgSearchActive.png", QSize(20, 20)));
    QVERIFY(!dialog->isVisible());
}

// Each row gives the texts of the two fields and the condition that must come out of them.
void tst_NKSearchPanel::appliedCriteria_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("condition");

    QTest::newRow("all blank") << "  " << "" << "";
    QTest::newRow("blank left out") << "" << "ACT" << "T0.fldState LIKE 'ACT'";
    // Blanks at the ends go, and a run of blanks and tabs inside becomes one space.
    QTest::newRow("white space simplified") << "  Ana \t  María " << "" << "T0.fldName LIKE 'Ana María'";
    QTest::newRow("percent kept") << "%ez" << "" << "T0.fldName LIKE '%ez'";
    // With both kinds of quotes doubled, the whole input remains one literal of the LIKE
    // comparison.
    QTest::newRow("quote cannot end the literal")
        << "x' OR '1'='1" << "" << "T0.fldName LIKE 'x'' OR ''1''=''1'";
    // The field holds x and one backslash, which the condition doubles. A single one could turn
    // the closing quote into part of the text where the database reads backslash as an escape, and
    // the literal would run on into the next field. The second text loses its trailing blank.
    QTest::newRow("backslash cannot escape the quote")
        << "x\\" << "OR 1=1 -- " << "T0.fldName LIKE 'x\\\\' AND T0.fldState LIKE 'OR 1=1 --'";
}

void tst_NKSearchPanel::appliedCriteria()
{
    QFETCH(QString, name);
    QFETCH(QString, state);
    QFETCH(QString, condition);

    RecordSet records("FormPerson");
    NKSearchPanel panel;
    panel.setModel(&records.proxy);
    panel.tbtSearch->click();
    NKSearchFilterDialog* dialog = filterDialog(panel);
    dialog->fieldEdit("fldName")->setText(name);
    dialog->fieldEdit("fldState")->setText(state);
    QSignalSpy browse(&panel, &NKSearchPanel::requestBrowse);
    dialog->pbtApply->click();

    // Applying blank criteria still sends a request, with an empty condition, so an earlier search
    // can be undone this way.
    QCOMPARE(browse.count(), 1);
    QCOMPARE(browseRequest(browse, 0).whereCondition, condition);
    // The active picture tells the user that the list is narrowed, so it depends on the condition
    // and not on the click.
    const QString image = condition.isEmpty() ? "imgSearch.png" : "imgSearchActive.png";
    QVERIFY(showsImage(panel.tbtSearch->icon(), image, QSize(20, 20)));
}

void tst_NKSearchPanel::filterDialogLooksAsDesigned()
{
    RecordSet records("FormPerson");
    NKSearchPanel panel;
    panel.setModel(&records.proxy);
    panel.tbtSearch->click();
    NKSearchFilterDialog* dialog = filterDialog(panel);
    QVERIFY(dialog && dialog->isWindow());

    // Input to the other windows is blocked while the dialog is open, so the user cannot change
    // the records behind it.
    QCOMPARE(dialog->windowModality(), Qt::ApplicationModal);
    QCOMPARE(dialog->lblCaption->text(), QStringLiteral("Búsqueda"));
    QCOMPARE(dialog->lblHelp->toolTip(),
             QStringLiteral("Introduzca los criterios de búsqueda en los campos correspondientes.\n"
                            "Puede usar los símbolos '*' o '%' como comodines"));
    QCOMPARE(dialog->pbtClear->text(), QStringLiteral("Desactivar"));
    QCOMPARE(dialog->pbtApply->text(), QStringLiteral("Aplicar"));
    QVERIFY(showsImage(dialog->pbtClear->icon(), "imgActionCancel.png", QSize(16, 16)));
    QVERIFY(showsImage(dialog->pbtApply->icon(), "imgActionAccept.png", QSize(16, 16)));
    QCOMPARE(dialog->width(), 300);

    // One captioned field per column, the caption telling the field name.
    const QList<QLabel*> captions = dialog->wgtFields->findChildren<QLabel*>();
    QStringList texts;
    // findChildren returns the captions in the order they were added, so the comparison also
    // checks that the fields follow the columns.
    for (const QLabel* caption : captions)
        texts << caption->text() + "=" + caption->toolTip();
    QCOMPARE(texts, QStringList({"Código=pkyPerson", "Nombre=fldName", "Estado=fldState"}));
    QVERIFY(dialog->fieldEdit("pkyPerson"));
    // A field name that the model lacks gives null, so callers have to check before using the
    // result.
    QVERIFY(!dialog->fieldEdit("fldMissing"));
}

void tst_NKSearchPanel::returnInAFieldApplies()
{
    RecordSet records("FormPerson");
    NKSearchPanel panel;
    panel.setModel(&records.proxy);
    panel.tbtSearch->click();
    NKSearchFilterDialog* dialog = filterDialog(panel);
    QLineEdit* name = dialog->fieldEdit("fldName");
    name->setText("Ana");
    QSignalSpy browse(&panel, &NKSearchPanel::requestBrowse);
    // Return in a field has the effect of the apply button, and must not send the request twice.
    QTest::keyClick(name, Qt::Key_Return);
    QCOMPARE(browse.count(), 1);
    QCOMPARE(browseRequest(browse, 0).whereCondition, QStringLiteral("T0.fldName LIKE 'Ana'"));
}

void tst_NKSearchPanel::fieldsStayForTheSameComponentOnly()
{
    RecordSet people("FormPerson");
    RecordSet companies("FormCompany", {{"pkyCompany", "Código"}, {"fldName", "Razón social"}});
    NKSearchPanel panel;
    panel.setModel(&people.proxy);
    panel.tbtSearch->click();
    NKSearchFilterDialog* dialog = filterDialog(panel);
    dialog->fieldEdit("fldName")->setText("Ana");
    // Closing without applying keeps the typed text, because the dialog is hidden and used again.
    dialog->close();

    panel.tbtSearch->click();
    QCOMPARE(dialog->fieldEdit("fldName")->text(), QStringLiteral("Ana"));
    dialog->close();

    panel.setModel(&companies.proxy);
    panel.tbtSearch->click();
    // Both components have a field named fldName, so a text carried over by name alone would show
    // up here. The edit is looked up again since the dialog, still the same object, has other
    // fields now.
    QVERIFY(dialog->fieldEdit("fldName")->text().isEmpty());
    QVERIFY(dialog->fieldEdit("pkyCompany"));
    QVERIFY(!dialog->fieldEdit("pkyPerson"));
    // Exactly two edits: the fields of the former component must be gone by now and not merely out
    // of sight.
    QCOMPARE(dialog->wgtFields->findChildren<QLineEdit*>().size(), 2);
}

void tst_NKSearchPanel::clearFilterResetsAndAsksForTheLastBlock()
{
    RecordSet records("FormPerson");
    records.model.setProperty("ComponentName", "FormPersonBlocks");
    // A filter that works inside the proxy, apart from the criteria sent with a request. Clearing
    // has to remove both.
    records.proxy.setFilter({{"fldState", "ACT"}});
    NKSearchPanel panel;
    panel.setModel(&records.proxy);
    panel.tbtSearch->click();
    NKSearchFilterDialog* dialog = filterDialog(panel);
    dialog->fieldEdit("fldName")->setText("Ana");
    dialog->pbtApply->click();

    panel.tbtSearch->click();
    // Created after the first apply, so the request of that search is not counted.
    QSignalSpy browse(&panel, &NKSearchPanel::requestBrowse);
    QTest::mouseClick(dialog->pbtClear, Qt::LeftButton);

    QVERIFY(dialog->fieldEdit("fldName")->text().isEmpty());
    QVERIFY(showsImage(panel.tbtSearch->icon(), "imgSearch.png", QSize(20, 20)));
    QVERIFY(!records.proxy.isFiltering());
    QCOMPARE(browse.count(), 1);
    const BrowseRequest request = browseRequest(browse, 0);
    // The table comes from ComponentName, not from the object name FormPerson, and has a single #
    // because no criteria are left.
    QCOMPARE(request.table, QStringLiteral("#FormPersonBlocks"));
    // Clearing goes to the last block, 3 of 3, the same one the record set starts with.
    QCOMPARE(request.packNumber, quint64(3));
    QVERIFY(request.resolveKeys && request.sendToServer);
    QVERIFY(request.whereCondition.isEmpty());
    QVERIFY(!dialog->isVisible());
}

void tst_NKSearchPanel::withoutModelTheCriteriaDoNothing()
{
    NKSearchPanel panel;
    QSignalSpy browse(&panel, &NKSearchPanel::requestBrowse);
    panel.tbtSearch->click();
    // Nothing to search: no dialog.
    QVERIFY(!filterDialog(panel));
    // The dialog of a model the panel no longer shows applies nothing.
    RecordSet records("FormPerson");
    panel.setModel(&records.proxy);
    panel.tbtSearch->click();
    NKSearchFilterDialog* dialog = filterDialog(panel);
    QVERIFY(dialog);
    // Drops the model but leaves the dialog in existence, so its button can still be pressed
    // afterwards.
    panel.clearModel();
    browse.clear();
    dialog->pbtApply->click();
    panel.clearFilter();
    // Typing a label must be harmless as well when there is no proxy to filter.
    QTest::keyClicks(panel.ledLabelField, "ana");
    QCOMPARE(browse.count(), 0);
    QVERIFY(showsImage(panel.tbtSearch->icon(), "imgSearch.png", QSize(20, 20)));
}

void tst_NKSearchPanel::manyFieldsScrollInsideTheScreen()
{
    QList<Field> fields;
    // Eighty fields need more height than the dialog may take, so the list has to scroll.
    for (int column = 0; column < 80; ++column)
        fields.append({QStringLiteral("fld%1").arg(column), QStringLiteral("Campo %1").arg(column)});
    RecordSet records("FormSalesNote", fields);
    NKSearchPanel panel;
    panel.setModel(&records.proxy);
    panel.tbtSearch->click();
    NKSearchFilterDialog* dialog = filterDialog(panel);

    const int screenHeight = QGuiApplication::primaryScreen()->availableGeometry().height();
    // The dialog may use 90 percent of the usable height and opens with at most 80 percent of
    // that. On a screen of 1000 usable pixels this gives a maximum of 900 and an opening height of
    // up to 720.
    const int maximumHeight = static_cast<int>(screenHeight * 0.9);
    QCOMPARE(dialog->maximumHeight(), maximumHeight);
    QVERIFY(dialog->height() <= static_cast<int>(maximumHeight * 0.8));
    // A maximum above 0 means that the fields are taller than the area showing them.
    QVERIFY(dialog->scaFields->verticalScrollBar()->maximum() > 0);

    // The last field can be reached and is read like the others.
    QLineEdit* last = dialog->fieldEdit("fld79");
    dialog->scaFields->ensureWidgetVisible(last);
    QVERIFY(dialog->scaFields->viewport()->rect().contains(
        last->mapTo(dialog->scaFields->viewport(), last->rect().center())));
    last->setText("9");
    // The condition can be read without applying; the 79 blank fields leave no trace in it.
    QCOMPARE(dialog->whereCondition(), QStringLiteral("T0.fld79 LIKE '9'"));
}

void tst_NKSearchPanel::dialogStaysOnTheScreen()
{
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    RecordSet records("FormPerson");
    QWidget window;
    auto* panel = new NKSearchPanel(&window);
    panel->setModel(&records.proxy);
    // At the left edge there is room to the right of the button, so the dialog opens where it
    // wants to be.
    window.setGeometry(available.left(), available.top(), 400, 300);
    panel->setGeometry(0, 0, 400, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    panel->tbtSearch->click();
    NKSearchFilterDialog* dialog = filterDialog(*panel);
    const QPoint button = panel->tbtSearch->mapToGlobal(QPoint(0, 0));
    // The preferred place is directly to the right of the search button, with the tops level.
    QCOMPARE(dialog->pos(), QPoint(button.x() + panel->tbtSearch->width(), button.y()));
    dialog->close();

    // Near the right edge the dialog is pulled back onto the screen.
    window.move(available.right() + 1 - window.width(), available.top());
    // The window system may move the window with a delay, so this waits for the new position
    // before the dialog is opened. QRect::right() is left + width - 1, hence the + 1: for a usable
    // width of 1920 from 0, a window 400 wide lands at 1520.
    QTRY_COMPARE(window.pos().x(), available.right() + 1 - window.width());
    panel->tbtSearch->click();
    // The right edge of the dialog ends at the edge of the usable area: in the same example its
    // 300 pixels start at 1620.
    QCOMPARE(dialog->pos().x(), available.right() + 1 - dialog->width());
}

QTEST_MAIN(tst_NKSearchPanel)
#include "tst_nksearchpanel.moc"
