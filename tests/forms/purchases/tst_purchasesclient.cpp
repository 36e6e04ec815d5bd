/*
 * Drives the purchasing forms of a logged-in client as a user would and then checks the server's
 * database with SQL. A typical case opens a form, starts a record, fills its fields and grid
 * cells, presses Accept and polls the database until the row appears, because the server answers
 * asynchronously. One session serves the whole run, so records stored by one case are still there
 * for the next, and some expected counts depend on that. The key of the stored request is also
 * passed between cases. Grid cells are reached through the proxy model, so row numbers are those
 * the view shows.
 */
#include "DKForeignComboField.h"
#include "DKForeignTextField.h"
#include "NKCentralWidget.h"
#include "NKClientMainPanel.h"
#include "NKClientTestSession.h"
#include "NKComponentBase.h"
#include "NKItemRoles.h"
#include "NKPurchasesTestSession.h"
#include "NKTestButtons.h"
#include "NKTestMessageBoxes.h"
#include "QKSortFilterProxyModel.h"
#include "ScreenshotTestSupport.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

// Upper limit of each polling wait for a server answer. The waits end as soon as their condition
// holds, so a fast reply costs none of this time.
constexpr int ReplyTimeoutMs = NKClientTestSession::ReplyTimeoutMs;

// Splits a comma-separated list into form names. Empty parts are dropped, so "A,,B" gives two
// names, and an empty list gives none instead of one nameless form.
QStringList names(const char* list)
{
    return QString::fromLatin1(list).split(QLatin1Char(','), Qt::SkipEmptyParts);
}

// The forms an installation's client holds for the purchases module: the
// configuration, the order and the receipt with their lines, and the forms
// they ask.
QList<NKClientTestSession::Form> installedForms()
{
    const QStringList forms{"FormPurchasesConfig", "FormPurchaseOrder",    "FormPurchaseOrderDetail",
                            "FormPurchaseRequest", "FormPurchaseRequestDetail", "FormRequestAuthorization",
                            "FormRequestAuthorizationDetail",
                            "FormItem",            "FormItemCategory",     "FormWarehouse",
                            "FormCompany",         "FormPerson",           "FormAccount",
                            "FormAccountStructure", "FormAccountingConfig", "FormExchangeRate",
                            "FormExchangeRateDetail", "FormFiscalMonth", "FormExpensesConcept",
                            "FormReceiptOfGoods", "FormReceiptOfGoodsDetail", "FormAccountEntry",
                            "FormAccountEntryDetail", "FormAccountEntryDetailCC", "FormTaxesConfig",
                            "FormImportDocument", "FormPayrollExpenses", "FormPayrollExpensesDetail",
                            "FormPurchasesLedger", "FormAccountsPayable", "FormAccountsPayableDetail",
                            "FormPurchaseRetentionDetail"};
    // The forms named above come first and the lists supplied by the macros follow. Nothing here
    // removes a name that occurs twice.
    return NKClientTestSession::installedForms(forms + names(STANDIN_PURCHASES_FORMS) + names(STANDIN_SALES_FORMS)
                                               + names(STANDIN_TAXLEDGERS_FORMS)
                                               + names(STANDIN_SALESNOTE_FORMS) + names(STANDIN_ACCOUNTING_FORMS)
                                               + names(STANDIN_INVENTORY_FORMS)
                                               + names(STANDIN_OUTSIDE_FORMS));
}

// Joins the first argument of each recorded signal, one per line. The waits use it as their
// failure message, and as it is built only after the wait, it holds what the form logged in the
// meantime.
QString logTexts(const QSignalSpy& log)
{
    QStringList texts;
    for (const QList<QVariant>& entry : log)
        texts.append(entry.value(0).toString());
    return texts.join(QLatin1Char('\n'));
}

} // namespace

// The purchases module in the whole client, logged in to a server with the
// demo's tables and records: its forms on the module's page, the demo's
// configuration answering the stock movements' question, a purchase order
// keyed on the desk and saved with its line, and a material request keyed
// there, taken with the demo's pending requests by an authorization that is
// saved and then annulled, after which the request is annulled too.
class tst_PurchasesClient : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this slot first, cleanupTestCase last and the cases between them in the order
    // declared. That order matters: orderKeyedOnTheDeskIsStored expects a single listed order
    // before it adds its own, and the authorization case uses the request stored by the case
    // before it.
    void initTestCase();
    void cleanupTestCase();

    void moduleListsThePurchasingForms();
    void demoConfigurationAnswers();
    void demoImportDocumentOpensOnTheDesk();
    void orderKeyedOnTheDeskIsStored();
    void requestKeyedOnTheDeskIsStored();
    void authorizationOfTheRequestsIsStoredAndAnnulled();
    void receiptOfTheDemoOrderTakesItsSheets();
    void sheetWithAnInvoiceKeyedOnTheDeskIsStored();
    void demoSheetRegistersItsLaterInvoice();

