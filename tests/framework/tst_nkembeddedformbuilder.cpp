/*
 * Builds sub-forms from small test designs and inspects the layouts, cell editors and field
 * mappings that result. Each test adds an owner form to the fixture, prepares the host if the case
 * needs it, and calls addSubForm(), which does the building. Access lists and detail forms must
 * therefore be in place before that call. The sub-form keeps a list of the hooks run on it, which
 * shows how far the building went. The fixture is made anew for each test, and _host is a shortcut
 * into it.
 */
#include "DKBooleanField.h"
#include "DKDateField.h"
#include "DKDetailView.h"
#include "DKForeignComboField.h"
#include "DKForeignTextField.h"
#include "DKIntegerField.h"
#include "DKPrimaryKey.h"
#include "DKRegularField.h"
#include "DKTextField.h"
#include "DKTimeField.h"
#include "LKBool.h"
#include "LKForeignCombo.h"
#include "LKForeignText.h"
#include "LKInteger.h"
#include "NKItemRoles.h"
#include "NKTestMainWindow.h"
#include "NKTestSubFormMaster.h"

#include <QDataWidgetMapper>
#include <QFrame>
#include <QGridLayout>
#include <QSortFilterProxyModel>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QtTest>

#include <memory>

namespace {

const QString lineOwnerName = QStringLiteral("FormTestRate");
const QString recordOwnerName = QStringLiteral("FormTestNote");
// One entry per column of the owner, in column order: the first hides column 0 and the last gives
// column 4 its Bool editor. The checks on the grid use these positions, so moving an entry means
// changing them as well.
const QStringList lineDelegates = {"Hide", "UInteger",
                                   "ForeignCombo : FormTestCurrency,ALL,LABEL,0",
                                   "ForeignText : FormTestItem,IsProduct", "Bool"};

// The row and column of widget in the grid layout, (-1, -1) when it is not in it.
QPair<int, int> cellOf(QGridLayout* grid, QWidget* widget)
{
    int row = -1;
    int column = -1;
    int rowSpan = 0;
    int columnSpan = 0;
    // indexOf() sees only what this grid holds directly, so a widget in a nested layout counts as
    // not in it.
    const int index = grid->indexOf(widget);
    if (index >= 0)
        grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
    return {row, column};
}

} // namespace

// A sub-form built the way its owner's kind calls for: a grid with its cell
// editors for a Detail owner, a record of fields framed for its own detail
// forms for the others, its fields bound to the owner's columns.
class tst_NKEmbeddedFormBuilder : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void detailOwnersSubFormIsAGrid();
    void gridWithoutAnEntryForEveryColumnIsLeftUnbound();
    void recordSubFormIsFramedWithoutStrips();
    void recordFieldsAreBoundToTheOwnersColumns();
    void fieldsTheUserMayOnlyReadAreSwitchedOff();
    void subFormsOwnDetailFormsGetTabs();
    void toolOwnersSubFormKeepsItsDesign();

private:
    std::unique_ptr<NKTestSubFormMaster> _fixture;
    // Points into _fixture, so cleanup() clears it before the fixture goes.
    NKTestMainWindow* _host = nullptr;
};

void tst_NKEmbeddedFormBuilder::init()
{
    _fixture = std::make_unique<NKTestSubFormMaster>();
    _host = &_fixture->host();
}

void tst_NKEmbeddedFormBuilder::cleanup()
{
    _host = nullptr;
    _fixture.reset();
}

