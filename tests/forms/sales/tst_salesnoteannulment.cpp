#include "DKForeignComboField.h"
#include "DKForeignComponent.h"
#include "DKForeignTextField.h"
#include "DKIntegerField.h"
#include "FileTestSupport.h"
#include "NKComponentBase.h"
#include "NKItemRoles.h"
#include "NKSalesNoteTestSession.h"
#include "NKTestButtons.h"
#include "NKTestMessageBoxes.h"
#include "ScreenshotTestSupport.h"

#include <QDataWidgetMapper>
#include <QDateEdit>
#include <QSortFilterProxyModel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QtTest>

#include <memory>

namespace {

constexpr int quantityColumn = 5;
constexpr int priceColumn = 6;
constexpr int discountColumn = 8;
const char* const noteQuery = "SELECT MAX(pkySalesNote) FROM slsSalesNote";

} // namespace

// The annulment of stored sales notes against the stand-in server over real
// TCP: one request disables the note with the documents its save generated
// and undoes what the save did to other records (stock, the client's total
// sold, the invoice's status); a refused annulment changes nothing.
class tst_SalesNoteAnnulment : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void annulmentReversesTheSave_data();
    void annulmentReversesTheSave();
    void typedLineDiscountIsGivenBackAsStored();
    void refusedAnnulmentChangesNothing_data();
    void refusedAnnulmentChangesNothing();
    void annulledNoteIsNotEnabledAgain();
    void contractsGetTheirAmountsBack_data();
    void contractsGetTheirAmountsBack();
    void billedOrderNoteOpensAgain();
    void orderNoteSavedBilledAndGivenBack();
    // Last: a session of its own for each row.
    void missingFormRefusesTheAnnulment_data();
    void missingFormRefusesTheAnnulment();

private:
    template <class Widget>
    Widget* field(const char* name) const
    {
        return _note->findChild<Widget*>(QLatin1String(name));
    }
    void newNote(const QString& type);
    bool keyItem(const QString& item, const QString& quantity);
    QString saveNote();
    bool annul(const QString& key, const QDate& shownDate = QDate());
    QString annulmentRequest();
    QStringList stockAndTotalSold() const;
    void startSession(const QStringList& leftOut);
    QString logged() const;
    QString saveOrderNote(int number);
    bool reloadNotes();
    QStringList noteState(const QString& key) const;
    QStringList contracts() const;
    QString enabled(const QString& table, const QString& keyColumn, const QString& key) const;

    std::unique_ptr<NKSalesNoteTestSession> _session;
    std::unique_ptr<NKTestMessageBoxes> _boxes;
    NKComponentBase* _note = nullptr;
    NKComponentBase* _lines = nullptr;
};

void tst_SalesNoteAnnulment::initTestCase()
{
    _boxes = std::make_unique<NKTestMessageBoxes>();
    startSession({});
}

void tst_SalesNoteAnnulment::startSession(const QStringList& leftOut)
{
    _note = nullptr;
    _lines = nullptr;
    _session.reset();
    _session = std::make_unique<NKSalesNoteTestSession>(
        leftOut, QStringList{"FormOrderNote", "FormOrderNoteDetail"},
        QStringList{FileTestSupport::sourcePath("tests/forms/sales/annulmentmodules")});
    QString error;
    QVERIFY2(_session->start(&error), qPrintable(error));
    if (!leftOut.contains("FormVehicleContract"))
        QVERIFY(_session->open("FormVehicleContract"));
    _note = _session->openNote();
    QVERIFY(_note);
    _lines = _session->form("FormSalesNoteDetail");
}

void tst_SalesNoteAnnulment::init()
{
    _session->rows("UPDATE txsAuthorizationControl SET fldNextNumber = (SELECT COALESCE(MAX(CAST(fldNumber AS "
                   "INTEGER)), 1502) + 1 FROM txsSalesLedger WHERE fldAuthorization = '29040011007') "
                   "WHERE pkyAuthorizationControl = 1");
    _session->clearRecords();
}

void tst_SalesNoteAnnulment::cleanupTestCase()
{
    _note = nullptr;
    _lines = nullptr;
    _boxes.reset();
    _session.reset();
}

