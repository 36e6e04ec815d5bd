/*
 * Sends saves to a freshly started server and checks both its answer to each one and what remains
 * in the SQLite file. The functions at the top build the documents that tills send, and the SQL
 * constants beside them hold seeds and state queries that join a record's columns into one text.
 * Each row of savesOfTwoTills_data() combines a seed, the saves, the refusals expected and the
 * final state. savesOfTwoTills() creates a database for the row, seeds it on its own connection
 * before the server starts, logs two clients in, alternates the saves between them and reads the
 * result back. cleanup() then drops the server and the connection, so that the next row starts
 * from nothing.
 */
#include "NKStandinServer.h"
#include "NKTestClient.h"
#include "NKTestDatabase.h"
#include "NKTestSections.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

const QString Company = QStringLiteral("Prueba");
const QString CompanyPassword = QStringLiteral("empresa-123");
const QString AdminPassword = QStringLiteral("clave-admin-1");
// The six values line up one to one with the six names of ModifierFields: sysEnabled 1,
// sysEditable 2, sysAuthorized 1, sysVisible 2, and 0 for the last two. Both texts begin with
// their separator because they are appended to a record's own values and fields, so a change to
// one needs the same change in the other.
const QString Modifiers = QStringLiteral("|1|2|1|2|0|0");
const QString ModifierFields = QStringLiteral(",sysEnabled,sysEditable,sysAuthorized,sysVisible,sysContext,"
                                             "sysAuthorizationGroup");
// Names the test's own database connection, apart from whatever the server opens. seed() and
// stored() look it up by this name, and cleanup() removes it by the same name.
const QString Connection = QStringLiteral("guardbalances");

// Sections put in one list travel as one request and are expected to be stored or refused
// together. boxBalance() and checkStep() return a bare section, so their result has to go through
// here or through the reversals of annulment().
QString save(const QStringList& sections)
{
    return NKTestClient::actionRequest(sections);
}

// A document's own record, so that a refused save shows it rolled back whole.
QString documentInsert(const QString& form, const QString& table, const QString& fields, const QString& values)
{
    // Fields are separated by commas and values by bars, in the same order. The modifiers go last
    // on both sides, so callers pass just the record's own columns.
    return insertSection(form, table, fields + ModifierFields, {values + Modifiers}, true);
}

// A payment of the amount on the payable, with its line, lowering the
// payable's balance and marking it paid as the till judged from what it read.
QString payment(const QString& payable, const QString& amount, bool settles)
{
    // The order matters: the detail's "LID - payPayment - 0" stands for the key of the payment
    // inserted just before it. The balance is sent as an expression, so it is worked out on the
    // stored value and not on what the till read: payment("1", "300", true) updates with
    // "1|fldBalance - 300|1". The final 1 is the till's own claim that the payable is settled,
    // which the rows expect the server to correct when it does not hold.
    return save({documentInsert(QStringLiteral("FormPayment"), QStringLiteral("payPayment"),
                                QStringLiteral("pkyPayment,fldDate,codCurrency"), QStringLiteral("NULL|'2024-03-01'|1")),
                 insertSection(QStringLiteral("FormPaymentDetail"), QStringLiteral("payPaymentDetail"),
                               QStringLiteral("pkyPaymentDetail,codPayment,codAccountsPayable,fldTotal") + ModifierFields,
                               {QStringLiteral("NULL|LID - payPayment - 0|%1|%2").arg(payable, amount) + Modifiers}),
                 updateSection(QStringLiteral("FormAccountsPayable"), QStringLiteral("payAccountsPayable"),
                               QStringLiteral("pkyAccountsPayable,fldBalance,fldIsPayed"),
                               {QStringLiteral("%1|fldBalance - %2|%3").arg(payable, amount, settles ? "1" : "0")})});
}

// A collection of the amount on the receivable, as payment() is.
QString collection(const QString& receivable, const QString& amount, bool settles)
{
    // Sends the same three steps as payment(), on the receivable's tables: the collection, its
    // line pointing at it through the LID text, and the relative change of the balance with the
    // till's paid mark.
    return save(
        {documentInsert(QStringLiteral("FormCollection"), QStringLiteral("colCollection"),
                        QStringLiteral("pkyCollection,fldDate,codCurrency"), QStringLiteral("NULL|'2024-03-01'|1")),
         insertSection(QStringLiteral("FormCollectionDetail"), QStringLiteral("colCollectionDetail"),
                       QStringLiteral("pkyCollectionDetail,codCollection,codAccountsReceivable,fldTotal") + ModifierFields,
                       {QStringLiteral("NULL|LID - colCollection - 0|%1|%2").arg(receivable, amount) + Modifiers}),
         updateSection(QStringLiteral("FormAccountsReceivable"), QStringLiteral("colAccountsReceivable"),
                       QStringLiteral("pkyAccountsReceivable,fldBalance,fldIsPayed"),
                       {QStringLiteral("%1|fldBalance - %2|%3").arg(receivable, amount, settles ? "1" : "0")})});
}

