#include "DKDateField.h"
#include "DKForeignComboField.h"
#include "DKForeignComponent.h"
#include "DKForeignTextField.h"
#include "DKRegularField.h"
#include "NKComponentBase.h"
#include "NKDecimalText.h"
#include "NKSearchPanel.h"
#include "NKTestCostCenters.h"
#include "NKTestMainWindow.h"
#include "NKTestTyping.h"
#include "NKTreasuryTestSession.h"
#include "QKSortFilterProxyModel.h"
#include "ScreenshotTestSupport.h"
#include "TKDouble.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSortFilterProxyModel>
#include <QToolButton>
#include <QTreeView>
#include <QPlainTextEdit>
#include <QtMath>
#include <QScopeGuard>
#include <QtTest>

#include <memory>

namespace {

const QDate marchDate(2021, 3, 5);
constexpr int waitMs = 10000;

// The test records' accounts: 1 in bolivianos holding 5000, 2 in dollars
// holding 2000 (bank 1), 3 in bolivianos holding nothing (bank 2). A
// balance to the cent, without trailing zeros.
QString balanceOf(NKTreasuryTestSession& session, const QString& account)
{
    return NKDecimalText::canonical(
        session.rows("SELECT printf('%.2f', fldBalance) FROM tryBankDetail WHERE pkyBankDetail = " + account).join(','),
        2);
}

QString boxBalance(NKTreasuryTestSession& session, const QString& box)
{
    return session
        .rows("SELECT printf('%g', fldBalance) FROM ptcPettyCashDetail WHERE codCurrency = 1 AND codPettyCash = " + box)
        .join(',');
}

} // namespace

// The bank movement against the stand-in server over real TCP: deposits
// and withdrawals saved with the account's balance and their entries in
// one request, read back and annulled; a dollar withdrawal with its bank
// tax; cash taken from a petty-cash box; a save the server refuses, then
// accepted again; the checks of a new movement and of an annulment; and a
// movement driven by another document.
class tst_FormBankMovement : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void describesItself();
    void depositSavedShownAndAnnulled();
    void totalTypedAsTheUserTypesIt_data();
    void totalTypedAsTheUserTypesIt();
    void dollarWithdrawalBearsTheBankTax();
    void cashFromABox();
    void annulmentKeepsABoxMovementBeingTyped();
    void refusedSaveAcceptedAgain();
    void checksOfANewMovement_data();
    void checksOfANewMovement();
    void withdrawalNeedsTheTaxToo_data();
    void withdrawalNeedsTheTaxToo();
    void annulmentRefusals();
    void drivenMovementBringsMovementAndBalance();
    void typedRatesAreEveryRecordsRate();
    void aRateThatIsNoRateIsRefused_data();
    void aRateThatIsNoRateIsRefused();
    void searchPanelsListTheChosenTypesConcepts();
    void annulmentWaitsForTheConceptsAsked();
    void entryHeldForItsSharesLandsOnceCompleted();

private:
    template <class Widget>
    Widget* field(const char* name) const
    {
        return _form->findChild<Widget*>(name);
    }
    // A new movement of that type and concept on the account of bank 1 (or
    // bank 2 for account 3), in the account's currency, dated in March
    // 2021; false when a field did not take its value.
    bool startMovement(const QString& type, const QString& concept, const QString& account, const QString& total);
    void typeTotal(const QString& total);
    QString saveRequest();
    QString lastMovement() const;
    // Gives the account the balance the other cases expect of it.
    void restoreBalance(const QString& account, double balance);
    QStringList warnings() const { return _session->logTexts(NKComponentBase::WarningMessage); }
    // What the user was told of errors and warnings, for a failure's message.
    QString told() const
    {
        return (_session->logTexts(NKComponentBase::ErrorMessage) + _session->logTexts(NKComponentBase::FaultMessage)
                + warnings())
            .join('\n');
    }

    std::unique_ptr<NKTreasuryTestSession> _session;
    NKComponentBase* _form = nullptr;
};

void tst_FormBankMovement::initTestCase()
{
    _session = std::make_unique<NKTreasuryTestSession>();
    QString error;
    QVERIFY2(_session->start(&error), qPrintable(error));
    QVERIFY(_session->openPettyCashMovement());
    for (const char* name : {"FormTreasuryConfig", "FormBank"})
        QVERIFY2(_session->open(QLatin1String(name)), name);
    QVERIFY(_session->prepareDetail(QStringLiteral("FormBankMovementTypeConcept")));
    _form = _session->open(QStringLiteral("FormBankMovement"));
    QVERIFY(_form);
}

void tst_FormBankMovement::init()
{
    _session->clearRecords();
}

void tst_FormBankMovement::cleanupTestCase()
{
    _session.reset();
}

// ---- Helpers -------------------------------------------------------------------------------

void tst_FormBankMovement::typeTotal(const QString& total)
{
    auto* edit = field<QLineEdit>("xrfTotal");
    edit->selectAll();
    edit->del();
    QTest::keyClicks(edit, total);
    QMetaObject::invokeMethod(edit, "editingFinished");
}