void tst_SalesNoteAnnulment::newNote(const QString& type)
{
    QVERIFY(_session->newNote(type));
    field<DKForeignTextField>("xftPettyCash")->setCurrentValue("1");
    field<DKForeignComboField>("xfcBank")->setCurrentValue("1");
    QTRY_VERIFY(field<DKForeignComboField>("xfcBankDetail")->count() > 0);
    field<DKForeignComboField>("xfcBankDetail")->setCurrentValue("1");
    _session->chooseClient("4455667");
    QTRY_COMPARE(field<DKForeignTextField>("xftClient")->status(), int(DKForeignTextField::Valid));
}

bool tst_SalesNoteAnnulment::keyItem(const QString& item, const QString& quantity)
{
    if (!_session->keyItem(item))
        return false;
    QStandardItem* cell = _session->lineCell(0, quantityColumn);
    cell->setData(quantity, NKItemRoles::ValueRole);
    cell->setData(quantity, Qt::DisplayRole);
    return true;
}

// Saves the note (a check or a bank movement is completed on the first
// accept and sent with the second): the stored note's key, or empty text.
QString tst_SalesNoteAnnulment::saveNote()
{
    const QString before = _session->rows(noteQuery).value(0);
    if (!_session->accept(_note)) {
        if (auto* checkNumber = _session->form("FormCheck")->findChild<QLineEdit*>("xrfNumber"))
            checkNumber->setText("004519");
        if (!_session->accept(_note))
            return QString();
    }
    const QString key = _session->rows(noteQuery).value(0);
    return key == before ? QString() : key;
}

// Shows the stored note with its lines (at another date, when one is given)
// and annuls it, the user agreeing.
bool tst_SalesNoteAnnulment::annul(const QString& key, const QDate& shownDate)
{
    if (!NKFormTestSession::edit(_note, key))
        return false;
    if (!QTest::qWaitFor([this] { return _lines->componentObjectModel()->rowCount() >= 2; }, 10000))
        return false;
    if (shownDate.isValid())
        field<QDateEdit>("xdfDate")->setDate(shownDate);
    _session->clearRecords();
    _boxes->answer(QMessageBox::Ok);
    return NKTestButtons::pressAnnul(_note);
}

// The request that annulled: the one that changes the record modifiers.
QString tst_SalesNoteAnnulment::annulmentRequest()
{
    return _session->takeSentRequests().filter("RuradaDBChangeModifiers").join('\n');
}

// The stock of items 1 and 2 in warehouse 1, the client's total sold and
// the balance of the note's box (none is 0).
QStringList tst_SalesNoteAnnulment::stockAndTotalSold() const
{
    return _session->rows("SELECT printf('%g', fldQuantity) FROM invItemMovementConsolidated "
                          "WHERE codWarehouse = 1 AND codItem IN (1, 2) ORDER BY codItem")
        + _session->rows("SELECT printf('%.2f', fldTotalSold) FROM agnCompany WHERE pkyCompany = 5")
        + _session->rows("SELECT printf('%.2f', COALESCE(SUM(fldBalance), 0)) FROM ptcPettyCashDetail "
                         "WHERE codPettyCash = 1");
}

// The notes as the server keeps them, read again.
bool tst_SalesNoteAnnulment::reloadNotes()
{
    QSignalSpy arrived(_note, &NKComponentBase::dataArrived);
    _note->browseRecordsXML(_note->dbTable(), 0, true, true, QString(), true, false, true);
    return arrived.wait(10000);
}

// What the forms told the user, for a failure's message.
QString tst_SalesNoteAnnulment::logged() const
{
    return (_session->logTexts(NKComponentBase::WarningMessage) + _session->logTexts(NKComponentBase::ErrorMessage)
            + _session->logTexts(NKComponentBase::FaultMessage))
        .join('\n');
}

QString tst_SalesNoteAnnulment::enabled(const QString& table, const QString& keyColumn, const QString& key) const
{
    if (key.isEmpty())
        return QStringLiteral("none");
    return _session->rows(QString("SELECT sysEnabled FROM %1 WHERE %2 = %3").arg(table, keyColumn, key)).value(0);
}