private:
    QStandardItem* line(int row, int column) const;
    QStandardItem* cell(const char* form, int row, int column) const;
    // Types a key into a key field and waits until the server found it.
    void chooseKey(NKComponentBase* form, const char* name, const QString& key);
    // Presses Accept on the sheet, types the invoice of that gross total the
    // purchases ledger then shows, and presses Accept again.
    void acceptTypingInvoice(NKComponentBase* sheet, const QString& gross, const QString& number);
    // Presses the annul button of the record shown and confirms.
    void pressAnnul(NKComponentBase* form);
    // Shows the listed record of that key for editing.
    static bool edit(NKComponentBase* form, const QString& key);
    // Reads one database value as text. The waits take an empty string to mean that the record is
    // not stored yet.
    QString value(const QString& sql) const { return _session->databaseValue(sql).toString(); }

    // Created in initTestCase and not with the test object, because the standard paths must be
    // switched to test mode before it exists.
    std::unique_ptr<NKClientTestSession> _session;
    // Answers the confirmation that annulling a record asks for; see pressAnnul.
    NKTestMessageBoxes _boxes;
    // Key of the stored request PM-003. It stays empty until requestKeyedOnTheDeskIsStored has
    // found the record in the database, and the authorization case uses that to decide whether it
    // must key the request itself.
    QString _requestKey;
};

void tst_PurchasesClient::initTestCase()
{
    // Has to come before the session is created, so that files written to the standard locations
    // go to Qt's test directories and not to the user's own settings and data.
    QStandardPaths::setTestModeEnabled(true);
    _session = std::make_unique<NKClientTestSession>();
    QString error;
    // A failure here makes Qt Test skip all the cases, so the login's error text is the one
    // explanation the run gives.
    QVERIFY2(_session->logInToDemo(installedForms(), &error), qPrintable(error));
}

void tst_PurchasesClient::cleanupTestCase()
{
    // Ends the session while the other members still exist. Left to the destructor, members go in
    // reverse order of declaration, and _boxes would be gone before the session closes its forms.
    _session.reset();
}

void tst_PurchasesClient::moduleListsThePurchasingForms()
{
    // Checks that each of these forms is present, not that the list is complete, so further forms
    // on the module's page do no harm. The form's name is the failure message and tells which one
    // is absent.
    const QStringList listed = _session->panel()->moduleComponents(QStringLiteral("ModulePurchases"));
    for (const char* form : {"FormPurchasesConfig", "FormPurchaseOrder", "FormReceiptOfGoods", "FormImportDocument",
                             "FormPayrollExpenses"})
        QVERIFY2(listed.contains(form), form);
}

void tst_PurchasesClient::demoConfigurationAnswers()
{
    NKComponentBase* config = _session->openOnDesk(QStringLiteral("FormPurchasesConfig"));
    QVERIFY(config);
    // The answers below come from this one configuration record.
    QCOMPARE(config->componentSearchModel()->rowCount(), 1);
    // The form is asked by request name and answers with a list of two texts, the account's code
    // and then its name.
    QCOMPARE(config->processRequestExec("TransitAccount", {}).toStringList(),
             (QStringList{"1106", "Mercaderias en Transito"}));
    QCOMPARE(config->processRequestExec("PurchaseAccount", {}).toStringList(),
             (QStringList{"2101", "Cuentas por Pagar"}));
}

void tst_PurchasesClient::demoImportDocumentOpensOnTheDesk()
{
    NKComponentBase* document = _session->openOnDesk(QStringLiteral("FormImportDocument"));
    QVERIFY(document);
    QVERIFY(!document->addCondition());
    // The search list may still be filling when the form opens, so the record is looked for again
    // on each poll until it is listed and the form is in editing.
    QTRY_VERIFY_WITH_TIMEOUT(edit(document, QStringLiteral("1")), ReplyTimeoutMs);
    // The total is compared as text, so its two decimals are part of what is checked.
    QCOMPARE(document->processRequestExec(QStringLiteral("Total"), {}).toString(), QString("5370.00"));
    QCOMPARE(document->processRequestExec(QStringLiteral("NIT"), {}).toString(), QString("7788990"));
    QCOMPARE(document->findChild<QLabel*>(QStringLiteral("lblNIT"))->text(), QString("NIT:"));
}

// Takes the row and column as the grid shows them and maps them to the source model, since sorting
// or filtering can place a row elsewhere there. A position outside the grid gives an invalid index
// and so a null item. The form itself must exist, because it is used unchecked; the cases verify
// it before their first call.
QStandardItem* tst_PurchasesClient::cell(const char* form, int row, int column) const
{
    NKComponentBase* lines = _session->panel()->findComponent(QLatin1String(form));
    const QSortFilterProxyModel* grid = lines->componentProxyModel();
    return lines->componentObjectModel()->itemFromIndex(grid->mapToSource(grid->index(row, column)));
}