bool tst_FormBankMovement::startMovement(const QString& type, const QString& concept, const QString& account,
                                          const QString& total)
{
    if (!QMetaObject::invokeMethod(_form, "functionAddRecord")
        || _form->componentCurrentAction() != NKComponentBase::Adding)
        return false;
    auto* rate = field<DKForeignTextField>("xftExchangeRate");
    field<DKDateField>("xdfDate")->setDate(marchDate);
    if (!QTest::qWaitFor([rate] { return rate->status() == DKForeignTextField::Valid; }, waitMs))
        return false;
    const QString bank = account == "3" ? "2" : "1";
    if (!NKTreasuryTestSession::typeKey(_form, "xftType", type)
        || !NKTreasuryTestSession::typeKey(_form, "xftTypeConcept", concept)
        || !NKTreasuryTestSession::typeKey(_form, "xftBank", bank)
        || !NKTreasuryTestSession::typeKey(_form, "xftBankAccount", account))
        return false;
    // The account's answer chose its currency.
    const QString currency = account == "2" ? "2" : "1";
    auto* currencies = field<DKForeignComboField>("xfcCurrency");
    if (!QTest::qWaitFor([currencies, currency] { return currencies->currentValue() == currency; }, waitMs))
        return false;
    field<QPlainTextEdit>("xtfDescription")->setPlainText("Movimiento de O'Brien");
    typeTotal(total);
    return true;
}

QString tst_FormBankMovement::saveRequest()
{
    return _session->takeSentRequests().filter("<RuradaDBInsert").value(0);
}

void tst_FormBankMovement::restoreBalance(const QString& account, double balance)
{
    _session->rows(QString("UPDATE tryBankDetail SET fldBalance = %1 WHERE pkyBankDetail = %2").arg(balance).arg(account));
}

QString tst_FormBankMovement::lastMovement() const
{
    return _session->rows("SELECT MAX(pkyBankMovement) FROM tryBankMovement").value(0);
}

// ---- Identity ------------------------------------------------------------------------------

void tst_FormBankMovement::describesItself()
{
    QCOMPARE(_form->componentType(), int(NKComponentBase::Transaction));
    QCOMPARE(_form->title(), QString("Movimiento Bancario"));
    QCOMPARE(_form->componentName(), QString("FormBankMovement"));
    QCOMPARE(_form->dbTable(), QString("tryBankMovement"));
    QVERIFY(!_form->editCondition());
    QVERIFY(!field<DKForeignTextField>("xftExchangeRate")->isEnabled());
    QVERIFY(field<QLineEdit>("ledBalance")->isReadOnly());
    const QList<QPair<QString, QString>> columns{{"FLDKey", "pkyBankMovement"},     {"FLDDate", "fldDate"},
                                                 {"FLDTypeConcept", "codTypeConcept"}, {"FLDBankAccount", "codBankAccount"},
                                                 {"FLDTotal", "fldTotal"},            {"FLDAccountEntry", "codAccountEntry"}};
    for (const auto& column : columns)
        QCOMPARE(_form->processRequestExec(column.first, QVariant()).toString(), column.second);
    // The account is asked when it is needed, not taken from the caller.
    QVERIFY(!_form->processRequestExec("SetBankDetail", "9").isValid());
    const QStringList dollars = _form->processRequestExec("GetBalanceVal", "2").toStringList();
    QCOMPARE(dollars.value(0), QString("2"));
    QCOMPARE(dollars.value(1).toDouble(), 2000.0);
    QCOMPARE(_form->processRequestExec("GetBalanceVal", "99").toStringList(), (QStringList{"1", "0"}));
}

// ---- Save, reload and annulment ------------------------------------------------------------

void tst_FormBankMovement::depositSavedShownAndAnnulled()
{
    QVERIFY(startMovement("1", "101", "1", "150.50"));
    QCOMPARE(field<QLineEdit>("ledBalance")->text().toDouble(), 5000.0);
    QVERIFY2(_session->accept(_form), qPrintable(told()));
    const QString request = saveRequest();
    // The movement, the account's balance and the entry travel in one
    // request; the movement then names its entry.
    const QStringList sections = NKTreasuryTestSession::outline(request);
    QCOMPARE(sections.value(0), QString("Insert tryBankMovement"));
    QCOMPARE(sections.value(1), QString("Update tryBankDetail fldBalance,fldBalance = 0|fldBalance + 150.5"));
    QVERIFY2(sections.contains("Insert actAccountEntry"), qPrintable(sections.join('\n')));
    QCOMPARE(sections.filter("Update tryBankMovement"),
             QStringList{"Update tryBankMovement pkyBankMovement,codAccountEntry = "
                         "LID - tryBankMovement - 0|LID - actAccountEntry - 0"});
    QVERIFY(request.contains("<Where>pkyBankDetail = '1'</Where>"));
    QCOMPARE(balanceOf(*_session, "1"), QString("5150.5"));

    const QString key = lastMovement();
    const QString entry =
        _session->rows("SELECT codAccountEntry FROM tryBankMovement WHERE pkyBankMovement = " + key).value(0);
    QVERIFY(!entry.isEmpty());
    QCOMPARE(_session->rows("SELECT fldDocumentNumber, codType, fldParentComponent, cosComponentKey FROM "
                            "actAccountEntry WHERE pkyAccountEntry = " + entry),
             QStringList{"BNK--2021-03-05|1|FormBankMovement|" + key});
    // The bank's account is debited, the concept's credited, no difference.
    QCOMPARE(_session->rows("SELECT codAccount, printf('%g', fldDebit), printf('%g', fldCredit) FROM "
                            "actAccountEntryDetail WHERE codAccountEntry = " + entry + " ORDER BY codAccount"),
             (QStringList{"112|150.5|0", "311|0|150.5"}));

    // Shown again: read-only but for its entry.
    QVERIFY(NKTreasuryTestSession::edit(_form, key));
    QCOMPARE(field<QLineEdit>("xrfTotal")->text().toDouble(), 150.5);
    QVERIFY(!field<QLineEdit>("xrfTotal")->isEnabled());
    QVERIFY(field<DKForeignComponent>("xfcAccountEntry")->isEnabled());
    QVERIFY(!NKTreasuryTestSession::acceptEnabled(_form));
    QVERIFY(ScreenshotTestSupport::save(_form, "FormBankMovement.png"));

    // Annulled: the account gives the deposit back and the entry goes with it.
    QVERIFY(_session->pressAnnulAgreeing(_form));
    QTRY_COMPARE(_session->rows("SELECT sysEnabled FROM tryBankMovement WHERE pkyBankMovement = " + key),
                 QStringList{"0"});
    QCOMPARE(balanceOf(*_session, "1"), QString("5000"));
    QTRY_COMPARE(_session->rows("SELECT sysEnabled FROM actAccountEntry WHERE pkyAccountEntry = " + entry),
                 QStringList{"0"});
    QVERIFY(!_form->enableDisableValidation(true, false));
}