// The note and every record its save touched: the note, its lines, the
// invoice (and its status), the receivable, the check (and its status), the
// item movement and the entry enabled or not, the stock and the total sold.
QStringList tst_SalesNoteAnnulment::noteState(const QString& key) const
{
    return _session->rows("SELECT N.sysEnabled, (SELECT MAX(sysEnabled) FROM slsSalesNoteDetail WHERE codSalesNote = "
                          "N.pkySalesNote), (SELECT sysEnabled || ':' || codStatus FROM txsSalesLedger WHERE "
                          "pkySalesLedger = N.codInvoice), (SELECT sysEnabled FROM colAccountsReceivable WHERE "
                          "pkyAccountsReceivable = N.codAccountReceivable), (SELECT sysEnabled || ':' || codStatus "
                          "FROM tryCheck WHERE pkyCheck = N.codCheck), (SELECT sysEnabled FROM invItemMovement WHERE "
                          "pkyItemMovement = N.codItemMovement), (SELECT sysEnabled FROM actAccountEntry WHERE "
                          "pkyAccountEntry = N.codAccountEntry) FROM slsSalesNote N WHERE N.pkySalesNote = "
                          + key)
        + stockAndTotalSold();
}

// ---- Annulment of each kind of note ------------------------------------------------------

void tst_SalesNoteAnnulment::annulmentReversesTheSave_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("paymentTable");
    QTest::addColumn<QString>("paymentKey");
    QTest::addColumn<QString>("paymentColumn");
    QTest::addColumn<bool>("invoiced");
    // The payment document's state after the annulment: disabled, and a
    // check given back (status 6).
    QTest::addColumn<QString>("stateColumns");
    QTest::addColumn<QString>("paymentState");
    const QString disabled = "sysEnabled";
    QTest::newRow("petty cash") << "1" << "ptcPettyCashMovement" << "pkyPettyCashMovement"
                                << "codPettyCashMovement" << true << disabled << "0";
    QTest::newRow("petty cash without invoice") << "6" << "ptcPettyCashMovement" << "pkyPettyCashMovement"
                                                << "codPettyCashMovement" << false << disabled << "0";
    QTest::newRow("card") << "2" << "colAccountsReceivable" << "pkyAccountsReceivable" << "codAccountReceivable"
                          << true << disabled << "0";
    QTest::newRow("check") << "3" << "tryCheck" << "pkyCheck" << "codCheck" << true
                           << "sysEnabled || '|' || codStatus" << "0|6";
    QTest::newRow("bank movement") << "4" << "tryBankMovement" << "pkyBankMovement" << "codBankMovement" << true
                                   << disabled << "0";
    QTest::newRow("credit") << "5" << "colAccountsReceivable" << "pkyAccountsReceivable" << "codAccountReceivable"
                            << true << disabled << "0";
    QTest::newRow("credit without invoice") << "7" << "colAccountsReceivable" << "pkyAccountsReceivable"
                                            << "codAccountReceivable" << false << disabled << "0";
}

