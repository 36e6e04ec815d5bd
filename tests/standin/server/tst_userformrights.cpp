#include "NKDatabaseCreator.h"
#include "NKPasswordHasher.h"
#include "NKStandinServer.h"
#include "NKTestClient.h"
#include "NKTestDatabaseTemplates.h"
#include "NKTestSections.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

const QString Company = QStringLiteral("Prueba");
const QString CompanyPassword = QStringLiteral("empresa-123");
const QString AdminPassword = QStringLiteral("clave-admin-1");
const QString UserPassword = QStringLiteral("clave-usuario-1");
const QString Modifiers = QStringLiteral("|1|2|1|2|0|0");
const QString ModifierFields = QStringLiteral(",sysEnabled,sysEditable,sysAuthorized,sysVisible,sysContext,"
                                             "sysAuthorizationGroup");
// Who works with every form, the demo's seller, who has the sales forms
// only, and users of the forms of purchasing and of the collections only.
const QString Everything = QStringLiteral("todo");
const QString Seller = QStringLiteral("vendedor");
const QString Buyer = QStringLiteral("comprador");
const QString Collector = QStringLiteral("cobrador");
const QString SalesNote = QStringLiteral("FormSalesNote");

QString browse(const QString& form, const QString& table, const QString& embedded = QString())
{
    return NKTestClient::section(QStringLiteral("RuradaDBBrowse"), form,
                                 {{QStringLiteral("Table"), table},
                                  {QStringLiteral("ResolveKeys"), QStringLiteral("0")},
                                  {QStringLiteral("Limit"), QString()},
                                  {QStringLiteral("Pack"), QStringLiteral("1")},
                                  {QStringLiteral("OrderBy"), QString()},
                                  {QStringLiteral("Stats"), QStringLiteral("0,0,0")},
                                  {QStringLiteral("Where"), QString()}},
                                 embedded);
}

QString search(const QString& form, const QString& table, const QString& key)
{
    return QStringLiteral("<RuradaDBSearch ObjectName=\"%1\" ObjectType=\"Component\"><SenderWidget>x</SenderWidget>"
                          "<Table>%2</Table><Key>%3</Key><Role>Complete</Role></RuradaDBSearch>")
        .arg(form, table, key);
}

} // namespace

// Users of type 3 over the modules and their demo records: a form reads the
// tables it needs to do its work (the rates of every document's rate page,
// the client a sales note looks up, its stock) and writes the records its
// save generates, for whoever may use it; nothing else opens: a seller, a
// buyer or a collector reads no salary, bank balance or invoice control key
// by any request.
class tst_UserFormRights : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void everyDocumentReadsItsRates_data();
    void everyDocumentReadsItsRates();
    void aSellerReadsWhatTheNoteNeeds_data();
    void aSellerReadsWhatTheNoteNeeds();
    void aModuleUserReadsNoSecret_data();
    void aModuleUserReadsNoSecret();
    void aSellerCopiesNoSecretIntoWhatHeWrites_data();
    void aSellerCopiesNoSecretIntoWhatHeWrites();
    void aSellerWritesWhatTheNoteGenerates_data();
    void aSellerWritesWhatTheNoteGenerates();
    void aSellerMovesABankBalanceOnlyWithinANote_data();
    void aSellerMovesABankBalanceOnlyWithinANote();
    void aRefusedSubFormIsAnsweredItself();
    void aDocumentReadsItsRatePage_data();
    void aDocumentReadsItsRatePage();
    void aDocumentReadsWhatItNeeds_data();
    void aDocumentReadsWhatItNeeds();
    void aDocumentWritesWhatItGenerates_data();
    void aDocumentWritesWhatItGenerates();

private:
    NKTestClient& client(const QString& login);
    qint64 addUser(const QString& login);
    // The login of a user of type 3 who holds every right on that form and
    // none on any other, added the first time it is asked for.
    QString userOfForm(const QString& form);
    // An insert of a new record into the form's table: its key given by
    // the server, the given columns' values ("column=value", comma
    // separated), every other required column without a default filled
    // (today's date, the first record of the table it names), the rest at
    // their defaults.
    QString newRecord(const QString& form, const QString& table, const QString& given);
    // Gives the user every right on the forms the condition on accComponent
    // selects.
    void grant(qint64 user, const QString& forms);
    // An insert of a cash sale without invoice to the first client, from the
    // first warehouse and sales place.
    QString newSalesNote();
    QVariant scalar(const QString& sql);
    QStringList column(const QString& sql);

    QTemporaryDir m_folder;
    NKServerSettings m_settings;
    std::unique_ptr<NKStandinServer> m_server;
    QMap<QString, std::shared_ptr<NKTestClient>> m_clients;
    QMap<QString, QString> m_formUsers;
};

void tst_UserFormRights::initTestCase()
{
    QVERIFY(m_folder.isValid());
    m_settings.databasePath = m_folder.filePath(QStringLiteral("server.db"));
    m_settings.port = 0;
    m_settings.hashIterations = NKPasswordHasher::MinimumIterations;
    NKDatabaseSeed seed;
    seed.companyName = Company;
    seed.companyPassword = CompanyPassword;
    seed.administratorPassword = AdminPassword;
    seed.demo = true;
    QString error;
    QVERIFY2(NKTestDatabaseTemplates::create(m_settings, seed, &error), qPrintable(error));
    m_server = std::make_unique<NKStandinServer>(m_settings);
    QVERIFY2(m_server->start(&error), qPrintable(error));
    grant(addUser(Everything), QStringLiteral("1 = 1"));
    grant(addUser(Buyer), QStringLiteral("fldModuleName = 'ModulePurchases' AND fldType <> 6"));
    grant(addUser(Collector), QStringLiteral("fldModuleName = 'ModuleCollections' AND fldType <> 6"));
    QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM accAccessComponent AS A JOIN accUser AS U "
                                   "ON U.pkyUser = A.codUser WHERE U.fldLogin = 'todo'"))
                 .toInt(),
             scalar(QStringLiteral("SELECT COUNT(*) FROM accComponent")).toInt());
    QVERIFY2(NKDatabaseCreator::setPassword(m_settings.databasePath, Seller, UserPassword,
                                            NKPasswordHasher::MinimumIterations, &error),
             qPrintable(error));
    QCOMPARE(column(QStringLiteral("SELECT DISTINCT C.fldModuleName FROM accAccessComponent AS A JOIN accUser AS U "
                                   "ON U.pkyUser = A.codUser JOIN accComponent AS C ON C.pkyComponent = A.codComponent "
                                   "WHERE U.fldLogin = 'vendedor' AND U.codType = 3")),
             QStringList{QStringLiteral("ModuleSales")});
}

