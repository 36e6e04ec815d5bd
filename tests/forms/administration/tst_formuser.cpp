#include "DKForeignComboField.h"
#include "DKForeignTextField.h"
#include "DKRegularField.h"
#include "NKCentralWidget.h"
#include "NKClientMainPanel.h"
#include "NKClientTestSession.h"
#include "NKComponentBase.h"
#include "NKItemRoles.h"
#include "NKLogRecorder.h"
#include "NKTestButtons.h"
#include "QKSortFilterProxyModel.h"
#include "ScreenshotTestSupport.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTreeView>
#include <QtTest>

#include <memory>

namespace {

constexpr int ReplyTimeoutMs = NKClientTestSession::ReplyTimeoutMs;
const QString UserForm = QStringLiteral("FormUser");
const QString AccessForm = QStringLiteral("FormAccessComponent");
const QString ModuleTitle = QStringLiteral("Administración");

// The rights tree of the access tab: its columns, and the roles of a row's
// first item besides the form's key.
enum TreeColumn { ReadColumn = 1, WriteColumn = 2, DisableColumn = 3 };
enum TreeRole { ModuleRole = Qt::UserRole + 1, RecordRole = Qt::UserRole + 2, ChangeRole = Qt::UserRole + 3 };

} // namespace

// The user form and its access tab in a client logged in to the stand-in
// server: a new user saved with its private group and its rights, the
// rights tree and its check rules, an edited user's changed rights, a
// deleted user's group, and the secrets the form keeps to itself.
class tst_FormUser : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void answersItsColumnsAndTheSelectedType();
    void accessTabFollowsTheType_data();
    void accessTabFollowsTheType();
    void treeShowsTheModulesAndTheirForms();
    void checkRules_data();
    void checkRules();
    void newUserIsSavedWithItsGroupAndRights();
    void userOfAnotherTypeGetsNoRights();
    void editedRightsAreMarked();
    void deletedUserTakesItsGroupAlong();
    void editedUserKeepsKeysOfFormsNotLoaded();
    void refusedSaveTellsWhy_data();
    void refusedSaveTellsWhy();
    void neverShowsNorLogsASecret();

private:
    // Opens the form on the desk, ready for a new user, with its tree built.
    void openForNewUser();
    // Types the code, login and type of a new user.
    void typeNewUser(const QString& code, const QString& login, const QString& type);
    // Puts the form in editing on the browsed user of that login.
    void editUser(const QString& login);
    void accept();
    DKForeignTextField* keyField(const QString& name) const;
    QStandardItem* moduleRow() const;
    QStandardItem* formRow(const QString& name) const;
    bool right(const QStandardItem* row, int column) const;
    void setRight(const QStandardItem* row, int column, bool on);
    QString formKey(const QString& name) const;
    int accessTabIndex() const;

    std::unique_ptr<NKClientTestSession> _session;
    NKClientMainPanel* _panel = nullptr;
    NKComponentBase* _users = nullptr;
    NKComponentBase* _access = nullptr;
    QStandardItemModel* _tree = nullptr;
};

void tst_FormUser::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    _session = std::make_unique<NKClientTestSession>();
    QString error;
    QVERIFY2(_session->enterWorkingFolder(NKClientTestSession::administrationForms(), &error),
             qPrintable(error));
}

void tst_FormUser::cleanupTestCase()
{
    _session.reset();
}

void tst_FormUser::init()
{
    QString error;
    QVERIFY2(_session->logIn(QStringList(), &error), qPrintable(error));
    _panel = _session->panel();
    _users = _panel->findComponent(UserForm);
    _access = _panel->findComponent(AccessForm);
    QVERIFY(_users);
    QVERIFY(_access);
}

void tst_FormUser::cleanup()
{
    _users = nullptr;
    _access = nullptr;
    _tree = nullptr;
    _panel = nullptr;
    _session->finish();
}

void tst_FormUser::openForNewUser()
{
    _panel->openComponent(UserForm);
    QVERIFY(_panel->hasComponentWindow(UserForm));
    auto* type = _users->findChild<DKForeignComboField*>(QStringLiteral("xfcType"));
    QTRY_VERIFY_WITH_TIMEOUT(type->count() == 3, ReplyTimeoutMs);
    // The access tab is built with the user form.
    auto* view = _access->findChild<QTreeView*>(QStringLiteral("tvwAccessComponent"));
    QVERIFY(view);
    _tree = qobject_cast<QStandardItemModel*>(view->model());
    QVERIFY(_tree);
    QTRY_VERIFY_WITH_TIMEOUT(moduleRow() != nullptr, ReplyTimeoutMs);
}

