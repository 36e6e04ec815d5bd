#include "DKRegularField.h"
#include "NKClientMainPanel.h"
#include "NKClientTestSession.h"
#include "NKComponentBase.h"
#include "NKFormWindow.h"
#include "NKItemRoles.h"
#include "NKTestButtons.h"
#include "QKSortFilterProxyModel.h"
#include "ScreenshotTestSupport.h"

#include <QMdiSubWindow>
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

QList<NKClientTestSession::Form> installedForms()
{
    const QStringList forms{"FormFixedAssetCategory", "FormFixedAssetClassification", "FormFixedAsset",
                            "FormFixedAssetMovement", "FormFixedAssetDepreciation",
                            "FormFixedAssetDepreciationDetail", "FormFixedAssetValueUpdate",
                            "FormFixedAssetValueUpdateDetail", "FormCompany", "FormPerson"};
    return NKClientTestSession::installedForms(forms + names(STANDIN_INVENTORY_FORMS) + names(STANDIN_OUTSIDE_FORMS)
                                               + names(STANDIN_FIXEDASSETS_FORMS))
        + NKClientTestSession::administrationForms();
}

} // namespace

// The fixed-assets module in the whole client, logged in to a server with
// the demo's records: the module lists its forms, an asset of the demo is
// corrected and saved from the desk, and the register answers the demo's
// assets to a depreciation run; the demo's depreciation run shows its
// assets and its total.
class tst_FixedAssetsClient : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void moduleListsItsForms();
    void assetCorrectedFromTheDesk();
    void registerAnswersTheDemoAssets();
    void demoDepreciationRunIsShown();

private:
    std::unique_ptr<NKClientTestSession> _session;
};

void tst_FixedAssetsClient::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    _session = std::make_unique<NKClientTestSession>();
    QString error;
    QVERIFY2(_session->logInToDemo(installedForms(), &error), qPrintable(error));
}

void tst_FixedAssetsClient::cleanupTestCase()
{
    _session.reset();
}

void tst_FixedAssetsClient::moduleListsItsForms()
{
    const QStringList forms = _session->moduleForms(QStringLiteral("Activos Fijos"));
    for (const char* title : {"Categoría de Activo Fijo", "Clasificación de Activos Fijos", "Activo Fijo",
                              "Movimiento de Activo Fijo", "Depreciación de Activo", "Actualización de Activo"})
        QVERIFY2(forms.contains(QString::fromUtf8(title)), qPrintable(forms.join(',')));
}

void tst_FixedAssetsClient::assetCorrectedFromTheDesk()
{
    NKComponentBase* asset = _session->openOnDesk(QStringLiteral("FormFixedAsset"));
    QVERIFY(asset);
    const QKSortFilterProxyModel* search = asset->componentSearchModel();
    QTRY_VERIFY_WITH_TIMEOUT(search->rowCount() == 2, ReplyTimeoutMs);
    const QModelIndexList found =
        search->match(search->index(0, 0), NKItemRoles::ValueRole, QStringLiteral("2"), 1, Qt::MatchExactly);
    QCOMPARE(found.size(), 1);
    asset->editSetupFromIndex(found.first());
    QCOMPARE(asset->componentCurrentAction(), int(NKComponentBase::Editing));
    asset->findChild<DKRegularField*>(QStringLiteral("xrfWarranty"))->setText(QStringLiteral("365"));
    QTRY_VERIFY_WITH_TIMEOUT(_session->activeDeskWindow() && NKFormWindow::formIn(_session->activeDeskWindow()) == asset,
                             ReplyTimeoutMs);
    QVERIFY(ScreenshotTestSupport::save(_session->activeDeskWindow(), QStringLiteral("FormFixedAsset-desk.png")));
    QVERIFY(NKTestButtons::pressAccept(asset));
    QTRY_COMPARE_WITH_TIMEOUT(
        _session->databaseValue(QStringLiteral("SELECT fldWarranty FROM fasFixedAsset WHERE pkyFixedAsset = 2"))
            .toString(),
        QStringLiteral("365"), ReplyTimeoutMs);
}

void tst_FixedAssetsClient::registerAnswersTheDemoAssets()
{
    NKComponentBase* asset = _session->panel()->findComponent(QStringLiteral("FormFixedAsset"));
    QVERIFY(asset);
    const QVariantMap values =
        asset->processRequestExec(QStringLiteral("GetFixedAssetsDepreciation"),
                                  QStringList{QString(), QString(), QStringLiteral("2026-12-31")})
            .toMap();
    QCOMPARE(values.keys(), (QStringList{"1", "2"}));
    QCOMPARE(values.value(QStringLiteral("2")).toStringList().value(8), QStringLiteral("48"));
}

void tst_FixedAssetsClient::demoDepreciationRunIsShown()
{
    NKComponentBase* run = _session->openOnDesk(QStringLiteral("FormFixedAssetDepreciation"));
    QVERIFY(run);
    const QKSortFilterProxyModel* search = run->componentSearchModel();
    QTRY_VERIFY_WITH_TIMEOUT(search->rowCount() == 1, ReplyTimeoutMs);
    run->editSetupFromIndex(search->index(0, 0));
    NKComponentBase* detail = _session->panel()->findComponent(QStringLiteral("FormFixedAssetDepreciationDetail"));
    QVERIFY(detail);
    const QStandardItemModel* rows = detail->componentObjectModel();
    // The desk and the laptop, then the totals row.
    QTRY_COMPARE_WITH_TIMEOUT(rows->rowCount(), 3, ReplyTimeoutMs);
    QCOMPARE(rows->item(2, 2)->text(), QStringLiteral("TOTALES :"));
    QCOMPARE(rows->item(2, 3)->text(), QStringLiteral("220"));
    QVERIFY(ScreenshotTestSupport::save(_session->activeDeskWindow(),
                                        QStringLiteral("FormFixedAssetDepreciation-demo.png")));
}

QTEST_MAIN(tst_FixedAssetsClient)
#include "tst_fixedassetsclient.moc"
