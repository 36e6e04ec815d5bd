#include "DKRegularField.h"
#include "DKTextField.h"
#include "NKClientMainPanel.h"
#include "NKClientTestSession.h"
#include "NKComponentBase.h"
#include "NKComponentCommandBar.h"
#include "NKFormWindow.h"
#include "NKShownKeys.h"
#include "NKItemRoles.h"
#include "NKTestButtons.h"
#include "NKTestMessageBoxes.h"
#include "QKSortFilterProxyModel.h"
#include "ScreenshotTestSupport.h"

#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QtTest>

#include <memory>

namespace {

constexpr int ReplyTimeoutMs = NKClientTestSession::ReplyTimeoutMs;
const QString discardQuestion = QString::fromUtf8("¿Descartar los cambios?");

QStringList names(const char* list)
{
    return QString::fromLatin1(list).split(QLatin1Char(','), Qt::SkipEmptyParts);
}

QList<NKClientTestSession::Form> installedForms()
{
    const QStringList forms{"FormFixedAssetCategory", "FormFixedAssetClassification", "FormFixedAsset",
                            "FormFixedAssetMovement", "FormFixedAssetDepreciation",
                            "FormFixedAssetDepreciationDetail", "FormFixedAssetValueUpdate",
                            "FormFixedAssetValueUpdateDetail", "FormCompany", "FormPerson",
                            "FormExchangeRate", "FormExchangeRateDetail", "FormExchangeRateSalesDetail"};
    return NKClientTestSession::installedForms(forms + names(STANDIN_INVENTORY_FORMS) + names(STANDIN_OUTSIDE_FORMS)
                                               + names(STANDIN_FIXEDASSETS_FORMS) + names(STANDIN_ACCOUNTING_FORMS))
        + NKClientTestSession::administrationForms();
}

} // namespace

// The fixed-assets module in the whole client, logged in to a server with
// the demo's records: the module lists its forms, an asset of the demo is
// corrected and saved from the desk, and the register answers the demo's
// assets to a depreciation run; the demo's depreciation run shows its
// assets and its total. Typed work is never lost without a question: not
// by a new record, not by Esc in the description, not by leaving the
// program; a new asset's grey accept says why.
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
    void newRecordAsksBeforeReplacingTypedWork();
    void escapeInTheDescriptionKeepsItsText();
    // Last: leaving ends the client.
    void leavingAsksNamingTheFormsWithTypedWork();

private:
    // The demo's second asset on the desk, with text typed into its warranty
    // by keys in the active client window; the field.
    DKRegularField* typeIntoAsset(NKComponentBase* asset);

    std::unique_ptr<NKClientTestSession> _session;
    std::unique_ptr<NKTestMessageBoxes> _boxes;
};

void tst_FixedAssetsClient::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    _session = std::make_unique<NKClientTestSession>();
    QString error;
    QVERIFY2(_session->logInToDemo(installedForms(), &error), qPrintable(error));
    _boxes = std::make_unique<NKTestMessageBoxes>();
}

void tst_FixedAssetsClient::cleanupTestCase()
{
    _session.reset();
    _boxes.reset();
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
    // The run's rate sheet by its date and its context by its name.
    QCOMPARE(NKShownKeys::of(run, {"xftExchangeRate", "xftContext"}), (QStringList{"2021-01-04", "Sin contexto"}));
}

DKRegularField* tst_FixedAssetsClient::typeIntoAsset(NKComponentBase* asset)
{
    const QKSortFilterProxyModel* search = asset->componentSearchModel();
    if (!QTest::qWaitFor([search] { return search->rowCount() == 2; }, ReplyTimeoutMs))
        return nullptr;
    const QModelIndexList found =
        search->match(search->index(0, 0), NKItemRoles::ValueRole, QStringLiteral("2"), 1, Qt::MatchExactly);
    if (found.size() != 1)
        return nullptr;
    asset->editSetupFromIndex(found.first());
    auto* warranty = asset->findChild<DKRegularField*>(QStringLiteral("xrfWarranty"));
    if (!warranty || !warranty->isVisible())
        return nullptr;
    // The user works in the client's window: it is the active one (a
    // message box answered before may have taken that from it).
    NKClientMainPanel* panel = _session->panel();
    panel->activateWindow();
    if (!QTest::qWaitForWindowActive(panel))
        return nullptr;
    QTest::mouseClick(warranty, Qt::LeftButton);
    warranty->selectAll();
    QTest::keyClicks(warranty, QStringLiteral("720"));
    return warranty;
}

