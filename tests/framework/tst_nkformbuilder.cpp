/*
 * Checks how a form is put together from its designed widgets, its column metadata, the user's
 * rights and the forms nested in it. A test adjusts some of these, builds the form, then looks up
 * the resulting bars, fields, grid editors or mapper sections and compares them. Whatever should
 * shape the form has to be set before the build, since a second build changes nothing. Grid tests
 * go through gridForm, which makes a detail form with a delegate list of the test's choice. Some
 * tests go on to use the finished form and read the requests that reach the window.
 */
#include "DKBooleanField.h"
#include "DKDateField.h"
#include "DKDetailView.h"
#include "DKForeignComboField.h"
#include "DKForeignComponent.h"
#include "DKForeignTextField.h"
#include "DKIntegerField.h"
#include "DKPrimaryKey.h"
#include "DKRegularField.h"
#include "DKTextField.h"
#include "DKTimeField.h"
#include "LKForeignText.h"
#include "NKComponentCommandBar.h"
#include "NKComponentFunctionPanel.h"
#include "NKComponentHeaderLabel.h"
#include "NKItemRoles.h"
#include "NKTestButtons.h"
#include "NKTestDocument.h"
#include "NKTestInvoiceForms.h"
#include "NKTestLineForm.h"
#include "NKTestMainWindow.h"
#include "NKTestRecordForm.h"

#include <QDataWidgetMapper>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QValidator>
#include <QtTest>

#include <memory>

namespace {

// Where a widget sits in a grid layout: row, column, row span, column span.
QList<int> gridCell(QGridLayout* grid, QWidget* widget)
{
    const int index = grid->indexOf(widget);
    // A widget outside the grid gives an empty list, which equals none of the expected cells.
    // Without this check the four zeros below could pass for a position.
    if (index < 0)
        return {};
    int row = 0;
    int column = 0;
    int rowSpan = 0;
    int columnSpan = 0;
    grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
    return {row, column, rowSpan, columnSpan};
}

// Works on a copy, because validate may change both the text and the position. Intermediate input
// counts as refused. So does a missing validator, which is why a test that expects a refusal
// should also expect some text to be accepted by the same field.
bool accepts(const QValidator* validator, const QString& text)
{
    QString input = text;
    int position = 0;
    return validator && validator->validate(input, position) == QValidator::Acceptable;
}

} // namespace

// Building a form from its designed widgets and its metadata.
class tst_NKFormBuilder : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void framesAFormAroundItsDesignAndDetailForms();
    void framesADetailFormAroundItsGrid();
    void aDesignOfSeveralPartsKeepsThemInOrder();
    void detailFormsOfADetailFormSitInGroupBoxes();
    void buildsOnlyOnce();
    void waitsForTheMetadata();
    void bindsEveryKindOfFieldToItsColumn();
    void regularFieldLengthFollowsTheColumn_data();
    void regularFieldLengthFollowsTheColumn();
    void textFieldLengthFollowsTheColumn_data();
    void textFieldLengthFollowsTheColumn();
    void defaultsOfTheColumns();
    void unreadableDefaultsLeaveTheFieldsAsTheyWere();
    void keyFieldsFollowTheirColumnsAndTheContextRule();
    void functionButtonsFollowKindAndRights_data();
    void functionButtonsFollowKindAndRights();
    void readOnlyFieldsAreSwitchedOff();
    void toolFormsKeepTheirDesign();
    void gridEditorsFollowTheDelegateList();
    void gridEditorForEachEntry_data();
    void gridEditorForEachEntry();
    void foreignFieldEntriesAddAColumnOfTheirOwn_data();
    void foreignFieldEntriesAddAColumnOfTheirOwn();
    void base64TextCellsTakeOnlySafeCharacters();
    void editedGridCellsAreDecoratedAgain();
    void barsAndFieldsReachTheForm();
    void stackPagesWidenTheExtraStack();

private:
    NKTestHookedForm* gridForm(const QStringList& delegates);

    std::unique_ptr<NKTestMainWindow> _host;
    std::unique_ptr<NKTestInvoiceForms> _forms;
    // QPointer, because a form here can become the child of another form and be destroyed with it;
    // the pointer then turns null by itself.
    QList<QPointer<NKTestHookedForm>> _extraForms;
};

void tst_NKFormBuilder::init()
{
    _host = std::make_unique<NKTestMainWindow>();
    _forms = std::make_unique<NKTestInvoiceForms>(*_host);
}

void tst_NKFormBuilder::cleanup()
{
    // These go before _forms: a nested form that is deleted first takes itself out of its parent,
    // so the parent does not delete it again. Deleting a pointer that is already null does
    // nothing.
    for (const QPointer<NKTestHookedForm>& form : qAsConst(_extraForms))
        delete form;
    _extraForms.clear();
    _forms.reset();
    _host.reset();
}

// Makes a detail form of the invoice whose grid uses the given entries, one per column from the
// left. The form joins _extraForms at once, so cleanup frees it even when the test stops early.
// The grid and its delegates have to be in place before createUI, which turns the entries into
// editors. The invoice forms themselves are not built here.
NKTestHookedForm* tst_NKFormBuilder::gridForm(const QStringList& delegates)
{
    auto* form = new NKTestHookedForm(QStringLiteral("FormTestGrid"), NKComponentBase::Detail,
                                      QStringLiteral("tstGrid"), NKTestInvoiceForms::invoiceName);
    _extraForms << form;
    _host->addComponent(form);
    QList<NKTestColumn> columns = NKTestInvoiceForms::lineColumns();
    // Column 3 gets the format that the base64 row of textFieldLengthFollowsTheColumn_data uses,
    // with a pattern that takes any text. Refusals seen in that column therefore come from the
    // format and not from the pattern.
    columns[3].format = QStringLiteral("5");
    columns[3].regExp = QStringLiteral(".*");
    form->defineColumns(columns);
    auto* grid = new DKDetailView(form);
    grid->setDelegates(delegates);
    form->createUI();
    return form;
}

