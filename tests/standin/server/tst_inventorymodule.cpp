/*
 * Runs the inventory module inside a started server and talks to it as three logins: admin, ana
 * and luis. The setup writes warehouses and stock straight into the database file, then starts the
 * server and has admin save the users, their rights and one warehouse assignment through ordinary
 * requests. From then on client() opens one connection per login when it is first needed, and
 * select() and refusal() go through it, so a test differs from another mostly in who asks. The
 * tests share one database and run in the order of their declaration: the posting test changes
 * quantities that the reading tests before it compare.
 */
#include "NKDatabaseCreator.h"
#include "NKPasswordHasher.h"
#include "NKStandinServer.h"
#include "NKTestDatabase.h"
#include "NKTestClient.h"
#include "NKTestSections.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <map>
#include <memory>

namespace {

const QString Company = QStringLiteral("Prueba");
const QString CompanyPassword = QStringLiteral("empresa-123");
const QString AdminPassword = QStringLiteral("clave-admin-1");
const QString UserPassword = QStringLiteral("clave-usuario-1");
// Begins with a bar because it is appended to a row's own values, as ModifierFields begins with a
// comma to be appended to its field names. The six values stand in the order of those six fields,
// so both must be changed together.
const QString Modifiers = QStringLiteral("|1|2|1|2|0|0");
const QString ModifierFields = QStringLiteral(",sysEnabled,sysEditable,sysAuthorized,sysVisible,sysContext,"
                                             "sysAuthorizationGroup");
const QString WarehouseFields = QStringLiteral("pkyWarehouse,fldName");
// Nine own fields and six modifiers: a row of users needs nine values before Modifiers.
// ModifierFields has to be defined above, since these strings are joined during static
// initialization, in the order they are written.
const QString UserFields = QStringLiteral("pkyUser,fldAlternativeKey,fldLogin,codType,codWarehouse,codSalesPlace,"
                                          "codPriceList,codSeller,codPettyCash")
    + ModifierFields;
const QString AccessFields =
    QStringLiteral("pkyAccessComponent,codUser,codComponent,fldRead,fldWrite,fldDisable,fldReadOnlyFields")
    + ModifierFields;
// Three own values go before Modifiers: "NULL|2|3" assigns warehouse 3 to user 2.
const QString UserWarehouseFields = QStringLiteral("pkyUserWarehouse,codUser,codWarehouse") + ModifierFields;

} // namespace

// The inventory module's rule on warehouses under owner control, kept by
// the server whatever a client sends: a user of type 3 reads and writes
// them, and their stock, only when they are assigned to him; the login
// tells each user his warehouses; only administrators and supervisors
// assign them. The stock of an item in a warehouse is posted whatever the
// client last read of it, and a movement is annulled once.
class tst_InventoryModule : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void loginTellsTheUsersWarehouses();
    void warehousesSeen_data();
    void warehousesSeen();
    void stockSeen_data();
    void stockSeen();
    void othersWarehouseIsNotWritten();
    void usersDoNotAssignWarehouses();
    void stockPostsWhateverTheClientRead();
    void annulledRecordIsNotAnnulledAgain();

private:
    // Posts quantity and cost to the stock of the items in the warehouse,
    // each record created when missing, as a client that read none.
    static QString posting(const QString& warehouse, const QStringList& items, const QString& quantity,
                           const QString& cost);
    // The warehouse's records as "item|quantity|cost", whole numbers, sorted as text.
    QStringList stock(const QString& warehouse);
    // Logs in on the first call for a login and hands out the same connection afterwards.
    NKTestClient& client(const QString& login);
    QStringList select(const QString& login, const QString& fields, const QString& from);
    // The Message of the save's LogMessage when it was refused; empty when saved.
    QString refusal(const QString& login, const QString& document);
    // Writes straight to the database file, past the server and its rules, for data a test needs
    // in place beforehand.
    void run(const QString& sql);

    // Holds the database file. Declared first, it is destroyed last, after the server and the
    // clients.
    QTemporaryDir m_folder;
    NKServerSettings m_settings;
    std::unique_ptr<NKStandinServer> m_server;
    // A std::map, because QMap copies its values and a unique_ptr can't be copied.
    std::map<QString, std::unique_ptr<NKTestClient>> m_clients;
    // What the server answered to each login, kept by client(). A login not yet used has no entry
    // and reads as an empty element.
    QMap<QString, NKXmlElement> m_logins;
};

