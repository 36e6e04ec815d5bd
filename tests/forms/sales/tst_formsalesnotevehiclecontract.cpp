/*
 * Drives one sales note form and its contract grid through a session that all the tests share.
 * Each test starts from six known contracts, a note in adding mode and an empty grid.
 * chooseContract writes a key into a grid row and waits for the verdict, which cell then reads
 * back from the model. Saving and annulling go through the session, and their effects are read by
 * SQL or from the captured request texts. Tests discard those captured requests just before the
 * step whose traffic they inspect.
 */
#include "DKForeignTextField.h"
#include "NKComponentBase.h"
#include "NKItemRoles.h"
#include "NKSalesNoteTestSession.h"
#include "ScreenshotTestSupport.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QSortFilterProxyModel>
#include <QTabWidget>
#include <QStandardItemModel>
#include <QtTest>

#include <memory>

namespace {

// Columns as the proxy model shows them. The contract column is also half of the "row,column"
// address a search carries, "0,2" for the first row.
constexpr int contractColumn = 2;
constexpr int amountColumn = 3;

} // namespace

// The vehicle-contract lines of a sales note against the stand-in server
// over real TCP: the search of a contract and how its answer is judged, the
// amounts checked against the note's net total, and what the note's save
// and its annulment, pressed as the user presses them, leave on the
// contracts.
class tst_FormSalesNoteVehicleContract : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs initTestCase once, init before every test function and again before every data
    // row, and cleanupTestCase at the end. A slot ending in _data supplies the rows for the test
    // of the same name.
    void initTestCase();
    void init();
    void cleanupTestCase();
    void chosenContractsAreJudged();
    void amountsMatchTheNetTotal_data();
    void amountsMatchTheNetTotal();
    void savedNoteMarksItsContractsBilled();
    void forgedContractKeyIsLeftOut();
    void annulmentGivesEachContractItsAmountBack();
    void newNoteBillingAContractSaves_data();
    void newNoteBillingAContractSaves();
    void screenshot();

private:
    // The row counts visible grid rows, not rows of the source model. Null when the row is past
    // the last visible one.
    QStandardItem* cell(int row, int column) const;
    // Types the contract on that row and waits for the server's answer.
    void chooseContract(int row, const QString& key);
    // Runs the contract grid's own validation alone, without saving the note.
    bool check();
    // A new note of Distribuidora El Sol billing its contracts 6 and 7 (15
    // and 6 to bill) with two units of an item at 10.50, saved as the user
    // saves it: the stored note's key, or empty text.
    QString saveNoteBillingTheContracts();
    // Contracts 6 and 7 as stored, "key:total billed:billed".
    QStringList contractsOfTheNote() const;
    // Takes the captured requests as it reads them, so call it once per save and keep the result.
    QStringList savedSections();

    // The two form pointers below come from this session, so cleanupTestCase clears them before it
    // resets the session.
    std::unique_ptr<NKSalesNoteTestSession> _session;
    NKComponentBase* _note = nullptr;
    NKComponentBase* _contracts = nullptr;
};

void tst_FormSalesNoteVehicleContract::initTestCase()
{
    _session = std::make_unique<NKSalesNoteTestSession>();
    QString error;
    QVERIFY2(_session->start(&error), qPrintable(error));
    // chooseContract names this form in its searches.
    QVERIFY(_session->open(QStringLiteral("FormVehicleContract")));
    _note = _session->openNote();
    QVERIFY(_note);
    _contracts = _session->form(QStringLiteral("FormSalesNoteVehicleContract"));
    QVERIFY(_contracts);
    // The grid goes on setting itself up in the event loop after the note is open. Waiting here
    // keeps init from adding to or clearing a grid that is still being built.
    QVERIFY(QTest::qWaitFor([this] { return _contracts->initPartComplete(); }, 10000));
}

