#include "DKDetailView.h"
#include "DKForeignTextField.h"
#include "NKCentralWidget.h"
#include "NKClientMainPanel.h"
#include "NKClientTestSession.h"
#include "NKComponentBase.h"
#include "NKItemRoles.h"
#include "NKTestButtons.h"
#include "ScreenshotTestSupport.h"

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

QStringList names(const char* list)
{
    return QString::fromLatin1(list).split(QLatin1Char(','), Qt::SkipEmptyParts);
}

// The forms an installation's client holds for production.
QList<NKClientTestSession::Form> installedForms()
{
    const QStringList forms{"FormProductionOrder", "FormProductionOrderDetail", "FormProductionOrderDetailRecipe",
                            "FormExtraItem", "FormProductionOrderConcept", "FormItem", "FormItemCategory", "FormItemMovementConsolidated",
                            "FormWarehouse", "FormExchangeRate", "FormExchangeRateDetail", "FormAccountingConfig",
                            "FormFiscalMonth", "FormItemMovement", "FormItemMovementDetail",
                            "FormItemMovementTypeConcept", "FormItemBatch", "FormItemMovementDetailBatch",
                            "FormAccountEntry", "FormAccountEntryDetail", "FormAccountEntryDetailCC", "FormAccount",
                            "FormAccountStructure", "FormAccountCostCenterType", "FormCostCenter"};
    return NKClientTestSession::installedForms(forms + names(STANDIN_PRODUCTION_FORMS)
                                               + names(STANDIN_INVENTORY_FORMS) + names(STANDIN_OUTSIDE_FORMS)
                                               + names(STANDIN_ACCOUNTING_FORMS));
}

QString logTexts(const QSignalSpy& log)
{
    QStringList texts;
    for (const QList<QVariant>& entry : log)
        texts.append(entry.value(0).toString());
    return texts.join(QLatin1Char('\n'));
}

constexpr int recipeColumn = 2;
constexpr int productColumn = 3;
constexpr int quantityColumn = 4;

} // namespace

// The production module in the whole client, logged in to a server with the
// demo's tables and records: its forms on the module's page, and an order
// keyed on the desk on the bottling line, which takes up the line's pending
// notes, gets its raw materials from the recipe and a carton box by its
// barcode, and passes the checks of its Accept.
class tst_ProductionClient : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void moduleListsTheProductionForms();
    void orderKeyedOnTheDesk();

private:
    std::unique_ptr<NKClientTestSession> _session;
};

void tst_ProductionClient::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    _session = std::make_unique<NKClientTestSession>();
    QString error;
    QVERIFY2(_session->logInToDemo(installedForms(), &error), qPrintable(error));
}

void tst_ProductionClient::cleanupTestCase()
{
    _session.reset();
}

void tst_ProductionClient::moduleListsTheProductionForms()
{
    const QStringList listed = _session->panel()->moduleComponents(QStringLiteral("ModuleProduction"));
    for (const char* form : {"FormProductionOrder", "FormProductionLine", "FormRecipe", "FormProductionConcept"})
        QVERIFY2(listed.contains(form), form);
}