void tst_FormUser::typeNewUser(const QString& code, const QString& login, const QString& type)
{
    auto* loginField = _users->findChild<DKRegularField*>(QStringLiteral("xrfLogin"));
    QVERIFY(loginField->isEnabled());
    // The code of a user is given, not drawn by the server.
    QTest::keyClicks(_users->findChild<QLineEdit*>(QStringLiteral("xpkUser")), code);
    QTest::keyClicks(loginField, login);
    _users->findChild<DKForeignComboField*>(QStringLiteral("xfcType"))->setCurrentValue(type);
}

void tst_FormUser::editUser(const QString& login)
{
    openForNewUser();
    QStandardItemModel* browsed = _users->componentSetModel();
    QTRY_VERIFY_WITH_TIMEOUT(browsed->rowCount() > 0, ReplyTimeoutMs);
    const int loginColumn = 2;
    for (int row = 0; row < browsed->rowCount(); ++row) {
        if (browsed->item(row, loginColumn)->data(NKItemRoles::ValueRole).toString() == login) {
            QSignalSpy loaded(_access->componentObjectModel(), &QAbstractItemModel::rowsInserted);
            _users->editSetupFromIndex(_users->componentSearchModel()->mapFromSource(browsed->index(row, 0)));
            return;
        }
    }
    QFAIL(qPrintable(QStringLiteral("no browsed user %1").arg(login)));
}

void tst_FormUser::accept()
{
    QVERIFY(NKTestButtons::pressAccept(_users));
}

DKForeignTextField* tst_FormUser::keyField(const QString& name) const
{
    return _users->findChild<DKForeignTextField*>(name);
}

QStandardItem* tst_FormUser::moduleRow() const
{
    const QList<QStandardItem*> found = _tree->findItems(ModuleTitle);
    return found.isEmpty() ? nullptr : found.first();
}

QStandardItem* tst_FormUser::formRow(const QString& name) const
{
    QStandardItem* module = moduleRow();
    NKComponentBase* form = _panel->findComponent(name);
    for (int row = 0; module && form && row < module->rowCount(); ++row) {
        if (module->child(row)->text() == form->title())
            return module->child(row);
    }
    return nullptr;
}

bool tst_FormUser::right(const QStandardItem* row, int column) const
{
    const QStandardItem* parent = row->parent() ? row->parent() : _tree->invisibleRootItem();
    return parent->child(row->row(), column)->data(NKItemRoles::ValueRole).toBool();
}

void tst_FormUser::setRight(const QStandardItem* row, int column, bool on)
{
    const QStandardItem* parent = row->parent() ? row->parent() : _tree->invisibleRootItem();
    parent->child(row->row(), column)->setData(on, NKItemRoles::ValueRole);
}

QString tst_FormUser::formKey(const QString& name) const
{
    return _session
        ->databaseValue(QStringLiteral("SELECT pkyComponent FROM accComponent WHERE fldName = '%1'").arg(name))
        .toString();
}

int tst_FormUser::accessTabIndex() const
{
    return _users->detailTab() ? _users->detailTab()->indexOf(_access) : -1;
}

void tst_FormUser::answersItsColumnsAndTheSelectedType()
{
    QCOMPARE(_users->componentType(), int(NKComponentBase::Register));
    QCOMPARE(_users->dbTable(), QStringLiteral("accUser"));
    QCOMPARE(_users->title(), QStringLiteral("Usuario"));
    QCOMPARE(_users->processRequestExec(QStringLiteral("FLDKey"), QVariant()).toString(),
             QStringLiteral("pkyUser"));
    QCOMPARE(_users->processRequestExec(QStringLiteral("FLDLogin"), QVariant()).toString(),
             QStringLiteral("fldLogin"));
    QCOMPARE(_users->processRequestExec(QStringLiteral("FLDWarehouse"), QVariant()).toString(),
             QStringLiteral("codWarehouse"));
    QVERIFY(!_users->processRequestExec(QStringLiteral("Otra"), QVariant()).isValid());

    openForNewUser();
    auto* type = _users->findChild<DKForeignComboField*>(QStringLiteral("xfcType"));
    type->setCurrentValue(QStringLiteral("2"));
    // The key, not the label.
    QCOMPARE(type->currentText(), QStringLiteral("Supervisor"));
    QCOMPARE(_users->processRequestExec(QStringLiteral("Type"), QVariant()).toString(),
             QStringLiteral("2"));
}

