#include "DKForeignTextField.h"
#include "DKRegularField.h"
#include "NKCentralWidget.h"
#include "NKClientMainPanel.h"
#include "NKClientTestSession.h"
#include "NKComponentBase.h"
#include "NKItemRoles.h"
#include "NKTestButtons.h"
#include "NKTestMessageBoxes.h"
#include "QKSortFilterProxyModel.h"
#include "ScreenshotTestSupport.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTableView>
#include <QtTest>

#include <memory>

namespace {

constexpr int ReplyTimeoutMs = NKClientTestSession::ReplyTimeoutMs;

QStringList names(const char* list)
{
    return QString::fromLatin1(list).split(QLatin1Char(','), Qt::SkipEmptyParts);
}

// The forms of an installation's vehicles: ours, the item, company and
// person forms they ask, the rate page, the fiscal months and the outside
// forms staged beside them.
QList<NKClientTestSession::Form> installedForms()
{
    const QStringList forms{"FormVehicleDetail",  "FormMaintenanceConcept", "FormMaintenanceOrder",
                            "FormMaintenanceOrderDetail", "FormItem",   "FormItemCategory",
                            "FormCompany",        "FormPerson",             "FormExchangeRate",
                            "FormExchangeRateDetail", "FormFiscalMonth"};
    return NKClientTestSession::installedForms(forms + names(STANDIN_VEHICLES_FORMS) + names(STANDIN_INVENTORY_FORMS)
                                               + names(STANDIN_OUTSIDE_FORMS) + names(STANDIN_ACCOUNTING_FORMS));
}

// Opens the cell's editor, types the text and goes on to the line below,
// which leaves the text in the cell.
bool typeInCell(QAbstractItemView* view, const QModelIndex& index, const QString& text)
{
    view->setCurrentIndex(index);
    view->edit(index);
    auto* editor = qobject_cast<QLineEdit*>(view->indexWidget(index));
    if (!editor)
        return false;
    editor->selectAll();
    QTest::keyClicks(editor, text);
    view->setCurrentIndex(index.sibling(index.row() + 1, index.column()));
    QCoreApplication::processEvents();
    return !view->indexWidget(index);
}

bool clickEnabled(QWidget* form, const QString& button)
{
    auto* found = form->findChild<QAbstractButton*>(button);
    if (!found || !found->isEnabled())
        return false;
    found->click();
    return true;
}

} // namespace

// The vehicles module in the whole client, logged in to a server with the
// demo's records: the module lists its forms, a vehicle's data is changed
// and saved with its item from the desk, and a maintenance order is rated,
// saved and annulled from the desk.
class tst_VehiclesClient : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void moduleListsItsForms();
    void vehicleDataSavedFromTheDesk();
    void ratedOrderSavedAndAnnulledFromTheDesk();

private:
    bool editOnDesk(NKComponentBase* form, const QString& key);
    QMdiSubWindow* activeWindow() const;

    std::unique_ptr<NKClientTestSession> _session;
};

void tst_VehiclesClient::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    _session = std::make_unique<NKClientTestSession>();
    QString error;
    QVERIFY2(_session->logInToDemo(installedForms(), &error), qPrintable(error));
}

void tst_VehiclesClient::cleanupTestCase()
{
    _session.reset();
}

QMdiSubWindow* tst_VehiclesClient::activeWindow() const
{
    const QMdiArea* area = _session->panel()->desk()->findChild<QMdiArea*>();
    return area ? area->activeSubWindow() : nullptr;
}

bool tst_VehiclesClient::editOnDesk(NKComponentBase* form, const QString& key)
{
    const QKSortFilterProxyModel* search = form->componentSearchModel();
    const QModelIndexList found =
        search->match(search->index(0, 0), NKItemRoles::ValueRole, key, 1, Qt::MatchExactly);
    if (found.isEmpty())
        return false;
    form->editSetupFromIndex(found.first());
    return form->componentCurrentAction() == NKComponentBase::Editing;
}

void tst_VehiclesClient::moduleListsItsForms()
{
    QStandardItemModel* area = _session->panel()->areaModel(QStringLiteral("AreaSystem"));
    QVERIFY(area);
    QStandardItem* vehicles = nullptr;
    for (int row = 0; row < area->rowCount(); ++row) {
        if (area->item(row)->text() == QString::fromUtf8("Vehículos"))
            vehicles = area->item(row);
    }
    QVERIFY(vehicles);
    QStringList forms;
    for (int row = 0; row < vehicles->rowCount(); ++row)
        forms << vehicles->child(row)->text();
    for (const char* title : {"Orden de Mantenimiento", "Concepto de Mantenimiento", "Tipos de Combustible"})
        QVERIFY2(forms.contains(QString::fromUtf8(title)), qPrintable(forms.join(',')));
}