void tst_ProductionClient::orderKeyedOnTheDesk()
{
    NKComponentBase* order = _session->openOnDesk(QStringLiteral("FormProductionOrder"));
    QVERIFY(order);
    QCOMPARE(order->componentCurrentAction(), int(NKComponentBase::Adding));
    NKClientMainPanel* panel = _session->panel();
    NKComponentBase* lines = panel->findComponent(QStringLiteral("FormProductionOrderDetail"));
    NKComponentBase* materials = panel->findComponent(QStringLiteral("FormProductionOrderDetailRecipe"));
    NKComponentBase* extras = panel->findComponent(QStringLiteral("FormExtraItem"));
    QVERIFY(lines && materials && extras);
    QSignalSpy log(order, &NKComponentBase::addLogEntry);

    // The bottling line: its notes still to be made give 24 + 12 soft drinks.
    order->findChild<QLineEdit*>("xrfDocumentNumber")->setText("OP-DEMO-1");
    auto* line = order->findChild<DKForeignTextField*>("xftProductionLine");
    line->setCurrentValue("1");
    line->prepareForeignValidation();
    QTRY_COMPARE_WITH_TIMEOUT(line->status(), int(DKForeignTextField::Valid), NKClientTestSession::ReplyTimeoutMs);
    QStandardItemModel* products = lines->componentObjectModel();
    QTRY_COMPARE(products->rowCount(), 2);
    QCOMPARE(products->item(0, productColumn)->data(NKItemRoles::ValueRole).toString(), QString("101"));
    QCOMPARE(products->item(0, quantityColumn)->data(NKItemRoles::ValueRole).toString(), QString("36"));

    // Its recipe: sugar, concentrate, bottles and caps, all in stock.
    products->item(0, recipeColumn)->setData("1", NKItemRoles::ValueRole);
    QMetaObject::invokeMethod(lines, "searchRecordXMLDelegate", Q_ARG(QString, QString()),
                              Q_ARG(QString, QStringLiteral("FormRecipe")),
                              Q_ARG(QString, QStringLiteral("0,%1").arg(recipeColumn)), Q_ARG(QString, "1"),
                              Q_ARG(bool, true));
    QStandardItemModel* rawMaterials = materials->componentObjectModel();
    QTRY_COMPARE_WITH_TIMEOUT(rawMaterials->rowCount(), 4, NKClientTestSession::ReplyTimeoutMs);
    QMap<QString, QString> required;
    for (int row = 0; row < rawMaterials->rowCount(); ++row) {
        required.insert(rawMaterials->item(row, 3)->data(NKItemRoles::ValueRole).toString(),
                        rawMaterials->item(row, 4)->data(NKItemRoles::ValueRole).toString());
        QCOMPARE(rawMaterials->item(row, 5)->data(NKItemRoles::ValidRole).toString(), QString("1"));
    }
    QCOMPARE(required, (QMap<QString, QString>{{"401", "7.2"}, {"402", "1.8"}, {"403", "36"}, {"405", "36"}}));
    lines->detailView()->setCurrentIndex(lines->componentProxyModel()->index(0, productColumn));
    QCOMPARE(materials->componentProxyModel()->rowCount(), 4);

    // Three carton boxes by their barcode: 80 in stock worth 400.
    extras->findChild<QToolButton*>("tbtAdd")->click();
    QStandardItemModel* extraLines = extras->componentObjectModel();
    for (const auto& cell : QList<QPair<int, QString>>{{4, "3"}, {3, "7771234500455"}}) {
        extraLines->item(0, cell.first)->setData(cell.second, NKItemRoles::ValueRole);
        extraLines->item(0, cell.first)->setData(cell.second, Qt::DisplayRole);
    }
    QTRY_COMPARE_WITH_TIMEOUT(extraLines->item(0, 6)->data(NKItemRoles::ValueRole).toString(), QString("15"),
                              NKClientTestSession::ReplyTimeoutMs);
    QCOMPARE(extraLines->item(0, 2)->text(), QString("Caja de cartón"));

    const QMdiArea* area = panel->desk()->findChild<QMdiArea*>();
    QVERIFY(area && area->activeSubWindow());
    area->activeSubWindow()->resize(1100, 640);
    QVERIFY(ScreenshotTestSupport::save(area->activeSubWindow(), QStringLiteral("FormProductionOrderClient.png")));

    // Accept: the stock covers the order, which lands with its movements
    // and its entry in one request.
    const QStringList before = _session->documents();
    QVERIFY(NKTestButtons::pressAccept(order));
    const auto stored = [this] {
        return _session->databaseValue("SELECT COUNT(*) FROM prdProductionOrder WHERE fldDocumentNumber = "
                                       "'OP-DEMO-1' AND codItemMovementOut IS NOT NULL AND codItemMovementIn IS NOT "
                                       "NULL AND codAccountEntry IS NOT NULL")
                   .toInt()
            == 1;
    };
    QTRY_VERIFY2_WITH_TIMEOUT(stored(), qPrintable(logTexts(log)), NKClientTestSession::ReplyTimeoutMs);
    QVERIFY2(!logTexts(log).contains("ya han sido usados"), qPrintable(logTexts(log)));
    const QStringList sent = _session->documents().mid(before.size());
    QCOMPARE(std::count_if(sent.cbegin(), sent.cend(),
                           [](const QString& document) { return document.contains("RuradaDBInsert"); }),
             1);
    // December's factors charge the 36 soft drinks 18 of labour and 9 of
    // electricity, credited to their concepts' accounts; the entry balances.
    const QString entry("(SELECT codAccountEntry FROM prdProductionOrder WHERE fldDocumentNumber = 'OP-DEMO-1')");
    QCOMPARE(_session->databaseValue("SELECT group_concat(codAccount || '|' || printf('%g', fldCredit), ',') FROM "
                                     "(SELECT codAccount, fldCredit FROM actAccountEntryDetail WHERE codAccountEntry = "
                                     + entry + " AND codAccount IN (5102, 5104) ORDER BY codAccount)")
                 .toString(),
             QString("5102|18,5104|9"));
    QCOMPARE(_session->databaseValue("SELECT SUM(fldDebit) - SUM(fldCredit) FROM actAccountEntryDetail "
                                     "WHERE codAccountEntry = " + entry).toDouble(),
             0.0);
    // The raw materials and the boxes left the central warehouse; the 36
    // soft drinks joined the 45 Santa Cruz held.
    QCOMPARE(_session->databaseValue("SELECT printf('%g', fldQuantity) FROM invItemMovementConsolidated "
                                     "WHERE codWarehouse = 1 AND codItem = 406").toString(),
             QString("77"));
    QCOMPARE(_session->databaseValue("SELECT printf('%g', fldQuantity) FROM invItemMovementConsolidated "
                                     "WHERE codWarehouse = 2 AND codItem = 101").toString(),
             QString("81"));
}

QTEST_MAIN(tst_ProductionClient)
#include "tst_productionclient.moc"
