#include "DKForeignComboField.h"
#include "DKRegularField.h"
#include "NKCentralWidget.h"
#include "NKClientMainPanel.h"
#include "NKClientTestSession.h"
#include "NKComponentBase.h"
#include "NKItemRoles.h"
#include "NKNavigationItems.h"
#include "NKTestButtons.h"

#include <QHeaderView>
#include <QAction>
#include <QMdiArea>
#include <QMenu>
#include <QToolBox>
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
constexpr int WriteColumn = 2;
constexpr int DisableColumn = 3;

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
    void nextNewUserStartsWithoutRights();
    void moduleRowOpensItsConfigurationForms();
    void moduleRowWithoutConfigurationFormsWarns();
    void aUserIsPutInAGroupOnce();

private:
    // The administrator's user form with a new user of type "Usuario"
    // typed in, its rights tree built.
    NKComponentBase* typeNewUser(const QString& key, const QString& login);
    QStandardItemModel* accessTree() const;
    // The row of the task scheduler in the rights tree.
    QStandardItem* tasksRow() const;
    // The rights checked anywhere in the tree, as "title:column".
    QStringList checkedRights() const;

    // The form names of the navigation's system page, module by module.
    QStringList navigationForms() const;
    // Clicks the row of the administration module.
    void clickModuleRow();
    // The desk's log lines that hold the text.
    int logLines(const QString& text) const;

    std::unique_ptr<NKClientTestSession> _session;
};

