#include "DKForeignTextField.h"
#include "DKPrimaryKey.h"
#include "DKRegularField.h"
#include "NKCentralWidget.h"
#include "NKClientMainPanel.h"
#include "NKClientTestSession.h"
#include "NKComponentBase.h"
#include "NKFormWindow.h"
#include "NKItemRoles.h"
#include "NKTestButtons.h"
#include "QKSortFilterProxyModel.h"
#include "ScreenshotTestSupport.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QtTest>

#include <memory>

namespace {

constexpr int ReplyTimeoutMs = NKClientTestSession::ReplyTimeoutMs;

// The forms of an installation's inventory: ours and the outside forms
// staged beside them.
QList<NKClientTestSession::Form> installedForms()
{
    const QStringList names = QStringList{"FormWarehouse", "FormItemCategory", "FormItemMovementTypeConcept",
                                          "FormItem", "FormItemMovementConsolidated", "FormItemClassification",
                                          "FormCity", "FormEgressTicket"}
        + QString::fromLatin1(STANDIN_INVENTORY_FORMS).split(QLatin1Char(','));
    return NKClientTestSession::installedForms(names);
}

} // namespace

// The inventory module in the whole client, logged in to a server with the
// demo's records: the module on the navigation page with its forms, each
// register opening on the desk with the demo's records, the stock answering
// its unit costs, and a new warehouse saved from the desk.
class tst_InventoryClient : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void moduleListsItsForms();
    void listsTheDemoRecords_data();
    void listsTheDemoRecords();
    void stockOfTheDemo();
    void warehouseSavedFromTheDesk();
    void conceptsUnderTheirMovementType();
    void egressTicketOfTheDemo();

private:
    NKComponentBase* open(const QString& form);

    std::unique_ptr<NKClientTestSession> _session;
};

void tst_InventoryClient::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    _session = std::make_unique<NKClientTestSession>();
    QString error;
    QVERIFY2(_session->logInToDemo(installedForms(), &error), qPrintable(error));
}

void tst_InventoryClient::cleanupTestCase()
{
    _session.reset();
}

NKComponentBase* tst_InventoryClient::open(const QString& form)
{
    return _session->openOnDesk(form);
}

void tst_InventoryClient::moduleListsItsForms()
{
    QStandardItemModel* area = _session->panel()->areaModel(QStringLiteral("AreaSystem"));
    QVERIFY(area);
    QStandardItem* inventory = nullptr;
    for (int row = 0; row < area->rowCount(); ++row) {
        if (area->item(row)->text() == QLatin1String("Inventarios"))
            inventory = area->item(row);
    }
    QVERIFY(inventory);
    QStringList forms;
    for (int row = 0; row < inventory->rowCount(); ++row)
        forms << inventory->child(row)->text();
    for (const char* title : {"Almacén", "Item", "Categoría de Item", "Stock Consolidado",
                              "Clasificación de Items"})
        QVERIFY2(forms.contains(QString::fromUtf8(title)), qPrintable(forms.join(',')));
}

void tst_InventoryClient::listsTheDemoRecords_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QStringList>("keys");
    QTest::newRow("warehouses") << "FormWarehouse" << QStringList{"1", "2", "3"};
    // The production demo's raw materials and packaging, and the vehicles
    // demo's vehicles and the services that price a rental's extras, are
    // items as well.
    QTest::newRow("items") << "FormItem"
                           << QStringList{"101", "102", "103", "201", "211", "212", "213", "214", "301", "302",
                                          "303", "401", "402", "403", "404", "405", "406"};
    QTest::newRow("egress tickets") << "FormEgressTicket" << QStringList{"1"};
    QTest::newRow("categories") << "FormItemCategory"
                                << QStringList{"1", "11", "12", "13", "2", "21", "22", "31"};
}

void tst_InventoryClient::listsTheDemoRecords()
{
    QFETCH(QString, form);
    NKComponentBase* component = open(form);
    QVERIFY(component);
    QTEST(NKClientTestSession::searchKeys(component), "keys");
}

void tst_InventoryClient::stockOfTheDemo()
{
    NKComponentBase* stock = open(QStringLiteral("FormItemMovementConsolidated"));
    QVERIFY(stock);
    // Five rows of goods, six of the production's raw materials and the
    // vehicles demo's Land Cruiser.
    QCOMPARE(stock->componentSetModel()->rowCount(), 12);
    // 1260 for 120 bottles; 688 for 80 kilos.
    QCOMPARE(stock->processRequestExec("CurrentCostAndQuantity", QVariantList{"1", "101"}).toList().value(0),
             QVariant("10.5"));
    QCOMPARE(stock->processRequestExec("CurrentCostAndQuantity", QVariantList{"1", "103"}).toList().value(0),
             QVariant("8.6"));
}

