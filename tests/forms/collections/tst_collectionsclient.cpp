/*
 * Runs the collections forms in a logged-in client and checks each save both on the screen and in
 * the database. One session is made in initTestCase and shared by the cases, so records stored by
 * one are there for those after it. A case opens a form on the desk, waits for what the server
 * fills in, keys the rest, presses Accept or annuls, and then polls the database until the result
 * is stored. Ways of payment that prepare a movement take two Accepts: the first shows the
 * movement and stores nothing, the second saves it all. Balances that earlier cases may have moved
 * are compared with a value read beforehand.
 */
#include "DKDateField.h"
#include "DKForeignComboField.h"
#include "DKForeignTextField.h"
#include "NKCentralWidget.h"
#include "NKClientMainPanel.h"
#include "NKClientTestSession.h"
#include "NKComponentBase.h"
#include "NKComponentCommandBar.h"
#include "NKItemRoles.h"
#include "NKTestButtons.h"
#include "NKTestMessageBoxes.h"
#include "QKSortFilterProxyModel.h"
#include "ScreenshotTestSupport.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTableView>
#include <QtTest>

#include <memory>

namespace {

// An empty macro adds no form, since empty parts are skipped.
QStringList names(const char* list)
{
    return QString::fromLatin1(list).split(QLatin1Char(','), Qt::SkipEmptyParts);
}

// The forms an installation's client holds for the receivables.
QList<NKClientTestSession::Form> installedForms()
{
    QStringList forms{"FormAccountsReceivable", "FormCollection", "FormCollectionDetail", "FormEarlyCollection",
                      "FormBankDetail", "FormBankMovement",
                      "FormAccountEntry", "FormAccountEntryDetail",
                      "FormAccountEntryDetailCC", "FormAccount", "FormAccountStructure", "FormAccountingConfig",
                      "FormAccountCostCenterType", "FormCostCenter", "FormExchangeRate",
                      "FormExchangeRateDetail", "FormFiscalMonth", "FormCompany", "FormPerson"};
    forms += names(COLLECTIONS_SAVING_FORMS) + names(STANDIN_SALES_FORMS) + names(STANDIN_SALESNOTE_FORMS)
        + names(STANDIN_ACCOUNTING_FORMS) + names(STANDIN_OUTSIDE_FORMS) + names(STANDIN_DOCUMENTS_FORMS)
        + names(STANDIN_PAYABLES_FORMS) + names(STANDIN_TREASURY_FORMS) + names(STANDIN_PURCHASES_FORMS)
        + names(STANDIN_PRODUCTION_FORMS) + names(STANDIN_INVENTORY_FORMS);
    // Lists built from several macros can name a form more than once; each is installed once.
    forms.removeDuplicates();
    return NKClientTestSession::installedForms(forms);
}

// Keys a foreign key as a user would and waits for its lookup. The validation has to be started by
// hand after the value is set. A lookup that ends in a status other than Valid, or that is still
// Searching at the timeout, gives false, as does a missing field.
bool typeKey(NKComponentBase* form, const char* field, const QString& key)
{
    auto* keyField = form->findChild<DKForeignTextField*>(field);
    if (!keyField)
        return false;
    keyField->setCurrentValue(key);
    keyField->prepareForeignValidation();
    return QTest::qWaitFor([keyField] { return keyField->status() != DKForeignTextField::Searching; },
                           NKClientTestSession::ReplyTimeoutMs)
        && keyField->status() == DKForeignTextField::Valid;
}

} // namespace

// The collections module in the whole client, logged in to a server with
// the demo's tables and records: its forms on the module's page, and a
// receivable of a demo client keyed on the desk and saved with its entry,
// a collection of a demo client's open receivable, a demo client's advance
// received in cash, and the demo's cash advance annulled with what its save
// generated.
class tst_CollectionsClient : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs the slots in the order declared here, with initTestCase before the cases and
    // cleanupTestCase after them.
    void initTestCase();
    void cleanupTestCase();

    void moduleListsTheReceivables();
    void receivableKeyedOnTheDesk();
    void collectionOfADemoClient();
    void cashAdvanceOfADemoClient();
    void demoAdvanceAnnulled();

private:
    // Made in initTestCase and used by each case; the panel, the desk and the database are reached
    // through it.
    std::unique_ptr<NKClientTestSession> _session;
};