// A bank movement taking the amount out of the account (sign "-") or
// putting it in ("+").
QString bankMovement(const QString& account, const QString& sign, const QString& amount)
{
    // The sign sets two things that must agree: codType, 2 for "-" and 1 otherwise, and the
    // operator placed in the balance expression. Taking 3000 from account 1 gives the movement
    // "NULL|'2024-03-01'|1|1|2|3000" and the update "1|fldBalance - 3000".
    return save({documentInsert(QStringLiteral("FormBankMovement"), QStringLiteral("tryBankMovement"),
                                QStringLiteral("pkyBankMovement,fldDate,codBankAccount,codCurrency,codType,fldTotal"),
                                QStringLiteral("NULL|'2024-03-01'|%1|1|%2|%3")
                                    .arg(account, sign == QLatin1String("-") ? "2" : "1", amount)),
                 updateSection(QStringLiteral("FormBankDetail"), QStringLiteral("tryBankDetail"),
                               QStringLiteral("pkyBankDetail,fldBalance"),
                               {QStringLiteral("%1|fldBalance %2 %3").arg(account, sign, amount)})});
}

// The update of a box's balance in bolivianos, by box and currency as the
// movements write it.
QString boxBalance(const QString& box, const QString& change)
{
    // The other updates carry the record's key as their first pair. Here the row is chosen by the
    // condition on box and currency, so that first place is filled with fldBalance and 0, and the
    // second pair holds the real change. The change must bring its own operator, as in "- 300".
    return updateSection(QStringLiteral("FormPettyCashDetail"), QStringLiteral("ptcPettyCashDetail"),
                         QStringLiteral("fldBalance,fldBalance"), {QStringLiteral("0|fldBalance ") + change},
                         QStringLiteral("codPettyCash = '%1' AND codCurrency = '1'").arg(box));
}

// Currency 1 and type 2 are fixed in the movement, and boxBalance() lowers the balance of that
// same currency. Both go in one save, so an expense that is refused must leave no movement behind.
QString boxExpense(const QString& box, const QString& amount)
{
    return save({documentInsert(QStringLiteral("FormPettyCashMovement"), QStringLiteral("ptcPettyCashMovement"),
                                QStringLiteral("pkyPettyCashMovement,fldDate,codPettyCash,codCurrency,codType,fldTotal"),
                                QStringLiteral("NULL|'2024-03-01'|%1|1|2|%2").arg(box, amount)),
                 boxBalance(box, QStringLiteral("- ") + amount)});
}

// A box's first income in a currency, made by a till that found no balance
// of the box in it: the balance created unless it exists, then raised.
QString firstIncome(const QString& box, const QString& currency, const QString& amount)
{
    const QString table = QStringLiteral("ptcPettyCashDetail");
    // Built from its separate entries so that it can carry KeepExisting, which leaves a balance
    // already there untouched. The LID text in the update must then lead to the existing row as
    // well as to a new one: the second till's income is expected to raise the row that the first
    // till created.
    return save({NKTestClient::section(
                     QStringLiteral("RuradaDBInsert"), QStringLiteral("FormPettyCashDetail"),
                     {{QStringLiteral("Table"), table},
                      {QStringLiteral("Fields"),
                       QStringLiteral("pkyPettyCashDetail,codPettyCash,codCurrency,fldBalance") + ModifierFields},
                      {QStringLiteral("Log"), QStringLiteral("1")},
                      {QStringLiteral("LineNumbers"), QStringLiteral("0")},
                      {QStringLiteral("KeepExisting"), QStringLiteral("1")},
                      {QStringLiteral("Values"), QStringLiteral("NULL|%1|%2|0").arg(box, currency) + Modifiers}}),
                 updateSection(QStringLiteral("FormPettyCashDetail"), table,
                               QStringLiteral("pkyPettyCashDetail,fldBalance"),
                               {QStringLiteral("LID - %1 - 0|fldBalance + %2").arg(table, amount)})});
}

// A deposit of the check, moving it to deposited.
QString checkDeposit(const QString& check)
{
    // The status is written as a plain 2, not as a change relative to the stored one. A second
    // deposit would therefore write the value already there, and only a look at the status stored
    // before the save can tell the two apart.
    return save({documentInsert(QStringLiteral("FormCheckDeposit"), QStringLiteral("tryCheckDeposit"),
                                QStringLiteral("pkyCheckDeposit,fldDate,codCurrency"), QStringLiteral("NULL|'2024-03-01'|1")),
                 updateSection(QStringLiteral("FormCheck"), QStringLiteral("tryCheck"),
                               QStringLiteral("pkyCheck,codStatus"), {check + QStringLiteral("|2")})});
}

