#include "DKForeignComboField.h"
#include "DKForeignTextField.h"
#include "NKCentralWidget.h"
#include "NKClientMainPanel.h"
#include "NKClientTestSession.h"
#include "NKComponentBase.h"
#include "NKItemRoles.h"
#include "NKTestButtons.h"
#include "QKSortFilterProxyModel.h"
#include "ScreenshotTestSupport.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QtTest>

#include <memory>

namespace {

constexpr int ReplyTimeoutMs = NKClientTestSession::ReplyTimeoutMs;

QStringList names(const char* list)
{
    return QString::fromLatin1(list).split(QLatin1Char(','), Qt::SkipEmptyParts);
}

// The forms an installation's client holds for the purchases module: the
// configuration and the order with its lines, and the forms they ask.
QList<NKClientTestSession::Form> installedForms()
{
    const QStringList forms{"FormPurchasesConfig", "FormPurchaseOrder",    "FormPurchaseOrderDetail",
                            "FormItem",            "FormItemCategory",     "FormWarehouse",
                            "FormCompany",         "FormPerson",           "FormAccount",
                            "FormAccountStructure", "FormAccountingConfig", "FormExchangeRate",
                            "FormExchangeRateDetail", "FormFiscalMonth"};
    return NKClientTestSession::installedForms(forms + names(STANDIN_PURCHASES_FORMS) + names(STANDIN_SALES_FORMS)
                                               + names(STANDIN_SALESNOTE_FORMS) + names(STANDIN_ACCOUNTING_FORMS)
                                               + names(STANDIN_PAYROLL_FORMS) + names(STANDIN_INVENTORY_FORMS)
                                               + names(STANDIN_OUTSIDE_FORMS));
}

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
// configuration answering the stock movements' question, and a purchase
// order keyed on the desk and saved with its line.
class tst_PurchasesClient : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void moduleListsThePurchasingForms();
    void demoConfigurationAnswers();
    void orderKeyedOnTheDeskIsStored();

private:
    QStandardItem* line(int row, int column) const;

    std::unique_ptr<NKClientTestSession> _session;
};

void tst_PurchasesClient::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    _session = std::make_unique<NKClientTestSession>();
    QString error;
    QVERIFY2(_session->logInToDemo(installedForms(), &error), qPrintable(error));
}

void tst_PurchasesClient::cleanupTestCase()
{
    _session.reset();
}

void tst_PurchasesClient::moduleListsThePurchasingForms()
{
    const QStringList listed = _session->panel()->moduleComponents(QStringLiteral("ModulePurchases"));
    for (const char* form : {"FormPurchasesConfig", "FormPurchaseOrder"})
        QVERIFY2(listed.contains(form), form);
}

void tst_PurchasesClient::demoConfigurationAnswers()
{
    NKComponentBase* config = _session->openOnDesk(QStringLiteral("FormPurchasesConfig"));
    QVERIFY(config);
    QCOMPARE(config->componentSearchModel()->rowCount(), 1);
    QCOMPARE(config->processRequestExec("TransitAccount", {}).toStringList(),
             (QStringList{"1106", "Mercaderias en Transito"}));
    QCOMPARE(config->processRequestExec("PurchaseAccount", {}).toStringList(),
             (QStringList{"2101", "Cuentas por Pagar"}));
}

QStandardItem* tst_PurchasesClient::line(int row, int column) const
{
    NKComponentBase* lines = _session->panel()->findComponent(QStringLiteral("FormPurchaseOrderDetail"));
    const QSortFilterProxyModel* grid = lines->componentProxyModel();
    return lines->componentObjectModel()->itemFromIndex(grid->mapToSource(grid->index(row, column)));
}