void tst_CollectionsClient::initTestCase()
{
    // Set before the session is made, so that standard paths already point to the test locations
    // when the client starts.
    QStandardPaths::setTestModeEnabled(true);
    _session = std::make_unique<NKClientTestSession>();
    QString error;
    // A failure here makes Qt Test skip the cases, which could not run without a login.
    QVERIFY2(_session->logInToDemo(installedForms(), &error), qPrintable(error));
}

void tst_CollectionsClient::cleanupTestCase()
{
    // Closes the client as soon as the cases are over instead of leaving it to the destructor of
    // the test object.
    _session.reset();
}

void tst_CollectionsClient::moduleListsTheReceivables()
{
    const QStringList listed = _session->panel()->moduleComponents(QStringLiteral("ModuleCollections"));
    // On failure the message shows the forms the module did list.
    for (const char* form : {"FormAccountsReceivable", "FormCollection"})
        QVERIFY2(listed.contains(form), qPrintable(listed.join(',')));
}

void tst_CollectionsClient::receivableKeyedOnTheDesk()
{
    NKComponentBase* receivable = _session->openOnDesk(QStringLiteral("FormAccountsReceivable"));
    QVERIFY(receivable);
    QCOMPARE(receivable->componentCurrentAction(), int(NKComponentBase::Adding));
    // Listening starts before anything is keyed, so a warning raised at any step up to the save is
    // caught by the last check.
    QSignalSpy log(receivable, &NKComponentBase::addLogEntry);
    auto* rate = receivable->findChild<DKForeignTextField*>("xftExchangeRate");
    // The rate is not keyed by the test; the form fills it by itself once the server answers, and
    // the keying waits for that.
    QTRY_VERIFY_WITH_TIMEOUT(!rate->currentValue().isEmpty(), NKClientTestSession::ReplyTimeoutMs);

    // Distribuidora El Sol owes 350 Bs. of goods sold on credit.
    receivable->findChild<QLineEdit*>("xrfDocumentNumber")->setText("CXC-DEMO-1");
    receivable->findChild<DKForeignComboField*>("xfcCurrency")->setCurrentValue("1");
    receivable->findChild<QPlainTextEdit*>("xtfDescription")->setPlainText("Venta al crédito de prueba");
    auto* total = receivable->findChild<QLineEdit*>("xrfTotal");
    total->setText("350");
    // setText does not emit editingFinished, so it is invoked here for the form to react as it
    // does when the user leaves the field.
    QVERIFY(QMetaObject::invokeMethod(total, "editingFinished"));
    // Each key must be found valid before the next is typed, so a missing demo record fails here
    // and not at the save.
    QVERIFY(typeKey(receivable, "xftClient", "3"));
    QVERIFY(typeKey(receivable, "xftConcept", "1"));
    QVERIFY(typeKey(receivable, "xftIncomeConcept", "1"));

    const QMdiArea* area = _session->panel()->desk()->findChild<QMdiArea*>();
    // The form just opened is in the active subwindow; a fixed size keeps the picture the same
    // from run to run.
    QVERIFY(area && area->activeSubWindow());
    area->activeSubWindow()->resize(1000, 420);
    QVERIFY(ScreenshotTestSupport::save(area->activeSubWindow(), QStringLiteral("FormAccountsReceivableClient.png")));

    auto* accept = receivable->findChild<NKComponentCommandBar*>()->findChild<QPushButton*>("pbtAccept");
    QVERIFY(accept->isEnabled());
    accept->click();
    // The join counts 1 only when both the receivable and its entry are stored and linked, the
    // entry numbered with ACR-- before the receivable's own number.
    const QString stored = QStringLiteral("SELECT COUNT(*) FROM colAccountsReceivable T0, actAccountEntry T1 "
                                          "WHERE T0.fldDocumentNumber = 'CXC-DEMO-1' AND T0.codAccountEntry = "
                                          "T1.pkyAccountEntry AND T1.fldDocumentNumber = 'ACR--CXC-DEMO-1'");
    // The click returns before the server has answered, so the count is polled.
    QTRY_COMPARE_WITH_TIMEOUT(_session->databaseValue(stored).toInt(), 1, NKClientTestSession::ReplyTimeoutMs);
    // Nothing has been collected yet, so the balance equals the whole total.
    QCOMPARE(_session->databaseValue("SELECT printf('%g', fldBalance) FROM colAccountsReceivable "
                                     "WHERE fldDocumentNumber = 'CXC-DEMO-1'")
                 .toString(),
             QString("350"));
    // The entry debits the receivables' account and credits the sales.
    QCOMPARE(_session->databaseValue("SELECT group_concat(T0.codAccount || ':' || printf('%g', T0.fldDebit) || ':' "
                                     "|| printf('%g', T0.fldCredit), ' ') FROM (SELECT D.* FROM "
                                     "actAccountEntryDetail D, actAccountEntry E WHERE D.codAccountEntry = "
                                     "E.pkyAccountEntry AND E.fldDocumentNumber = 'ACR--CXC-DEMO-1' ORDER BY "
                                     "D.codAccount) T0")
                 .toString(),
             QString("1103:350:0 4102:0:350"));
    // The second value of a log entry is its kind; a single warning fails the case even though the
    // record was saved.
    QVERIFY2(!std::any_of(log.cbegin(), log.cend(),
                          [](const QList<QVariant>& entry) {
                              return entry.value(1).toInt() == NKComponentBase::WarningMessage;
                          }),
             "no warning while saving");
}

