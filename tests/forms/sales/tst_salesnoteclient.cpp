#include "DKForeignComboField.h"
#include "DKForeignComponent.h"
#include "DKForeignTextField.h"
#include "NKAwaitedAnswers.h"
#include "NKCentralWidget.h"
#include "NKClientMainPanel.h"
#include "NKClientTestSession.h"
#include "NKComponentBase.h"
#include "NKItemRoles.h"
#include "NKTestMessageBoxes.h"
#include "NKTestButtons.h"
#include "QKSortFilterProxyModel.h"
#include "ScreenshotTestSupport.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QtTest>

#include <memory>

namespace {

constexpr int ReplyTimeoutMs = NKClientTestSession::ReplyTimeoutMs;
// The client's word that a save's answer reached the form.
const QString savedMessage = QStringLiteral("Se grabaron los cambios");

QStringList names(const char* list)
{
    return QString::fromLatin1(list).split(QLatin1Char(','), Qt::SkipEmptyParts);
}

// The forms an installation's client holds for keying and saving sales
// notes: the save asks whether the note's month is open and for the sales
// place's invoice authorization, and writes the stock movement and the entry.
QList<NKClientTestSession::Form> installedForms()
{
    const QStringList forms{"FormSalesNote",          "FormSalesNoteDetail", "FormSalesConfig",
                            "FormSalesPlace",         "FormPriceList",       "FormPriceListDetail",
                            "FormItem",               "FormItemCategory",    "FormItemMovementConsolidated",
                            "FormWarehouse",          "FormPerson",          "FormCompany",
                            "FormExchangeRate",       "FormExchangeRateDetail", "FormAccountingConfig",
                            "FormTaxesConfig",        "FormFiscalMonth",     "FormBillingSalesPlace",
                            "FormAuthorizationControl", "FormTaxAlgorithm",  "FormSalesLedger",
                            "FormOrderNoteCounterfoil", "FormItemMovement",  "FormItemMovementDetail",
                            "FormItemMovementTypeConcept", "FormAccountEntry", "FormAccountEntryDetail",
                            "FormAccount",            "FormSalesNoteVehicleContract", "FormVehicleContract",
                            "FormVehicleContractExtra", "FormContractVehicleInsurance", "FormCheck",
                            "FormBankDetail",         "FormBankMovement", "FormCheckStatus",     "FormBankAccountType",
                            "FormAccountsReceivable", "FormPettyCash", "FormPettyCashMovement",
                            "FormPettyCashMovementTypeConcept"};
    return NKClientTestSession::installedForms(forms + names(STANDIN_SALES_FORMS) + names(STANDIN_SALESNOTE_FORMS)
                                               + names(STANDIN_DOCUMENTS_FORMS) + names(STANDIN_INVENTORY_FORMS) + names(STANDIN_OUTSIDE_FORMS)
                                               + names(STANDIN_ACCOUNTING_FORMS));
}

QString logTexts(const QSignalSpy& log)
{
    QStringList texts;
    for (const QList<QVariant>& entry : log)
        texts.append(entry.value(0).toString());
    return texts.join(QLatin1Char('\n'));
}

} // namespace

// The sales note in the whole client, logged in to a server with the demo's
// tables and records: listed by the sales module, a stored note shown with
// its lines and totals, and a new note keyed on the desk.
class tst_SalesNoteClient : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void moduleListsTheNote();
    void storedNoteIsShownReadOnly();
    void noteKeyedOnTheDesk();
    void noteKeyedOnTheDeskIsStored();
    void noteBillingADemoContractIsStored();
    void cashSaleOnTheUsersBoxIsStoredAndAnnulled();
    void noteRefusedOnceIsStoredByAcceptingAgain();

private:
    QString lineValue(int row, int column, int role = NKItemRoles::ValueRole) const;
    // The accounts of the entry's lines that the chart does not hold.
    QString accountsOutsideTheChart(const QString& entry) const;
    // Presses Accept on the note keyed on the desk and waits until it landed
    // with its entry; its key, or empty with the log shown as the failure.
    void acceptNote(QString* note);
    void keySoftDrink(const QString& quantity);
    void startCardNote();

    std::unique_ptr<NKClientTestSession> _session;
    NKComponentBase* _note = nullptr;
    NKComponentBase* _lines = nullptr;
};