// A check's status step written alone, as the annulment of the document
// that received or deposited the check writes it.
QString checkStep(const QString& check, const QString& status)
{
    // Returns a section, not a complete save. The rows use status 1 for a check in the portfolio,
    // 2 for a deposited one and 6 for an annulled one.
    return updateSection(QStringLiteral("FormCheck"), QStringLiteral("tryCheck"), QStringLiteral("pkyCheck,codStatus"),
                         {check + QLatin1Char('|') + status});
}

// An egress taking the quantity from the stock record of that key.
QString egress(const QString& stock, const QString& quantity)
{
    // Quantity and cost are both lowered by the same number: on the seeded stock an egress of 2
    // takes the quantity from 2 to 0 and the cost from 20 to 18. The stock is addressed by the key
    // of its consolidated record, not by warehouse and item.
    return save({documentInsert(QStringLiteral("FormItemMovement"), QStringLiteral("invItemMovement"),
                                QStringLiteral("pkyItemMovement,fldDate,codType"), QStringLiteral("NULL|'2024-03-01'|2")),
                 updateSection(QStringLiteral("FormItemMovementConsolidated"), QStringLiteral("invItemMovementConsolidated"),
                               QStringLiteral("pkyItemMovementConsolidated,fldQuantity,fldCost"),
                               {QStringLiteral("%1|fldQuantity - %2|fldCost - %2").arg(stock, quantity)})});
}

// Sends the update alone, with no document record, so the quantity left in the batch is what shows
// whether the save was stored.
QString batchTaken(const QString& batch, const QString& quantity)
{
    return save({updateSection(QStringLiteral("FormItemBatch"), QStringLiteral("invItemBatch"),
                               QStringLiteral("pkyItemBatch,fldQuantity"),
                               {QStringLiteral("%1|fldQuantity - %2").arg(batch, quantity)})});
}

// Sends the balance but not fldIsPayed. The row that uses it still expects the advance to end
// marked as paid, so that mark has to come from the server.
QString advanceSettled(const QString& advance, const QString& amount)
{
    return save({updateSection(QStringLiteral("FormEarlyPayment"), QStringLiteral("colEarlyPayment"),
                               QStringLiteral("pkyEarlyPayment,fldBalance"),
                               {QStringLiteral("%1|fldBalance - %2").arg(advance, amount)})});
}

// The annulment goes first and the reversals follow in the same save, so a refused reversal must
// also undo the annulment. The reversals are bare sections. With none given the document holds the
// annulment alone, which refusal() reads in a different way.
QString annulment(const QString& form, const QString& table, const QString& key,
                  const QStringList& reversals = QStringList())
{
    return save(QStringList{annulSection(form, table, key)} + reversals);
}

// The reason the server refused the save; empty when it stored it. A save
// that writes ends with its LogMessage, an annulment alone with the answer
// of its change of modifiers when it is stored.
QString refusal(NKTestClient& till, const QString& document)
{
    // An annulment that carries reversals also writes, so it takes this branch even though it
    // begins with the annulment.
    if (document.contains(QLatin1String("<RuradaDBInsert")) || document.contains(QLatin1String("<RuradaDBUpdate")))
        return till.refusal(document);
    const QVector<NKXmlElement> answers = till.request(document, 1);
    // The text is not empty on purpose: a lost answer then fails a row that expects the save to be
    // stored, and it matches none of the refusals the rows expect.
    if (answers.isEmpty())
        return QStringLiteral("no answer");
    const NKXmlElement& answer = answers.first();
    // Status 0 marks a refusal and its Message is the reason. For other statuses the result is an
    // empty string, which the test reads as stored.
    return NKTestClient::text(answer, QStringLiteral("Status")) == QLatin1String("0")
        ? NKTestClient::text(answer, QStringLiteral("Message"))
        : QString();
}

const QString payableSeed =
    QStringLiteral("INSERT INTO payAccountsPayable (pkyAccountsPayable, fldDate, codCurrency, fldTotal, fldBalance, "
                   "fldIsPayed) VALUES (1, '2024-02-01', 1, 300, 300, 0)");
// Gives balance, paid mark, enabled mark and number of payment lines, as in "0|1|1|1".
// printf('%g') writes 300.0 as 300, so the expected texts need no decimals. Lines are counted
// whether enabled or not, so the line of an annulled payment still counts. There is no condition
// on the payable because a row seeds just one.
const QString payableState = QStringLiteral(
    "SELECT printf('%g', fldBalance) || '|' || fldIsPayed || '|' || sysEnabled || '|' || "
    "(SELECT COUNT(*) FROM payPaymentDetail WHERE codAccountsPayable = 1) FROM payAccountsPayable");