void tst_VehiclesClient::vehicleDataSavedFromTheDesk()
{
    NKComponentBase* item = _session->openOnDesk(QStringLiteral("FormItem"));
    QVERIFY(item);
    NKComponentBase* vehicle = _session->panel()->findComponent(QStringLiteral("FormVehicleDetail"));
    QVERIFY(vehicle);
    auto* grid = vehicle->findChild<QTableView*>(QStringLiteral("tvwVehicleDetail"));
    QVERIFY(grid);
    QVERIFY(editOnDesk(item, QStringLiteral("302")));
    const QModelIndex plate = grid->model()->index(0, 1);
    QTRY_COMPARE_WITH_TIMEOUT(plate.data().toString(), QStringLiteral("5678-DEF"), ReplyTimeoutMs);
    // The colour and the tank, the last two of the grid's values.
    QVERIFY(typeInCell(grid, grid->model()->index(11, 1), QStringLiteral("Negro")));
    QVERIFY(typeInCell(grid, grid->model()->index(6, 1), QStringLiteral("90")));
    QTRY_VERIFY_WITH_TIMEOUT(activeWindow() && activeWindow()->widget() == item, ReplyTimeoutMs);
    QVERIFY(ScreenshotTestSupport::save(activeWindow(), QStringLiteral("FormVehicleDetail-desk.png")));
    QVERIFY(NKTestButtons::pressAccept(item));
    QTRY_COMPARE_WITH_TIMEOUT(
        _session->databaseValue(QStringLiteral("SELECT fldColor || '|' || fldTankCapacity FROM vhcVehicleDetail "
                                               "WHERE codItem = 302"))
            .toString(),
        QStringLiteral("Negro|90"), ReplyTimeoutMs);
    // The contract finds the vehicle by its plate, with the tank now kept.
    QCOMPARE(vehicle->processRequestExec(QStringLiteral("LoadVehicleFromPlate"), QStringLiteral("5678-DEF")).toStringList(),
             (QStringList{"0", "90", "302", QStringLiteral("Vagoneta Land Cruiser")}));
}

void tst_VehiclesClient::ratedOrderSavedAndAnnulledFromTheDesk()
{
    NKComponentBase* order = _session->openOnDesk(QStringLiteral("FormMaintenanceOrder"));
    QVERIFY(order);
    NKComponentBase* lines = _session->panel()->findComponent(QStringLiteral("FormMaintenanceOrderDetail"));
    QVERIFY(lines);
    QCOMPARE(order->componentCurrentAction(), int(NKComponentBase::Adding));
    order->findChild<DKRegularField*>(QStringLiteral("xrfDocumentNumber"))->setText(QStringLiteral("OM-0100"));
    for (const auto& key : {qMakePair(QStringLiteral("xftContext"), QStringLiteral("1")),
                            qMakePair(QStringLiteral("xftVehicle"), QStringLiteral("303"))}) {
        auto* keyField = order->findChild<DKForeignTextField*>(key.first);
        QVERIFY(keyField);
        keyField->setCurrentValue(key.second);
        keyField->prepareForeignValidation();
        QTRY_COMPARE_WITH_TIMEOUT(keyField->status(), int(DKForeignTextField::Valid), ReplyTimeoutMs);
    }
    order->findChild<DKRegularField*>(QStringLiteral("xrfMileage"))->setText(QStringLiteral("120500"));
    QTRY_VERIFY_WITH_TIMEOUT(
        !order->findChild<DKForeignTextField*>(QStringLiteral("xftExchangeRate"))->currentValue().isEmpty(),
        ReplyTimeoutMs);
    QVERIFY(clickEnabled(order, QStringLiteral("pbtLoad")));
    const QSortFilterProxyModel* grid = lines->componentProxyModel();
    // Two categories of the demo, with their seven enabled concepts.
    QTRY_COMPARE_WITH_TIMEOUT(grid->rowCount(), 9, ReplyTimeoutMs);
    auto* view = lines->findChild<QTableView*>(QStringLiteral("xdvMaintenanceOrderDetail"));
    QVERIFY(view);
    QVERIFY(typeInCell(view, grid->index(1, 4), QStringLiteral("92")));
    QVERIFY(typeInCell(view, grid->index(6, 4), QStringLiteral("35")));
    QCOMPARE(grid->index(1, 5).data().toString(), QStringLiteral("EXCELENTE"));
    QCOMPARE(grid->index(6, 5).data().toString(), QStringLiteral("PROGRAMAR CAMBIO"));
    QTRY_VERIFY_WITH_TIMEOUT(activeWindow() && activeWindow()->widget() == order, ReplyTimeoutMs);
    QVERIFY(ScreenshotTestSupport::save(activeWindow(), QStringLiteral("FormMaintenanceOrder-desk.png")));

    QVERIFY(NKTestButtons::pressAccept(order));
    const QString orderQuery =
        QStringLiteral("SELECT pkyMaintenanceOrder FROM vhcMaintenanceOrder WHERE fldDocumentNumber = 'OM-0100'");
    QTRY_VERIFY_WITH_TIMEOUT(_session->databaseValue(orderQuery).isValid(), ReplyTimeoutMs);
    const QString key = _session->databaseValue(orderQuery).toString();
    QCOMPARE(_session->databaseValue(QStringLiteral("SELECT COUNT(*) || '|' || SUM(fldAssessment <> '') FROM "
                                                    "vhcMaintenanceOrderDetail WHERE codMaintenanceOrder = ")
                                     + key)
                 .toString(),
             QStringLiteral("7|2"));

    // The stored order is shown again and annulled, the user agreeing.
    QTRY_VERIFY_WITH_TIMEOUT(editOnDesk(order, key), ReplyTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(grid->rowCount(), 7, ReplyTimeoutMs);
    NKTestMessageBoxes boxes;
    boxes.answer(QMessageBox::Ok);
    QVERIFY(NKTestButtons::pressAnnul(order));
    QTRY_COMPARE_WITH_TIMEOUT(
        _session->databaseValue(QStringLiteral("SELECT sysEnabled FROM vhcMaintenanceOrder WHERE pkyMaintenanceOrder = ")
                                + key)
            .toInt(),
        0, ReplyTimeoutMs);
    QCOMPARE(_session->databaseValue(QStringLiteral("SELECT MAX(sysEnabled) FROM vhcMaintenanceOrderDetail WHERE "
                                                    "codMaintenanceOrder = ")
                                     + key)
                 .toInt(),
             0);
}

QTEST_MAIN(tst_VehiclesClient)
#include "tst_vehiclesclient.moc"
