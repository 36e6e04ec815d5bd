/*
 * Keys egress tickets into the open form, saves them through a session with the test server and
 * reads the server's tables and the sent requests to see what each save did. initTestCase opens
 * the ticket form once and puts test components in place of its two detail forms; the lines'
 * handler answers the cost requests from _totalCost and _expenseCost, which a test sets before it
 * accepts a ticket. startTicket keys the header and leaves it unsaved, so the test decides when to
 * accept. Session, form and stored tickets are shared by the tests, which makes their order and
 * their dates matter.
 */
#include "DKDateField.h"
#include "DKForeignTextField.h"
#include "DKRegularField.h"
#include "DKTextField.h"
#include "FileTestSupport.h"
#include "NKComponentBase.h"
#include "NKInventoryTestSession.h"
#include "NKItemRoles.h"
#include "NKTestComponent.h"
#include "NKTestMainWindow.h"
#include "ScreenshotTestSupport.h"

#include <QDate>
#include <QLabel>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

#include <memory>

namespace {

// Used both to register the test component and as the first word of what its handler notes in
// _told.
const QString lineForm = QStringLiteral("FormEgressTicketDetail");
const QString batchForm = QStringLiteral("FormEgressTicketDetailBatch");
// The day startTicket keys. Tests that need a later ticket add days to it, and two tests expect it
// as the text 2024-03-15, so a new day has to be changed there too.
const QDate ticketDate(2024, 3, 15);
// One text per entry line as account:debit:credit, such as 11501:0.00:130.25. Ordering by account
// keeps the comparison free of the order in which the lines were stored. Only %1, the ticket's
// key, is a place for arg(); it leaves the %.2f of printf alone.
const QString entryLines = QStringLiteral(
    "SELECT d.codAccount || ':' || printf('%.2f', d.fldDebit) || ':' || printf('%.2f', d.fldCredit) "
    "FROM actAccountEntryDetail d JOIN dspEgressTicket t ON d.codAccountEntry = t.codAccountEntry "
    "WHERE t.pkyEgressTicket = %1 ORDER BY d.codAccount");
// Debit and credit sums of the ticket's entry, cut to two decimals in the query so that binary
// remainders of a sum do not show. A balanced entry has the same number on both sides.
const QString entryTotals = QStringLiteral(
    "SELECT printf('%.2f', SUM(d.fldDebit)) || ':' || printf('%.2f', SUM(d.fldCredit)) "
    "FROM actAccountEntryDetail d JOIN dspEgressTicket t ON d.codAccountEntry = t.codAccountEntry "
    "WHERE t.pkyEgressTicket = %1");

} // namespace

// Egress tickets against the stand-in server over real TCP: a ticket and
// its accounting entry are stored by one request, the entry balanced with
// and without the expenses its lines carry; a warehouse without an account
// refuses the save; the ticket's answers to the forms that ask it.
class tst_FormEgressTicket : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    // Qt Test runs these slots in the order they are declared, and stored tickets stay. After
    // laterTicketRefusesTheSave a ticket between warehouses 1 and 2 on ticketDate is refused, so a
    // test that saves on that day belongs before it.
    void ticketAndEntryInOneRequest_data();
    void ticketAndEntryInOneRequest();
    void warehouseWithoutAccountRefusesTheSave();
    void screenshotOfATicket();
    void answers();
    void requestsOfTheFormsThatGenerateIt();
    void laterTicketRefusesTheSave();
    void movementsSheetsAreLeftAlone();

private:
    bool startTicket(const QString& source, const QString& target);
    bool setWarehouse(const char* name, const QString& key);
    QString lastTicket() const;

    std::unique_ptr<NKInventoryTestSession> _session;
    // Lent by the session and not deleted here; valid from initTestCase until the session is
    // reset.
    NKComponentBase* _ticket = nullptr;
    // Read by the handler when the form asks, so it has to be set before accept(). It keeps its
    // value from one test to the next.
    QString _totalCost;
    // The part of _totalCost that goes to the transit account; with "0" the entry has no such
    // line.
    QString _expenseCost;
    // Requests the two detail components received, as form name, blank and request, in order of
    // arrival.
    QStringList _told;
};

