/*
 * Checks, case by case, that the server refuses a save which would use a record twice, step a
 * status wrongly or repeat a number, and that it accepts the valid save next to it. The string
 * templates at the top build two things: SQL that plants rows straight in the SQLite file, and
 * sections that travel to the server as a save. The data functions combine these into rows of five
 * columns, and checkSave() runs whichever row is current. Fixtures and final reads go through a
 * separate database connection held by rows(), while the save itself goes through the logged-in
 * client. init() must have built the folder, database, server and client, in that order, before a
 * case can run.
 */
#include "NKStandinServer.h"
#include "NKTestClient.h"
#include "NKTestDatabase.h"
#include "NKTestSections.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// These three credentials go both to NKTestDatabase::create and to logIn in init(), so database
// and client agree as long as both keep taking them from here.
const QString Company = QStringLiteral("Prueba");
const QString CompanyPassword = QStringLiteral("empresa-123");
const QString AdminPassword = QStringLiteral("clave-admin-1");
// Six values for the six columns named in ModifierFields, in the same order: sysEnabled 1,
// sysEditable 2, sysAuthorized 1, sysVisible 2, sysContext 0, sysAuthorizationGroup 0. The leading
// bar here and the leading comma there let both be appended to a case's own lists, so the two must
// keep the same length.
const QString Modifiers = QStringLiteral("|1|2|1|2|0|0");
const QString ModifierFields = QStringLiteral(",sysEnabled,sysEditable,sysAuthorized,sysVisible,sysContext,"
                                             "sysAuthorizationGroup");
// Name of the connection rows() opens for itself. cleanup() removes it by this same name, so both
// have to use the constant.
const QString Connection = QStringLiteral("guarded rows");

// The sections of a save as the forms write them.
QString insert(const QString& form, const QString& table, const QString& fields, const QString& values)
{
    // Fields are parted by commas and values by bars, matched by position. A receipt with its
    // seven receiptFields therefore leaves here with thirteen of each, and a value list one short
    // would shift the modifiers onto the wrong columns.
    return insertSection(form, table, fields + ModifierFields, {values + Modifiers});
}

// Without a where text, the cases put the real key first in the values, as in "1|2" for order 1
// with status 2. With one, the condition names the rows and the key's place holds whatever the
// case passes, often 0. Unlike insert(), no modifiers are added.
QString update(const QString& form, const QString& table, const QString& fields, const QString& values,
               const QString& where = QString())
{
    return updateSection(form, table, fields, {values}, where);
}

// The first of the six modifiers is the 0 that ends up in sysEnabled: the case "an open order
// annulled" expects 1:0 afterwards. The row is kept and not deleted, which is why the counts
// further down still include annulled rows.
QString annul(const QString& form, const QString& table, const QString& key)
{
    return NKTestClient::section(QStringLiteral("RuradaDBChangeModifiers"), form,
                                 {{QStringLiteral("Table"), table},
                                  {QStringLiteral("Key"), key},
                                  {QStringLiteral("Log"), QStringLiteral("1")},
                                  {QStringLiteral("Modifiers"), QStringLiteral("0,-1,-1,-1,-1,-1")}});
}

// Records the rows below stand on.
const QString order = QStringLiteral("INSERT INTO pchPurchaseOrder (pkyPurchaseOrder, fldDate, fldNumber, codStatus, "
                                     "codSupplier, codWarehouse, codCurrency) "
                                     "VALUES (1, '2026-03-02', 'OC-1', %1, 5, 1, 1)");
// Receipt 4 points at purchase order 1, so the order has to be in the same fixture. The marker
// sets sysEnabled.
const QString receipt = QStringLiteral("INSERT INTO pchReceiptOfGoods (pkyReceiptOfGoods, fldNumber, fldDate, "
                                       "codPurchaseOrder, codSupplier, codCurrency, codWarehouse, sysEnabled) "
                                       "VALUES (4, 'F-1', '2026-03-05', 1, 5, 1, 1, %1)");
// An order received by receipt 4 (so stored before the order was marked).
const QStringList receivedOrder{order.arg(1), receipt.arg(1),
                                QStringLiteral("UPDATE pchPurchaseOrder SET codStatus = 2")};
// The value lists in the cases follow this order: "NULL|'F-2'|'2026-03-06'|1|5|1|1" means no key
// yet, number F-2, order 1, supplier 5, currency 1 and warehouse 1. Reordering the names silently
// changes what those lists mean.
const QString receiptFields = QStringLiteral("pkyReceiptOfGoods,fldNumber,fldDate,codPurchaseOrder,codSupplier,"
                                             "codCurrency,codWarehouse");
// arg() fills the lowest marker left, so three calls set codPurchaseOrder, fldUsed and sysEnabled
// in turn. The first marker stands outside quotes, so passing "NULL" gives a sheet with no order.
const QString sheet = QStringLiteral("INSERT INTO pchPayrollExpenses (pkyPayrollExpenses, fldDate, codPurchaseOrder, "
                                     "codCurrency, fldUsed, sysEnabled) VALUES (7, '2026-03-03', %1, 1, %2, %3)");
const QString sheetFields = QStringLiteral("pkyPayrollExpenses,fldDate,codPurchaseOrder,codCurrency,fldTotal,fldUsed");
const QString sheetLine = QStringLiteral("INSERT INTO pchPayrollExpensesDetail (pkyPayrollExpensesDetail, "
                                         "codPayrollExpenses, codPurchaseConcept, codDocumentType, fldRealTotal, "
                                         "codInvoice) VALUES (70, 7, 1, %1, 100, %2)");
// The first marker occurs twice and one arg() call fills both: arg(2) gives key 2 and number AU-2.
// The second call sets sysEnabled.
const QString authorization = QStringLiteral("INSERT INTO pchRequestAuthorization (pkyRequestAuthorization, "
                                             "fldDocumentNumber, fldDate, fldAccepted, sysEnabled) "
                                             "VALUES (%1, 'AU-%1', '2026-03-02', 1, %2)");
// Markers in order: fldUsed, codRequestAuthorization, sysEnabled. So arg(1).arg(1).arg(1) is a
// request already taken by authorization 1, and arg(0).arg("NULL").arg(1) is one still pending.
const QString request = QStringLiteral("INSERT INTO pchPurchaseRequest (pkyPurchaseRequest, fldDocumentNumber, "
                                       "fldDate, codWarehouse, fldUsed, codRequestAuthorization, sysEnabled) "
                                       "VALUES (3, 'PM-3', '2026-03-01', 1, %1, %2, %3)");
const QString authorizationLine = QStringLiteral("INSERT INTO pchRequestAuthorizationDetail "
                                                 "(pkyRequestAuthorizationDetail, codRequestAuthorization, codItem, "
                                                 "fldUsed, codPurchaseOrder, sysEnabled) "
                                                 "VALUES (30, 2, 301, %1, %2, %3)");