void tst_NKEmbeddedFormBuilder::detailOwnersSubFormIsAGrid()
{
    NKTestHookedForm* owner =
        _fixture->addForm(lineOwnerName, NKComponentBase::Detail, NKTestInvoiceForms::lineColumns(),
                          NKTestInvoiceForms::invoiceName);
    NKTestSubForm* subForm = _fixture->addSubForm(owner, NKTestSubForm::gridDesign(lineDelegates));
    // Both hooks in this order mean that the building ran to its end; a grid that cannot be bound
    // stops after uiSetup.
    QCOMPARE(subForm->hooks, (QStringList{"uiSetup", "createUIPost"}));

    // The designed content, the extra panel stack and the frame in one row.
    auto* layout = qobject_cast<QGridLayout*>(subForm->layout());
    QVERIFY(layout);
    QCOMPARE(subForm->centralFrame()->objectName(), QStringLiteral("frmDetail"));
    QVERIFY(!subForm->centralFrame()->layout());
    QCOMPARE(subForm->stackedWidget()->objectName(), QStringLiteral("stwExtra"));
    // With a maximum width of 0 the stack keeps its cell between content and frame but takes no
    // room.
    QCOMPARE(subForm->stackedWidget()->maximumWidth(), 0);
    QCOMPARE(cellOf(layout, subForm->findChild<QFrame*>("frmContent")), qMakePair(0, 0));
    QCOMPARE(cellOf(layout, subForm->stackedWidget()), qMakePair(0, 1));
    QCOMPARE(cellOf(layout, subForm->centralFrame()), qMakePair(0, 2));

    // The grid shows its records through a proxy filtering on the master's key.
    DKDetailView* grid = subForm->detailView();
    QSortFilterProxyModel* proxy = subForm->proxyModel();
    QCOMPARE(grid->model(), proxy);
    QCOMPARE(proxy->sourceModel(), subForm->componentObjectModel());
    // A proxy filters on the displayed text unless told otherwise; with ValueRole it compares the
    // stored keys instead. Column 1 of the lines is the one that holds the master's key.
    QCOMPARE(proxy->filterRole(), int(NKItemRoles::ValueRole));
    QCOMPARE(proxy->filterKeyColumn(), 1);

    // One editor per entry of the delegate list.
    QVERIFY(grid->isColumnHidden(0));
    // Hide acts on the view alone: the model's header carries no mark for the hidden column.
    QVERIFY(!subForm->componentObjectModel()->headerData(0, Qt::Horizontal,
                                                         NKItemRoles::HiddenColumnRole)
                 .isValid());
    QVERIFY(qobject_cast<LKInteger*>(grid->itemDelegateForColumn(1)));
    // The editors are kept by column number, so the entry at position 2 of the delegate list is
    // found under key 2, and the foreign text at position 3 under key 3.
    QCOMPARE(subForm->comboEditors().keys(), QList<int>{2});
    QCOMPARE(grid->itemDelegateForColumn(2), subForm->comboEditors().value(2));
    QCOMPARE(subForm->keyEditors().keys(), QList<int>{3});
    QCOMPARE(grid->itemDelegateForColumn(3), subForm->keyEditors().value(3));
    QVERIFY(qobject_cast<LKBool*>(grid->itemDelegateForColumn(4)));
}

void tst_NKEmbeddedFormBuilder::gridWithoutAnEntryForEveryColumnIsLeftUnbound()
{
    NKTestHookedForm* owner =
        _fixture->addForm(lineOwnerName, NKComponentBase::Detail, NKTestInvoiceForms::lineColumns(),
                          NKTestInvoiceForms::invoiceName);
    // mid(0, 4) drops the Bool entry, leaving four entries for five columns. None of the four is
    // then applied: column 0 is not hidden, column 1 gets no editor, and createUIPost is not run.
    NKTestSubForm* subForm =
        _fixture->addSubForm(owner, NKTestSubForm::gridDesign(lineDelegates.mid(0, 4)));
    QCOMPARE(subForm->hooks, QStringList{"uiSetup"});
    QVERIFY(subForm->comboEditors().isEmpty());
    QVERIFY(!subForm->detailView()->isColumnHidden(0));
    QVERIFY(!subForm->detailView()->itemDelegateForColumn(1));
    // Still named, placed and known to its master.
    QCOMPARE(subForm->instanceName(), QStringLiteral("FormTestNoteEmbedded-1"));
    QVERIFY(_fixture->master()->isAncestorOf(subForm));
}