void tst_FormSalesNoteVehicleContract::init()
{
    // Emptying the table first lets the fixed keys be inserted again and undoes the billed amounts
    // an earlier test's save left. Key 5 stays free because newNoteBillingAContractSaves inserts
    // that contract itself.
    _session->rows(QStringLiteral("DELETE FROM vhcVehicleContract"));
    // What is left to bill is fldRealTotal less fldTotalBilled: 1500 for contract 1, 450 for
    // contract 3 and nothing for contract 4, which is also marked billed. Contracts 1, 2 and 4
    // share client 1, and 6 and 7 share client 5, so each group can go on one note, while contract
    // 3 is alone with client 2.
    _session->rows(QStringLiteral(
        "INSERT INTO vhcVehicleContract (pkyVehicleContract, fldNumber, fldDate, codType, codClient, codVehicle, "
        "fldDeliveryDate, codStatus, fldRealTotal, fldTotalBilled, fldBilled, txtObservations) VALUES "
        "(1, 'CT-0001', '2026-11-02', 1, 1, 301, '2026-11-02', 3, 1500, 0, 0, 'Entrega en aeropuerto'), "
        "(2, 'CT-0002', '2026-11-20', 1, 1, 303, '2026-11-20', 4, 800, 200, 0, 'Tanque lleno'), "
        "(3, 'CT-0003', '2026-12-01', 1, 2, 302, '2026-12-01', 4, 450, 0, 0, ''), "
        "(4, 'CT-0004', '2026-12-03', 1, 1, 302, '2026-12-03', 4, 300, 300, 1, ''), "
        "(6, 'CT-0006', '2026-12-04', 1, 5, 301, '2026-12-04', 4, 15, 0, 0, ''), "
        "(7, 'CT-0007', '2026-12-04', 1, 5, 303, '2026-12-04', 4, 10, 4, 0, '')"));
    QVERIFY(QMetaObject::invokeMethod(_note, "functionAddRecord"));
    QCOMPARE(_note->componentCurrentAction(), int(NKComponentBase::Adding));
    // Rows are counted in the proxy but removed from the source model. Starting from no visible
    // rows makes the row numbers the tests pass to chooseContract predictable.
    while (_contracts->componentProxyModel()->rowCount() > 0)
        _contracts->componentObjectModel()->removeRow(0);
}

void tst_FormSalesNoteVehicleContract::cleanupTestCase()
{
    _note = nullptr;
    _contracts = nullptr;
    _session.reset();
}

QStandardItem* tst_FormSalesNoteVehicleContract::cell(int row, int column) const
{
    const QSortFilterProxyModel* grid = _contracts->componentProxyModel();
    if (row >= grid->rowCount())
        return nullptr;
    // itemFromIndex only knows indexes of its own model, so the proxy's index is mapped back
    // first. Sorting or filtering can give the same line a different row number in each model.
    return _contracts->componentObjectModel()->itemFromIndex(grid->mapToSource(grid->index(row, column)));
}

void tst_FormSalesNoteVehicleContract::chooseContract(int row, const QString& key)
{
    // Appends until the wanted row exists, so asking for row 1 on an empty grid adds two rows. A
    // failing QVERIFY leaves only this helper and not the test that called it.
    while (_contracts->componentProxyModel()->rowCount() <= row)
        QVERIFY(QMetaObject::invokeMethod(_contracts, "appendRow"));
    QStandardItem* contract = cell(row, contractColumn);
    QVERIFY(contract);
    // Clearing the verdict is what makes the wait below work. When a row is used again, the old
    // "1" or "0" would end the wait at once, before the new answer came.
    contract->setData(QString(), NKItemRoles::ValidRole);
    // The key goes in both as the cell's value and as its text. The answer then replaces the text,
    // so a typed "2" ends up as the contract's number, date and amount to bill.
    contract->setData(key, NKItemRoles::ValueRole);
    contract->setText(key);
    // The third argument is the cell's address, which the request carries as SenderWidget. A true
    // result from invokeMethod only says the slot was found and called, not that the contract was
    // accepted.
    QVERIFY(QMetaObject::invokeMethod(_contracts, "searchRecordXMLDelegate", Q_ARG(QString, QString()),
                                      Q_ARG(QString, QStringLiteral("FormVehicleContract")),
                                      Q_ARG(QString, QStringLiteral("%1,%2").arg(row).arg(contractColumn)),
                                      Q_ARG(QString, key), Q_ARG(bool, true)));
    // The wait keeps the event loop running so the answer can arrive over the socket. It ends on a
    // refusal as well as on an acceptance, so callers must check the role themselves. The item is
    // captured by pointer, so its row has to stay in the grid meanwhile.
    QVERIFY(QTest::qWaitFor([contract] { return !contract->data(NKItemRoles::ValidRole).toString().isEmpty(); },
                            10000));
}