// The order matters: the settings come first, since run() takes the path of the database from
// them, then the stock, the server, the users with what hangs on their keys, and at last the
// passwords.
void tst_InventoryModule::initTestCase()
{
    QVERIFY(m_folder.isValid());
    QString error;
    QVERIFY2(NKTestDatabase::create(&m_settings, m_folder.filePath(QStringLiteral("server.db")), Company,
                                    CompanyPassword, AdminPassword, &error),
             qPrintable(error));

    // Warehouse 1 is free of owner control, while 3 and 4 are under it. One of those gets an owner
    // below and the other none, so each case of the rule has its warehouse.
    run(QStringLiteral("INSERT INTO invWarehouse (pkyWarehouse, fldName, codCity, fldControlOwner) "
                       "VALUES (1, 'Central', 1, 0), (3, 'Repuestos', 1, 1), (4, 'Norte', 1, 1)"));
    run(QStringLiteral("INSERT INTO invItem (pkyItem, fldName) VALUES (101, 'Filtro')"));
    // Each warehouse holds a different quantity, 3, 5 or 7, so a row that shows up in the wrong
    // answer can be told at once. The cost is ten times the quantity.
    run(QStringLiteral("INSERT INTO invItemMovementConsolidated (codWarehouse, codItem, fldQuantity, fldCost) "
                       "VALUES (1, 101, 3, 30), (3, 101, 5, 50), (4, 101, 7, 70)"));
    m_server = std::make_unique<NKStandinServer>(m_settings);
    QVERIFY2(m_server->start(&error), qPrintable(error));

    // Ana keeps the spare parts; Luis works elsewhere. Both use the
    // warehouse and stock forms.
    const QString admin = QStringLiteral("admin");
    // The keys 2 and 3 are given rather than left to the server, because the rights and the
    // warehouse assignment below name the users by them. The fourth value, 3, is the user type
    // that the warehouse rule restricts.
    QCOMPARE(refusal(admin, NKTestClient::actionRequest({insertSection(
                 QStringLiteral("FormUser"), QStringLiteral("accUser"), UserFields,
                 {QStringLiteral("2|''|'ana'|3|0|0|0|0|0") + Modifiers,
                  QStringLiteral("3|''|'luis'|3|0|0|0|0|0") + Modifiers})})),
             QString());
    QStringList rights;
    // Two users by two forms make four rows. The key of a form's component is not known here, so
    // the row carries a subselect that finds it by name. Both users get the same rights, which
    // leaves the assignment of warehouses as the difference between their answers.
    for (const QString& user : {QStringLiteral("2"), QStringLiteral("3")}) {
        for (const QString& form : {QStringLiteral("FormWarehouse"), QStringLiteral("FormItemMovementConsolidated")})
            rights << QStringLiteral("NULL|%1|(SELECT pkyComponent FROM accComponent WHERE fldName = '%2')|1|1|1|''")
                              .arg(user, form)
                          + Modifiers;
    }
    QCOMPARE(refusal(admin, NKTestClient::actionRequest({insertSection(QStringLiteral("FormAccessComponent"),
                                                                       QStringLiteral("accAccessComponent"),
                                                                       AccessFields, rights)})),
             QString());
    // Ana gets warehouse 3. Luis gets none, and warehouse 4 stays without an owner.
    QCOMPARE(refusal(admin, NKTestClient::actionRequest({insertSection(
                 QStringLiteral("FormUserWarehouse"), QStringLiteral("invUserWarehouse"), UserWarehouseFields,
                 {QStringLiteral("NULL|2|3") + Modifiers})})),
             QString());
    // Must come before the first client() call for either user, which logs in with this password.
    // It is written to the database file directly, and the minimum of iterations keeps the hashing
    // short.
    for (const QString& login : {QStringLiteral("ana"), QStringLiteral("luis")})
        QVERIFY2(NKDatabaseCreator::setPassword(m_settings.databasePath, login, UserPassword,
                                                NKPasswordHasher::MinimumIterations, &error),
                 qPrintable(error));
}

// Clients go before the server they talk to, and the connection of run() is removed before the
// folder with its file is deleted.
void tst_InventoryModule::cleanupTestCase()
{
    m_clients.clear();
    m_server.reset();
    QSqlDatabase::removeDatabase(QStringLiteral("inventory"));
}

