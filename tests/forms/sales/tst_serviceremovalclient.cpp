#include "DKDateField.h"
#include "DKForeignComboField.h"
#include "NKCentralWidget.h"
#include "NKClientMainPanel.h"
#include "NKClientTestSession.h"
#include "NKComponentBase.h"
#include "NKItemRoles.h"
#include "QKSortFilterProxyModel.h"
#include "ScreenshotTestSupport.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QtTest>

#include <memory>

namespace {

QStringList names(const char* list)
{
    return QString::fromLatin1(list).split(QLatin1Char(','), Qt::SkipEmptyParts);
}

// The forms an installation's client holds for removing what sold services consumed.
QList<NKClientTestSession::Form> installedForms()
{
    const QStringList forms{"FormServiceProductRemoval", "FormServiceProductRemovalDetail",
                            "FormItem", "FormItemCategory", "FormItemMovementConsolidated", "FormWarehouse",
                            "FormItemMovement", "FormItemMovementDetail", "FormExchangeRate",
                            "FormExchangeRateDetail", "FormAccountingConfig", "FormAccountEntry",
                            "FormAccountEntryDetail"};
    return NKClientTestSession::installedForms(forms + names(STANDIN_SALES_FORMS) + names(STANDIN_INVENTORY_FORMS)
                                               + names(STANDIN_OUTSIDE_FORMS) + names(STANDIN_ACCOUNTING_FORMS));
}

} // namespace

// The service and product removal in the whole client, logged in to a
// server with the demo's tables and records: listed by the sales module,
// opened on the desk with the demo's removal, and a new removal of the
// central warehouse gathering what the demo's sales consumed since it.
class tst_ServiceRemovalClient : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void moduleListsTheRemoval();
    void newRemovalGathersTheDemoSales();

private:
    std::unique_ptr<NKClientTestSession> _session;
    NKComponentBase* _removal = nullptr;
};

void tst_ServiceRemovalClient::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    _session = std::make_unique<NKClientTestSession>();
    QString error;
    QVERIFY2(_session->logInToDemo(installedForms(), &error), qPrintable(error));
    _removal = _session->openOnDesk(QStringLiteral("FormServiceProductRemoval"));
    QVERIFY(_removal);
}

void tst_ServiceRemovalClient::cleanupTestCase()
{
    _removal = nullptr;
    _session.reset();
}

void tst_ServiceRemovalClient::moduleListsTheRemoval()
{
    QVERIFY(_session->panel()->moduleComponents(QStringLiteral("ModuleSales")).contains("FormServiceProductRemoval"));
    // The demo's removal of November.
    QCOMPARE(_removal->componentSearchModel()->rowCount(), 1);
}

void tst_ServiceRemovalClient::newRemovalGathersTheDemoSales()
{
    QCOMPARE(_removal->componentCurrentAction(), int(NKComponentBase::Adding));
    _removal->findChild<DKDateField*>("xdfDate")->setDate(QDate(2026, 12, 10));
    _removal->findChild<DKForeignComboField*>("xfcWarehouse")->setCurrentValue("1");
    NKComponentBase* lines = _session->panel()->findComponent(QStringLiteral("FormServiceProductRemovalDetail"));
    QVERIFY(lines);
    QStringList gathered;
    const QStandardItemModel* model = lines->componentObjectModel();
    for (int row = 0; row < model->rowCount(); ++row)
        gathered << model->item(row, 2)->data(NKItemRoles::ValueRole).toString() + QLatin1Char('|')
                        + QString::number(model->item(row, 3)->data(NKItemRoles::ValueRole).toDouble());
    gathered.sort();
    // The two sales of December: 2 of 102 and 1 of 103, then 1 of 101 and 1 of 102.
    QCOMPARE(gathered, (QStringList{"101|1", "102|3", "103|1"}));
    const QMdiArea* area = _session->panel()->desk()->findChild<QMdiArea*>();
    QVERIFY(area && area->activeSubWindow());
    area->activeSubWindow()->resize(900, 560);
    QVERIFY(ScreenshotTestSupport::save(area->activeSubWindow(), QStringLiteral("FormServiceProductRemovalClient.png")));
}

QTEST_MAIN(tst_ServiceRemovalClient)
#include "tst_serviceremovalclient.moc"