// A top form is one column of four rows: header, function panel, scrolling body, command bar. Each
// spans two grid columns. Inside the body a second grid puts the content beside the extra stack,
// with the detail frame below both.
void tst_NKFormBuilder::framesAFormAroundItsDesignAndDetailForms()
{
    _forms->build();
    NKTestRecordForm* invoice = _forms->invoice();
    auto* grid = qobject_cast<QGridLayout*>(invoice->layout());
    QVERIFY(grid);
    QCOMPARE(grid->sizeConstraint(), QLayout::SetMinimumSize);

    auto* header = invoice->findChild<NKComponentHeaderLabel*>();
    auto* stack = invoice->findChild<QStackedWidget*>(QStringLiteral("stwExtra"));
    auto* detailFrame = invoice->findChild<QFrame*>(QStringLiteral("frmDetail"));
    QVERIFY(header && stack && detailFrame);
    QCOMPARE(gridCell(grid, header), (QList<int>{0, 0, 1, 2}));
    QCOMPARE(gridCell(grid, invoice->functionPanel()), (QList<int>{1, 0, 1, 2}));
    // Content, panel stack and detail frame scroll in a body of their own,
    // above the command bar.
    auto* body = invoice->findChild<QScrollArea*>(QStringLiteral("scaFormBody"));
    QVERIFY(body && body->widget());
    QCOMPARE(gridCell(grid, body), (QList<int>{2, 0, 1, 2}));
    QCOMPARE(gridCell(grid, invoice->commandBar()), (QList<int>{3, 0, 1, 2}));
    auto* bodyGrid = qobject_cast<QGridLayout*>(body->widget()->layout());
    QVERIFY(bodyGrid);
    QCOMPARE(gridCell(bodyGrid, invoice->findChild<QFrame*>(QStringLiteral("frmContent"))),
             (QList<int>{0, 0, 1, 1}));
    QCOMPARE(gridCell(bodyGrid, stack), (QList<int>{0, 1, 1, 1}));
    QCOMPARE(gridCell(bodyGrid, detailFrame), (QList<int>{1, 0, 1, 2}));
    // The stack takes up no width while it has no pages; stackPagesWidenTheExtraStack checks that
    // adding pages opens it.
    QCOMPARE(stack->maximumWidth(), 0);
    QCOMPARE(stack->frameShape(), QFrame::Box);

    QTabWidget* tabs = invoice->detailTab();
    QVERIFY(tabs);
    QCOMPARE(tabs->count(), 1);
    // The cast gives both sides of the comparison the same pointer type, which QCOMPARE needs.
    QCOMPARE(tabs->widget(0), static_cast<QWidget*>(_forms->lines()));
    QCOMPARE(tabs->tabText(0), QStringLiteral("FormTestInvoiceLine title"));
    QVERIFY(detailFrame->isAncestorOf(tabs));
}

// A design whose layout holds a second part below its fields (a frame of
// settings) keeps it below them in the form's body, none left out.
void tst_NKFormBuilder::aDesignOfSeveralPartsKeepsThemInOrder()
{
    auto* form = new NKTestHookedForm(QStringLiteral("FormTestParts"), NKComponentBase::Register,
                                      QStringLiteral("tstParts"));
    _extraForms << form;
    _host->addComponent(form);
    // The form already has a layout of its own when createUI runs, so the build has to move every
    // part of it into the body and not just the first frame.
    auto* designed = new QVBoxLayout(form);
    auto* fields = new QFrame(form);
    auto* settings = new QFrame(form);
    // The minimum heights keep either frame from shrinking to nothing, which would let the
    // comparison of positions pass without proving an order.
    fields->setMinimumSize(200, 60);
    settings->setMinimumSize(200, 40);
    designed->addWidget(fields);
    designed->addWidget(settings);
    form->defineColumns(QStringList{QStringLiteral("pkyParts")});
    form->createUI();
    // Positions are settled once the form is shown and its layout events have run, and isVisible
    // is true only for a widget whose parents are shown too.
    form->show();
    QCoreApplication::processEvents();
    auto* body = form->findChild<QScrollArea*>(QStringLiteral("scaFormBody"));
    QVERIFY(body && body->widget());
    QVERIFY(body->widget()->isAncestorOf(fields));
    QVERIFY(body->widget()->isAncestorOf(settings));
    QVERIFY(settings->isVisible());
    // Both corners are mapped to the body widget because the frames may end up under different
    // parents. mapTo needs an ancestor as its target, so the isAncestorOf checks have to come
    // first.
    const QPoint fieldsAt = fields->mapTo(body->widget(), QPoint(0, 0));
    const QPoint settingsAt = settings->mapTo(body->widget(), QPoint(0, 0));
    // With fields at y 0 and 60 high, settings must start at 60 or lower down. The message prints
    // both numbers when the check fails.
    QVERIFY2(settingsAt.y() >= fieldsAt.y() + fields->height(),
             qPrintable(QStringLiteral("%1 below %2").arg(settingsAt.y()).arg(fieldsAt.y() + fields->height())));
}

// A detail form lies side by side in one row: content, extra stack, detail frame. It has no bars
// and no tabs of its own.
void tst_NKFormBuilder::framesADetailFormAroundItsGrid()
{
    _forms->build();
    NKTestLineForm* lines = _forms->lines();
    auto* grid = qobject_cast<QGridLayout*>(lines->layout());
    QVERIFY(grid);
    QCOMPARE(gridCell(grid, lines->findChild<QFrame*>(QStringLiteral("frmContent"))),
             (QList<int>{0, 0, 1, 1}));
    QCOMPARE(gridCell(grid, lines->findChild<QStackedWidget*>(QStringLiteral("stwExtra"))),
             (QList<int>{0, 1, 1, 1}));
    QCOMPARE(gridCell(grid, lines->findChild<QFrame*>(QStringLiteral("frmDetail"))),
             (QList<int>{0, 2, 1, 1}));
    QVERIFY(!lines->commandBar());
    QVERIFY(!lines->functionPanel());
    QVERIFY(!lines->detailTab());

    QSortFilterProxyModel* proxy = lines->componentProxyModel();
    QVERIFY(proxy);
    QCOMPARE(proxy->sourceModel(), lines->componentObjectModel());
    // The proxy compares stored values and not shown text, in column 1, where the lines hold
    // codInvoice. That is how the grid shows the lines of one master. With the dynamic filter on,
    // rows are checked again when the source model changes.
    QCOMPARE(proxy->filterRole(), int(NKItemRoles::ValueRole));
    QCOMPARE(proxy->filterKeyColumn(), 1);
    QVERIFY(proxy->dynamicSortFilter());
    QCOMPARE(lines->detailView()->model(), proxy);
}