void tst_UserFormRights::cleanupTestCase()
{
    m_clients.clear();
    m_server.reset();
    QSqlDatabase::removeDatabase(QStringLiteral("verify"));
}

NKTestClient& tst_UserFormRights::client(const QString& login)
{
    std::shared_ptr<NKTestClient>& found = m_clients[login];
    if (!found) {
        found = std::make_shared<NKTestClient>(m_server->port());
        const NKXmlElement answer = found->logIn(Company, CompanyPassword, login,
                                                 login == QLatin1String("admin") ? AdminPassword : UserPassword);
        if (answer.childText(QStringLiteral("Status")) != QLatin1String("1"))
            qWarning() << login << "could not log in:" << answer.childText(QStringLiteral("Message"));
    }
    return *found;
}

qint64 tst_UserFormRights::addUser(const QString& login)
{
    const QVector<NKXmlElement> answers = client(QStringLiteral("admin")).request(
        NKTestClient::actionRequest({insertSection(
            QStringLiteral("FormUser"), QStringLiteral("accUser"),
            QStringLiteral("pkyUser,fldAlternativeKey,fldLogin,codType,codWarehouse,codSalesPlace,codPriceList,"
                           "codSeller,codPettyCash")
                + ModifierFields,
            {QStringLiteral("NULL|''|'%1'|3|0|0|0|0|0").arg(login) + Modifiers}, true)}),
        2);
    QString error;
    if (!NKDatabaseCreator::setPassword(m_settings.databasePath, login, UserPassword,
                                        NKPasswordHasher::MinimumIterations, &error))
        qWarning() << "no password for" << login << error;
    return answers.isEmpty() ? 0 : rowsOf(answers.first()).value(0).section(QLatin1Char('|'), 0, 0).toLongLong();
}

QString tst_UserFormRights::userOfForm(const QString& form)
{
    QString& login = m_formUsers[form];
    if (login.isEmpty()) {
        login = QStringLiteral("solo%1").arg(m_formUsers.size());
        grant(addUser(login), QStringLiteral("fldName = '%1'").arg(form));
    }
    return login;
}

QString tst_UserFormRights::newRecord(const QString& form, const QString& table, const QString& given)
{
    const QString key = scalar(QStringLiteral("SELECT fldName FROM sysColumn WHERE fldTable = '%1' AND fldFormat = 1")
                                   .arg(table))
                            .toString();
    QStringList fields{key};
    QStringList values{QStringLiteral("NULL")};
    for (const QString& value : given.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        fields << value.section(QLatin1Char('='), 0, 0);
        values << value.section(QLatin1Char('='), 1);
    }
    const QString required = QStringLiteral("SELECT fldName || ' ' || fldType || ' ' || fldForeignTable FROM sysColumn "
                                            "WHERE fldTable = '%1' AND fldNull = 'FALSE' AND fldDefault = 'NULL' "
                                            "AND fldName NOT IN ('%2') ORDER BY rowid")
                                 .arg(table, fields.join(QStringLiteral("', '")));
    for (const QString& described : column(required)) {
        const QStringList parts = described.split(QLatin1Char(' '));
        fields << parts.value(0);
        if (parts.value(1) == QLatin1String("DATE")) {
            values << QStringLiteral("DATE('now')");
        } else {
            const QString foreign = parts.value(2);
            const QString foreignKey = scalar(QStringLiteral("SELECT fldName FROM sysColumn WHERE fldTable = '%1' "
                                                             "AND fldFormat = 1").arg(foreign)).toString();
            values << scalar(QStringLiteral("SELECT MIN(%1) FROM %2").arg(foreignKey, foreign)).toString();
        }
    }
    return insertSection(form, table, fields.join(QLatin1Char(',')) + ModifierFields,
                         {values.join(QLatin1Char('|')) + Modifiers}, true);
}

QString tst_UserFormRights::newSalesNote()
{
    return insertSection(
        SalesNote, QStringLiteral("slsSalesNote"),
        QStringLiteral("pkySalesNote,fldDate,codClient,codWarehouse,codSalesPlace,codCurrency,codType") + ModifierFields,
        {QStringLiteral("NULL|DATE('now')|%1|%2|%3|1|6")
             .arg(scalar(QStringLiteral("SELECT MIN(pkyCompany) FROM agnCompany")).toString(),
                  scalar(QStringLiteral("SELECT MIN(pkyWarehouse) FROM invWarehouse")).toString(),
                  scalar(QStringLiteral("SELECT MIN(pkySalesPlace) FROM slsSalesPlace")).toString())
         + Modifiers},
        true);
}

void tst_UserFormRights::grant(qint64 user, const QString& forms)
{
    QStringList rows;
    for (const QString& form : column(QStringLiteral("SELECT pkyComponent FROM accComponent WHERE ") + forms))
        rows.append(QStringLiteral("NULL|%1|%2|1|1|1|''").arg(user).arg(form) + Modifiers);
    client(QStringLiteral("admin")).request(
        NKTestClient::actionRequest({insertSection(
            QStringLiteral("FormAccessComponent"), QStringLiteral("accAccessComponent"),
            QStringLiteral("pkyAccessComponent,codUser,codComponent,fldRead,fldWrite,fldDisable,fldReadOnlyFields")
                + ModifierFields,
            rows)}),
        2);
}

// Reads and writes the database beside the server, as the server's own work.
QVariant tst_UserFormRights::scalar(const QString& sql)
{
    const QStringList values = column(sql);
    return values.isEmpty() ? QVariant() : QVariant(values.first());
}

QStringList tst_UserFormRights::column(const QString& sql)
{
    QSqlDatabase database = QSqlDatabase::contains(QStringLiteral("verify"))
        ? QSqlDatabase::database(QStringLiteral("verify"))
        : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("verify"));
    if (!database.isOpen()) {
        database.setDatabaseName(m_settings.databasePath);
        database.open();
    }
    QSqlQuery query(database);
    QStringList values;
    if (!query.exec(sql))
        qWarning() << sql << "failed";
    while (query.next())
        values.append(query.value(0).toString());
    return values;
}