void tst_SalesNoteClient::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    _session = std::make_unique<NKClientTestSession>();
    QString error;
    QVERIFY2(_session->logInToDemo(installedForms(), &error), qPrintable(error));
    // A box another user keeps, which the administrator may not take cash into.
    QVERIFY(_session->changeDatabase(QStringLiteral(
        "INSERT INTO ptcPettyCash (pkyPettyCash, fldName, codUser, codCity, txtDescription) "
        "VALUES (3, 'Caja de Ventas', 2, 1, '')")));
    _note = _session->openOnDesk(QStringLiteral("FormSalesNote"));
    QVERIFY(_note);
    _lines = _session->panel()->findComponent(QStringLiteral("FormSalesNoteDetail"));
    QVERIFY(_lines);
}

void tst_SalesNoteClient::cleanupTestCase()
{
    _note = nullptr;
    _lines = nullptr;
    _session.reset();
}

// A new first line of the demo's soft drink (item 101) in that quantity.
void tst_SalesNoteClient::keySoftDrink(const QString& quantity)
{
    QVERIFY(QMetaObject::invokeMethod(_lines, "prependRow"));
    const QSortFilterProxyModel* grid = _lines->componentProxyModel();
    const auto cell = [this, grid](int column) {
        return _lines->componentObjectModel()->itemFromIndex(grid->mapToSource(grid->index(0, column)));
    };
    cell(2)->setData("101", NKItemRoles::ValueRole);
    _lines->searchRecordXMLDelegate(QString(), "FormItem", "0,2", "101", true);
    QTRY_COMPARE_WITH_TIMEOUT(lineValue(0, 2, NKItemRoles::ValidRole), QString("1"), ReplyTimeoutMs);
    cell(5)->setData(quantity, NKItemRoles::ValueRole);
    cell(5)->setText(quantity);
}

void tst_SalesNoteClient::acceptNote(QString* note)
{
    const auto value = [this](const QString& sql) { return _session->databaseValue(sql).toString(); };
    QSignalSpy log(_note, &NKComponentBase::addLogEntry);
    const QString lastNote = QStringLiteral("SELECT MAX(pkySalesNote) FROM slsSalesNote");
    const QString noteBefore = value(lastNote);
    QVERIFY(NKTestButtons::pressAccept(_note));
    QTRY_VERIFY2_WITH_TIMEOUT(value(lastNote) != noteBefore, qPrintable(logTexts(log)), ReplyTimeoutMs);
    const QString saved = value(lastNote);
    QTRY_VERIFY2_WITH_TIMEOUT(!value("SELECT codAccountEntry FROM slsSalesNote WHERE pkySalesNote = " + saved).isEmpty(),
                              qPrintable(logTexts(log)), ReplyTimeoutMs);
    // The save's answer resets the form: the next keys wait for it, not only for the rows.
    QTRY_VERIFY2_WITH_TIMEOUT(logTexts(log).contains(savedMessage), qPrintable(logTexts(log)), ReplyTimeoutMs);
    *note = saved;
}

QString tst_SalesNoteClient::accountsOutsideTheChart(const QString& entry) const
{
    return _session
        ->databaseValue("SELECT COALESCE(GROUP_CONCAT(DISTINCT codAccount), '') FROM actAccountEntryDetail "
                        "WHERE codAccountEntry = " + entry + " AND codAccount NOT IN (SELECT pkyAccount FROM actAccount)")
        .toString();
}

QString tst_SalesNoteClient::lineValue(int row, int column, int role) const
{
    const QSortFilterProxyModel* grid = _lines->componentProxyModel();
    const QStandardItem* cell =
        _lines->componentObjectModel()->itemFromIndex(grid->mapToSource(grid->index(row, column)));
    return cell ? cell->data(role).toString() : QStringLiteral("<none>");
}