QStandardItem* tst_PurchasesClient::line(int row, int column) const
{
    return cell("FormPurchaseOrderDetail", row, column);
}

void tst_PurchasesClient::chooseKey(NKComponentBase* form, const char* name, const QString& key)
{
    auto* keyField = form->findChild<DKForeignTextField*>(name);
    QVERIFY(keyField);
    // Setting the value only places the key in the field; the next call starts the lookup. Waiting
    // for Valid matters because other fields, such as a supplier's addresses, are filled as a
    // result of the key.
    keyField->setCurrentValue(key);
    keyField->prepareForeignValidation();
    QTRY_COMPARE_WITH_TIMEOUT(keyField->status(), DKForeignTextField::Valid, ReplyTimeoutMs);
}

// Walks the search list for a record whose first column holds the key and opens it. The result is
// false both when the key is not listed and when the form did not enter editing. The cases call it
// inside polling checks, so it can run several times and must bear selecting the same record
// again.
bool tst_PurchasesClient::edit(NKComponentBase* form, const QString& key)
{
    const QAbstractItemModel* listed = form->componentSearchModel();
    for (int row = 0; row < listed->rowCount(); ++row) {
        const QModelIndex index = listed->index(row, 0);
        if (index.data(NKItemRoles::ValueRole).toString() == key) {
            form->editSetupFromIndex(index);
            return form->componentCurrentAction() == NKComponentBase::Editing;
        }
    }
    return false;
}

void tst_PurchasesClient::acceptTypingInvoice(NKComponentBase* sheet, const QString& gross, const QString& number)
{
    // The first press does not store the sheet; it brings up the ledger with a new invoice, which
    // the wait below looks for. A failed check in this helper returns only from the helper, so its
    // callers must test currentTestFailed before they go on.
    QVERIFY(NKTestButtons::pressAccept(sheet));
    NKComponentBase* ledger = _session->panel()->findComponent(QStringLiteral("FormPurchasesLedger"));
    QVERIFY(ledger);
    QTRY_VERIFY_WITH_TIMEOUT(ledger->isVisible() && ledger->componentCurrentAction() == NKComponentBase::Adding,
                             ReplyTimeoutMs);
    // The ledger has to arrive with the gross total already taken from the sheet, before anything
    // is typed into it.
    QCOMPARE(ledger->findChild<QLineEdit*>("xrfGrossTotal")->text(), gross);
    NKPurchasesTestSession::typeInvoice(ledger, number);
    // The second press is again on the sheet, not on the ledger: the sheet is what stores both.
    QVERIFY(NKTestButtons::pressAccept(sheet));
}

void tst_PurchasesClient::pressAnnul(NKComponentBase* form)
{
    // The answer has to be set before the press, because the question comes up while the press is
    // being handled and nothing after it could reply in time.
    _boxes.answer(QMessageBox::Ok);
    QVERIFY(NKTestButtons::pressAnnul(form));
}

