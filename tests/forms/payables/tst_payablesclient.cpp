/*
 * Logs one real client in to a demo server and lets the test functions share that session. Each
 * one opens a form, keys it through the form's own fields, buttons and grid cells, and then reads
 * the result back from the form or from the server's database. Server replies arrive through the
 * event loop, so the helpers and checks wait with a time limit instead of reading at once. The
 * session has to be logged in before the first form is opened, and it is dropped after the last
 * test.
 */
#include "DKForeignTextField.h"
#include "DKPrimaryKey.h"
#include "DKRegularField.h"
#include "NKClientMainPanel.h"
#include "NKClientTestSession.h"
#include "NKComponentBase.h"
#include "NKFormWindow.h"
#include "NKItemRoles.h"
#include "NKPayableLines.h"
#include "ScreenshotTestSupport.h"

#include <QAbstractButton>
#include <QAbstractItemDelegate>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QMdiSubWindow>
#include <QSortFilterProxyModel>
#include <QStandardPaths>
#include <QApplication>
#include <QtTest>

#include <memory>

using namespace NKPayableLines;

namespace {

constexpr int ReplyTimeoutMs = NKClientTestSession::ReplyTimeoutMs;

// Empty parts are skipped, so an empty list gives no names at all and "A,,B" gives two. Otherwise
// an empty form name would go into the list to install.
QStringList names(const char* list)
{
    return QString::fromLatin1(list).split(QLatin1Char(','), Qt::SkipEmptyParts);
}

// The forms of an installation's payables: ours, the retention lines and
// types, the forms they ask and the outside forms staged beside them.
QList<NKClientTestSession::Form> installedForms()
{
    const QStringList forms{"FormAccountsPayable", "FormAccountsPayableDetail", "FormExpensesConcept",
                            "FormRetentionDetail", "FormRetentionType",         "FormCompany",
                            "FormPerson",          "FormAccount",               "FormAccountStructure",
                            "FormAccountingConfig", "FormExchangeRate",         "FormExchangeRateDetail",
                            "FormFiscalMonth",     "FormItem",                  "FormItemCategory",
                            "FormPayment",         "FormPaymentDetail",         "FormEarlyPayment",
                            "FormAccountsReceivable", "FormBankDetail",         "FormAccountEntry",
                            "FormAccountEntryDetail", "FormAccountEntryDetailCC", "FormAccountCostCenterType",
                            "FormCostCenter",      "FormCheck",                 "FormPettyCash",
                            "FormPettyCashMovement", "FormSalesConfig",  "FormBankMovement",
                            "FormProductionProjection"};
    return NKClientTestSession::installedForms(
        forms + names(STANDIN_PAYABLES_FORMS) + names(STANDIN_DOCUMENTS_FORMS) + names(STANDIN_SALESNOTE_FORMS)
        + names(STANDIN_SALES_FORMS) + names(STANDIN_PURCHASES_FORMS) + names(STANDIN_ACCOUNTING_FORMS)
        + names(STANDIN_OUTSIDE_FORMS) + names(STANDIN_PRODUCTION_FORMS) + names(STANDIN_INVENTORY_FORMS)
        + names(STANDIN_TREASURY_FORMS));
}

// A click on a disabled button does nothing and reports nothing. The button's state is therefore
// checked first, so that a form that is not ready fails the test here and not at some later check.
// True means the click was delivered, not that the form accepted its record.
bool clickEnabled(QWidget* form, const QString& button)
{
    auto* found = form->findChild<QAbstractButton*>(button);
    if (!found || !found->isEnabled())
        return false;
    found->click();
    return true;
}

// Sets the key, starts the field's lookup and runs the event loop until the field calls itself
// Valid. A key the server does not know is not told apart from a slow reply: both end in false
// after the full time limit.
bool takeKey(NKComponentBase* form, const QString& name, const QString& key)
{
    auto* keyField = form->findChild<DKForeignTextField*>(name);
    if (!keyField)
        return false;
    keyField->setCurrentValue(key);
    keyField->prepareForeignValidation();
    return QTest::qWaitFor([keyField] { return keyField->status() == DKForeignTextField::Valid; }, ReplyTimeoutMs);
}

// Types a key into a grid cell and has the server look it up, as the
// cell's editor does.
bool lookUpCell(NKComponentBase* grid, int line, int column, const QString& form, const QString& key)
{
    // Line and column are positions in the proxy model, that is, in the grid as it is shown, and
    // not rows of the model beneath it.
    QSortFilterProxyModel* shown = grid->componentProxyModel();
    shown->setData(shown->index(line, column), key, NKItemRoles::ValueRole);
    // The cell is named to the lookup as "line,column": the fourth column of the first line is
    // "0,3".
    grid->searchRecordXMLDelegate(QString(), form, QStringLiteral("%1,%2").arg(line).arg(column), key, true);
    // The index is made afresh at each poll, because a plain model index must not be kept while
    // the event loop runs and rows may move.
    return QTest::qWaitFor(
        [shown, line, column] {
            return shown->index(line, column).data(NKItemRoles::ValidRole).toString() == QLatin1String("1");
        },
        ReplyTimeoutMs);
}

} // namespace

