/*
 * Plays the server's answers and the user's picks into a small set of invoice forms, then compares
 * fields, grid cells, logs and outgoing requests with what is expected. An answer is simulated by
 * calling setForeignKey on the invoice or its lines with a status, a text, a sender, a key, a role
 * and modifiers, and a pick by emitting the search panel's signals. The host window collects log
 * entries and sent requests, so no real server takes part. Tests that need another form register
 * it with the host first and call build on the invoice forms afterwards.
 */
#include "DKDetailView.h"
#include "DKFieldStatus.h"
#include "DKForeignComponent.h"
#include "DKForeignTextField.h"
#include "DKPrimaryKey.h"
#include "LKForeignText.h"
#include "NKComponentCommandBar.h"
#include "NKItemRoles.h"
#include "NKSearchPanel.h"
#include "NKTestDocument.h"
#include "NKTestInvoiceForms.h"
#include "NKTestMainWindow.h"
#include "NKVersion.h"
#include "QKSortFilterProxyModel.h"

#include <QLineEdit>
#include <QScreen>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QtTest>

#include <memory>

namespace {

const QString accountName = QStringLiteral("FormTestAccount");

// A record's first item: its key and six modifiers 0 to 5.
QStandardItem* record(const QString& key)
{
    auto* item = new QStandardItem(key);
    // The key is stored twice, as the text shown and under ValueRole, because the tests read a
    // picked key from the role and not from the text.
    item->setData(key, NKItemRoles::ValueRole);
    // The six modifiers take consecutive roles starting at ModifierRole. Key 421 with these values
    // is later expected back from childKeys as "421,0,1,2,3,4,5".
    for (int modifier = 0; modifier < 6; ++modifier)
        item->setData(QString::number(modifier), NKItemRoles::ModifierRole + modifier);
    return item;
}

// Builds one row in the column order that addAccountForm defines: key, name, code. The items have
// no owner until appendRow hands them to a model or a parent item.
QList<QStandardItem*> accountRow(const QString& key, const QString& name, const QString& code)
{
    return QList<QStandardItem*>{record(key)} + NKTestHookedForm::valueItems({name, code});
}

} // namespace

// The keys a form holds of other forms' records: lookups, the search panel,
// opening a linked record, master keys and record trees.
class tst_NKForeignKeys : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init and cleanup around each test function and around each of its data rows,
    // so no row sees forms or log entries left by another.
    void init();
    void cleanup();

    void gridCellAnswers_data();
    void gridCellAnswers();
    void answerForAMissingFieldIsLogged_data();
    void answerForAMissingFieldIsLogged();
    void fieldAnswers_data();
    void fieldAnswers();
    void completeAnswerOpensTheLinkedRecord_data();
    void completeAnswerOpensTheLinkedRecord();
    void goneLinkedRecordOpensNothing();
    void searchPanelOpensBesideTheField_data();
    void searchPanelOpensBesideTheField();
    void pickedKeyFillsTheField();
    void pickedKeyFillsTheGridCellAndIsLookedUp();
    void searchPanelForAFormNotLoadedDoesNothing();
    void masterKeysAlongTheChain();
    void recordTrees();
    void labelAndBrowseMaps();

private:
    NKTestHookedForm* addAccountForm();
    void showInvoice(const QPoint& position);

    std::unique_ptr<NKTestMainWindow> _host;
    std::unique_ptr<NKTestInvoiceForms> _forms;
    // These forms are created with plain new and deleted in cleanup. A QPointer turns null when
    // its form is destroyed elsewhere, and deleting null does nothing, so a form is not deleted
    // twice.
    QList<QPointer<NKTestHookedForm>> _extraForms;
};

void tst_NKForeignKeys::init()
{
    // The host comes first because the invoice forms are constructed with a reference to it.
    _host = std::make_unique<NKTestMainWindow>();
    _forms = std::make_unique<NKTestInvoiceForms>(*_host);
}

void tst_NKForeignKeys::cleanup()
{
    // Teardown runs in the reverse order: the invoice forms, then the extra forms, and the host
    // last, since the forms were set up against that host.
    _forms.reset();
    for (const QPointer<NKTestHookedForm>& form : qAsConst(_extraForms))
        delete form;
    _extraForms.clear();
    _host.reset();
}