// An order of 12 boxes of soft drinks at 58 with 5 % off, keyed as a user
// does on the desk and accepted: the order lands with its line.
void tst_PurchasesClient::orderKeyedOnTheDeskIsStored()
{
    NKComponentBase* order = _session->openOnDesk(QStringLiteral("FormPurchaseOrder"));
    QVERIFY(order);
    // Only the demo's own order is listed at this point, so this case must run before any other
    // that stores an order.
    QCOMPARE(order->componentSearchModel()->rowCount(), 1);
    NKComponentBase* lines = _session->panel()->findComponent(QStringLiteral("FormPurchaseOrderDetail"));
    QVERIFY(lines);
    // The slot is called by name, and invokeMethod returns false if the form has no such slot, so
    // the check also catches a renamed one.
    QVERIFY(QMetaObject::invokeMethod(order, "functionAddRecord"));
    QCOMPARE(order->componentCurrentAction(), int(NKComponentBase::Adding));
    order->findChild<QLineEdit*>("xrfNumber")->setText("OC-002");
    order->findChild<DKForeignComboField*>("xfcWarehouse")->setCurrentValue("1");
    order->findChild<DKForeignComboField*>("xfcCurrency")->setCurrentValue("1");
    auto* address = order->findChild<DKForeignComboField*>("xfcAddress");
    // The supplier's addresses take the place of those listed.
    QSignalSpy addresses(address->model(), &QAbstractItemModel::rowsRemoved);
    // The spy above must already be listening here, since choosing the supplier is what replaces
    // the addresses and an earlier removal would go unnoticed.
    chooseKey(order, "xftSupplier", "4");
    chooseKey(order, "xftContext", "1");
    QTRY_VERIFY_WITH_TIMEOUT(!addresses.isEmpty(), ReplyTimeoutMs);
    // A new order is open.
    QTRY_COMPARE_WITH_TIMEOUT(order->findChild<DKForeignTextField*>("xftStatus")->labelText(), QString("Abierta"),
                              ReplyTimeoutMs);
    // Two entries show that the supplier's own addresses are in place, so that address 42 can be
    // chosen from them.
    QCOMPARE(address->count(), 2);
    address->setCurrentValue("42");

    // The new line goes to the top, so it is row 0 whatever rows lie below it.
    QVERIFY(QMetaObject::invokeMethod(lines, "prependRow"));
    line(0, 2)->setData("101", NKItemRoles::ValueRole);
    // Looks the item up at the server as the cell's editor would. The text "0,2" is the row and
    // column the answer belongs to, and that cell's ValidRole turns to "1" once the item is found.
    lines->searchRecordXMLDelegate(QStringLiteral("IsProduct"), QStringLiteral("FormItem"), "0,2", "101", true);
    QTRY_COMPARE_WITH_TIMEOUT(line(0, 2)->data(NKItemRoles::ValidRole).toString(), QString("1"), ReplyTimeoutMs);
    // Columns 5, 6 and 7 take quantity, price and discount. Both the value and the shown text are
    // set, because setting data under one role does not change the other.
    for (const auto& typed : {qMakePair(5, QString("12")), qMakePair(6, QString("58")), qMakePair(7, QString("5"))}) {
        line(0, typed.first)->setData(typed.second, NKItemRoles::ValueRole);
        line(0, typed.first)->setText(typed.second);
    }
    // 12 times 58 is 696, and 5 % of that is 34.8, which leaves 661.2. The order's net total must
    // follow the line at once, without a server answer.
    QCOMPARE(line(0, 9)->data(NKItemRoles::ValueRole).toString(), QString("661.2"));
    QCOMPARE(order->findChild<QLineEdit*>("xrfNetTotal")->text(), QString("661.2"));
    const QMdiArea* area = _session->panel()->desk()->findChild<QMdiArea*>();
    QVERIFY(area->activeSubWindow());
    // A fixed size gives the screenshot the same dimensions on every run. It is taken before
    // Accept, while the typed values are still on the form.
    area->activeSubWindow()->resize(1150, 600);
    QVERIFY(ScreenshotTestSupport::save(area->activeSubWindow(), QStringLiteral("FormPurchaseOrder-desk.png")));

    // Connected before the press so that no log entry of the save is lost to the failure message.
    QSignalSpy log(order, &NKComponentBase::addLogEntry);
    QVERIFY(NKTestButtons::pressAccept(order));
    const auto value = [this](const QString& sql) { return _session->databaseValue(sql).toString(); };
    QTRY_VERIFY2_WITH_TIMEOUT(!value("SELECT pkyPurchaseOrder FROM pchPurchaseOrder WHERE fldNumber = 'OC-002'").isEmpty(),
                              qPrintable(logTexts(log)), ReplyTimeoutMs);
    const QString key = value("SELECT pkyPurchaseOrder FROM pchPurchaseOrder WHERE fldNumber = 'OC-002'");
    // The format %g drops trailing zeros, so the stored 696 compares as "696" however many
    // decimals the column keeps. Gross is the amount before the discount, net the amount after it.
    QCOMPARE(value("SELECT codSupplier || '|' || codAddress || '|' || codWarehouse || '|' || printf('%g', fldGrossTotal) "
                   "|| '|' || printf('%g', fldNetTotal) || '|' || codStatus FROM pchPurchaseOrder WHERE pkyPurchaseOrder = "
                   + key),
             QString("4|42|1|696|661.2|1"));
    // GROUP_CONCAT would join a second line with a comma, so this comparison also proves that
    // exactly one line was stored and that the grid's totals row was not.
    QCOMPARE(value("SELECT GROUP_CONCAT(codItem || '|' || printf('%g', fldQuantity) || '|' || printf('%g', fldPrice) || "
                   "'|' || printf('%g', fldDiscount) || '|' || printf('%g', fldTotal)) FROM pchPurchaseOrderDetail "
                   "WHERE codPurchaseOrder = " + key),
             QString("101|12|58|5|661.2"));
}