void tst_FormUser::accessTabFollowsTheType_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("administrator") << "1" << false;
    QTest::newRow("supervisor") << "2" << false;
    QTest::newRow("user") << "3" << true;
    QTest::newRow("none") << "" << false;
}

void tst_FormUser::accessTabFollowsTheType()
{
    QFETCH(QString, type);
    QFETCH(bool, enabled);
    openForNewUser();
    QVERIFY(accessTabIndex() >= 0);
    auto* combo = _users->findChild<DKForeignComboField*>(QStringLiteral("xfcType"));
    // From the opposite state, so that the change is the combo's.
    combo->setCurrentValue(enabled ? QStringLiteral("1") : QStringLiteral("3"));
    QCOMPARE(_users->detailTab()->isTabEnabled(accessTabIndex()), !enabled);
    if (type.isEmpty())
        combo->setCurrentIndex(-1);
    else
        combo->setCurrentValue(type);
    QCOMPARE(_users->detailTab()->isTabEnabled(accessTabIndex()), enabled);
}

void tst_FormUser::treeShowsTheModulesAndTheirForms()
{
    openForNewUser();
    QStandardItemModel* tree = _tree;
    QCOMPARE(tree->columnCount(), 4);
    QCOMPARE(tree->horizontalHeaderItem(1)->text(), QStringLiteral("Lectura"));
    QCOMPARE(tree->horizontalHeaderItem(3)->text(), QStringLiteral("Deshabilitación"));
    QStandardItem* module = moduleRow();
    // One row for the module, whatever other modules the installation has.
    QCOMPARE(tree->findItems(ModuleTitle).size(), 1);
    QCOMPARE(module->data(ModuleRole).toString(),
             QStringLiteral("ModuleAdministration"));
    // The module row stands for no form of its own.
    QCOMPARE(module->data(NKItemRoles::ValueRole).toString(), QString());

    QStringList children;
    for (int row = 0; row < module->rowCount(); ++row)
        children << module->child(row)->text();
    // Loaded forms only, detail forms never.
    QVERIFY2(children.contains(QStringLiteral("Usuario")), qPrintable(children.join(',')));
    QVERIFY(children.contains(QStringLiteral("Mensaje")));
    QVERIFY(children.contains(QStringLiteral("Tareas")));
    QVERIFY(!children.contains(QStringLiteral("Accesos X Componente")));
    QVERIFY(!children.contains(QStringLiteral("Usuarios Destinatarios")));
    QCOMPARE(formRow(QStringLiteral("FormMessage"))->data(NKItemRoles::ValueRole).toString(),
             formKey(QStringLiteral("FormMessage")));
    QVERIFY(!formRow(QStringLiteral("FormMessage"))->isEditable());

    // A new user's screenshot, with the rights tab.
    auto* type = _users->findChild<DKForeignComboField*>(QStringLiteral("xfcType"));
    type->setCurrentValue(QStringLiteral("3"));
    _users->detailTab()->setCurrentIndex(accessTabIndex());
    QMdiSubWindow* window = _panel->desk()->findChild<QMdiArea*>()->activeSubWindow();
    QVERIFY(window);
    window->resize(640, 560);
    QVERIFY(ScreenshotTestSupport::save(window, QStringLiteral("FormUser.png")));
}