void tst_SalesNoteClient::moduleListsTheNote()
{
    const QStringList listed = _session->panel()->moduleComponents(QStringLiteral("ModuleSales"));
    QVERIFY(listed.contains(QStringLiteral("FormSalesNote")));
}

void tst_SalesNoteClient::storedNoteIsShownReadOnly()
{
    const QKSortFilterProxyModel* search = _note->componentSearchModel();
    QTRY_COMPARE_WITH_TIMEOUT(search->rowCount(), 2, ReplyTimeoutMs);
    const QModelIndexList second =
        search->match(search->index(0, 0), NKItemRoles::ValueRole, QStringLiteral("2"), 1, Qt::MatchExactly);
    QCOMPARE(second.size(), 1);
    _note->editSetupFromIndex(second.first());
    // Three lines and the totals row.
    QTRY_COMPARE_WITH_TIMEOUT(_lines->componentProxyModel()->rowCount(), 4, ReplyTimeoutMs);
    const int totals = 3;
    QTRY_COMPARE_WITH_TIMEOUT(lineValue(totals, 9, Qt::DisplayRole), QString("88.02"), ReplyTimeoutMs);
    QCOMPARE(lineValue(totals, 8, Qt::DisplayRole), QString("0.98"));
    QCOMPARE(_note->findChild<QLineEdit*>("xrfNetTotal")->text().toDouble(), 88.02);
    QCOMPARE(_note->findChild<QLabel*>("lblMovement")->text(), QString("Mov.Caja"));
    QCOMPARE(_note->findChild<DKForeignComponent*>("xfcMovement")->foreignComponentName(),
             QString("FormPettyCashMovement"));
    for (const char* name : {"xdfDate", "xfcType", "xfcCurrency", "xftClient", "xfcWarehouse"})
        QVERIFY2(!_note->findChild<QWidget*>(name)->isEnabled(), name);
    for (const char* name : {"xrfNIT", "xrfName", "xrfToPay", "ledChange", "xbfBanking"})
        QVERIFY2(_note->findChild<QWidget*>(name)->isHidden(), name);
    QCOMPARE(_lines->findChild<QAbstractItemView*>("xdvSalesNoteDetail")->editTriggers(),
             QAbstractItemView::NoEditTriggers);
    const QMdiArea* area = _session->panel()->desk()->findChild<QMdiArea*>();
    QVERIFY(area->activeSubWindow());
    area->activeSubWindow()->resize(1150, 680);
    QVERIFY(ScreenshotTestSupport::save(area->activeSubWindow(), QStringLiteral("FormSalesNote-stored.png")));
}

// A new note on the desk, paid by card, for the client the tax number
// 4455667 finds (key 3), with the demo's price list.
void tst_SalesNoteClient::startCardNote()
{
    QVERIFY(QMetaObject::invokeMethod(_note, "functionAddRecord"));
    QCOMPARE(_note->componentCurrentAction(), int(NKComponentBase::Adding));
    _note->findChild<DKForeignComboField*>("xfcWarehouse")->setCurrentValue("1");
    _note->findChild<DKForeignComboField*>("xfcCurrency")->setCurrentValue("1");
    _note->findChild<DKForeignComboField*>("xfcType")->setCurrentValue("2");
    auto* taxNumber = _note->findChild<QLineEdit*>("xrfNIT");
    taxNumber->setText("4455667");
    emit taxNumber->editingFinished();
    auto* client = _note->findChild<DKForeignTextField*>("xftClient");
    QTRY_COMPARE_WITH_TIMEOUT(client->currentValue(), QString("3"), ReplyTimeoutMs);
    // The client's look-up has ended before the user goes on.
    QTRY_COMPARE_WITH_TIMEOUT(client->status(), int(DKForeignTextField::Valid), ReplyTimeoutMs);
    // The price list is looked up as when the user leaves its field.
    auto* priceList = _note->findChild<DKForeignTextField*>("xftPriceList");
    priceList->setCurrentValue("1");
    priceList->prepareForeignValidation();
    QTRY_COMPARE_WITH_TIMEOUT(priceList->status(), int(DKForeignTextField::Valid), ReplyTimeoutMs);
}