bool tst_FormSalesNoteVehicleContract::check()
{
    QWidget* focus = nullptr;
    // validateFormRecord needs somewhere to put a widget, but only its verdict is used here.
    return static_cast<NKComponentBaseInterface*>(_contracts)->validateFormRecord(&focus);
}

// Row 0 keeps an accepted contract for the whole test, because the refusal for a different client
// on row 1 depends on it. Row 1 is then used three times, once for each kind of refusal.
void tst_FormSalesNoteVehicleContract::chosenContractsAreJudged()
{
    _session->takeSentRequests();
    chooseContract(0, QStringLiteral("2"));
    // The search asks the contract's whole record.
    const QString search = _session->takeSentRequests().filter(QStringLiteral("RuradaDBSearch")).value(0);
    // When no search was sent, value(0) yields an empty text and these checks fail without reading
    // past the end of the list.
    QVERIFY(search.contains(QStringLiteral("<Table>vhcVehicleContract</Table>")));
    QVERIFY(search.contains(QStringLiteral("<Key>2</Key>")));
    QVERIFY(search.contains(QStringLiteral("<Role>Complete</Role>")));
    QVERIFY(search.contains(QStringLiteral("<SenderWidget>0,2</SenderWidget>")));
    QCOMPARE(cell(0, contractColumn)->data(NKItemRoles::ValidRole).toString(), QStringLiteral("1"));
    QCOMPARE(cell(0, contractColumn)->text(), QStringLiteral("CT-0002 - 2026-11-20 -- A facturar: 600"));
    // 800 in total less the 200 already billed.
    QCOMPARE(cell(0, amountColumn)->data(NKItemRoles::ValueRole).toString(), QStringLiteral("600"));
    // The first contract gives the note its client and observations.
    QWidget* client = _note->findChild<QWidget*>(QStringLiteral("xftClient"));
    QVERIFY(client);
    QCOMPARE(client->property("_currentValue").toString(), QStringLiteral("1"));
    QWidget* description = _note->findChild<QWidget*>(QStringLiteral("xtfDescription"));
    QVERIFY(description);
    QCOMPARE(description->property("TxtValue").toString(), QStringLiteral("Tanque lleno"));

    // Another client's contract on a further row is refused.
    chooseContract(1, QStringLiteral("3"));
    // Contract 3 belongs to client 2, while row 0 has already made the note out to client 1.
    QCOMPARE(cell(1, contractColumn)->data(NKItemRoles::ValidRole).toString(), QStringLiteral("0"));
    // This refusal leaves nothing before the dash, whereas the two below keep the typed key there.
    QCOMPARE(cell(1, contractColumn)->text(), QStringLiteral(" - Contrato tiene un cliente diferente"));
    QCOMPARE(cell(1, contractColumn)->background().color(), QColor(236, 220, 216));

    // A contract billed in full is refused while the note is being added.
    chooseContract(1, QStringLiteral("4"));
    // Contract 4 has the same client as row 0, so it is refused for being billed and not for its
    // client.
    QCOMPARE(cell(1, contractColumn)->data(NKItemRoles::ValidRole).toString(), QStringLiteral("0"));
    QCOMPARE(cell(1, contractColumn)->text(), QStringLiteral("4 - Contrato ya ha sido facturado"));

    // A key the server does not know.
    chooseContract(1, QStringLiteral("99"));
    QCOMPARE(cell(1, contractColumn)->data(NKItemRoles::ValidRole).toString(), QStringLiteral("0"));
    QCOMPARE(cell(1, contractColumn)->text(), QStringLiteral("99 - No válido"));
}

void tst_FormSalesNoteVehicleContract::amountsMatchTheNetTotal_data()
{
    QTest::addColumn<QString>("net");
    QTest::addColumn<bool>("passes");
    // The two contracts bill 1500 + 600 = 2100.
    QTest::newRow("equal") << "2100" << true;
    // The limit of one tenth is inclusive. 2099.9 is 0.1 away from 2100 and passes, while
    // 2099.8999999 is 0.1000001 away and fails.
    QTest::newRow("one tenth below") << "2099.9" << true;
    QTest::newRow("one tenth above") << "2100.1" << true;
    QTest::newRow("beyond, below") << "2099.8999999" << false;
    QTest::newRow("beyond, above") << "2100.1000001" << false;
    QTest::newRow("no net total") << "" << false;
}