// A total typed key by key with the comma or the point as its decimal
// separator is the amount stored and added to the account; digits beyond
// what the total holds are not taken.
void tst_FormBankMovement::totalTypedAsTheUserTypesIt_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::newRow("decimal comma") << "150,50" << "150.50";
    QTest::newRow("decimal point") << "150.50" << "150.50";
    QTest::newRow("a comma and three decimals") << "20,505" << "20.50";
    // Twelve whole digits, as many as the lines of its entry hold.
    QTest::newRow("beyond ten digits") << "123456789012,34" << "123456789012.34";
}

void tst_FormBankMovement::totalTypedAsTheUserTypesIt()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    const QString before = balanceOf(*_session, "1");
    QVERIFY(startMovement("1", "101", "1", typed));
    QVERIFY(field<DKRegularField>("xrfTotal")->status());
    QVERIFY2(_session->accept(_form), qPrintable(told()));
    QCOMPARE(_session->rows("SELECT printf('%.2f', fldTotal) FROM tryBankMovement WHERE pkyBankMovement = "
                            + lastMovement()),
             QStringList{stored});
    // Its entry moves the total, on each side.
    QCOMPARE(_session->rows("SELECT printf('%.2f', SUM(fldDebit)) || '|' || printf('%.2f', SUM(fldCredit)) FROM "
                            "actAccountEntryDetail WHERE codAccountEntry = (SELECT codAccountEntry FROM "
                            "tryBankMovement WHERE pkyBankMovement = " + lastMovement() + ")"),
             QStringList{stored + "|" + stored});
    QCOMPARE(balanceOf(*_session, "1"), TKDouble(TKDouble(before) + TKDouble(stored)).toQString(2));
    _session->rows("UPDATE tryBankDetail SET fldBalance = " + before + " WHERE pkyBankDetail = 1");
}