// Registers a form holding four account records, one of them nested. The caller may use the
// returned pointer but must not delete it, as cleanup does that through _extraForms.
NKTestHookedForm* tst_NKForeignKeys::addAccountForm()
{
    auto* accounts = new NKTestHookedForm(accountName, NKComponentBase::Register,
                                          QStringLiteral("tstAccount"));
    _extraForms << accounts;
    _host->addComponent(accounts);
    accounts->setAutomaticBrowse(false);
    accounts->defineColumns(QStringList{"codAccount", "fldName", "fldCode"});
    accounts->markDataReceived();
    QStandardItemModel* set = accounts->componentSetModel();
    // These properties name the columns behind the two maps checked in labelAndBrowseMaps. Key 421
    // should give "Banco Uno" through fldName and "1.2.1" through fldCode.
    set->setProperty("LabelField", QStringLiteral("fldName"));
    set->setProperty("BrowseField", QStringLiteral("fldCode"));
    set->appendRow(accountRow(QStringLiteral("41"), QStringLiteral("Caja"), QStringLiteral("1.1")));
    set->appendRow(accountRow(QStringLiteral("42"), QStringLiteral("Bancos"), QStringLiteral("1.2")));
    set->appendRow(accountRow(QStringLiteral("43"), QStringLiteral("Ventas"), QStringLiteral("1.3")));
    // Bancos holds a sub-account.
    set->item(1, 0)->appendRow(
        accountRow(QStringLiteral("421"), QStringLiteral("Banco Uno"), QStringLiteral("1.2.1")));
    return accounts;
}

// Needs build to have been called. The wait matters because visibility checks and global positions
// depend on a window that is really on screen. A failed QVERIFY leaves only this helper, so the
// calling test goes on, though it is already marked as failed.
void tst_NKForeignKeys::showInvoice(const QPoint& position)
{
    NKTestRecordForm* invoice = _forms->invoice();
    invoice->move(position);
    invoice->show();
    QVERIFY(QTest::qWaitForWindowExposed(invoice));
}

void tst_NKForeignKeys::gridCellAnswers_data()
{
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("role");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("valid");
    QTest::newRow("found by the grid") << "1" << "Browse" << "Tuerca" << "1";
    QTest::newRow("found by a key cell") << "1" << "Label" << "Tuerca" << "1";
    // The text passed in is "Tuerca" here too, but for a key not found the cell must show the key
    // itself followed by the notice.
    QTest::newRow("not found") << "0" << "Browse" << "56 - No válido" << "0";
}

void tst_NKForeignKeys::gridCellAnswers()
{
    QFETCH(QString, status);
    QFETCH(QString, role);
    QFETCH(QString, text);
    QFETCH(QString, valid);
    _forms->build();
    NKTestLineForm* lines = _forms->lines();
    // Lines of two invoices; the grid shows those of invoice 7.
    for (int row = 0; row < 6; ++row)
        lines->appendObjectRow({QString::number(row), row % 2 ? "7" : "8", "56", "Tuerca", "1"},
                               QStringLiteral("E"));
    lines->componentProxyModel()->setFilterFixedString(QStringLiteral("7"));

    // For a detail form the sender is "row,column" as counted in the filtered grid, so it has to
    // be mapped back to the source row before the cell is changed.
    lines->setForeignKey(status, QStringLiteral("Tuerca"), QStringLiteral("2,2"),
                         QStringLiteral("56"), role, QString());
    // Row 2 of the grid is row 5 of the lines.
    QStandardItem* cell = lines->componentObjectModel()->item(5, 2);
    QCOMPARE(cell->text(), text);
    QCOMPARE(cell->data(NKItemRoles::ValidRole).toString(), valid);
    // The background also carries the result: white for a valid key, a reddish tint for one not
    // found.
    QCOMPARE(cell->background().color(),
             valid == "1" ? QColor(255, 255, 255) : QColor(236, 220, 216));
    // Source row 4 belongs to invoice 8 and must keep its bare key, which shows that the answer
    // reached one cell and not its neighbour.
    QCOMPARE(lines->componentObjectModel()->item(4, 2)->text(), QStringLiteral("56"));
}

