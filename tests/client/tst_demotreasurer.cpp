#include "DKForeignComboField.h"
#include "DKForeignTextField.h"
#include "NKAwaitedAnswers.h"
#include "NKClientMainPanel.h"
#include "NKClientTestSession.h"
#include "NKComponentBase.h"
#include "NKComponentFunctionPanel.h"
#include "NKDeskInput.h"
#include "NKDeskWork.h"
#include "NKTestButtons.h"
#include "NKTestMessageBoxes.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTableView>
#include <QtTest>

#include <memory>

namespace {

constexpr int ReplyTimeoutMs = NKClientTestSession::ReplyTimeoutMs;
const QString Treasurer = QStringLiteral("tesorero");
const QString TreasurerPassword = QStringLiteral("Tesorero-Clave-1");
const QString TreasuryModule = QStringLiteral("ModuleTreasury");
const QString CollectionsModule = QStringLiteral("ModuleCollections");
const QString CollectionForm = QStringLiteral("FormCollection");
const QString BankMovementForm = QStringLiteral("FormBankMovement");
// Distribuidora El Sol, who owes the demo's receivable CXC-1 of 1000 $;
// the demo's bank and its dollar account; the route "Transferencia".
const QString Client = QStringLiteral("3");
const QString Receivable = QStringLiteral("1");
const QString Bank = QStringLiteral("1");
const QString DollarAccount = QStringLiteral("2");
const QString Transfer = QStringLiteral("3");
const QString Dollars = QStringLiteral("2");
// The bank movement's type "Ingreso", its concept "Otros ingresos", and
// the demo's account in bolivianos.
const QString Deposit = QStringLiteral("1");
const QString OtherIncome = QStringLiteral("101");
const QString BolivianosAccount = QStringLiteral("1");
const QString Bolivianos = QStringLiteral("1");
// The bank movement's type "Egreso" and its concept "Pago de servicios".
const QString Withdrawal = QStringLiteral("2");
const QString ServicesPaid = QStringLiteral("102");
// The collection's column of the amount collected of each receivable.
constexpr int AmountColumn = 5;

} // namespace

// The demo as the run command starts it, every staged plug-in loaded, and a
// treasurer logged in: a user of type "Usuario" given every right on the
// forms of Tesorería and Cobranzas and none on the others, as the
// administrator gives them. He opens his documents from the navigation and
// keys them as a user does: first of all a withdrawal from the dollar
// account, which pays the bank tax to the bank's company; a client's
// transfer into the dollar account collecting part of his receivable,
// which generates the bank movement, the receivable's new balance, the
// entry and the bank tax's payable and payment, once when a refused save
// is accepted again, the bank movement's form his again whenever the
// collection is done with it; and after it a deposit into the bolivianos
// account, which generates its entry and the account's new balance. Each
// lands with what it generated, the collection and the deposit are found
// again and their annulment gives back what they took, no message naming a
// form he never opened.
class tst_DemoTreasurer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void treasurerIsGivenTheTreasuryAndCollectionsFormsOnly();
    void firstDollarWithdrawalPaysItsBankTax();
    void cancelledCollectionGivesItsMovementBack();
    void collectionByTransferIsSavedOnceFoundAgainAndAnnulled();
    void depositIsSavedFoundAgainAndAnnulled();

private:
    // A bank movement of the demo's bank as he keys it.
    struct Movement
    {
        QString type;
        QString concept;
        QString account;
        // The account's currency, which its answer chooses.
        QString currency;
        QString total;
    };
    void keyMovement(const Movement& keyed, NKComponentBase** movement);
    void keyTransfer(const QString& number, NKComponentBase** collection);
    // Presses the collection's Accept, which shows its bank movement in a
    // window of its own for review.
    void acceptShowingMovement(NKComponentBase* collection, NKComponentBase** movement);
    // Opens the bank movements from the navigation: the form is on the
    // desk with its buttons.
    void openMovementsFromNavigation(NKComponentBase* movement);
    QString value(const QString& sql) const { return _session->databaseValue(sql).toString(); }
    QString logged() const { return _work->logged(); }
    QString accountBalance() const
    {
        return value("SELECT printf('%g', fldBalance) FROM tryBankDetail WHERE pkyBankDetail = " + DollarAccount);
    }

    std::unique_ptr<NKClientTestSession> _session;
    std::unique_ptr<NKTestMessageBoxes> _boxes;
    std::unique_ptr<NKDeskWork> _work;
};