void tst_FormUser::checkRules_data()
{
    // A change on the form row of the messages or on the module row, from a
    // start where every right of both rows is on or off, and the rights
    // each row has after the rules ran, as read, write, disable.
    QTest::addColumn<bool>("startOn");
    QTest::addColumn<bool>("onModule");
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("value");
    QTest::addColumn<QList<bool>>("form");
    QTest::addColumn<QList<bool>>("module");
    using R = QList<bool>;
    // The module row shows what its forms have.
    QTest::newRow("read on a form shows on its module")
        << false << false << 1 << true << R{true, false, false} << R{true, false, false};
    QTest::newRow("no read on a form, no write on it")
        << true << false << 1 << false << R{false, false, true} << R{true, true, true};
    QTest::newRow("no read on the module, no right below it")
        << true << true << 1 << false << R{false, false, false} << R{false, false, false};
    QTest::newRow("write on a form reads it, and shows on its module")
        << false << false << 2 << true << R{true, true, false} << R{true, true, false};
    QTest::newRow("disable on a form reads it, and shows on its module")
        << false << false << 3 << true << R{true, false, true} << R{true, false, true};
    QTest::newRow("write on the module writes every form of it")
        << false << true << 2 << true << R{true, true, false} << R{true, true, false};
    QTest::newRow("read on the module reads every form of it")
        << false << true << 1 << true << R{true, false, false} << R{true, false, false};
}

void tst_FormUser::checkRules()
{
    QFETCH(bool, startOn);
    QFETCH(bool, onModule);
    QFETCH(int, column);
    QFETCH(bool, value);
    QFETCH(QList<bool>, form);
    QFETCH(QList<bool>, module);
    openForNewUser();
    QStandardItem* messages = formRow(QStringLiteral("FormMessage"));
    QStandardItem* tasks = formRow(QStringLiteral("FormTaskScheduler"));
    QStandardItem* moduleItem = moduleRow();
    QVERIFY(messages && tasks && moduleItem);
    {
        // The start, set apart from the rules.
        QSignalBlocker quiet(_tree);
        for (QStandardItem* row : {messages, tasks, moduleItem}) {
            for (int right = 1; right <= 3; ++right)
                setRight(row, right, startOn);
        }
    }
    setRight(onModule ? moduleItem : messages, column, value);
    QCOMPARE((QList<bool>{right(messages, 1), right(messages, 2), right(messages, 3)}), form);
    QCOMPARE((QList<bool>{right(moduleItem, 1), right(moduleItem, 2), right(moduleItem, 3)}), module);
    // A change on the module is the change of every form below it.
    if (onModule)
        QCOMPARE((QList<bool>{right(tasks, 1), right(tasks, 2), right(tasks, 3)}), form);
    // Rows of a new user carry no change marks.
    QVERIFY(messages->data(ChangeRole).toString().isEmpty());
}

void tst_FormUser::newUserIsSavedWithItsGroupAndRights()
{
    openForNewUser();
    typeNewUser(QStringLiteral("20"), QStringLiteral("obrien"), QStringLiteral("3"));
    // Write on the messages reads them: one rights row, none for the module.
    setRight(formRow(QStringLiteral("FormMessage")), WriteColumn, true);
    setRight(formRow(QStringLiteral("FormMessage")), DisableColumn, false);
    accept();

    QTRY_VERIFY_WITH_TIMEOUT(
        _session->databaseValue(QStringLiteral("SELECT codType FROM accUser WHERE fldLogin = 'obrien'")).toInt()
            == 3,
        ReplyTimeoutMs);
    const QString user =
        _session->databaseValue(QStringLiteral("SELECT pkyUser FROM accUser WHERE fldLogin = 'obrien'")).toString();
    // Its private group, named after the login taken as a literal.
    const QString group = _session
                              ->databaseValue(QStringLiteral("SELECT fldPrivate || '/' || fldDescription "
                                                             "FROM accGroup WHERE fldName = 'obrien'"))
                              .toString();
    // The quoted description the form sends is stored as its text.
    QCOMPARE(group, QStringLiteral("1/Autogenerado"));
    // The server's record of what it received may follow its write.
    const QString userSave = QStringLiteral("<RuradaDBInsert ObjectType=\"Component\" ObjectName=\"FormUser\"");
    QTRY_VERIFY_WITH_TIMEOUT(!_session->received(userSave).isEmpty(), ReplyTimeoutMs);
    const QString save = _session->received(userSave).last();
    const int userInsert = save.indexOf(QStringLiteral("accUser"));
    const int groupInsert = save.indexOf(QStringLiteral("accGroup"));
    QVERIFY2(userInsert >= 0 && groupInsert > userInsert, qPrintable(save));
    // The login as a literal, in the group form's columns.
    QVERIFY2(save.indexOf(QStringLiteral("<Fields>pkyGroup,fldName,fldPrivate,fldDescription,"), groupInsert)
                 > groupInsert,
             qPrintable(save));
    QVERIFY2(save.indexOf(QStringLiteral("<Values>NULL|'obrien'|1|"), groupInsert) > groupInsert, qPrintable(save));

    // One rights row per form with read or write, no other.
    const auto rights = [this, &user](const QString& form) {
        return _session
            ->databaseValue(QStringLiteral("SELECT fldRead || fldWrite || fldDisable FROM accAccessComponent "
                                           "WHERE codUser = %1 AND codComponent = %2")
                                .arg(user, formKey(form)))
            .toString();
    };
    QCOMPARE(_session->databaseValue(QStringLiteral("SELECT COUNT(*) FROM accAccessComponent WHERE codUser = %1")
                                         .arg(user))
                 .toInt(),
             1);
    QCOMPARE(rights(QStringLiteral("FormMessage")), QStringLiteral("110"));
}

