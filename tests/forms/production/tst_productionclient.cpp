#include "DKDetailView.h"
#include "DKForeignTextField.h"
#include "NKCentralWidget.h"
#include "NKClientMainPanel.h"
#include "NKClientTestSession.h"
#include "NKComponentBase.h"
#include "NKItemRoles.h"
#include "NKTestButtons.h"
#include "ScreenshotTestSupport.h"

#include <QAbstractButton>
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
                            "FormExtraItem", "FormItem", "FormItemCategory", "FormItemMovementConsolidated",
                            "FormWarehouse", "FormExchangeRate", "FormExchangeRateDetail", "FormAccountingConfig",
                            "FormFiscalMonth"};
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

    // Accept: the stock covers the order and its checks pass; the order is
    // not stored before it can generate its movements.
    const QStringList before = _session->documents();
    QVERIFY(NKTestButtons::pressAccept(order));
    QTRY_VERIFY2_WITH_TIMEOUT(logTexts(log).contains("La orden de producción no se grabó"), qPrintable(logTexts(log)),
                              NKClientTestSession::ReplyTimeoutMs);
    QVERIFY2(!logTexts(log).contains("ya han sido usados"), qPrintable(logTexts(log)));
    const QStringList sent = _session->documents().mid(before.size());
    QVERIFY(std::any_of(sent.cbegin(), sent.cend(),
                        [](const QString& document) { return document.contains("SELQuantity"); }));
    QVERIFY(std::none_of(sent.cbegin(), sent.cend(),
                         [](const QString& document) { return document.contains("RuradaDBInsert"); }));
    // The order stays for the user to mend and accept again.
    const auto* accept = order->findChild<QAbstractButton*>(QStringLiteral("pbtAccept"));
    QVERIFY(accept && accept->isEnabled());
}

QTEST_MAIN(tst_ProductionClient)
#include "tst_productionclient.moc"