void tst_NKFormBuilder::detailFormsOfADetailFormSitInGroupBoxes()
{
    // A third level: taxes belong to the lines, which belong to the invoice. The form is defined
    // and built before _forms->build(), so it is complete when the lines form takes it in.
    auto* taxes = new NKTestHookedForm(QStringLiteral("FormTestLineTax"), NKComponentBase::Detail,
                                       QStringLiteral("tstLineTax"),
                                       NKTestInvoiceForms::linesName);
    _extraForms << taxes;
    _host->addComponent(taxes);
    taxes->defineColumns(NKTestInvoiceForms::lineColumns());
    taxes->createUI();
    _forms->build();

    auto* box = _forms->lines()->findChild<QGroupBox*>();
    QVERIFY(box);
    QCOMPARE(box->title(), QStringLiteral("FormTestLineTax title"));
    // Maximum makes the width hint the upper limit, so the box does not stretch over free space.
    QCOMPARE(box->sizePolicy().horizontalPolicy(), QSizePolicy::Maximum);
    QCOMPARE(taxes->parentWidget(), static_cast<QWidget*>(box));
    QVERIFY(_forms->lines()->findChild<QFrame*>(QStringLiteral("frmDetail"))->isAncestorOf(box));
}

// A second createUI must leave the form alone. Equal pointers show that layout and bar were not
// replaced, and the count of bars shows that no second one was added beside the first.
void tst_NKFormBuilder::buildsOnlyOnce()
{
    _forms->build();
    NKTestRecordForm* invoice = _forms->invoice();
    QLayout* layout = invoice->layout();
    NKComponentCommandBar* bar = invoice->commandBar();
    invoice->createUI();
    QCOMPARE(invoice->createUIPostCalls, 1);
    QCOMPARE(invoice->layout(), layout);
    QCOMPARE(invoice->commandBar(), bar);
    QCOMPARE(invoice->findChildren<NKComponentCommandBar*>().size(), 1);
}

// Without columns createUI does nothing, and the early call does not use up the single build: once
// the columns are defined, the same call completes the form and the post step runs once.
void tst_NKFormBuilder::waitsForTheMetadata()
{
    auto* early = new NKTestHookedForm(QStringLiteral("FormTestEarly"), NKComponentBase::Register,
                                       QStringLiteral("tstEarly"));
    _extraForms << early;
    _host->addComponent(early);
    early->createUI();
    QVERIFY(!early->commandBar());
    QCOMPARE(early->createUIPostCalls, 0);

    early->defineColumns(QStringList{"codEarly"});
    early->createUI();
    QVERIFY(early->commandBar());
    QCOMPARE(early->createUIPostCalls, 1);
}

void tst_NKFormBuilder::bindsEveryKindOfFieldToItsColumn()
{
    _forms->build();
    NKTestRecordForm* invoice = _forms->invoice();
    // The twelve values follow the order of the invoice columns: key, number, customer, amount,
    // date, time, copies, paid, account, currency, notes, voucher. The checks below rely on these
    // positions.
    invoice->appendObjectRow({"7", "A-1", "Ana", "12.50", "2024-03-01", "10:15:00", "3", "true",
                              "41", "2", "Pagar en marzo", "9"},
                             QStringLiteral("E"));
    QStandardItemModel* model = invoice->componentObjectModel();
    // The row holds plain texts, so date and paid flag are replaced by a real QDate and bool. This
    // has to happen before updateWidgetMapper, which brings the row into the fields.
    model->item(0, 4)->setData(QDate(2024, 3, 1), Qt::DisplayRole);
    model->item(0, 7)->setData(true, Qt::DisplayRole);
    invoice->updateWidgetMapper();

    QCOMPARE(_forms->field<DKPrimaryKey>("xpkInvoice")->text(), QStringLiteral("7"));
    QCOMPARE(_forms->field<DKRegularField>("xrfNumber")->text(), QStringLiteral("A-1"));
    QCOMPARE(_forms->field<DKRegularField>("xrfAmount")->text(), QStringLiteral("12.50"));
    QCOMPARE(_forms->field<DKDateField>("xdfDate")->date(), QDate(2024, 3, 1));
    QCOMPARE(_forms->field<DKTimeField>("xtfTime")->currentValue(), QStringLiteral("10:15:00"));
    QCOMPARE(_forms->field<DKIntegerField>("xifCopies")->value(), 3);
    QVERIFY(_forms->field<DKBooleanField>("xbfPaid")->isChecked());
    QCOMPARE(_forms->field<DKForeignTextField>("xftAccount")->currentValue(), QStringLiteral("41"));
    QCOMPARE(_forms->field<DKTextField>("xtxNotes")->toPlainText(), QStringLiteral("Pagar en marzo"));
    QCOMPARE(_forms->field<DKForeignComponent>("xfcVoucher")->currentValue(), QStringLiteral("9"));
    // A field that names no column of the metadata is left as designed.
    QCOMPARE(invoice->widgetMapper()->mappedSection(
                 _forms->field<DKForeignComponent>("xfcParentComponent")),
             -1);
    // The mapper answers -1 for a widget that it does not know.
    QCOMPARE(invoice->widgetMapper()->mappedSection(
                 _forms->field<DKForeignTextField>("xftContext")),
             -1);

    // The binding works in both directions: text put in the field gets to column 1 of the model
    // with an explicit submit, whatever the mapper's submit policy.
    _forms->field<DKRegularField>("xrfNumber")->setText(QStringLiteral("A-2"));
    invoice->widgetMapper()->submit();
    QCOMPARE(model->item(0, 1)->text(), QStringLiteral("A-2"));
}