// A check that fails here leaves run() alone: the caller goes on, with the test already marked as
// failed.
void tst_InventoryModule::run(const QString& sql)
{
    // The named connection is looked up before it is added, since adding a name twice would
    // replace the connection in use.
    QSqlDatabase database = QSqlDatabase::contains(QStringLiteral("inventory"))
        ? QSqlDatabase::database(QStringLiteral("inventory"))
        : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("inventory"));
    if (!database.isOpen()) {
        database.setDatabaseName(m_settings.databasePath);
        QVERIFY(database.open());
    }
    QSqlQuery query(database);
    QVERIFY2(query.exec(sql), qPrintable(sql));
}

NKTestClient& tst_InventoryModule::client(const QString& login)
{
    // A reference to the map's slot, which is created empty for a new login, so filling it below
    // stores the client.
    std::unique_ptr<NKTestClient>& found = m_clients[login];
    if (!found) {
        found = std::make_unique<NKTestClient>(m_server->port());
        // Any login other than admin is taken to have the common user password; a user added with
        // another one needs a case here.
        const QString password = login == QLatin1String("admin") ? AdminPassword : UserPassword;
        // Stored once per login: it tells the warehouses assigned at that moment, not those
        // assigned later.
        m_logins.insert(login, found->logIn(Company, CompanyPassword, login, password));
    }
    return *found;
}

// The request names FormWarehouse whatever table is read, a form that both users have rights on.
// What they see of the stock therefore depends on the rule for its table.
QStringList tst_InventoryModule::select(const QString& login, const QString& fields, const QString& from)
{
    const QVector<NKXmlElement> answers = client(login).request(
        NKTestClient::actionRequest({selectSection(QStringLiteral("FormWarehouse"), QStringLiteral("SELByHand"),
                                                   fields, from)}),
        1);
    // A missing answer gets a text of its own, as an empty list is a valid result: a user who sees
    // no rows.
    if (answers.isEmpty())
        return {QStringLiteral("no answer")};
    QStringList rows = rowsOf(answers.first());
    // The queries ask for no order. Sorting is by text, so expected lists must be written in that
    // order too.
    rows.sort();
    return rows;
}

QString tst_InventoryModule::refusal(const QString& login, const QString& document)
{
    return client(login).refusal(document);
}

// The calls to client() are there to log in and fill m_logins. Without them Luis's empty list
// would be indistinguishable from a login that never took place.
void tst_InventoryModule::loginTellsTheUsersWarehouses()
{
    client(QStringLiteral("ana"));
    client(QStringLiteral("luis"));
    QCOMPARE(m_logins.value(QStringLiteral("ana")).childText(QStringLiteral("UserWarehouses")),
             QStringLiteral("3"));
    QCOMPARE(m_logins.value(QStringLiteral("luis")).childText(QStringLiteral("UserWarehouses")),
             QString());
}

// Warehouse 1 is in each list because it is not under owner control. Ana adds 3, assigned to her,
// and the administrator also sees 4, which belongs to nobody.
void tst_InventoryModule::warehousesSeen_data()
{
    QTest::addColumn<QString>("login");
    QTest::addColumn<QStringList>("seen");
    QTest::newRow("administrator") << "admin" << QStringList{"1", "3", "4"};
    QTest::newRow("owner of one") << "ana" << QStringList{"1", "3"};
    QTest::newRow("owner of none") << "luis" << QStringList{"1"};
}

void tst_InventoryModule::warehousesSeen()
{
    QFETCH(QString, login);
    QFETCH(QStringList, seen);
    QCOMPARE(select(login, QStringLiteral("pkyWarehouse"), QStringLiteral("invWarehouse")), seen);
}

// Rows read "warehouse|quantity" and hold the quantities of the setup, before any posting:
// warehouse 1 still has 3 units here and 5 or more later.
void tst_InventoryModule::stockSeen_data()
{
    QTest::addColumn<QString>("login");
    QTest::addColumn<QStringList>("seen");
    QTest::newRow("administrator") << "admin" << QStringList{"1|3", "3|5", "4|7"};
    QTest::newRow("owner of one") << "ana" << QStringList{"1|3", "3|5"};
    QTest::newRow("owner of none") << "luis" << QStringList{"1|3"};
}