void tst_UserFormRights::everyDocumentReadsItsRates_data()
{
    QTest::addColumn<QString>("form");
    const QStringList documents = column(QStringLiteral(
        "SELECT C.fldName FROM accComponent AS C WHERE C.fldType <> 6 AND EXISTS (SELECT 1 FROM sysColumn AS S "
        "WHERE S.fldTable = C.fldTable AND S.fldForeignTable = 'actExchangeRate') ORDER BY C.fldName"));
    QVERIFY(documents.size() >= 30);
    for (const QString& document : documents)
        QTest::newRow(qPrintable(document)) << document;
}

// The rate page of a document browses the rates under the document's name
// and its sub-form's, and the document reads them to convert: for a user
// who may use it, as for the administrator.
void tst_UserFormRights::everyDocumentReadsItsRates()
{
    QFETCH(QString, form);
    const int rates = scalar(QStringLiteral("SELECT COUNT(*) FROM actExchangeRateDetail")).toInt();
    QVERIFY(rates > 0);
    QVector<NKXmlElement> answers = client(Everything).request(
        NKTestClient::actionRequest(
            {browse(form, QStringLiteral("actExchangeRateDetail"), QStringLiteral("FormExchangeRateDetailEmbedded-1"))}),
        1);
    QCOMPARE(NKTestClient::kind(answers.value(0)).name(), QStringLiteral("FillSetModel"));
    QCOMPARE(rowsOf(answers.first()).size(), rates);
    answers = client(Everything).request(
        NKTestClient::actionRequest({selectSection(form, QStringLiteral("SELRate"), QStringLiteral("MAX(D.fldRate)"),
                                                   QStringLiteral("actExchangeRate AS R, actExchangeRateDetail AS D"),
                                                   QStringLiteral("D.codExchangeRate = R.pkyExchangeRate"))}),
        1);
    QCOMPARE(NKTestClient::text(answers.value(0), QStringLiteral("Status")), QStringLiteral("1"));
    QCOMPARE(rowsOf(answers.first()).value(0).toDouble(),
             scalar(QStringLiteral("SELECT MAX(fldRate) FROM actExchangeRateDetail")).toDouble());
}

void tst_UserFormRights::aSellerReadsWhatTheNoteNeeds_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("stored");

    const QString taxNumber = QStringLiteral("(SELECT fldNIT FROM agnCompany WHERE fldNIT <> '0' AND fldNIT <> '' "
                                             "ORDER BY pkyCompany LIMIT 1)");
    // His name with what the note takes of him beyond it.
    const QString client = QStringLiteral("fldName || ':' || COALESCE(fldTotalSold, 'oculto')");
    QTest::newRow("the client by his tax number")
        << selectSection(SalesNote, QStringLiteral("SELClient"), client, QStringLiteral("agnCompany"),
                         QStringLiteral("fldNIT = ") + taxNumber)
        << QStringLiteral("SELECT %1 FROM agnCompany WHERE fldNIT = %2").arg(client, taxNumber);
    // Of the warehouses that no owner keeps to his users.
    QTest::newRow("the stock, through its own form")
        << selectSection(QStringLiteral("FormItemMovementConsolidated"), QStringLiteral("SELStock"),
                         QStringLiteral("group_concat(codWarehouse || ':' || fldQuantity)"), QStringLiteral("invItemMovementConsolidated"))
        << QStringLiteral("SELECT group_concat(codWarehouse || ':' || fldQuantity) FROM invItemMovementConsolidated WHERE codWarehouse IN "
                          "(SELECT pkyWarehouse FROM invWarehouse WHERE fldControlOwner = 0)");
    QTest::newRow("the categories")
        << selectSection(SalesNote, QStringLiteral("SELCategories"), QStringLiteral("COUNT(*)"),
                         QStringLiteral("invItemCategory"))
        << QStringLiteral("SELECT COUNT(*) FROM invItemCategory");
    QTest::newRow("the rates")
        << selectSection(SalesNote, QStringLiteral("SELRates"), QStringLiteral("MAX(fldRate)"),
                         QStringLiteral("actExchangeRateDetail"))
        << QStringLiteral("SELECT MAX(fldRate) FROM actExchangeRateDetail");
}

// A seller keys a sales note: what the note reads comes, as stored.
void tst_UserFormRights::aSellerReadsWhatTheNoteNeeds()
{
    QFETCH(QString, section);
    QFETCH(QString, stored);
    const QString expected = scalar(stored).toString();
    QVERIFY(!expected.isEmpty());
    const QVector<NKXmlElement> answers = client(Seller).request(NKTestClient::actionRequest({section}), 1);
    QCOMPARE(NKTestClient::text(answers.value(0), QStringLiteral("Status")), QStringLiteral("1"));
    const QString answered = rowsOf(answers.first()).value(0);
    QVERIFY2(answered.toDouble() == expected.toDouble() || answered == expected,
             qPrintable(answered + QLatin1String(" / ") + expected));
}

