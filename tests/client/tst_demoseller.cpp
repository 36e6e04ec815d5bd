#include "DKForeignTextField.h"
#include "NKAwaitedAnswers.h"
#include "NKClientMainPanel.h"
#include "NKClientTestSession.h"
#include "NKComponentBase.h"
#include "NKDeskInput.h"
#include "NKDeskWork.h"
#include "NKItemRoles.h"
#include "NKTestButtons.h"
#include "NKTestMessageBoxes.h"
#include "NKUnsavedWork.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

#include <memory>

namespace {

constexpr int ReplyTimeoutMs = NKClientTestSession::ReplyTimeoutMs;
const QString Seller = QStringLiteral("vendedor");
const QString SellerPassword = QStringLiteral("Vendedor-Clave-1");
const QString Cashier = QStringLiteral("cajero");
const QString CashierPassword = QStringLiteral("Cajero-Clave-1");
const QString SalesModule = QStringLiteral("ModuleSales");
const QString NoteForm = QStringLiteral("FormSalesNote");
const QString LinesForm = QStringLiteral("FormSalesNoteDetail");
// The note types "Contado" (with an invoice) and "Contado sin Factura".
const QString CashWithInvoice = QStringLiteral("1");
const QString CashWithoutInvoice = QStringLiteral("6");
// "Depósito Bancario", with an invoice.
const QString Deposit = QStringLiteral("4");
// Distribuidora El Sol, found by its tax number; the demo's mineral water,
// 4 a bottle in the demo's price list, 300 of them in the head office.
const QString TaxNumber = QStringLiteral("4455667");
const QString Client = QStringLiteral("3");
const QString Water = QStringLiteral("102");
// The seller's own box, and the person he sells as.
const QString Box = QStringLiteral("3");
const QString SellingPerson = QStringLiteral("1");
// Columns of the note's lines.
constexpr int ItemColumn = 2;
constexpr int QuantityColumn = 5;
constexpr int PriceColumn = 6;
constexpr int StockColumn = 11;

} // namespace

// The demo as the run command sets it up (the database made with the demo's
// records, the seller given his password), every staged plug-in loaded, and
// its seller "vendedor" logged in: a user of type "Usuario" with every right
// on the sales forms and none on the others. He opens "Nota de Venta" from
// the navigation and keys a cash sale as a user does (the client found by
// his tax number, the item typed into a line, its price and stock shown,
// the quantity typed), accepts it, finds it again in the search list and
// annuls it: the note lands with its stock movement, its entry on the
// category's sales account and the movement into his box, and its
// annulment gives all of it back. A save the server refuses lands once
// when he accepts again; a sale with an invoice, whose control code needs
// the authorization's control key he may not read, is refused before
// anything is sent.
class tst_DemoSeller : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void sellerIsGivenTheSalesFormsOnly();
    void saleWithAnInvoiceIsRefusedBeforeItIsSent();
    void refusedSaleLandsOnceWhenAcceptedAgain();
    void refusedClientLookUpMakesNoClient();
    void depositSaleIsSavedAndAnnulled();
    void saleBillingAnOrderNoteIsSavedAndAnnulled();
    void saleBillingARentalContractIsSavedAndAnnulled();
    void cashSaleIsSavedFoundAgainAndAnnulled();