// The payables module in the whole client, logged in to a server with the
// demo's records: the module lists its forms, an expense concept is saved
// from the desk, and a payable is keyed on the desk with a retained line
// whose retentions its checks pass, and a payment of a demo payable saved
// from the desk lowers its balance.
class tst_PayablesClient : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void moduleListsItsForms();
    void expenseConceptSavedFromTheDesk();
    void payableKeyedWithRetentionsOnTheDesk();
    void paymentSavedFromTheDesk();

private:

    // Made in initTestCase and null until then. A failed login there keeps the test functions from
    // running, so they can use it without a check.
    std::unique_ptr<NKClientTestSession> _session;
};

void tst_PayablesClient::initTestCase()
{
    // Has to come before the session is made: from here on QStandardPaths gives the test
    // locations, so settings and data found through it are not the user's own.
    QStandardPaths::setTestModeEnabled(true);
    _session = std::make_unique<NKClientTestSession>();
    QString error;
    QVERIFY2(_session->logInToDemo(installedForms(), &error), qPrintable(error));
}

void tst_PayablesClient::cleanupTestCase()
{
    _session.reset();
}

void tst_PayablesClient::moduleListsItsForms()
{
    // The list is searched by the titles a user reads, not by class names. Further forms in the
    // module do no harm, and a missing title prints the whole list.
    const QStringList forms = _session->moduleForms(QStringLiteral("Cuentas por Pagar"));
    for (const char* title : {"Cuenta X Pagar", "Concepto de Gasto", "Pago", "Anticipo a Rendir"})
        QVERIFY2(forms.contains(QString::fromUtf8(title)), qPrintable(forms.join(',')));
}

void tst_PayablesClient::expenseConceptSavedFromTheDesk()
{
    NKComponentBase* concept = _session->openOnDesk(QStringLiteral("FormExpensesConcept"));
    QVERIFY(concept);
    // The form may open already adding, in which case a second request is not made. A true result
    // from invokeMethod only says that the method could be called, hence the comparison of the
    // action that follows.
    if (concept->componentCurrentAction() != NKComponentBase::Adding)
        QVERIFY(QMetaObject::invokeMethod(concept, "functionAddRecord"));
    QCOMPARE(concept->componentCurrentAction(), int(NKComponentBase::Adding));
    concept->findChild<DKPrimaryKey*>(QStringLiteral("xpkExpensesConcept"))->setText(QStringLiteral("120"));
    concept->findChild<DKRegularField*>(QStringLiteral("xrfName"))->setText(QStringLiteral("Fletes"));
    QVERIFY(takeKey(concept, QStringLiteral("xftAccount"), QStringLiteral("5104")));
    QVERIFY(clickEnabled(concept, QStringLiteral("pbtAccept")));
    // Both columns are read as one text, so a single comparison checks the name and the account
    // together. The save is answered later, so the read is repeated until the row is there.
    const QString stored =
        QStringLiteral("SELECT fldName || '|' || codAccount FROM payExpensesConcept WHERE pkyExpensesConcept = 120");
    QTRY_COMPARE_WITH_TIMEOUT(_session->databaseValue(stored).toString(), QStringLiteral("Fletes|5104"), ReplyTimeoutMs);
}