// Starts the session first, because the host that takes the test components belongs to it. Both
// components are added and given access before the ticket form opens, so that it finds them as its
// two detail pages.
void tst_FormEgressTicket::initTestCase()
{
    // The ticket's lines are answered by the test: their costs in the
    // inventory's currency.
    _session = std::make_unique<NKInventoryTestSession>(
        NKInventoryTestSession::entryForms() + QStringList{"FormPayrollExpenses"},
        QStringList{FileTestSupport::sourcePath("tests/forms/inventory/expensemodules")},
        QStringList{lineForm, batchForm});
    QString error;
    QVERIFY2(_session->start(&error), qPrintable(error));
    NKTestComponent* lines =
        _session->host().addTestComponent(lineForm, NKComponentBase::Detail, QString(), "FormEgressTicket");
    // The members are read at each request and not when the handler is set, so a test changes the
    // answer just by assigning them.
    lines->setHandler([this](const QString& request, const QVariant&) -> QVariant {
        _told << lineForm + " " + request;
        if (request == "TotalCost")
            return _totalCost;
        if (request == "ExpCost")
            return _expenseCost;
        // Other requests are noted in _told but get an invalid value.
        return QVariant();
    });
    NKTestComponent* batches =
        _session->host().addTestComponent(batchForm, NKComponentBase::Detail, QString(), "FormEgressTicket");
    batches->setHandler([this](const QString& request, const QVariant&) -> QVariant {
        _told << batchForm + " " + request;
        return QVariant();
    });
    _session->host().grantFullAccess({lineForm, batchForm});
    // The name is also the failure message, so the report tells which form did not open.
    for (const char* name : {"FormWarehouse", "FormAccountingConfig", "FormFiscalMonth"})
        QVERIFY2(_session->open(name), name);
    _ticket = _session->open("FormEgressTicket");
    QVERIFY(_ticket);
}

// Runs before each test and before each data row, so _told holds the requests of the current row
// only. The two costs are not reset here.
void tst_FormEgressTicket::init()
{
    _session->clearRecords();
    _told.clear();
}

// The borrowed pointer is dropped before the session that gave it goes.
void tst_FormEgressTicket::cleanupTestCase()
{
    _ticket = nullptr;
    _session.reset();
}

// Does what leaving the field does for a user: puts the key in, starts its check and waits for the
// outcome. False when the form has no such field or the key is not valid within ten seconds.
bool tst_FormEgressTicket::setWarehouse(const char* name, const QString& key)
{
    auto* field = _ticket->findChild<DKForeignTextField*>(name);
    if (!field)
        return false;
    field->setCurrentValue(key);
    field->prepareForeignValidation();
    // The wait keeps the event loop running; without it the server's reply would not be handled
    // and the status could not change.
    return QTest::qWaitFor([field] { return field->status() == DKForeignTextField::Valid; }, 10000);
}

// Keys a complete header but does not save it. False when the form does not enter adding or a
// warehouse is not accepted; the target is not tried after a refused source.
bool tst_FormEgressTicket::startTicket(const QString& source, const QString& target)
{
    // invokeMethod only tells that the slot was found and called, so the form's action is checked
    // as well.
    if (!QMetaObject::invokeMethod(_ticket, "functionAddRecord")
        || _ticket->componentCurrentAction() != NKComponentBase::Adding)
        return false;
    _ticket->findChild<DKDateField*>("xdfDate")->setDate(ticketDate);
    _ticket->findChild<DKRegularField*>("xrfDocumentNumber")->setText("BS-7");
    _ticket->findChild<DKTextField*>("xtfDescription")->setPlainText("Reposición");
    return setWarehouse("xftSourceWarehouse", source) && setWarehouse("xftTargetWarehouse", target);
}

// Takes the highest key as the newest ticket. Tests of a refused save compare it before and after
// to see that no ticket was added.
QString tst_FormEgressTicket::lastTicket() const
{
    return _session->rows("SELECT MAX(pkyEgressTicket) FROM dspEgressTicket").value(0);
}