// 1000 dollars taken out at 0.3 %: the tax payable of 3 with its line and
// entry, the tax's own movement, the account lowered by it, the payment
// settling the payable with its line and entry, each link resolved.
void tst_FormBankMovement::dollarWithdrawalBearsTheBankTax()
{
    QVERIFY(startMovement("2", "103", "2", "1000"));
    QVERIFY(field<DKRegularField>("xrfTotal")->status());
    QVERIFY(ScreenshotTestSupport::save(_form, "FormBankMovementWithdrawal.png"));
    QVERIFY2(_session->accept(_form), qPrintable(told()));
    const QStringList requests = _session->takeSentRequests().filter("<RuradaDBInsert");
    QCOMPARE(requests.size(), 1);
    const QStringList sections = NKTreasuryTestSession::outline(requests.first());
    // Each link is written before another record of its table is inserted.
    QStringList order;
    for (const QString& section : sections) {
        if (!section.startsWith("Update actFiscalMonth") && !section.startsWith("Insert actAccountEntryDetail"))
            order << section.section(" = ", 0, 0);
    }
    QCOMPARE(order, (QStringList{"Insert tryBankMovement",
                                 "Update tryBankDetail fldBalance,fldBalance",
                                 "Insert actAccountEntry",
                                 "Update tryBankMovement pkyBankMovement,codAccountEntry",
                                 "Insert payAccountsPayable",
                                 "Insert payAccountsPayableDetail",
                                 "Insert actAccountEntry",
                                 "Update payAccountsPayable pkyAccountsPayable,codAccountEntry",
                                 "Insert tryBankMovement",
                                 "Update tryBankDetail fldBalance,fldBalance",
                                 "Insert payPayment",
                                 "Insert payPaymentDetail",
                                 "Update tryBankMovement pkyBankMovement,cosComponentKey",
                                 "Insert actAccountEntry",
                                 "Update payPayment pkyPayment,codAccountEntry"}));
    QVERIFY(sections.contains("Update tryBankDetail fldBalance,fldBalance = 0|fldBalance - 3"));
    // The account lost the total and the tax.
    QCOMPARE(balanceOf(*_session, "2"), QString("997"));

    const QString tax = lastMovement();
    const QString movement = QString::number(tax.toInt() - 1);
    QCOMPARE(_session->rows("SELECT codType, codTypeConcept, printf('%g', fldTotal), fldParentComponent FROM "
                            "tryBankMovement WHERE pkyBankMovement = " + tax),
             QStringList{"2|4|3|FormPayment"});
    const QString payment = _session->rows("SELECT MAX(pkyPayment) FROM payPayment").value(0);
    QCOMPARE(_session->rows("SELECT cosComponentKey FROM tryBankMovement WHERE pkyBankMovement = " + tax),
             QStringList{payment});
    QCOMPARE(_session->rows("SELECT fldDocumentNumber, codRoute, codClient, codBankMovement, fldParentComponent "
                            "FROM payPayment WHERE pkyPayment = " + payment),
             QStringList{"BNK--|3|3|" + tax + "|FormBankMovement"});
    const QString payable = _session->rows("SELECT MAX(pkyAccountsPayable) FROM payAccountsPayable").value(0);
    QCOMPARE(_session->rows("SELECT fldDocumentNumber, codConcept, codSupplier, codCurrency, printf('%g', fldTotal), "
                            "printf('%g', fldBalance), fldParentComponent, cosComponentKey, fldIsPayed FROM "
                            "payAccountsPayable WHERE pkyAccountsPayable = " + payable),
             QStringList{"BNK--2021-03-05|21|3|2|3|0|FormBankMovement|" + movement + "|1"});
    QCOMPARE(_session->rows("SELECT codExpensesConcept, codDocumentType, printf('%g', fldAmount) FROM "
                            "payAccountsPayableDetail WHERE codAccountsPayable = " + payable),
             QStringList{"30|6|3"});
    QCOMPARE(_session->rows("SELECT codAccountsPayable, printf('%g', fldTotal) FROM payPaymentDetail WHERE "
                            "codPayment = " + payment),
             QStringList{payable + "|3"});
    // Three entries: the movement's, the payable's and the payment's, each
    // named by its record and balanced.
    const QString movementEntry =
        _session->rows("SELECT codAccountEntry FROM tryBankMovement WHERE pkyBankMovement = " + movement).value(0);
    const QString payableEntry =
        _session->rows("SELECT codAccountEntry FROM payAccountsPayable WHERE pkyAccountsPayable = " + payable).value(0);
    const QString paymentEntry =
        _session->rows("SELECT codAccountEntry FROM payPayment WHERE pkyPayment = " + payment).value(0);
    QCOMPARE(_session->rows("SELECT fldParentComponent, cosComponentKey FROM actAccountEntry WHERE pkyAccountEntry IN ("
                            + movementEntry + "," + payableEntry + "," + paymentEntry + ") ORDER BY pkyAccountEntry"),
             (QStringList{"FormBankMovement|" + movement, "FormAccountsPayable|" + payable, "FormPayment|" + payment}));
    for (const QString& entry : {movementEntry, payableEntry, paymentEntry})
        QCOMPARE(_session->rows("SELECT printf('%.4f', SUM(fldDebit) - SUM(fldCredit)) FROM actAccountEntryDetail "
                                "WHERE codAccountEntry = " + entry),
                 QStringList{"0.0000"});
    // The tax at the movement's rate of 6.96: the expense debited, the
    // payable credited; then the payable debited and the bank credited.
    QCOMPARE(_session->rows("SELECT codAccount, printf('%g', fldDebit), printf('%g', fldCredit) FROM "
                            "actAccountEntryDetail WHERE codAccountEntry = " + payableEntry + " ORDER BY codAccount"),
             (QStringList{"211|0|20.88", "511|20.88|0"}));
    QCOMPARE(_session->rows("SELECT codAccount, printf('%g', fldDebit), printf('%g', fldCredit) FROM "
                            "actAccountEntryDetail WHERE codAccountEntry = " + paymentEntry + " ORDER BY codAccount"),
             (QStringList{"112|0|20.88", "211|20.88|0"}));
}

// Concept "1" takes the cash out of the user's box into the account: the
// box's movement with its balance in the same request, linked to the
// movement.
void tst_FormBankMovement::cashFromABox()
{
    QVERIFY(startMovement("1", "1", "1", "200"));
    QVERIFY(field<DKForeignTextField>("xftPettyCash")->isEnabled());
    QVERIFY(NKTreasuryTestSession::typeKey(_form, "xftPettyCash", "1"));
    QVERIFY2(_session->accept(_form), qPrintable(told()));
    const QStringList sections = NKTreasuryTestSession::outline(saveRequest());
    QVERIFY2(sections.contains("Insert ptcPettyCashMovement"), qPrintable(sections.join('\n')));
    QVERIFY(sections.contains("Update tryBankMovement pkyBankMovement,codPettyCashMovement = "
                              "LID - tryBankMovement - 0|LID - ptcPettyCashMovement - 0"));
    QCOMPARE(balanceOf(*_session, "1"), QString("5200"));
    QCOMPARE(boxBalance(*_session, "1"), QString("300"));
    const QString key = lastMovement();
    const QString boxMovement =
        _session->rows("SELECT codPettyCashMovement FROM tryBankMovement WHERE pkyBankMovement = " + key).value(0);
    QCOMPARE(_session->rows("SELECT codPettyCash, codType, codTypeConcept, printf('%g', fldTotal), fldParentComponent, "
                            "cosComponentKey FROM ptcPettyCashMovement WHERE pkyPettyCashMovement = " + boxMovement),
             QStringList{"1|2|10|200|FormBankMovement|" + key});
    // The entry books the boxes' account against the bank's.
    const QString entry =
        _session->rows("SELECT codAccountEntry FROM tryBankMovement WHERE pkyBankMovement = " + key).value(0);
    QCOMPARE(_session->rows("SELECT codAccount, printf('%g', fldDebit), printf('%g', fldCredit) FROM "
                            "actAccountEntryDetail WHERE codAccountEntry = " + entry + " ORDER BY codAccount"),
             (QStringList{"111|0|200", "112|200|0"}));

    // The box's movement judges its own annulment: dated in a closed month
    // it refuses, and nothing moves.
    const QString boxDate = "SELECT fldDate FROM ptcPettyCashMovement WHERE pkyPettyCashMovement = " + boxMovement;
    const QString storedDate = _session->rows(boxDate).value(0);
    _session->rows("UPDATE ptcPettyCashMovement SET fldDate = '2021-04-12' WHERE pkyPettyCashMovement = " + boxMovement);
    QVERIFY(NKTreasuryTestSession::edit(_form, key));
    _session->clearRecords();
    QVERIFY(!_form->enableDisableValidation(false, false));
    QVERIFY2(warnings().contains("Fecha no autorizada"), qPrintable(told()));
    QCOMPARE(_session->rows("SELECT sysEnabled FROM tryBankMovement WHERE pkyBankMovement = " + key), QStringList{"1"});
    QCOMPARE(boxBalance(*_session, "1"), QString("300"));
    _session->rows("UPDATE ptcPettyCashMovement SET fldDate = '" + storedDate
                   + "' WHERE pkyPettyCashMovement = " + boxMovement);

    // Annulled, the cash goes back into the box and its movement is annulled.
    QVERIFY(NKTreasuryTestSession::edit(_form, key));
    QVERIFY(_session->pressAnnulAgreeing(_form));
    QTRY_COMPARE(_session->rows("SELECT sysEnabled FROM tryBankMovement WHERE pkyBankMovement = " + key),
                 QStringList{"0"});
    QCOMPARE(balanceOf(*_session, "1"), QString("5000"));
    QCOMPARE(boxBalance(*_session, "1"), QString("500"));
    QCOMPARE(_session->rows("SELECT sysEnabled FROM ptcPettyCashMovement WHERE pkyPettyCashMovement = " + boxMovement),
             QStringList{"0"});
}