void tst_UserFormRights::aModuleUserReadsNoSecret_data()
{
    QTest::addColumn<QString>("login");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("secret");

    // Each with its own form and, when there is one, the form of a record
    // the note generates that reads the table whole to do its work (the
    // bank movement of a deposit reads the accounts' balances).
    struct Secret
    {
        const char* name;
        QString form;
        QString table;
        QString column;
        QString generatedForm;
    };
    const QList<Secret> secrets{
        {"salary", QStringLiteral("FormPerson"), QStringLiteral("agnPerson"), QStringLiteral("fldBasicSalary"), {}},
        {"bank balance", QStringLiteral("FormBankDetail"), QStringLiteral("tryBankDetail"), QStringLiteral("fldBalance"),
         QStringLiteral("FormBankMovement")},
        {"control key", QStringLiteral("FormAuthorizationControl"), QStringLiteral("txsAuthorizationControl"),
         QStringLiteral("fldControlKey"), {}},
    };
    // The demo's seller, and users given the forms of purchasing and of the
    // collections, each through his daily document. A collector's early
    // collection reads the balance of the bank account its money leaves.
    const struct
    {
        const char* name;
        QString login;
        QString document;
        bool readsBankBalances;
    } users[] = {{"seller", Seller, SalesNote, false},
                 {"buyer", Buyer, QStringLiteral("FormReceiptOfGoods"), false},
                 {"collector", Collector, QStringLiteral("FormCollection"), true}};
    for (const auto& user : users) {
        for (const Secret& secret : secrets) {
            if (user.readsBankBalances && secret.table == QLatin1String("tryBankDetail"))
                continue;
            const QString stored = QStringLiteral("SELECT MAX(%1) FROM %2 WHERE %1 IS NOT NULL AND %1 <> 0")
                                       .arg(secret.column, secret.table);
            const auto row = [&](const char* way) -> QTestData& {
                return QTest::newRow(qPrintable(QStringLiteral("%1, %2 %3")
                                                    .arg(QLatin1String(user.name), QLatin1String(secret.name),
                                                         QLatin1String(way))))
                    << user.login;
            };
            const QString select = QStringLiteral("SELECT MAX(%1) FROM %2").arg(secret.column, secret.table);
            row("selected through his document")
                << selectSection(user.document, QStringLiteral("SELSecret"), secret.column, secret.table) << stored;
            row("selected through its own form")
                << selectSection(secret.form, QStringLiteral("SELSecret"), secret.column, secret.table) << stored;
            row("in a sub-select of the rates")
                << selectSection(user.document, QStringLiteral("SELSecret"), QStringLiteral("(%1)").arg(select),
                                 QStringLiteral("actExchangeRateDetail"))
                << stored;
            row("browsed through his document") << browse(user.document, secret.table) << stored;
            row("browsed through its own form") << browse(secret.form, secret.table) << stored;
            row("looked up") << search(user.document, secret.table, QStringLiteral("1")) << stored;
            row("written through his document")
                << updateSection(user.document, secret.table, QStringLiteral("key,%1").arg(secret.column),
                                 {QStringLiteral("0|1")}, QStringLiteral("1 = 1"))
                << stored;
            if (secret.generatedForm.isEmpty())
                continue;
            row("selected through the form of a record a document generates")
                << selectSection(secret.generatedForm, QStringLiteral("SELSecret"), secret.column, secret.table)
                << stored;
            row("browsed through the form of a record a document generates")
                << browse(secret.generatedForm, secret.table) << stored;
        }
    }
}

// Whatever request a user of one module's forms sends, no secret of a form
// he may not use reaches him (a record's key and name may: the forms he
// uses name it), and none is written.
void tst_UserFormRights::aModuleUserReadsNoSecret()
{
    QFETCH(QString, login);
    QFETCH(QString, section);
    QFETCH(QString, secret);
    const QString value = scalar(secret).toString();
    QVERIFY2(!value.isEmpty(), "the demo holds the secret");
    const QVector<NKXmlElement> answers = client(login).request(NKTestClient::actionRequest({section}), 1);
    QCOMPARE(answers.size(), 1);
    const QString document = answers.first().toDocument();
    QVERIFY2(!document.contains(value), qPrintable(document));
    QCOMPARE(scalar(secret).toString(), value);
}

void tst_UserFormRights::aSellerCopiesNoSecretIntoWhatHeWrites_data()
{
    QTest::addColumn<QString>("copied");
    QTest::addColumn<QString>("secret");

    const QString movement = scalar(QStringLiteral("SELECT MIN(pkyPettyCashMovement) FROM ptcPettyCashMovement")).toString();
    const struct
    {
        const char* name;
        QString column;
        QString table;
        QString row;
    } secrets[] = {
        {"another box's movement", QStringLiteral("printf('%g', fldTotal)"), QStringLiteral("ptcPettyCashMovement"),
         QStringLiteral("pkyPettyCashMovement = ") + movement},
        {"a salary", QStringLiteral("printf('%g', fldBasicSalary)"), QStringLiteral("agnPerson"),
         QStringLiteral("fldBasicSalary > 0")},
        {"a control key", QStringLiteral("fldControlKey"), QStringLiteral("txsAuthorizationControl"),
         QStringLiteral("fldControlKey <> ''")},
    };
    for (const auto& secret : secrets) {
        const QString stored = QStringLiteral("SELECT %1 FROM %2 WHERE %3 LIMIT 1").arg(secret.column, secret.table, secret.row);
        for (const char* schema : {"", "main."}) {
            QTest::addRow("%s, its table named %s", secret.name, *schema ? "with its schema" : "bare")
                << QStringLiteral("(SELECT %1 FROM %2%3 WHERE %4 LIMIT 1)")
                       .arg(secret.column, QLatin1String(schema), secret.table, secret.row)
                << stored;
        }
    }
}

// A seller writes his note's box movement, which he then reads whole as
// linked to his note, with a value computed from the secret of a record he
// may not read: what he writes is computed from that record as he reads it,
// never from its secret.
void tst_UserFormRights::aSellerCopiesNoSecretIntoWhatHeWrites()
{
    QFETCH(QString, copied);
    QFETCH(QString, secret);
    const QString value = scalar(secret).toString();
    QVERIFY2(!value.isEmpty(), "the demo holds the secret");
    const QString note = newSalesNote();
    const QString movement = insertSection(
        QStringLiteral("FormPettyCashMovement"), QStringLiteral("ptcPettyCashMovement"),
        QStringLiteral("pkyPettyCashMovement,fldDate,codPettyCash,codCurrency,codType,fldTotal,fldParentComponent")
            + ModifierFields,
        {QStringLiteral("NULL|DATE('now')|3|1|1|1|%1").arg(copied) + Modifiers});
    const QString linked = updateSection(SalesNote, QStringLiteral("slsSalesNote"),
                                         QStringLiteral("pkySalesNote,codPettyCashMovement"),
                                         {QStringLiteral("LID - slsSalesNote - 0|LID - ptcPettyCashMovement - 0")});
    const QString refusal = client(Seller).refusal(NKTestClient::actionRequest({note, movement, linked}));
    QVERIFY2(refusal.isEmpty() || !refusal.contains(value), qPrintable(refusal));
    QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM ptcPettyCashMovement WHERE fldParentComponent = '%1'")
                        .arg(QString(value).replace(QLatin1Char('\''), QLatin1String("''"))))
                 .toString(),
             QString("0"));
}