// Fills in a payable and checks its sums and its lines without clicking pbtAccept, so this test
// does not look for a stored record.
void tst_PayablesClient::payableKeyedWithRetentionsOnTheDesk()
{
    NKComponentBase* payable = _session->openOnDesk(QStringLiteral("FormAccountsPayable"));
    QVERIFY(payable);
    NKComponentBase* lines = _session->panel()->findComponent(QStringLiteral("FormAccountsPayableDetail"));
    NKComponentBase* retentions = _session->panel()->findComponent(QStringLiteral("FormRetentionDetail"));
    QVERIFY(lines && retentions);
    if (payable->componentCurrentAction() != NKComponentBase::Adding)
        QVERIFY(QMetaObject::invokeMethod(payable, "functionAddRecord"));
    QCOMPARE(payable->componentCurrentAction(), int(NKComponentBase::Adding));
    payable->findChild<DKRegularField*>(QStringLiteral("xrfDocumentNumber"))->setText(QStringLiteral("REC-77"));
    for (const auto& key : {qMakePair(QStringLiteral("xftConcept"), QStringLiteral("21")),
                            qMakePair(QStringLiteral("xftSupplier"), QStringLiteral("4")),
                            qMakePair(QStringLiteral("xftContext"), QStringLiteral("1"))})
        QVERIFY2(takeKey(payable, key.first, key.second), qPrintable(key.first));

    // A service of 1000 with receipt and retentions: 12.5 % and 13 %.
    QVERIFY(clickEnabled(lines, QStringLiteral("tbtAdd")));
    QVERIFY(lookUpCell(lines, 0, ConceptColumn, QStringLiteral("FormExpensesConcept"), QStringLiteral("101")));
    QVERIFY(lookUpCell(lines, 0, DocumentTypeColumn, QStringLiteral("FormDocumentType"),
                       QLatin1String(DocumentType::Retentions)));
    QSortFilterProxyModel* grid = lines->componentProxyModel();
    // The amount is written straight to the model with no editor in between, so the value and the
    // text shown are both set here.
    for (int role : {int(NKItemRoles::ValueRole), int(Qt::DisplayRole)})
        grid->setData(grid->index(0, AmountColumn), QStringLiteral("1000"), role);
    // The payable's line is selected before any retention is added, since the retentions are keyed
    // in a separate form.
    lines->processRequestExec(QStringLiteral("SelectRow"), 0);
    for (const QString& type : {QStringLiteral("1"), QStringLiteral("101")}) {
        QVERIFY(clickEnabled(retentions, QStringLiteral("tbtAdd")));
        // Both lookups address row 0, so the test relies on a newly added row being shown first.
        // Were it shown below, the second type would overwrite the first and the sum would not
        // reach 255.
        QVERIFY(lookUpCell(retentions, 0, 3, QStringLiteral("FormRetentionType"), type));
    }
    // 12.5 % of 1000 is 125 and 13 % is 130, together 255. It is compared as a number, so "255"
    // and "255.00" both pass.
    QTRY_COMPARE_WITH_TIMEOUT(payable->findChild<QLineEdit*>(QStringLiteral("ledRetentions"))->text().toDouble(),
                              255.0, ReplyTimeoutMs);
    // 1000 less 255 leaves 745. This one is compared as text, so the field has to show it without
    // decimals.
    QCOMPARE(payable->findChild<QLineEdit*>(QStringLiteral("xrfTotal"))->text(), QStringLiteral("745"));
    QVERIFY(lines->validateFormRecord(nullptr));
    // The picture is taken of whichever window is active, so the payable's window has to be the
    // active one first. The left side also keeps formIn from being asked about a null window.
    QTRY_VERIFY_WITH_TIMEOUT(_session->activeDeskWindow() && NKFormWindow::formIn(_session->activeDeskWindow()) == payable,
                             ReplyTimeoutMs);
    QVERIFY(ScreenshotTestSupport::save(_session->activeDeskWindow(), QStringLiteral("FormAccountsPayable-desk.png")));
}