void tst_SalesNoteClient::noteKeyedOnTheDesk()
{
    startCardNote();
    if (QTest::currentTestFailed())
        return;
    keySoftDrink("10");
    // The demo's price list names no currency: its prices are the note's.
    QCOMPARE(lineValue(0, 6).toDouble(), 12.5);
    QCOMPARE(_note->findChild<QLineEdit*>("xrfNetTotal")->text(), QString("125"));
    QCOMPARE(lineValue(0, 5, NKItemRoles::ValidRole), QString("1"));
    const QMdiArea* area = _session->panel()->desk()->findChild<QMdiArea*>();
    QVERIFY(area->activeSubWindow());
    QVERIFY(ScreenshotTestSupport::save(area->activeSubWindow(), QStringLiteral("FormSalesNote-desk.png")));
}

// The note keyed above, accepted on the desk: today's month is open in the
// demo, so the note lands with its line, its invoice with a control code,
// the movement that takes the goods
// out of the warehouse and the balanced entry that books the sale, the
// soft drink's excise tax on the head office's accounts.
void tst_SalesNoteClient::noteKeyedOnTheDeskIsStored()
{
    // The note of ten sodas keyed first when this case runs alone.
    if (_note->componentCurrentAction() != NKComponentBase::Adding || lineValue(0, 2) != QLatin1String("101"))
        noteKeyedOnTheDesk();
    if (QTest::currentTestFailed())
        return;
    QSignalSpy log(_note, &NKComponentBase::addLogEntry);
    const auto value = [this](const QString& sql) { return _session->databaseValue(sql).toString(); };
    const QString lastNote = QStringLiteral("SELECT MAX(pkySalesNote) FROM slsSalesNote");
    const QString stockOfTheDrink = QStringLiteral("SELECT SUM(fldQuantity) FROM invItemMovementConsolidated "
                                                   "WHERE codItem = 101 AND codWarehouse = 1");
    const QString noteBefore = value(lastNote);
    const double stockBefore = value(stockOfTheDrink).toDouble();
    const QString nextNumber = QStringLiteral("SELECT fldNextNumber FROM txsAuthorizationControl "
                                              "WHERE pkyAuthorizationControl = 1");
    const QString invoiceNumber = value(nextNumber);
    QVERIFY(!invoiceNumber.isEmpty());
    QVERIFY(NKTestButtons::pressAccept(_note));
    QTRY_VERIFY2_WITH_TIMEOUT(value(lastNote) != noteBefore, qPrintable(logTexts(log)), ReplyTimeoutMs);
    const QString note = value(lastNote);
    const QString ofNote = QStringLiteral(" FROM slsSalesNote WHERE pkySalesNote = ") + note;
    // The note is written first and completed with its documents' keys.
    QTRY_VERIFY2_WITH_TIMEOUT(!value("SELECT codAccountEntry" + ofNote).isEmpty(), qPrintable(logTexts(log)),
                              ReplyTimeoutMs);
    // The client has its answer too before the next note is started.
    QTRY_VERIFY2_WITH_TIMEOUT(logTexts(log).contains(savedMessage), qPrintable(logTexts(log)), ReplyTimeoutMs);
    QVERIFY2(!logTexts(log).contains(QStringLiteral("Fecha no autorizada")), qPrintable(logTexts(log)));
    QCOMPARE(value("SELECT codClient || '|' || codWarehouse || '|' || printf('%g', fldNetTotal) || '|' || fldDate" + ofNote),
             QString("3|1|125|" + QDate::currentDate().toString(Qt::ISODate)));
    QCOMPARE(value("SELECT GROUP_CONCAT(codItem || '|' || printf('%g', fldQuantity) || '|' || printf('%g', fldPrice)) FROM slsSalesNoteDetail "
                   "WHERE codSalesNote = " + note),
             QString("101|10|12.5"));

    const QString movement = value("SELECT codItemMovement" + ofNote);
    QVERIFY(!movement.isEmpty());
    QCOMPARE(value("SELECT codSourceWarehouse || '|' || cosComponentKey FROM invItemMovement WHERE pkyItemMovement = "
                   + movement),
             QString("1|FormSalesNote"));
    QCOMPARE(value("SELECT GROUP_CONCAT(codItem || '|' || printf('%g', fldQuantity)) FROM invItemMovementDetail "
                   "WHERE codItemMovement = " + movement),
             QString("101|10"));
    QCOMPARE(value(stockOfTheDrink).toDouble(), stockBefore - 10);

    // The invoice takes the authorization's next number and the control
    // code the tax algorithm gives for it (the demo's authorization is of
    // bill type 1); the authorization moves on.
    const QString invoice = value("SELECT codInvoice" + ofNote);
    QVERIFY(!invoice.isEmpty());
    const QString ofInvoice = QStringLiteral(" FROM txsSalesLedger WHERE pkySalesLedger = ") + invoice;
    QCOMPARE(value("SELECT fldNumber || '|' || fldAuthorization || '|' || fldNIT || '|' || cosComponentKey" + ofInvoice),
             QString(invoiceNumber + "|29040011007|4455667|" + note));
    NKComponentBase* algorithm = _session->panel()->findComponent(QStringLiteral("FormTaxAlgorithm"));
    QVERIFY(algorithm);
    const QString controlCode =
        algorithm
            ->processRequestExec("GenerateControlCode",
                                 QStringList{"1", "29040011007", invoiceNumber, "4455667",
                                             QDate::currentDate().toString("yyyyMMdd"), "125",
                                             "9rCB7Sv4X29d)5k7N%3ab89p-3(5[A"})
            .toString();
    QVERIFY(controlCode.count('-') >= 3);
    QCOMPARE(value("SELECT fldControlCode" + ofInvoice), controlCode);
    QCOMPARE(value(nextNumber), QString::number(invoiceNumber.toLongLong() + 1));

    const QString entry = value("SELECT codAccountEntry" + ofNote);
    QCOMPARE(value("SELECT fldParentComponent || '|' || cosComponentKey FROM actAccountEntry WHERE pkyAccountEntry = "
                   + entry),
             QString("FormSalesNote|" + note));
    const QString ofEntry = QStringLiteral(" FROM actAccountEntryDetail WHERE codAccountEntry = ") + entry;
    QCOMPARE(value("SELECT printf('%.2f', SUM(fldDebit))" + ofEntry),
             value("SELECT printf('%.2f', SUM(fldCredit))" + ofEntry));
    const double exciseOwed = value("SELECT SUM(fldCredit)" + ofEntry + " AND codAccount = 2105").toDouble();
    QVERIFY(exciseOwed > 0);
    QCOMPARE(value("SELECT SUM(fldDebit)" + ofEntry + " AND codAccount = 5106").toDouble(), exciseOwed);
    QCOMPARE(accountsOutsideTheChart(entry), QString());
}