void tst_NKForeignKeys::answerForAMissingFieldIsLogged_data()
{
    QTest::addColumn<bool>("detail");
    QTest::addColumn<QString>("sender");
    // No lines are added in this test, so any grid position is out of range. The second row has a
    // sender that cannot be split into a row and a column.
    QTest::newRow("grid cell out of the grid") << true << "9,2";
    QTest::newRow("unreadable position") << true << "fila";
    QTest::newRow("field not on the form") << false << "xftMissing";
    QTest::newRow("no sender") << false << "";
}

void tst_NKForeignKeys::answerForAMissingFieldIsLogged()
{
    QFETCH(bool, detail);
    QFETCH(QString, sender);
    _forms->build();
    // Both branches are cast to the shared base because the conditional operator needs one common
    // type. The lines take a grid position as sender, the invoice a field name.
    NKTestHookedForm* form = detail ? static_cast<NKTestHookedForm*>(_forms->lines())
                                    : static_cast<NKTestHookedForm*>(_forms->invoice());
    form->setForeignKey(QStringLiteral("1"), QStringLiteral("Caja"), sender, QStringLiteral("41"),
                        QStringLiteral("Label"), QString());
    // Exactly one entry is expected, with the sender quoted as it came. An empty sender is
    // therefore an error for the Label role, while completeAnswerOpensTheLinkedRecord accepts one
    // for the Complete role.
    QCOMPARE(_host->logEntries(),
             (QList<QPair<QString, int>>{
                 {QStringLiteral("No se pudo encontrar ForeignTextField '%1'").arg(sender), 1}}));
}

void tst_NKForeignKeys::fieldAnswers_data()
{
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("fieldKey");
    QTest::addColumn<int>("fieldStatus");
    QTest::addColumn<QString>("label");
    // The answer is for key 41 in all rows; fieldKey is what the field holds when it arrives. An
    // expected status of 2 is the Searching state set before the answer, so it means that nothing
    // changed.
    QTest::newRow("found") << "1" << "41" << 1 << "Caja";
    QTest::newRow("not found") << "0" << "41" << 0 << "No se encontró registro";
    // The field moved on to another key while the answer travelled.
    QTest::newRow("stale, found") << "1" << "42" << 2 << "Buscando...";
    // A field emptied in the meantime counts as stale too: a late "not found" for 41 must not mark
    // the empty field as wrong.
    QTest::newRow("stale, cleared") << "0" << "" << 2 << "Buscando...";
}

void tst_NKForeignKeys::fieldAnswers()
{
    QFETCH(QString, status);
    QFETCH(QString, fieldKey);
    QFETCH(int, fieldStatus);
    QFETCH(QString, label);
    _forms->build();
    auto* account = _forms->field<DKForeignTextField>("xftAccount");
    account->setCurrentValue(fieldKey);
    // Status and label are set after the value, so this is the exact state that the stale rows
    // must find untouched.
    account->setStatus(DKForeignTextField::Searching);
    account->setLabel(QStringLiteral("Buscando..."));
    _forms->invoice()->setForeignKey(status, QStringLiteral("Caja"), QStringLiteral("xftAccount"),
                                     QStringLiteral("41"), QStringLiteral("Label"), QString());
    QCOMPARE(account->status(), fieldStatus);
    QCOMPARE(account->labelText(), label);
    // Dropping a stale answer is normal, and so is a key not found, so neither may leave a log
    // entry.
    QVERIFY(_host->logEntries().isEmpty());
}