private:
    // A new note on the desk, opened from the navigation the first time, of
    // that type, its client found by the tax number typed.
    void startSale(const QString& type);
    // The same, before the client is looked up.
    void openSale(const QString& type);
    // Types the tax number into the note, in place of what it holds.
    void typeTaxNumber();
    // Adds a line with the tool button and types the item and its quantity
    // into it, as a user does.
    void keyLine(const QString& item, const QString& quantity);
    // Clicks the tab of one of the note's detail forms.
    void showDetail(NKComponentBase* detail);
    // Presses Accept and waits until the note landed; its key, empty with
    // the failure shown.
    QString acceptSale();
    // The records a cash sale of the water touches: the water's stock, the
    // box's balance, the client's total sold.
    QStringList touched() const;
    QString value(const QString& sql) const { return _session->databaseValue(sql).toString(); }
    QString logged() const { return _work->logged(); }

    // A new client logged in as that user; the note is opened anew.
    void logInAs(const QString& login, const QString& password);
    // Double-clicks the note in the search list and waits until it shows
    // with its total and its lines (with the empty row of a new one): the
    // line of water of a sale of two rows.
    void showFromSearchList(const QString& note, double netTotal, int lineRows = 2);
    // Chooses the bank and the account the sale is paid into.
    void chooseBankAccount(const QString& bank, const QString& account);

    std::unique_ptr<NKClientTestSession> _session;
    std::unique_ptr<NKTestMessageBoxes> _boxes;
    NKComponentBase* _note = nullptr;
    NKComponentBase* _lines = nullptr;
    std::unique_ptr<NKDeskWork> _work;
};

void tst_DemoSeller::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    _session = std::make_unique<NKClientTestSession>();
    _boxes = std::make_unique<NKTestMessageBoxes>();
    QString error;
    QVERIFY2(_session->logInToWholeDemo(&error), qPrintable(error));
    QVERIFY(_session->setPassword(Seller, SellerPassword));
    // A seller of the head office who also issues its invoices: the sales
    // forms and the authorizations of the sales places.
    QVERIFY(_session->changeDatabase(QStringLiteral(
        "INSERT INTO accUser (pkyUser, fldLogin, codType, codWarehouse, codSalesPlace, codPriceList, codSeller, "
        "codPettyCash) VALUES (21, '%1', 3, 1, 1, 0, 1, 0)").arg(Cashier)));
    QVERIFY(_session->changeDatabase(QStringLiteral(
        "INSERT INTO accAccessComponent (codUser, codComponent, fldRead, fldWrite, fldDisable, fldReadOnlyFields) "
        "SELECT 21, pkyComponent, 1, fldName <> 'FormBillingSalesPlace', fldName <> 'FormBillingSalesPlace', '' "
        "FROM accComponent WHERE (fldModuleName = 'ModuleSales' AND fldType <> 6) OR fldName = "
        "'FormBillingSalesPlace'")));
    QVERIFY(_session->setPassword(Cashier, CashierPassword));
    logInAs(Seller, SellerPassword);
}

void tst_DemoSeller::init()
{
    if (_session->panel()->userLogin() != Seller)
        logInAs(Seller, SellerPassword);
    else
        _work->clearLog();
    QVERIFY(_session->activateMainWindow());
}

void tst_DemoSeller::logInAs(const QString& login, const QString& password)
{
    _note = nullptr;
    _lines = nullptr;
    QString error;
    QVERIFY2(_session->logInAs(login, password, &error), qPrintable(error));
    QCOMPARE(_session->panel()->userLogin(), login);
    // The new login's desk keeps its own log.
    _work = std::make_unique<NKDeskWork>(*_session, *_boxes);
}

void tst_DemoSeller::cleanupTestCase()
{
    _note = nullptr;
    _lines = nullptr;
    _work.reset();
    _session.reset();
}

void tst_DemoSeller::startSale(const QString& type)
{
    openSale(type);
    typeTaxNumber();
    auto* client = _note->findChild<DKForeignTextField*>("xftClient");
    QTRY_COMPARE_WITH_TIMEOUT(client->currentValue(), Client, ReplyTimeoutMs);
    QCOMPARE(client->status(), int(DKForeignTextField::Valid));
    QCOMPARE(_note->findChild<QLineEdit*>("xrfName")->text(), QString("Distribuidora El Sol"));
}

void tst_DemoSeller::typeTaxNumber()
{
    auto* taxNumber = _note->findChild<QLineEdit*>("xrfNIT");
    QVERIFY(taxNumber);
    taxNumber->setFocus(Qt::MouseFocusReason);
    taxNumber->selectAll();
    NKDeskInput::type(taxNumber, TaxNumber);
}