// A payment of 100 standing on a payable of 300, made by the payable's
// origin or by hand.
QString paidPayableSeed(const QString& paymentEnabled, const QString& payableOrigin, const QString& paymentOrigin)
{
    // The enabled mark %1 is used for both the payment and its line, so they stand or fall
    // together. Each origin fills two columns and has to be given as two SQL values, such as
    // "NULL, NULL" or "'FormReceiptOfGoods', '12'". The balance of 200 is fixed at the total of
    // 300 less the payment of 100, even when that payment is seeded as annulled.
    return QStringLiteral("INSERT INTO payAccountsPayable (pkyAccountsPayable, fldDate, codCurrency, fldTotal, "
                          "fldBalance, fldIsPayed, fldParentComponent, cosComponentKey) VALUES (1, '2024-02-01', 1, "
                          "300, 200, 0, %2);"
                          "INSERT INTO payPayment (pkyPayment, fldDate, codCurrency, sysEnabled, fldParentComponent, "
                          "cosComponentKey) VALUES (7, '2024-02-02', 1, %1, %3);"
                          "INSERT INTO payPaymentDetail (pkyPaymentDetail, codPayment, codAccountsPayable, fldTotal, "
                          "sysEnabled) VALUES (8, 7, 1, 100, %1)")
        .arg(paymentEnabled, payableOrigin, paymentOrigin);
}
// The total is always 80 and the balance is left open. With 20 the receivable is partly collected
// although no collection line exists.
const QString receivableSeed =
    QStringLiteral("INSERT INTO colAccountsReceivable (pkyAccountsReceivable, fldDate, codCurrency, fldTotal, "
                   "fldBalance, fldIsPayed) VALUES (70, '2024-02-01', 1, 80, %1, 0)");
const QString receivableState = QStringLiteral(
    "SELECT printf('%g', fldBalance) || '|' || fldIsPayed || '|' || sysEnabled || '|' || "
    "(SELECT COUNT(*) FROM colCollectionDetail WHERE codAccountsReceivable = 70) FROM colAccountsReceivable");
// The balance is the single placeholder. It must be filled before more SQL is appended, because a
// later %1, such as the check's status in depositedCheckSeed, would otherwise take the same value.
const QString bankSeed = QStringLiteral(
    "INSERT INTO tryBankDetail (pkyBankDetail, codBank, fldNumber, codCurrency, fldBalance) VALUES (1, 1, '100-1', 1, %1)");
const QString bankState = QStringLiteral(
    "SELECT printf('%g', fldBalance) || '|' || (SELECT COUNT(*) FROM tryBankMovement) FROM tryBankDetail");
// The box gets a balance in currency 1 and none in currency 2, which is the situation
// firstIncome() needs.
const QString boxSeed = QStringLiteral(
    "INSERT INTO ptcPettyCash (pkyPettyCash, fldName) VALUES (1, 'Caja central');"
    "INSERT INTO ptcPettyCashDetail (pkyPettyCashDetail, codPettyCash, codCurrency, fldBalance) VALUES (1, 1, 1, %1)");
// The placeholder is fldAcceptNegative: 0 makes the warehouse refuse stock below zero, 1 lets it
// through. The stock record has key 1, a quantity of 2 and a cost of 20.
const QString stockSeed = QStringLiteral(
    "INSERT INTO invWarehouse (pkyWarehouse, fldName, codCity, fldAcceptNegative) VALUES (1, 'Central', 1, %1);"
    "INSERT INTO invItem (pkyItem, fldName) VALUES (301, 'Harina');"
    "INSERT INTO invItemMovementConsolidated (pkyItemMovementConsolidated, codWarehouse, codItem, fldQuantity, fldCost) "
    "VALUES (1, 1, 301, 2, 20)");
const QString stockState = QStringLiteral(
    "SELECT printf('%g', fldQuantity) || '|' || (SELECT COUNT(*) FROM invItemMovement) FROM invItemMovementConsolidated");

} // namespace

// What a save consumes of a balance, refused by the server in the save's
// own transaction whatever the till read before: bank accounts, petty-cash
// boxes, payables, receivables, advances, the stock of a warehouse that
// does not accept negative stock and batches do not go below zero; the
// paid marks follow the stored balance; one balance per box and currency;
// a check is deposited from the portfolio only; a payable or receivable
// used, a deposit or an income spent is not annulled, and a payable or
// receivable annulled is not paid. Two tills (two connections) send what
// their forms send, one after the other.
class tst_GuardBalances : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void savesOfTwoTills_data();
    void savesOfTwoTills();

private:
    void seed(const QString& statements);
    QStringList stored(const QString& sql);

    // Holds the database files of all the rows and removes them when the test object is destroyed.
    QTemporaryDir m_folder;
    std::unique_ptr<NKStandinServer> m_server;
    // Numbers the database files, 1.db, 2.db and so on, so that no row opens the file of an
    // earlier one.
    int m_databases = 0;
};