void tst_DemoTreasurer::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    _session = std::make_unique<NKClientTestSession>();
    _boxes = std::make_unique<NKTestMessageBoxes>();
    QString error;
    QVERIFY2(_session->logInToWholeDemo(&error), qPrintable(error));
    QVERIFY(_session->addModuleUser(31, Treasurer, TreasurerPassword, {TreasuryModule, CollectionsModule}));
    QVERIFY2(_session->logInAs(Treasurer, TreasurerPassword, &error), qPrintable(error));
    QCOMPARE(_session->panel()->userLogin(), Treasurer);
    _work = std::make_unique<NKDeskWork>(*_session, *_boxes);
}

void tst_DemoTreasurer::init()
{
    _work->clearLog();
    QVERIFY(_session->activateMainWindow());
}

void tst_DemoTreasurer::cleanupTestCase()
{
    _work.reset();
    _session.reset();
}

// The movement keyed into a new record of the bank movements, field by
// field.
void tst_DemoTreasurer::keyMovement(const Movement& keyed, NKComponentBase** added)
{
    NKComponentBase* movement = *added = _work->startAdding(TreasuryModule, BankMovementForm);
    QVERIFY(movement);
    QTRY_COMPARE_WITH_TIMEOUT(movement->findChild<DKForeignTextField*>("xftExchangeRate")->status(),
                              int(DKForeignTextField::Valid), ReplyTimeoutMs);
    NKDeskInput::typeKey(movement, "xftType", keyed.type);
    NKDeskInput::typeKey(movement, "xftTypeConcept", keyed.concept);
    NKDeskInput::typeKey(movement, "xftBank", Bank);
    NKDeskInput::typeKey(movement, "xftBankAccount", keyed.account);
    // The account's answer chose its currency.
    QTRY_COMPARE_WITH_TIMEOUT(movement->findChild<DKForeignComboField*>("xfcCurrency")->currentValue(), keyed.currency,
                              ReplyTimeoutMs);
    NKDeskInput::type(movement->findChild<QLineEdit*>(QStringLiteral("xrfTotal")), keyed.total);
}

// Distribuidora El Sol's transfer of 150 $ into the dollar account,
// keyed into a new collection numbered so, collecting part of CXC-1.
void tst_DemoTreasurer::keyTransfer(const QString& number, NKComponentBase** added)
{
    NKComponentBase* collection = *added = _work->startAdding(CollectionsModule, CollectionForm);
    QVERIFY(collection);
    QTRY_COMPARE_WITH_TIMEOUT(collection->findChild<DKForeignTextField*>("xftExchangeRate")->status(),
                              int(DKForeignTextField::Valid), ReplyTimeoutMs);
    NKDeskInput::type(collection->findChild<QLineEdit*>(QStringLiteral("xrfDocumentNumber")),
                      number);
    NKDeskInput::choose(collection, "xfcCurrency", Dollars);
    NKDeskInput::choose(collection, "xfcRoute", Transfer);
    // The bank's accounts come once it is chosen: he chooses among them.
    auto* accounts = collection->findChild<DKForeignComboField*>(QStringLiteral("xfcBankDetail"));
    QVERIFY(accounts);
    QSignalSpy listed(accounts->model(), &QAbstractItemModel::rowsInserted);
    NKDeskInput::choose(collection, "xfcBank", Bank);
    QTRY_VERIFY_WITH_TIMEOUT(!listed.isEmpty(), ReplyTimeoutMs);
    NKDeskInput::choose(collection, "xfcBankDetail", DollarAccount);
    NKDeskInput::typeKey(collection, "xftClient", Client);
    auto* grid = collection->window()->findChild<QTableView*>(QStringLiteral("tvwCollectionDetail"));
    QVERIFY(grid);
    QTRY_COMPARE_WITH_TIMEOUT(grid->model()->index(0, 1).data().toString(), QString("CXC-1"), ReplyTimeoutMs);
    NKDeskInput::typeIntoCell(grid, AmountColumn, QStringLiteral("150"));
    QTRY_COMPARE_WITH_TIMEOUT(grid->model()->index(0, AmountColumn).data().toString().toDouble(), 150.0,
                              ReplyTimeoutMs);
}