void tst_DemoSeller::openSale(const QString& type)
{
    NKClientMainPanel* panel = _session->panel();
    if (!_note) {
        QVERIFY(_session->clickNavigationEntry(SalesModule, NoteForm));
        QVERIFY2(panel->hasComponentWindow(NoteForm), "the note did not open on the desk");
        _note = panel->findComponent(NoteForm);
        QVERIFY(_note);
        QVERIFY(QTest::qWaitFor([this] { return _note->initComplete(); }, ReplyTimeoutMs));
        _lines = panel->findComponent(LinesForm);
        QVERIFY(_lines);
        QVERIFY(QTest::qWaitFor([this] { return _lines->initPartComplete(); }, ReplyTimeoutMs));
    }
    // The note's answers have come: the user sees it settled. A sale he
    // typed and did not save he agrees to leave.
    QVERIFY(NKAwaitedAnswers::waitFor(_note, QStringLiteral("a new sale")));
    const bool asks = NKUnsavedWork::hasChanges(*_note);
    if (asks)
        _boxes->answer(QMessageBox::Ok);
    QVERIFY(NKTestButtons::pressAdd(_note));
    if (asks)
        QVERIFY(_session->activateMainWindow());
    QTRY_COMPARE_WITH_TIMEOUT(_note->componentCurrentAction(), int(NKComponentBase::Adding), ReplyTimeoutMs);
    NKDeskInput::choose(_note, "xfcType", type);
    // The seller sells from his warehouse into his box, as himself.
    if (_session->panel()->userLogin() == Seller)
        QCOMPARE(_note->findChild<DKForeignTextField*>("xftPettyCash")->currentValue(), Box);
    QCOMPARE(_note->findChild<DKForeignTextField*>("xftSeller")->currentValue(), SellingPerson);
}

void tst_DemoSeller::showDetail(NKComponentBase* detail)
{
    QTabWidget* tabs = _note->detailTab();
    QVERIFY(tabs && detail);
    const int tab = tabs->indexOf(detail);
    QVERIFY(tab >= 0);
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(tab).center());
    QTRY_VERIFY(detail->isVisible());
}