void tst_InventoryModule::stockSeen()
{
    QFETCH(QString, login);
    QFETCH(QStringList, seen);
    // The cast makes the answer a whole number, so the expected text doesn't depend on the decimal
    // places of the column.
    QStringList rows = select(login, QStringLiteral("codWarehouse, CAST(fldQuantity AS INTEGER)"),
                              QStringLiteral("invItemMovementConsolidated"));
    QCOMPARE(rows, seen);
}

void tst_InventoryModule::othersWarehouseIsNotWritten()
{
    // One document serves both users, so nothing but the login can decide between refusal and
    // saving.
    const QString rename = NKTestClient::actionRequest({updateSection(
        QStringLiteral("FormWarehouse"), QStringLiteral("invWarehouse"), WarehouseFields,
        {QStringLiteral("3|'Mío'")})});
    QVERIFY(!refusal(QStringLiteral("luis"), rename).isEmpty());
    // Read as administrator, because Luis would get no row for warehouse 3 whatever its name.
    QCOMPARE(select(QStringLiteral("admin"), QStringLiteral("fldName"), QStringLiteral("invWarehouse WHERE pkyWarehouse = 3")),
             QStringList{"Repuestos"});
    // Its owner may.
    QCOMPARE(refusal(QStringLiteral("ana"), rename), QString());
    QCOMPARE(select(QStringLiteral("admin"), QStringLiteral("fldName"), QStringLiteral("invWarehouse WHERE pkyWarehouse = 3")),
             QStringList{"Mío"});
}

// Luis tries to give himself warehouse 4. Were it stored, his list of warehouses would grow from
// "1" to "1" and "4", so the second check proves that the refusal wrote nothing.
void tst_InventoryModule::usersDoNotAssignWarehouses()
{
    const QString assign = NKTestClient::actionRequest({insertSection(
        QStringLiteral("FormUserWarehouse"), QStringLiteral("invUserWarehouse"), UserWarehouseFields,
        {QStringLiteral("NULL|3|4") + Modifiers})});
    QVERIFY(!refusal(QStringLiteral("luis"), assign).isEmpty());
    QCOMPARE(select(QStringLiteral("luis"), QStringLiteral("pkyWarehouse"), QStringLiteral("invWarehouse")),
             QStringList{"1"});
}

// Builds one request with two sections. The insert offers a record of zero for each item and
// KeepExisting leaves a record already there as it is; the update then adds to whichever record
// its line stands for. With 3 units stored, posting 2 gives 5; with no record, 0 + 2 gives 2.
QString tst_InventoryModule::posting(const QString& warehouse, const QStringList& items, const QString& quantity,
                                     const QString& cost)
{
    const QString form = QStringLiteral("FormItemMovementConsolidated");
    const QString table = QStringLiteral("invItemMovementConsolidated");
    NKTestClient::Pairs insert{{QStringLiteral("Table"), table},
                               {QStringLiteral("Fields"),
                                QStringLiteral("pkyItemMovementConsolidated,codWarehouse,codItem,fldQuantity,fldCost")
                                    + ModifierFields},
                               {QStringLiteral("Log"), QStringLiteral("1")},
                               {QStringLiteral("KeepExisting"), QStringLiteral("1")}};
    QStringList changes;
    for (int line = 0; line < items.size(); ++line) {
        // The new record starts at zero because the quantity comes from the update alone. Putting
        // it here as well would count it twice for a new record.
        insert.append({QStringLiteral("Values"), QStringLiteral("NULL|%1|%2|0|0").arg(warehouse, items.at(line)) + Modifiers});
        // The line is the position of the item among the insert's Values, counted from 0. For the
        // second item, with 2 units costing 20, the row ends in "- 1|fldQuantity + 2|fldCost +
        // 20".
        changes << QStringLiteral("LID - %1 - %2|fldQuantity + %3|fldCost + %4").arg(table).arg(line).arg(quantity, cost);
    }
    // The insert has to come first: the update names its records by the lines that the insert
    // numbers.
    return NKTestClient::actionRequest(
        {NKTestClient::section(QStringLiteral("RuradaDBInsert"), form, insert),
         updateSection(form, table, QStringLiteral("pkyItemMovementConsolidated,fldQuantity,fldCost"), changes)});
}