// Counterfoil 1 covers the numbers 1 to 50, so both numbers the sales cases try, 6 and 7, lie
// inside it.
const QString counterfoil = QStringLiteral("INSERT INTO slsOrderNoteCounterfoil (pkyOrderNoteCounterfoil, "
                                           "codDefaultWarehouse, codDefaultSalesPlace, fldStartNumber, fldEndNumber) "
                                           "VALUES (1, 1, 1, 1, 50)");
// One number of counterfoil 1, followed by its codStatus.
const QString counterfoilNumber = QStringLiteral("INSERT INTO slsOrderNoteCounterfoilDetail "
                                                 "(codOrderNoteCounterfoil, fldNumber, codStatus) VALUES (1, %1, %2)");
// Note 9 always holds number 6, which is what the counterfoil cases collide with. Markers in
// order: codStatus, fldIsModified, sysEnabled. The vehicle contract cases use the same note as the
// quotation a contract is made from.
const QString orderNote = QStringLiteral("INSERT INTO slsOrderNote (pkyOrderNote, fldDate, fldNumber, codStatus, "
                                         "codSeller, codClient, codWarehouse, codSalesPlace, codCurrency, codType, "
                                         "fldIsModified, sysEnabled) "
                                         "VALUES (9, '2026-03-02', 6, %1, 2, 5, 1, 1, 1, 3, %2, %3)");
const QString orderNoteFields = QStringLiteral("pkyOrderNote,fldDate,fldNumber,codStatus,codSeller,codClient,"
                                               "codWarehouse,codSalesPlace,codCurrency,codType");
// Contract 11 with number C-11. Markers in order: codStatus, fldRealTotal, fldTotalBilled,
// fldBilled, so arg(4).arg(100).arg(0).arg(0) has status 4, a total of 100 and nothing billed.
const QString contract = QStringLiteral("INSERT INTO vhcVehicleContract (pkyVehicleContract, fldNumber, fldDate, "
                                        "codType, codClient, codVehicle, fldDeliveryDate, codStatus, fldRealTotal, "
                                        "fldTotalBilled, fldBilled) "
                                        "VALUES (11, 'C-11', '2026-03-02', 1, 5, 401, '2026-03-02', %1, %2, %3, %4)");
// codOrderNote comes last, so a value list ending in NULL makes a contract without a quotation and
// one ending in 9 takes order note 9.
const QString contractFields = QStringLiteral("pkyVehicleContract,fldNumber,fldDate,codType,codClient,codVehicle,"
                                              "fldDeliveryDate,codStatus,codOrderNote");
const QString payableLine = QStringLiteral("INSERT INTO payAccountsPayableDetail (pkyAccountsPayableDetail, "
                                           "codAccountsPayable, codExpensesConcept, codDocumentType, fldAmount, "
                                           "fldInvoice) VALUES (50, 5, 1, %1, 100, %2)");
// Pre-production note 8. The markers are fldIsUsed and then sysEnabled.
const QString note = QStringLiteral("INSERT INTO prdPreproductionNote (pkyPreproductionNote, fldDocumentNumber, "
                                    "fldDate, codProductionLine, fldIsUsed, sysEnabled) "
                                    "VALUES (8, 'NP-8', '2026-03-02', 1, %1, %2)");
// Factor period 2 runs from 1 to 31 March 2026. The period cases are measured against these two
// dates.
const QString factors = QStringLiteral("INSERT INTO prdProductionFactors (pkyProductionFactors, fldDocumentNumber, "
                                       "fldInitDate, fldEndDate) VALUES (2, 'F-2', '2026-03-01', '2026-03-31')");
const QString factorsFields = QStringLiteral("pkyProductionFactors,fldDocumentNumber,fldInitDate,fldEndDate");
// Dated 31 March 2026, with codCompanyBranch and codFamily as markers. The branch may be "NULL",
// which the cases use for a run that covers every branch.
const QString depreciation = QStringLiteral("INSERT INTO fasFixedAssetDepreciation (fldDate, codCompanyBranch, "
                                            "codFamily) VALUES ('2026-03-31', %1, %2)");
const QString depreciationFields = QStringLiteral("pkyFixedAssetDepreciation,fldDate,codCompanyBranch,codFamily");
const QString valueUpdate = QStringLiteral("INSERT INTO fasFixedAssetValueUpdate (fldDate, codCompanyBranch) "
                                           "VALUES ('2026-03-31', 1)");
const QString entry = QStringLiteral("INSERT INTO actAccountEntry (fldTransactionNumber, fldDate, codType) "
                                     "VALUES ('2026030000007', '2026-03-04', 10)");
const QString entryFields = QStringLiteral("pkyAccountEntry,fldTransactionNumber,fldDate,codType");
// The marker is sysEnabled. Number 120, authorization 4001 and NIT 1020304 are what the ledger
// cases repeat or vary.
const QString invoice = QStringLiteral("INSERT INTO txsPurchasesLedger (fldNumber, fldAuthorization, fldDate, fldName, "
                                       "fldNIT, fldGrossTotal, sysEnabled) VALUES ('120', '4001', '2026-03-04', "
                                       "'Proveedor', '1020304', 100, %1)");
const QString invoiceFields = QStringLiteral("pkyPurchasesLedger,fldNumber,fldAuthorization,fldDate,fldName,fldNIT,"
                                             "fldGrossTotal");

} // namespace

// The guards of single use, status steps and unique numbers that the
// module files declare, over TCP as the forms save: each save a guard
// refuses is refused whole with the guard's reason and leaves what it
// would have consumed as it was, and the legitimate save next to it lands.
// Every case starts on a database of its own.
class tst_GuardSingleUse : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init() before and cleanup() after each data row, not once per test function,
    // so what one row stores cannot reach the next.
    void init();
    void cleanup();

    // Qt Test pairs the functions by name: purchases_data() fills the table that purchases() is
    // then run against, row by row. Renaming one without the other leaves the test without its
    // data.
    void purchases_data();
    void purchases();
    void sales_data();
    void sales();
    void vehicleContracts_data();
    void vehicleContracts();
    void laterInvoicesAndProduction_data();
    void laterInvoicesAndProduction();
    void numbersAndRuns_data();
    void numbersAndRuns();

private:
    // Static because it touches only the Qt Test table, not the server or the database.
    static void addColumns();
    // Sets the fixture up, sends the save and checks its verdict and the rows it leaves.
    void checkSave();
    void run(const QString& sql);
    QStringList rows(const QString& sql);

    // Declared first and so destroyed last: if cleanup() has not run, the client and the server
    // are still gone before the folder with their database is deleted.
    std::unique_ptr<QTemporaryDir> m_folder;
    NKServerSettings m_settings;
    std::unique_ptr<NKStandinServer> m_server;
    std::unique_ptr<NKTestClient> m_client;
};