// A stored note of each kind is annulled in one request with the documents
// its save generated: the note, its invoice (status 2), its payment
// document, its item movement and its entry are disabled, the goods come
// back to the warehouse and the client's total sold is what it was.
void tst_SalesNoteAnnulment::annulmentReversesTheSave()
{
    QFETCH(QString, type);
    QFETCH(QString, paymentTable);
    QFETCH(QString, paymentKey);
    QFETCH(QString, paymentColumn);
    QFETCH(bool, invoiced);
    QFETCH(QString, stateColumns);
    QFETCH(QString, paymentState);
    newNote(type);
    QVERIFY(keyItem("1", "2"));
    QVERIFY(keyItem("2", "1"));
    const QStringList before = stockAndTotalSold();
    const QString key = saveNote();
    QVERIFY2(!key.isEmpty(), qPrintable(logged()));
    QVERIFY(stockAndTotalSold() != before);
    const QStringList documents =
        _session->rows(QString("SELECT COALESCE(codInvoice, ''), COALESCE(%1, ''), COALESCE(codItemMovement, ''), "
                               "COALESCE(codAccountEntry, '') FROM slsSalesNote WHERE pkySalesNote = %2")
                           .arg(paymentColumn, key))
            .value(0)
            .split('|');
    QCOMPARE(documents.size(), 4);
    QCOMPARE(documents.value(0).isEmpty(), !invoiced);
    for (int document = 1; document < 4; ++document)
        QVERIFY2(!documents.value(document).isEmpty(), qPrintable(documents.join('|')));

    QVERIFY(annul(key));
    const QString request = annulmentRequest();
    QVERIFY2(request.contains("<Table>agnCompany</Table>"), qPrintable(request + logged()));
    QVERIFY2(request.contains("<Table>invItemMovementConsolidated</Table>"), qPrintable(request));
    QCOMPARE(request.contains("<Table>txsSalesLedger</Table>"), invoiced);
    QTRY_COMPARE(enabled("slsSalesNote", "pkySalesNote", key), QString("0"));
    QCOMPARE(stockAndTotalSold(), before);
    const QStringList annulled{
        invoiced ? _session->rows("SELECT sysEnabled || '|' || codStatus FROM txsSalesLedger WHERE pkySalesLedger = "
                                  + documents.value(0))
                       .value(0)
                 : QString("none"),
        _session->rows(QString("SELECT %1 FROM %2 WHERE %3 = %4")
                           .arg(stateColumns, paymentTable, paymentKey, documents.value(1)))
            .value(0),
        enabled("invItemMovement", "pkyItemMovement", documents.value(2)),
        enabled("actAccountEntry", "pkyAccountEntry", documents.value(3)),
        _session->rows("SELECT MAX(sysEnabled) FROM slsSalesNoteDetail WHERE codSalesNote = " + key).value(0)};
    QCOMPARE(annulled, (QStringList{invoiced ? "0|1" : "none", paymentState, "0", "0", "0"}));
}


// ---- Refusals ------------------------------------------------------------------------------

// A line discount typed as an amount is stored as typed (1.23 of 1000, net
// 998.77); shown again the line rounds it to its percent, and the
// annulment still takes back from the client's total sold what the save
// added, to the cent.
void tst_SalesNoteAnnulment::typedLineDiscountIsGivenBackAsStored()
{
    newNote("1");
    QVERIFY(keyItem("1", "1"));
    for (const auto& typed : {qMakePair(priceColumn, QStringLiteral("1000")),
                              qMakePair(discountColumn, QStringLiteral("1.23"))}) {
        QStandardItem* cell = _session->lineCell(0, typed.first);
        QVERIFY(cell);
        cell->setData(typed.second, NKItemRoles::ValueRole);
        cell->setData(typed.second, Qt::DisplayRole);
    }
    const QStringList before = stockAndTotalSold();
    const QString key = saveNote();
    QVERIFY2(!key.isEmpty(), qPrintable(logged()));
    QCOMPARE(_session->rows("SELECT printf('%.2f', fldNetTotal) FROM slsSalesNote WHERE pkySalesNote = " + key),
             QStringList{"998.77"});
    QVERIFY(annul(key));
    QTRY_COMPARE(enabled("slsSalesNote", "pkySalesNote", key), QString("0"));
    QCOMPARE(stockAndTotalSold(), before);
}

void tst_SalesNoteAnnulment::refusedAnnulmentChangesNothing_data()
{
    QTest::addColumn<QString>("type");
    // The note's date as shown, when it is not the day it was saved.
    QTest::addColumn<QDate>("shownDate");
    // What happens between the save and the annulment, and its undoing.
    QTest::addColumn<QString>("meanwhile");
    QTest::addColumn<QString>("undo");
    // What the user is told; sent tells whether the annulment reached the
    // server (which refuses it whole).
    QTest::addColumn<QString>("told");
    QTest::addColumn<bool>("sent");
    QTest::newRow("note of a closed month") << "5" << QDate(2021, 4, 15) << "SELECT 1" << ""
                                            << "Fecha no autorizada" << false;
    QTest::newRow("check deposited meanwhile") << "3" << QDate() << "UPDATE tryCheck SET codStatus = 3" << ""
                                               << "El cheque cambió de estado, ya no es posible anular" << false;
    QTest::newRow("billed order note gone")
        << "5" << QDate()
        << "UPDATE slsSalesNote SET codOrderNote = 99 WHERE pkySalesNote = (SELECT MAX(pkySalesNote) FROM slsSalesNote)"
        << "" << "No se encontró la nota de pedido 99; no se puede anular la nota de venta" << false;
    QTest::newRow("server refuses the client's update")
        << "5" << QDate()
        << "CREATE TRIGGER refuseTotalSold BEFORE UPDATE OF fldTotalSold ON agnCompany "
           "BEGIN SELECT RAISE(ABORT, 'total vendido bloqueado'); END"
        << "DROP TRIGGER refuseTotalSold" << "total vendido bloqueado" << true;
}