void tst_FormSalesNoteVehicleContract::amountsMatchTheNetTotal()
{
    QFETCH(QString, net);
    QFETCH(bool, passes);
    // Both contracts belong to client 1, so both rows are accepted and the verdict depends on the
    // amounts alone.
    chooseContract(0, QStringLiteral("1"));
    chooseContract(1, QStringLiteral("2"));
    auto* netTotal = _note->findChild<QLineEdit*>(QStringLiteral("xrfNetTotal"));
    QVERIFY(netTotal);
    netTotal->setText(net);
    // Shows first that the note hands out exactly the text set above, even when empty, so the
    // verdict below is about that value.
    QCOMPARE(_note->processRequestExec(QStringLiteral("NetTotal"), QVariant()).toString(), net);
    QCOMPARE(check(), passes);
}

// The sections of the last save request, each as its kind and table, in
// the order the server runs them.
QStringList tst_FormSalesNoteVehicleContract::savedSections()
{
    const QStringList sent = _session->takeSentRequests();
    // Stops at the first captured request that holds an insert, so the captured requests must be
    // emptied right before the save in question.
    const auto save = std::find_if(sent.cbegin(), sent.cend(), [](const QString& request) {
        return request.contains(QStringLiteral("<RuradaDBInsert"));
    });
    QStringList sections;
    // With no save among the requests the list stays empty, and the caller's comparison fails.
    if (save == sent.cend())
        return sections;
    // The lazy match pairs each opening tag with the nearest table name after it, across line
    // breaks. The word boundary keeps out longer tag names, and closing tags do not match because
    // of their slash. An insert into slsSalesNote becomes "Insert slsSalesNote".
    const QRegularExpression section(QStringLiteral("<RuradaDB(Insert|Update)\\b[^>]*>.*?<Table>([^<]*)</Table>"),
                                     QRegularExpression::DotMatchesEverythingOption);
    for (auto found = section.globalMatch(*save); found.hasNext();) {
        const QRegularExpressionMatch match = found.next();
        sections << match.captured(1) + QLatin1Char(' ') + match.captured(2);
    }
    return sections;
}

QString tst_FormSalesNoteVehicleContract::saveNoteBillingTheContracts()
{
    if (!_session->newNote(QStringLiteral("2")))
        return QString();
    chooseContract(0, QStringLiteral("6"));
    chooseContract(1, QStringLiteral("7"));
    auto* client = _note->findChild<DKForeignTextField*>(QStringLiteral("xftClient"));
    auto* seller = _note->findChild<DKForeignTextField*>(QStringLiteral("xftSeller"));
    // The failure flag is checked because a failed chooseContract returns here as if nothing had
    // happened.
    if (QTest::currentTestFailed() || !_session->keyItem(QStringLiteral("1")))
        return QString();
    constexpr int quantityColumn = 5;
    // Two units at 10.50 make 21.00, the same as the 15 + 6 the contracts bill, so the note's
    // amounts agree. The quantity is written both as the value and as the shown text.
    _session->lineCell(0, quantityColumn)->setData(QStringLiteral("2"), NKItemRoles::ValueRole);
    _session->lineCell(0, quantityColumn)->setData(QStringLiteral("2"), Qt::DisplayRole);
    // Client and seller are looked up through the server, so the save waits until both are found.
    // A timeout gives an empty key and leaves the reporting to the caller.
    const bool ready = QTest::qWaitFor(
        [client, seller] {
            return client->status() == DKForeignTextField::Valid && seller->status() == DKForeignTextField::Valid;
        },
        10000);
    // The highest key is read before and after the save. If it has not grown, no note was stored,
    // even when accept reported success.
    const QString before = _session->rows(QStringLiteral("SELECT MAX(pkySalesNote) FROM slsSalesNote")).value(0);
    if (!ready || !_session->accept(_note))
        return QString();
    const QString key = _session->rows(QStringLiteral("SELECT MAX(pkySalesNote) FROM slsSalesNote")).value(0);
    return key == before ? QString() : key;
}

QStringList tst_FormSalesNoteVehicleContract::contractsOfTheNote() const
{
    // Two fixed decimals make the comparison independent of how the number is stored. As init
    // leaves them, the contracts read "6:0.00:0" and "7:4.00:0".
    return _session->rows(QStringLiteral("SELECT pkyVehicleContract || ':' || printf('%.2f', fldTotalBilled) || ':' "
                                         "|| fldBilled FROM vhcVehicleContract WHERE pkyVehicleContract IN (6, 7) "
                                         "ORDER BY pkyVehicleContract"));
}