// The annulment of cash taken from a box reads the box's movement into
// the petty-cash movement form: while the user types a new movement
// there, in its open window, it is refused and what he typed stays.
void tst_FormBankMovement::annulmentKeepsABoxMovementBeingTyped()
{
    QVERIFY(startMovement("1", "1", "1", "50"));
    QVERIFY(NKTreasuryTestSession::typeKey(_form, "xftPettyCash", "1"));
    QVERIFY2(_session->accept(_form), qPrintable(told()));
    const QString key = lastMovement();
    QLineEdit* typed = _session->startTypingPettyCashMovement(QStringLiteral("77"));
    QVERIFY(typed);
    NKComponentBase* movements = _session->form("FormPettyCashMovement");
    const auto closeMovement = qScopeGuard([movements] { movements->hide(); });
    QVERIFY(NKTreasuryTestSession::edit(_form, key));
    _session->clearRecords();
    QVERIFY(!_form->enableDisableValidation(false, false));
    QVERIFY2(warnings().contains("'Movimiento de Caja' tiene cambios sin guardar: grábelos o descártelos allí y "
                                 "vuelva a intentarlo en 'Movimiento Bancario'. No se cambió nada."),
             qPrintable(told()));
    QCOMPARE(typed->text(), QString("77"));
    QCOMPARE(movements->componentCurrentAction(), int(NKComponentBase::Adding));
    QCOMPARE(_session->rows("SELECT sysEnabled FROM tryBankMovement WHERE pkyBankMovement = " + key), QStringList{"1"});
}

void tst_FormBankMovement::refusedSaveAcceptedAgain()
{
    QVERIFY(startMovement("2", "103", "2", "100"));
    QVERIFY(_session->refuseOnce("tryBankDetail", NKTestServerSession::Update, "Saldo rechazado por el servidor"));
    const QString before = lastMovement();
    const QString payments = _session->rows("SELECT COUNT(*) FROM payPayment").value(0);
    const double balance = balanceOf(*_session, "2").toDouble();
    QVERIFY2(_session->accept(_form), qPrintable(told()));
    QCOMPARE(lastMovement(), before);
    QCOMPARE(balanceOf(*_session, "2").toDouble(), balance);
    // What the user typed stays; Accept is offered again and stores it once.
    QTRY_VERIFY(NKTreasuryTestSession::acceptEnabled(_form));
    QCOMPARE(field<QLineEdit>("xrfTotal")->text(), QString("100"));
    QVERIFY(_session->accept(_form));
    QCOMPARE(_session->rows("SELECT COUNT(*) FROM tryBankMovement WHERE pkyBankMovement > " + before),
             QStringList{"2"});
    QCOMPARE(_session->rows("SELECT COUNT(*) - " + payments + " FROM payPayment"), QStringList{"1"});
    // Moved once: the total and its tax of 0.3.
    QCOMPARE(balanceOf(*_session, "2").toDouble(), balance - 100.3);
}

void tst_FormBankMovement::checksOfANewMovement_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("concept");
    QTest::addColumn<QString>("account");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("currency");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("reserved concept") << "1" << "100" << "1" << "10" << "" << "El concepto escogido está reservado";
    QTest::newRow("box cash taken out") << "2" << "1" << "1" << "10" << "" << "solo sirve para depositar";
    QTest::newRow("beyond the balance") << "2" << "103" << "3" << "10" << "" << "No existe el efectivo suficiente";
    QTest::newRow("another currency") << "1" << "101" << "1" << "10" << "2" << "misma moneda del pago";
    QTest::newRow("no total") << "1" << "101" << "1" << "0" << "" << "menor o igual a cero";
}