// An annulment refused by the note, by one of its documents or by the
// server leaves the note, its documents, the stock and the client's total
// sold as they were.
void tst_SalesNoteAnnulment::refusedAnnulmentChangesNothing()
{
    QFETCH(QString, type);
    QFETCH(QDate, shownDate);
    QFETCH(QString, meanwhile);
    QFETCH(QString, undo);
    QFETCH(QString, told);
    QFETCH(bool, sent);
    newNote(type);
    QVERIFY(keyItem("1", "3"));
    const QString key = saveNote();
    QVERIFY2(!key.isEmpty(), qPrintable(logged()));
    _session->rows(meanwhile);
    QVERIFY(reloadNotes());
    const QStringList before = noteState(key);
    const bool annulled = annul(key, shownDate);
    if (sent)
        QTRY_VERIFY2(logged().contains(told), qPrintable(logged()));
    const QString request = annulmentRequest();
    const QStringList after = noteState(key);
    if (!undo.isEmpty())
        _session->rows(undo);
    QVERIFY(annulled);
    QVERIFY2(logged().contains(told), qPrintable(logged()));
    QCOMPARE(!request.isEmpty(), sent);
    QCOMPARE(after, before);
}

// An annulled note stays annulled: enabling it again is refused without a
// word to the user. The annulled note is shown as such.
void tst_SalesNoteAnnulment::annulledNoteIsNotEnabledAgain()
{
    newNote("5");
    QVERIFY(keyItem("2", "1"));
    const QString key = saveNote();
    QVERIFY(!key.isEmpty());
    QVERIFY(annul(key));
    QTRY_COMPARE(enabled("slsSalesNote", "pkySalesNote", key), QString("0"));
    _session->clearRecords();
    QVERIFY(!_note->enableDisableValidation(true, false));
    QCOMPARE(logged(), QString());
    QCOMPARE(annulmentRequest(), QString());
    // The annulled note as the user sees it once the server agreed.
    QVERIFY(NKFormTestSession::edit(_note, key));
    QTRY_VERIFY(_lines->componentObjectModel()->rowCount() >= 2);
    _note->resize(1000, 640);
    QVERIFY(ScreenshotTestSupport::save(_note, QStringLiteral("FormSalesNoteAnnulled.png")));
}

// ---- Vehicle contracts ---------------------------------------------------------------------

QStringList tst_SalesNoteAnnulment::contracts() const
{
    return _session->rows("SELECT pkyVehicleContract || ':' || printf('%.2f', fldTotalBilled) || ':' || fldBilled "
                          "FROM vhcVehicleContract WHERE pkyVehicleContract IN (11, 12) ORDER BY pkyVehicleContract");
}

void tst_SalesNoteAnnulment::contractsGetTheirAmountsBack_data()
{
    // The contracts a note billed: its lines (contract:amount), or the one
    // its header names.
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("headerContract");
    // Contracts 11 and 12 (key:total billed:billed mark) after the save.
    QTest::addColumn<QString>("billed");
    QTest::addColumn<QStringList>("updates");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("two contract lines")
        << QStringList{"11:15", "12:6"} << "" << "fldTotalBilled = fldRealTotal, fldBilled = 1"
        << QStringList{"fldTotalBilled - 15|", "fldTotalBilled - 6|"} << QStringList{"11:0.00:0", "12:4.00:0"};
    // The header's contract, of 30, had 9 billed before the note's net of 21.
    QTest::newRow("contract named in the header")
        << QStringList{} << "11"
        << "fldRealTotal = CASE pkyVehicleContract WHEN 11 THEN 30 ELSE fldRealTotal END, "
           "fldTotalBilled = CASE pkyVehicleContract WHEN 11 THEN 30 ELSE fldTotalBilled END, "
           "fldBilled = (pkyVehicleContract = 11)"
        << QStringList{"fldTotalBilled - 21|"} << QStringList{"11:9.00:0", "12:4.00:0"};
}