void tst_FormUser::userOfAnotherTypeGetsNoRights()
{
    openForNewUser();
    typeNewUser(QStringLiteral("21"), QStringLiteral("sara"), QStringLiteral("3"));
    setRight(formRow(QStringLiteral("FormMessage")), ReadColumn, true);
    _users->findChild<DKForeignComboField*>(QStringLiteral("xfcType"))->setCurrentValue(QStringLiteral("2"));
    accept();
    QTRY_COMPARE_WITH_TIMEOUT(
        _session->databaseValue(QStringLiteral("SELECT codType FROM accUser WHERE fldLogin = 'sara'")).toInt(), 2,
        ReplyTimeoutMs);
    QCOMPARE(_session->databaseValue(QStringLiteral("SELECT COUNT(*) FROM accAccessComponent")).toInt(), 0);
}

void tst_FormUser::editedRightsAreMarked()
{
    QVERIFY(_session->changeDatabase(QStringLiteral("INSERT INTO accUser (fldLogin, codType) VALUES ('ana', 3)")));
    const QString ana =
        _session->databaseValue(QStringLiteral("SELECT pkyUser FROM accUser WHERE fldLogin = 'ana'")).toString();
    // The messages to write, and the module to read (its configuration
    // forms).
    QVERIFY(_session->changeDatabase(
        QStringLiteral("INSERT INTO accAccessComponent (codUser, codComponent, fldRead, fldWrite, fldDisable) "
                       "SELECT %1, pkyComponent, 1, fldName = 'FormMessage', 0 FROM accComponent "
                       "WHERE fldName = 'FormMessage' OR (fldModuleName = 'ModuleAdministration' "
                       "AND fldName LIKE '%Config')")
            .arg(ana)));
    editUser(QStringLiteral("ana"));
    QStandardItem* messages = formRow(QStringLiteral("FormMessage"));
    QStandardItem* tasks = formRow(QStringLiteral("FormTaskScheduler"));
    // The rights of the records, loaded into the tree.
    QTRY_VERIFY_WITH_TIMEOUT(right(messages, WriteColumn), ReplyTimeoutMs);
    QCOMPARE(messages->data(RecordRole).toString(), QStringLiteral("R"));
    QVERIFY(right(moduleRow(), ReadColumn));
    QVERIFY(!right(tasks, ReadColumn));
    QVERIFY(!_users->findChild<DKRegularField*>(QStringLiteral("xrfLogin"))->isEnabled());

    setRight(messages, ReadColumn, false);
    setRight(tasks, ReadColumn, true);
    QCOMPARE(messages->data(ChangeRole).toString(), QStringLiteral("D"));
    QCOMPARE(tasks->data(ChangeRole).toString(), QStringLiteral("I"));
    // Unchecked again, the form without a record has nothing to change.
    setRight(tasks, ReadColumn, false);
    QVERIFY(tasks->data(ChangeRole).toString().isEmpty());
}