void tst_FormEgressTicket::ticketAndEntryInOneRequest_data()
{
    // Costs are texts, as the lines' handler answers them. The expected lines follow the format
    // and order of entryLines: 11501 is the account of warehouse 1, the source, 11502 that of
    // warehouse 2, the target, and 21105 the transit account. In the first row the source gets
    // 150.50 - 20.25 = 130.25.
    QTest::addColumn<QString>("totalCost");
    QTest::addColumn<QString>("expenseCost");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("totals");
    // The target is debited the whole cost; the source is credited the cost
    // without the expenses, which the transit account gives up.
    QTest::newRow("with expenses") << "150.5" << "20.25"
                                   << QStringList{"11501:0.00:130.25", "11502:150.50:0.00", "21105:0.00:20.25"}
                                   << "150.50:150.50";
    // Expenses of zero leave the transit line out altogether instead of storing it with 0.00.
    QTest::newRow("without expenses") << "99.99" << "0" << QStringList{"11501:0.00:99.99", "11502:99.99:0.00"}
                                      << "99.99:99.99";
    // The total becomes 10.00 and the expenses 3.33; the source takes the rest, 6.67, so the two
    // credits add up to the debit exactly.
    QTest::newRow("amounts rounded once to two decimals")
        << "10.004" << "3.333" << QStringList{"11501:0.00:6.67", "11502:10.00:0.00", "21105:0.00:3.33"}
        << "10.00:10.00";
    // Fourteen significant digits, the entry lines' columns holding twelve
    // before the point.
    QTest::newRow("amounts beyond ten digits")
        << "123456789012.34" << "1234567.89"
        << QStringList{"11501:0.00:123455554444.45", "11502:123456789012.34:0.00", "21105:0.00:1234567.89"}
        << "123456789012.34:123456789012.34";
}

void tst_FormEgressTicket::ticketAndEntryInOneRequest()
{
    QFETCH(QString, totalCost);
    QFETCH(QString, expenseCost);
    QFETCH(QStringList, lines);
    QFETCH(QString, totals);
    _totalCost = totalCost;
    _expenseCost = expenseCost;
    QVERIFY(startTicket("1", "2"));
    QVERIFY2(_session->accept(_ticket), qPrintable(_session->host().logTexts().join('\n')));
    // Filtered by table because the lookups of the warehouses are sent requests too. Exactly one
    // may carry the ticket.
    const QStringList saves = _session->takeSentRequests().filter("<Table>dspEgressTicket</Table>");
    QCOMPARE(saves.size(), 1);
    // The entry travels in the ticket's own request, naming the ticket.
    QVERIFY(saves.first().contains("<Table>actAccountEntry</Table>"));
    QVERIFY(saves.first().contains("<Table>actAccountEntryDetail</Table>"));
    // The ticket has no key of its own while the request is built, so the entry refers to it by
    // this text; the query on cosComponentKey below shows that the real key was stored.
    QVERIFY(saves.first().contains("LID - dspEgressTicket - 0"));
    const QString ticket = lastTicket();
    QCOMPARE(_session->rows(entryLines.arg(ticket)), lines);
    QCOMPARE(_session->rows(entryTotals.arg(ticket)).value(0), totals);
    // Checks the link in both directions: the join goes from the ticket to its entry, and the last
    // two columns lead from the entry back to the form and key of the ticket. The date is the
    // ticket's, not today's.
    QCOMPARE(_session->rows(QString("SELECT e.fldDocumentNumber || '|' || e.fldDate || '|' || e.codType || '|' || "
                                    "e.fldParentComponent || '|' || e.cosComponentKey FROM actAccountEntry e JOIN "
                                    "dspEgressTicket t ON e.pkyAccountEntry = t.codAccountEntry WHERE "
                                    "t.pkyEgressTicket = %1")
                                .arg(ticket)),
             QStringList{QString("INV--BS-7|2024-03-15|3|FormEgressTicket|%1").arg(ticket)});
    QVERIFY(_told.contains(lineForm + " TotalCost") && _told.contains(lineForm + " ExpCost"));
}

void tst_FormEgressTicket::warehouseWithoutAccountRefusesTheSave()
{
    // A cost is given so that the missing account is the reason left for refusing.
    _totalCost = "50";
    _expenseCost = "0";
    const QString before = lastTicket();
    // Warehouse 5 has no account.
    QVERIFY(startTicket("5", "1"));
    QVERIFY(!_session->accept(_ticket));
    QVERIFY(_session->logTexts(NKComponentBase::WarningMessage)
                .contains("La cuenta contable del almacén no fue creada correctamente, revise el registro "
                          "correspondiente."));
    QCOMPARE(lastTicket(), before);
    // The refusal comes before anything is sent for the ticket, not as an error from the server.
    QVERIFY(_session->takeSentRequests().filter("<Table>dspEgressTicket</Table>").isEmpty());
}