// Twenty packs of water and six of rice asked for the central warehouse.
void tst_PurchasesClient::requestKeyedOnTheDeskIsStored()
{
    NKComponentBase* request = _session->openOnDesk(QStringLiteral("FormPurchaseRequest"));
    QVERIFY(request);
    NKComponentBase* lines = _session->panel()->findComponent(QStringLiteral("FormPurchaseRequestDetail"));
    QVERIFY(lines);
    QVERIFY(QMetaObject::invokeMethod(request, "functionAddRecord"));
    QCOMPARE(request->componentCurrentAction(), int(NKComponentBase::Adding));
    request->findChild<QLineEdit*>("xrfDocumentNumber")->setText("PM-003");
    chooseKey(request, "xftWarehouse", "1");
    chooseKey(request, "xftEmployee", "1");
    chooseKey(request, "xftContext", "1");
    // Each pair is an item and its quantity. Every line is prepended, so the one being typed is
    // always row 0 and item 103 ends up above item 102.
    for (const auto& typed : {qMakePair(QString("102"), QString("20")), qMakePair(QString("103"), QString("6"))}) {
        QVERIFY(QMetaObject::invokeMethod(lines, "prependRow"));
        cell("FormPurchaseRequestDetail", 0, 2)->setData(typed.first, NKItemRoles::ValueRole);
        lines->searchRecordXMLDelegate(QStringLiteral("IsProduct"), QStringLiteral("FormItem"), "0,2", typed.first,
                                       true);
        QTRY_COMPARE_WITH_TIMEOUT(cell("FormPurchaseRequestDetail", 0, 2)->data(NKItemRoles::ValidRole).toString(),
                                  QString("1"), ReplyTimeoutMs);
        // The quantity typed, as its editor stores it.
        QStandardItem* quantity = cell("FormPurchaseRequestDetail", 0, 4);
        quantity->setData(typed.second, NKItemRoles::ValueRole);
        // No lookup runs for a plain number, so the mark that the server's answer gives the item's
        // cell is set by hand here.
        quantity->setData(QStringLiteral("1"), NKItemRoles::ValidRole);
        quantity->setText(typed.second);
    }
    // Row 2 is the totals row beneath the two lines: 20 and 6 make 26.
    QCOMPARE(cell("FormPurchaseRequestDetail", 2, 4)->text(), QString("26"));
    QSignalSpy log(request, &NKComponentBase::addLogEntry);
    QVERIFY(NKTestButtons::pressAccept(request));
    const QString stored = "SELECT pkyPurchaseRequest FROM pchPurchaseRequest WHERE fldDocumentNumber = 'PM-003'";
    QTRY_VERIFY2_WITH_TIMEOUT(!value(stored).isEmpty(), qPrintable(logTexts(log)), ReplyTimeoutMs);
    _requestKey = value(stored);
    // The inner query sorts by item because the lines were prepended, so the expected text does
    // not depend on the order in which they were saved.
    QCOMPARE(value("SELECT GROUP_CONCAT(line) FROM (SELECT codItem || '|' || fldQuantity AS line FROM "
                   "pchPurchaseRequestDetail WHERE codPurchaseRequest = " + _requestKey + " ORDER BY codItem)"),
             QString("102|20,103|6"));
}