void tst_FormBankMovement::checksOfANewMovement()
{
    QFETCH(QString, type);
    QFETCH(QString, concept);
    QFETCH(QString, account);
    QFETCH(QString, total);
    QFETCH(QString, currency);
    QFETCH(QString, refusal);
    QVERIFY(startMovement(type, concept, account, total));
    if (!currency.isEmpty())
        field<DKForeignComboField>("xfcCurrency")->setCurrentValue(currency);
    if (concept == "1")
        QVERIFY(NKTreasuryTestSession::typeKey(_form, "xftPettyCash", "1"));
    const QString before = lastMovement();
    _session->clearRecords();
    QMetaObject::invokeMethod(_form, "acceptForm");
    QTRY_VERIFY(!warnings().filter(refusal).isEmpty());
    QCOMPARE(lastMovement(), before);
    QVERIFY(_session->takeSentRequests().filter("<RuradaDBInsert").isEmpty());
}

void tst_FormBankMovement::withdrawalNeedsTheTaxToo_data()
{
    // How far the total lies from the dollar account's balance, which a
    // withdrawal needs 0.3 % more of.
    QTest::addColumn<double>("part");
    QTest::addColumn<double>("beyond");
    QTest::addColumn<bool>("valid");
    QTest::newRow("within with its tax") << 1 / 1.004 << 0.0 << true;
    QTest::newRow("within, the tax beyond") << 1.0 << -1.0 << false;
    QTest::newRow("the total beyond") << 1.0 << 1.0 << false;
}

void tst_FormBankMovement::withdrawalNeedsTheTaxToo()
{
    QFETCH(double, part);
    QFETCH(double, beyond);
    QFETCH(bool, valid);
    const double balance = balanceOf(*_session, "2").toDouble();
    QVERIFY(balance > 400);
    QVERIFY(startMovement("2", "103", "2", QString::number(qFloor(balance * part) + beyond)));
    QCOMPARE(field<DKRegularField>("xrfTotal")->status(), valid);
}

void tst_FormBankMovement::annulmentRefusals()
{
    // A deposit of 100, then a withdrawal that leaves 80 on the account:
    // the deposit's money was spent.
    QVERIFY(startMovement("1", "101", "1", "100"));
    QVERIFY2(_session->accept(_form), qPrintable(told()));
    const QString key = lastMovement();
    const double balance = balanceOf(*_session, "1").toDouble();
    QVERIFY(startMovement("2", "103", "1", QString::number(balance - 80)));
    QVERIFY2(_session->accept(_form), qPrintable(told()));
    QCOMPARE(balanceOf(*_session, "1"), QString("80"));
    QVERIFY(NKTreasuryTestSession::edit(_form, key));
    _session->clearRecords();
    QVERIFY(!_form->enableDisableValidation(false, false));
    QVERIFY(!warnings().filter("Imposible anular ya que se usó el efectivo ingresado").isEmpty());
    QCOMPARE(_session->rows("SELECT sysEnabled FROM tryBankMovement WHERE pkyBankMovement = " + key), QStringList{"1"});
    QCOMPARE(balanceOf(*_session, "1"), QString("80"));

    // A movement a collection generated (no entry of its own) is annulled
    // by the collection, not here.
    QVERIFY(NKTreasuryTestSession::edit(_form, "50"));
    _session->clearRecords();
    QVERIFY(!_form->enableDisableValidation(false, false));
    QVERIFY(!warnings().filter("generado por otro componente").isEmpty());
    QVERIFY(_form->enableDisableValidation(false, true));
}

// A document drives the movement as the sales note does: its values put
// into the form, no entry and no tax of its own; the fragment brings the
// movement and the account's balance only.
void tst_FormBankMovement::drivenMovementBringsMovementAndBalance()
{
    QVERIFY(QMetaObject::invokeMethod(_form, "functionAddRecord"));
    _form->processRequestExec("GenerateAccount", false);
    _form->processRequestExec("SetAutomaticBrowse", false);
    _form->processRequestExec("SetGenTax", false);
    const QStringList values{"",  "2021-03-05", "1", "2", "2",         "1", "6", "250", "1", "", "", "",
                             "FormSalesNote", "LID - slsSalesNote - 0", "Venta"};
    _form->addSetup(values, values, {1, 1, 1, 1, 0, 1});
    const QString fragment = _form->acceptFormXML();
    _form->processRequestExec("SetAutomaticBrowse", true);
    QVERIFY2(_form->currentValidationStatus(), qPrintable(warnings().join('\n')));
    QCOMPARE(NKTreasuryTestSession::outline(fragment),
             (QStringList{"Insert tryBankMovement", "Update tryBankDetail fldBalance,fldBalance = 0|fldBalance + 250"}));
}

