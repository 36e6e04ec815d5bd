#include "DKForeignComboField.h"
#include "DKForeignTextField.h"
#include "NKClientMainPanel.h"
#include "NKClientTestSession.h"
#include "NKComponentBase.h"
#include "NKDeskInput.h"
#include "NKItemRoles.h"
#include "NKSearchPanel.h"
#include "NKTestButtons.h"
#include "NKTestMessageBoxes.h"

#include <QAbstractButton>
#include <QAbstractItemDelegate>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTableView>
#include <QTreeView>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

constexpr int ReplyTimeoutMs = NKClientTestSession::ReplyTimeoutMs;
// The demo's open order from Importadora Andina: net 1170.
const QString demoOrder = QStringLiteral("1");
const QString supplier = QStringLiteral("4");
// Columns of the payment's debts.
constexpr int debtColumn = 1;
constexpr int amountColumn = 5;

} // namespace

// The daily purchasing of the demo as the run command starts it, every
// form of the build loaded, driven by keys and clicks: the demo's open
// order received with its invoice typed in the purchases ledger (control
// code and all), the payable it leaves paid from a bank account by typing
// the supplier, each generated record shown for review in a window of its
// own; a concept the demo lacked refused before anything opens; and the
// payee fields of a payment and a collection that leave each other alone.
class tst_DemoPurchasing : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void controlCodeTypedEitherWay_data();
    void controlCodeTypedEitherWay();
    void emptyPayeeFieldKeepsTheOther_data();
    void emptyPayeeFieldKeepsTheOther();
    void missingConceptIsRefusedBeforeAnythingOpens_data();
    void missingConceptIsRefusedBeforeAnythingOpens();
    void orderIsReceivedAndPaidFromTheBank();

private:
    NKComponentBase* form(const QString& name) const { return _session->panel()->findComponent(name); }
    // A new record on the desk, the desk's window large enough for it.
    NKComponentBase* startAdding(const QString& name);
    // Opens the key field's search list with Ctrl+S and clicks the record
    // of that key, as a user picks it.
    static void pickFromList(DKForeignTextField* field, const QString& key);
    // The record shown for review: its window in front under its own
    // title, with Aceptar and Cancelar, showing no key the user cannot know.
    void checkReviewed(NKComponentBase* reviewed, const QString& title) const;
    static void pressReviewAccept(NKComponentBase* reviewed);
    // The windows of forms shown on their own, over the main window.
    QList<NKComponentBase*> formWindows() const;
    void typeAmount(NKComponentBase* lines, const QString& debt, const QString& amount);
    QString value(const QString& sql) const { return _session->databaseValue(sql).toString(); }

    std::unique_ptr<NKClientTestSession> _session;
    std::unique_ptr<NKTestMessageBoxes> _boxes;
    QStringList _log;
};

void tst_DemoPurchasing::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    _session = std::make_unique<NKClientTestSession>();
    _boxes = std::make_unique<NKTestMessageBoxes>();
    QString error;
    QVERIFY2(_session->logInToWholeDemo(&error), qPrintable(error));
    _session->panel()->resize(1366, 768);
}

void tst_DemoPurchasing::init()
{
    // The user works in the main window; a message box answered before
    // leaves no window active.
    QVERIFY(_session->activateMainWindow());
}

void tst_DemoPurchasing::cleanupTestCase()
{
    _session.reset();
}

void tst_DemoPurchasing::cleanup()
{
    // A case that failed halfway leaves no window over the main one.
    for (NKComponentBase* shown : formWindows())
        shown->hide();
    _log.clear();
}

QList<NKComponentBase*> tst_DemoPurchasing::formWindows() const
{
    QList<NKComponentBase*> shown;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* form = qobject_cast<NKComponentBase*>(window);
        if (form && form->isVisible())
            shown << form;
    }
    for (QWidget* child : _session->panel()->findChildren<NKComponentBase*>()) {
        auto* form = qobject_cast<NKComponentBase*>(child);
        if (form->isWindow() && form->isVisible() && !shown.contains(form))
            shown << form;
    }
    return shown;
}

NKComponentBase* tst_DemoPurchasing::startAdding(const QString& name)
{
    NKComponentBase* opened = _session->openOnDesk(name);
    if (!opened)
        return nullptr;
    connect(opened, &NKComponentBase::addLogEntry, this,
            [this](const QString& text) { _log << text; }, Qt::UniqueConnection);
    if (!QMetaObject::invokeMethod(opened, "functionAddRecord")
        || opened->componentCurrentAction() != NKComponentBase::Adding)
        return nullptr;
    return opened;
}