// The saved note adds to each contract what its line bills, and marks
// billed the contracts it bills in full.
void tst_FormSalesNoteVehicleContract::savedNoteMarksItsContractsBilled()
{
    const QString key = saveNoteBillingTheContracts();
    // The form's logged warnings serve as the failure message, since the empty key alone does not
    // say why the save was refused.
    QVERIFY2(!key.isEmpty(), qPrintable(_session->logTexts(NKComponentBase::WarningMessage).join('\n')));
    QCOMPARE(_session->rows(QStringLiteral("SELECT printf('%.2f', fldNetTotal) FROM slsSalesNote WHERE pkySalesNote = ")
                            + key),
             QStringList{QStringLiteral("21.00")});
    // The line keeps what this note bills, so contract 7 shows 6.00 here and not its running total
    // of 10.00.
    QCOMPARE(_session->rows(QStringLiteral("SELECT codVehicleContract || ':' || printf('%.2f', fldAmount) FROM "
                                           "slsSalesNoteVehicleContract WHERE codSalesNote = %1 "
                                           "ORDER BY codVehicleContract")
                                .arg(key)),
             (QStringList{QStringLiteral("6:15.00"), QStringLiteral("7:6.00")}));
    // Contract 6 goes from 0 to 15 of 15 and contract 7 from 4 to 10 of 10, so both are billed in
    // full and marked.
    QCOMPARE(contractsOfTheNote(), (QStringList{QStringLiteral("6:15.00:1"), QStringLiteral("7:10.00:1")}));
}

// The key of a line that is no whole number never reaches the server's SQL.
void tst_FormSalesNoteVehicleContract::forgedContractKeyIsLeftOut()
{
    chooseContract(0, QStringLiteral("1"));
    chooseContract(1, QStringLiteral("2"));
    // Replaced only after the search has accepted the row, so the search has no chance to refuse
    // this key.
    cell(1, contractColumn)->setData(QStringLiteral("2' OR '1'='1"), NKItemRoles::ValueRole);
    _note->findChild<QLineEdit*>(QStringLiteral("xrfNetTotal"))->setText(QStringLiteral("2100"));
    // Asks for the update texts directly, so no note has to be saved.
    const QString updates = _contracts->processRequestExec(QStringLiteral("BilledUpdates"), QVariant()).toString();
    // Of the two lines only contract 1 yields an update. The other is dropped whole, not sent with
    // a shortened key.
    QCOMPARE(updates.count(QStringLiteral("<Table>vhcVehicleContract</Table>")), 1);
    QVERIFY2(updates.contains(QStringLiteral("pkyVehicleContract = '1'")), qPrintable(updates));
    QVERIFY2(!updates.contains(QStringLiteral("OR")), qPrintable(updates));
}

// The saved note, annulled as the user annuls it, gives each contract its
// line's amount back and clears their billed marks, in the annulling
// request.
void tst_FormSalesNoteVehicleContract::annulmentGivesEachContractItsAmountBack()
{
    const QString key = saveNoteBillingTheContracts();
    QVERIFY2(!key.isEmpty(), qPrintable(_session->logTexts(NKComponentBase::WarningMessage).join('\n')));
    QCOMPARE(contractsOfTheNote(), (QStringList{QStringLiteral("6:15.00:1"), QStringLiteral("7:10.00:1")}));
    QVERIFY(NKFormTestSession::edit(_note, key));
    // The note's contract lines arrive after edit returns. The annulment takes its amounts from
    // them, so both must be there before it is pressed.
    QTRY_COMPARE(_contracts->componentProxyModel()->rowCount(), 2);
    // Drops the requests that loading the note sent, leaving only those of the annulment.
    _session->takeSentRequests();
    QVERIFY2(_session->pressAnnulAgreeing(_note),
             qPrintable(_session->logTexts(NKComponentBase::WarningMessage).join('\n')));
    const QString annulment = _session->takeSentRequests().filter(QStringLiteral("RuradaDBChangeModifiers")).join('\n');
    QCOMPARE(annulment.count(QStringLiteral("<Table>vhcVehicleContract</Table>")), 2);
    // The bar after the number closes the match, so 15 cannot pass for 150 or 15.5.
    QVERIFY2(annulment.contains(QStringLiteral("fldTotalBilled - 15|")), qPrintable(annulment));
    QVERIFY2(annulment.contains(QStringLiteral("fldTotalBilled - 6|")), qPrintable(annulment));
    // An annulled note stays in its table and is only switched off.
    QCOMPARE(_session->rows(QStringLiteral("SELECT sysEnabled FROM slsSalesNote WHERE pkySalesNote = ") + key),
             QStringList{QStringLiteral("0")});
    // Only this note's share is taken back: 15 - 15 = 0 for contract 6 but 10 - 6 = 4 for contract
    // 7, the amount it had before the note.
    QCOMPARE(contractsOfTheNote(), (QStringList{QStringLiteral("6:0.00:0"), QStringLiteral("7:4.00:0")}));
}