void tst_Administration::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    _session = std::make_unique<NKClientTestSession>();
    QString error;
    QVERIFY2(_session->enterWorkingFolder(NKClientTestSession::administrationForms()
                                              + NKClientTestSession::databaseConfigurationForms(),
                                          &error),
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

NKComponentBase* tst_Administration::typeNewUser(const QString& key, const QString& login)
{
    NKClientMainPanel* panel = _session->panel();
    panel->openComponent(QStringLiteral("FormUser"));
    NKComponentBase* users = panel->findComponent(QStringLiteral("FormUser"));
    if (!users)
        return nullptr;
    auto* type = users->findChild<DKForeignComboField*>(QStringLiteral("xfcType"));
    if (!QTest::qWaitFor([type] { return type->count() == 3; }, ReplyTimeoutMs))
        return nullptr;
    QTest::keyClicks(users->findChild<QLineEdit*>(QStringLiteral("xpkUser")), key);
    QTest::keyClicks(users->findChild<DKRegularField*>(QStringLiteral("xrfLogin")), login);
    type->setCurrentValue(QStringLiteral("3"));
    if (!QTest::qWaitFor([this] { return tasksRow() != nullptr; }, ReplyTimeoutMs))
        return nullptr;
    return users;
}

QStandardItemModel* tst_Administration::accessTree() const
{
    NKComponentBase* access = _session->panel()->findComponent(QStringLiteral("FormAccessComponent"));
    auto* view = access ? access->findChild<QTreeView*>(QStringLiteral("tvwAccessComponent")) : nullptr;
    return view ? qobject_cast<QStandardItemModel*>(view->model()) : nullptr;
}

QStandardItem* tst_Administration::tasksRow() const
{
    QStandardItemModel* tree = accessTree();
    NKComponentBase* tasks = _session->panel()->findComponent(QStringLiteral("FormTaskScheduler"));
    const QList<QStandardItem*> found =
        tree && tasks ? tree->findItems(tasks->title(), Qt::MatchRecursive) : QList<QStandardItem*>();
    return found.isEmpty() ? nullptr : found.first();
}

QStringList tst_Administration::checkedRights() const
{
    QStringList checked;
    QStandardItemModel* tree = accessTree();
    for (int module = 0; tree && module < tree->rowCount(); ++module) {
        QList<QPair<QStandardItem*, QStandardItem*>> rows{{nullptr, tree->item(module)}};
        for (int form = 0; form < tree->item(module)->rowCount(); ++form)
            rows << qMakePair(tree->item(module), tree->item(module)->child(form));
        for (const auto& row : qAsConst(rows)) {
            for (int column = ReadColumn; column <= DisableColumn; ++column) {
                const QStandardItem* cell = row.first ? row.first->child(row.second->row(), column)
                                                      : tree->item(row.second->row(), column);
                if (cell && cell->data(NKItemRoles::ValueRole).toBool())
                    checked << QStringLiteral("%1:%2").arg(row.second->text()).arg(column);
            }
        }
    }
    return checked;
}

void tst_Administration::clickModuleRow()
{
    NKClientMainPanel* panel = _session->panel();
    QStandardItemModel* area = panel->areaModel(QStringLiteral("AreaSystem"));
    QVERIFY(area && area->rowCount() > 0);
    QTreeView* page = nullptr;
    for (QTreeView* view : panel->moduleToolBox()->findChildren<QTreeView*>()) {
        if (view->model() == area)
            page = view;
    }
    QVERIFY(page);
    panel->moduleToolBox()->setCurrentWidget(page);
    const QModelIndexList found = area->match(area->index(0, 0), NKNavigationItems::GroupRole,
                                              QStringLiteral("ModuleAdministration"), 1, Qt::MatchExactly);
    QCOMPARE(found.size(), 1);
    const QModelIndex module = found.first();
    QCOMPARE(module.data(Qt::ToolTipRole).toString(), QStringLiteral("Haga click para configurar el módulo"));
    QTest::mouseClick(page->viewport(), Qt::LeftButton, {}, page->visualRect(module).center());
}

int tst_Administration::logLines(const QString& text) const
{
    return _session->panel()->desk()->logModel()->findItems(text, Qt::MatchContains).size();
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
    NKComponentBase* users = typeNewUser(QStringLiteral("30"), NewLogin);
    QVERIFY(users);
    // The rights' headers are shown whole ("Deshabilitación").
    QTreeView* treeView = panel->findComponent(QStringLiteral("FormAccessComponent"))
                              ->findChild<QTreeView*>(QStringLiteral("tvwAccessComponent"));
    for (int column = ReadColumn; column <= DisableColumn; ++column)
        QVERIFY(treeView->columnWidth(column) >= treeView->header()->sectionSizeHint(column));
    QStandardItem* tasks = tasksRow();
    tasks->parent()->child(tasks->row(), ReadColumn)->setData(true, NKItemRoles::ValueRole);
    QVERIFY(NKTestButtons::pressAccept(users));
    QTRY_VERIFY_WITH_TIMEOUT(
        _session->databaseValue(QStringLiteral("SELECT COUNT(*) FROM accAccessComponent WHERE codUser = 30"))
                .toInt()
            > 0,
        ReplyTimeoutMs);
    // The module's row showed the right and stored none: the configuration
    // forms the administrator never chose stay closed to the user.
    QCOMPARE(_session->databaseValue(QStringLiteral("SELECT GROUP_CONCAT(C.fldName || ':' || A.fldRead || A.fldWrite) "
                                                    "FROM accAccessComponent A JOIN accComponent C "
                                                    "ON C.pkyComponent = A.codComponent WHERE A.codUser = 30"))
                 .toString(),
             QStringLiteral("FormTaskScheduler:10"));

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

void tst_Administration::nextNewUserStartsWithoutRights()
{
    QString error;
    QVERIFY2(_session->logIn(QStringList(), &error), qPrintable(error));
    // A first user, given the task scheduler to read and write.
    NKComponentBase* users = typeNewUser(QStringLiteral("30"), NewLogin);
    QVERIFY(users);
    QStandardItem* tasks = tasksRow();
    tasks->parent()->child(tasks->row(), WriteColumn)->setData(true, NKItemRoles::ValueRole);
    QVERIFY(!checkedRights().isEmpty());
    QVERIFY(NKTestButtons::pressAccept(users));
    const QString rights = QStringLiteral("SELECT COUNT(*) FROM accAccessComponent WHERE codUser = %1");
    QTRY_VERIFY_WITH_TIMEOUT(_session->databaseValue(rights.arg(30)).toInt() > 0, ReplyTimeoutMs);
    // The form shows a blank user once the save's answer is in.
    auto* login = users->findChild<DKRegularField*>(QStringLiteral("xrfLogin"));
    QTRY_VERIFY_WITH_TIMEOUT(login->text().isEmpty(), ReplyTimeoutMs);

    // The form is blank again for the next user: so is the tree, the
    // disable column included. Saved without touching the tree, that user
    // has no rights at all.
    NKComponentBase* next = typeNewUser(QStringLiteral("31"), QStringLiteral("pedro"));
    QVERIFY(next);
    QCOMPARE(checkedRights(), QStringList());
    QVERIFY(NKTestButtons::pressAccept(next));
    QTRY_COMPARE_WITH_TIMEOUT(
        _session->databaseValue(QStringLiteral("SELECT COUNT(*) FROM accUser WHERE pkyUser = 31")).toInt(), 1,
        ReplyTimeoutMs);
    QCOMPARE(_session->databaseValue(rights.arg(31)).toInt(), 0);
    QVERIFY(_session->databaseValue(rights.arg(30)).toInt() > 0);
}

void tst_Administration::moduleRowOpensItsConfigurationForms()
{
    QString error;
    QVERIFY2(_session->logIn(QStringList(), &error), qPrintable(error));
    NKClientMainPanel* panel = _session->panel();
    // The administration module has no form named after it but two of the
    // configuration kind: the click offers them.
    clickModuleRow();
    QMenu* menu = panel->configurationMenu();
    QTRY_VERIFY_WITH_TIMEOUT(menu->isVisible(), ReplyTimeoutMs);
    QStringList titles;
    QAction* databaseConfiguration = nullptr;
    for (QAction* action : menu->actions()) {
        titles << action->text();
        if (action->text() == QStringLiteral("Configuración BD"))
            databaseConfiguration = action;
    }
    QVERIFY2(databaseConfiguration, qPrintable(titles.join(", ")));
    databaseConfiguration->trigger();
    menu->hide();
    QVERIFY(panel->hasComponentWindow(QStringLiteral("FormDatabaseConfig")));
    QTRY_VERIFY_WITH_TIMEOUT(panel->findComponent(QStringLiteral("FormDatabaseConfig"))->isVisible(), ReplyTimeoutMs);
    // Its policies' names are shown whole.
    NKComponentBase* configuration = panel->findComponent(QStringLiteral("FormDatabaseConfig"));
    const QList<DKForeignComboField*> policies = configuration->findChildren<DKForeignComboField*>();
    QVERIFY(!policies.isEmpty());
    for (DKForeignComboField* policy : policies) {
        QTRY_VERIFY_WITH_TIMEOUT(policy->count() > 0, ReplyTimeoutMs);
        QVERIFY2(policy->width() >= policy->fontMetrics().horizontalAdvance(QStringLiteral("Paquetes del cliente")) + 16,
                 qPrintable(policy->objectName()));
    }
    QCOMPARE(logLines(QStringLiteral("no se encontró en _componentMap")), 0);
}

void tst_Administration::moduleRowWithoutConfigurationFormsWarns()
{
    QString error;
    QVERIFY2(_session->logIn(QStringList(), &error), qPrintable(error));
    QVERIFY(_session->changeDatabase(QStringLiteral("INSERT INTO accUser (pkyUser, fldLogin, codType) VALUES (40, 'rosa', 3)")));
    QVERIFY(_session->changeDatabase(QStringLiteral(
        "INSERT INTO accAccessComponent (codUser, codComponent, fldRead, fldWrite, fldDisable) "
        "SELECT 40, pkyComponent, 1, 0, 0 FROM accComponent WHERE fldName = 'FormTaskScheduler'")));
    QVERIFY(_session->setPassword(QStringLiteral("rosa"), NewPassword));
    QVERIFY(_session->startClient(NewPassword, QStringLiteral("1"), QStringLiteral("rosa")));
    QVERIFY(_session->waitForLogin());
    // Rosa may open no configuration form of the module: a clear warning,
    // and no window.
    clickModuleRow();
    QTRY_COMPARE_WITH_TIMEOUT(logLines(QStringLiteral("no tiene formularios de configuración")), 1, ReplyTimeoutMs);
    QCOMPARE(logLines(QStringLiteral("_componentMap")), 0);
    QVERIFY(!_session->panel()->configurationMenu()->isVisible());
    QVERIFY(_session->panel()->desk()->findChild<QMdiArea*>()->subWindowList().isEmpty());
}

// The administrator puts a user in a group she already belongs to: the form
// says so and nothing is saved; another user goes in.
void tst_Administration::aUserIsPutInAGroupOnce()
{
    QString error;
    QVERIFY2(_session->logIn(QStringList(), &error), qPrintable(error));
    for (const char* sql : {"INSERT INTO accUser (pkyUser, fldLogin, codType) VALUES (50, 'lucia', 3), (51, 'tomas', 3)",
                            "INSERT INTO accGroup (pkyGroup, fldName, fldPrivate) VALUES (50, 'caja', 0)",
                            "INSERT INTO accUserGroup (codUser, codGroup) VALUES (50, 50)"})
        QVERIFY2(_session->changeDatabase(QString::fromLatin1(sql)), sql);
    NKClientMainPanel* panel = _session->panel();
    panel->openComponent(QStringLiteral("FormUserGroup"));
    NKComponentBase* members = panel->findComponent(QStringLiteral("FormUserGroup"));
    QVERIFY(members);
    auto* user = members->findChild<DKForeignComboField*>(QStringLiteral("xfcUser"));
    auto* group = members->findChild<DKForeignComboField*>(QStringLiteral("xfcGroup"));
    QVERIFY(user && group);
    const QString count = QStringLiteral("SELECT COUNT(*) FROM accUserGroup WHERE codGroup = 50");
    const auto putIn = [&](const QString& login) {
        QVERIFY(QMetaObject::invokeMethod(members, "functionAddRecord"));
        QTRY_VERIFY_WITH_TIMEOUT(user->findText(login) >= 0 && group->findText(QStringLiteral("caja")) >= 0,
                                 ReplyTimeoutMs);
        user->setCurrentIndex(user->findText(login));
        group->setCurrentIndex(group->findText(QStringLiteral("caja")));
        QVERIFY(NKTestButtons::pressAccept(members));
    };

    QSignalSpy told(members, &NKComponentBase::addLogEntry);
    putIn(QStringLiteral("lucia"));
    QTRY_VERIFY_WITH_TIMEOUT(!told.isEmpty(), ReplyTimeoutMs);
    QCOMPARE(told.first().first().toString(),
             QStringLiteral("lucia ya pertenece al grupo caja: un usuario está una sola vez en cada grupo."));
    QCOMPARE(_session->databaseValue(count).toInt(), 1);

    putIn(QStringLiteral("tomas"));
    QTRY_COMPARE_WITH_TIMEOUT(_session->databaseValue(count).toInt(), 2, ReplyTimeoutMs);
}

QTEST_MAIN(tst_Administration)
#include "tst_administration.moc"