void tst_DemoPurchasing::pickFromList(DKForeignTextField* field, const QString& key)
{
    auto* edit = field->findChild<QLineEdit*>();
    edit->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(edit, Qt::Key_S, Qt::ControlModifier);
    NKSearchPanel* panel = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT(
        [&panel] {
            for (QWidget* window : QApplication::topLevelWidgets()) {
                panel = qobject_cast<NKSearchPanel*>(window);
                if (panel && panel->isVisible())
                    return true;
            }
            return false;
        }(),
        ReplyTimeoutMs);
    auto* list = panel->findChild<QTreeView*>(QStringLiteral("tvwBrowse"));
    QVERIFY(list && list->model());
    QModelIndexList found;
    QTRY_VERIFY_WITH_TIMEOUT(
        !(found = list->model()->match(list->model()->index(0, 0), NKItemRoles::ValueRole, key, 1,
                                       Qt::MatchExactly | Qt::MatchRecursive))
             .isEmpty(),
        ReplyTimeoutMs);
    list->scrollTo(found.first());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(found.first()).center());
    QTRY_COMPARE_WITH_TIMEOUT(field->currentValue(), key, ReplyTimeoutMs);
}

void tst_DemoPurchasing::checkReviewed(NKComponentBase* reviewed, const QString& title) const
{
    QVERIFY(reviewed);
    QTRY_VERIFY_WITH_TIMEOUT(reviewed->isVisible(), ReplyTimeoutMs);
    QVERIFY(reviewed->isWindow());
    QCOMPARE(reviewed->windowTitle(), title);
    // A dialog of the main window, in front of it, and the one the user
    // works in.
    QCOMPARE(reviewed->parentWidget(), static_cast<QWidget*>(_session->panel()));
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), static_cast<QWidget*>(reviewed), ReplyTimeoutMs);
    for (const char* name : {"pbtReviewAccept", "pbtReviewCancel"}) {
        auto* button = reviewed->findChild<QAbstractButton*>(QLatin1String(name));
        QVERIFY2(button && button->isVisibleTo(reviewed) && button->isEnabled(), name);
    }
    QCOMPARE(reviewed->findChild<QAbstractButton*>("pbtReviewAccept")->text(), QString("Aceptar"));
    QCOMPARE(reviewed->findChild<QAbstractButton*>("pbtReviewCancel")->text(), QString("Cancelar"));
    // The lookups of what it shows have come back, and it names no record
    // by a key of the save under way.
    QTRY_VERIFY_WITH_TIMEOUT(
        [reviewed] {
            for (const QLabel* label : reviewed->findChildren<QLabel*>()) {
                if (label->isVisibleTo(reviewed) && label->text().contains(DKForeignTextField::searchingText()))
                    return false;
            }
            return true;
        }(),
        ReplyTimeoutMs);
    for (const QAbstractButton* button : reviewed->findChildren<QAbstractButton*>()) {
        if (button->isVisibleTo(reviewed))
            QVERIFY2(!button->text().contains(QLatin1String("LID")), qPrintable(button->text()));
    }
    for (const QLabel* label : reviewed->findChildren<QLabel*>()) {
        if (label->isVisibleTo(reviewed))
            QVERIFY2(!label->text().contains(QLatin1String("LID")), qPrintable(label->text()));
    }
}

void tst_DemoPurchasing::pressReviewAccept(NKComponentBase* reviewed)
{
    auto* accept = reviewed->findChild<QAbstractButton*>("pbtReviewAccept");
    QVERIFY(accept);
    QTest::mouseClick(accept, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!reviewed->isVisible(), ReplyTimeoutMs);
}