void tst_DemoSeller::keyLine(const QString& item, const QString& quantity)
{
    showDetail(_lines);
    auto* view = _lines->findChild<QTableView*>("xdvSalesNoteDetail");
    NKDeskInput::addLineWithKey(_lines, view, ItemColumn, item);
    if (QTest::currentTestFailed())
        return;
    // The price list's price and the warehouse's stock come with the item.
    QTRY_COMPARE_WITH_TIMEOUT(view->model()->index(0, PriceColumn).data().toString(), QString("4"), ReplyTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(view->model()->index(0, StockColumn).data().toString().toDouble(),
                              value("SELECT fldQuantity FROM invItemMovementConsolidated WHERE codWarehouse = 1 AND "
                                    "codItem = " + item)
                                  .toDouble(),
                              ReplyTimeoutMs);
    NKDeskInput::typeIntoCell(view, QuantityColumn, quantity);
    if (QTest::currentTestFailed())
        return;
    QTRY_COMPARE_WITH_TIMEOUT(_note->findChild<QLineEdit*>("xrfNetTotal")->text().toDouble(),
                              4 * quantity.toDouble(), ReplyTimeoutMs);
}

QString tst_DemoSeller::acceptSale()
{
    const QString last = QStringLiteral("SELECT MAX(pkySalesNote) FROM slsSalesNote");
    const QString before = value(last);
    // The client has the server's answer: the note shown is the one saved.
    if (!_work->acceptSaved(_note))
        return QString();
    const QString note = value(last);
    return note != before ? note : QString();
}

QStringList tst_DemoSeller::touched() const
{
    return {value("SELECT printf('%g', fldQuantity) FROM invItemMovementConsolidated WHERE codWarehouse = 1 AND "
                  "codItem = " + Water),
            value("SELECT printf('%g', fldBalance) FROM ptcPettyCashDetail WHERE codPettyCash = " + Box
                  + " AND codCurrency = 1"),
            value("SELECT printf('%g', fldTotalSold) FROM agnCompany WHERE pkyCompany = " + Client)};
}

// The navigation shows him the module of the sales alone.
void tst_DemoSeller::sellerIsGivenTheSalesFormsOnly()
{
    QStandardItemModel* area = _session->panel()->areaModel(QStringLiteral("AreaSystem"));
    QVERIFY(area);
    QCOMPARE(area->rowCount(), 1);
    QVERIFY2(_session->moduleForms(area->item(0)->text()).contains(QStringLiteral("Nota de Venta")),
             qPrintable(_session->moduleForms(area->item(0)->text()).join(", ")));
}

// Three bottles of water sold in cash without an invoice, saved, found again
// and annulled.
void tst_DemoSeller::cashSaleIsSavedFoundAgainAndAnnulled()
{
    startSale(CashWithoutInvoice);
    keyLine(Water, QStringLiteral("3"));
    const QStringList before = touched();
    const QString note = acceptSale();
    QVERIFY2(!note.isEmpty(), qPrintable(logged()));
    const QString ofNote = QStringLiteral(" FROM slsSalesNote WHERE pkySalesNote = ") + note;

    // The note, as he keyed it, with no invoice.
    QCOMPARE(value("SELECT codType || '|' || codClient || '|' || codSeller || '|' || codWarehouse || '|' || "
                   "printf('%g', fldNetTotal) || '|' || COALESCE(codInvoice, 'none')" + ofNote),
             QString("6|3|1|1|12|none"));
    QCOMPARE(value("SELECT group_concat(codItem || ':' || printf('%g', fldQuantity)) FROM slsSalesNoteDetail WHERE "
                   "codSalesNote = " + note),
             QString("102:3"));
    QCOMPARE(value("SELECT COUNT(*) FROM txsSalesLedger WHERE fldParentComponent = 'FormSalesNote' AND "
                   "cosComponentKey = " + note),
             QString("0"));
    // The water left the warehouse, an egress of the sale's concept.
    const QString movement = value("SELECT codItemMovement" + ofNote);
    QCOMPARE(value("SELECT m.codType || '|' || m.codTypeConcept || '|' || m.codSourceWarehouse || '|' || "
                   "group_concat(d.codItem || ':' || printf('%g', d.fldQuantity)) FROM invItemMovement m JOIN "
                   "invItemMovementDetail d ON d.codItemMovement = m.pkyItemMovement WHERE m.pkyItemMovement = "
                   + movement),
             QString("2|801|1|102:3"));
    // The money came into his box.
    const QString cash = value("SELECT codPettyCashMovement" + ofNote);
    QCOMPARE(value("SELECT codPettyCash || '|' || codType || '|' || codTypeConcept || '|' || printf('%g', fldTotal) "
                   "FROM ptcPettyCashMovement WHERE pkyPettyCashMovement = " + cash),
             QString("3|1|6|12"));
    // One balanced entry: the 12 into the box's account, the sale credited
    // to the water's category account.
    const QString entry = value("SELECT codAccountEntry" + ofNote);
    const QString lines = " FROM actAccountEntryDetail WHERE codAccountEntry = " + entry;
    QCOMPARE(value("SELECT SUM(fldDebit) = SUM(fldCredit)" + lines), QString("1"));
    QCOMPARE(value("SELECT printf('%g', SUM(fldDebit))" + lines
                   + " AND codAccount = (SELECT codPettyCashAccount FROM ptcPettyCashConfig)"),
             QString("12"));
    const QString salesAccount = value("SELECT c.codAccount FROM invItem i JOIN invItemCategory c ON "
                                       "c.pkyItemCategory = i.codFamily WHERE i.pkyItem = " + Water);
    QVERIFY(!salesAccount.isEmpty());
    QVERIFY(value("SELECT SUM(fldCredit)" + lines + " AND codAccount = " + salesAccount).toDouble() > 0);
    QCOMPARE(touched(), (QStringList{QString::number(before.value(0).toDouble() - 3),
                                     QString::number(before.value(1).toDouble() + 12),
                                     QString::number(before.value(2).toDouble() + 12)}));
    // Nothing he was refused on the way.
    _work->noRefusalLogged();

    // Found again in the search list, shown with its line.
    showFromSearchList(note, 12.0);

    // Annulled, the seller agreeing: everything the save did is given back.
    _work->annul(_note);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(value("SELECT sysEnabled" + ofNote), QString("0"));
    QCOMPARE(value("SELECT (SELECT MAX(sysEnabled) FROM slsSalesNoteDetail WHERE codSalesNote = " + note
                   + ") || '|' || (SELECT sysEnabled FROM invItemMovement WHERE pkyItemMovement = " + movement
                   + ") || '|' || (SELECT sysEnabled FROM ptcPettyCashMovement WHERE pkyPettyCashMovement = " + cash
                   + ") || '|' || (SELECT sysEnabled FROM actAccountEntry WHERE pkyAccountEntry = " + entry + ")"),
             QString("0|0|0|0"));
    QCOMPARE(touched(), before);

    // He typed nothing since he found the note: "Nuevo" starts the next
    // sale without asking him to discard anything.
    _work->addsWithoutAsking(_note);
}

// The server refuses the box movement of the first Accept; the note, its
// documents and what they move land once with the second.
void tst_DemoSeller::refusedSaleLandsOnceWhenAcceptedAgain()
{
    startSale(CashWithoutInvoice);
    keyLine(Water, QStringLiteral("2"));
    const QStringList before = touched();
    const QString notes = QStringLiteral("SELECT COUNT(*) FROM slsSalesNote");
    const QString notesBefore = value(notes);
    // The box movement, the stock movement and the entry of every note.
    const QString documents = QStringLiteral("SELECT (SELECT COUNT(*) FROM ptcPettyCashMovement) + (SELECT COUNT(*) "
                                             "FROM invItemMovement) + (SELECT COUNT(*) FROM actAccountEntry)");
    const QString documentsBefore = value(documents);
    QVERIFY(_session->refuseOnce(QStringLiteral("ptcPettyCashMovement"), NKTestRefusals::Insert));
    QVERIFY(NKTestButtons::pressAccept(_note));
    QTRY_VERIFY2_WITH_TIMEOUT(logged().contains(NKTestRefusals::defaultMessage()), qPrintable(logged()),
                              ReplyTimeoutMs);
    QCOMPARE(value(notes), notesBefore);
    QCOMPARE(value(documents), documentsBefore);
    QCOMPARE(touched(), before);
    QTRY_VERIFY(_note->findChild<QAbstractButton*>(QStringLiteral("pbtAccept"))->isEnabled());

    const QString note = acceptSale();
    QVERIFY2(!note.isEmpty(), qPrintable(logged()));
    QCOMPARE(value(notes).toInt(), notesBefore.toInt() + 1);
    QCOMPARE(value(documents), QString::number(documentsBefore.toInt() + 3));
    QCOMPARE(touched(), (QStringList{QString::number(before.value(0).toDouble() - 2),
                                     QString::number(before.value(1).toDouble() + 8),
                                     QString::number(before.value(2).toDouble() + 8)}));
}

// A sale paid into the bank issues an invoice: a seller who may read the
// authorizations of the sales places keys it, the bank and account chosen,
// completes the bank movement the first Accept shows him, accepts again and
// annuls it. The money came into the account and goes out again; he reads
// no bank balance on the way.
void tst_DemoSeller::depositSaleIsSavedAndAnnulled()
{
    logInAs(Cashier, CashierPassword);
    startSale(Deposit);
    chooseBankAccount(QStringLiteral("1"), QStringLiteral("1"));
    keyLine(Water, QStringLiteral("2"));
    const QString balance = QStringLiteral("SELECT printf('%g', fldBalance) FROM tryBankDetail WHERE pkyBankDetail = 1");
    const QString before = value(balance);
    // The first Accept shows the bank movement for him to complete, the
    // account's balance not among what he reads.
    QVERIFY(NKTestButtons::pressAccept(_note));
    NKComponentBase* movement = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((movement = _session->panel()->findComponent(QStringLiteral("FormBankMovement")))
                                 && movement->isVisible(),
                             ReplyTimeoutMs);
    QVERIFY(NKAwaitedAnswers::waitFor(movement, QStringLiteral("the bank movement")));
    auto* shownBalance = movement->findChild<QLineEdit*>(QStringLiteral("ledBalance"));
    QVERIFY(shownBalance);
    QVERIFY2(shownBalance->text().toDouble() != before.toDouble(), qPrintable(shownBalance->text()));
    QVERIFY(_session->activateMainWindow());
    const QString note = acceptSale();
    QVERIFY2(!note.isEmpty(), qPrintable(logged()));
    const QString ofNote = QStringLiteral(" FROM slsSalesNote WHERE pkySalesNote = ") + note;
    QCOMPARE(value("SELECT codType || '|' || printf('%g', fldNetTotal) || '|' || (codInvoice > 0)" + ofNote),
             QString("4|8|1"));
    const QString bankMovement = value("SELECT codBankMovement" + ofNote);
    QCOMPARE(value("SELECT codBank || '|' || codBankAccount || '|' || printf('%g', fldTotal) FROM tryBankMovement "
                   "WHERE pkyBankMovement = " + bankMovement),
             QString("1|1|8"));
    QCOMPARE(value(balance), QString::number(before.toDouble() + 8));
    _work->noRefusalLogged();

    // Found again and annulled, the money leaves the account.
    showFromSearchList(note, 8.0);
    _work->annul(_note);
    QCOMPARE(value("SELECT sysEnabled" + ofNote) + value("SELECT sysEnabled FROM tryBankMovement WHERE "
                                                        "pkyBankMovement = " + bankMovement),
             QString("00"));
    QCOMPARE(value(balance), before);
}

void tst_DemoSeller::showFromSearchList(const QString& note, double netTotal, int lineRows)
{
    _work->openFromList(_note, note);
    if (QTest::currentTestFailed())
        return;
    QTRY_COMPARE_WITH_TIMEOUT(_note->findChild<QLineEdit*>("xrfNetTotal")->text().toDouble(), netTotal, ReplyTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(_lines->componentObjectModel()->rowCount(), lineRows, ReplyTimeoutMs);
    if (lineRows == 2)
        QCOMPARE(_lines->componentObjectModel()->item(0, ItemColumn)->data(NKItemRoles::ValueRole).toString(), Water);
}

// The demo's quotation of soft drinks and water for Distribuidora El Sol
// (order note 1, number 1 of the demo's counterfoil book) billed by a cash
// sale: its key typed into the note brings the client and the lines; the
// note lands with them, the order note and its number marked billed, and
// its annulment opens them again.
void tst_DemoSeller::saleBillingAnOrderNoteIsSavedAndAnnulled()
{
    openSale(CashWithoutInvoice);
    auto* pages = _note->findChild<QTabWidget*>(QStringLiteral("twdInfo"));
    QVERIFY(pages);
    QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {}, pages->tabBar()->tabRect(1).center());
    NKDeskInput::typeKey(_note, "xftOrderNote", QStringLiteral("1"));
    auto* client = _note->findChild<DKForeignTextField*>("xftClient");
    QTRY_COMPARE_WITH_TIMEOUT(client->currentValue(), Client, ReplyTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(client->status(), int(DKForeignTextField::Valid), ReplyTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(_note->findChild<QLineEdit*>("xrfNetTotal")->text().toDouble(), 216.2, ReplyTimeoutMs);
    const QString orderNote = QStringLiteral("SELECT fldIsModified || '|' || codStatus FROM slsOrderNote WHERE "
                                             "pkyOrderNote = 1");
    const QString number = QStringLiteral("SELECT codStatus FROM slsOrderNoteCounterfoilDetail WHERE "
                                          "codOrderNoteCounterfoil = 1 AND fldNumber = 1");
    QCOMPARE(value(orderNote) + '|' + value(number), QString("0|1|1"));

    const QString note = acceptSale();
    QVERIFY2(!note.isEmpty(), qPrintable(logged()));
    QCOMPARE(value("SELECT codOrderNote || '|' || codClient || '|' || printf('%g', fldNetTotal) FROM slsSalesNote "
                   "WHERE pkySalesNote = " + note),
             QString("1|3|216.2"));
    QCOMPARE(value("SELECT group_concat(codItem || ':' || printf('%g', fldQuantity)) FROM (SELECT * FROM "
                   "slsSalesNoteDetail WHERE codSalesNote = " + note + " ORDER BY codItem)"),
             QString("101:10,102:24"));
    QCOMPARE(value(orderNote) + '|' + value(number), QString("1|2|2"));
    _work->noRefusalLogged();

    showFromSearchList(note, 216.2, 3);
    _work->annul(_note);
    QCOMPARE(value("SELECT sysEnabled FROM slsSalesNote WHERE pkySalesNote = " + note), QString("0"));
    QCOMPARE(value(orderNote) + '|' + value(number), QString("0|1|1"));
}

// The demo's rental contract CT-0002 of Distribuidora El Sol, 600 of its
// 800 still to bill, billed by a cash sale of 150 bottles of water: the
// contract typed into the note's contracts brings the client; the note
// lands with its contract line, the contract billed in full, and its
// annulment gives the 600 back to bill.
void tst_DemoSeller::saleBillingARentalContractIsSavedAndAnnulled()
{
    openSale(CashWithoutInvoice);
    NKComponentBase* contracts = _session->panel()->findComponent(QStringLiteral("FormSalesNoteVehicleContract"));
    QVERIFY(contracts);
    QVERIFY(NKAwaitedAnswers::waitFor(contracts, QStringLiteral("the contract lines")));
    constexpr int contractColumn = 2;
    showDetail(contracts);
    NKDeskInput::addLineWithKey(contracts, contracts->findChild<QTableView*>("xdvSalesNoteVehicleContract"),
                                contractColumn, QStringLiteral("2"));
    auto* client = _note->findChild<DKForeignTextField*>("xftClient");
    QTRY_COMPARE_WITH_TIMEOUT(client->currentValue(), Client, ReplyTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(client->status(), int(DKForeignTextField::Valid), ReplyTimeoutMs);
    keyLine(Water, QStringLiteral("150"));
    const QString contract = QStringLiteral("SELECT printf('%g', fldTotalBilled) || '|' || fldBilled FROM "
                                            "vhcVehicleContract WHERE pkyVehicleContract = 2");
    QCOMPARE(value(contract), QString("200|0"));

    const QString note = acceptSale();
    QVERIFY2(!note.isEmpty(), qPrintable(logged()));
    QCOMPARE(value("SELECT codVehicleContract || '|' || printf('%g', fldAmount) FROM slsSalesNoteVehicleContract "
                   "WHERE codSalesNote = " + note),
             QString("2|600"));
    QCOMPARE(value(contract), QString("800|1"));
    _work->noRefusalLogged();

    showFromSearchList(note, 600.0);
    _work->annul(_note);
    QCOMPARE(value("SELECT sysEnabled FROM slsSalesNote WHERE pkySalesNote = " + note), QString("0"));
    QCOMPARE(value(contract), QString("200|0"));
}

void tst_DemoSeller::chooseBankAccount(const QString& bank, const QString& account)
{
    NKDeskInput::choose(_note, "xfcBank", bank);
    NKDeskInput::choose(_note, "xfcBankDetail", account);
}

// The server refuses the look-up of the client by his tax number (the
// seller's rights to read taken away for a moment): the note says
// it could not look the client up, and makes no client of the number when
// he types the client's name and accepts; the number typed again finds the
// client.
void tst_DemoSeller::refusedClientLookUpMakesNoClient()
{
    openSale(CashWithoutInvoice);
    QVERIFY(NKAwaitedAnswers::waitFor(_note, QStringLiteral("a new sale")));
    const QString readRight = QStringLiteral("UPDATE accAccessComponent SET fldRead = %1 WHERE codUser = (SELECT "
                                             "pkyUser FROM accUser WHERE fldLogin = 'vendedor')");
    QVERIFY(_session->changeDatabase(readRight.arg(0)));
    typeTaxNumber();
    const bool refused = QTest::qWaitFor([this] { return logged().contains(QStringLiteral("'SELCompany' no se admite")); },
                                         ReplyTimeoutMs);
    QVERIFY(_session->changeDatabase(readRight.arg(1)));
    QVERIFY2(refused, qPrintable(logged()));
    QVERIFY(NKAwaitedAnswers::waitFor(_note, QStringLiteral("the refused look-up")));
    QVERIFY2(logged().contains(QStringLiteral("No se pudo buscar el cliente del NIT '%1'").arg(TaxNumber)),
             qPrintable(logged()));
    auto* client = _note->findChild<DKForeignTextField*>("xftClient");
    QCOMPARE(client->status(), int(DKForeignTextField::Invalid));
    QVERIFY(client->currentValue().isEmpty());
    QVERIFY2(!client->labelText().contains(QStringLiteral("CLIENTE NUEVO")), qPrintable(client->labelText()));

    // He keys the sale as for a new client.
    NKDeskInput::type(_note->findChild<QLineEdit*>("xrfName"), QStringLiteral("Distribuidora El Sol"));
    const QString state = QStringLiteral("SELECT (SELECT COUNT(*) FROM agnCompany) || '|' || (SELECT COUNT(*) FROM "
                                         "slsSalesNote)");
    const QString before = value(state);
    const int sent = _session->documents().size();
    QVERIFY(NKTestButtons::pressAccept(_note));
    QTRY_VERIFY(_note->findChild<QAbstractButton*>("pbtAccept")->isEnabled());
    QVERIFY(NKAwaitedAnswers::waitFor(_note, QStringLiteral("the sale without its client")));
    QCOMPARE(value(state), before);
    for (const QString& document : _session->documents().mid(sent)) {
        for (const char* asked : {"RuradaDBInsert", "agnCompany"})
            QVERIFY2(!document.contains(QLatin1String(asked)), qPrintable(document));
    }

    typeTaxNumber();
    QTRY_COMPARE_WITH_TIMEOUT(client->currentValue(), Client, ReplyTimeoutMs);
    QCOMPARE(client->status(), int(DKForeignTextField::Valid));
}

// An invoice's control code is computed from the authorization's control
// key, which a seller may not read: the note tells him he cannot invoice
// and writes nothing, nor asks for the authorization.
void tst_DemoSeller::saleWithAnInvoiceIsRefusedBeforeItIsSent()
{
    startSale(CashWithInvoice);
    keyLine(Water, QStringLiteral("1"));
    const QString notes = value(QStringLiteral("SELECT COUNT(*) FROM slsSalesNote"));
    const int sent = _session->documents().size();
    QVERIFY(NKTestButtons::pressAccept(_note));
    QTRY_VERIFY2_WITH_TIMEOUT(logged().contains(QStringLiteral("Su usuario no puede emitir facturas")),
                              qPrintable(logged()), ReplyTimeoutMs);
    QTRY_VERIFY(_note->findChild<QAbstractButton*>("pbtAccept")->isEnabled());
    QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM slsSalesNote")), notes);
    for (const QString& document : _session->documents().mid(sent)) {
        for (const char* asked : {"RuradaDBInsert", "RuradaDBUpdate", "txsAuthorizationControl"})
            QVERIFY2(!document.contains(QLatin1String(asked)), qPrintable(document));
    }
    QVERIFY2(!logged().contains(QStringLiteral("permiso")), qPrintable(logged()));
}

QTEST_MAIN(tst_DemoSeller)
#include "tst_demoseller.moc"