void tst_FormSalesNoteVehicleContract::newNoteBillingAContractSaves_data()
{
    // The client is either filled in by the contract alone or already chosen when the contract
    // arrives. Both orders must end with the same client, seller and stored note.
    QTest::addColumn<bool>("clientTypedFirst");
    QTest::newRow("the contract names the client") << false;
    QTest::newRow("the client typed by tax number first") << true;
}

// A new note made out to a contract's client, Distribuidora El Sol: the
// client brings its own seller, and the note, its contract line and the
// contract's billed mark are stored in one save.
void tst_FormSalesNoteVehicleContract::newNoteBillingAContractSaves()
{
    QFETCH(bool, clientTypedFirst);
    QVERIFY(_session->newNote(QStringLiteral("2")));
    if (clientTypedFirst)
        _session->chooseClient(QStringLiteral("4455667"));
    // The contract's total starts at 0 because the net total it has to match is not known until an
    // item is on the note.
    _session->rows(QStringLiteral("INSERT INTO vhcVehicleContract (pkyVehicleContract, fldNumber, fldDate, codType, "
                                  "codClient, codVehicle, fldDeliveryDate, codStatus, fldRealTotal, fldTotalBilled, "
                                  "fldBilled, txtObservations) VALUES "
                                  "(5, 'CT-0005', '2026-12-05', 1, 5, 302, '2026-12-05', 3, 0, 0, 0, "
                                  "'Alquiler semanal')"));
    chooseContract(0, QStringLiteral("5"));
    auto* client = _note->findChild<DKForeignTextField*>(QStringLiteral("xftClient"));
    auto* seller = _note->findChild<DKForeignTextField*>(QStringLiteral("xftSeller"));
    QVERIFY(client && seller);
    // The client is found by a search of its own after the contract's answer, so its status is
    // polled.
    QTRY_COMPARE(client->status(), int(DKForeignTextField::Valid));
    QCOMPARE(client->currentValue(), QStringLiteral("5"));
    // The client's own seller, Luis Pérez.
    QTRY_COMPARE(seller->currentValue(), QStringLiteral("2"));
    QTRY_COMPARE(seller->status(), int(DKForeignTextField::Valid));
    // Two of an item at the client's prices; the contract bills as much,
    // chosen again once it says so.
    QVERIFY(_session->keyItem(QStringLiteral("1")));
    constexpr int quantityColumn = 5;
    _session->lineCell(0, quantityColumn)->setData(QStringLiteral("2"), NKItemRoles::ValueRole);
    _session->lineCell(0, quantityColumn)->setData(QStringLiteral("2"), Qt::DisplayRole);
    const QString net = _note->findChild<QLineEdit*>(QStringLiteral("xrfNetTotal"))->text();
    QVERIFY2(net.toDouble() > 0, qPrintable(net));
    // Makes the contract worth exactly the note's net total, so this one note bills it in full.
    _session->rows(QStringLiteral("UPDATE vhcVehicleContract SET fldRealTotal = %1 WHERE pkyVehicleContract = 5").arg(net));
    // The grid still holds the amount of 0 from the first choice. Searching again brings in the
    // new total, without which the amounts would not match the net total.
    chooseContract(0, QStringLiteral("5"));
    QCOMPARE(cell(0, contractColumn)->data(NKItemRoles::ValidRole).toString(), QStringLiteral("1"));
    QTRY_COMPARE(seller->status(), int(DKForeignTextField::Valid));

    const int notes = _session->rows(QStringLiteral("SELECT COUNT(*) FROM slsSalesNote")).value(0).toInt();
    // Leaves only the save's requests for savedSections to read.
    _session->takeSentRequests();
    QVERIFY2(_session->accept(_note), qPrintable(_session->logTexts(NKComponentBase::WarningMessage).join('\n')));
    // The contract is marked billed right after the note's insert, before
    // the invoice; its line is inserted with the note's lines.
    const QStringList sections = savedSections();
    QCOMPARE(sections.mid(0, 3), (QStringList{QStringLiteral("Insert slsSalesNote"),
                                              QStringLiteral("Update vhcVehicleContract"),
                                              QStringLiteral("Insert txsSalesLedger")}));
    QCOMPARE(sections.count(QStringLiteral("Update vhcVehicleContract")), 1);
    // A missing contract line has index -1, which is never greater than the other index, so its
    // absence fails here too.
    QVERIFY2(sections.indexOf(QStringLiteral("Insert slsSalesNoteVehicleContract"))
                 > sections.indexOf(QStringLiteral("Insert slsSalesNoteDetail")),
             qPrintable(sections.join('\n')));
    QCOMPARE(_session->rows(QStringLiteral("SELECT COUNT(*) FROM slsSalesNote")).value(0).toInt(), notes + 1);
    // Reads the newest note. The %g format drops trailing zeros, so the net total's text must be
    // written the same way to match.
    QCOMPARE(_session->rows(QStringLiteral("SELECT T0.codClient || '|' || T0.codSeller || '|' || T1.codVehicleContract "
                                           "|| '|' || printf('%g', T1.fldAmount) "
                                           "FROM slsSalesNote T0, slsSalesNoteVehicleContract T1 "
                                           "WHERE T1.codSalesNote = T0.pkySalesNote "
                                           "ORDER BY T0.pkySalesNote DESC LIMIT 1")),
             QStringList{QStringLiteral("5|2|5|") + net});
    QCOMPARE(_session->rows(QStringLiteral("SELECT fldBilled FROM vhcVehicleContract WHERE pkyVehicleContract = 5")),
             QStringList{QStringLiteral("1")});
}