void tst_GuardSingleUse::init()
{
    // The order is fixed by what each step needs: the database file lives in the folder, the
    // server is built from the settings passed to create(), and the client needs the port of a
    // server that has already started.
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
    QString error;
    QVERIFY2(NKTestDatabase::create(&m_settings, m_folder->filePath(QStringLiteral("server.db")), Company,
                                    CompanyPassword, AdminPassword, &error),
             qPrintable(error));
    m_server = std::make_unique<NKStandinServer>(m_settings);
    QVERIFY2(m_server->start(&error), qPrintable(error));
    // The port is asked of the running server instead of being written down here, so client and
    // server cannot disagree about it.
    m_client = std::make_unique<NKTestClient>(m_server->port());
    m_client->logIn(Company, CompanyPassword, QStringLiteral("admin"), AdminPassword);
}

void tst_GuardSingleUse::cleanup()
{
    // Teardown runs against the order of init(): the client goes before the server it talks to,
    // and both go before the file they depend on.
    m_client.reset();
    m_server.reset();
    // The connection name is the same in every case. Left registered, it would still be open on
    // this case's file, and rows() would skip setDatabaseName() and read the old database in the
    // next case. It is also closed before the folder is deleted.
    QSqlDatabase::removeDatabase(Connection);
    m_folder.reset();
}

void tst_GuardSingleUse::run(const QString& sql)
{
    // A fixture statement normally returns no rows, so the list is empty and value(0) yields an
    // empty string, which passes. A failing one comes back as "error" followed by its SQL, and
    // that SQL becomes the failure message.
    const QStringList found = rows(sql);
    QVERIFY2(found.value(0) != QLatin1String("error"), qPrintable(found.value(1)));
}

QStringList tst_GuardSingleUse::rows(const QString& sql)
{
    // Opened on first use in a case and reused afterwards. It reads and writes the file directly,
    // so fixtures can plant states without sending a save, and the checks see what is stored and
    // not what the server reports.
    QSqlDatabase database = QSqlDatabase::contains(Connection)
        ? QSqlDatabase::database(Connection)
        : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), Connection);
    // The path is set only while the connection is closed, since a database name takes effect on
    // opening. If opening fails, the query below fails too and the caller receives the "error"
    // list.
    if (!database.isOpen()) {
        database.setDatabaseName(m_settings.databasePath);
        database.open();
    }
    QSqlQuery query(database);
    if (!query.exec(sql))
        return {QStringLiteral("error"), sql};
    QStringList found;
    while (query.next()) {
        QStringList values;
        // Each record becomes one string with its columns joined by a bar. A NULL column turns
        // into an empty string. The checks in this test select a single column, so their strings
        // show no bar.
        for (int column = 0; column < query.record().count(); ++column)
            values << query.value(column).toString();
        found << values.join(QLatin1Char('|'));
    }
    return found;
}

void tst_GuardSingleUse::addColumns()
{
    // The names must match the QFETCH calls and the QTEST in checkSave(), and the order must match
    // the values streamed in after each newRow(). The types count too: fixture, save and after are
    // lists, the other two plain strings.
    QTest::addColumn<QStringList>("fixture");
    QTest::addColumn<QStringList>("save");
    // A part of the reason the save is refused with; empty when it lands.
    QTest::addColumn<QString>("refused");
    QTest::addColumn<QString>("check");
    QTest::addColumn<QStringList>("after");
}

void tst_GuardSingleUse::checkSave()
{
    QFETCH(QStringList, fixture);
    QFETCH(QStringList, save);
    QFETCH(QString, refused);
    QFETCH(QString, check);
    // Run in the order listed, because later statements build on earlier ones, such as an UPDATE
    // on an order inserted just before.
    for (const QString& sql : fixture)
        run(sql);
    // All sections of a case go out as a single request, so a refusal of one has to hold back the
    // others as well. An empty reason means the save landed.
    const QString reason = m_client->refusal(NKTestClient::actionRequest(save));
    // The empty case needs its own branch: every string contains the empty string, so contains()
    // alone would accept a refusal where the save should have landed.
    if (refused.isEmpty())
        QVERIFY2(reason.isEmpty(), qPrintable(reason));
    else
        QVERIFY2(reason.contains(refused), qPrintable(reason));
    // The rows are compared after a refusal as well as after a success. This shows that a refused
    // save left nothing behind, which the reason by itself would not prove.
    QTEST(rows(check), "after");
}

// ---- Purchasing -----------------------------------------------------------------------------

