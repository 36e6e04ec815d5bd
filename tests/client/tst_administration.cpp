#include "DKForeignComboField.h"
#include "DKRegularField.h"
#include "NKCentralWidget.h"
#include "NKClientMainPanel.h"
#include "NKClientTestSession.h"
#include "NKComponentBase.h"
#include "NKItemRoles.h"
#include "NKNavigationItems.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTreeView>
#include <QtTest>

#include <memory>

namespace {

constexpr int ReplyTimeoutMs = NKClientTestSession::ReplyTimeoutMs;
const QString NewLogin = QStringLiteral("maria");
const QString NewPassword = QStringLiteral("Maria-Clave-1");
constexpr int ReadColumn = 1;

} // namespace

// The administration of the whole client against the stand-in server: the
// administrator creates a user and grants it a form, the server's
// administrator gives the user a password, and the new user logs in and
// sees that form alone.
class tst_Administration : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();

    void newUserSeesOnlyTheGrantedForm();

private:
    // The form names of the navigation's system page, module by module.
    QStringList navigationForms() const;

    std::unique_ptr<NKClientTestSession> _session;
};

void tst_Administration::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    _session = std::make_unique<NKClientTestSession>();
    QString error;
    QVERIFY2(_session->enterWorkingFolder(NKClientTestSession::administrationForms(), &error),
             qPrintable(error));
}

void tst_Administration::cleanup()
{
    _session->finish();
}

void tst_Administration::cleanupTestCase()
{
    _session.reset();
}

QStringList tst_Administration::navigationForms() const
{
    QStringList forms;
    QStandardItemModel* area = _session->panel()->areaModel(QStringLiteral("AreaSystem"));
    for (int module = 0; area && module < area->rowCount(); ++module) {
        for (int form = 0; form < area->item(module)->rowCount(); ++form)
            forms << area->item(module)->child(form)->data(NKNavigationItems::NameRole).toString();
    }
    return forms;
}

void tst_Administration::newUserSeesOnlyTheGrantedForm()
{
    QString error;
    QVERIFY2(_session->logIn(QStringList(), &error), qPrintable(error));
    NKClientMainPanel* panel = _session->panel();
    // The administrator's navigation offers every form of the module.
    QVERIFY(navigationForms().contains(QStringLiteral("FormUser")));
    QVERIFY(navigationForms().contains(QStringLiteral("FormTaskScheduler")));

    // The administrator opens the users, types a new one of type "Usuario"
    // and gives it the task scheduler to read.
    panel->openComponent(QStringLiteral("FormUser"));
    NKComponentBase* users = panel->findComponent(QStringLiteral("FormUser"));
    QVERIFY(users);
    auto* type = users->findChild<DKForeignComboField*>(QStringLiteral("xfcType"));
    QTRY_COMPARE_WITH_TIMEOUT(type->count(), 3, ReplyTimeoutMs);
    QTest::keyClicks(users->findChild<QLineEdit*>(QStringLiteral("xpkUser")), QStringLiteral("30"));
    QTest::keyClicks(users->findChild<DKRegularField*>(QStringLiteral("xrfLogin")), NewLogin);
    type->setCurrentValue(QStringLiteral("3"));

    NKComponentBase* access = panel->findComponent(QStringLiteral("FormAccessComponent"));
    QVERIFY(access);
    auto* tree = qobject_cast<QStandardItemModel*>(
        access->findChild<QTreeView*>(QStringLiteral("tvwAccessComponent"))->model());
    QVERIFY(tree);
    const QString tasksTitle = panel->findComponent(QStringLiteral("FormTaskScheduler"))->title();
    QTRY_VERIFY_WITH_TIMEOUT(!tree->findItems(tasksTitle, Qt::MatchRecursive).isEmpty(), ReplyTimeoutMs);
    QStandardItem* tasks = tree->findItems(tasksTitle, Qt::MatchRecursive).first();
    tasks->parent()->child(tasks->row(), ReadColumn)->setData(true, NKItemRoles::ValueRole);
    QTest::mouseClick(users->findChild<QAbstractButton*>(QStringLiteral("pbtAccept")), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(
        _session->databaseValue(QStringLiteral("SELECT COUNT(*) FROM accAccessComponent WHERE codUser = 30"))
                .toInt()
            > 0,
        ReplyTimeoutMs);

    // The server's administrator gives the new user a password; the user
    // logs in on the client.
    QVERIFY(_session->setPassword(NewLogin, NewPassword));
    QVERIFY(_session->startClient(NewPassword, QStringLiteral("1"), NewLogin));
    QVERIFY(_session->waitForLogin());
    panel = _session->panel();
    QCOMPARE(panel->userLogin(), NewLogin);
    QCOMPARE(navigationForms(), QStringList{QStringLiteral("FormTaskScheduler")});
    QVERIFY(panel->hasReadAccess(QStringLiteral("FormTaskScheduler")));
    QVERIFY(!panel->hasEditAccess(QStringLiteral("FormTaskScheduler")));
    QVERIFY(!panel->hasReadAccess(QStringLiteral("FormUser")));
    QVERIFY(!panel->hasReadAccess(QStringLiteral("FormMessage")));
}

QTEST_MAIN(tst_Administration)
#include "tst_administration.moc"