void tst_NKFormBuilder::regularFieldLengthFollowsTheColumn_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("modifier");
    QTest::addColumn<int>("maxLength");
    // A DECIMAL gets two characters more than its digits: 12,2 gives 14 and 10 gives 12. The
    // second case shows that the extra two do not depend on the decimals being named.
    QTest::newRow("decimal 12,2") << "DECIMAL" << "12,2" << 14;
    QTest::newRow("decimal 10") << "DECIMAL" << "10" << 12;
    QTest::newRow("varchar 45") << "VARCHAR" << "45" << 45;
    // 32767 is the length that a Qt line edit starts with. It stays when the type takes no length
    // from its column, and when the length is not a number.
    QTest::newRow("integer keeps its own") << "INTEGER" << "11" << 32767;
    QTest::newRow("unreadable length") << "VARCHAR" << "long" << 32767;
}

void tst_NKFormBuilder::regularFieldLengthFollowsTheColumn()
{
    QFETCH(QString, type);
    QFETCH(QString, modifier);
    QFETCH(int, maxLength);
    QList<NKTestColumn> columns = NKTestInvoiceForms::invoiceColumns();
    columns[1].type = type;
    columns[1].modifier = modifier;
    // Replaces the standard columns before the build, which is when lengths and types are passed
    // to the fields. The list is a local copy, so other tests still get the standard columns.
    _forms->invoice()->defineColumns(columns);
    _forms->build();

    auto* number = _forms->field<DKRegularField>("xrfNumber");
    QCOMPARE(number->maxLength(), maxLength);
    QCOMPARE(number->type(), type);
}

void tst_NKFormBuilder::textFieldLengthFollowsTheColumn_data()
{
    QTest::addColumn<QString>("modifier");
    QTest::addColumn<QString>("format");
    QTest::addColumn<int>("maxLength");
    // The length counts for formats 3 and 5 alone among these rows. With format 1 the same 200 is
    // not taken over and the field reports 0, as it does when the column gives no length.
    QTest::newRow("plain text") << "200" << "3" << 200;
    QTest::newRow("base64 text") << "200" << "5" << 200;
    QTest::newRow("other format") << "200" << "1" << 0;
    QTest::newRow("no length") << "0" << "3" << 0;
}

void tst_NKFormBuilder::textFieldLengthFollowsTheColumn()
{
    QFETCH(QString, modifier);
    QFETCH(QString, format);
    QFETCH(int, maxLength);
    QList<NKTestColumn> columns = NKTestInvoiceForms::invoiceColumns();
    columns[10].modifier = modifier;
    columns[10].format = format;
    _forms->invoice()->defineColumns(columns);
    _forms->build();

    QCOMPARE(_forms->field<DKTextField>("xtxNotes")->maxLength(), maxLength);
}

void tst_NKFormBuilder::defaultsOfTheColumns()
{
    // Three defaults are set here. Those checked for date, time, copies, paid and currency come
    // with invoiceColumns().
    QList<NKTestColumn> columns = NKTestInvoiceForms::invoiceColumns();
    columns[0].defaultText = QStringLiteral("100");
    columns[1].defaultText = QStringLiteral("B-0");
    columns[10].defaultText = QStringLiteral("Sin notas");
    _forms->invoice()->defineColumns(columns);
    _forms->build();

    // Shown at once: the key, dates, times and whole numbers.
    QCOMPARE(_forms->field<DKPrimaryKey>("xpkInvoice")->text(), QStringLiteral("100"));
    QCOMPARE(_forms->field<DKDateField>("xdfDate")->date(), QDate(2024, 2, 29));
    QCOMPARE(_forms->field<DKTimeField>("xtfTime")->currentValue(), QStringLiteral("08:30:00"));
    QCOMPARE(_forms->field<DKIntegerField>("xifCopies")->value(), 2);
    // Kept for the next new record: the others.
    auto* number = _forms->field<DKRegularField>("xrfNumber");
    QCOMPARE(number->defaultData(), QStringLiteral("B-0"));
    QVERIFY(number->text().isEmpty());
    auto* paid = _forms->field<DKBooleanField>("xbfPaid");
    QVERIFY(paid->defaultValue());
    // The default is true and yet the box is clear: the two are stored apart, so a build does not
    // mark an invoice as paid.
    QVERIFY(!paid->isChecked());
    QCOMPARE(_forms->field<DKForeignComboField>("xcfCurrency")->defaultData(), QStringLiteral("1"));
    auto* notes = _forms->field<DKTextField>("xtxNotes");
    QCOMPARE(notes->defaultData(), QStringLiteral("Sin notas"));
    QVERIFY(notes->toPlainText().isEmpty());
}

void tst_NKFormBuilder::unreadableDefaultsLeaveTheFieldsAsTheyWere()
{
    QList<NKTestColumn> columns = NKTestInvoiceForms::invoiceColumns();
    columns[4].defaultText = QStringLiteral("CURRENT");
    columns[5].defaultText = QStringLiteral("NOW");
    columns[6].defaultText = QStringLiteral("many");
    _forms->invoice()->defineColumns(columns);
    // Makes the designed fields before the build, so that they can be given values which the build
    // should then keep or change.
    _forms->invoice()->activateInit();
    auto* date = _forms->field<DKDateField>("xdfDate");
    auto* time = _forms->field<DKTimeField>("xtfTime");
    auto* copies = _forms->field<DKIntegerField>("xifCopies");
    date->setDate(QDate(2023, 5, 6));
    time->setCurrentValue(QStringLiteral("11:12:13"));
    copies->setValue(5);
    _forms->build();

    QCOMPARE(date->date(), QDate(2023, 5, 6));
    // A date text that cannot be read is not stored as a default either, so a new record does not
    // get an invalid date from it.
    QVERIFY(!date->defaultData().isValid());
    QCOMPARE(time->currentValue(), QStringLiteral("11:12:13"));
    // The whole number differs from date and time: a default that is no number sets it to 0, and
    // the 5 given above is lost.
    QCOMPARE(copies->value(), 0);
}