// Qt Test calls this after each data row, also when the row failed halfway, so the next one can
// register the same connection name again.
void tst_GuardBalances::cleanup()
{
    m_server.reset();
    // Qt expects no database handle or query of the connection to be alive here. Those in seed()
    // and stored() are locals, so they are gone by now; keeping one as a member would break this.
    QSqlDatabase::removeDatabase(Connection);
}

// Needs the connection to be registered already with the row's file, which savesOfTwoTills() does
// before calling it.
void tst_GuardBalances::seed(const QString& statements)
{
    QSqlDatabase database = QSqlDatabase::contains(Connection) ? QSqlDatabase::database(Connection)
                                                               : QSqlDatabase::addDatabase("QSQLITE", Connection);
    // The SQLite driver runs one statement per exec(), so the seed is cut at each semicolon. A
    // text value in a seed therefore must not contain one.
    for (const QString& statement : statements.split(';', Qt::SkipEmptyParts)) {
        QSqlQuery query(database);
        QVERIFY2(query.exec(statement), qPrintable(statement + ": " + query.lastError().text()));
    }
}

// Reads just the first column of each record, which is why the state queries join their columns
// with bars. A failed query comes back as a row of text, so the final comparison shows the
// database's error in place of a bare mismatch.
QStringList tst_GuardBalances::stored(const QString& sql)
{
    QSqlQuery query(QSqlDatabase::database(Connection));
    if (!query.exec(sql))
        return {QStringLiteral("error: ") + query.lastError().text()};
    QStringList rows;
    while (query.next())
        rows << query.value(0).toString();
    return rows;
}