void tst_DemoTreasurer::acceptShowingMovement(NKComponentBase* collection, NKComponentBase** movement)
{
    auto* accept = collection->findChild<QAbstractButton*>(QStringLiteral("pbtAccept"));
    QVERIFY(accept);
    QTRY_VERIFY_WITH_TIMEOUT(accept->isEnabled(), ReplyTimeoutMs);
    QVERIFY(NKAwaitedAnswers::waitFor(collection, QStringLiteral("the collection keyed")));
    QVERIFY(NKTestButtons::pressAccept(collection));
    QTRY_VERIFY_WITH_TIMEOUT((*movement = _session->panel()->findComponent(BankMovementForm)) && (*movement)->isWindow()
                                 && (*movement)->isVisible(),
                             ReplyTimeoutMs);
    QVERIFY(NKAwaitedAnswers::waitFor(*movement, QStringLiteral("the collection's bank movement")));
    QVERIFY(_session->activateMainWindow());
}

void tst_DemoTreasurer::openMovementsFromNavigation(NKComponentBase* movement)
{
    QVERIFY(_session->clickNavigationEntry(TreasuryModule, BankMovementForm));
    QTRY_VERIFY_WITH_TIMEOUT(!movement->isWindow() && movement->isVisible(), ReplyTimeoutMs);
    auto* panel = movement->findChild<NKComponentFunctionPanel*>();
    QVERIFY(panel);
    QTRY_VERIFY_WITH_TIMEOUT(panel->pbtAdd->isVisibleTo(movement) && panel->pbtAdd->isEnabled(), ReplyTimeoutMs);
}

// The navigation shows him the modules of the treasury and the collections
// alone, with their daily documents.
void tst_DemoTreasurer::treasurerIsGivenTheTreasuryAndCollectionsFormsOnly()
{
    QStandardItemModel* area = _session->panel()->areaModel(QStringLiteral("AreaSystem"));
    QVERIFY(area);
    QStringList modules;
    QStringList forms;
    for (int row = 0; row < area->rowCount(); ++row) {
        const QStringList ofModule = _session->moduleForms(area->item(row)->text());
        modules << area->item(row)->text() + ": " + ofModule.join(", ");
        forms += ofModule;
    }
    QVERIFY2(area->rowCount() == 2, qPrintable(modules.join('\n')));
    for (const QString& title : {QStringLiteral("Cobro"), QStringLiteral("Movimiento Bancario")})
        QVERIFY2(forms.contains(title), qPrintable(modules.join('\n')));
    for (const QString& title : {QStringLiteral("Nota de Venta"), QStringLiteral("Orden de Compra"),
                                 QStringLiteral("Pago"), QStringLiteral("Asiento Contable")})
        QVERIFY2(!forms.contains(title), qPrintable(modules.join('\n')));
}