// Distribuidora El Sol pays 150 $ of the 1,000 $ it owes by a transfer
// into the demo's dollar account: the collection lists its open
// receivables, totals the amount in bolivianos at the demo's 6.96, shows
// the bank movement it prepared, and saves it with its entry and the bank
// tax; annulled from the desk, the receivable and the account are as before.
void tst_CollectionsClient::collectionOfADemoClient()
{
    // Gives an answer as text, so amounts formatted with %g can be compared with plain strings.
    const auto value = [this](const QString& sql) { return _session->databaseValue(sql).toString(); };
    NKComponentBase* collection = _session->openOnDesk(QStringLiteral("FormCollection"));
    QVERIFY(collection);
    QCOMPARE(collection->componentCurrentAction(), int(NKComponentBase::Adding));
    auto* rate = collection->findChild<DKForeignTextField*>("xftExchangeRate");
    QTRY_VERIFY_WITH_TIMEOUT(!rate->currentValue().isEmpty(), NKClientTestSession::ReplyTimeoutMs);
    collection->findChild<QLineEdit*>("xrfDocumentNumber")->setText("COB-DEMO-1");
    collection->findChild<DKForeignComboField*>("xfcCurrency")->setCurrentValue("2");
    collection->findChild<DKForeignComboField*>("xfcRoute")->setCurrentValue("3");
    auto* accounts = collection->findChild<DKForeignComboField*>("xfcBankDetail");
    // The accounts offered depend on the bank, so the bank is set first and account 2 is chosen
    // only once the combo lists it.
    collection->findChild<DKForeignComboField*>("xfcBank")->setCurrentValue("1");
    QTRY_VERIFY_WITH_TIMEOUT(accounts->findData("2", Qt::UserRole) >= 0, NKClientTestSession::ReplyTimeoutMs);
    accounts->setCurrentValue("2");
    QVERIFY(typeKey(collection, "xftClient", "3"));

    // The grid is looked up from the window, as it need not be a child of the form itself.
    auto* grid = collection->window()->findChild<QTableView*>("tvwCollectionDetail");
    QVERIFY(grid);
    // CXC-1 in the first row shows that the client's open receivables have arrived; before that
    // there is no amount to edit.
    QTRY_COMPARE_WITH_TIMEOUT(grid->model()->index(0, 1).data().toString(), QString("CXC-1"),
                              NKClientTestSession::ReplyTimeoutMs);
    // Column 5 holds the amount to collect. It is typed in the cell's own editor, so the delegate
    // and the model handle it as they do for a user.
    const QModelIndex amount = grid->model()->index(0, 5);
    grid->setCurrentIndex(amount);
    grid->edit(amount);
    auto* editor = qobject_cast<QLineEdit*>(grid->indexWidget(amount));
    QVERIFY(editor);
    // The amount already in the cell is cleared first, or the typed 150 would be added to it.
    editor->selectAll();
    editor->del();
    QTest::keyClicks(editor, "150");
    // Moving to the next row commits the editor; until then the model keeps the old amount and the
    // totals do not change.
    grid->setCurrentIndex(amount.sibling(1, 5));
    QCoreApplication::processEvents();
    // Below the client's open receivables (the month's, and the one keyed
    // on the desk when that case ran first), the totals.
    const int totals = grid->model()->rowCount() - 1;
    // The last row is the totals, so its index is also the number of receivables listed, which
    // must match the client's enabled ones with a balance.
    QCOMPARE(totals, _session
                         ->databaseValue("SELECT COUNT(*) FROM colAccountsReceivable WHERE codClient = 3 "
                                         "AND fldBalance > 0 AND sysEnabled = 1")
                         .toInt());
    // Without this, an empty grid and an empty query would agree at 0 and pass.
    QVERIFY(totals >= 1);
    QCOMPARE(grid->model()->index(totals, 2).data().toString(), QString("TOTALES :"));
    // The 150 $ at 6.96 make 1044 bolivianos.
    QCOMPARE(grid->model()->index(totals, 5).data().toString().toDouble(), 1044.0);

    const QMdiArea* area = _session->panel()->desk()->findChild<QMdiArea*>();
    QVERIFY(area && area->activeSubWindow());
    area->activeSubWindow()->resize(1000, 520);
    QVERIFY(ScreenshotTestSupport::save(area->activeSubWindow(), QStringLiteral("FormCollectionClient.png")));

    // The first Accept shows the bank movement it prepared; the second
    // stores everything.
    const QString balance = QStringLiteral("SELECT printf('%g', fldBalance) FROM tryBankDetail WHERE pkyBankDetail = 2");
    // Read before the first Accept; the checks after saving and after annulling both count from
    // it.
    const QString before = value(balance);
    auto* accept = collection->findChild<NKComponentCommandBar*>()->findChild<QPushButton*>("pbtAccept");
    QTRY_VERIFY_WITH_TIMEOUT(accept->isEnabled(), NKClientTestSession::ReplyTimeoutMs);
    QVERIFY(NKTestButtons::pressAccept(collection));
    NKComponentBase* movement = _session->panel()->findComponent(QStringLiteral("FormBankMovement"));
    QVERIFY(movement);
    QTRY_VERIFY_WITH_TIMEOUT(movement->isVisible(), NKClientTestSession::ReplyTimeoutMs);
    QVERIFY(ScreenshotTestSupport::save(movement->window(), QStringLiteral("FormCollectionClientMovement.png")));
    // Showing the movement must not have stored the collection.
    QCOMPARE(value("SELECT COUNT(*) FROM colCollection WHERE fldDocumentNumber = 'COB-DEMO-1'"), QString("0"));
    // Accept has to be offered again before the second press.
    QTRY_VERIFY_WITH_TIMEOUT(accept->isEnabled(), NKClientTestSession::ReplyTimeoutMs);
    QVERIFY(NKTestButtons::pressAccept(collection));
    // The receivable of 1000 less the 150 collected leaves 850. Polling it also waits for the save
    // to finish before the checks below read the other tables.
    QTRY_COMPARE_WITH_TIMEOUT(value("SELECT printf('%g', fldBalance) FROM colAccountsReceivable "
                                    "WHERE pkyAccountsReceivable = 1"),
                              QString("850"), NKClientTestSession::ReplyTimeoutMs);
    // Starts with a space, so that it can be added to any list of columns.
    const QString ofCollection = QStringLiteral(" FROM colCollection WHERE fldDocumentNumber = 'COB-DEMO-1'");
    const QString key = value("SELECT pkyCollection" + ofCollection);
    QCOMPARE(value("SELECT printf('%g', T1.fldTotal) FROM colCollectionDetail T1 WHERE T1.codCollection = " + key),
             QString("150"));
    // In by 150 $, out by the tax of 0.3 % on them.
    QCOMPARE(value(balance).toDouble(), before.toDouble() + 150 - 0.45);
    // The tax is stored as a payment of its own, found by the collection's key in cosComponentKey:
    // 150 × 0.003 = 0.45.
    QCOMPARE(value("SELECT printf('%g', fldTotal) FROM payPayment P, payPaymentDetail D WHERE D.codPayment = "
                   "P.pkyPayment AND P.cosComponentKey = " + key),
             QString("0.45"));

    // Shown again and annulled from the desk, the user agreeing.
    const QKSortFilterProxyModel* search = collection->componentSearchModel();
    QModelIndexList stored;
    // The condition assigns stored each time it is tried, so the index found last is the one used
    // below. The search list gets the new record some time after the save, and an empty list
    // simply matches nothing.
    QTRY_VERIFY_WITH_TIMEOUT(
        !(stored = search->match(search->index(0, 0), NKItemRoles::ValueRole, key, 1, Qt::MatchExactly)).isEmpty(),
        NKClientTestSession::ReplyTimeoutMs);
    collection->editSetupFromIndex(stored.first());
    auto* annul = collection->findChild<QAbstractButton*>(QStringLiteral("pbtDisable"));
    // The button is enabled once the stored record is loaded for editing.
    QTRY_VERIFY_WITH_TIMEOUT(annul && annul->isEnabled(), NKClientTestSession::ReplyTimeoutMs);
    NKTestMessageBoxes boxes;
    // The answer is set before the button is pressed, because the question comes up during the
    // press.
    boxes.answer(QMessageBox::Ok);
    QVERIFY(NKTestButtons::pressAnnul(collection));
    // Annulling keeps the row and sets sysEnabled to 0, so the record can still be read here.
    QTRY_COMPARE_WITH_TIMEOUT(value("SELECT sysEnabled" + ofCollection), QString("0"),
                              NKClientTestSession::ReplyTimeoutMs);
    QCOMPARE(value("SELECT printf('%g', fldBalance) FROM colAccountsReceivable WHERE pkyAccountsReceivable = 1"),
             QString("1000"));
    // The 150 leaves the account again while the tax of 0.45 stays charged, so the account ends
    // that much below where it began.
    QCOMPARE(value(balance).toDouble(), before.toDouble() - 0.45);
}