void tst_UserFormRights::aSellerWritesWhatTheNoteGenerates_data()
{
    QTest::addColumn<QStringList>("sections");
    QTest::addColumn<QString>("refusal");

    const QString client = scalar(QStringLiteral("SELECT MIN(pkyCompany) FROM agnCompany")).toString();
    const QString note = newSalesNote();
    const QString totalSold = updateSection(QStringLiteral("FormCompany"), QStringLiteral("agnCompany"),
                                            QStringLiteral("pkyCompany,fldTotalSold"),
                                            {QStringLiteral("%1|fldTotalSold + 5").arg(client)});
    QTest::newRow("a note with the client's total sold") << QStringList{note, totalSold} << QString();
    QTest::newRow("the client's total sold alone")
        << QStringList{totalSold} << QStringLiteral("no tiene permiso de escritura en 'FormCompany'");
    QTest::newRow("a note with a salary")
        << QStringList{note, updateSection(QStringLiteral("FormPerson"), QStringLiteral("agnPerson"),
                                           QStringLiteral("pkyPerson,fldBasicSalary"), {QStringLiteral("1|1")})}
        << QStringLiteral("'FormSalesNote' no graba registros de la tabla 'agnPerson'");

    // A write of the note that writes no note, with what the note
    // generates: an entry annulled, the client's total sold.
    const QString entry = scalar(QStringLiteral("SELECT MIN(pkyAccountEntry) FROM actAccountEntry")).toString();
    const QString stored = scalar(QStringLiteral("SELECT MAX(pkySalesNote) FROM slsSalesNote")).toString();
    const QString table = QStringLiteral("slsSalesNote");
    const QString entryAnnulled = annulSection(QStringLiteral("FormAccountEntry"), QStringLiteral("actAccountEntry"), entry);
    const QString description = QStringLiteral("pkySalesNote,txtDescription");
    const QString writesNothing = QStringLiteral("'FormSalesNote' no grabó ningún registro propio");
    const struct
    {
        const char* name;
        QString write;
    } nothing[] = {
        {"an update of the note with an empty key", updateSection(SalesNote, table, description, {"|'x'"})},
        {"an update of no note, its condition met by none",
         updateSection(SalesNote, table, description, {"0|'x'"}, QStringLiteral("1 = 0"))},
        {"an update of the note's key alone", updateSection(SalesNote, table, QStringLiteral("pkySalesNote"), {stored})},
        {"an insert of no note", insertSection(SalesNote, table, QStringLiteral("pkySalesNote,fldDate") + ModifierFields,
                                               {}, true)},
        {"a change of none of the note's modifiers",
         modifiersSection(SalesNote, table, stored, QStringLiteral("-1,-1,-1,-1,-1,-1"))},
        {"a deletion of no note", deleteSection(SalesNote, table, {})},
    };
    for (const auto& write : nothing) {
        QTest::addRow("%s, with the client's total sold", write.name) << QStringList{write.write, totalSold}
                                                                       << writesNothing;
        QTest::addRow("%s, with an entry annulled", write.name) << QStringList{write.write, entryAnnulled}
                                                                << writesNothing;
    }
    // A note annulled really writes it: what it generates goes with it.
    QTest::newRow("a note annulled, with an entry annulled and the client's total sold")
        << QStringList{annulSection(SalesNote, table, stored), entryAnnulled, totalSold} << QString();
}

// The records a sales note generates are written by the seller within the
// note's save, never through their own forms, and only with a note the
// request really writes (inserts, or changes, annuls or deletes a stored
// one he may write); a refusal names the note and writes nothing.
void tst_UserFormRights::aSellerWritesWhatTheNoteGenerates()
{
    QFETCH(QStringList, sections);
    QFETCH(QString, refusal);
    const QString state = QStringLiteral("SELECT (SELECT COUNT(*) FROM slsSalesNote) || '|' || "
                                         "(SELECT SUM(fldTotalSold) FROM agnCompany) || '|' || "
                                         "(SELECT SUM(fldBasicSalary) FROM agnPerson) || '|' || "
                                         "(SELECT group_concat(sysEnabled) FROM actAccountEntry) || '|' || "
                                         "(SELECT group_concat(sysEnabled) FROM slsSalesNote)");
    const QString before = scalar(state).toString();
    const QString refused = client(Seller).refusal(NKTestClient::actionRequest(sections));
    QVERIFY2(refused.contains(refusal), qPrintable(refused));
    if (refusal.isEmpty()) {
        QCOMPARE(refused, QString());
        QVERIFY(scalar(state).toString() != before);
    } else {
        QCOMPARE(scalar(state).toString(), before);
    }
}