void tst_FormEgressTicket::answers()
{
    QVERIFY(startTicket("1", "2"));
    QCOMPARE(_ticket->processRequestExec("FLDKey", {}).toString(), QString("pkyEgressTicket"));
    QCOMPARE(_ticket->processRequestExec("CurrentDate", {}).toString(), QString("2024-03-15"));
    QCOMPARE(_ticket->processRequestExec("CurrentSourceWarehouse", {}).toString(), QString("1"));
    // A key still unknown answers nothing.
    auto* target = _ticket->findChild<DKForeignTextField*>("xftTargetWarehouse");
    // No warehouse has key 77. The wait is for the search to end, not for Valid, which this key
    // does not reach.
    target->setCurrentValue("77");
    target->prepareForeignValidation();
    QTRY_VERIFY(target->status() != DKForeignTextField::Searching);
    QCOMPARE(_ticket->processRequestExec("CurrentTargetWarehouse", {}).toString(), QString());
    // Two names of three are used: they describe the source warehouse and
    // the distributor, whose captions stay.
    _ticket->processRequestExec("PutLabels", QVariantList{"Almacén Central", "Distribuidora Sur", "sobra"});
    QCOMPARE(_ticket->findChild<DKForeignTextField*>("xftSourceWarehouse")->labelText(), QString("Almacén Central"));
    QCOMPARE(_ticket->findChild<DKForeignTextField*>("xftDistributor")->labelText(), QString("Distribuidora Sur"));
    QCOMPARE(_ticket->findChild<QLabel*>("label_7")->text(), QString("Almacén Origen  :"));
    QCOMPARE(_ticket->findChild<QLabel*>("label_2")->text(), QString("Distribuidor:"));
    // Conversions within one currency keep the amount; a short list none.
    QCOMPARE(_ticket->processRequestExec("ConvertInvToAccCurrency", "12.5").toString(), QString("12.5"));
    // The list lacks the amount, so the answer is an invalid value and not zero.
    QVERIFY(!_ticket->processRequestExec("ConvertCurrency", QVariantList{"1", "1"}).isValid());
    // An annulled ticket is never enabled again.
    QVERIFY(!_ticket->enableDisableValidation(true, false));
}

// What the forms that generate a ticket ask of it while they build it.
void tst_FormEgressTicket::requestsOfTheFormsThatGenerateIt()
{
    QVERIFY(startTicket("1", "2"));
    QCOMPARE(_ticket->processRequestExec("FLDExchangeRate", {}).toString(), QString("codExchangeRate"));
    _ticket->processRequestExec("SetDescription", "Salida de la planilla 12");
    QCOMPARE(_ticket->findChild<DKTextField*>("xtfDescription")->toPlainText(), QString("Salida de la planilla 12"));
    auto* mainFrame = _ticket->findChild<QWidget*>("frmMain");
    QVERIFY(mainFrame);
    // The frame is reached by two request names, SetMainFrameEnabled and SetMainFrmEnabled; one
    // switches it off here and the other on again, so both are seen to work.
    _ticket->processRequestExec("SetMainFrameEnabled", false);
    QVERIFY(!mainFrame->isEnabled());
    _ticket->processRequestExec("SetMainFrmEnabled", true);
    QVERIFY(mainFrame->isEnabled());
    _ticket->processRequestExec("SetAutomaticBrowse", false);
    QVERIFY(!_ticket->automaticBrowse());
    // Switched back on for the tests that follow, since they use the same form.
    _ticket->processRequestExec("SetAutomaticBrowse", true);
    QVERIFY(_ticket->automaticBrowse());
    // The sheet a rate page chose goes into the field and the record.
    _ticket->processRequestExec("SetExchangeRateKey", "5");
    QCOMPARE(_ticket->findChild<DKForeignTextField*>("xftExchangeRate")->currentValue(), QString("5"));
    // The column is looked up by field name in the first row of the record's model; item() gives
    // null for a cell never filled, hence the check before its text is read.
    const QStandardItem* sheet =
        _ticket->componentObjectModel()->item(0, _ticket->headerFieldsMap("codExchangeRate"));
    QVERIFY(sheet);
    QCOMPARE(sheet->text(), QString("5"));
}