// The first document of his session: 100 $ of services paid out of the
// dollar account, keyed from the navigation, the bank known to the form
// only by the key he typed. The movement lands with its entry and the bank
// tax of 0.3 % owed to the bank's company: its payable and its payment,
// with the payment's own movement; the account gives the 100.30.
void tst_DemoTreasurer::firstDollarWithdrawalPaysItsBankTax()
{
    NKComponentBase* movement = nullptr;
    keyMovement({Withdrawal, ServicesPaid, DollarAccount, Dollars, QStringLiteral("100")}, &movement);
    if (QTest::currentTestFailed())
        return;

    const QString counts = QStringLiteral("SELECT (SELECT COUNT(*) FROM tryBankMovement) || '|' || (SELECT COUNT(*) "
                                          "FROM payAccountsPayable) || '|' || (SELECT COUNT(*) FROM payPayment) || "
                                          "'|' || (SELECT COUNT(*) FROM actAccountEntry)");
    const QString countsBefore = value(counts);
    const QString balanceBefore = accountBalance();
    const QString last = QStringLiteral("SELECT MAX(pkyBankMovement) FROM tryBankMovement");
    const QString lastBefore = value(last);
    QVERIFY2(_work->acceptSaved(movement), qPrintable(logged()));
    _work->noRefusalLogged();

    // The movement and the tax's movement, the payable, the payment, and
    // the entries of the movement, the payable and the payment.
    QCOMPARE(value(counts), NKDeskWork::grownBy(countsBefore, {2, 1, 1, 3}));
    const QString key = value("SELECT MIN(pkyBankMovement) FROM tryBankMovement WHERE pkyBankMovement > "
                              + lastBefore);
    QCOMPARE(value("SELECT codType || '|' || codTypeConcept || '|' || codBankAccount || '|' || printf('%g', fldTotal) "
                   "FROM tryBankMovement WHERE pkyBankMovement = " + key),
             QString("2|102|2|100"));
    const QString company = value("SELECT codCompany FROM agnBank WHERE pkyBank = " + Bank);
    QVERIFY(!company.isEmpty());
    const QString payable = value("SELECT pkyAccountsPayable FROM payAccountsPayable WHERE fldParentComponent = "
                                  "'FormBankMovement' AND cosComponentKey = " + key);
    QCOMPARE(value("SELECT codSupplier || '|' || printf('%g', fldTotal) || '|' || printf('%g', fldBalance) FROM "
                   "payAccountsPayable WHERE pkyAccountsPayable = " + payable),
             company + "|0.3|0");
    // Paid to the same company out of the same account.
    QCOMPARE(value("SELECT codClient || '|' || printf('%g', d.fldTotal) || '|' || m.codBankAccount || '|' || "
                   "printf('%g', m.fldTotal) FROM payPaymentDetail d JOIN payPayment p ON p.pkyPayment = d.codPayment "
                   "JOIN tryBankMovement m ON m.pkyBankMovement = p.codBankMovement WHERE d.codAccountsPayable = "
                   + payable),
             company + "|0.3|2|0.3");
    QCOMPARE(accountBalance().toDouble(), balanceBefore.toDouble() - 100.3);
}