void tst_NKEmbeddedFormBuilder::recordSubFormIsFramedWithoutStrips()
{
    NKTestHookedForm* owner = _fixture->addForm(recordOwnerName, NKComponentBase::Register,
                                                NKTestInvoiceForms::invoiceColumns());
    NKTestSubForm* subForm = _fixture->addSubForm(owner, NKTestSubForm::recordDesign());
    QCOMPARE(subForm->hooks, (QStringList{"uiSetup", "createUIPost"}));

    auto* layout = qobject_cast<QGridLayout*>(subForm->layout());
    QVERIFY(layout);
    // Content, extra stack and frame are all there is: the content sits in row 2, and nothing is
    // placed in rows 0 and 1.
    QCOMPARE(layout->count(), 3);
    QCOMPARE(cellOf(layout, subForm->findChild<QFrame*>("frmContent")), qMakePair(2, 0));
    QCOMPARE(cellOf(layout, subForm->stackedWidget()), qMakePair(2, 1));
    QCOMPARE(cellOf(layout, subForm->centralFrame()), qMakePair(3, 0));
    int row = 0;
    int column = 0;
    int rowSpan = 0;
    int columnSpan = 0;
    // Asked of the layout directly because cellOf() drops the spans. A span of 2 makes the frame
    // run below both the content and the extra stack.
    layout->getItemPosition(layout->indexOf(subForm->centralFrame()), &row, &column, &rowSpan,
                            &columnSpan);
    QCOMPARE(columnSpan, 2);
    QCOMPARE(subForm->centralFrame()->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    // The frame of a record gets a vertical layout, unlike that of a grid, which is left without
    // one.
    QVERIFY(qobject_cast<QVBoxLayout*>(subForm->centralFrame()->layout()));
    // No detail forms: no tabs.
    QVERIFY(!subForm->detailTab());
    QVERIFY(!subForm->detailView());
}

void tst_NKEmbeddedFormBuilder::recordFieldsAreBoundToTheOwnersColumns()
{
    NKTestHookedForm* owner = _fixture->addForm(recordOwnerName, NKComponentBase::Register,
                                                NKTestInvoiceForms::invoiceColumns());
    NKTestSubForm* subForm = _fixture->addSubForm(owner, NKTestSubForm::recordDesign());
    QDataWidgetMapper* mapper = subForm->widgetMapper();
    QCOMPARE(mapper->model(), subForm->componentObjectModel());
    // With AutoSubmit a field's value goes to the model when the field loses focus, without a call
    // to submit().
    QCOMPARE(mapper->submitPolicy(), QDataWidgetMapper::AutoSubmit);

    // Pairs each field with the column it must be bound to. The numbers are the owner's columns,
    // not positions in the design: xrfAmount is third in this list but belongs to column 3, and no
    // field here stands for column 2.
    const QList<QPair<QString, int>> mapped = {
        {"xpkInvoice", 0}, {"xrfNumber", 1}, {"xrfAmount", 3},   {"xdfDate", 4},
        {"xtfTime", 5},    {"xifCopies", 6}, {"xbfPaid", 7},     {"xftAccount", 8},
        {"xcfCurrency", 9}, {"xtxNotes", 10}};
    for (const auto& field : mapped)
        QCOMPARE(mapper->mappedSection(subForm->field<QWidget>(field.first)), field.second);
    // Neither a field of another table nor a button of another form is bound.
    QCOMPARE(mapper->mappedSection(subForm->field<QWidget>("xftContext")), -1);
    // mappedSection() gives -1 for a widget that has no mapping, which cannot be confused with
    // column 0.
    QCOMPARE(mapper->mappedSection(subForm->field<QWidget>("xfcVoucher")), -1);

    // Lengths and null rules from the columns.
    QCOMPARE(subForm->field<DKRegularField>("xrfNumber")->maxLength(), 20);
    QCOMPARE(subForm->field<DKRegularField>("xrfAmount")->maxLength(), 14);
    QCOMPARE(subForm->field<DKTextField>("xtxNotes")->maxLength(), 200);
    QVERIFY(subForm->field<DKPrimaryKey>("xpkInvoice")->validator());
    // Dates, times and numbers show their column's default at once; the
    // others keep none of their own.
    QCOMPARE(subForm->field<DKDateField>("xdfDate")->date(), QDate(2024, 2, 29));
    QCOMPARE(subForm->field<DKTimeField>("xtfTime")->time(), QTime(8, 30));
    QCOMPARE(subForm->field<DKIntegerField>("xifCopies")->value(), 2);
    auto* number = subForm->field<DKRegularField>("xrfNumber");
    // A text is put in first so that the empty result is the work of setDefault() and not just the
    // state the field started in.
    number->setText(QStringLiteral("A-1"));
    number->setDefault();
    QCOMPARE(number->text(), QString());
}

void tst_NKEmbeddedFormBuilder::fieldsTheUserMayOnlyReadAreSwitchedOff()
{
    NKTestHookedForm* owner = _fixture->addForm(recordOwnerName, NKComponentBase::Register,
                                                NKTestInvoiceForms::invoiceColumns());
    // The second text lists the fields that may only be read. The empty entry after fldNumber
    // matches no field, and fldAmount is not listed, so xrfAmount must stay open to editing. The
    // list is set before addSubForm() because it is applied while the sub-form is built.
    _host->setAccessList(recordOwnerName,
                         {"", "fldNumber,,fldDate,fldTime,fldCopies,fldPaid,codAccount,"
                              "codCurrency,txtNotes"});
    NKTestSubForm* subForm = _fixture->addSubForm(owner, NKTestSubForm::recordDesign());

    // These three kinds of field are disabled altogether, while the text, date, time and number
    // fields below become read-only. QVERIFY2 prints the name, since a failure within a loop would
    // not tell which field it was.
    for (const char* name : {"xbfPaid", "xftAccount", "xcfCurrency"})
        QVERIFY2(!subForm->field<QWidget>(name)->isEnabled(), name);
    QVERIFY(subForm->field<DKRegularField>("xrfNumber")->isReadOnly());
    QVERIFY(subForm->field<DKDateField>("xdfDate")->isReadOnly());
    QVERIFY(subForm->field<DKTimeField>("xtfTime")->isReadOnly());
    QVERIFY(subForm->field<DKIntegerField>("xifCopies")->isReadOnly());
    QVERIFY(subForm->field<DKTextField>("xtxNotes")->isReadOnly());
    // Read-only fields stay enabled, and fields not listed are untouched.
    QVERIFY(subForm->field<DKDateField>("xdfDate")->isEnabled());
    QVERIFY(!subForm->field<DKRegularField>("xrfAmount")->isReadOnly());
    QVERIFY(subForm->field<DKPrimaryKey>("xpkInvoice")->isEnabled());
}

void tst_NKEmbeddedFormBuilder::subFormsOwnDetailFormsGetTabs()
{
    NKTestHookedForm* owner = _fixture->addForm(recordOwnerName, NKComponentBase::Register,
                                                NKTestInvoiceForms::invoiceColumns());
    // Detail forms whose master is the sub-form's class.
    NKTestComponent* first = _host->addTestComponent("FormTestNoteTax", NKComponentBase::Detail,
                                                     "tstNoteTax", "FormTestNoteEmbedded");
    NKTestComponent* second = _host->addTestComponent(
        "FormTestNoteDiscount", NKComponentBase::Detail, "tstNoteDiscount", "FormTestNoteEmbedded");
    // Both detail forms must be defined before the sub-form is built, as its tabs are made during
    // addSubForm().
    for (NKTestComponent* detail : {first, second})
        detail->markDefined();

    NKTestSubForm* subForm = _fixture->addSubForm(owner, NKTestSubForm::recordDesign());
    // Pages and title are copied now because the tabs lose the pages when the forms are taken out
    // below. Nothing is checked until then: a failed check returns at once and would leave the
    // forms as children of the tabs, to be deleted with them although the host owns them. For the
    // same reason missing tabs are tolerated here and reported afterwards.
    QTabWidget* tabs = subForm->detailTab();
    const QList<QWidget*> pages =
        tabs ? QList<QWidget*>{tabs->widget(0), tabs->widget(1)} : QList<QWidget*>();
    const QString secondTitle = tabs ? tabs->tabText(1) : QString();
    // The host owns its test forms, not the tabs.
    for (NKTestComponent* detail : {first, second})
        detail->setParent(nullptr);
    QVERIFY(tabs);
    QCOMPARE(tabs->parentWidget(), subForm->centralFrame());
    // The tabs follow the order in which the forms were added, not their names: by name, Discount
    // would come before Tax.
    QCOMPARE(pages, (QList<QWidget*>{first, second}));
    QCOMPARE(secondTitle, QStringLiteral("FormTestNoteDiscount title"));
    // Each was activated: built for showing.
    QCOMPARE(first->calls.first(), QStringLiteral("createUI"));
}

void tst_NKEmbeddedFormBuilder::toolOwnersSubFormKeepsItsDesign()
{
    NKTestHookedForm* owner = _fixture->addForm(recordOwnerName, NKComponentBase::Tool,
                                                NKTestInvoiceForms::invoiceColumns());
    NKTestSubForm* subForm = _fixture->addSubForm(owner, NKTestSubForm::recordDesign());
    // The layout is still the one from the design; for the other kinds the content is placed in a
    // grid together with the stack and the frame.
    QCOMPARE(subForm->layout()->objectName(), QStringLiteral("grlForm"));
    QVERIFY(!subForm->centralFrame());
    QVERIFY(!subForm->stackedWidget());
    // Only the framing is left out for a Tool: its fields are still bound to the owner's columns,
    // and the building still ends with createUIPost.
    QCOMPARE(subForm->widgetMapper()->mappedSection(subForm->field<QWidget>("xrfNumber")), 1);
    QCOMPARE(subForm->hooks.last(), QStringLiteral("createUIPost"));
}

QTEST_MAIN(tst_NKEmbeddedFormBuilder)
#include "tst_nkembeddedformbuilder.moc"