// The contracts' tab of a new note billing Distribuidora El Sol's two
// contracts, the client they name found.
void tst_FormSalesNoteVehicleContract::screenshot()
{
    chooseContract(0, QStringLiteral("6"));
    chooseContract(1, QStringLiteral("7"));
    auto* client = _note->findChild<DKForeignTextField*>(QStringLiteral("xftClient"));
    // The client is looked up after the contracts are accepted, and the picture has to show it
    // found.
    QTRY_COMPARE(client->status(), int(DKForeignTextField::Valid));
    QTabWidget* tabs = _note->detailTab();
    QVERIFY(tabs);
    // The tab is found by its title, so the test does not depend on its position. If no title
    // matches, the current tab stays as it was and the comparison after the loop fails.
    for (int tab = 0; tab < tabs->count(); ++tab) {
        if (tabs->tabText(tab) == QLatin1String("Contratos De Notas De Venta"))
            tabs->setCurrentIndex(tab);
    }
    QCOMPARE(tabs->tabText(tabs->currentIndex()), QStringLiteral("Contratos De Notas De Venta"));
    QVERIFY(ScreenshotTestSupport::save(_note, QStringLiteral("FormSalesNoteVehicleContract.png")));
    // The two contracts' lines the picture shows, each with what it bills,
    // and their client.
    QCOMPARE(_contracts->componentProxyModel()->rowCount(), 2);
    // These lines bill what is left, 15 - 0 for contract 6 and 10 - 4 for contract 7.
    QCOMPARE(cell(0, contractColumn)->text(), QStringLiteral("CT-0006 - 2026-12-04 -- A facturar: 15"));
    QCOMPARE(cell(1, contractColumn)->text(), QStringLiteral("CT-0007 - 2026-12-04 -- A facturar: 6"));
    QCOMPARE(cell(0, amountColumn)->text(), QStringLiteral("15"));
    QCOMPARE(cell(1, amountColumn)->text(), QStringLiteral("6"));
    QCOMPARE(client->currentValue(), QStringLiteral("5"));
    QCOMPARE(client->labelText(), QStringLiteral("Distribuidora El Sol"));
}

// Supplies main with an application object and runs the slots. The moc file is included below
// because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(tst_FormSalesNoteVehicleContract)
#include "tst_formsalesnotevehiclecontract.moc"