// The first Accept shows the petty-cash movement it prepared, where the
// user chooses his box; the second stores the advance with the payable
// that owes it back and its entry.
void tst_CollectionsClient::cashAdvanceOfADemoClient()
{
    const auto value = [this](const QString& sql) { return _session->databaseValue(sql).toString(); };
    NKComponentBase* advance = _session->openOnDesk(QStringLiteral("FormEarlyCollection"));
    QVERIFY(advance);
    QCOMPARE(advance->componentCurrentAction(), int(NKComponentBase::Adding));
    auto* rate = advance->findChild<DKForeignTextField*>("xftExchangeRate");
    QTRY_VERIFY_WITH_TIMEOUT(!rate->currentValue().isEmpty(), NKClientTestSession::ReplyTimeoutMs);
    advance->findChild<QLineEdit*>("xrfDocumentNumber")->setText("ANT-DEMO-1");
    advance->findChild<DKForeignComboField*>("xfcConcept")->setCurrentValue("23");
    advance->findChild<DKForeignComboField*>("xfcCurrency")->setCurrentValue("1");
    // The test never sets the route; the form must offer 1 by itself, the one that leads to the
    // petty-cash movement below.
    QCOMPARE(advance->findChild<DKForeignComboField*>("xfcRoute")->currentValue(), QString("1"));
    advance->findChild<QLineEdit*>("xrfTotal")->setText("500");
    QVERIFY(typeKey(advance, "xftClient", "3"));
    QVERIFY(typeKey(advance, "xftContext", "1"));
    const QString cash = QStringLiteral("SELECT printf('%g', fldBalance) FROM ptcPettyCashDetail WHERE "
                                        "pkyPettyCashDetail = 1");
    // Compared as a difference, so the box may hold any amount when the case starts.
    const double before = value(cash).toDouble();

    auto* accept = advance->findChild<NKComponentCommandBar*>()->findChild<QPushButton*>("pbtAccept");
    QTRY_VERIFY_WITH_TIMEOUT(accept->isEnabled(), NKClientTestSession::ReplyTimeoutMs);
    QVERIFY(NKTestButtons::pressAccept(advance));
    NKComponentBase* movement = _session->panel()->findComponent(QStringLiteral("FormPettyCashMovement"));
    QVERIFY(movement);
    QTRY_VERIFY_WITH_TIMEOUT(movement->isVisible(), NKClientTestSession::ReplyTimeoutMs);
    // The box is chosen in the movement while it is shown, between the two Accepts, so that the
    // second one saves it.
    QVERIFY(typeKey(movement, "xftPettyCash", "1"));
    QVERIFY(ScreenshotTestSupport::save(movement->window(), QStringLiteral("FormEarlyCollectionClientMovement.png")));
    // The advance must not be stored while its movement is only being shown.
    QCOMPARE(value("SELECT COUNT(*) FROM payEarlyCollection WHERE fldDocumentNumber = 'ANT-DEMO-1'"), QString("0"));
    QTRY_VERIFY_WITH_TIMEOUT(accept->isEnabled(), NKClientTestSession::ReplyTimeoutMs);
    QVERIFY(NKTestButtons::pressAccept(advance));
    const QString ofAdvance = QStringLiteral(" FROM payEarlyCollection WHERE fldDocumentNumber = 'ANT-DEMO-1'");
    QTRY_COMPARE_WITH_TIMEOUT(value("SELECT COUNT(*)" + ofAdvance), QString("1"), NKClientTestSession::ReplyTimeoutMs);
    // The inner joins follow the keys kept in the advance, so a missing payable, entry or movement
    // gives no row and the comparison fails. The expected text reads: payable number, supplier 3
    // (the same key as the client), balance 500, entry number, movement total 500.
    QCOMPARE(value("SELECT T1.fldDocumentNumber || '|' || T1.codSupplier || '|' || printf('%g', T1.fldBalance) || "
                   "'|' || T2.fldDocumentNumber || '|' || printf('%g', T3.fldTotal) FROM payEarlyCollection T0, "
                   "payAccountsPayable T1, actAccountEntry T2, ptcPettyCashMovement T3 WHERE T1.pkyAccountsPayable = "
                   "T0.codAccountsPayable AND T2.pkyAccountEntry = T0.codAccountEntry AND T3.pkyPettyCashMovement = "
                   "T0.codPettyCashMovement AND T0.fldDocumentNumber = 'ANT-DEMO-1'"),
             QString("ECO--ANT-DEMO-1|3|500|ECO--ANT-DEMO-1|500"));
    QCOMPARE(value(cash).toDouble(), before + 500);
}