void tst_NKForeignKeys::completeAnswerOpensTheLinkedRecord_data()
{
    QTest::addColumn<QString>("sender");
    QTest::addColumn<QString>("modifiers");
    QTest::addColumn<QList<int>>("loadedModifiers");
    QTest::addColumn<bool>("onTheVoucher");
    // When an answer brings fewer modifiers than needed, the rest come from the defaults by
    // position. "1,0" supplies the first two, and mid(2) supplies the defaults from the third
    // onwards.
    QList<int> completed = {1, 0};
    completed << NKVersion::defaultModifiers().mid(2);
    QTest::newRow("from its button") << "xfcVoucher" << "1,1,0,1,2,0"
                                     << QList<int>{1, 1, 0, 1, 2, 0} << true;
    QTest::newRow("fewer modifiers") << "xfcVoucher" << "1,0" << completed << true;
    // With no sender, the record is loaded into the form that got the answer, here the invoice,
    // instead of the linked voucher.
    QTest::newRow("without a button") << "" << "1,1,1,1,1,0" << QList<int>{1, 1, 1, 1, 1, 0}
                                      << false;
}

void tst_NKForeignKeys::completeAnswerOpensTheLinkedRecord()
{
    QFETCH(QString, sender);
    QFETCH(QString, modifiers);
    QFETCH(QList<int>, loadedModifiers);
    QFETCH(bool, onTheVoucher);
    auto* voucher = new NKTestHookedForm(QStringLiteral("FormTestVoucher"),
                                         NKComponentBase::Register, QStringLiteral("tstVoucher"));
    _extraForms << voucher;
    _host->addComponent(voucher);
    voucher->markDefined();
    voucher->createUI();
    _forms->build();
    NKTestRecordForm* invoice = _forms->invoice();
    // The spy is attached before the answer because the test counts the signal straight after the
    // call. It watches the invoice even in the rows where the voucher is loaded.
    QSignalSpy arrived(invoice, &NKComponentBase::dataArrived);

    // In the Complete role the text carries the whole record, its values split by "|", while the
    // modifiers are split by commas. Here it gives the three values "9", "V-9" and "2024-03-01".
    invoice->setForeignKey(QStringLiteral("1"), QStringLiteral("9|V-9|2024-03-01"), sender,
                           QStringLiteral("9"), QStringLiteral("Complete"), modifiers);
    NKTestHookedForm* loaded = onTheVoucher ? voucher : static_cast<NKTestHookedForm*>(invoice);
    QCOMPARE(loaded->editedValues.toStringList(), (QStringList{"9", "V-9", "2024-03-01"}));
    QCOMPARE(loaded->editedModifiers, loadedModifiers);
    NKComponentCommandBar* bar = loaded->commandBar();
    // The casts give the list a single element type, which the range loop needs to deduce it. A
    // record opened by its link cannot be browsed away from, but it can be accepted.
    for (QWidget* button : {static_cast<QWidget*>(bar->tbtFirst), static_cast<QWidget*>(bar->tbtPrevious),
                            static_cast<QWidget*>(bar->tbtNext), static_cast<QWidget*>(bar->tbtLast)})
        QVERIFY(!button->isEnabled());
    QVERIFY(bar->pbtAccept->isEnabled());
    QCOMPARE(arrived.size(), 1);
    // The signal names the form that received the record, which is the voucher in the first two
    // rows although the invoice emits it.
    QCOMPARE(arrived.at(0).at(0).toString(), loaded->componentName());
}

// The server no longer keeps the record a link names: nothing is loaded
// into the linked form and nobody is told it arrived; the user is told.
void tst_NKForeignKeys::goneLinkedRecordOpensNothing()
{
    auto* voucher = new NKTestHookedForm(QStringLiteral("FormTestVoucher"),
                                         NKComponentBase::Register, QStringLiteral("tstVoucher"));
    _extraForms << voucher;
    _host->addComponent(voucher);
    voucher->markDefined();
    voucher->createUI();
    _forms->build();
    NKTestRecordForm* invoice = _forms->invoice();
    QSignalSpy arrived(invoice, &NKComponentBase::dataArrived);
    QSignalSpy logged(invoice, &NKComponentBase::addLogEntry);

    // Status "0" with the Complete role means that the record is gone. The key is still passed, as
    // the warning quotes it.
    invoice->setForeignKey(QStringLiteral("0"), QString(), QStringLiteral("xfcVoucher"), QStringLiteral("9"),
                           QStringLiteral("Complete"), QString());
    // An invalid QVariant shows that no values, not even an empty list, were handed to the
    // voucher.
    QVERIFY(!voucher->editedValues.isValid());
    QCOMPARE(arrived.size(), 0);
    QCOMPARE(logged.size(), 1);
    QCOMPARE(logged.at(0).at(0).toString(), QString("No se encontró el registro 9 en el servidor."));
    QCOMPARE(logged.at(0).at(1).toInt(), int(NKComponentBase::WarningMessage));
}