void tst_GuardSingleUse::purchases_data()
{
    addColumns();
    // Gives status and sysEnabled as one string, such as 2:1 for a received order still in force.
    // The order fixture never sets sysEnabled, so the expected 1 comes from the column's default.
    const QString orderStatus = QStringLiteral("SELECT codStatus || ':' || sysEnabled FROM pchPurchaseOrder");
    // The new receipt comes first in the save and the status mark second. The count must stay at
    // 1, the planted receipt; a 2 would mean that part of a refused save was stored.
    QTest::newRow("an order received twice")
        << receivedOrder
        << QStringList{insert("FormReceiptOfGoods", "pchReceiptOfGoods", receiptFields,
                              "NULL|'F-2'|'2026-03-06'|1|5|1|1"),
                       update("FormPurchaseOrder", "pchPurchaseOrder", "pkyPurchaseOrder,codStatus", "1|2")}
        << "la orden de compra ya fue recibida o anulada" << "SELECT COUNT(*) FROM pchReceiptOfGoods"
        << QStringList{"1"};
    QTest::newRow("an open order received")
        << QStringList{order.arg(1)}
        << QStringList{insert("FormReceiptOfGoods", "pchReceiptOfGoods", receiptFields,
                              "NULL|'F-2'|'2026-03-06'|1|5|1|1"),
                       update("FormPurchaseOrder", "pchPurchaseOrder", "pkyPurchaseOrder,codStatus", "1|2")}
        << "" << orderStatus << QStringList{"2:1"};
    // Setting status 2 on an order that already has 2 changes no value, yet it must be refused:
    // the second mark would stand for a second receipt.
    QTest::newRow("an order marked received again") << QStringList{order.arg(2)}
        << QStringList{update("FormPurchaseOrder", "pchPurchaseOrder", "pkyPurchaseOrder,codStatus", "1|2")}
        << "la orden de compra ya fue recibida" << orderStatus << QStringList{"2:1"};
    // The form sends every field it read, so a window opened earlier carries the old status 1
    // along with an edited number. Landing it would reopen an order that receipt 4 has already
    // used up.
    QTest::newRow("a received order opened by a window that read it open")
        << receivedOrder
        << QStringList{update("FormPurchaseOrder", "pchPurchaseOrder", "pkyPurchaseOrder,fldNumber,codStatus",
                              "1|'OC-1b'|1")}
        << "la orden de compra ya fue recibida" << orderStatus << QStringList{"2:1"};
    // The same step from 2 back to 1 as in the case above, but here the receipt is annulled
    // earlier in the same save. The guard therefore has to see the effect of the earlier section,
    // and the order of the two matters.
    QTest::newRow("an order opened by the annulment of its receipt")
        << receivedOrder
        << QStringList{annul("FormReceiptOfGoods", "pchReceiptOfGoods", "4"),
                       update("FormPurchaseOrder", "pchPurchaseOrder", "pkyPurchaseOrder,codStatus", "1|1")}
        << "" << orderStatus << QStringList{"1:1"};
    QTest::newRow("a received order annulled") << receivedOrder
        << QStringList{annul("FormPurchaseOrder", "pchPurchaseOrder", "1")}
        << "anule primero la recepción" << orderStatus << QStringList{"2:1"};
    // This case and the next but one differ only in the sheet's sysEnabled. With 1 the order must
    // stay in force, 1:1; with 0 the sheet no longer counts and the order can be annulled, 1:0.
    QTest::newRow("an order with an expense sheet annulled") << QStringList{order.arg(1), sheet.arg(1).arg(1).arg(1)}
        << QStringList{annul("FormPurchaseOrder", "pchPurchaseOrder", "1")}
        << "anule primero las planillas" << orderStatus << QStringList{"1:1"};
    QTest::newRow("an open order annulled") << QStringList{order.arg(1), sheet.arg(1).arg(1).arg(0)}
        << QStringList{annul("FormPurchaseOrder", "pchPurchaseOrder", "1")} << "" << orderStatus
        << QStringList{"1:0"};

    const QString sheets = QStringLiteral("SELECT COUNT(*) FROM pchPayrollExpenses");
    // The sheet names order 1, which already has status 2, so nothing may be stored and the count
    // is 0. With status 1, in the next case, the same save lands.
    QTest::newRow("an expense sheet for an order received meanwhile") << QStringList{order.arg(2)}
        << QStringList{insert("FormPayrollExpenses", "pchPayrollExpenses", sheetFields, "NULL|'2026-03-04'|1|1|50|1")}
        << "la orden de compra de la planilla ya fue recibida o anulada" << sheets << QStringList{"0"};
    QTest::newRow("an expense sheet for an open order") << QStringList{order.arg(1)}
        << QStringList{insert("FormPayrollExpenses", "pchPayrollExpenses", sheetFields, "NULL|'2026-03-04'|1|1|50|1")}
        << "" << sheets << QStringList{"1"};
    // The sheet is stored while the order is still open and the order is marked afterwards,
    // following the sequence of the situation tested. No receipt row is needed: status 2 on the
    // order is enough for the refusal.
    QTest::newRow("an expense sheet annulled after its order was received")
        << QStringList{order.arg(1), sheet.arg(1).arg(1).arg(1), "UPDATE pchPurchaseOrder SET codStatus = 2"}
        << QStringList{annul("FormPayrollExpenses", "pchPayrollExpenses", "7")}
        << "anule primero la recepción" << "SELECT sysEnabled FROM pchPayrollExpenses" << QStringList{"1"};
    QTest::newRow("an expense sheet apportioned twice") << QStringList{sheet.arg("NULL").arg(1).arg(1)}
        << QStringList{update("FormPayrollExpenses", "pchPayrollExpenses", "pkyPayrollExpenses,fldUsed", "7|1")}
        << "ya fue prorrateada" << "SELECT fldUsed FROM pchPayrollExpenses" << QStringList{"1"};
    // The sheet was never apportioned, fldUsed 0, so only its sysEnabled of 0 can cause this
    // refusal. The expected text is longer than in the case before so that it includes the part
    // about annulment.
    QTest::newRow("an annulled expense sheet apportioned") << QStringList{sheet.arg("NULL").arg(0).arg(0)}
        << QStringList{update("FormPayrollExpenses", "pchPayrollExpenses", "pkyPayrollExpenses,fldUsed", "7|1")}
        << "ya fue prorrateada en otro traspaso o fue anulada" << "SELECT fldUsed FROM pchPayrollExpenses"
        << QStringList{"0"};
    QTest::newRow("an expense sheet apportioned") << QStringList{sheet.arg("NULL").arg(0).arg(1)}
        << QStringList{update("FormPayrollExpenses", "pchPayrollExpenses", "pkyPayrollExpenses,fldUsed", "7|1")}
        << "" << "SELECT fldUsed FROM pchPayrollExpenses" << QStringList{"1"};

    // In SQL, joining NULL to a string gives NULL, which would blank the whole result. IFNULL
    // keeps the other parts: 0::1 is an unused request with no authorization, still in force.
    const QString requestState = QStringLiteral("SELECT fldUsed || ':' || IFNULL(codRequestAuthorization, '') || ':' "
                                                "|| sysEnabled FROM pchPurchaseRequest");
    // The condition picks request 3, while the key's place in the values holds 0. The mark and the
    // authorization that takes the request, number 2, are written together.
    const QString takeRequest = update("FormPurchaseRequest", "pchPurchaseRequest",
                                       "pkyPurchaseRequest,fldUsed,codRequestAuthorization", "0|1|2",
                                       "pkyPurchaseRequest IN (3)");
    // Request 3 already belongs to authorization 1. The result must still be 1:1:1, since 1:2:1
    // would mean authorization 2 had taken it away unnoticed.
    QTest::newRow("a request taken by two authorizations")
        << QStringList{authorization.arg(1).arg(1), authorization.arg(2).arg(1), request.arg(1).arg(1).arg(1)}
        << QStringList{takeRequest} << "ya fue tomado por otra autorización" << requestState << QStringList{"1:1:1"};
    QTest::newRow("an annulled request taken")
        << QStringList{authorization.arg(2).arg(1), request.arg(0).arg("NULL").arg(0)} << QStringList{takeRequest}
        << "el pedido de materiales fue anulado" << requestState << QStringList{"0::0"};
    QTest::newRow("a pending request taken")
        << QStringList{authorization.arg(2).arg(1), request.arg(0).arg("NULL").arg(1)} << QStringList{takeRequest}
        << "" << requestState << QStringList{"1:2:1"};
    // The edited number comes with the fldUsed of 0 and the empty authorization the window once
    // read. Authorization 1 still stands, so the request must keep its link.
    QTest::newRow("a used request released by a window that read it pending")
        << QStringList{authorization.arg(1).arg(1), request.arg(1).arg(1).arg(1)}
        << QStringList{update("FormPurchaseRequest", "pchPurchaseRequest",
                              "pkyPurchaseRequest,fldDocumentNumber,fldUsed,codRequestAuthorization",
                              "3|'PM-3b'|0|NULL")}
        << "ya fue tomado por una autorización" << requestState << QStringList{"1:1:1"};
    // Here the release is legitimate because authorization 1 is annulled first in the same save.
    // The rows to release are found by their link to it, so the condition refers to the value that
    // this very update clears.
    QTest::newRow("a request released by the annulment of its authorization")
        << QStringList{authorization.arg(1).arg(1), request.arg(1).arg(1).arg(1)}
        << QStringList{annul("FormRequestAuthorization", "pchRequestAuthorization", "1"),
                       update("FormPurchaseRequest", "pchPurchaseRequest",
                              "pkyPurchaseRequest,fldUsed,codRequestAuthorization", "0|0|NULL",
                              "codRequestAuthorization = 1")}
        << "" << requestState << QStringList{"0::1"};
    QTest::newRow("a used request annulled")
        << QStringList{authorization.arg(1).arg(1), request.arg(1).arg(1).arg(1)}
        << QStringList{annul("FormPurchaseRequest", "pchPurchaseRequest", "3")} << "anule primero la autorización"
        << requestState << QStringList{"1:1:1"};

    const QString lineState = QStringLiteral("SELECT fldUsed || ':' || IFNULL(codPurchaseOrder, '') FROM "
                                             "pchRequestAuthorizationDetail");
    const QString takeLine = update("FormRequestAuthorizationDetail", "pchRequestAuthorizationDetail",
                                    "pkyRequestAuthorizationDetail,fldUsed,codPurchaseOrder", "0|1|1",
                                    "pkyRequestAuthorizationDetail IN (30)");
    // The line is held by order 6, which the fixture does not store at all. The mark on the line
    // itself is therefore enough to refuse order 1.
    QTest::newRow("an authorization line taken by two orders")
        << QStringList{authorization.arg(2).arg(1), order.arg(1), authorizationLine.arg(1).arg(6).arg(1)}
        << QStringList{takeLine} << "ya fue tomada por otra orden de compra" << lineState << QStringList{"1:6"};
    // The line is free and in force, and only its parent, authorization 2, is annulled. The guard
    // has to look beyond the line to the record it belongs to.
    QTest::newRow("a line of an annulled authorization taken")
        << QStringList{authorization.arg(2).arg(0), order.arg(1), authorizationLine.arg(0).arg("NULL").arg(1)}
        << QStringList{takeLine} << "la autorización de la línea fue anulada" << lineState << QStringList{"0:"};
    QTest::newRow("an authorization line taken")
        << QStringList{authorization.arg(2).arg(1), order.arg(1), authorizationLine.arg(0).arg("NULL").arg(1)}
        << QStringList{takeLine} << "" << lineState << QStringList{"1:1"};
    // The save does not mention codPurchaseOrder, so the stored link to order 1 has to decide.
    // Clearing fldUsed alone would let a second order take the line.
    QTest::newRow("a used line released while its order stands")
        << QStringList{authorization.arg(2).arg(1), order.arg(1), authorizationLine.arg(1).arg(1).arg(1)}
        << QStringList{update("FormRequestAuthorizationDetail", "pchRequestAuthorizationDetail",
                              "pkyRequestAuthorizationDetail,fldUsed", "30|0")}
        << "ya fue tomada por una orden de compra" << lineState << QStringList{"1:1"};
    QTest::newRow("a used authorization annulled")
        << QStringList{authorization.arg(2).arg(1), order.arg(1), authorizationLine.arg(1).arg(1).arg(1)}
        << QStringList{annul("FormRequestAuthorization", "pchRequestAuthorization", "2")}
        << "anule primero la orden" << "SELECT sysEnabled FROM pchRequestAuthorization" << QStringList{"1"};
    // Taking acceptance back would leave order 1 resting on an authorization that no longer holds,
    // so fldAccepted must stay 1.
    QTest::newRow("a used authorization taken back from accepted")
        << QStringList{authorization.arg(2).arg(1), order.arg(1), authorizationLine.arg(1).arg(1).arg(1)}
        << QStringList{update("FormRequestAuthorization", "pchRequestAuthorization",
                              "pkyRequestAuthorization,fldAccepted", "2|0")}
        << "la autorización ya fue usada por una orden de compra" << "SELECT fldAccepted FROM pchRequestAuthorization"
        << QStringList{"1"};
}