// Nuevo over a typed asset asks first; declined, the asset and what was
// typed stay. Agreed, the new asset's accept stays grey and the bar says
// why, as does the button.
void tst_FixedAssetsClient::newRecordAsksBeforeReplacingTypedWork()
{
    NKComponentBase* asset = _session->openOnDesk(QStringLiteral("FormFixedAsset"));
    QVERIFY(asset);
    DKRegularField* warranty = typeIntoAsset(asset);
    QVERIFY(warranty);
    QCOMPARE(warranty->text(), QStringLiteral("720"));
    auto* add = asset->findChild<QAbstractButton*>(QStringLiteral("pbtAdd"));
    QVERIFY(add && add->isVisible() && add->isEnabled());

    const int asked = _boxes->shown().size();
    _boxes->answer(QMessageBox::Cancel);
    QTest::mouseClick(add, Qt::LeftButton);
    QTRY_COMPARE(_boxes->shown().size(), asked + 1);
    QCOMPARE(_boxes->shown().last().text, discardQuestion);
    QCOMPARE(asset->componentCurrentAction(), int(NKComponentBase::Editing));
    QCOMPARE(warranty->text(), QStringLiteral("720"));

    _boxes->answer(QMessageBox::Ok);
    QTest::mouseClick(add, Qt::LeftButton);
    QTRY_COMPARE(_boxes->shown().size(), asked + 2);
    QTRY_COMPARE(asset->componentCurrentAction(), int(NKComponentBase::Adding));
    auto* bar = asset->findChild<NKComponentCommandBar*>(QString(), Qt::FindDirectChildrenOnly);
    QVERIFY(bar);
    QVERIFY(!bar->pbtAccept->isEnabled());
    QVERIFY2(bar->lblState->text().contains(QStringLiteral("Movimiento de Activo Fijo")),
             qPrintable(bar->lblState->text()));
    QCOMPARE(bar->pbtAccept->toolTip(), bar->lblState->text());
    QVERIFY(ScreenshotTestSupport::save(_session->activeDeskWindow(), QStringLiteral("FormFixedAsset-new.png")));
    QCOMPARE(_boxes->unexpected(), 0);
}

// Esc typed in the description asks before the form closes; declined, the
// description keeps its text.
void tst_FixedAssetsClient::escapeInTheDescriptionKeepsItsText()
{
    NKComponentBase* asset = _session->openOnDesk(QStringLiteral("FormFixedAsset"));
    QVERIFY(asset);
    QVERIFY(typeIntoAsset(asset));
    auto* description = asset->findChild<DKTextField*>(QStringLiteral("xtfDescription"));
    QVERIFY(description && description->isVisible());
    QTest::mouseClick(description->viewport(), Qt::LeftButton);
    QTest::keyClick(description, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(description, QStringLiteral(" Revisado"));
    const QString typed = description->toPlainText();
    QVERIFY(typed.endsWith(QStringLiteral(" Revisado")));

    const int asked = _boxes->shown().size();
    _boxes->answer(QMessageBox::Cancel);
    QTest::keyClick(description, Qt::Key_Escape);
    QTRY_COMPARE(_boxes->shown().size(), asked + 1);
    QCOMPARE(_boxes->shown().last().text, discardQuestion);
    QCOMPARE(description->toPlainText(), typed);
    QVERIFY(_session->panel()->hasComponentWindow(QStringLiteral("FormFixedAsset")));
    QCOMPARE(_boxes->unexpected(), 0);
}

// Salir with typed work asks first, naming the form that holds it;
// declined, the client and the work stay; agreed, the client closes.
void tst_FixedAssetsClient::leavingAsksNamingTheFormsWithTypedWork()
{
    NKComponentBase* asset = _session->openOnDesk(QStringLiteral("FormFixedAsset"));
    QVERIFY(asset);
    DKRegularField* warranty = typeIntoAsset(asset);
    QVERIFY(warranty);
    NKClientMainPanel* panel = _session->panel();
    QAction* leave = nullptr;
    for (QAction* action : panel->menuBar()->actions()) {
        if (action->text() == QStringLiteral("&Salir"))
            leave = action;
    }
    QVERIFY(leave);
    const QPoint onLeave = panel->menuBar()->actionGeometry(leave).center();

    const int asked = _boxes->shown().size();
    _boxes->answer(QMessageBox::Cancel);
    QTest::mouseClick(panel->menuBar(), Qt::LeftButton, {}, onLeave);
    QTRY_COMPARE(_boxes->shown().size(), asked + 1);
    const QString question = _boxes->shown().last().text;
    QVERIFY2(question.contains(asset->title()) && question.endsWith(discardQuestion), qPrintable(question));
    QVERIFY(panel->isVisible());
    QCOMPARE(warranty->text(), QStringLiteral("720"));

    _boxes->answer(QMessageBox::Ok);
    QTest::mouseClick(panel->menuBar(), Qt::LeftButton, {}, onLeave);
    QTRY_COMPARE(_boxes->shown().size(), asked + 2);
    QTRY_VERIFY(!panel->isVisible());
    QCOMPARE(_boxes->unexpected(), 0);
}

QTEST_MAIN(tst_FixedAssetsClient)
#include "tst_fixedassetsclient.moc"