// The authorization takes the demo's two pending requests and the one just
// keyed, buys everything from Importadora Andina at 10 and is accepted;
// annulling it gives the requests back.
void tst_PurchasesClient::authorizationOfTheRequestsIsStoredAndAnnulled()
{
    // The request keyed on the desk first when this case runs alone.
    if (_requestKey.isEmpty())
        requestKeyedOnTheDeskIsStored();
    // A failed check inside the case called above returns only from that case. The key is then
    // still empty, and this line stops the authorization as well.
    QVERIFY(!_requestKey.isEmpty());
    NKComponentBase* authorization = _session->openOnDesk(QStringLiteral("FormRequestAuthorization"));
    QVERIFY(authorization);
    NKComponentBase* lines = _session->panel()->findComponent(QStringLiteral("FormRequestAuthorizationDetail"));
    QVERIFY(lines);
    QVERIFY(QMetaObject::invokeMethod(authorization, "functionAddRecord"));
    // Six request lines and a totals row. Two of the six belong to the request just keyed, so it
    // has to be stored before this record is started.
    QCOMPARE(lines->componentProxyModel()->rowCount(), 7);
    authorization->findChild<QLineEdit*>("xrfDocumentNumber")->setText("AP-001");
    chooseKey(authorization, "xftContext", "1");
    // Stops before row 6, the totals row, which takes neither price nor supplier.
    for (int row = 0; row < 6; ++row) {
        cell("FormRequestAuthorizationDetail", row, 7)->setData(QString("10"), NKItemRoles::ValueRole);
        cell("FormRequestAuthorizationDetail", row, 7)->setText(QString("10"));
        // The supplier keyed and looked up, as its cell's editor does.
        cell("FormRequestAuthorizationDetail", row, 9)->setData(QString("4"), NKItemRoles::ValueRole);
        lines->searchRecordXMLDelegate(QStringLiteral("IsSupplier"), QStringLiteral("FormCompany"),
                                       QString("%1,9").arg(row), QStringLiteral("4"), true);
        QTRY_COMPARE_WITH_TIMEOUT(cell("FormRequestAuthorizationDetail", row, 9)->text(),
                                  QString("Importadora Andina"), ReplyTimeoutMs);
    }
    authorization->findChild<QCheckBox*>("xbfClosed")->setChecked(true);
    const QMdiArea* area = _session->panel()->desk()->findChild<QMdiArea*>();
    QVERIFY(area->activeSubWindow());
    area->activeSubWindow()->resize(1000, 560);
    QVERIFY(ScreenshotTestSupport::save(area->activeSubWindow(), QStringLiteral("FormRequestAuthorization-desk.png")));

    QSignalSpy log(authorization, &NKComponentBase::addLogEntry);
    QVERIFY(NKTestButtons::pressAccept(authorization));
    const QString stored = "SELECT pkyRequestAuthorization FROM pchRequestAuthorization WHERE fldDocumentNumber = "
                           "'AP-001'";
    QTRY_VERIFY2_WITH_TIMEOUT(!value(stored).isEmpty(), qPrintable(logTexts(log)), ReplyTimeoutMs);
    const QString key = value(stored);
    // One group per request: key, used flag and authorization. IFNULL is needed because joining a
    // NULL makes the whole text NULL in SQLite, and GROUP_CONCAT skips those, so released requests
    // would vanish from the result.
    const QString requests = "SELECT GROUP_CONCAT(pkyPurchaseRequest || '|' || fldUsed || '|' || "
                             "IFNULL(codRequestAuthorization, '')) FROM pchPurchaseRequest";
    // With authorization key 5 and request key 3, for example, this expects "1|1|5,2|1|5,3|1|5":
    // all three requests used, and all by this authorization.
    QCOMPARE(value(requests), QString("1|1|%1,2|1|%1,%2|1|%1").arg(key, _requestKey));
    // At 10 a unit, a cost of 1360 stands for 136 units, 26 of them from the request keyed on the
    // desk.
    QCOMPARE(value("SELECT COUNT(*) || '|' || printf('%g', SUM(fldCost)) FROM pchRequestAuthorizationDetail WHERE "
                   "codRequestAuthorization = " + key),
             QString("6|1360"));

    // Chosen again and annulled, it gives the requests back, and the one
    // keyed may go too.
    QTRY_VERIFY_WITH_TIMEOUT(edit(authorization, key), ReplyTimeoutMs);
    pressAnnul(authorization);
    // Annulling keeps the record and sets sysEnabled to 0, so the wait looks at that flag and not
    // for a row that disappears.
    QTRY_COMPARE_WITH_TIMEOUT(value("SELECT sysEnabled FROM pchRequestAuthorization WHERE pkyRequestAuthorization = "
                                    + key),
                              QString("0"), ReplyTimeoutMs);
    // The used flags are back to 0 and the authorization is empty, which with request key 3 reads
    // "1|0|,2|0|,3|0|".
    QCOMPARE(value(requests), QString("1|0|,2|0|,%1|0|").arg(_requestKey));
    NKComponentBase* request = _session->panel()->findComponent(QStringLiteral("FormPurchaseRequest"));
    // The request's list learns of the release with the annulment's answer.
    QTRY_VERIFY_WITH_TIMEOUT(edit(request, _requestKey) && !request->findChild<QCheckBox*>("xbfUsed")->isChecked(),
                             ReplyTimeoutMs);
    // Comes after the wait above because the form must hold the released state of the request, no
    // longer marked as used, before it is annulled.
    pressAnnul(request);
    QTRY_COMPARE_WITH_TIMEOUT(value("SELECT sysEnabled FROM pchPurchaseRequest WHERE pkyPurchaseRequest = "
                                    + _requestKey),
                              QString("0"), ReplyTimeoutMs);
}