// Whether a field may stay empty comes from its column: the number may not, the customer name may.
// Key fields take whole numbers without a sign, so 41 passes and -4 does not.
void tst_NKFormBuilder::keyFieldsFollowTheirColumnsAndTheContextRule()
{
    _forms->build();
    auto* account = _forms->field<DKForeignTextField>("xftAccount");
    QVERIFY(!account->nullAllowed());
    QVERIFY(accepts(account->customValidator(), QStringLiteral("41")));
    QVERIFY(!accepts(account->customValidator(), QStringLiteral("-4")));

    // The context takes 0 to 255 and is never empty, whatever its column.
    auto* context = _forms->field<DKForeignTextField>("xftContext");
    QVERIFY(!context->nullAllowed());
    QCOMPARE(context->defaultData(), QStringLiteral("1"));
    // Both ends of the range are tested, with 256 as the first value past it.
    QVERIFY(accepts(context->customValidator(), QStringLiteral("0")));
    QVERIFY(accepts(context->customValidator(), QStringLiteral("255")));
    QVERIFY(!accepts(context->customValidator(), QStringLiteral("256")));

    auto* number = _forms->field<DKRegularField>("xrfNumber");
    QVERIFY(!number->nullAllowed());
    QVERIFY(_forms->field<DKRegularField>("xrfCustomerName")->nullAllowed());
    QVERIFY(accepts(_forms->field<DKRegularField>("xrfAmount")->customValidator(),
                    QStringLiteral("12.50")));
    // A decimal comma is the user's decimal point; the column holds 2 decimals.
    QVERIFY(accepts(_forms->field<DKRegularField>("xrfAmount")->customValidator(),
                    QStringLiteral("12,50")));
    QVERIFY(!accepts(_forms->field<DKRegularField>("xrfAmount")->customValidator(),
                     QStringLiteral("12.505")));
}

void tst_NKFormBuilder::functionButtonsFollowKindAndRights_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("userType");
    QTest::addColumn<bool>("writeRead");
    QTest::addColumn<bool>("rights");
    // Enabled states of add, copy, schedule, export, print, delete, authorize,
    // hide and disable.
    QTest::addColumn<QList<bool>>("enabled");
    // Copied to int because QtTest wants each value to have exactly the type of its column, and
    // the column is declared as int.
    const int config = NKComponentBase::Config;
    const int process = NKComponentBase::Process;
    const int transaction = NKComponentBase::Transaction;
    QTest::newRow("every right") << transaction << 0 << true << true
                                 << QList<bool>{true, true, true, true, true, true, true, true, true};
    // Config forms lose add, copy, delete, hide and disable, even with every right granted.
    // Schedule, export, print and authorize stay on.
    QTest::newRow("config form") << config << 0 << true << true
                                 << QList<bool>{false, false, true, true, true, false, true, false,
                                                false};
    // Process forms lose less: delete and disable go, all else stays.
    QTest::newRow("process form") << process << 0 << true << true
                                  << QList<bool>{true, true, true, true, true, false, true, true,
                                                 false};
    // With writeRead false, user type 2 keeps export, print and authorize, although the access
    // list grants everything.
    QTest::newRow("reader with a read-only form")
        << transaction << 2 << false << true
        << QList<bool>{false, false, false, true, true, false, true, false, false};
    // The same read-only form for user type 1 has all nine buttons on, so for this user writeRead
    // makes no difference.
    QTest::newRow("administrator with a read-only form")
        << transaction << 1 << false << true
        << QList<bool>{true, true, true, true, true, true, true, true, true};
    // The access list refuses all nine entries, yet authorize and hide stay on, so these two do
    // not depend on it here. Authorize is on in every row of this table.
    QTest::newRow("no rights") << transaction << 0 << true << false
                               << QList<bool>{false, false, false, false, false, false, true, true,
                                              false};
}

void tst_NKFormBuilder::functionButtonsFollowKindAndRights()
{
    QFETCH(int, type);
    QFETCH(int, userType);
    QFETCH(bool, writeRead);
    QFETCH(bool, rights);
    QFETCH(QList<bool>, enabled);
    // The old forms have to go first. A plain assignment would build the new set before destroying
    // the old one, and for a moment the window would hold two forms of each name.
    _forms.reset();
    _forms = std::make_unique<NKTestInvoiceForms>(*_host, type);
    _host->setUserType(userType);
    const QString granted = rights ? QStringLiteral("1") : QStringLiteral("0");
    // Nine grants follow two leading entries, as many as there are buttons in the table. User
    // type, access list and writeRead are all set before the build, which decides the state of the
    // buttons.
    _host->setAccessList(NKTestInvoiceForms::invoiceName,
                         {QString(), QString(), granted, granted, granted, granted, granted,
                          granted, granted, granted, granted});
    _forms->invoice()->writeRead = writeRead;
    _forms->build();

    NKComponentFunctionPanel* panel = _forms->invoice()->functionPanel();
    const QList<QWidget*> buttons = {panel->pbtAdd,    panel->pbtCopy,      panel->pbtSchedule,
                                     panel->pbtExport, panel->pbtPrint,     panel->pbtDelete,
                                     panel->pbtAuthorize, panel->pbtHide, panel->pbtDisable};
    QList<bool> actual;
    for (QWidget* button : buttons)
        actual << button->isEnabled();
    QCOMPARE(actual, enabled);
    // Config forms hide their key field. isHidden tells whether the field itself was hidden,
    // whereas isVisible would be false for every field here because the form is never shown.
    QCOMPARE(_forms->field<DKPrimaryKey>("xpkInvoice")->isHidden(), type == NKComponentBase::Config);
}