void tst_GuardSingleUse::purchases()
{
    checkSave();
}

// ---- Order notes --------------------------------------------------------------------------

void tst_GuardSingleUse::sales_data()
{
    addColumns();
    const QString notes = QStringLiteral("SELECT fldNumber FROM slsOrderNote ORDER BY fldNumber");
    // Number 6 already belongs to note 9. The new note differs in date and codType, so the number
    // alone has to be enough for the collision.
    QTest::newRow("a counterfoil number taken twice")
        << QStringList{counterfoil, orderNote.arg(1).arg(0).arg(1), counterfoilNumber.arg(6).arg(1),
                       counterfoilNumber.arg(7).arg(5)}
        << QStringList{insert("FormOrderNote", "slsOrderNote", orderNoteFields, "NULL|'2026-03-03'|6|1|2|5|1|1|1|1")}
        << "ese número de pedido ya fue usado" << notes << QStringList{"6"};
    // The same fixture with number 7, which no note holds yet. The check sorts by number, so 6 and
    // 7 come back in a fixed order.
    QTest::newRow("a free counterfoil number taken")
        << QStringList{counterfoil, orderNote.arg(1).arg(0).arg(1), counterfoilNumber.arg(6).arg(1),
                       counterfoilNumber.arg(7).arg(5)}
        << QStringList{insert("FormOrderNote", "slsOrderNote", orderNoteFields, "NULL|'2026-03-03'|7|1|2|5|1|1|1|1")}
        << "" << notes << QStringList{"6", "7"};

    const QString billed =
        QStringLiteral("SELECT fldIsModified || ':' || codStatus || ':' || sysEnabled FROM slsOrderNote");
    // One billing step writes both columns: fldIsModified becomes 1 and codStatus becomes 2. The
    // cases below differ only in the state of note 9 when it arrives.
    const QString billing = update("FormOrderNote", "slsOrderNote", "pkyOrderNote,fldIsModified,codStatus", "9|1|2",
                                   "pkyOrderNote = 9");
    // Note 9 already holds exactly the values being written, so the rows look the same whether the
    // save lands or not. Here it is the expected reason that tells the two apart.
    QTest::newRow("an order note billed twice") << QStringList{orderNote.arg(2).arg(1).arg(1)} << QStringList{billing}
        << "la nota de pedido ya fue facturada" << billed << QStringList{"1:2:1"};
    // The note was never billed, fldIsModified 0, but is annulled with status 7. Billing it would
    // overwrite that status, so 0:7:0 must survive.
    QTest::newRow("an annulled order note billed") << QStringList{orderNote.arg(7).arg(0).arg(0)}
        << QStringList{billing} << "la nota de pedido ya fue facturada o anulada" << billed << QStringList{"0:7:0"};
    QTest::newRow("an order note billed") << QStringList{orderNote.arg(1).arg(0).arg(1)} << QStringList{billing}
        << "" << billed << QStringList{"1:2:1"};
    QTest::newRow("a billed order note annulled") << QStringList{orderNote.arg(2).arg(1).arg(1)}
        << QStringList{annul("FormOrderNote", "slsOrderNote", "9")} << "anule primero la nota de venta" << billed
        << QStringList{"1:2:1"};
}