void tst_UserFormRights::aSellerMovesABankBalanceOnlyWithinANote_data()
{
    QTest::addColumn<QStringList>("sections");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QString>("account");
    QTest::addColumn<double>("moved");

    const QString note = newSalesNote();
    const QString accounts = QStringLiteral("FormBankDetail");
    const QString table = QStringLiteral("tryBankDetail");
    const QString movements = QStringLiteral("FormBankMovement");
    const QString movementTable = QStringLiteral("tryBankMovement");
    // As a deposit's bank movement writes it: the account by a condition
    // on its key.
    const auto balance = [&](const QString& value, const QString& where = QStringLiteral("pkyBankDetail = '1'")) {
        return updateSection(accounts, table, QStringLiteral("fldBalance,fldBalance"), {QStringLiteral("0|") + value},
                             where);
    };
    // A new movement of that kind (1 a deposit, 2 a withdrawal) of a total
    // in a currency, by the demo's rate sheet, as the note's own writes it.
    const auto movement = [&](const QString& account, const QString& type, const QString& total,
                              const QString& currency = QStringLiteral("1")) {
        return insertSection(movements, movementTable,
                             QStringLiteral("pkyBankMovement,fldDate,codBank,codBankAccount,codCurrency,codType,"
                                            "codTypeConcept,fldTotal,codExchangeRate,fldParentComponent")
                                 + ModifierFields,
                             {QStringLiteral("NULL|DATE('now')|1|%1|%2|%3|6|%4|1|'FormSalesNote'")
                                  .arg(account, currency, type, total)
                              + Modifiers});
    };
    // Stored deposits for the annulments: 7 into the first account, 3 into
    // it, 7 into the second.
    const QString stored = scalar(QStringLiteral("SELECT COALESCE(MAX(pkyBankMovement), 0) FROM tryBankMovement")).toString();
    const QString intoFirst = QString::number(stored.toInt() + 1);
    const QString threeIntoFirst = QString::number(stored.toInt() + 2);
    const QString intoSecond = QString::number(stored.toInt() + 3);
    column(QStringLiteral("INSERT INTO tryBankMovement (pkyBankMovement, fldDate, codBank, codBankAccount, codCurrency, "
                          "codType, codTypeConcept, fldTotal, codExchangeRate, sysEnabled, sysEditable, sysAuthorized, "
                          "sysVisible, sysContext, sysAuthorizationGroup) "
                          "VALUES (%1, DATE('now'), 1, 1, 1, 1, 6, 7, 1, 1, 2, 1, 2, 0, 0), "
                          "(%2, DATE('now'), 1, 1, 1, 1, 6, 3, 1, 1, 2, 1, 2, 0, 0), "
                          "(%3, DATE('now'), 1, 2, 2, 1, 6, 7, 1, 1, 2, 1, 2, 0, 0)")
               .arg(intoFirst, threeIntoFirst, intoSecond));
    const auto annulled = [&](const QString& key) { return annulSection(movements, movementTable, key); };
    const QString first = QStringLiteral("1");
    const QString second = QStringLiteral("2");

    // 10 in the first currency is 10 / 6.96 = 1.4367... in the second
    // account's, 1.44 at the cents the client rounds to.
    QTest::newRow("moved by its deposit within a note")
        << QStringList{note, movement(first, "1", "5"), balance("fldBalance + 5")} << QString() << first << 5.0;
    QTest::newRow("moved by its deposit, named by its key")
        << QStringList{note, movement(first, "1", "5"),
                       updateSection(accounts, table, QStringLiteral("pkyBankDetail,fldBalance"), {"1|fldBalance + 5"})}
        << QString() << first << 5.0;
    QTest::newRow("moved back by its withdrawal within a note")
        << QStringList{note, movement(first, "2", "5"), balance("fldBalance - 5")} << QString() << first << -5.0;
    QTest::newRow("moved by a deposit in another currency, as converted")
        << QStringList{note, movement(second, "1", "10"),
                       balance("fldBalance + 1.44", QStringLiteral("pkyBankDetail = 2"))}
        << QString() << second << 1.44;

    const QString onlyByAnAmount = QStringLiteral("cambia solo sumando o restando un monto a lo guardado");
    const QString byItsKey = QStringLiteral("'FormSalesNote' cambia 'fldBalance' de la tabla 'tryBankDetail' solo "
                                            "nombrando cada registro por su llave");
    const QString unbacked = QStringLiteral("'FormSalesNote' mueve 'fldBalance' del registro %1 de 'tryBankDetail' en "
                                            "un monto distinto del que mueven los registros de 'tryBankMovement'");
    const struct
    {
        const char* name;
        QStringList sections;
        QString refusal;
    } refused[] = {
        {"every account moved, by a condition that holds for all",
         {note, movement(first, "1", "5"), balance("fldBalance + 5", "1 = 1")}, byItsKey},
        {"moved by a condition on another column",
         {note, movement(first, "1", "5"), balance("fldBalance + 5", "codBank = '1'")}, byItsKey},
        {"moved by its key and its amount",
         {note, movement(first, "1", "5"), balance("fldBalance + 5", "pkyBankDetail = '1' AND fldBalance > 100")},
         byItsKey},
        {"two accounts moved by one condition",
         {note, movement(first, "1", "5"), balance("fldBalance + 5", "pkyBankDetail IN (1, 2)")}, byItsKey},
        {"two accounts moved by their keys for a deposit into one",
         {note, movement(first, "1", "5"),
          updateSection(accounts, table, QStringLiteral("pkyBankDetail,fldBalance"),
                        {"1|fldBalance + 5", "2|fldBalance + 5"})},
         unbacked.arg(second)},
        {"moved with no movement", {note, balance("fldBalance + 5")}, unbacked.arg(first)},
        {"moved by more than its deposit", {note, movement(first, "1", "5"), balance("fldBalance + 6")},
         unbacked.arg(first)},
        {"moved by less than its deposit", {note, movement(first, "1", "5"), balance("fldBalance + 4.99")},
         unbacked.arg(first)},
        {"moved up by a withdrawal", {note, movement(first, "2", "5"), balance("fldBalance + 5")}, unbacked.arg(first)},
        {"moved by a deposit into another account", {note, movement(second, "1", "5"), balance("fldBalance + 5")},
         unbacked.arg(first)},
        {"moved by a deposit in another currency, unconverted",
         {note, movement(second, "1", "10"), balance("fldBalance + 10", QStringLiteral("pkyBankDetail = 2"))},
         unbacked.arg(second)},
        {"moved by a deposit in another currency, a cent more",
         {note, movement(second, "1", "10"), balance("fldBalance + 1.45", QStringLiteral("pkyBankDetail = 2"))},
         unbacked.arg(second)},
        {"moved back without annulling its deposit", {note, balance("fldBalance - 7")}, unbacked.arg(first)},
        {"moved back annulling another account's deposit",
         {note, annulled(intoSecond), balance("fldBalance - 7")}, unbacked.arg(first)},
        {"moved back annulling another deposit of the account",
         {note, annulled(threeIntoFirst), balance("fldBalance - 7")}, unbacked.arg(first)},
        {"moved back by a deposit's total raised before its annulment",
         {note,
          updateSection(movements, movementTable, QStringLiteral("pkyBankMovement,fldTotal"),
                        {intoFirst + QStringLiteral("|70")}),
          annulled(intoFirst), balance("fldBalance - 70")},
         unbacked.arg(first)},
        {"set within a note", {note, movement(first, "1", "5"), balance("5")}, onlyByAnAmount},
        {"moved by itself within a note", {note, balance("fldBalance + fldBalance")}, onlyByAnAmount},
        {"moved by a sub-select within a note",
         {note, balance("fldBalance + (SELECT MAX(fldBalance) FROM tryBankDetail)")}, onlyByAnAmount},
        {"its number written within a note",
         {note, updateSection(accounts, table, QStringLiteral("pkyBankDetail,fldNumber"), {"1|'x'"})},
         QStringLiteral("'FormSalesNote' cambia de la tabla 'tryBankDetail' solo 'fldBalance'")},
        {"an account added within a note", {note, newRecord(accounts, table, QStringLiteral("fldNumber='x'"))},
         QStringLiteral("'FormSalesNote' no graba registros de la tabla 'tryBankDetail'")},
        {"an account annulled within a note", {note, annulSection(accounts, table, QStringLiteral("1"))},
         QStringLiteral("no tiene permiso para anular registros de la tabla 'tryBankDetail'")},
        {"moved alone", {balance("fldBalance + 5")},
         QStringLiteral("no tiene permiso de escritura en 'FormBankDetail'")},
        {"moved with a note that writes none",
         {updateSection(SalesNote, QStringLiteral("slsSalesNote"), QStringLiteral("pkySalesNote,txtDescription"),
                        {"|'x'"}),
          movement(first, "1", "5"), balance("fldBalance + 5")},
         QStringLiteral("'FormSalesNote' no grabó ningún registro propio")},
    };
    for (const auto& row : refused) {
        for (const QString& account : {first, second})
            QTest::addRow("%s, account %s", row.name, qPrintable(account)) << row.sections << row.refusal << account
                                                                          << 0.0;
    }
    // Last, as it annuls the deposit for good.
    QTest::newRow("moved back with its deposit annulled")
        << QStringList{note, annulled(intoFirst), balance("fldBalance - 7")} << QString() << first << -7.0;
}