void tst_InventoryClient::warehouseSavedFromTheDesk()
{
    NKComponentBase* warehouse = open(QStringLiteral("FormWarehouse"));
    QVERIFY(warehouse);
    const QMdiArea* area = _session->panel()->desk()->findChild<QMdiArea*>();
    QTRY_VERIFY_WITH_TIMEOUT(area->activeSubWindow() && NKFormWindow::formIn(area->activeSubWindow()) == warehouse,
                             ReplyTimeoutMs);
    QCOMPARE(warehouse->componentCurrentAction(), int(NKComponentBase::Adding));
    warehouse->findChild<DKPrimaryKey*>(QStringLiteral("xpkWarehouse"))->setText(QStringLiteral("9"));
    warehouse->findChild<DKRegularField*>(QStringLiteral("xrfName"))->setText(QStringLiteral("Almacén Oruro"));
    auto* city = warehouse->findChild<DKForeignTextField*>(QStringLiteral("xtfCity"));
    city->setCurrentValue(QStringLiteral("3"));
    city->prepareForeignValidation();
    QTRY_COMPARE_WITH_TIMEOUT(city->status(), int(DKForeignTextField::Valid), ReplyTimeoutMs);
    QCOMPARE(city->labelText(), QStringLiteral("Cochabamba"));
    QVERIFY(ScreenshotTestSupport::save(area->activeSubWindow(), QStringLiteral("FormWarehouse-desk.png")));
    QVERIFY(NKTestButtons::pressAccept(warehouse));
    QTRY_COMPARE_WITH_TIMEOUT(
        _session->databaseValue(QStringLiteral("SELECT fldName FROM invWarehouse WHERE pkyWarehouse = 9")).toString(),
        QStringLiteral("Almacén Oruro"), ReplyTimeoutMs);
    QCOMPARE(_session->databaseValue(QStringLiteral("SELECT codCity FROM invWarehouse WHERE pkyWarehouse = 9")),
             QVariant(3));
}

void tst_InventoryClient::conceptsUnderTheirMovementType()
{
    NKComponentBase* types = open(QStringLiteral("FormItemMovementType"));
    QVERIFY(types);
    NKComponentBase* concepts = _session->panel()->findComponent(QStringLiteral("FormItemMovementTypeConcept"));
    QVERIFY(concepts);
    QVERIFY(types->detailTab());
    const QKSortFilterProxyModel* search = types->componentSearchModel();
    const QModelIndexList egress =
        search->match(search->index(0, 0), NKItemRoles::ValueRole, QStringLiteral("2"), 1, Qt::MatchExactly);
    QCOMPARE(egress.size(), 1);
    types->editSetupFromIndex(egress.first());
    // The sales demo adds the egress of its orders and of the removals of
    // what sold services consumed to those of the inventory, the production
    // demo the raw materials that leave for production, the fixed-assets
    // demo the items acquired as assets.
    QTRY_COMPARE_WITH_TIMEOUT(concepts->componentProxyModel()->rowCount(), 6, ReplyTimeoutMs);
    QStringList names;
    for (int row = 0; row < concepts->componentProxyModel()->rowCount(); ++row)
        names << concepts->componentProxyModel()->index(row, 2).data().toString();
    names.sort();
    QCOMPARE(names, (QStringList{"Alta de activo fijo", "Baja por servicios", "Merma", "Salida a producción", "Venta",
                                 "Venta por nota de pedido"}));
}

void tst_InventoryClient::egressTicketOfTheDemo()
{
    NKComponentBase* ticket = open(QStringLiteral("FormEgressTicket"));
    QVERIFY(ticket);
    QVERIFY(QMetaObject::invokeMethod(ticket, "editSetupFromIndex",
                                      Q_ARG(QModelIndex, ticket->componentSearchModel()->index(0, 0))));
    // A stored ticket is shown with its lines, read-only but for its entry.
    NKComponentBase* lines = _session->panel()->findComponent(QStringLiteral("FormEgressTicketDetail"));
    QVERIFY(lines);
    QTRY_COMPARE_WITH_TIMEOUT(lines->componentObjectModel()->rowCount(), 2, ReplyTimeoutMs);
    QCOMPARE(ticket->findChild<DKRegularField*>(QStringLiteral("xrfDocumentNumber"))->text(), QStringLiteral("BS-0001"));
    QVERIFY(!ticket->findChild<DKRegularField*>(QStringLiteral("xrfDocumentNumber"))->isEnabled());
    const QMdiArea* area = _session->panel()->desk()->findChild<QMdiArea*>();
    QTRY_VERIFY_WITH_TIMEOUT(area->activeSubWindow() && NKFormWindow::formIn(area->activeSubWindow()) == ticket, ReplyTimeoutMs);
    QVERIFY(ScreenshotTestSupport::save(area->activeSubWindow(), QStringLiteral("FormEgressTicket-desk.png")));
}

QTEST_MAIN(tst_InventoryClient)
#include "tst_inventoryclient.moc"