// The demo's open order OC-001 picked in a new receipt on the desk: its two
// lines in units (60 bottles of cola, 288 of water) and the 100 of its two
// expense sheets spread over them by value and by weight.
void tst_PurchasesClient::receiptOfTheDemoOrderTakesItsSheets()
{
    NKComponentBase* receipt = _session->openOnDesk(QStringLiteral("FormReceiptOfGoods"));
    QVERIFY(receipt);
    NKComponentBase* lines = _session->panel()->findComponent(QStringLiteral("FormReceiptOfGoodsDetail"));
    QVERIFY(lines);
    QVERIFY(QMetaObject::invokeMethod(receipt, "functionAddRecord"));
    QCOMPARE(receipt->componentCurrentAction(), int(NKComponentBase::Adding));
    chooseKey(receipt, "xftPurchaseOrder", "1");
    // The order's lines come from the server, so the grid is polled until it has both of them and
    // the totals row.
    QTRY_COMPARE_WITH_TIMEOUT(lines->componentProxyModel()->rowCount(), 3, ReplyTimeoutMs);
    QStringList quantities;
    for (int row = 0; row < 2; ++row)
        quantities << cell("FormReceiptOfGoodsDetail", row, 4)->text();
    // Sorting makes the check independent of the order of the lines. The texts sort as strings,
    // which is why "288" stands before "60".
    quantities.sort();
    QCOMPARE(quantities, QStringList({"288", "60"}));
    // In the totals row, the 100 of expenses and the 1170 of goods add up to 1270. The receipt's
    // gross total below stays at 1170, without the expenses. This case never presses Accept, so it
    // does not save the receipt.
    QCOMPARE(cell("FormReceiptOfGoodsDetail", 2, 6)->text(), QString("100"));
    QCOMPARE(cell("FormReceiptOfGoodsDetail", 2, 7)->text(), QString("1170"));
    QCOMPARE(cell("FormReceiptOfGoodsDetail", 2, 9)->text(), QString("1270"));
    QCOMPARE(receipt->findChild<QLineEdit*>("xrfGrossTotal")->text(), QString("1170"));
    const QMdiArea* area = _session->panel()->desk()->findChild<QMdiArea*>();
    QVERIFY(area->activeSubWindow());
    area->activeSubWindow()->resize(1150, 600);
    QVERIFY(ScreenshotTestSupport::save(area->activeSubWindow(), QStringLiteral("FormReceiptOfGoods-desk.png")));
}

// A sheet of an invoiced freight of 100 from Importadora Andina, keyed on
// the desk: the first Accept shows the invoice in the purchases ledger,
// where the user types its number, authorization and control code; the
// next stores the sheet with its invoice, its payable and its entry.
void tst_PurchasesClient::sheetWithAnInvoiceKeyedOnTheDeskIsStored()
{
    NKComponentBase* sheet = _session->openOnDesk(QStringLiteral("FormPayrollExpenses"));
    QVERIFY(sheet);
    NKComponentBase* lines = _session->panel()->findComponent(QStringLiteral("FormPayrollExpensesDetail"));
    QVERIFY(lines);
    QVERIFY(QMetaObject::invokeMethod(sheet, "functionAddRecord"));
    QCOMPARE(sheet->componentCurrentAction(), int(NKComponentBase::Adding));
    sheet->findChild<QLineEdit*>("xrfNumber")->setText("PG-0023");
    sheet->findChild<DKForeignComboField*>("xfcCurrency")->setCurrentValue("1");
    auto* transfer = sheet->findChild<QCheckBox*>("xbfIsTransfer");
    // A real click near the left edge lands on the box itself even when the widget is wider than
    // its label, and it sends the signals a user's click would, which setChecked does not do in
    // full.
    QTest::mouseClick(transfer, Qt::LeftButton, {}, QPoint(5, transfer->height() / 2));
    chooseKey(sheet, "xftSupplier", "4");
    chooseKey(sheet, "xftContext", "1");
    // No key is typed for the exchange rate; the form finds it by itself, so the case has to wait
    // for it before it goes on to the lines.
    QTRY_COMPARE_WITH_TIMEOUT(sheet->findChild<DKForeignTextField*>("xftExchangeRate")->status(),
                              DKForeignTextField::Valid, ReplyTimeoutMs);
    QTest::mouseClick(lines->findChild<QToolButton*>("tbtAdd"), Qt::LeftButton);
    // The cells are written directly and no lookup runs for them, so each is marked valid by hand
    // along with its value and text.
    for (const auto& typed : {qMakePair(2, QString("1")), qMakePair(3, QString("1")), qMakePair(4, QString("100"))}) {
        QStandardItem* item = cell("FormPayrollExpensesDetail", 0, typed.first);
        QVERIFY(item);
        item->setData(QStringLiteral("1"), NKItemRoles::ValidRole);
        item->setData(typed.second, NKItemRoles::ValueRole);
        item->setText(typed.second);
    }
    QCOMPARE(sheet->findChild<QLineEdit*>("xrfTotal")->text(), QString("100"));
    const QMdiArea* area = _session->panel()->desk()->findChild<QMdiArea*>();
    QVERIFY(area->activeSubWindow());
    area->activeSubWindow()->resize(1000, 600);
    QVERIFY(ScreenshotTestSupport::save(area->activeSubWindow(), QStringLiteral("FormPayrollExpenses-desk.png")));

    QSignalSpy log(sheet, &NKComponentBase::addLogEntry);
    acceptTypingInvoice(sheet, QStringLiteral("100"), QStringLiteral("7001"));
    // A check that failed inside the helper has only left the helper. Without this return the case
    // would go on to wait for a sheet that was never stored.
    if (QTest::currentTestFailed())
        return;
    const QString sheetKey = QStringLiteral("SELECT pkyPayrollExpenses FROM pchPayrollExpenses WHERE fldNumber = 'PG-0023'");
    QTRY_VERIFY2_WITH_TIMEOUT(!value(sheetKey).isEmpty(), qPrintable(logTexts(log)), ReplyTimeoutMs);
    const QString key = value(sheetKey);
    // The join runs through the line's codInvoice, so a line that does not name its invoice yields
    // no row and the comparison fails. The tax credit of 13 is 13 % of the 100.
    QCOMPARE(value("SELECT l.fldNumber || '|' || printf('%g', l.fldGrossTotal) || '|' || printf('%g', l.fldTaxCredit) "
                   "FROM pchPayrollExpensesDetail d JOIN txsPurchasesLedger l ON l.pkyPurchasesLedger = d.codInvoice "
                   "WHERE d.codPayrollExpenses = " + key),
             QString("7001|100|13"));
    // Both joins start from the sheet, so this also proves that it names its payable and its
    // entry. Their document numbers are the sheet's number behind a prefix, and the full 100 is
    // still owed.
    QCOMPARE(value("SELECT p.fldDocumentNumber || '|' || printf('%g', p.fldBalance) || '|' || e.fldDocumentNumber || "
                   "'|' || e.codType FROM pchPayrollExpenses s JOIN payAccountsPayable p ON p.pkyAccountsPayable = "
                   "s.codAccountPayable JOIN actAccountEntry e ON e.pkyAccountEntry = s.codAccountEntry WHERE "
                   "s.pkyPayrollExpenses = " + key),
             QString("PEX--PG-0023|100|PYE--PG-0023|2"));
}