void tst_NKForeignKeys::searchPanelOpensBesideTheField_data()
{
    QTest::addColumn<bool>("nearTheEdge");
    QTest::newRow("room to the right and below") << false;
    QTest::newRow("near the bottom right corner") << true;
}

void tst_NKForeignKeys::searchPanelOpensBesideTheField()
{
    QFETCH(bool, nearTheEdge);
    NKTestHookedForm* accounts = addAccountForm();
    _forms->build();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    auto* account = _forms->field<DKForeignTextField>("xftAccount");
    // The invoice is shown before anything is measured, so that the field's offset and width come
    // from the finished layout.
    showInvoice(QPoint(0, 0));
    if (nearTheEdge) {
        const QPoint fieldOffset = account->mapTo(_forms->invoice(), QPoint(0, 0));
        // Leaves about 10 pixels to the right of the field and below its top. On a 1920 by 1080
        // screen, a field 100 wide at offset (50, 200) gives a move to (1760, 870), and the field
        // then spans x 1810 to 1910.
        _forms->invoice()->move(screen.width() - fieldOffset.x() - account->width() - 10,
                                screen.height() - fieldOffset.y() - 10);
    }

    NKSearchPanel* panel = _forms->invoice()->ownSearchPanel();
    // A fixed size makes the expected position computable, and 200 by 150 cannot fit in the 10
    // pixels left near the corner.
    panel->setFixedSize(200, 150);
    emit account->panelSearchRequested(account);
    QVERIFY(panel->isVisible());
    QCOMPARE(panel->currentComponent(), accountName);
    QCOMPARE(_forms->invoice()->lastSearchField(), QStringLiteral("xftAccount"));
    QCOMPARE(_forms->invoice()->searchPanelsShown, QStringList{"xftAccount"});
    const QPoint corner = account->mapToGlobal(QPoint(0, 0));
    // With room, the panel touches the field's right edge and lines up with its top. Without room,
    // it is pushed back until it ends at the screen's edges, which on a 1920 by 1080 screen is
    // (1720, 930).
    const QPoint expected = nearTheEdge
        ? QPoint(screen.width() - panel->width(), screen.height() - panel->height())
        : QPoint(corner.x() + account->width(), corner.y());
    QCOMPARE(panel->pos(), expected);
    // The account form is needed only for being registered with the host; this keeps the compiler
    // from warning about the variable.
    Q_UNUSED(accounts);
}

void tst_NKForeignKeys::pickedKeyFillsTheField()
{
    NKTestHookedForm* accounts = addAccountForm();
    _forms->build();
    showInvoice(QPoint(0, 0));
    auto* account = _forms->field<DKForeignTextField>("xftAccount");
    // The panel is built by the first request for it.
    QVERIFY(!_forms->invoice()->searchPanelBuilt());
    emit account->panelSearchRequested(account);
    QVERIFY(_forms->invoice()->searchPanelBuilt());
    NKSearchPanel* panel = _forms->invoice()->ownSearchPanel();

    // A double click that hits no row gives an invalid index, and the panel must stay open for
    // another try.
    emit panel->doubleClicked(QModelIndex());
    QVERIFY(panel->isVisible());
    // What is typed in its label field filters the records shown.
    auto* label = panel->findChild<QLineEdit*>(QStringLiteral("ledLabelField"));
    QVERIFY(label && label->isVisible());
    // The lower-case "venta" has to match "Ventas", so the filter ignores case and accepts part of
    // a name. It acts on the account form's own search model, which is read next.
    QTest::keyClicks(label, QStringLiteral("venta"));
    QSortFilterProxyModel* shown = accounts->componentSearchModel();
    QCOMPARE(shown->rowCount(), 1);
    // A click on any cell of a row picks the row's key.
    const QModelIndex picked = shown->index(0, 1);
    // The key sits in column 0, while the picked cell is the name in column 1. It is copied before
    // the pick, because an index is reliable only until its model changes.
    const QString key = picked.sibling(0, 0).data(NKItemRoles::ValueRole).toString();
    QCOMPARE(key, QStringLiteral("43"));
    emit panel->doubleClicked(picked);
    QVERIFY(!panel->isVisible());
    QCOMPARE(account->currentValue(), key);
    // No answer is played in here, so a key picked from loaded records must be valid at once,
    // without a lookup.
    QCOMPARE(account->status(), int(DKForeignTextField::Valid));
}