void tst_DemoPurchasing::typeAmount(NKComponentBase* lines, const QString& debt, const QString& amount)
{
    auto* view = lines->findChild<QTableView*>(QStringLiteral("tvwPaymentDetail"));
    QVERIFY(view);
    auto* model = qobject_cast<QStandardItemModel*>(view->model());
    QVERIFY(model);
    int row = -1;
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            for (row = 0; row < model->rowCount(); ++row) {
                const QStandardItem* cell = model->item(row, debtColumn);
                if (cell && cell->data(NKItemRoles::ValueRole).toString() == debt)
                    return true;
            }
            return false;
        }(),
        ReplyTimeoutMs);
    const QModelIndex index = model->index(row, amountColumn);
    view->setCurrentIndex(index);
    view->setFocus(Qt::MouseFocusReason);
    view->edit(index);
    auto* editor = view->indexWidget(index) ? view->indexWidget(index) : view->focusWidget();
    auto* line = qobject_cast<QLineEdit*>(editor);
    QVERIFY2(line, "the amount cell opened no editor");
    line->selectAll();
    QTest::keyClicks(line, amount);
    QTest::keyClick(line, Qt::Key_Return);
    QTRY_COMPARE_WITH_TIMEOUT(model->item(row, amountColumn)->text(), amount, ReplyTimeoutMs);
}

// ---- The control code of the purchases ledger ----------------------------------------------

void tst_DemoPurchasing::controlCodeTypedEitherWay_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("upper case with dashes") << "4A-1F-3B-7C" << "4A-1F-3B-7C";
    QTest::newRow("upper case without dashes") << "4A1F3B7C" << "4A-1F-3B-7C";
    QTest::newRow("lower case with dashes") << "4a-1f-3b-7c" << "4A-1F-3B-7C";
    QTest::newRow("lower case, odd digits") << "7b0fa1c" << "7B-0F-A1-C";
    QTest::newRow("spaces between pairs") << "7b 0f a1" << "7B-0F-A1";
    QTest::newRow("what is no hex digit is dropped") << "4g-Z1x:f" << "41-F";
}

void tst_DemoPurchasing::controlCodeTypedEitherWay()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    NKComponentBase* ledger = startAdding(QStringLiteral("FormPurchasesLedger"));
    QVERIFY(ledger);
    auto* code = ledger->findChild<QLineEdit*>(QStringLiteral("xrfControlCode"));
    QVERIFY(code && code->isEnabled());
    code->clear();
    code->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(code, typed);
    QCOMPARE(code->text(), shown);
    // A digit typed in the middle stays where it was typed.
    code->setCursorPosition(0);
    QTest::keyClick(code, Qt::Key_Right);
    QTest::keyClicks(code, QStringLiteral("e"));
    QCOMPARE(code->text().remove(QLatin1Char('-')), QString(shown).remove(QLatin1Char('-')).insert(1, QLatin1Char('E')));
    _boxes->answer(QMessageBox::Ok);
    QVERIFY(_session->panel()->closeComponent(ledger->componentName()));
}

// ---- Who a payment is for, or who pays a collection -----------------------------------------

void tst_DemoPurchasing::emptyPayeeFieldKeepsTheOther_data()
{
    QTest::addColumn<QString>("formName");
    QTest::addColumn<QString>("company");
    // The company picked from its search list rather than typed.
    QTest::addColumn<bool>("picked");
    // Aceptar clicked with the focus in the empty employee field rather
    // than Tab.
    QTest::addColumn<bool>("thenAccept");
    QTest::newRow("payment, Tab through the employee") << "FormPayment" << supplier << false << false;
    QTest::newRow("payment, Aceptar from the employee") << "FormPayment" << supplier << false << true;
    QTest::newRow("payment, the supplier picked from the list") << "FormPayment" << supplier << true << false;
    QTest::newRow("collection, Tab through the employee") << "FormCollection" << "3" << false << false;
}