// A new note on the desk billing the demo's partly billed rental contract
// (600 still to bill): the contract names the client, whose own seller the
// note takes, and the note is stored with its contract line, the contract
// billed in full.
void tst_SalesNoteClient::noteBillingADemoContractIsStored()
{
    const auto value = [this](const QString& sql) { return _session->databaseValue(sql).toString(); };
    NKComponentBase* contracts = _session->panel()->findComponent(QStringLiteral("FormSalesNoteVehicleContract"));
    QVERIFY(contracts);
    QVERIFY(QMetaObject::invokeMethod(_note, "functionAddRecord"));
    QCOMPARE(_note->componentCurrentAction(), int(NKComponentBase::Adding));
    for (const char* name : {"xfcWarehouse", "xfcCurrency", "xfcSalesPlace"})
        _note->findChild<DKForeignComboField*>(name)->setCurrentValue("1");
    _note->findChild<DKForeignComboField*>("xfcType")->setCurrentValue("5");
    // The contract grid is set up with its records before the test keys a
    // line into it: records arriving later would empty it under the line.
    QTRY_VERIFY_WITH_TIMEOUT(contracts->initPartComplete() && !contracts->storedLinesPending(), ReplyTimeoutMs);
    QVERIFY(NKAwaitedAnswers::waitFor(contracts, QStringLiteral("the contract grid")));
    while (contracts->componentProxyModel()->rowCount() > 0)
        contracts->componentObjectModel()->removeRow(0);
    QVERIFY(QMetaObject::invokeMethod(contracts, "appendRow"));
    const QSortFilterProxyModel* contractGrid = contracts->componentProxyModel();
    constexpr int contractColumn = 2;
    const auto contract = [contracts, contractGrid] {
        return contracts->componentObjectModel()->itemFromIndex(
            contractGrid->mapToSource(contractGrid->index(0, contractColumn)));
    };
    QVERIFY(contract());
    contract()->setData("2", NKItemRoles::ValueRole);
    contract()->setText("2");
    contracts->searchRecordXMLDelegate(QString(), "FormVehicleContract", QString("0,%1").arg(contractColumn), "2", true);
    QTRY_COMPARE_WITH_TIMEOUT(contract() ? contract()->data(NKItemRoles::ValidRole).toString() : QString(), QString("1"),
                              ReplyTimeoutMs);
    auto* client = _note->findChild<DKForeignTextField*>("xftClient");
    auto* seller = _note->findChild<DKForeignTextField*>("xftSeller");
    QTRY_COMPARE_WITH_TIMEOUT(client->currentValue(), QString("3"), ReplyTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(client->status(), int(DKForeignTextField::Valid), ReplyTimeoutMs);
    // Distribuidora El Sol's seller, Ana Quispe.
    QTRY_COMPARE_WITH_TIMEOUT(seller->currentValue(), QString("1"), ReplyTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(seller->status(), int(DKForeignTextField::Valid), ReplyTimeoutMs);
    _note->findChild<DKForeignTextField*>("xftPriceList")->setCurrentValue("1");
    // 48 of the soft drink at 12.50 make the 600 still to bill.
    _lines->processRequestExec(QStringLiteral("Clear"), QVariant());
    keySoftDrink("48");
    QCOMPARE(_note->findChild<QLineEdit*>("xrfNetTotal")->text(), QString("600"));

    QString note;
    acceptNote(&note);
    QVERIFY(!note.isEmpty());
    QCOMPARE(value("SELECT codClient || '|' || codSeller || '|' || printf('%g', fldNetTotal) FROM slsSalesNote "
                   "WHERE pkySalesNote = " + note),
             QString("3|1|600"));
    QCOMPARE(value("SELECT codVehicleContract || '|' || printf('%g', fldAmount) FROM slsSalesNoteVehicleContract "
                   "WHERE codSalesNote = " + note),
             QString("2|600"));
    QCOMPARE(value("SELECT printf('%g', fldTotalBilled) || '|' || fldBilled FROM vhcVehicleContract "
                   "WHERE pkyVehicleContract = 2"),
             QString("800|1"));
}

// A cash sale keyed as a user keys it: type "Contado", the administrator's
// own box typed into "Caja" (the demo gives him "Caja Central"); the note
// lands with its petty-cash movement and an entry on the demo's own
// accounts, and its annulment takes them back.
void tst_SalesNoteClient::cashSaleOnTheUsersBoxIsStoredAndAnnulled()
{
    const auto value = [this](const QString& sql) { return _session->databaseValue(sql).toString(); };
    QVERIFY(QMetaObject::invokeMethod(_note, "functionAddRecord"));
    for (const char* name : {"xfcWarehouse", "xfcCurrency", "xfcSalesPlace"})
        _note->findChild<DKForeignComboField*>(name)->setCurrentValue("1");
    _note->findChild<DKForeignComboField*>("xfcType")->setCurrentValue("1");
    auto* box = _note->findChild<DKForeignTextField*>("xftPettyCash");
    QVERIFY(box->isVisible());
    const auto typeBox = [box](const char* key) {
        QTest::mouseClick(box->foreignKey(), Qt::LeftButton);
        box->foreignKey()->selectAll();
        QTest::keyClicks(box->foreignKey(), key);
        QTest::keyClick(box->foreignKey(), Qt::Key_Return);
    };
    // Another user's box is not his.
    typeBox("3");
    QTRY_COMPARE_WITH_TIMEOUT(box->labelText(), DKForeignTextField::invalidText(), ReplyTimeoutMs);
    QCOMPARE(box->status(), int(DKForeignTextField::Invalid));
    typeBox("1");
    QTRY_COMPARE_WITH_TIMEOUT(box->labelText(), QString("Caja Central"), ReplyTimeoutMs);
    QCOMPARE(box->status(), int(DKForeignTextField::Valid));
    auto* taxNumber = _note->findChild<QLineEdit*>("xrfNIT");
    taxNumber->setText("4455667");
    emit taxNumber->editingFinished();
    QTRY_COMPARE_WITH_TIMEOUT(_note->findChild<DKForeignTextField*>("xftClient")->currentValue(), QString("3"),
                              ReplyTimeoutMs);
    _note->findChild<DKForeignTextField*>("xftPriceList")->setCurrentValue("1");
    _lines->processRequestExec(QStringLiteral("Clear"), QVariant());
    keySoftDrink("2");
    QCOMPARE(_note->findChild<QLineEdit*>("xrfNetTotal")->text(), QString("25"));

    QString note;
    acceptNote(&note);
    QVERIFY(!note.isEmpty());
    const QString ofNote = QStringLiteral(" FROM slsSalesNote WHERE pkySalesNote = ") + note;
    QCOMPARE(value("SELECT codType" + ofNote), QString("1"));
    const QString movement = value("SELECT codPettyCashMovement" + ofNote);
    QVERIFY(!movement.isEmpty());
    QCOMPARE(value("SELECT codPettyCash || '|' || printf('%g', fldTotal) FROM ptcPettyCashMovement "
                   "WHERE pkyPettyCashMovement = " + movement),
             QString("1|25"));
    const QString entry = value("SELECT codAccountEntry" + ofNote);
    QCOMPARE(accountsOutsideTheChart(entry), QString());
    const QString ofEntry = QStringLiteral(" FROM actAccountEntryDetail WHERE codAccountEntry = ") + entry;
    QCOMPARE(value("SELECT printf('%.2f', SUM(fldDebit))" + ofEntry),
             value("SELECT printf('%.2f', SUM(fldCredit))" + ofEntry));
    // The cash comes into the demo's petty-cash account.
    QVERIFY(value("SELECT SUM(fldDebit)" + ofEntry + " AND codAccount = 1101").toDouble() > 0);
    // The server numbered the note (the demo numbers them in sequence): its
    // documents quote that number, not "SLN--" alone.
    const QString number = value("SELECT fldNumber" + ofNote);
    QVERIFY(!number.isEmpty());
    const QString quoted = QStringLiteral("nota de venta nro. : SLN--%1. Cliente").arg(number);
    QCOMPARE(value("SELECT fldDocumentNumber FROM actAccountEntry WHERE pkyAccountEntry = " + entry), "SLN--" + number);
    QVERIFY2(value("SELECT txtDescription FROM actAccountEntry WHERE pkyAccountEntry = " + entry).contains(quoted),
             qPrintable(value("SELECT txtDescription FROM actAccountEntry WHERE pkyAccountEntry = " + entry)));
    QVERIFY(value("SELECT txtDescription FROM ptcPettyCashMovement WHERE pkyPettyCashMovement = " + movement)
                .contains(quoted));
    const QString goods = value("SELECT codItemMovement" + ofNote);
    QCOMPARE(value("SELECT fldDocumentNumber FROM invItemMovement WHERE pkyItemMovement = " + goods), "SLN--" + number);
    // The invoice reads as issued.
    const QString invoiceStatus = QStringLiteral(
        "SELECT S.codStatus || ' - ' || T.fldSalesInvoiceStatusName FROM txsSalesLedger S "
        "JOIN txsSalesInvoiceStatus T ON T.pkySalesInvoiceStatus = S.codStatus "
        "WHERE S.fldParentComponent = 'FormSalesNote' AND S.cosComponentKey = '%1'").arg(note);
    QCOMPARE(value(invoiceStatus), QString("2 - Emitida"));

    // Shown again from the note's list and annulled from the desk, the user
    // agreeing.
    const QKSortFilterProxyModel* search = _note->componentSearchModel();
    QModelIndexList stored;
    QTRY_VERIFY_WITH_TIMEOUT(
        !(stored = search->match(search->index(0, 0), NKItemRoles::ValueRole, note, 1, Qt::MatchExactly)).isEmpty(),
        ReplyTimeoutMs);
    _note->editSetupFromIndex(stored.first());
    auto* annul = _note->findChild<QAbstractButton*>(QStringLiteral("pbtDisable"));
    QTRY_VERIFY_WITH_TIMEOUT(annul && annul->isEnabled(), ReplyTimeoutMs);
    NKTestMessageBoxes boxes;
    boxes.answer(QMessageBox::Ok);
    QVERIFY(NKTestButtons::pressAnnul(_note));
    QTRY_COMPARE_WITH_TIMEOUT(value("SELECT sysEnabled" + ofNote), QString("0"), ReplyTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(value("SELECT sysEnabled FROM actAccountEntry WHERE pkyAccountEntry = " + entry),
                              QString("0"), ReplyTimeoutMs);
    QCOMPARE(value("SELECT sysEnabled FROM ptcPettyCashMovement WHERE pkyPettyCashMovement = " + movement),
             QString("0"));
    QTRY_COMPARE_WITH_TIMEOUT(value(invoiceStatus), QString("1 - Anulada"), ReplyTimeoutMs);
}

// A note on the desk whose save the server refuses once: the user reads
// the server's reason, presses Accept again and the note is stored once,
// with its line, its invoice and its entry once.
void tst_SalesNoteClient::noteRefusedOnceIsStoredByAcceptingAgain()
{
    const auto value = [this](const QString& sql) { return _session->databaseValue(sql).toString(); };
    startCardNote();
    if (QTest::currentTestFailed())
        return;
    _lines->processRequestExec(QStringLiteral("Clear"), QVariant());
    keySoftDrink("4");
    QCOMPARE(_note->findChild<QLineEdit*>("xrfNetTotal")->text(), QString("50"));

    QSignalSpy log(_note, &NKComponentBase::addLogEntry);
    const QString notes = QStringLiteral("SELECT COUNT(*) FROM slsSalesNote");
    const int notesBefore = value(notes).toInt();
    QVERIFY(_session->refuseOnce(QStringLiteral("slsSalesNoteDetail"), NKTestRefusals::Insert));
    QVERIFY(NKTestButtons::pressAccept(_note));
    QTRY_VERIFY2_WITH_TIMEOUT(logTexts(log).contains(NKTestRefusals::defaultMessage()), qPrintable(logTexts(log)),
                              ReplyTimeoutMs);
    QCOMPARE(value(notes).toInt(), notesBefore);
    auto* accept = _note->findChild<QAbstractButton*>(QStringLiteral("pbtAccept"));
    QVERIFY(accept && accept->isEnabled());

    QVERIFY(NKTestButtons::pressAccept(_note));
    QTRY_COMPARE_WITH_TIMEOUT(value(notes).toInt(), notesBefore + 1, ReplyTimeoutMs);
    const QString note = value(QStringLiteral("SELECT MAX(pkySalesNote) FROM slsSalesNote"));
    QTRY_VERIFY2_WITH_TIMEOUT(!value("SELECT codAccountEntry FROM slsSalesNote WHERE pkySalesNote = " + note).isEmpty(),
                              qPrintable(logTexts(log)), ReplyTimeoutMs);
    QCOMPARE(value("SELECT GROUP_CONCAT(codItem || '|' || printf('%g', fldQuantity)) FROM slsSalesNoteDetail "
                   "WHERE codSalesNote = " + note),
             QString("101|4"));
    for (const char* table : {"txsSalesLedger", "actAccountEntry"})
        QCOMPARE(value(QString("SELECT COUNT(*) FROM %1 WHERE cosComponentKey = '%2'").arg(table, note)), QString("1"));
}

QTEST_MAIN(tst_SalesNoteClient)
#include "tst_salesnoteclient.moc"
