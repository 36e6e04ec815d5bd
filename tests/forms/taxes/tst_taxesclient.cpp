/*
 * Logs one complete client in to a demo server and keeps it for the whole run, so the forms are
 * tested side by side on the desk. Data crosses between forms in the invoice test: one form's
 * reply is rearranged into the request of another. The panel test takes the user's way instead,
 * from the search list to the click and the picture. Tests ask for the forms they need through
 * open(), while the session object holds the client.
 */
#include "NKCentralWidget.h"
#include "NKClientMainPanel.h"
#include "NKClientTestSession.h"
#include "NKComponentBase.h"
#include "NKFormWindow.h"
#include "NKItemRoles.h"
#include "QKSortFilterProxyModel.h"
#include "ScreenshotTestSupport.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStandardPaths>
#include <QtTest>

#include <memory>

namespace {

constexpr int ReplyTimeoutMs = NKClientTestSession::ReplyTimeoutMs;

const QStringList TaxForms = {"FormTaxAlgorithm", "FormTaxesConfig", "FormRetentionType",
                              "FormAuthorizationControl", "FormBillingSalesPlace",
                              "FormPurchasesLedger", "FormSalesLedger", "FormTicket"};

// The forms an installation's client holds for the taxes module.
QList<NKClientTestSession::Form> installedForms()
{
    // FormRegionConfig is installed along with the tax forms but is not in TaxForms, so the test
    // of the module's page does not look for it there.
    return NKClientTestSession::installedForms(TaxForms + QStringList{"FormRegionConfig"});
}

} // namespace

// The taxes module in the whole client, logged in to a server with the
// demo's tables and records: its forms on the module's page, each opening on
// the desk with the demo's records, and an invoice's control code computed
// from the authorization assigned to the demo's sales place, as the sales
// invoice computes it.
class tst_TaxesClient : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void moduleListsTheTaxForms();
    void formsOpenWithTheDemoRecords_data();
    void formsOpenWithTheDemoRecords();
    void invoiceGetsItsControlCode();
    void testPanelOnTheDesk();

private:
    // Callers check the pointer before using it.
    NKComponentBase* open(const QString& form) { return _session->openOnDesk(form); }

    // Created in initTestCase() and not together with the test object, because the standard paths
    // have to be switched to test mode first.
    std::unique_ptr<NKClientTestSession> _session;
};

void tst_TaxesClient::initTestCase()
{
    // Sends the standard locations to test directories, so the client does not read or write the
    // user's own files. It has to come before the session is built.
    QStandardPaths::setTestModeEnabled(true);
    _session = std::make_unique<NKClientTestSession>();
    QString error;
    QVERIFY2(_session->logInToDemo(installedForms(), &error), qPrintable(error));
}

void tst_TaxesClient::cleanupTestCase()
{
    // Ends the client before the application object goes away. If the session was never created,
    // this does nothing.
    _session.reset();
}

void tst_TaxesClient::moduleListsTheTaxForms()
{
    const QStringList listed = _session->panel()->moduleComponents(QStringLiteral("ModuleTaxes"));
    // Each tax form has to be listed, but further entries on the page are tolerated.
    for (const QString& form : TaxForms)
        QVERIFY2(listed.contains(form), qPrintable(form));
}

void tst_TaxesClient::formsOpenWithTheDemoRecords_data()
{
    // The counts are those of the demo's records, so a record added to the demo has to be counted
    // here as well.
    QTest::addColumn<QString>("form");
    QTest::addColumn<int>("records");
    QTest::newRow("algorithms") << "FormTaxAlgorithm" << 1;
    QTest::newRow("configuration") << "FormTaxesConfig" << 1;
    QTest::newRow("retention types") << "FormRetentionType" << 3;
    QTest::newRow("authorizations") << "FormAuthorizationControl" << 2;
    QTest::newRow("assignments") << "FormBillingSalesPlace" << 2;
    QTest::newRow("purchases ledger") << "FormPurchasesLedger" << 2;
    QTest::newRow("sales ledger") << "FormSalesLedger" << 2;
    QTest::newRow("air tickets") << "FormTicket" << 1;
}