void tst_GuardSingleUse::sales()
{
    checkSave();
}

// ---- Vehicle contracts --------------------------------------------------------------------

void tst_GuardSingleUse::vehicleContracts_data()
{
    addColumns();
    // printf with %g writes a stored 300.0 as 300, so the expected strings do not depend on
    // whether SQLite holds the amount as a whole or a real number.
    const QString state = QStringLiteral("SELECT codStatus || ':' || printf('%g', fldRealTotal) || ':' || "
                                         "printf('%g', fldTotalBilled) || ':' || fldBilled FROM vhcVehicleContract");
    // The new total is an expression on the stored column, not a figure computed by the client, so
    // the billing adds to what is in the database at that moment. The quoted '1' asks for the
    // billed mark.
    const QString billing = update("FormVehicleContract", "vhcVehicleContract",
                                   "pkyVehicleContract,fldTotalBilled,fldBilled", "11|fldTotalBilled + 100|'1'",
                                   "pkyVehicleContract = 11");
    // Client, vehicle and date all differ from contract 11, and still the repeated number C-11
    // must be refused.
    QTest::newRow("two contracts with one number") << QStringList{contract.arg(3).arg(0).arg(0).arg(0)}
        << QStringList{insert("FormVehicleContract", "vhcVehicleContract", contractFields,
                              "NULL|'C-11'|'2026-03-03'|1|6|402|'2026-03-03'|2|NULL")}
        << "ya existe un contrato con ese número" << "SELECT fldNumber FROM vhcVehicleContract" << QStringList{"C-11"};
    // Uniqueness has to hold for updates as well as inserts: contract 12 exists under its own
    // number and is then renamed to C-11.
    QTest::newRow("a contract numbered anew to another's number")
        << QStringList{contract.arg(3).arg(0).arg(0).arg(0),
                       "INSERT INTO vhcVehicleContract (pkyVehicleContract, fldNumber, fldDate, codType, codClient, "
                       "codVehicle, fldDeliveryDate, codStatus) VALUES (12, 'C-12', '2026-03-02', 1, 5, 402, "
                       "'2026-03-02', 2)"}
        << QStringList{update("FormVehicleContract", "vhcVehicleContract", "pkyVehicleContract,fldNumber", "12|'C-11'")}
        << "ya existe un contrato con ese número" << "SELECT fldNumber FROM vhcVehicleContract ORDER BY 1"
        << QStringList{"C-11", "C-12"};
    // The stale window carries both the old status 3 and the old total 250. Neither may land, so
    // the row stays at status 4 with 300.
    QTest::newRow("a closed contract taken back to open by a stale window")
        << QStringList{contract.arg(4).arg(300).arg(0).arg(0)}
        << QStringList{update("FormVehicleContract", "vhcVehicleContract", "pkyVehicleContract,codStatus,fldRealTotal",
                              "11|3|250")}
        << "el contrato ya avanzó de estado" << state << QStringList{"4:300:0:0"};
    QTest::newRow("an open contract closed") << QStringList{contract.arg(3).arg(250).arg(0).arg(0)}
        << QStringList{update("FormVehicleContract", "vhcVehicleContract", "pkyVehicleContract,codStatus,fldRealTotal",
                              "11|4|300")}
        << "" << state << QStringList{"4:300:0:0"};
    // 100 of 100 is already billed and the save adds another 100, which would make 200.
    QTest::newRow("a contract billed twice") << QStringList{contract.arg(4).arg(100).arg(100).arg(1)}
        << QStringList{billing} << "el contrato ya fue facturado" << state << QStringList{"4:100:100:1"};
    // Nothing has been billed yet, but 0 + 100 exceeds the total of 80. The guard therefore has to
    // compare amounts and not just look at fldBilled, which is 0 here.
    QTest::newRow("a contract billed beyond its total") << QStringList{contract.arg(4).arg(80).arg(0).arg(0)}
        << QStringList{billing} << "el contrato ya fue facturado" << state << QStringList{"4:80:0:0"};
    // 0 + 100 reaches the total of 100 exactly, which is allowed, and the contract ends up marked
    // as billed.
    QTest::newRow("a contract billed: the mark follows the stored totals")
        << QStringList{contract.arg(4).arg(100).arg(0).arg(0)} << QStringList{billing} << "" << state
        << QStringList{"4:100:100:1"};
    // The save sends fldBilled as '1', yet 0 is expected: with 100 billed out of a new total of
    // 120, 20 remain open. The stored mark has to follow the totals, not the value the form sends.
    QTest::newRow("a billed contract's total raised: billable again")
        << QStringList{contract.arg(3).arg(100).arg(100).arg(1)}
        << QStringList{update("FormVehicleContract", "vhcVehicleContract",
                              "pkyVehicleContract,codStatus,fldRealTotal,fldBilled", "11|4|120|'1'")}
        << "" << state << QStringList{"4:120:100:0"};
    // A total of 80 would fall below the 100 already billed. The status change to 4 in the same
    // save is refused with it, so the row stays at 3:100:100:1.
    QTest::newRow("a contract's total lowered below what was billed")
        << QStringList{contract.arg(3).arg(100).arg(100).arg(1)}
        << QStringList{update("FormVehicleContract", "vhcVehicleContract", "pkyVehicleContract,codStatus,fldRealTotal",
                              "11|4|80")}
        << "se facturó por un monto mayor" << state << QStringList{"3:100:100:1"};
    // The last value, 9, names order note 9 as the quotation. Its status of 2 is the only
    // difference from the next case, where status 1 lets the contract land.
    QTest::newRow("a quotation taken by two contracts") << QStringList{orderNote.arg(2).arg(0).arg(1)}
        << QStringList{insert("FormVehicleContract", "vhcVehicleContract", contractFields,
                              "NULL|'C-20'|'2026-03-03'|1|5|402|'2026-03-03'|2|9")}
        << "la cotización ya fue usada" << "SELECT COUNT(*) FROM vhcVehicleContract" << QStringList{"0"};
    QTest::newRow("an open quotation taken") << QStringList{orderNote.arg(1).arg(0).arg(1)}
        << QStringList{insert("FormVehicleContract", "vhcVehicleContract", contractFields,
                              "NULL|'C-20'|'2026-03-03'|1|5|402|'2026-03-03'|2|9")}
        << "" << "SELECT COUNT(*) FROM vhcVehicleContract" << QStringList{"1"};
}