void tst_DemoPurchasing::emptyPayeeFieldKeepsTheOther()
{
    QFETCH(QString, formName);
    QFETCH(QString, company);
    QFETCH(bool, picked);
    QFETCH(bool, thenAccept);
    NKComponentBase* payer = startAdding(formName);
    QVERIFY(payer);
    auto* client = payer->findChild<DKForeignTextField*>(QStringLiteral("xftClient"));
    auto* employee = payer->findChild<DKForeignTextField*>(QStringLiteral("xftEmployee"));
    QVERIFY(client && employee);
    auto* employeeEdit = employee->findChild<QLineEdit*>();
    if (picked) {
        pickFromList(client, company);
        // The list closed, the user is back in the form, the focus in the
        // field after the company's, the employee's.
        QVERIFY(_session->activateMainWindow());
        QTRY_VERIFY(employeeEdit->hasFocus());
    } else {
        NKDeskInput::typeKey(payer, "xftClient", company);
        employeeEdit->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(employeeEdit->hasFocus());
    }
    QTRY_COMPARE_WITH_TIMEOUT(client->status(), int(DKForeignTextField::Valid), ReplyTimeoutMs);
    if (thenAccept) {
        _boxes->answer(QMessageBox::No);
        QVERIFY(NKTestButtons::pressAccept(payer));
    } else {
        QTest::keyClick(employeeEdit, Qt::Key_Tab);
    }
    QCOMPARE(client->currentValue(), company);
    QCOMPARE(client->status(), int(DKForeignTextField::Valid));
    QVERIFY(employee->currentValue().isEmpty());
    QVERIFY2(!_log.contains(QStringLiteral("Se debe escoger o un cliente o un empleado para asignar la cuenta x "
                                          "pagar"))
                 && !_log.contains(QStringLiteral("Se debe escoger o un cliente o un empleado para asignar la cuenta "
                                                  "x cobrar")),
             qPrintable(_log.join('\n')));
    // A key typed into the employee field takes the company's place.
    NKDeskInput::typeKey(payer, "xftEmployee", QStringLiteral("1"));
    QVERIFY(client->currentValue().isEmpty());
    QCOMPARE(employee->currentValue(), QString("1"));
    _boxes->answer(QMessageBox::Ok);
    _session->panel()->closeComponent(formName);
}

// ---- A concept the demo lacks ---------------------------------------------------------------

void tst_DemoPurchasing::missingConceptIsRefusedBeforeAnythingOpens_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("concept");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("the receipt's stock concept")
        << "invItemMovementTypeConcept" << "701"
        << "Falta el concepto 701 de los movimientos de mercadería de tipo 1 que necesita 'Recepción de "
           "Mercadería': créelo en 'Concepto de Movimiento'. No se grabó nada.";
    QTest::newRow("the box's concept of a payment")
        << "ptcPettyCashMovementTypeConcept" << "3"
        << "Falta el concepto 3 de los movimientos de caja de tipo 2 que necesita 'Pago': créelo en 'Concepto "
           "de Movimiento'. No se grabó nada.";
}

void tst_DemoPurchasing::missingConceptIsRefusedBeforeAnythingOpens()
{
    QFETCH(QString, table);
    QFETCH(QString, concept);
    QFETCH(QString, refusal);
    const QString key = table.startsWith(QLatin1String("inv")) ? QStringLiteral("pkyItemMovementTypeConcept")
                                                               : QStringLiteral("pkyPettyCashMovementTypeConcept");
    // The demo holds it; taken away, it is missed.
    QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = %3").arg(table, key, concept)), QString("1"));
    const QString moved = QStringLiteral("UPDATE %1 SET %2 = %3 WHERE %2 = %4").arg(table, key);
    QVERIFY(_session->changeDatabase(moved.arg(QStringLiteral("59999"), concept)));
    const auto restore = qScopeGuard([&] { _session->changeDatabase(moved.arg(concept, QStringLiteral("59999"))); });
    NKComponentBase* document = nullptr;
    QString countSql;
    if (table.startsWith(QLatin1String("inv"))) {
        document = startAdding(QStringLiteral("FormReceiptOfGoods"));
        QVERIFY(document);
        NKDeskInput::type(document->findChild<QLineEdit*>(QStringLiteral("xrfNumber")), QStringLiteral("F-0"));
        NKDeskInput::typeKey(document, "xftPurchaseOrder", demoOrder);
        NKDeskInput::choose(document, "xfcDocumentType", QStringLiteral("1"));
        NKDeskInput::typeKey(document, "xftContext", QStringLiteral("1"));
        countSql = QStringLiteral("SELECT COUNT(*) FROM pchReceiptOfGoods");
    } else {
        document = startAdding(QStringLiteral("FormPayment"));
        QVERIFY(document);
        NKDeskInput::type(document->findChild<QLineEdit*>(QStringLiteral("xrfDocumentNumber")), QStringLiteral("P-0"));
        NKDeskInput::choose(document, "xfcRoute", QStringLiteral("1"));
        NKDeskInput::typeKey(document, "xftContext", QStringLiteral("1"));
        NKDeskInput::typeKey(document, "xftClient", supplier);
        // The demo's dollar payable CXP-1 in part.
        typeAmount(form(QStringLiteral("FormPaymentDetail")), QStringLiteral("1"), QStringLiteral("10"));
        countSql = QStringLiteral("SELECT COUNT(*) FROM payPayment");
    }
    const QString before = value(countSql);
    QVERIFY(NKTestButtons::pressAccept(document));
    QTRY_VERIFY2_WITH_TIMEOUT(_log.contains(refusal), qPrintable(_log.join('\n')), ReplyTimeoutMs);
    // Nothing opened for the user to fill, nothing saved, and Accept waits.
    QVERIFY2(formWindows().isEmpty(), qPrintable(formWindows().value(0) ? formWindows().first()->componentName()
                                                                         : QString()));
    QCOMPARE(value(countSql), before);
    QTRY_VERIFY(document->findChild<QAbstractButton*>(QStringLiteral("pbtAccept"))->isEnabled());
    _boxes->answer(QMessageBox::Ok);
    _session->panel()->closeComponent(document->componentName());
}