void tst_NKFormBuilder::readOnlyFieldsAreSwitchedOff()
{
    // The second entry of the access list names the columns that the user may not change,
    // separated by commas. The list has an empty name after fldNumber, which must not upset the
    // rest, and it names codInvoice, which has no effect on the key field.
    _host->setAccessList(NKTestInvoiceForms::invoiceName,
                         {QString(),
                          QStringLiteral("fldNumber,,fldDate,codAccount,txtNotes,fldCopies,fldPaid,"
                                         "codCurrency,codVoucher,fldTime,codInvoice")});
    _forms->build();

    // Number, copies and notes become read-only but remain enabled, so their content can still be
    // selected and copied. Date, time, check box and the fields for other forms are disabled as a
    // whole.
    auto* number = _forms->field<DKRegularField>("xrfNumber");
    QVERIFY(number->isReadOnly());
    QVERIFY(number->isEnabled());
    QVERIFY(_forms->field<DKIntegerField>("xifCopies")->isReadOnly());
    QVERIFY(_forms->field<DKTextField>("xtxNotes")->isReadOnly());
    QVERIFY(!_forms->field<DKDateField>("xdfDate")->isEnabled());
    QVERIFY(!_forms->field<DKTimeField>("xtfTime")->isEnabled());
    QVERIFY(!_forms->field<DKBooleanField>("xbfPaid")->isEnabled());
    QVERIFY(!_forms->field<DKForeignTextField>("xftAccount")->isEnabled());
    QVERIFY(!_forms->field<DKForeignComboField>("xcfCurrency")->isEnabled());
    QVERIFY(!_forms->field<DKForeignComponent>("xfcVoucher")->isEnabled());
    // Fields not named, and the key, stay as they were.
    QVERIFY(!_forms->field<DKRegularField>("xrfCustomerName")->isReadOnly());
    QVERIFY(_forms->field<DKForeignTextField>("xftContext")->isEnabled());
    QVERIFY(_forms->field<DKPrimaryKey>("xpkInvoice")->isEnabled());
    QVERIFY(!_forms->field<DKPrimaryKey>("xpkInvoice")->isReadOnly());
}

// Tool forms keep the layout they were designed with and get no bars or tabs. Their fields are
// still bound to the columns, as the mapper section of the number field shows.
void tst_NKFormBuilder::toolFormsKeepTheirDesign()
{
    _forms.reset();
    _forms = std::make_unique<NKTestInvoiceForms>(*_host, NKComponentBase::Tool);
    _forms->build();
    NKTestRecordForm* tool = _forms->invoice();
    QCOMPARE(tool->layout()->objectName(), QStringLiteral("grlForm"));
    QVERIFY(!tool->commandBar());
    QVERIFY(!tool->functionPanel());
    QVERIFY(!tool->detailTab());
    QCOMPARE(tool->widgetMapper()->mappedSection(_forms->field<DKRegularField>("xrfNumber")), 1);
}

void tst_NKFormBuilder::gridEditorsFollowTheDelegateList()
{
    _forms->build();
    NKTestLineForm* lines = _forms->lines();
    DKDetailView* grid = lines->detailView();
    QStandardItemModel* model = lines->componentObjectModel();
    // Entry n of the list belongs to column n. In an entry with details, the part before the colon
    // chooses the editor, and the rest names the other form and, here, the filter to search with.
    QCOMPARE(lines->delegates(),
             (QStringList{"Hide", "Hide", "ForeignText : FormTestItem,IsProduct", "String",
                          "UInteger"}));
    // Hidden columns are also marked in the header item, so code that has the model but not the
    // view can tell them apart.
    for (int column : {0, 1}) {
        QVERIFY(grid->isColumnHidden(column));
        QCOMPARE(model->horizontalHeaderItem(column)->data(NKItemRoles::HiddenColumnRole)
                     .toString(),
                 QStringLiteral("1"));
    }
    QVERIFY(!grid->isColumnHidden(2));
    // Editors that look into other forms are kept in maps by column number as well, so they can be
    // found without asking the grid.
    QCOMPARE(lines->foreignTextDelegates().keys(), QList<int>{2});
    QVERIFY(lines->foreignComboDelegates().isEmpty());
    QCOMPARE(grid->itemDelegateForColumn(2), lines->foreignTextDelegates().value(2));
    QCOMPARE(grid->itemDelegateForColumn(3)->metaObject()->className(), "LKString");
    QCOMPARE(grid->itemDelegateForColumn(4)->metaObject()->className(), "LKInteger");

    // The key cell looks its key up in the item form, with the filter.
    lines->appendObjectRow({"1", "7", "55", "Tornillo", "2"}, QStringLiteral("E"));
    // The row belongs to invoice 7. Master key and filter are set to match, so that the proxy lets
    // it through.
    lines->setMasterKeys({QString(), QStringLiteral("7")}, 2);
    lines->componentProxyModel()->setFilterFixedString(QStringLiteral("7"));
    auto* itemForm = _host->addTestComponent(QStringLiteral("FormTestItem"), NKComponentBase::Register,
                                             QStringLiteral("tstItem"));
    // The item form answers yes for key 55 whatever filter it is asked about. The name of the
    // filter is therefore checked on its own, through requestsAsked.
    itemForm->setHandler([](const QString&, const QVariant& key) { return key.toString() == "55"; });
    itemForm->setAutomaticBrowse(false);
    itemForm->markDefined();
    itemForm->markDataReceived();
    LKForeignText* keyCell = lines->foreignTextDelegates().value(2);
    // Stands in for a user typing a key in the cell. "0,2" is row 0, column 2, and it returns in
    // SenderWidget, so the answer can be led back to that cell.
    emit keyCell->searchRequested(QStringLiteral("IsProduct"), QStringLiteral("FormTestItem"),
                                  QStringLiteral("0,2"), QStringLiteral("55"), true);
    QCOMPARE(itemForm->requestsAsked, QStringList{"IsProduct"});
    // The lookup must be the one request sent, so nothing in the setup of the item form may send
    // its own.
    QCOMPARE(_host->sentRequests().size(), 1);
    const QString lookup = _host->sentRequests().value(0);
    QCOMPARE(NKTestDocument::elementText(lookup, "SenderWidget"), QStringLiteral("0,2"));
    QCOMPARE(NKTestDocument::elementText(lookup, "Table"), QStringLiteral("tstItem"));
}