// The demo's sheet whose loading invoice comes later, opened on the desk,
// offers Accept: the first shows the invoice in the purchases ledger, where
// the user types it; the next registers it, the line naming it and the
// sheet naming the entry of its VAT.
void tst_PurchasesClient::demoSheetRegistersItsLaterInvoice()
{
    NKComponentBase* sheet = _session->openOnDesk(QStringLiteral("FormPayrollExpenses"));
    QVERIFY(sheet);
    NKComponentBase* lines = _session->panel()->findComponent(QStringLiteral("FormPayrollExpensesDetail"));
    QVERIFY(lines);
    QTRY_VERIFY_WITH_TIMEOUT(edit(sheet, QStringLiteral("27")), ReplyTimeoutMs);
    // Its line waits for its invoice, above one totals row.
    QTRY_COMPARE_WITH_TIMEOUT(lines->processRequestExec(QStringLiteral("TotalPost"), {}).toString(), QString("50"),
                              ReplyTimeoutMs);
    QCOMPARE(lines->componentProxyModel()->rowCount(), 2);
    // The record already exists, yet Accept must become enabled because the line still lacks its
    // invoice. The press inside the helper needs the enabled button, hence the wait.
    const auto* accept = sheet->findChild<QAbstractButton*>(QStringLiteral("pbtAccept"));
    QVERIFY(accept);
    QTRY_VERIFY_WITH_TIMEOUT(accept->isEnabled(), ReplyTimeoutMs);

    QSignalSpy log(sheet, &NKComponentBase::addLogEntry);
    acceptTypingInvoice(sheet, QStringLiteral("50"), QStringLiteral("7027"));
    if (QTest::currentTestFailed())
        return;
    // The sheet and its line are in the database from the start, so waiting for a row to appear
    // would prove nothing; the wait is for the line's document type to become 1.
    QTRY_VERIFY2_WITH_TIMEOUT(
        value("SELECT codDocumentType FROM pchPayrollExpensesDetail WHERE pkyPayrollExpensesDetail = 27") == "1",
        qPrintable(logTexts(log)), ReplyTimeoutMs);
    // Follows the line to its invoice and, through its sheet, to the tax entry. If either link is
    // empty the joins return no row, so a match proves that both were written.
    QCOMPARE(value("SELECT l.fldNumber || '|' || e.codType || '|' || e.cosComponentKey FROM pchPayrollExpensesDetail d "
                   "JOIN txsPurchasesLedger l ON l.pkyPurchasesLedger = d.codInvoice JOIN pchPayrollExpenses s ON "
                   "s.pkyPayrollExpenses = d.codPayrollExpenses JOIN actAccountEntry e ON e.pkyAccountEntry = "
                   "s.codPendingTaxAccountEntry WHERE d.pkyPayrollExpensesDetail = 27"),
             QString("7027|4|27"));
}

// The moc output is included below because the Q_OBJECT class is declared in this source file and
// not in a header.
QTEST_MAIN(tst_PurchasesClient)
#include "tst_purchasesclient.moc"