// ---- The order received and paid ------------------------------------------------------------

// The demo's order of 1170 received with its invoice: the first Accept
// shows the invoice in the purchases ledger, where the user types its
// number, authorization and control code, and its Aceptar saves the
// receipt with its payable, stock entry and order used. The payable is
// then paid from the bolivianos account by typing the supplier: the bank
// movement is shown first, its Cancelar goes back to the payment, whose
// Accept then saves the payment once.
void tst_DemoPurchasing::orderIsReceivedAndPaidFromTheBank()
{
    NKComponentBase* receipt = startAdding(QStringLiteral("FormReceiptOfGoods"));
    QVERIFY(receipt);
    NKDeskInput::type(receipt->findChild<QLineEdit*>(QStringLiteral("xrfNumber")), QStringLiteral("F-1001"));
    NKDeskInput::typeKey(receipt, "xftPurchaseOrder", demoOrder);
    NKDeskInput::choose(receipt, "xfcDocumentType", QStringLiteral("1"));
    NKDeskInput::typeKey(receipt, "xftContext", QStringLiteral("1"));
    QTRY_COMPARE_WITH_TIMEOUT(receipt->findChild<QLineEdit*>(QStringLiteral("xrfGrossTotal"))->text(),
                              QString("1170"), ReplyTimeoutMs);
    QVERIFY(NKTestButtons::pressAccept(receipt));
    NKComponentBase* ledger = form(QStringLiteral("FormPurchasesLedger"));
    checkReviewed(ledger, QStringLiteral("Libro de Compras"));
    if (QTest::currentTestFailed())
        return;
    NKDeskInput::type(ledger->findChild<QLineEdit*>(QStringLiteral("xrfNumber")), QStringLiteral("1001"));
    NKDeskInput::type(ledger->findChild<QLineEdit*>(QStringLiteral("xrfAuthorization")), QStringLiteral("29040011007"));
    NKDeskInput::type(ledger->findChild<QLineEdit*>(QStringLiteral("xrfControlCode")), QStringLiteral("4a1f3b7c"));
    QCOMPARE(ledger->findChild<QLineEdit*>(QStringLiteral("xrfControlCode"))->text(), QString("4A-1F-3B-7C"));
    pressReviewAccept(ledger);
    const QString receiptKey = QStringLiteral("SELECT pkyReceiptOfGoods FROM pchReceiptOfGoods WHERE fldNumber = "
                                              "'F-1001'");
    QTRY_VERIFY2_WITH_TIMEOUT(!value(receiptKey).isEmpty(), qPrintable(_log.join('\n')), ReplyTimeoutMs);
    const QString stored = value(receiptKey);
    QCOMPARE(value("SELECT COUNT(*) FROM pchReceiptOfGoods WHERE fldNumber = 'F-1001'"), QString("1"));
    QCOMPARE(value("SELECT m.codTypeConcept || '|' || o.codStatus || '|' || l.fldControlCode || '|' || "
                   "printf('%g', p.fldBalance) FROM pchReceiptOfGoods r JOIN invItemMovement m ON "
                   "m.pkyItemMovement = r.codItemMovement JOIN pchPurchaseOrder o ON o.pkyPurchaseOrder = "
                   "r.codPurchaseOrder JOIN payAccountsPayable p ON p.pkyAccountsPayable = r.codAccountPayable "
                   "JOIN txsPurchasesLedger l ON l.cosComponentKey = r.pkyReceiptOfGoods AND l.fldParentComponent = "
                   "'FormReceiptOfGoods' WHERE r.pkyReceiptOfGoods = "
                   + stored),
             QString("701|2|4A-1F-3B-7C|1170"));
    const QString payable = value("SELECT codAccountPayable FROM pchReceiptOfGoods WHERE pkyReceiptOfGoods = " + stored);
    QVERIFY(formWindows().isEmpty());

    QVERIFY(_session->activateMainWindow());
    NKComponentBase* payment = startAdding(QStringLiteral("FormPayment"));
    QVERIFY(payment);
    NKDeskInput::type(payment->findChild<QLineEdit*>(QStringLiteral("xrfDocumentNumber")), QStringLiteral("P-1001"));
    NKDeskInput::choose(payment, "xfcRoute", QStringLiteral("3"));
    NKDeskInput::choose(payment, "xfcBank", QStringLiteral("1"));
    NKDeskInput::choose(payment, "xfcBankDetail", QStringLiteral("1"));
    NKDeskInput::typeKey(payment, "xftContext", QStringLiteral("1"));
    NKDeskInput::typeKey(payment, "xftClient", supplier);
    // Through the empty employee field on to the debts.
    auto* employee = payment->findChild<DKForeignTextField*>(QStringLiteral("xftEmployee"))->findChild<QLineEdit*>();
    employee->setFocus(Qt::TabFocusReason);
    QTest::keyClick(employee, Qt::Key_Tab);
    typeAmount(form(QStringLiteral("FormPaymentDetail")), payable, QStringLiteral("1170"));
    QCOMPARE(payment->findChild<DKForeignTextField*>(QStringLiteral("xftClient"))->currentValue(), supplier);
    // The route chosen stands, whatever lists came again meanwhile.
    QCOMPARE(payment->findChild<DKForeignComboField*>(QStringLiteral("xfcRoute"))->currentValue(), QString("3"));
    const QString payments = value("SELECT COUNT(*) FROM payPayment");
    QVERIFY(NKTestButtons::pressAccept(payment));
    NKComponentBase* movement = form(QStringLiteral("FormBankMovement"));
    checkReviewed(movement, QStringLiteral("Movimiento Bancario"));
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(value("SELECT COUNT(*) FROM payPayment"), payments);
    // Cancelar goes back to the payment, nothing sent; its Accept then
    // sends the payment with the movement seen, once.
    QTest::mouseClick(movement->findChild<QAbstractButton*>("pbtReviewCancel"), Qt::LeftButton);
    QTRY_VERIFY(!movement->isVisible());
    QCOMPARE(value("SELECT COUNT(*) FROM payPayment"), payments);
    QVERIFY(_session->activateMainWindow());
    QTRY_VERIFY(payment->findChild<QAbstractButton*>(QStringLiteral("pbtAccept"))->isEnabled());
    QVERIFY(NKTestButtons::pressAccept(payment));
    const QString paid = QStringLiteral("SELECT pkyPayment FROM payPayment WHERE fldDocumentNumber = 'P-1001'");
    QTRY_VERIFY2_WITH_TIMEOUT(!value(paid).isEmpty(), qPrintable(_log.join('\n')), ReplyTimeoutMs);
    QCOMPARE(value("SELECT COUNT(*) FROM payPayment WHERE fldDocumentNumber = 'P-1001'"), QString("1"));
    QCOMPARE(value("SELECT p.codClient || '|' || p.codRoute || '|' || b.codBankAccount || '|' || b.codTypeConcept || "
                   "'|' || printf('%g', b.fldTotal) || '|' || t.fldAccountEntryTypeName FROM payPayment p JOIN "
                   "tryBankMovement b ON b.pkyBankMovement = p.codBankMovement JOIN actAccountEntry e ON "
                   "e.pkyAccountEntry = p.codAccountEntry JOIN actAccountEntryType t ON t.pkyAccountEntryType = "
                   "e.codType WHERE p.pkyPayment = " + value(paid)),
             QString("4|3|1|4|1170|Cuentas por pagar y pagos"));
    QCOMPARE(value("SELECT printf('%g', fldBalance) || '|' || fldIsPayed FROM payAccountsPayable WHERE "
                   "pkyAccountsPayable = " + payable),
             QString("0|1"));
    QVERIFY(formWindows().isEmpty());
}

QTEST_MAIN(tst_DemoPurchasing)
#include "tst_demopurchasing.moc"