void tst_GuardSingleUse::vehicleContracts()
{
    checkSave();
}

// ---- Later invoices and production ----------------------------------------------------------

void tst_GuardSingleUse::laterInvoicesAndProduction_data()
{
    addColumns();
    const QString payableState = QStringLiteral("SELECT codDocumentType || ':' || IFNULL(fldInvoice, '') FROM "
                                                "payAccountsPayableDetail");
    const QString posting = update("FormAccountsPayableDetail", "payAccountsPayableDetail",
                                   "pkyAccountsPayableDetail,codDocumentType,fldInvoice", "50|1|6");
    QTest::newRow("a payable line's later invoice posted twice") << QStringList{payableLine.arg(1).arg(5)}
        << QStringList{posting} << "la factura posterior de la línea ya fue registrada" << payableState
        << QStringList{"1:5"};
    QTest::newRow("a payable line's later invoice posted") << QStringList{payableLine.arg(2).arg("NULL")}
        << QStringList{posting} << "" << payableState << QStringList{"1:6"};
    // The line already names invoice 5 but still has codDocumentType 2, so a further invoice is
    // accepted and replaces it. An existing invoice alone must not block the posting, whereas type
    // 1, two cases up, does.
    QTest::newRow("a partly covered line's next invoice posted") << QStringList{payableLine.arg(2).arg(5)}
        << QStringList{posting} << "" << payableState << QStringList{"1:6"};

    // Line 50 of 100, 60 of it covered by invoice 5: two tills post a
    // later invoice of the 60 each read as still open.
    const QStringList partlyCovered{payableLine.arg(2).arg(5),
                                    QStringLiteral("UPDATE payAccountsPayableDetail SET fldAmountRedeemed = 60")};
    // Adds the covered amount to the state, so 2:5:60 reads as type 2, invoice 5, 60 covered.
    const QString coverState = QStringLiteral("SELECT codDocumentType || ':' || IFNULL(fldInvoice, '') || ':' || "
                                              "printf('%g', fldAmountRedeemed) FROM payAccountsPayableDetail");
    const QString coverFields = QStringLiteral("pkyAccountsPayableDetail,codDocumentType,fldInvoice,fldAmountRedeemed");
    // 60 + 60 = 120 is more than the line's 100. The sum is formed from the stored column, so the
    // second till is measured against what the first one left and not against what it read itself.
    QTest::newRow("a line covered beyond its amount by a later invoice")
        << partlyCovered
        << QStringList{update("FormAccountsPayableDetail", "payAccountsPayableDetail", coverFields,
                              "50|2|6|fldAmountRedeemed + 60")}
        << "las facturas posteriores de la línea ya cubren su importe" << coverState << QStringList{"2:5:60"};
    // 60 + 40 = 100 covers the line exactly, so the limit itself is allowed. The same save turns
    // codDocumentType to 1.
    QTest::newRow("a line's later invoice covering what is left")
        << partlyCovered
        << QStringList{update("FormAccountsPayableDetail", "payAccountsPayableDetail", coverFields,
                              "50|1|6|fldAmountRedeemed + 40")}
        << "" << coverState << QStringList{"1:6:100"};

    // Payable 5 annulled by another user after this till read its line.
    const QString payable = QStringLiteral("INSERT INTO payAccountsPayable (pkyAccountsPayable, fldDate, codCurrency, "
                                           "fldTotal, fldBalance, sysEnabled) VALUES (5, '2026-03-02', 1, 100, 100, %1)");
    // Covers the whole line at once: 0 + 100 fits the amount, so the amount cannot be what refuses
    // it in the case of the annulled payable.
    const QString coverage = update("FormAccountsPayableDetail", "payAccountsPayableDetail", coverFields,
                                    "50|1|6|fldAmountRedeemed + 100");
    // Only the parent's sysEnabled differs from the next case. The earlier cases land with no
    // payable 5 stored at all, so the guard must react to an annulled parent and not to an absent
    // one.
    QTest::newRow("a later invoice posted on an annulled payable's line")
        << QStringList{payable.arg(0), payableLine.arg(2).arg("NULL")} << QStringList{coverage}
        << "la cuenta por pagar fue anulada" << coverState << QStringList{"2::0"};
    QTest::newRow("a later invoice posted on a standing payable's line")
        << QStringList{payable.arg(1), payableLine.arg(2).arg("NULL")} << QStringList{coverage} << "" << coverState
        << QStringList{"1:6:100"};

    const QString sheetState = QStringLiteral("SELECT codDocumentType || ':' || IFNULL(codInvoice, '') FROM "
                                              "pchPayrollExpensesDetail");
    const QString registration = update("FormPayrollExpensesDetail", "pchPayrollExpensesDetail",
                                        "pkyPayrollExpensesDetail,codDocumentType,codInvoice", "70|1|6");
    QTest::newRow("a sheet's later invoices registered twice")
        << QStringList{sheet.arg("NULL").arg(0).arg(1), sheetLine.arg(1).arg(5)} << QStringList{registration}
        << "las facturas de la planilla ya fueron registradas" << sheetState << QStringList{"1:5"};
    QTest::newRow("a sheet's later invoices registered")
        << QStringList{sheet.arg("NULL").arg(0).arg(1), sheetLine.arg(2).arg("NULL")} << QStringList{registration}
        << "" << sheetState << QStringList{"1:6"};

    const QString noteState = QStringLiteral("SELECT fldIsUsed FROM prdPreproductionNote");
    // Takes note 8 by condition, with 0 in the key's place, as the purchase requests above are
    // taken.
    const QString taking = update("FormPreproductionNote", "prdPreproductionNote", "pkyPreproductionNote,fldIsUsed",
                                  "0|1", "pkyPreproductionNote IN (8)");
    QTest::newRow("a pre-production note taken by two orders") << QStringList{note.arg(1).arg(1)}
        << QStringList{taking} << "ya fue usada por otra orden de producción" << noteState << QStringList{"1"};
    // The note is unused but annulled. The expected text is the later part of the reason, the one
    // that speaks of annulment.
    QTest::newRow("an annulled pre-production note taken") << QStringList{note.arg(0).arg(0)} << QStringList{taking}
        << "o fue anulada" << noteState << QStringList{"0"};
    QTest::newRow("a pending pre-production note taken") << QStringList{note.arg(0).arg(1)} << QStringList{taking}
        << "" << noteState << QStringList{"1"};
}