void tst_NKForeignKeys::pickedKeyFillsTheGridCellAndIsLookedUp()
{
    NKTestHookedForm* items = addAccountForm();
    _forms->build();
    NKTestLineForm* lines = _forms->lines();
    // Column 2 starts empty, so a key found there later can only come from the pick.
    lines->appendObjectRow({"1", "7", "", "Tornillo", "2"}, QStringLiteral("E"));
    lines->detailView()->setEditTriggers(QAbstractItemView::AllEditTriggers);
    // Column 2 has its own delegate, and it is pointed at the account form so that the panel
    // offers the records added above.
    LKForeignText* keyCell = lines->foreignTextDelegates().value(2);
    keyCell->setForeignComponentName(accountName);
    keyCell->setFilter(QString());
    showInvoice(QPoint(0, 0));
    // The lines sit on a tab of the invoice, and their panel and editor can be visible only when
    // that tab is in front.
    _forms->invoice()->detailTab()->setCurrentWidget(lines);
    QTRY_VERIFY(lines->isVisible());

    lines->detailView()->edit(lines->componentProxyModel()->index(0, 2));
    // Item views create their cell editors as children of the viewport, so the open editor is
    // found there.
    auto* editor = lines->detailView()->viewport()->findChild<DKForeignTextField*>();
    QVERIFY(editor);
    editor->preparePanelSearch();
    NKSearchPanel* panel = lines->ownSearchPanel();
    QVERIFY(panel->isVisible());
    QCOMPARE(panel->currentComponent(), accountName);

    const QModelIndex picked = items->componentSearchModel()->index(2, 0);
    const QString key = picked.data(NKItemRoles::ValueRole).toString();
    QVERIFY(!key.isEmpty());
    emit panel->doubleClicked(picked);
    QCOMPARE(lines->componentObjectModel()->item(0, 2)->data(NKItemRoles::ValueRole).toString(),
             key);
    // Unlike the plain field, a grid cell sends a request after the pick. value(0) gives an empty
    // string if nothing was sent, so the comparisons below fail instead of reading past the end.
    const QString lookup = _host->sentRequests().value(0);
    // The sender has the same "row,column" form that setForeignKey takes in gridCellAnswers, which
    // lets the answer find its way back to this cell.
    QCOMPARE(NKTestDocument::elementText(lookup, "SenderWidget"), QStringLiteral("0,2"));
    QCOMPARE(NKTestDocument::elementText(lookup, "Key"), key);
    QCOMPARE(NKTestDocument::elementText(lookup, "Role"), QStringLiteral("Browse"));
}

void tst_NKForeignKeys::searchPanelForAFormNotLoadedDoesNothing()
{
    // No account form is added in this test, so the field names a form the host does not have. The
    // request must neither open the panel nor ask the server for anything.
    _forms->build();
    auto* account = _forms->field<DKForeignTextField>("xftAccount");
    emit account->panelSearchRequested(account);
    QVERIFY(!_forms->invoice()->ownSearchPanel()->isVisible());
    QVERIFY(_host->sentRequests().isEmpty());
}