void tst_NKFormBuilder::gridEditorForEachEntry_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("editor");
    QTest::newRow("unsigned") << "UInteger" << "LKInteger";
    QTest::newRow("integer") << "Integer" << "LKInteger";
    // The form named here is not loaded in this test, and the column still gets its combo editor.
    QTest::newRow("combo") << "ForeignCombo : FormCurrency,ALL,LABEL,0" << "LKForeignCombo";
    QTest::newRow("key") << "ForeignText : FormPurchasesLedger" << "LKForeignText";
    QTest::newRow("text") << "String" << "LKString";
    QTest::newRow("date") << "Date" << "LKDate";
    QTest::newRow("yes or no") << "Bool" << "LKBool";
    QTest::newRow("decimal") << "Double" << "LKDouble";
    // An entry has to match as a whole: Boolean does not count as Bool, and string with a small
    // letter does not count as String. Unknown entries leave the column without an editor of its
    // own.
    QTest::newRow("whole words only") << "Boolean" << "";
    QTest::newRow("case matters") << "string" << "";
    QTest::newRow("unknown") << "Percent" << "";
}

void tst_NKFormBuilder::gridEditorForEachEntry()
{
    QFETCH(QString, entry);
    QFETCH(QString, editor);
    NKTestHookedForm* form = gridForm({entry});
    // The grid returns null for a column without its own delegate, which the check turns into an
    // empty class name, the value expected for unknown entries.
    const QAbstractItemDelegate* delegate = form->detailView()->itemDelegateForColumn(0);
    QCOMPARE(delegate ? QString::fromLatin1(delegate->metaObject()->className()) : QString(),
             editor);
    // The two maps take in their own kind of editor and no other, so other entries must appear in
    // neither.
    QCOMPARE(form->foreignComboDelegates().contains(0), editor == QLatin1String("LKForeignCombo"));
    QCOMPARE(form->foreignTextDelegates().contains(0), editor == QLatin1String("LKForeignText"));
}

void tst_NKFormBuilder::foreignFieldEntriesAddAColumnOfTheirOwn_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("formLoaded");
    QTest::addColumn<QStringList>("dataForms");
    QTest::addColumn<QStringList>("metadataForms");
    const QStringList grid{QStringLiteral("FormTestGrid")};
    // The four parts after the colon are form, field, header text and kind. Data registers the
    // grid at the other form for its records, Metadata for its columns.
    QTest::newRow("data") << "ForeignField : FormTestStock, Quantity, En Stock, Data" << true
                          << grid << QStringList();
    QTest::newRow("metadata") << "ForeignField : FormTestStock, Code,Código de Barra,Metadata"
                              << true << QStringList() << grid;
    // The kind is compared with its exact letters: MetaData registers the grid nowhere, although
    // the column and its editor are still made.
    QTest::newRow("kind spelt otherwise") << "ForeignField : FormTestStock, Code, Código, MetaData"
                                          << true << QStringList() << QStringList();
    QTest::newRow("form not loaded") << "ForeignField : FormMissing, Code, Código, Data" << false
                                     << QStringList() << QStringList();
}

void tst_NKFormBuilder::foreignFieldEntriesAddAColumnOfTheirOwn()
{
    QFETCH(QString, entry);
    QFETCH(bool, formLoaded);
    QFETCH(QStringList, dataForms);
    QFETCH(QStringList, metadataForms);
    // The stock form is loaded in all rows, also in the one that names FormMissing. Its empty
    // lists there show that the grid did not register at the wrong form.
    NKTestComponent* stock = _host->addTestComponent(QStringLiteral("FormTestStock"),
                                                     NKComponentBase::Register);
    NKTestHookedForm* form = gridForm({QStringLiteral("Hide"), entry, QStringLiteral("String")});
    QStandardItemModel* model = form->componentObjectModel();

    // The column keeps its place whether its form is loaded or not: the
    // columns after it are read by position.
    QCOMPARE(model->columnCount(), 6);
    QCOMPARE(stock->registeredDataComponent(), dataForms);
    QCOMPARE(stock->registeredMetadataComponent(), metadataForms);
    QStandardItem* header = model->horizontalHeaderItem(1);
    // Takes the third part of the entry, counted from 0, and trims it: "FormTestStock, Quantity,
    // En Stock, Data" gives "En Stock".
    QCOMPARE(header->text(), entry.section(QLatin1Char(','), 2, 2).simplified());
    // The values belong to another form, so the column is marked as local and as not to be saved
    // with the line.
    QCOMPARE(header->data(NKItemRoles::NotSavedRole).toString(), QStringLiteral("1"));
    QCOMPARE(header->data(NKItemRoles::LocalColumnRole).toString(), QStringLiteral("1"));
    QCOMPARE(model->headerData(2, Qt::Horizontal, NKItemRoles::FieldNameRole).toString(),
             QStringLiteral("codInvoice"));
    const QAbstractItemDelegate* editor = form->detailView()->itemDelegateForColumn(1);
    QCOMPARE(editor ? QString::fromLatin1(editor->metaObject()->className()) : QString(),
             formLoaded ? QStringLiteral("LKString") : QString());
    // Without its form nothing fills the column: its cells stay empty and
    // closed to typing.
    QCOMPARE(header->data(NKItemRoles::ReadOnlyRole).toString(),
             formLoaded ? QString() : QStringLiteral("1"));
    // A blank row is enough to see how the build prepares a cell of the added column.
    form->appendRow();
    QStandardItem* cell = model->item(0, 1);
    QVERIFY(cell);
    QCOMPARE(cell->text(), QString());
    QCOMPARE(cell->isEditable(), formLoaded);
}