void tst_GuardBalances::savesOfTwoTills_data()
{
    // The column names and types must match the QFETCH lines of savesOfTwoTills(), which look them
    // up by name.
    QTest::addColumn<QString>("records");
    // Sent by the first till, the second, the first again...
    QTest::addColumn<QStringList>("saves");
    // What each save's answer says: empty when it was saved.
    QTest::addColumn<QStringList>("refusals");
    QTest::addColumn<QString>("query");
    QTest::addColumn<QStringList>("rows");

    const QString noPayableLeft = QStringLiteral("la cuenta por pagar ya no tiene saldo suficiente: vuelva a cargar");
    // The first payment takes 300 to 0 and marks the payable paid; the second would reach -300.
    // The single line left in "0|1|1|1" shows that the second payment was undone together with its
    // detail.
    QTest::newRow("payable paid in full by both tills")
        << payableSeed << QStringList{payment("1", "300", true), payment("1", "300", true)}
        << QStringList{QString(), noPayableLeft} << payableState << QStringList{"0|1|1|1"};
    // Both tills read 300, so neither claims to settle the payable. The stored balance goes 300,
    // 100, 0, and the paid mark must end as 1 although both saves sent 0.
    QTest::newRow("payable paid in part by both tills, settled between them")
        << payableSeed << QStringList{payment("1", "200", false), payment("1", "100", false)}
        << QStringList{QString(), QString()} << payableState << QStringList{"0|1|1|2"};
    // The opposite case: the save claims the payable is settled, but 300 - 100 leaves 200, so the
    // mark must be stored as 0.
    QTest::newRow("payable marked paid by a part payment stays open")
        << payableSeed << QStringList{payment("1", "100", true)} << QStringList{QString()} << payableState
        << QStringList{"200|0|1|1"};
    // The balance of 300 would cover the payment, so the refusal has to come from the payable
    // being annulled and carries its own message.
    QTest::newRow("payment of a payable annulled meanwhile")
        << payableSeed
        << QStringList{annulment("FormAccountsPayable", "payAccountsPayable", "1"), payment("1", "300", true)}
        << QStringList{QString(), QStringLiteral("la cuenta por pagar fue anulada: vuelva a cargar")} << payableState
        << QStringList{"300|0|0|0"};
    // Payable and payment both have NULL as origin. That must not count as sharing an origin, so
    // the payment blocks the annulment.
    QTest::newRow("payable with a payment is not annulled")
        << paidPayableSeed("1", "NULL, NULL", "NULL, NULL")
        << QStringList{annulment("FormAccountsPayable", "payAccountsPayable", "1")}
        << QStringList{QStringLiteral("la cuenta por pagar ya tiene pagos: anule primero los pagos")} << payableState
        << QStringList{"200|0|1|1"};
    // The balance is still 200 of 300, yet the annulment is accepted: what blocks it is a payment
    // that is still enabled, not a balance below the total.
    QTest::newRow("payable whose payment was annulled is annulled")
        << paidPayableSeed("0", "NULL, NULL", "NULL, NULL")
        << QStringList{annulment("FormAccountsPayable", "payAccountsPayable", "1")} << QStringList{QString()}
        << payableState << QStringList{"200|0|0|1"};
    // Payable and payment name the same component and the same key, 12, so the enabled payment
    // does not block the annulment.
    QTest::newRow("payable paid by its origin goes with the origin")
        << paidPayableSeed("1", "'FormReceiptOfGoods', '12'", "'FormReceiptOfGoods', '12'")
        << QStringList{annulment("FormAccountsPayable", "payAccountsPayable", "1")} << QStringList{QString()}
        << payableState << QStringList{"200|0|0|1"};
    // The component is the same but the keys are 12 and 13, so both parts of the origin have to
    // match for the payment to be let through.
    QTest::newRow("payable of one origin paid by another's payment is not annulled")
        << paidPayableSeed("1", "'FormReceiptOfGoods', '12'", "'FormReceiptOfGoods', '13'")
        << QStringList{annulment("FormAccountsPayable", "payAccountsPayable", "1")}
        << QStringList{QStringLiteral("la cuenta por pagar ya tiene pagos: anule primero los pagos")} << payableState
        << QStringList{"200|0|1|1"};

    QTest::newRow("receivable collected in full by both tills")
        << receivableSeed.arg(80) << QStringList{collection("70", "80", true), collection("70", "80", true)}
        << QStringList{QString(), QStringLiteral("la cuenta por cobrar ya no tiene saldo suficiente: vuelva a cargar")}
        << receivableState << QStringList{"0|1|1|1"};
    QTest::newRow("receivable collected in part by both tills, settled between them")
        << receivableSeed.arg(80) << QStringList{collection("70", "30", false), collection("70", "50", false)}
        << QStringList{QString(), QString()} << receivableState << QStringList{"0|1|1|2"};
    QTest::newRow("collection of a receivable annulled meanwhile")
        << receivableSeed.arg(80)
        << QStringList{annulment("FormAccountsReceivable", "colAccountsReceivable", "70"),
                       collection("70", "80", true)}
        << QStringList{QString(), QStringLiteral("la cuenta por cobrar fue anulada: vuelva a cargar")}
        << receivableState << QStringList{"80|0|0|0"};
    // No collection line is seeded, so the balance of 20 against a total of 80 is the sign that
    // something was collected. Payables are judged by their standing payments instead.
    QTest::newRow("receivable collected in part is not annulled")
        << receivableSeed.arg(20) << QStringList{annulment("FormAccountsReceivable", "colAccountsReceivable", "70")}
        << QStringList{QStringLiteral("la cuenta por cobrar ya fue cobrada: no se puede anular")} << receivableState
        << QStringList{"20|0|1|0"};

    const QString noBankMoney = QStringLiteral("la cuenta bancaria no tiene saldo suficiente: vuelva a cargar");
    QTest::newRow("bank account emptied by both tills")
        << bankSeed.arg(3000) << QStringList{bankMovement("1", "-", "3000"), bankMovement("1", "-", "3000")}
        << QStringList{QString(), noBankMoney} << bankState << QStringList{"0|1"};
    // The result, -50 + 20 = -30, is still below zero and must be accepted: the guard is against
    // lowering a balance too far, not against a negative one that is being raised.
    QTest::newRow("money put into a bank account short of money")
        << bankSeed.arg(-50) << QStringList{bankMovement("1", "+", "20")} << QStringList{QString()} << bankState
        << QStringList{"-30|1"};
    // Taking back the deposit of 100 would leave 80 - 100 = -20. The annulment precedes the
    // reversal in the save, so the 1 at the end of "80|1" shows that it was undone too.
    QTest::newRow("deposit already spent is not annulled")
        << bankSeed.arg(80)
               + QStringLiteral(";INSERT INTO tryCheckDeposit (pkyCheckDeposit, fldDate, codBankAccount, codCurrency, "
                                "fldTotal) VALUES (5, '2024-02-01', 1, 1, 100)")
        << QStringList{annulment("FormCheckDeposit", "tryCheckDeposit", "5",
                                 {updateSection("FormBankDetail", "tryBankDetail", "pkyBankDetail,fldBalance",
                                                {"1|fldBalance - 100"})})}
        << QStringList{noBankMoney}
        << QStringLiteral("SELECT printf('%g', fldBalance) || '|' || (SELECT sysEnabled FROM tryCheckDeposit) FROM "
                          "tryBankDetail")
        << QStringList{"80|1"};

    const QString noBoxMoney = QStringLiteral("la caja no tiene saldo suficiente: vuelva a cargar");
    const QString boxState = QStringLiteral(
        "SELECT printf('%g', fldBalance) || '|' || (SELECT COUNT(*) FROM ptcPettyCashMovement) FROM ptcPettyCashDetail");
    QTest::newRow("box emptied by both tills") << boxSeed.arg(300)
                                               << QStringList{boxExpense("1", "300"), boxExpense("1", "300")}
                                               << QStringList{QString(), noBoxMoney} << boxState << QStringList{"0|1"};
    // Only 50 of the income of 100 is left, so reversing it would leave -50.
    QTest::newRow("box income already spent is not annulled")
        << boxSeed.arg(50)
               + QStringLiteral(";INSERT INTO ptcPettyCashMovement (pkyPettyCashMovement, fldDate, codPettyCash, "
                                "codCurrency, codType, fldTotal) VALUES (9, '2024-02-01', 1, 1, 1, 100)")
        << QStringList{annulment("FormPettyCashMovement", "ptcPettyCashMovement", "9", {boxBalance("1", "- 100")})}
        << QStringList{noBoxMoney} << boxState << QStringList{"50|1"};
    // The first income creates the balance at 0 and raises it to 100; the second keeps that row
    // and raises it to 200. Two rows of 100 would add up to the same sum, so the count is checked
    // as well.
    QTest::newRow("first dollar income of both tills")
        << boxSeed.arg(300) << QStringList{firstIncome("1", "2", "100"), firstIncome("1", "2", "100")}
        << QStringList{QString(), QString()}
        << QStringLiteral("SELECT COUNT(*) || '|' || printf('%g', SUM(fldBalance)) FROM ptcPettyCashDetail WHERE "
                          "codPettyCash = 1 AND codCurrency = 2")
        << QStringList{"1|200"};

    // The status is 2 after either save, so the number of deposits, 1, is what shows that the
    // second one was refused whole.
    QTest::newRow("check deposited by both tills")
        << QStringLiteral("INSERT INTO tryCheck (pkyCheck, fldNumber, fldReceived, fldDate, codCurrency, "
                          "fldNominalTotal, fldRealTotal, codStatus) VALUES (10, '004702', 1, '2024-02-01', 1, 60, 60, 1)")
        << QStringList{checkDeposit("10"), checkDeposit("10")}
        << QStringList{QString(), QStringLiteral("el cheque ya no está en cartera: vuelva a cargar")}
        << QStringLiteral("SELECT codStatus || '|' || (SELECT COUNT(*) FROM tryCheckDeposit) FROM tryCheck")
        << QStringList{"2|1"};

    // Check 10, in the state given, deposited by deposit 5 into account 1
    // (which holds the deposit's 60).
    const QString depositedCheckSeed = bankSeed.arg(60)
        + QStringLiteral(";INSERT INTO tryCheck (pkyCheck, fldNumber, fldReceived, fldDate, codCurrency, "
                         "fldNominalTotal, fldRealTotal, codStatus) "
                         "VALUES (10, '004702', 1, '2024-02-01', 1, 60, 60, %1);"
                         "INSERT INTO tryCheckDeposit (pkyCheckDeposit, fldDate, codBankAccount, codCurrency, "
                         "fldTotal) VALUES (5, '2024-02-01', 1, 1, 60);"
                         "INSERT INTO tryCheckDepositDetail (pkyCheckDepositDetail, codCheckDeposit, codCheck) "
                         "VALUES (5, 5, 10)");
    // Annuls deposit 5, takes its 60 out of account 1 and puts check 10 back to status 1, all in
    // one save. If the check cannot go back, the money and the deposit must stay as they were.
    const QString depositAnnulment = annulment(
        "FormCheckDeposit", "tryCheckDeposit", "5",
        {updateSection("FormBankDetail", "tryBankDetail", "pkyBankDetail,fldBalance", {"1|fldBalance - 60"}),
         checkStep("10", "1")});
    // Gives the check's status, the deposit's enabled mark and the account's balance, the three
    // things that the annulment of a deposit changes together.
    const QString checkState = QStringLiteral(
        "SELECT codStatus || '|' || (SELECT sysEnabled FROM tryCheckDeposit) || '|' || "
        "(SELECT printf('%g', fldBalance) FROM tryBankDetail) FROM tryCheck");
    QTest::newRow("deposited check annulled by its collection read before the deposit")
        << depositedCheckSeed.arg(2) << QStringList{save({checkStep("10", "6")})}
        << QStringList{QStringLiteral("el cheque ya fue depositado: anule primero el depósito")} << checkState
        << QStringList{"2|1|60"};
    // Deposit 5 and its line for the check are still seeded and enabled here. The step to 6 is
    // accepted because the check's status is 1, so the status decides and not the existence of a
    // deposit.
    QTest::newRow("check in the portfolio annulled by its collection")
        << depositedCheckSeed.arg(1) << QStringList{save({checkStep("10", "6")})} << QStringList{QString()}
        << checkState << QStringList{"6|1|60"};
    // With the check at 6, the step back to 1 would revive an annulled check. The whole save is
    // refused, so the deposit stays enabled and the 60 stays in the account.
    QTest::newRow("deposit annulled after its check was annulled")
        << depositedCheckSeed.arg(6) << QStringList{depositAnnulment}
        << QStringList{
               QStringLiteral("el cheque del depósito ya no está depositado: no se puede anular el depósito")}
        << checkState << QStringList{"6|1|60"};
    QTest::newRow("deposit annulled gives its check back to the portfolio")
        << depositedCheckSeed.arg(2) << QStringList{depositAnnulment} << QStringList{QString()} << checkState
        << QStringList{"1|0|0"};

    QTest::newRow("raw material taken by the other till first")
        << stockSeed.arg(0) << QStringList{egress("1", "2"), egress("1", "2")}
        << QStringList{QString(), QStringLiteral("el almacén no tiene stock suficiente del item: vuelva a cargar")}
        << stockState << QStringList{"0|1"};
    // The same two egresses as in the row before, with the warehouse's mark at 1: the quantity
    // goes 2, 0, -2 and both movements are stored.
    QTest::newRow("stock of a warehouse that accepts negative stock")
        << stockSeed.arg(1) << QStringList{egress("1", "2"), egress("1", "2")} << QStringList{QString(), QString()}
        << stockState << QStringList{"-2|2"};
    QTest::newRow("batch taken by both tills")
        << QStringLiteral("INSERT INTO invItemBatch (pkyItemBatch, fldID, codWarehouse, codItem, fldQuantity) "
                          "VALUES (1, 'L-1', 1, 301, 5)")
        << QStringList{batchTaken("1", "5"), batchTaken("1", "5")}
        << QStringList{QString(), QStringLiteral("el lote no tiene cantidad suficiente: vuelva a cargar")}
        << QStringLiteral("SELECT printf('%g', fldQuantity) FROM invItemBatch") << QStringList{"0"};
    QTest::newRow("advance settled by both tills")
        << QStringLiteral("INSERT INTO colEarlyPayment (pkyEarlyPayment, fldDate, codCurrency, fldTotal, fldBalance, "
                          "fldIsPayed) VALUES (40, '2024-02-01', 1, 30, 30, 0)")
        << QStringList{advanceSettled("40", "30"), advanceSettled("40", "30")}
        << QStringList{QString(), QStringLiteral("el anticipo ya no tiene saldo suficiente: vuelva a cargar")}
        << QStringLiteral("SELECT printf('%g', fldBalance) || '|' || fldIsPayed FROM colEarlyPayment")
        << QStringList{"0|1"};
}