void tst_NKForeignKeys::masterKeysAlongTheChain()
{
    // The last argument makes the lines the master of this form, giving a chain of three: invoice,
    // lines, taxes.
    auto* taxes = new NKTestHookedForm(QStringLiteral("FormTestLineTax"), NKComponentBase::Detail,
                                       QStringLiteral("tstLineTax"),
                                       NKTestInvoiceForms::linesName);
    _extraForms << taxes;
    _host->addComponent(taxes);
    taxes->defineColumns(NKTestInvoiceForms::lineColumns());
    taxes->createUI();
    _forms->build();
    _forms->field<DKPrimaryKey>("xpkInvoice")->setText(QStringLiteral("7"));
    _forms->lines()->appendObjectRow({"31", "7", "55", "Tornillo", "2"}, QStringLiteral("E"));

    // The depth is passed by reference and counts the forms from the asking one up to the top. It
    // is set back to zero before each call so that the counts do not add up.
    int depth = 0;
    QCOMPARE(_forms->invoice()->currentMasterKeys(depth), (QStringList{QString(), QString()}));
    QCOMPARE(depth, 1);
    depth = 0;
    // The places in the list go by level and not by distance: the invoice key is second and the
    // line key first. A level that is not above the asking form stays empty.
    QCOMPARE(_forms->lines()->currentMasterKeys(depth), (QStringList{QString(), "7"}));
    QCOMPARE(depth, 2);
    depth = 0;
    // Both places are filled here: 31 is the key of the only line and 7 is that of the invoice.
    QCOMPARE(taxes->currentMasterKeys(depth), (QStringList{"31", "7"}));
    QCOMPARE(depth, 3);
}

void tst_NKForeignKeys::recordTrees()
{
    NKTestHookedForm* accounts = addAccountForm();
    QStandardItemModel* set = accounts->componentSetModel();
    QStandardItem* banks = set->item(1, 0);
    QStandardItem* bankOne = banks->child(0, 0);
    // Adds a third level, so that the order of the results can be told apart: 42, then 421, then
    // 4211.
    bankOne->appendRow(record(QStringLiteral("4211")));
    QStandardItem* deepest = bankOne->child(0, 0);

    // Parents are listed from the nearest to the topmost, without the item itself. A top record
    // and a null item both give an empty list.
    QCOMPARE(accounts->parentItems(deepest), (QList<QStandardItem*>{bankOne, banks}));
    QVERIFY(accounts->parentItems(banks).isEmpty());
    QVERIFY(accounts->parentItems(nullptr).isEmpty());
    // The item overload goes through all levels below, parents before children, and leaves out the
    // starting record.
    QCOMPARE(accounts->childKeys(banks), (QList<QStandardItem*>{bankOne, deepest}));
    // The overload taking a key returns text, each key followed by its six modifiers, and in the
    // opposite order: the deepest record comes first.
    QCOMPARE(accounts->childKeys(QStringLiteral("42")),
             (QStringList{"4211,0,1,2,3,4,5", "421,0,1,2,3,4,5"}));
    QVERIFY(accounts->childKeys(QStringLiteral("99")).isEmpty());
}

void tst_NKForeignKeys::labelAndBrowseMaps()
{
    NKTestHookedForm* accounts = addAccountForm();
    _host->updateComponentActivity(accountName, 1);
    const QMap<QString, QVariant> labels = accounts->dataLabelFields(QString());
    QCOMPARE(labels.value(QStringLiteral("41")).toString(), QStringLiteral("Caja"));
    QCOMPARE(labels.value(QStringLiteral("421")).toString(), QStringLiteral("Banco Uno"));
    // Three top records and the nested 421 make four, so the map covers the sub-records as well.
    QCOMPARE(labels.size(), 4);
    const QMap<QString, QVariant> browse = accounts->dataBrowseFields(QString());
    QCOMPARE(browse.value(QStringLiteral("43")).toString(), QStringLiteral("1.3"));
    QCOMPARE(browse.value(QStringLiteral("421")).toString(), QStringLiteral("1.2.1"));
    // Both maps must come from the data alone; asking for them may not trigger the setup of the
    // form's widgets.
    QCOMPARE(accounts->uiSetupCalls, 0);
}

// This macro creates a QApplication, which the widgets need. The moc output is included below
// because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(tst_NKForeignKeys)
#include "tst_nkforeignkeys.moc"