void tst_FormUser::deletedUserTakesItsGroupAlong()
{
    QVERIFY(_session->changeDatabase(QStringLiteral("INSERT INTO accUser (fldLogin, codType) VALUES ('luis', 3);")));
    QVERIFY(_session->changeDatabase(QStringLiteral(
        "INSERT INTO accGroup (fldName, fldPrivate, fldDescription) VALUES ('luis', 1, ''), ('ventas', 0, '')")));
    const QString luis =
        _session->databaseValue(QStringLiteral("SELECT pkyUser FROM accUser WHERE fldLogin = 'luis'")).toString();
    openForNewUser();
    QTRY_VERIFY_WITH_TIMEOUT(_users->componentSetModel()->rowCount() == 2, ReplyTimeoutMs);
    // From the search panel: the record holds the key alone, the browse its
    // login.
    _users->deleteSetup({luis}, {}, false);
    QTRY_VERIFY_WITH_TIMEOUT(
        !_session->databaseValue(QStringLiteral("SELECT pkyUser FROM accUser WHERE fldLogin = 'luis'")).isValid(),
        ReplyTimeoutMs);
    QVERIFY(!_session->databaseValue(QStringLiteral("SELECT pkyGroup FROM accGroup WHERE fldName = 'luis'")).isValid());
    QVERIFY(_session->databaseValue(QStringLiteral("SELECT pkyGroup FROM accGroup WHERE fldName = 'ventas'")).isValid());
}

void tst_FormUser::editedUserKeepsKeysOfFormsNotLoaded()
{
    // The warehouse, sales place, price list and petty cash forms belong to
    // modules this client has not loaded; the seller is a person, whose
    // form is loaded, and 0 is no person.
    QVERIFY(!_panel->findComponent(QStringLiteral("FormWarehouse")));
    QVERIFY(_session->changeDatabase(
        QStringLiteral("INSERT INTO accUser (fldLogin, codType, codWarehouse, codSalesPlace, codPriceList, "
                       "codSeller, codPettyCash) VALUES ('rosa', 3, 4, 2, 7, 0, NULL)")));
    NKLogRecorder log;
    editUser(QStringLiteral("rosa"));
    DKForeignTextField* warehouse = keyField(QStringLiteral("xftWarehouse"));
    QTRY_COMPARE_WITH_TIMEOUT(warehouse->currentValue(), QStringLiteral("4"), ReplyTimeoutMs);
    // Not looked up without its form, and so not refused.
    QCOMPARE(warehouse->status(), int(DKForeignTextField::Valid));
    QCOMPARE(warehouse->labelText(), QStringLiteral("Sin verificar"));
    // 0 names no seller: nothing to look up, and nothing wrong with it.
    DKForeignTextField* seller = keyField(QStringLiteral("xftSeller"));
    QTRY_COMPARE_WITH_TIMEOUT(seller->labelText(), QStringLiteral("Ninguno"), ReplyTimeoutMs);
    QCOMPARE(seller->status(), int(DKForeignTextField::Valid));
    QVERIFY(_session->received(QStringLiteral("<SenderWidget>xftSeller</SenderWidget>")).isEmpty());

    QSignalSpy told(_users, &NKComponentBase::addLogEntry);
    _users->findChild<DKForeignComboField*>(QStringLiteral("xfcType"))->setCurrentValue(QStringLiteral("2"));
    accept();
    QTRY_COMPARE_WITH_TIMEOUT(
        _session->databaseValue(QStringLiteral("SELECT codType FROM accUser WHERE fldLogin = 'rosa'")).toInt(), 2,
        ReplyTimeoutMs);
    // The empty petty cash is sent as its column's default.
    QCOMPARE(_session
                 ->databaseValue(QStringLiteral("SELECT codWarehouse || '/' || codSalesPlace || '/' || codPriceList "
                                                "|| '/' || codSeller || '/' || IFNULL(codPettyCash, 'NULL') "
                                                "FROM accUser WHERE fldLogin = 'rosa'"))
                 .toString(),
             QStringLiteral("4/2/7/0/0"));
    for (const QList<QVariant>& entry : qAsConst(told))
        QVERIFY2(entry.at(1).toInt() != NKComponentBase::ErrorMessage, qPrintable(entry.at(0).toString()));
    // A missing form behind a key field is nothing the user can mend: it
    // goes to the program's log, at most once for the whole run, never to
    // the user's; the answer it would have needed is never asked for.
    const QStringList missing = log.messages().filter(QStringLiteral("FormWarehouse"));
    QVERIFY2(missing.size() <= 1, qPrintable(missing.join('\n')));
    QCOMPARE(missing.filter(QStringLiteral("Log:")), QStringList());
    QVERIFY(_session->received(QStringLiteral("<SenderWidget>xftWarehouse</SenderWidget>")).isEmpty());
}