// A bank deposit's note moves the account's balance by the deposit within
// its save, and that alone: the seller sets no balance, writes nothing
// else of the account, moves it only with a note the request writes, names
// it by its key, and moves it only by what the request's bank movements of
// the account move it (a deposit, a withdrawal, an annulment moving it
// back), converted to its currency; no answer tells him the balance,
// before or after.
void tst_UserFormRights::aSellerMovesABankBalanceOnlyWithinANote()
{
    QFETCH(QStringList, sections);
    QFETCH(QString, refusal);
    QFETCH(QString, account);
    QFETCH(double, moved);
    const QString balance = QStringLiteral("SELECT fldBalance FROM tryBankDetail WHERE pkyBankDetail = ") + account;
    const double before = scalar(balance).toDouble();
    QVERIFY(before > 100);
    const QVector<NKXmlElement> answers = client(Seller).save(NKTestClient::actionRequest(sections));
    QVERIFY(!answers.isEmpty());
    const NKXmlElement& saved = answers.last();
    const QString refused = NKTestClient::text(saved, QStringLiteral("Status")) == QLatin1String("0")
        ? NKTestClient::text(saved, QStringLiteral("Message"))
        : QString();
    QVERIFY2(refusal.isEmpty() ? refused.isEmpty() : refused.contains(refusal), qPrintable(refused));
    const double after = scalar(balance).toDouble();
    QCOMPARE(after, before + moved);
    for (const NKXmlElement& answer : answers) {
        const QString document = answer.toDocument();
        for (const double shown : {before, after})
            QVERIFY2(!document.contains(QString::number(shown)), qPrintable(document));
    }
}

// A sub-form's browse the server refuses is answered to that sub-form, as
// its records would have been: the client ends the sub-form's wait on it.
void tst_UserFormRights::aRefusedSubFormIsAnsweredItself()
{
    const QString ratePage = QStringLiteral("FormExchangeRateDetailEmbedded-1");
    const QVector<NKXmlElement> answers = client(Seller).request(
        NKTestClient::actionRequest({browse(SalesNote, QStringLiteral("actAccountEntry"), ratePage)}), 1);
    QCOMPARE(answers.size(), 1);
    QCOMPARE(NKTestClient::kind(answers.first()).name(), QStringLiteral("LogMessage"));
    QCOMPARE(NKTestClient::text(answers.first(), QStringLiteral("Status")), QStringLiteral("0"));
    QCOMPARE(answers.first().attribute(QStringLiteral("ObjectName")), SalesNote);
    QCOMPARE(answers.first().attribute(QStringLiteral("ObjectNameEmbedded")), ratePage);
    QVERIFY2(NKTestClient::text(answers.first(), QStringLiteral("Message")).contains(QStringLiteral("actAccountEntry")),
             qPrintable(NKTestClient::text(answers.first(), QStringLiteral("Message"))));
}

void tst_UserFormRights::aDocumentReadsItsRatePage_data()
{
    QTest::addColumn<QString>("form");
    // Documents whose records carry their rate sheet's key without naming
    // the sheets' table.
    for (const char* form : {"FormItemMovement", "FormEgressTicket", "FormDiscountsDevolutions",
                             "FormFixedAssetMovement", "FormFixedAssetDepreciation", "FormFixedAssetValueUpdate"})
        QTest::newRow(form) << QString::fromLatin1(form);
}

// A user who may use nothing but the document reads the rates its rate
// page shows, as the page browses them.
void tst_UserFormRights::aDocumentReadsItsRatePage()
{
    QFETCH(QString, form);
    const int rates = scalar(QStringLiteral("SELECT COUNT(*) FROM actExchangeRateDetail")).toInt();
    QVERIFY(rates > 0);
    const QVector<NKXmlElement> answers = client(userOfForm(form)).request(
        NKTestClient::actionRequest(
            {browse(form, QStringLiteral("actExchangeRateDetail"), QStringLiteral("FormExchangeRateDetailEmbedded-1"))}),
        1);
    QCOMPARE(NKTestClient::kind(answers.value(0)).name(), QStringLiteral("FillSetModel"));
    QCOMPARE(rowsOf(answers.first()).size(), rates);
}

void tst_UserFormRights::aDocumentReadsWhatItNeeds_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("fields");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("where");

    QTest::newRow("a payment, its bank accounts' balances")
        << QStringLiteral("FormPayment") << QStringLiteral("SUM(fldBalance)") << QStringLiteral("tryBankDetail")
        << QString();
    QTest::newRow("a collection, the receivables' balances")
        << QStringLiteral("FormCollection") << QStringLiteral("SUM(fldBalance)")
        << QStringLiteral("colAccountsReceivable") << QString();
    QTest::newRow("an item movement, whether its warehouses take negative stock")
        << QStringLiteral("FormItemMovement") << QStringLiteral("group_concat(fldAcceptNegative)")
        << QStringLiteral("invWarehouse") << QStringLiteral("fldControlOwner = 0");
    QTest::newRow("a payroll, the salaries")
        << QStringLiteral("FormSalaryPayroll") << QStringLiteral("SUM(fldBasicSalary)") << QStringLiteral("agnPerson")
        << QString();
    // Of the warehouses that no owner keeps to his users.
    QTest::newRow("an order note, the stock")
        << QStringLiteral("FormOrderNote") << QStringLiteral("SUM(fldQuantity)")
        << QStringLiteral("invItemMovementConsolidated")
        << QStringLiteral("codWarehouse IN (SELECT pkyWarehouse FROM invWarehouse WHERE fldControlOwner = 0)");
}