void tst_FormEgressTicket::screenshotOfATicket()
{
    QVERIFY(startTicket("1", "2"));
    _ticket->resize(700, 460);
    QVERIFY(ScreenshotTestSupport::save(_ticket, "FormEgressTicket.png"));
    // The warehouses by name, as the user chose them.
    const QList<QPair<const char*, QString>> warehouses{{"xftSourceWarehouse", "Central"},
                                                        {"xftTargetWarehouse", "Despachos"}};
    for (const auto& warehouse : warehouses) {
        const auto* shown = _ticket->findChild<DKForeignTextField*>(warehouse.first);
        QVERIFY(shown);
        QCOMPARE(shown->status(), int(DKForeignTextField::Valid));
        QCOMPARE(shown->labelText(), warehouse.second);
    }
    QCOMPARE(_ticket->findChild<DKRegularField*>("xrfDocumentNumber")->text(), QString("BS-7"));
    // The lines' and batches' pages below, the lines' open with room of its own.
    const QTabWidget* pages = _ticket->detailTab();
    QVERIFY(pages);
    // One page for each detail component added in initTestCase.
    QCOMPARE(pages->count(), 2);
    QVERIFY(pages->currentWidget()->height() > pages->tabBar()->height());
}

void tst_FormEgressTicket::laterTicketRefusesTheSave()
{
    _totalCost = "10";
    _expenseCost = "0";
    QVERIFY(startTicket("1", "2"));
    // Replaces the day startTicket keyed: this ticket is stored on 2024-03-20, and the next one,
    // on 2024-03-15, falls before it.
    _ticket->findChild<DKDateField*>("xdfDate")->setDate(ticketDate.addDays(5));
    QVERIFY(_session->accept(_ticket));
    const QString later = lastTicket();
    // The inventory controls dates: no ticket goes before a later one of
    // its warehouses; the warehouse keys are literals in the query.
    QVERIFY(startTicket("2", "1"));
    // Throws away the requests of the first save, so that the date query found below is the second
    // ticket's. That ticket swaps the warehouses and is refused all the same.
    _session->takeSentRequests();
    QVERIFY(!_session->accept(_ticket));
    QVERIFY(_session->logTexts(NKComponentBase::WarningMessage)
                .contains(QString("El movimiento de mercadería con código '%1' tiene un fecha posterior!").arg(later)));
    const QString check = _session->takeSentRequests().filter("SELCheckDateSource").value(0);
    // The quotes may arrive escaped, as the query travels inside XML; either form is accepted. If
    // no query was sent, check is empty and the test fails here.
    QVERIFY2(check.contains("codSourceWarehouse = &apos;2&apos;") || check.contains("codSourceWarehouse = '2'"),
             qPrintable(check));
    QCOMPARE(lastTicket(), later);
}

void tst_FormEgressTicket::movementsSheetsAreLeftAlone()
{
    // A transfer being keyed in another window lists sheet 11.
    NKComponentBase* movement = _session->open("FormItemMovement");
    NKComponentBase* expenses = _session->form("FormTransferExpense");
    QVERIFY(movement && expenses);
    QVERIFY(QMetaObject::invokeMethod(movement, "functionAddRecord"));
    QTRY_VERIFY(expenses->componentProxyModel()->rowCount() >= 1);
    QVERIFY(QMetaObject::invokeMethod(expenses, "prependRow"));
    QSortFilterProxyModel* shown = expenses->componentProxyModel();
    // Row 0 is the first row shown, which need not be row 0 of the model behind the proxy, so the
    // index is mapped before the cell is taken.
    QStandardItem* sheet =
        expenses->componentObjectModel()->itemFromIndex(shown->mapToSource(shown->index(0, 2)));
    QVERIFY(sheet);
    sheet->setData("11", NKItemRoles::ValueRole);
    // Shows that the movement does have blocks at this moment; otherwise their absence from the
    // ticket's would prove nothing.
    QVERIFY(!expenses->enableDisablePreCommitBlocks(false).isEmpty());
    // Annulling a ticket carries no block of the movement's sheets, and
    // saving one spreads nothing over the movement's lines.
    QVERIFY(_ticket->enableDisablePreCommitBlocks(false).filter("pchPayrollExpenses").isEmpty());
    _totalCost = "10";
    _expenseCost = "0";
    QVERIFY(startTicket("1", "2"));
    // 2024-03-25, after the ticket of 2024-03-20 that laterTicketRefusesTheSave left for the same
    // warehouses; an earlier day would be refused by the date check.
    _ticket->findChild<DKDateField*>("xdfDate")->setDate(ticketDate.addDays(10));
    QVERIFY(_session->accept(_ticket));
    QVERIFY(_session->takeSentRequests().filter("SELPayrollExpenses").isEmpty());
}

QTEST_MAIN(tst_FormEgressTicket)
#include "tst_formegressticket.moc"