void tst_GuardBalances::savesOfTwoTills()
{
    QFETCH(QString, records);
    QFETCH(QStringList, saves);
    QFETCH(QStringList, refusals);
    QFETCH(QString, query);
    QFETCH(QStringList, rows);
    // The two lists are read by the same index further down, so a row with a missing refusal has
    // to stop here.
    QCOMPARE(refusals.size(), saves.size());

    NKServerSettings settings;
    QString error;
    QVERIFY2(NKTestDatabase::create(&settings, m_folder.filePath(QStringLiteral("%1.db").arg(++m_databases)), Company,
                                    CompanyPassword, AdminPassword, &error),
             qPrintable(error));
    // The copy returned by addDatabase() shares the registered connection, so setting the file
    // name on it is enough. The database() call on the next line then opens the connection, and
    // isOpen() checks the result.
    QSqlDatabase::addDatabase("QSQLITE", Connection).setDatabaseName(settings.databasePath);
    QVERIFY(QSqlDatabase::database(Connection).isOpen());
    // The records go in before the server starts, so it finds them in place from its first
    // request.
    seed(records);
    m_server = std::make_unique<NKStandinServer>(settings);
    QVERIFY2(m_server->start(&error), qPrintable(error));
    // The port is asked for after start() has succeeded. Both clients are locals of this function,
    // so they are gone before cleanup() destroys the server.
    NKTestClient first(m_server->port());
    NKTestClient second(m_server->port());
    for (NKTestClient* till : {&first, &second})
        QCOMPARE(till->logIn(Company, CompanyPassword, QStringLiteral("admin"), AdminPassword)
                     .childText(QStringLiteral("Status")),
                 QStringLiteral("1"));

    // Even positions go to the first till and odd ones to the second. Each answer is awaited
    // before the next save is sent, so the outcome depends on the order of the list and not on
    // timing.
    for (int i = 0; i < saves.size(); ++i) {
        const QString refused = refusal(i % 2 == 0 ? first : second, saves.at(i));
        if (refusals.at(i).isEmpty())
            QVERIFY2(refused.isEmpty(), qPrintable(QStringLiteral("save %1: %2").arg(i + 1).arg(refused)));
        else
            QVERIFY2(refused.contains(refusals.at(i), Qt::CaseInsensitive),
                     qPrintable(QStringLiteral("save %1: %2").arg(i + 1).arg(refused)));
    }
    // Read on the test's own connection once all the saves are answered, so it checks what was
    // really written and not what the server reported.
    QCOMPARE(stored(query), rows);
}

// The Q_OBJECT class is defined in this .cpp, so its generated moc code has to be included after
// it, or the test's slots could not be found and linked.
QTEST_MAIN(tst_GuardBalances)
#include "tst_guardbalances.moc"