// A user who may use nothing but the document reads, through it, what
// other forms keep that it needs to do its work, beyond their records'
// names: the values come as stored.
void tst_UserFormRights::aDocumentReadsWhatItNeeds()
{
    QFETCH(QString, form);
    QFETCH(QString, fields);
    QFETCH(QString, table);
    QFETCH(QString, where);
    const QString stored =
        scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(fields, table, where.isEmpty() ? "1" : where))
            .toString();
    QVERIFY2(!stored.isEmpty() && stored != QLatin1String("0"), "the demo holds the values");
    const QVector<NKXmlElement> answers = client(userOfForm(form)).request(
        NKTestClient::actionRequest({selectSection(form, QStringLiteral("SELNeeded"), fields, table)}), 1);
    QCOMPARE(NKTestClient::text(answers.value(0), QStringLiteral("Status")), QStringLiteral("1"));
    // Numbers as numbers (a sum's decimals as the server writes them).
    const QString answered = rowsOf(answers.first()).value(0);
    bool numbers = false;
    const double storedNumber = stored.toDouble(&numbers);
    if (numbers)
        QCOMPARE(answered.toDouble(&numbers), storedNumber);
    QVERIFY2(numbers || answered == stored, qPrintable(answered + QLatin1String(" / ") + stored));
}

void tst_UserFormRights::aDocumentWritesWhatItGenerates_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("generatedForm");
    QTest::addColumn<QString>("generatedTable");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("given");

    const auto row = [](const char* name, const char* form, const char* table, const char* generatedForm,
                        const char* generatedTable, const char* field, const char* given = "") {
        QTest::newRow(name) << QString::fromLatin1(form) << QString::fromLatin1(table)
                            << QString::fromLatin1(generatedForm) << QString::fromLatin1(generatedTable)
                            << QString::fromLatin1(field) << QString::fromLatin1(given);
    };
    row("a collection, a receivable's balance", "FormCollection", "colCollection", "FormAccountsReceivable",
        "colAccountsReceivable", "fldBalance");
    row("a payment, a payable's balance", "FormPayment", "payPayment", "FormAccountsPayable", "payAccountsPayable",
        "fldBalance");
    row("a payment, a bank account's balance", "FormPayment", "payPayment", "FormBankDetail", "tryBankDetail",
        "fldBalance");
    row("a check deposit, a check's status", "FormCheckDeposit", "tryCheckDeposit", "FormCheck", "tryCheck",
        "codStatus");
    row("a petty-cash movement, its box's balance", "FormPettyCashMovement", "ptcPettyCashMovement",
        "FormPettyCashDetail", "ptcPettyCashDetail", "fldBalance");
    row("an item movement, the stock", "FormItemMovement", "invItemMovement", "FormItemMovementConsolidated",
        "invItemMovementConsolidated", "fldQuantity");
    row("a receipt of goods, its order's status", "FormReceiptOfGoods", "pchReceiptOfGoods", "FormPurchaseOrder",
        "pchPurchaseOrder", "codStatus");
    row("a receipt of goods, the stock", "FormReceiptOfGoods", "pchReceiptOfGoods", "FormItemMovementConsolidated",
        "invItemMovementConsolidated", "fldQuantity");
    // The note takes a number its book has not given yet.
    row("an order note, its counterfoil's number", "FormOrderNote", "slsOrderNote", "FormOrderNoteCounterfoilDetail",
        "slsOrderNoteCounterfoilDetail", "codStatus", "fldNumber=99");
    row("a salary reimbursement, a salary", "FormSalaryReimbursement", "hrsSalaryReimbursement", "FormPerson",
        "agnPerson", "fldBasicSalary");
    row("a production order, a preproduction note's mark", "FormProductionOrder", "prdProductionOrder",
        "FormPreproductionNote", "prdPreproductionNote", "fldIsUsed");
    row("a depreciation, an asset's accumulated depreciation", "FormFixedAssetDepreciation",
        "fasFixedAssetDepreciation", "FormFixedAsset", "fasFixedAsset", "fldAccumulatedDepreciationValue");
    row("a request authorization, a request's mark", "FormRequestAuthorization", "pchRequestAuthorization",
        "FormPurchaseRequest", "pchPurchaseRequest", "fldUsed");
    row("an entry, its month's sequence", "FormAccountEntry", "actAccountEntry", "FormFiscalMonth",
        "actFiscalMonth", "fldSequence");
}

// A user who may use nothing but the document writes, within its save,
// the records it generates in other forms' tables; alone, through their
// own forms, he writes none of them.
void tst_UserFormRights::aDocumentWritesWhatItGenerates()
{
    QFETCH(QString, form);
    QFETCH(QString, table);
    QFETCH(QString, generatedForm);
    QFETCH(QString, generatedTable);
    QFETCH(QString, field);
    QFETCH(QString, given);
    const QString key =
        scalar(QStringLiteral("SELECT fldName FROM sysColumn WHERE fldTable = '%1' AND fldFormat = 1").arg(generatedTable))
            .toString();
    const QString record = scalar(QStringLiteral("SELECT MIN(%1) FROM %2").arg(key, generatedTable)).toString();
    QVERIFY2(!record.isEmpty(), "the demo holds a generated record");
    // The generated record's value, changed by nothing, as a generated
    // change relative to what is stored is written.
    const QString generated = updateSection(generatedForm, generatedTable, key + QLatin1Char(',') + field,
                                            {QStringLiteral("%1|%2 + 0").arg(record, field)});
    const QString documents = QStringLiteral("SELECT COUNT(*) FROM ") + table;
    const int before = scalar(documents).toInt();
    NKTestClient& user = client(userOfForm(form));

    const QString alone = user.refusal(NKTestClient::actionRequest({generated}));
    QVERIFY2(alone.contains(QStringLiteral("no tiene permiso de escritura en '%1'").arg(generatedForm)),
             qPrintable(alone));
    const QString refused = user.refusal(NKTestClient::actionRequest({newRecord(form, table, given), generated}));
    QVERIFY2(refused.isEmpty(), qPrintable(refused));
    QCOMPARE(scalar(documents).toInt(), before + 1);
}

QTEST_MAIN(tst_UserFormRights)
#include "tst_userformrights.moc"