// Asked as administrator, so that warehouses under owner control are visible too. The three values
// are joined in SQL into one column.
QStringList tst_InventoryModule::stock(const QString& warehouse)
{
    return select(QStringLiteral("admin"),
                  QStringLiteral("codItem || '|' || CAST(fldQuantity AS INTEGER) || '|' || CAST(fldCost AS INTEGER)"),
                  QStringLiteral("invItemMovementConsolidated WHERE codWarehouse = %1").arg(warehouse));
}

void tst_InventoryModule::stockPostsWhateverTheClientRead()
{
    // Central holds 3 units of item 101 costing 30 and none of item 102; a
    // client that read neither record posts 2 units costing 20 of both.
    const QString post = posting(QStringLiteral("1"), {QStringLiteral("101"), QStringLiteral("102")},
                                 QStringLiteral("2"), QStringLiteral("20"));
    QCOMPARE(refusal(QStringLiteral("admin"), post), QString());
    QCOMPARE(stock(QStringLiteral("1")), (QStringList{"101|5|50", "102|2|20"}));
    // Posted again, both records take it and no third one appears.
    QCOMPARE(refusal(QStringLiteral("admin"), post), QString());
    QCOMPARE(stock(QStringLiteral("1")), (QStringList{"101|7|70", "102|4|40"}));

    // Luis may not reach the stock of Norte, whether its record exists or not.
    for (const QString& item : {QStringLiteral("101"), QStringLiteral("102")}) {
        QVERIFY(!refusal(QStringLiteral("luis"), posting(QStringLiteral("4"), {item}, QStringLiteral("1"),
                                                         QStringLiteral("1")))
                     .isEmpty());
    }
    // The single row shows that neither attempt left anything behind: item 101 keeps its 7 units
    // and item 102 has no record, not even one of zero.
    QCOMPARE(stock(QStringLiteral("4")), QStringList{"101|7|70"});
}

void tst_InventoryModule::annulledRecordIsNotAnnulledAgain()
{
    // Written past the server, so this movement posts no stock of its own and the annulment is the
    // only change to follow.
    run(QStringLiteral("INSERT INTO invItemMovement (pkyItemMovement, fldDate, codType) VALUES (900, '2026-12-01', 2)"));
    // The annulment of an egress gives its unit of item 101 back to Central.
    const QString annulment = NKTestClient::actionRequest(
        {QStringLiteral("<RuradaDBChangeModifiers ObjectName=\"FormItemMovement\" ObjectType=\"Component\">"
                        "<Table>invItemMovement</Table><Key>900</Key><Log>1</Log>"
                        "<Modifiers>0,-1,-1,-1,-1,-1</Modifiers></RuradaDBChangeModifiers>"),
         updateSection(QStringLiteral("FormItemMovementConsolidated"), QStringLiteral("invItemMovementConsolidated"),
                       QStringLiteral("pkyItemMovementConsolidated,fldQuantity,fldCost"),
                       {QStringLiteral("%1|fldQuantity + 1|fldCost + 10")
                            .arg(select(QStringLiteral("admin"), QStringLiteral("pkyItemMovementConsolidated"),
                                        QStringLiteral("invItemMovementConsolidated WHERE codWarehouse = 1 AND "
                                                       "codItem = 101"))
                                     .value(0))})});
    // Compared with itself rather than with fixed numbers, because the quantity depends on whether
    // the posting test ran before: 7 units after it, 3 when this test is run alone.
    const QStringList before = stock(QStringLiteral("1"));
    QCOMPARE(refusal(QStringLiteral("admin"), annulment), QString());
    QCOMPARE(select(QStringLiteral("admin"), QStringLiteral("sysEnabled"),
                    QStringLiteral("invItemMovement WHERE pkyItemMovement = 900")),
             QStringList{"0"});
    const QStringList annulled = stock(QStringLiteral("1"));
    QVERIFY(annulled != before);

    // A second annulment (another till) is refused whole: the stock is
    // given back once.
    const QString refused = refusal(QStringLiteral("admin"), annulment);
    QVERIFY2(refused.contains(QStringLiteral("ya está anulado")), qPrintable(refused));
    // The stock section of the request is relative and would add one more unit if it were carried
    // out again. Equal stock means it was dropped together with the refused annulment.
    QCOMPARE(stock(QStringLiteral("1")), annulled);
}

QTEST_MAIN(tst_InventoryModule)
#include "tst_inventorymodule.moc"