// Distribuidora El Sol's cash advance of 500 Bs., annulled from the desk:
// its payable, entry and petty-cash movement go with it and the box gives
// the cash back.
void tst_CollectionsClient::demoAdvanceAnnulled()
{
    const auto value = [this](const QString& sql) { return _session->databaseValue(sql).toString(); };
    const QString box = QStringLiteral("SELECT printf('%g', fldBalance) FROM ptcPettyCashDetail WHERE "
                                       "pkyPettyCashDetail = 1");
    // Read before annulling, since earlier cases may have put cash into the same box.
    const double before = value(box).toDouble();
    NKComponentBase* advance = _session->openOnDesk(QStringLiteral("FormEarlyCollection"));
    QVERIFY(advance);
    const QKSortFilterProxyModel* search = advance->componentSearchModel();
    QModelIndexList stored;
    // Record 1 comes with the demo, so this case does not need the one before it; the wait is for
    // the search list to be filled.
    QTRY_VERIFY_WITH_TIMEOUT(
        !(stored = search->match(search->index(0, 0), NKItemRoles::ValueRole, "1", 1, Qt::MatchExactly)).isEmpty(),
        NKClientTestSession::ReplyTimeoutMs);
    advance->editSetupFromIndex(stored.first());
    // Makes sure the right advance was loaded before it is annulled.
    QCOMPARE(advance->findChild<QLineEdit*>("xrfDocumentNumber")->text(), QString("ANT-1"));
    auto* annul = advance->findChild<QAbstractButton*>(QStringLiteral("pbtDisable"));
    QTRY_VERIFY_WITH_TIMEOUT(annul && annul->isEnabled(), NKClientTestSession::ReplyTimeoutMs);
    NKTestMessageBoxes boxes;
    boxes.answer(QMessageBox::Ok);
    QVERIFY(NKTestButtons::pressAnnul(advance));
    QTRY_COMPARE_WITH_TIMEOUT(value("SELECT sysEnabled FROM payEarlyCollection WHERE pkyEarlyCollection = 1"),
                              QString("0"), NKClientTestSession::ReplyTimeoutMs);
    // Three flags joined into one text: "000" means all three records are disabled. A record that
    // is not there makes the whole text NULL, which fails too.
    QCOMPARE(value("SELECT (SELECT sysEnabled FROM payAccountsPayable WHERE pkyAccountsPayable = 801) || "
                   "(SELECT sysEnabled FROM actAccountEntry WHERE pkyAccountEntry = 801) || "
                   "(SELECT sysEnabled FROM ptcPettyCashMovement WHERE pkyPettyCashMovement = 801)"),
             QString("000"));
    // The 500 received with the advance leaves the box again.
    QCOMPARE(value(box).toDouble(), before - 500);
}

// Makes the main function that creates the application and runs the slots. The moc file is
// included after it because the Q_OBJECT class is declared in this source and not in a header.
QTEST_MAIN(tst_CollectionsClient)
#include "tst_collectionsclient.moc"