// Rates the user typed on the movement's page make a new sheet in the same
// request: the movement, its entry and the box's movement all take it.
void tst_FormBankMovement::typedRatesAreEveryRecordsRate()
{
    QVERIFY(startMovement("1", "1", "1", "120"));
    QVERIFY(NKTreasuryTestSession::typeKey(_form, "xftPettyCash", "1"));
    QVERIFY(NKTestTyping::typeDocumentRate(*_form, "1", "2", "7"));
    const int sheetsBefore = _session->rows("SELECT COUNT(*) FROM actExchangeRate").value(0).toInt();
    QVERIFY2(_session->accept(_form), qPrintable(told()));
    const QStringList sections = NKTreasuryTestSession::outline(saveRequest());
    const auto link = [](const QString& table, const QString& key) {
        return QString("Update %1 %2,codExchangeRate = LID - %1 - 0|LID - actExchangeRate - 0").arg(table, key);
    };
    for (const QString& expected : {link("ptcPettyCashMovement", "pkyPettyCashMovement"),
                                    link("tryBankMovement", "pkyBankMovement"),
                                    link("actAccountEntry", "pkyAccountEntry")})
        QVERIFY2(sections.count(expected) == 1, qPrintable(expected + "\n" + sections.join('\n')));
    QCOMPARE(_session->rows("SELECT COUNT(*) FROM actExchangeRate").value(0).toInt(), sheetsBefore + 1);
    const QString sheet = _session->rows("SELECT MAX(pkyExchangeRate) FROM actExchangeRate").value(0);
    QCOMPARE(_session->rows("SELECT T0.codExchangeRate, T1.codExchangeRate, T2.codExchangeRate FROM tryBankMovement "
                            "T0, actAccountEntry T1, ptcPettyCashMovement T2 WHERE T0.codAccountEntry = "
                            "T1.pkyAccountEntry AND T0.codPettyCashMovement = T2.pkyPettyCashMovement AND "
                            "T0.pkyBankMovement = " + lastMovement()),
             QStringList{QString("%1|%1|%1").arg(sheet)});
    QCOMPARE(_session->rows("SELECT fldRate FROM actExchangeRateDetail WHERE codExchangeRate = " + sheet
                            + " AND codBaseCurrency = 1 AND codTargetCurrency = 2"),
             QStringList{"7"});

    // A movement whose rates were left as they came names the sheet it shows.
    QVERIFY(startMovement("1", "101", "1", "10"));
    QVERIFY2(_session->accept(_form), qPrintable(told()));
    QVERIFY(NKTreasuryTestSession::outline(saveRequest()).filter("actExchangeRate").isEmpty());
}

// The concepts are lines of their type and the accounts lines of their
// bank: their panels list them once the type, or the bank, is chosen, and
// offer them to no other search once the field has its answer.
// A rate typed on the movement's rate page that is no number above zero
// stops the save with a message that names the rate and its currencies;
// the rate put right, the same Accept saves the movement at it.
void tst_FormBankMovement::aRateThatIsNoRateIsRefused_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("negative") << "-7";
    QTest::newRow("zero") << "0";
    QTest::newRow("text") << "siete";
}

void tst_FormBankMovement::aRateThatIsNoRateIsRefused()
{
    QFETCH(QString, typed);
    const double balance = balanceOf(*_session, "1").toDouble();
    QVERIFY(startMovement("1", "101", "1", "100"));
    QVERIFY(NKTestTyping::typeDocumentRate(*_form, "1", "2", typed));
    const QString before = lastMovement();
    const QString sheets = _session->rows("SELECT COUNT(*) FROM actExchangeRate").value(0);
    const auto currency = [this](const char* key) {
        return _session->rows(QString("SELECT fldCurrencyName FROM actCurrency WHERE pkyCurrency = ") + key).value(0);
    };
    const QString refusal = QString("No se grabó 'Movimiento Bancario': el tipo de cambio de %1 a %2 debe ser un "
                                    "número mayor que cero y es '%3'. Escriba el tipo de cambio y vuelva a aceptar.")
                                .arg(currency("1"), currency("2"), typed);
    QMetaObject::invokeMethod(_form, "acceptForm");
    QTRY_VERIFY2(_session->logTexts(NKComponentBase::ErrorMessage).contains(refusal), qPrintable(told()));
    QVERIFY(_session->takeSentRequests().filter("<RuradaDBInsert").isEmpty());
    QCOMPARE(lastMovement(), before);
    QCOMPARE(_session->rows("SELECT COUNT(*) FROM actExchangeRate").value(0), sheets);

    QVERIFY(NKTestTyping::typeDocumentRate(*_form, "1", "2", "7"));
    QVERIFY2(_session->accept(_form), qPrintable(told()));
    const QString sheet = _session->rows("SELECT MAX(pkyExchangeRate) FROM actExchangeRate").value(0);
    QCOMPARE(_session->rows("SELECT printf('%g', fldRate) FROM actExchangeRateDetail WHERE codExchangeRate = " + sheet
                            + " AND codBaseCurrency = 1 AND codTargetCurrency = 2"),
             QStringList{"7"});
    restoreBalance("1", balance);
}