void tst_TaxesClient::formsOpenWithTheDemoRecords()
{
    QFETCH(QString, form);
    NKComponentBase* component = open(form);
    QVERIFY(component);
    // The rows are counted in the search model, the list a user picks a record from.
    QTEST(component->componentSearchModel()->rowCount(), "records");
}

void tst_TaxesClient::invoiceGetsItsControlCode()
{
    NKComponentBase* assignments = open(QStringLiteral("FormBillingSalesPlace"));
    NKComponentBase* algorithms = open(QStringLiteral("FormTaxAlgorithm"));
    // This form has to open as well, although the test calls nothing on it.
    QVERIFY(open(QStringLiteral("FormAuthorizationControl")));
    QVERIFY(assignments && algorithms);
    // The invoices' authorization of sales place 1: key, number, bill type,
    // control key, algorithm, emission limit, end, next, closed, contingency.
    const QStringList authorization =
        assignments->processRequestExec("AuthorizationControlData", QStringList{"1", "1"})
            .toStringList();
    // The size is checked first because at() must not be given an index beyond the end.
    QCOMPARE(authorization.size(), 10);
    QCOMPARE(authorization.at(1), QString("29040011007"));
    QCOMPARE(authorization.at(7), QString("1503"));
    // Puts the reply into the order the algorithm form reads: items 4, 1 and 7 are the algorithm,
    // the authorization number and the next invoice number, then come tax number, date and amount,
    // and item 3, the key, goes last. With 29040011007 and 1503 this is the known invoice, so its
    // code comes out only if the demo's algorithm and key are right too.
    const QStringList invoice{authorization.at(4), authorization.at(1), authorization.at(7),
                              "4189179011", "20070702", "2500", authorization.at(3)};
    QCOMPARE(algorithms->processRequestExec("GenerateControlCode", invoice).toString(),
             QString("6A-DC-53-05-14"));
}

void tst_TaxesClient::testPanelOnTheDesk()
{
    NKComponentBase* algorithms = open(QStringLiteral("FormTaxAlgorithm"));
    QVERIFY(algorithms);
    const QKSortFilterProxyModel* search = algorithms->componentSearchModel();
    // Looks for the record with key 1. The match is exact, so a key such as 10 would not be taken
    // for it, and the search stops at the first hit.
    const QModelIndexList found = search->match(search->index(0, 0), NKItemRoles::ValueRole,
                                                QStringLiteral("1"), 1, Qt::MatchExactly);
    QCOMPARE(found.size(), 1);
    // The index comes from the search model itself, so it can be handed over as it is. The record
    // has to be opened before the click, because the panel needs an algorithm.
    algorithms->editSetupFromIndex(found.first());
    const QList<QPair<QString, QString>> typed{{"ledAuthorization", "29040011007"},
                                               {"ledNumber", "1503"},
                                               {"ledNIT", "4189179011"},
                                               {"ledNetTotal", "2500"},
                                               {"ledControlKey", "9rCB7Sv4X29d)5k7N%3ab89p-3(5[A"}};
    for (const auto& value : typed)
        algorithms->findChild<QLineEdit*>(value.first)->setText(value.second);
    algorithms->findChild<QDateEdit*>("dedDate")->setDate(QDate(2007, 7, 2));
    QTest::mouseClick(algorithms->findChild<QPushButton*>("pbtGenerate"), Qt::LeftButton);
    QCOMPARE(algorithms->findChild<QLineEdit*>("ledControlCode")->text(), QString("6A-DC-53-05-14"));

    // The desk activates the window once its events are through.
    const QMdiArea* area = _session->panel()->desk()->findChild<QMdiArea*>();
    // The active window may be null while events are pending, so it is tested before formIn() is
    // asked about it. The check is repeated until the time runs out.
    QTRY_VERIFY_WITH_TIMEOUT(area->activeSubWindow()
                                 && NKFormWindow::formIn(area->activeSubWindow()) == algorithms,
                             ReplyTimeoutMs);
    // Takes the whole subwindow and not just the form, which is why the wait above must have found
    // the right one active.
    QVERIFY(ScreenshotTestSupport::save(area->activeSubWindow(),
                                        QStringLiteral("FormTaxAlgorithm-desk.png")));
}

QTEST_MAIN(tst_TaxesClient)
#include "tst_taxesclient.moc"