void tst_PayablesClient::paymentSavedFromTheDesk()
{
    NKComponentBase* payment = _session->openOnDesk(QStringLiteral("FormPayment"));
    QVERIFY(payment);
    NKComponentBase* lines = _session->panel()->findComponent(QStringLiteral("FormPaymentDetail"));
    QVERIFY(lines);
    if (payment->componentCurrentAction() != NKComponentBase::Adding)
        QVERIFY(QMetaObject::invokeMethod(payment, "functionAddRecord"));
    QCOMPARE(payment->componentCurrentAction(), int(NKComponentBase::Adding));
    payment->findChild<DKRegularField*>(QStringLiteral("xrfDocumentNumber"))->setText(QStringLiteral("PAGO-7"));
    QVERIFY(takeKey(payment, QStringLiteral("xftContext"), QStringLiteral("1")));
    QVERIFY(takeKey(payment, QStringLiteral("xftClient"), QStringLiteral("4")));
    auto* view = lines->findChild<QTableView*>(QStringLiteral("tvwPaymentDetail"));
    // The cast gives null if the view shows another kind of model. The search below then finds no
    // row and the test fails on its time limit.
    auto* payables = qobject_cast<QStandardItemModel*>(view->model());
    // CXP-2, the audit of 745 bolivianos, is paid 100.
    int audit = -1;
    // The rows are searched again at each retry until the payable with key 2 turns up in column 1.
    // A failure leaves the function, so the row of -1 is not used below.
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            for (int row = 0; payables && row < payables->rowCount(); ++row) {
                if (payables->index(row, 1).data(NKItemRoles::ValueRole).toString() == QLatin1String("2"))
                    audit = row;
            }
            return audit >= 0;
        }(),
        ReplyTimeoutMs);
    const QModelIndex amount = payables->index(audit, 5);
    QAbstractItemDelegate* delegate = view->itemDelegateForColumn(5);
    // The editor is a child of the viewport but is deleted by this pointer at the end of the
    // function, and the viewport forgets it then.
    std::unique_ptr<QWidget> editor(delegate->createEditor(view->viewport(), QStyleOptionViewItem(), amount));
    auto* typed = qobject_cast<QLineEdit*>(editor.get());
    QVERIFY(typed);
    typed->setText(QStringLiteral("100"));
    // The amount goes through the column's delegate, as when a user leaves the cell, so whatever
    // the delegate does on committing is tested too.
    delegate->setModelData(typed, payables, amount);
    QVERIFY(clickEnabled(payment, QStringLiteral("pbtAccept")));
    // The payment shows the petty-cash movement it makes first: the user
    // chooses the box the money leaves and accepts the payment again.
    NKComponentBase* cash = _session->panel()->findComponent(QStringLiteral("FormPettyCashMovement"));
    QVERIFY(cash);
    // The panel can know the form before it is on screen, so finding it is not enough: it has to
    // be visible before the box is chosen.
    QTRY_VERIFY_WITH_TIMEOUT(cash->isVisible(), ReplyTimeoutMs);
    QVERIFY(takeKey(cash, QStringLiteral("xftPettyCash"), QStringLiteral("1")));
    QVERIFY(clickEnabled(payment, QStringLiteral("pbtAccept")));
    // The format drops the decimals of a whole number, so 745 less 100 reads "645" and not
    // "645.0".
    const QString balance = QStringLiteral("SELECT printf('%g', fldBalance) FROM payAccountsPayable WHERE pkyAccountsPayable = 2");
    QTRY_COMPARE_WITH_TIMEOUT(_session->databaseValue(balance).toString(), QStringLiteral("645"), ReplyTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(_session->activeDeskWindow() && NKFormWindow::formIn(_session->activeDeskWindow()) == payment,
                             ReplyTimeoutMs);
    QVERIFY(ScreenshotTestSupport::save(_session->activeDeskWindow(), QStringLiteral("FormPayment-desk.png")));
    // A key field losing the focus while its form is torn down would look
    // its key up on a form half gone.
    if (QWidget* focused = QApplication::focusWidget())
        focused->clearFocus();
}

// Makes the QApplication that the widgets need. The moc file is included below because the test's
// Q_OBJECT class is declared in this source file.
QTEST_MAIN(tst_PayablesClient)
#include "tst_payablesclient.moc"