// Distribuidora El Sol transfers 150 $ of the 1000 $ it owes into the
// dollar account: the first Accept shows the bank movement the collection
// prepared; he opens the bank movements from the navigation meanwhile, and
// the next Accept shows the collection's movement again; the server
// refuses that movement at the third; the fourth lands the collection once
// with the movement, the receivable's balance, the entry and the bank
// tax's payment. Found again, it is annulled with all of it.
void tst_DemoTreasurer::collectionByTransferIsSavedOnceFoundAgainAndAnnulled()
{
    NKComponentBase* collection = nullptr;
    keyTransfer(QStringLiteral("COB-100"), &collection);
    if (QTest::currentTestFailed())
        return;

    const QString receivable = QStringLiteral("SELECT printf('%g', fldBalance) FROM colAccountsReceivable WHERE "
                                              "pkyAccountsReceivable = ") + Receivable;
    const QString counts = QStringLiteral("SELECT (SELECT COUNT(*) FROM colCollection) || '|' || (SELECT COUNT(*) "
                                          "FROM tryBankMovement) || '|' || (SELECT COUNT(*) FROM actAccountEntry) || "
                                          "'|' || (SELECT COUNT(*) FROM payPayment)");
    const QString countsBefore = value(counts);
    const QString balanceBefore = accountBalance();
    QCOMPARE(value(receivable), QString("1000"));

    // The first Accept shows the bank movement it prepared, and stores
    // nothing.
    NKComponentBase* movement = nullptr;
    acceptShowingMovement(collection, &movement);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(value(counts), countsBefore);
    // Opened from the navigation meanwhile, the movement leaves the
    // collection's window for its own on the desk, with its buttons, for a
    // movement of his own; the collection's next Accept prepares its
    // movement anew and shows it again.
    openMovementsFromNavigation(movement);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(NKAwaitedAnswers::waitFor(movement, QStringLiteral("a movement of his own")));
    QVERIFY(_session->activateMainWindow());
    acceptShowingMovement(collection, &movement);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(movement->findChild<QLineEdit*>(QStringLiteral("xrfTotal"))->text().toDouble(), 150.0);
    QCOMPARE(movement->findChild<DKForeignTextField*>("xftBankAccount")->currentValue(), DollarAccount);
    QCOMPARE(value(counts), countsBefore);

    auto* accept = collection->findChild<QAbstractButton*>(QStringLiteral("pbtAccept"));
    QVERIFY(_session->refuseOnce(QStringLiteral("tryBankMovement"), NKTestRefusals::Insert));
    QTRY_VERIFY_WITH_TIMEOUT(accept->isEnabled(), ReplyTimeoutMs);
    QVERIFY(NKTestButtons::pressAccept(collection));
    QTRY_VERIFY2_WITH_TIMEOUT(logged().contains(NKTestRefusals::defaultMessage()), qPrintable(logged()),
                              ReplyTimeoutMs);
    QCOMPARE(value(counts), countsBefore);
    QCOMPARE(value(receivable), QString("1000"));
    QCOMPARE(accountBalance(), balanceBefore);
    // The movement went with the refused save, its window closed and its
    // record kept for the next Accept.
    QVERIFY(!movement->isVisible());
    QVERIFY(_session->activateMainWindow());
    QTRY_VERIFY_WITH_TIMEOUT(accept->isEnabled(), ReplyTimeoutMs);
    QVERIFY2(_work->acceptSaved(collection), qPrintable(logged()));

    // The collection with its line, the movement into the account, the
    // receivable's new balance, the entry, and the tax of 0.3 % on the 150
    // paid out of the account: its payable and its payment, each with its
    // entry, the payment with its own movement.
    QCOMPARE(value(counts), NKDeskWork::grownBy(countsBefore, {1, 2, 3, 1}));
    const QString key = value("SELECT pkyCollection FROM colCollection WHERE fldDocumentNumber = 'COB-100'");
    QVERIFY(!key.isEmpty());
    const QString ofCollection = " FROM colCollection WHERE pkyCollection = " + key;
    qWarning() << value("SELECT group_concat(pkyPayment || ':' || codClient || ':' || IFNULL(fldParentComponent,'-') || ':' || IFNULL(cosComponentKey,'-'), ' ') FROM payPayment") << key;
    QCOMPARE(value("SELECT codClient || '|' || codCurrency || '|' || codRoute" + ofCollection), QString("3|2|3"));
    QCOMPARE(value("SELECT group_concat(codAccountsReceivable || ':' || printf('%g', fldTotal)) FROM "
                   "colCollectionDetail WHERE codCollection = " + key),
             "1:150");
    QCOMPARE(value(receivable), QString("850"));
    QCOMPARE(accountBalance().toDouble(), balanceBefore.toDouble() + 150 - 0.45);
    const QString bankMovement = value("SELECT codBankMovement" + ofCollection);
    QCOMPARE(value("SELECT codBank || '|' || codBankAccount || '|' || printf('%g', fldTotal) FROM tryBankMovement "
                   "WHERE pkyBankMovement = " + bankMovement),
             QString("1|2|150"));
    const QString entry = value("SELECT codAccountEntry" + ofCollection);
    QCOMPARE(value("SELECT fldParentComponent || '|' || cosComponentKey FROM actAccountEntry WHERE "
                   "pkyAccountEntry = " + entry),
             "FormCollection|" + key);
    QCOMPARE(value("SELECT SUM(fldDebit) = SUM(fldCredit) AND SUM(fldDebit) > 0 FROM actAccountEntryDetail WHERE "
                   "codAccountEntry = " + entry),
             QString("1"));
    const QString taxPayment = value("SELECT pkyPayment FROM payPayment WHERE fldParentComponent = 'FormCollection' "
                                     "AND cosComponentKey = " + key);
    QCOMPARE(value("SELECT printf('%g', SUM(fldTotal)) FROM payPaymentDetail WHERE codPayment = " + taxPayment),
             QString("0.45"));
    _work->noRefusalLogged();

    _work->openFromList(collection, key);
    QTRY_COMPARE_WITH_TIMEOUT(collection->findChild<QLineEdit*>("xrfDocumentNumber")->text(), QString("COB-100"),
                              ReplyTimeoutMs);
    QCOMPARE(collection->findChild<DKForeignTextField*>("xftClient")->currentValue(), Client);

    // Annulled, the movement and the entry go with it and the receivable
    // is owed whole again; the tax the bank charged stays paid.
    _work->annul(collection);
    QCOMPARE(value("SELECT sysEnabled" + ofCollection), QString("0"));
    QCOMPARE(value("SELECT (SELECT sysEnabled FROM tryBankMovement WHERE pkyBankMovement = " + bankMovement
                   + ") || '|' || (SELECT sysEnabled FROM actAccountEntry WHERE pkyAccountEntry = " + entry
                   + ") || '|' || (SELECT sysEnabled FROM payPayment WHERE pkyPayment = " + taxPayment + ")"),
             QString("0|0|1"));
    QCOMPARE(value(receivable), QString("1000"));
    QCOMPARE(accountBalance().toDouble(), balanceBefore.toDouble() - 0.45);
    _work->noRefusalLogged();

    // He typed nothing since he found the collection: "Nuevo" starts the
    // next one without asking him to discard anything.
    _work->addsWithoutAsking(collection);
}