void tst_NKFormBuilder::base64TextCellsTakeOnlySafeCharacters()
{
    NKTestHookedForm* form = gridForm({"Hide", "Hide", "Hide", "String", "UInteger"});
    form->appendObjectRow({"1", "7", "55", "Tornillo", "2"}, QStringLiteral("E"));
    DKDetailView* grid = form->detailView();
    // The index comes from the grid's own model, the proxy, because a delegate works with indexes
    // of the model that the view shows.
    const QModelIndex cell = grid->model()->index(0, 3);
    // The editor is a child of the viewport but is owned here. It is destroyed at the end of the
    // test, before the grid, and leaves its parent by itself.
    std::unique_ptr<QWidget> editor(grid->itemDelegateForColumn(3)->createEditor(
        grid->viewport(), QStyleOptionViewItem(), cell));
    auto* field = qobject_cast<DKRegularField*>(editor.get());
    QVERIFY(field);
    // Accented letters, digits, spaces and the signs _ @ . - pass, while the bar and the
    // apostrophe are refused, although the column's own pattern would take both.
    QVERIFY(accepts(field->customValidator(), QStringLiteral("Ñandú 7 tornillo_x@y.z-2")));
    QVERIFY(!accepts(field->customValidator(), QStringLiteral("a|b")));
    QVERIFY(!accepts(field->customValidator(), QStringLiteral("O'Brien")));
}

void tst_NKFormBuilder::editedGridCellsAreDecoratedAgain()
{
    NKTestHookedForm* form = gridForm({"Hide", "Hide", "Hide", "String", "Bool"});
    // The format is put on the header item after the build has made it and before the row is
    // added, so the cell is decorated with it from the start.
    form->componentObjectModel()->horizontalHeaderItem(4)->setData(QStringLiteral("12"),
                                                                  NKItemRoles::FormatRole);
    form->appendObjectRow({"1", "7", "55", "Tornillo", "0"}, QStringLiteral("E"));
    QStandardItem* taxed = form->componentObjectModel()->item(0, 4);
    QVERIFY(taxed->icon().isNull());
    // Writes the stored value alone, as an edit would. The form has to notice and set the icon,
    // while the text stays empty because the icon shows the state.
    taxed->setData(true, NKItemRoles::ValueRole);
    QVERIFY(!taxed->icon().isNull());
    QVERIFY(taxed->text().isEmpty());
    // Other columns are left as they are.
    QStandardItem* description = form->componentObjectModel()->item(0, 3);
    // In a String column the same kind of change leaves the shown text behind: the value is now
    // Tuerca, the text still Tornillo.
    description->setData(QStringLiteral("Tuerca"), NKItemRoles::ValueRole);
    QCOMPARE(description->text(), QStringLiteral("Tornillo"));
    QVERIFY(description->icon().isNull());
}

void tst_NKFormBuilder::barsAndFieldsReachTheForm()
{
    _forms->build();
    NKTestRecordForm* invoice = _forms->invoice();
    // The spy has to exist before the button is pressed, as it records only what is emitted from
    // then on.
    QSignalSpy status(invoice, &NKComponentBase::changeStatusBarText);
    QVERIFY(NKTestButtons::pressAccept(invoice));
    // The save starts by checking the form; its empty key stops it.
    QCOMPARE(status.value(0).value(0).toString(),
             QStringLiteral("Efectuando validación de datos del componente 'FormTestInvoice title'"));
    // Also makes sure that the lookup further down is request 0 in the list.
    QVERIFY(_host->sentRequests().isEmpty());

    auto* account = _forms->field<DKForeignTextField>("xftAccount");
    // Added to the window before the signal is emitted, because the request is made out for the
    // form that the field refers to.
    auto* accountForm = _host->addTestComponent(QStringLiteral("FormTestAccount"),
                                                NKComponentBase::Register,
                                                QStringLiteral("tstAccount"));
    Q_UNUSED(accountForm);
    emit account->searchRequested(QStringLiteral("41"), true);
    const QString lookup = _host->sentRequests().value(0);
    QCOMPARE(NKTestDocument::elementText(lookup, "SenderWidget"), QStringLiteral("xftAccount"));
    QCOMPARE(NKTestDocument::elementText(lookup, "Key"), QStringLiteral("41"));
    QCOMPARE(NKTestDocument::elementText(lookup, "Role"), QStringLiteral("Label"));

    auto* voucher = _forms->field<DKForeignComponent>("xfcVoucher");
    _host->addTestComponent(QStringLiteral("FormTestVoucher"), NKComponentBase::Register,
                            QStringLiteral("tstVoucher"));
    // Key 0 means that no voucher is chosen, so the click must send nothing and the count stays at
    // 1, the earlier lookup.
    voucher->setCurrentValue(QStringLiteral("0"));
    voucher->click();
    QCOMPARE(_host->sentRequests().size(), 1);
    voucher->setCurrentValue(QStringLiteral("9"));
    voucher->click();
    const QString opening = _host->sentRequests().value(1);
    // Opening a record asks for it with the role Complete, whereas the lookup above asked with
    // Label. SenderWidget names the field in both, so that the answer finds its way back.
    QCOMPARE(NKTestDocument::elementText(opening, "Role"), QStringLiteral("Complete"));
    QCOMPARE(NKTestDocument::elementText(opening, "Key"), QStringLiteral("9"));
    QCOMPARE(NKTestDocument::elementText(opening, "Table"), QStringLiteral("tstVoucher"));
    QCOMPARE(NKTestDocument::elementText(opening, "SenderWidget"), QStringLiteral("xfcVoucher"));
}

// The stack starts at a maximum width of 0, so a page would stay unseen if adding it did not raise
// that limit. Pages keep the order in which they were added.
void tst_NKFormBuilder::stackPagesWidenTheExtraStack()
{
    _forms->build();
    NKTestRecordForm* invoice = _forms->invoice();
    auto* stack = invoice->findChild<QStackedWidget*>(QStringLiteral("stwExtra"));
    QWidget* first = invoice->addStackPage();
    QWidget* second = invoice->addStackPage();
    QCOMPARE(stack->count(), 2);
    QCOMPARE(stack->widget(0), first);
    QCOMPARE(stack->widget(1), second);
    QVERIFY(stack->maximumWidth() > 0);
    // A new page brings its own grid layout, without spacing, so callers can put widgets in it
    // straight away.
    auto* layout = qobject_cast<QGridLayout*>(first->layout());
    QVERIFY(layout);
    QCOMPARE(layout->spacing(), 0);
    QCOMPARE(layout->sizeConstraint(), QLayout::SetMinimumSize);
}

QTEST_MAIN(tst_NKFormBuilder)
#include "tst_nkformbuilder.moc"