// A stored note gives each contract it billed the amount back, in the
// annulling request, and clears their billed marks: the amount of each of
// its contract lines, or its net total to the contract its header names.
void tst_SalesNoteAnnulment::contractsGetTheirAmountsBack()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, headerContract);
    QFETCH(QString, billed);
    QFETCH(QStringList, updates);
    QFETCH(QStringList, expected);
    _session->rows("DELETE FROM vhcVehicleContract WHERE pkyVehicleContract IN (11, 12)");
    _session->rows("INSERT INTO vhcVehicleContract (pkyVehicleContract, fldNumber, fldDate, codType, codClient, "
                   "codVehicle, fldDeliveryDate, codStatus, fldRealTotal, fldTotalBilled, fldBilled, txtObservations) "
                   "VALUES (11, 'CT-0011', '2026-12-01', 1, 5, 301, '2026-12-01', 4, 15, 0, 0, ''), "
                   "(12, 'CT-0012', '2026-12-02', 1, 5, 302, '2026-12-02', 4, 10, 4, 0, '')");
    newNote("5");
    // Two units at 10.50: a net of 21.
    QVERIFY(keyItem("1", "2"));
    const QString key = saveNote();
    QVERIFY2(!key.isEmpty(), qPrintable(logged()));
    QCOMPARE(_session->rows("SELECT printf('%g', fldNetTotal) FROM slsSalesNote WHERE pkySalesNote = " + key),
             QStringList{"21"});
    // What the note's save left on the server.
    for (const QString& line : lines)
        _session->rows("INSERT INTO slsSalesNoteVehicleContract (codSalesNote, codVehicleContract, fldAmount) VALUES ("
                       + key + ", " + line.section(':', 0, 0) + ", " + line.section(':', 1, 1) + ")");
    if (!headerContract.isEmpty())
        _session->rows("UPDATE slsSalesNote SET codVehicleContract = " + headerContract + " WHERE pkySalesNote = " + key);
    _session->rows("UPDATE vhcVehicleContract SET " + billed + " WHERE pkyVehicleContract IN (11, 12)");
    QVERIFY(reloadNotes());
    QVERIFY(NKFormTestSession::edit(_note, key));
    QTRY_COMPARE(_session->form("FormSalesNoteVehicleContract")->componentProxyModel()->rowCount(), lines.size());

    QVERIFY(annul(key));
    const QString request = annulmentRequest();
    for (const QString& update : updates)
        QVERIFY2(request.contains(update), qPrintable(request));
    QCOMPARE(request.count("<Table>vhcVehicleContract</Table>"), updates.size());
    QTRY_COMPARE(enabled("slsSalesNote", "pkySalesNote", key), QString("0"));
    QCOMPARE(contracts(), expected);
}

// ---- Order notes ---------------------------------------------------------------------------