// A collection whose first Accept showed its bank movement is cancelled:
// the movement's window closes with it, nothing is stored, and the form
// opened from the navigation is his with its buttons.
void tst_DemoTreasurer::cancelledCollectionGivesItsMovementBack()
{
    NKComponentBase* collection = nullptr;
    keyTransfer(QStringLiteral("COB-101"), &collection);
    if (QTest::currentTestFailed())
        return;
    const QString counts = QStringLiteral("SELECT (SELECT COUNT(*) FROM colCollection) || '|' || (SELECT COUNT(*) "
                                          "FROM tryBankMovement)");
    const QString countsBefore = value(counts);
    NKComponentBase* movement = nullptr;
    acceptShowingMovement(collection, &movement);
    if (QTest::currentTestFailed())
        return;

    // He drops what he typed.
    _boxes->answer(QMessageBox::Ok);
    auto* cancel = collection->findChild<QAbstractButton*>(QStringLiteral("pbtCancel"));
    QVERIFY(cancel && cancel->isVisibleTo(collection) && cancel->isEnabled());
    QTest::mouseClick(cancel, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!collection->isVisible(), ReplyTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(!movement->isVisible(), ReplyTimeoutMs);
    QCOMPARE(value(counts), countsBefore);

    openMovementsFromNavigation(movement);
    _work->noRefusalLogged();
}

// After the collections, five hundred bolivianos of other income deposited
// into the bolivianos account, keyed in the form the collection used: the
// movement lands with its entry, the account holds the 500
// more; found again, the deposit is annulled and the account holds what it
// held.
void tst_DemoTreasurer::depositIsSavedFoundAgainAndAnnulled()
{
    NKComponentBase* movement = nullptr;
    keyMovement({Deposit, OtherIncome, BolivianosAccount, Bolivianos, QStringLiteral("500")}, &movement);
    if (QTest::currentTestFailed())
        return;

    const QString balance = QStringLiteral("SELECT printf('%g', fldBalance) FROM tryBankDetail WHERE pkyBankDetail = ")
        + BolivianosAccount;
    const QString balanceBefore = value(balance);
    const QString last = QStringLiteral("SELECT MAX(pkyBankMovement) FROM tryBankMovement");
    const QString lastBefore = value(last);
    QVERIFY2(_work->acceptSaved(movement), qPrintable(logged()));
    const QString key = value(last);
    QVERIFY(key != lastBefore);
    const QString ofMovement = " FROM tryBankMovement WHERE pkyBankMovement = " + key;
    QCOMPARE(value("SELECT codType || '|' || codTypeConcept || '|' || codBankAccount || '|' || printf('%g', fldTotal)"
                   + ofMovement),
             QString("1|101|1|500"));
    QCOMPARE(value(balance).toDouble(), balanceBefore.toDouble() + 500);
    // The entry books the 500 into the account's ledger account against
    // the concept's income.
    const QString entry = value("SELECT codAccountEntry" + ofMovement);
    QCOMPARE(value("SELECT group_concat(line, ' ') FROM (SELECT codAccount || ':' || printf('%g', fldDebit) || ':' || "
                   "printf('%g', fldCredit) AS line FROM actAccountEntryDetail WHERE codAccountEntry = " + entry
                   + " ORDER BY codAccount)"),
             QString("1102:500:0 4102:0:500"));
    _work->noRefusalLogged();

    _work->openFromList(movement, key);
    QTRY_COMPARE_WITH_TIMEOUT(movement->findChild<QLineEdit*>("xrfTotal")->text().toDouble(), 500.0, ReplyTimeoutMs);

    _work->annul(movement);
    QCOMPARE(value("SELECT sysEnabled" + ofMovement), QString("0"));
    QCOMPARE(value("SELECT sysEnabled FROM actAccountEntry WHERE pkyAccountEntry = " + entry), QString("0"));
    QCOMPARE(value(balance), balanceBefore);
    _work->noRefusalLogged();
}

QTEST_MAIN(tst_DemoTreasurer)
#include "tst_demotreasurer.moc"