void tst_FormBankMovement::searchPanelsListTheChosenTypesConcepts()
{
    QVERIFY(startMovement("2", "103", "2", "10"));
    const auto searchable = [this](const char* formName) {
        NKComponentBase* form = _session->form(formName);
        return form && form->componentSearchModel()->sourceModel()->property("IsSearchable").toBool();
    };
    const auto shownPanel = [] {
        const QWidgetList windows = QApplication::topLevelWidgets();
        for (QWidget* window : windows) {
            if (auto* panel = qobject_cast<NKSearchPanel*>(window); panel && panel->isVisible())
                return panel;
        }
        return static_cast<NKSearchPanel*>(nullptr);
    };
    QVERIFY(!searchable("FormBankMovementTypeConcept"));
    QVERIFY(!searchable("FormBankDetail"));
    struct Lines
    {
        const char* field;
        const char* form;
    };
    for (const Lines& lines : {Lines{"xftTypeConcept", "FormBankMovementTypeConcept"},
                               Lines{"xftBankAccount", "FormBankDetail"}}) {
        auto* search = field<DKForeignTextField>(lines.field)->findChild<QToolButton*>();
        QVERIFY(search);
        search->click();
        QTRY_VERIFY2(shownPanel(), lines.field);
        QVERIFY(searchable(lines.form));
        auto* listed = shownPanel()->findChild<QTreeView*>("tvwBrowse");
        QVERIFY(listed);
        QTRY_VERIFY2(listed->model() && listed->model()->rowCount() > 0, lines.field);
        shownPanel()->hide();
    }
    // Answered, the lists are no one's search any more.
    QVERIFY(NKTreasuryTestSession::typeKey(_form, "xftTypeConcept", "103"));
    QVERIFY(NKTreasuryTestSession::typeKey(_form, "xftBankAccount", "2"));
    QVERIFY(!searchable("FormBankMovementTypeConcept"));
    QVERIFY(!searchable("FormBankDetail"));

    // Without a valid type, or bank, the panel tells the user instead.
    _session->clearRecords();
    field<DKForeignTextField>("xftType")->setStatus(DKForeignTextField::Invalid);
    field<DKForeignTextField>("xftBank")->setStatus(DKForeignTextField::Invalid);
    field<DKForeignTextField>("xftTypeConcept")->findChild<QToolButton*>()->click();
    field<DKForeignTextField>("xftBankAccount")->findChild<QToolButton*>()->click();
    QCOMPARE(warnings(), (QStringList{"Debe seleccionar correctamente el tipo de movimiento.",
                                      "Debe seleccionar correctamente el banco."}));
    QVERIFY(!shownPanel());
}

// A document that annuls its movement has the concepts' list filled for
// it first: the annulment waits for that list, and refuses when it never
// comes rather than waiting on.
void tst_FormBankMovement::annulmentWaitsForTheConceptsAsked()
{
    QVERIFY(startMovement("1", "101", "1", "40"));
    QVERIFY2(_session->accept(_form), qPrintable(told()));
    QVERIFY(NKTreasuryTestSession::edit(_form, lastMovement()));
    NKComponentBase* concepts = _session->form("FormBankMovementTypeConcept");
    QVERIFY(concepts);
    _form->processRequestExec("SetWaitingForConcept", QVariant());
    concepts->processRequestExec("BrowsePerType", QStringList{"1", "FormBankMovement"});
    _session->clearRecords();
    QVERIFY2(_form->enableDisableValidation(false, false), qPrintable(told()));

    _form->processRequestExec("SetWaitingForConcept", QVariant());
    QElapsedTimer waited;
    waited.start();
    QVERIFY(!_form->enableDisableValidation(false, false));
    QVERIFY(waited.elapsed() < 30000);
    QCOMPARE(warnings(), QStringList{"No llegó la lista de conceptos del movimiento bancario: no es posible anular."});
    // Asked no more, the annulment goes on at once.
    QVERIFY2(_form->enableDisableValidation(false, false), qPrintable(told()));
}

// Services paid on an expense account that needs a branch and a
// department: the entry's check holds it and shows it for the user to
// complete its shares, and nothing is sent. Completed, Accept stores the
// movement, the balance and the entry with its shares once.
void tst_FormBankMovement::entryHeldForItsSharesLandsOnceCompleted()
{
    const double balance = balanceOf(*_session, "1").toDouble();
    QVERIFY(balance >= 10);
    QVERIFY(startMovement("2", "102", "1", "10"));
    const QString before = lastMovement();
    _session->clearRecords();
    QVERIFY(!_session->accept(_form));
    QVERIFY2(warnings().contains("Falta completar distribución de centros de costo!"), qPrintable(told()));
    QVERIFY(saveRequest().isEmpty());
    QCOMPARE(lastMovement(), before);
    QCOMPARE(balanceOf(*_session, "1").toDouble(), balance);
    // The entry is shown for review without its own buttons; the
    // movement's Accept sends it.
    NKComponentBase* entry = _session->form("FormAccountEntry");
    QVERIFY(entry);
    QVERIFY(!NKTreasuryTestSession::acceptEnabled(entry));
    QTRY_VERIFY(NKTreasuryTestSession::acceptEnabled(_form));

    // The user completes the expense line's shares in the entry shown.
    QVERIFY(NKTestCostCenters::complete(*_session, "511", {{"10", "60"}, {"11", "40"}, {"20", "100"}}));
    QVERIFY2(_session->accept(_form), qPrintable(told()));
    const QStringList inserts = NKTreasuryTestSession::outline(saveRequest()).filter("Insert tryBankMovement");
    QCOMPARE(inserts.size(), 1);
    QCOMPARE(_session->rows("SELECT COUNT(*) FROM tryBankMovement WHERE pkyBankMovement > " + before),
             QStringList{"1"});
    QCOMPARE(balanceOf(*_session, "1").toDouble(), balance - 10);
    const QString stored =
        _session->rows("SELECT codAccountEntry FROM tryBankMovement WHERE pkyBankMovement = " + lastMovement()).value(0);
    QCOMPARE(NKTestCostCenters::stored(*_session, stored), (QStringList{"511|10|60", "511|11|40", "511|20|100"}));
    QCOMPARE(_session->rows("SELECT codAccount, printf('%g', fldDebit), printf('%g', fldCredit) FROM "
                            "actAccountEntryDetail WHERE codAccountEntry = " + stored + " ORDER BY codAccount"),
             (QStringList{"112|0|10", "511|10|0"}));
}

QTEST_MAIN(tst_FormBankMovement)
#include "tst_formbankmovement.moc"