// A note that billed an order note gives it back: in force (status 1) and
// not used ("0"), its counterfoil number in use again from today, in the
// book the number was moved to; the dead line the move left stays dead.
void tst_SalesNoteAnnulment::billedOrderNoteOpensAgain()
{
    newNote("5");
    QVERIFY(keyItem("1", "1"));
    const QString key = saveNote();
    QVERIFY2(!key.isEmpty(), qPrintable(logged()));
    // The note billed the order note; the form reads its notes again.
    _session->rows("UPDATE slsSalesNote SET codOrderNote = 30 WHERE pkySalesNote = " + key);
    QVERIFY(reloadNotes());
    const QString numbers = "SELECT pkyOrderNoteCounterfoilDetail || ':' || codStatus || ':' || "
                            "COALESCE(fldUseDate, '') FROM slsOrderNoteCounterfoilDetail WHERE fldNumber = 57 "
                            "ORDER BY pkyOrderNoteCounterfoilDetail";
    QCOMPARE(_session->rows(numbers), (QStringList{"2:6:", "3:3:"}));

    QVERIFY(annul(key));
    QCOMPARE(field<DKForeignTextField>("xftOrderNote")->currentValue(), QString("30"));
    const QString request = annulmentRequest();
    QVERIFY2(request.contains("<Where>pkyOrderNote = '30'</Where>"), qPrintable(request + logged()));
    QVERIFY2(request.contains("<Where>fldNumber = '57' AND codStatus &lt;&gt; 6</Where>"), qPrintable(request));
    QTRY_COMPARE(enabled("slsSalesNote", "pkySalesNote", key), QString("0"));
    QCOMPARE(_session->rows("SELECT fldIsModified || '|' || codStatus FROM slsOrderNote WHERE pkyOrderNote = 30"),
             QStringList{"0|1"});
    QCOMPARE(_session->rows(numbers),
             (QStringList{"2:6:", "3:1:" + QDate::currentDate().toString("yyyy-MM-dd")}));
}

// Saves an order note of that number for client 5, two units of item 1,
// through the order note's form (its book names the seller): its key, or
// empty text.
QString tst_SalesNoteAnnulment::saveOrderNote(int number)
{
    NKComponentBase* orders = _session->open("FormOrderNote");
    NKComponentBase* lines = _session->form("FormOrderNoteDetail");
    if (!orders || !lines || !QTest::qWaitFor([lines] { return lines->initPartComplete(); }, 10000)
        || !QMetaObject::invokeMethod(orders, "functionAddRecord")
        || orders->componentCurrentAction() != NKComponentBase::Adding)
        return QString();
    orders->findChild<DKIntegerField*>("xifNumber")->setValue(number);
    QMetaObject::invokeMethod(orders, "getSellerAndWarehouse");
    for (const char* name : {"xfcCurrency", "xfcWarehouse", "xfcSalesPlace"})
        orders->findChild<DKForeignComboField*>(name)->setCurrentValue("1");
    auto* client = orders->findChild<DKForeignTextField*>("xftClient");
    client->setCurrentValue("5");
    client->prepareForeignValidation();
    auto* seller = orders->findChild<DKForeignTextField*>("xftSeller");
    if (!QTest::qWaitFor([client, seller] {
            return client->status() == DKForeignTextField::Valid && seller->status() == DKForeignTextField::Valid;
        }, 10000)
        || !QMetaObject::invokeMethod(lines, "prependRow"))
        return QString();
    constexpr int orderItemColumn = 2;
    constexpr int orderQuantityColumn = 4;
    lines->componentObjectModel()->item(0, orderItemColumn)->setData("1", NKItemRoles::ValueRole);
    lines->setForeignKey("1", "Arroz", QString("0,%1").arg(orderItemColumn), "1", "Label", "");
    QStandardItem* quantity = lines->componentObjectModel()->item(0, orderQuantityColumn);
    quantity->setData("2", NKItemRoles::ValueRole);
    quantity->setData("2", Qt::DisplayRole);
    // As leaving the fields does.
    if (auto* mapper = orders->findChild<QDataWidgetMapper*>())
        mapper->submit();
    const QString before = _session->rows("SELECT MAX(pkyOrderNote) FROM slsOrderNote").value(0);
    if (!_session->accept(orders))
        return QString();
    const QString key = _session->rows("SELECT MAX(pkyOrderNote) FROM slsOrderNote").value(0);
    return key == before ? QString() : key;
}