void tst_FormUser::refusedSaveTellsWhy_data()
{
    // A new user with the login and seller typed, and the field the refusal
    // names.
    QTest::addColumn<QString>("login");
    QTest::addColumn<QString>("seller");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("detail");
    QTest::newRow("unknown seller") << "eva" << "999" << "Vendedor" << "999";
    QTest::newRow("empty login") << "" << "" << "Nombre" << "";
    QTest::newRow("seller not a number") << "eva" << "x1" << "Vendedor" << "x1";
}

void tst_FormUser::refusedSaveTellsWhy()
{
    QFETCH(QString, login);
    QFETCH(QString, seller);
    QFETCH(QString, field);
    QFETCH(QString, detail);
    openForNewUser();
    typeNewUser(QStringLiteral("22"), login, QStringLiteral("2"));
    DKForeignTextField* sellerField = keyField(QStringLiteral("xftSeller"));
    if (!seller.isEmpty()) {
        sellerField->setCurrentValue(seller);
        sellerField->prepareForeignValidation();
        QTRY_COMPARE_WITH_TIMEOUT(sellerField->status(), int(DKForeignTextField::Invalid), ReplyTimeoutMs);
    }
    QSignalSpy told(_users, &NKComponentBase::addLogEntry);
    QSignalSpy statusBar(_users, &NKComponentBase::changeStatusBarText);
    accept();

    QCOMPARE(told.size(), 1);
    const QString reason = told.first().at(0).toString();
    QCOMPARE(told.first().at(1).toInt(), int(NKComponentBase::ErrorMessage));
    QVERIFY2(reason.startsWith(QStringLiteral("No se grabó 'Usuario': el campo '%1' no es válido").arg(field)),
             qPrintable(reason));
    QVERIFY2(reason.contains(detail), qPrintable(reason));
    // The status bar keeps the reason; the form is ready for the correction.
    QVERIFY(!statusBar.isEmpty());
    QCOMPARE(statusBar.last().at(0).toString(), reason);
    QCOMPARE(_users->findChild<QLabel*>(QStringLiteral("lblState"))->text(), QStringLiteral("Listo"));
    QVERIFY(_users->findChild<QAbstractButton*>(QStringLiteral("pbtAccept"))->isEnabled());
    QVERIFY(_panel->desk()->isEnabled());
    QVERIFY(_session->received(QStringLiteral("<RuradaDBInsert ObjectType=\"Component\" ObjectName=\"FormUser\""))
                .isEmpty());
    QVERIFY(!_session->databaseValue(QStringLiteral("SELECT pkyUser FROM accUser WHERE pkyUser = 22")).isValid());
}

void tst_FormUser::neverShowsNorLogsASecret()
{
    NKLogRecorder log;
    editUser(QStringLiteral("admin"));
    const QString token = _panel->sessionToken();
    QVERIFY(!token.isEmpty());
    auto* alternative = _users->findChild<DKRegularField*>(QStringLiteral("xrfAlternativeKey"));
    QVERIFY(alternative->isReadOnly());
    QTRY_COMPARE_WITH_TIMEOUT(_users->findChild<DKRegularField*>(QStringLiteral("xrfLogin"))->text(),
                              QStringLiteral("admin"), ReplyTimeoutMs);
    // No field of the form holds the password or the login token, nor what
    // the server keeps of it.
    const QString stored =
        _session->databaseValue(QStringLiteral("SELECT fldAlternativeKey FROM accUser WHERE fldLogin = 'admin'"))
            .toString();
    QVERIFY(!stored.isEmpty());
    for (const QLineEdit* field : _users->findChildren<QLineEdit*>()) {
        QVERIFY2(!field->text().contains(token), qPrintable(field->objectName()));
        QVERIFY2(!field->text().contains(stored), qPrintable(field->objectName()));
        QVERIFY2(!field->text().contains(NKClientTestSession::adminPassword()), qPrintable(field->objectName()));
    }
    const QString written = log.messages().join(QLatin1Char('\n'));
    const QStandardItemModel* deskLog = _panel->desk()->logModel();
    QString shown;
    for (int row = 0; row < deskLog->rowCount(); ++row)
        shown += deskLog->item(row)->text() + QLatin1Char('\n');
    for (const QString& secret : {token, stored, NKClientTestSession::adminPassword()}) {
        QVERIFY(!written.contains(secret));
        QVERIFY(!shown.contains(secret));
    }
}

QTEST_MAIN(tst_FormUser)
#include "tst_formuser.moc"