// An order of 12 boxes of soft drinks at 58 with 5 % off, keyed as a user
// does on the desk and accepted: the order lands with its line.
void tst_PurchasesClient::orderKeyedOnTheDeskIsStored()
{
    NKComponentBase* order = _session->openOnDesk(QStringLiteral("FormPurchaseOrder"));
    QVERIFY(order);
    QCOMPARE(order->componentSearchModel()->rowCount(), 1);
    NKComponentBase* lines = _session->panel()->findComponent(QStringLiteral("FormPurchaseOrderDetail"));
    QVERIFY(lines);
    QVERIFY(QMetaObject::invokeMethod(order, "functionAddRecord"));
    QCOMPARE(order->componentCurrentAction(), int(NKComponentBase::Adding));
    order->findChild<QLineEdit*>("xrfNumber")->setText("OC-002");
    order->findChild<DKForeignComboField*>("xfcWarehouse")->setCurrentValue("1");
    order->findChild<DKForeignComboField*>("xfcCurrency")->setCurrentValue("1");
    auto* address = order->findChild<DKForeignComboField*>("xfcAddress");
    // The supplier's addresses take the place of those listed.
    QSignalSpy addresses(address->model(), &QAbstractItemModel::rowsRemoved);
    for (const auto& key : {qMakePair(QString("xftSupplier"), QString("4")), qMakePair(QString("xftContext"), QString("1"))}) {
        auto* keyField = order->findChild<DKForeignTextField*>(key.first);
        keyField->setCurrentValue(key.second);
        keyField->prepareForeignValidation();
        QTRY_COMPARE_WITH_TIMEOUT(keyField->status(), DKForeignTextField::Valid, ReplyTimeoutMs);
    }
    QTRY_VERIFY_WITH_TIMEOUT(!addresses.isEmpty(), ReplyTimeoutMs);
    // A new order is open.
    QTRY_COMPARE_WITH_TIMEOUT(order->findChild<DKForeignTextField*>("xftStatus")->labelText(), QString("Abierta"),
                              ReplyTimeoutMs);
    QCOMPARE(address->count(), 2);
    address->setCurrentValue("42");

    QVERIFY(QMetaObject::invokeMethod(lines, "prependRow"));
    line(0, 2)->setData("101", NKItemRoles::ValueRole);
    lines->searchRecordXMLDelegate(QStringLiteral("IsProduct"), QStringLiteral("FormItem"), "0,2", "101", true);
    QTRY_COMPARE_WITH_TIMEOUT(line(0, 2)->data(NKItemRoles::ValidRole).toString(), QString("1"), ReplyTimeoutMs);
    for (const auto& typed : {qMakePair(5, QString("12")), qMakePair(6, QString("58")), qMakePair(7, QString("5"))}) {
        line(0, typed.first)->setData(typed.second, NKItemRoles::ValueRole);
        line(0, typed.first)->setText(typed.second);
    }
    QCOMPARE(line(0, 9)->data(NKItemRoles::ValueRole).toString(), QString("661.2"));
    QCOMPARE(order->findChild<QLineEdit*>("xrfNetTotal")->text(), QString("661.2"));
    const QMdiArea* area = _session->panel()->desk()->findChild<QMdiArea*>();
    QVERIFY(area->activeSubWindow());
    area->activeSubWindow()->resize(1150, 600);
    QVERIFY(ScreenshotTestSupport::save(area->activeSubWindow(), QStringLiteral("FormPurchaseOrder-desk.png")));

    QSignalSpy log(order, &NKComponentBase::addLogEntry);
    QVERIFY(NKTestButtons::pressAccept(order));
    const auto value = [this](const QString& sql) { return _session->databaseValue(sql).toString(); };
    QTRY_VERIFY2_WITH_TIMEOUT(!value("SELECT pkyPurchaseOrder FROM pchPurchaseOrder WHERE fldNumber = 'OC-002'").isEmpty(),
                              qPrintable(logTexts(log)), ReplyTimeoutMs);
    const QString key = value("SELECT pkyPurchaseOrder FROM pchPurchaseOrder WHERE fldNumber = 'OC-002'");
    QCOMPARE(value("SELECT codSupplier || '|' || codAddress || '|' || codWarehouse || '|' || printf('%g', fldGrossTotal) "
                   "|| '|' || printf('%g', fldNetTotal) || '|' || codStatus FROM pchPurchaseOrder WHERE pkyPurchaseOrder = "
                   + key),
             QString("4|42|1|696|661.2|1"));
    QCOMPARE(value("SELECT GROUP_CONCAT(codItem || '|' || printf('%g', fldQuantity) || '|' || printf('%g', fldPrice) || "
                   "'|' || printf('%g', fldDiscount) || '|' || printf('%g', fldTotal)) FROM pchPurchaseOrderDetail "
                   "WHERE codPurchaseOrder = " + key),
             QString("101|12|58|5|661.2"));
}

QTEST_MAIN(tst_PurchasesClient)
#include "tst_purchasesclient.moc"