// The whole way of an order note: saved in its form with counterfoil
// number 160, picked into a sales note whose save bills it and uses its
// number, and given back open and unused, its number in use again, when
// that sales note is annulled.
void tst_SalesNoteAnnulment::orderNoteSavedBilledAndGivenBack()
{
    const QString orderKey = saveOrderNote(160);
    QVERIFY2(!orderKey.isEmpty(), qPrintable(logged()));
    const QString orderState = "SELECT codStatus || '|' || fldIsModified FROM slsOrderNote WHERE pkyOrderNote = "
                               + orderKey;
    const QString numberState = "SELECT codStatus || '|' || COALESCE(fldUseDate, '') FROM "
                                "slsOrderNoteCounterfoilDetail WHERE pkyOrderNoteCounterfoilDetail = 10";
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    QCOMPARE(_session->rows(orderState), QStringList{"1|0"});
    QCOMPARE(_session->rows(numberState), QStringList{"1|" + today});

    newNote("5");
    QVERIFY(keyItem("1", "2"));
    // The order note names the rate record it was saved with; the note
    // takes it.
    const QString rate = _session->rows("SELECT codExchangeRate FROM slsOrderNote WHERE pkyOrderNote = " + orderKey).value(0);
    QVERIFY(!rate.isEmpty());
    const QString orderNote = _session->rows("SELECT * FROM slsOrderNote WHERE pkyOrderNote = " + orderKey).value(0);
    field<DKForeignTextField>("xftOrderNote")->setCurrentValue(orderKey);
    _note->setForeignKey("1", orderNote, "xftOrderNote", orderKey, "Complete", QString());
    QCOMPARE(field<DKForeignTextField>("xftOrderNote")->status(), int(DKForeignTextField::Valid));
    QTRY_COMPARE(field<DKForeignTextField>("xftClient")->status(), int(DKForeignTextField::Valid));
    QTRY_COMPARE(field<DKForeignTextField>("xftSeller")->status(), int(DKForeignTextField::Valid));
    QTRY_COMPARE(field<DKForeignTextField>("xftExchangeRate")->status(), int(DKForeignTextField::Valid));
    const QString key = saveNote();
    QVERIFY2(!key.isEmpty(), qPrintable(logged()));
    QCOMPARE(_session->rows("SELECT codExchangeRate FROM slsSalesNote WHERE pkySalesNote = " + key), QStringList{rate});
    QCOMPARE(_session->rows(orderState), QStringList{"2|1"});
    QCOMPARE(_session->rows(numberState), QStringList{"2|" + today});

    QVERIFY(annul(key));
    QTRY_COMPARE(enabled("slsSalesNote", "pkySalesNote", key), QString("0"));
    QCOMPARE(_session->rows(orderState), QStringList{"1|0"});
    QCOMPARE(_session->rows(numberState), QStringList{"1|" + today});
}

// ---- Forms the reversal needs ----------------------------------------------------------------

void tst_SalesNoteAnnulment::missingFormRefusesTheAnnulment_data()
{
    QTest::addColumn<QString>("missing");
    // What the stored note names that the missing form would give back.
    QTest::addColumn<QString>("names");
    QTest::newRow("order note") << "FormOrderNote" << "codOrderNote = 30";
    QTest::newRow("vehicle contract") << "FormVehicleContract" << "codVehicleContract = 11";
}

// Without the form that gives a record back, a note that names the record
// is not annulled: the user is told which form is missing, nothing is sent
// and the note stays in force with its documents.
void tst_SalesNoteAnnulment::missingFormRefusesTheAnnulment()
{
    QFETCH(QString, missing);
    QFETCH(QString, names);
    startSession({missing});
    QVERIFY(_note);
    newNote("5");
    QVERIFY(keyItem("1", "1"));
    const QString key = saveNote();
    QVERIFY2(!key.isEmpty(), qPrintable(logged()));
    _session->rows("UPDATE slsSalesNote SET " + names + " WHERE pkySalesNote = " + key);
    QVERIFY(reloadNotes());
    const QStringList before = noteState(key);
    QVERIFY(annul(key));
    QCOMPARE(annulmentRequest(), QString());
    QVERIFY2(_session->logTexts(NKComponentBase::ErrorMessage)
                 .contains(QString("No se encontró componente '%1', verifique que tenga los accesos correspondientes")
                               .arg(missing)),
             qPrintable(logged()));
    QCOMPARE(noteState(key), before);
}

QTEST_MAIN(tst_SalesNoteAnnulment)
#include "tst_salesnoteannulment.moc"