void tst_GuardSingleUse::laterInvoicesAndProduction()
{
    checkSave();
}

// ---- Numbers and periods ------------------------------------------------------------------

void tst_GuardSingleUse::numbersAndRuns_data()
{
    addColumns();
    const QString periods = QStringLiteral("SELECT fldInitDate FROM prdProductionFactors ORDER BY 1");
    // 20 March to 19 April shares the days from 20 to 31 March with the stored period.
    QTest::newRow("a factor period overlapping one in force") << QStringList{factors}
        << QStringList{insert("FormProductionFactors", "prdProductionFactors", factorsFields,
                              "NULL|'F-3'|'2026-03-20'|'2026-04-19'")}
        << "el periodo se cruza con otro periodo" << periods << QStringList{"2026-03-01"};
    // Starts on 1 April, the day after the stored period ends, so adjoining periods are accepted.
    QTest::newRow("a factor period after the one in force") << QStringList{factors}
        << QStringList{insert("FormProductionFactors", "prdProductionFactors", factorsFields,
                              "NULL|'F-3'|'2026-04-01'|'2026-04-30'")}
        << "" << periods << QStringList{"2026-03-01", "2026-04-01"};
    // Only the start date is sent, so the guard has to combine it with the stored end date: 31
    // March to 30 April. That shares the single day 31 March with period 2, which shows that both
    // ends of a period count as part of it.
    QTest::newRow("a factor period moved onto another")
        << QStringList{factors, "INSERT INTO prdProductionFactors (pkyProductionFactors, fldDocumentNumber, "
                                "fldInitDate, fldEndDate) VALUES (3, 'F-3', '2026-04-01', '2026-04-30')"}
        << QStringList{update("FormProductionFactors", "prdProductionFactors", "pkyProductionFactors,fldInitDate",
                              "3|'2026-03-31'")}
        << "el periodo se cruza con otro periodo" << periods << QStringList{"2026-03-01", "2026-04-01"};

    const QString runs = QStringLiteral("SELECT COUNT(*) FROM fasFixedAssetDepreciation");
    // The one save all four depreciation cases send: 31 March, branch 1, family 2. What changes is
    // the run already stored.
    const QString branchOneFamilyTwo = insert("FormFixedAssetDepreciation", "fasFixedAssetDepreciation",
                                              depreciationFields, "NULL|'2026-03-31'|1|2");
    QTest::newRow("a second depreciation of the month, branch and family")
        << QStringList{depreciation.arg(1).arg(2)} << QStringList{branchOneFamilyTwo}
        << "ya hay una depreciación de ese mes" << runs << QStringList{"1"};
    // The stored run has NULL as its branch, which covers branch 1 too. A plain SQL equality never
    // matches NULL, so a guard comparing branches that way would let this through.
    QTest::newRow("a branch's depreciation after the month's run of every branch")
        << QStringList{depreciation.arg("NULL").arg(2)} << QStringList{branchOneFamilyTwo}
        << "ya hay una depreciación de ese mes" << runs << QStringList{"1"};
    QTest::newRow("another family's depreciation of the month") << QStringList{depreciation.arg(1).arg(3)}
        << QStringList{branchOneFamilyTwo} << "" << runs << QStringList{"2"};
    // An annulled run no longer occupies its month. The count is 2 because the annulled row is
    // still in the table.
    QTest::newRow("a depreciation of the month after an annulled one")
        << QStringList{depreciation.arg(1).arg(2), "UPDATE fasFixedAssetDepreciation SET sysEnabled = 0"}
        << QStringList{branchOneFamilyTwo} << "" << runs << QStringList{"2"};
    // 15 March against a stored 31 March: the dates differ, so the refusal shows that the guard
    // compares the month and not the day.
    QTest::newRow("a second value update of the month and branch") << QStringList{valueUpdate}
        << QStringList{insert("FormFixedAssetValueUpdate", "fasFixedAssetValueUpdate",
                              "pkyFixedAssetValueUpdate,fldDate,codCompanyBranch", "NULL|'2026-03-15'|1")}
        << "ya hay una actualización de valor de ese mes" << "SELECT COUNT(*) FROM fasFixedAssetValueUpdate"
        << QStringList{"1"};

    // The date differs by a day from the stored entry, so the transaction number alone decides.
    QTest::newRow("an entry number taken twice") << QStringList{entry}
        << QStringList{insert("FormAccountEntry", "actAccountEntry", entryFields, "NULL|'2026030000007'|'2026-03-05'|10")}
        << "ese número de asiento ya fue usado" << "SELECT COUNT(*) FROM actAccountEntry" << QStringList{"1"};
    QTest::newRow("the next entry number") << QStringList{entry}
        << QStringList{insert("FormAccountEntry", "actAccountEntry", entryFields, "NULL|'2026030000008'|'2026-03-05'|10")}
        << "" << "SELECT COUNT(*) FROM actAccountEntry" << QStringList{"2"};

    const QString invoices = QStringLiteral("SELECT COUNT(*) FROM txsPurchasesLedger");
    // Same number, authorization and NIT under a different date. A new date must not make it a new
    // invoice.
    QTest::newRow("a supplier's invoice registered twice") << QStringList{invoice.arg(1)}
        << QStringList{insert("FormPurchasesLedger", "txsPurchasesLedger", invoiceFields,
                              "NULL|'120'|'4001'|'2026-03-06'|'Proveedor'|'1020304'|100")}
        << "esa factura del proveedor ya fue registrada" << invoices << QStringList{"1"};
    // Number 120 and authorization 4001 are repeated, but name and NIT differ. Two suppliers may
    // use the same numbers, so both rows are kept.
    QTest::newRow("another supplier's invoice of that number") << QStringList{invoice.arg(1)}
        << QStringList{insert("FormPurchasesLedger", "txsPurchasesLedger", invoiceFields,
                              "NULL|'120'|'4001'|'2026-03-06'|'Otro'|'9080706'|100")}
        << "" << invoices << QStringList{"2"};
    // The stored copy has sysEnabled 0, so the invoice can be entered again, and the count of 2
    // includes the annulled row.
    QTest::newRow("an annulled invoice registered again") << QStringList{invoice.arg(0)}
        << QStringList{insert("FormPurchasesLedger", "txsPurchasesLedger", invoiceFields,
                              "NULL|'120'|'4001'|'2026-03-06'|'Proveedor'|'1020304'|100")}
        << "" << invoices << QStringList{"2"};
}

void tst_GuardSingleUse::numbersAndRuns()
{
    checkSave();
}

// Runs the tests on a QCoreApplication, so no display is needed. The include after it brings in
// the code moc generates for the Q_OBJECT class above, which must be compiled here because the
// class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(tst_GuardSingleUse)
#include "tst_guardsingleuse.moc"
