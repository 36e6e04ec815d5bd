/*
 * Sends payroll, special bonus and sheet writes to a server through a logged-in client, and checks
 * which ones it refuses and what state they leave. initTestCase() creates the database, fills it
 * by direct SQL, and only then starts the server and logs in. refused() compares a text snapshot
 * of the guarded tables before and after each write, so its rows can share one fixture without
 * resetting it. sheetsMarkedAndFreed() does change the records, and so has to come after. The
 * checks read through the same client, with each query packed into a select as a subquery.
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

// The database is created with these credentials and the client logs in with the same ones, so
// both uses have to stay in step.
const QString Company = QStringLiteral("Prueba");
const QString CompanyPassword = QStringLiteral("empresa-123");
const QString AdminPassword = QStringLiteral("clave-admin-1");
// Appended to a row's own values, hence the leading '|'. The six values pair in order with
// ModifierFields: sysEnabled 1, sysEditable 2, sysAuthorized 1, sysVisible 2, and 0 for the last
// two.
const QString Modifiers = QStringLiteral("|1|2|1|2|0|0");
// Has to stay above PayrollFields and LinkFields: constants in one source file are initialised in
// the order they are written, and both lists append this one.
const QString ModifierFields = QStringLiteral(",sysEnabled,sysEditable,sysAuthorized,sysVisible,sysContext,"
                                             "sysAuthorizationGroup");
const QString PayrollFields =
    QStringLiteral("pkySalaryPayroll,fldDocumentNumber,fldPeriod,fldDate,fldClosed,fldPreviousDate,codCompanyBranch")
    + ModifierFields;
// Four columns of its own plus the six modifiers, so a row such as NULL|2|'hrsWorkedTime'|11 needs
// Modifiers added to reach ten values.
const QString LinkFields = QStringLiteral("pkySalaryPayrollSheets,codSalaryPayroll,fldSheetTable,codSheet") + ModifierFields;

// Takes the first seven values of PayrollFields, from the key to the branch, and adds the
// modifiers. The result is a bare section, which refusal() wraps into a request.
QString payroll(const QString& values)
{
    return insertSection(QStringLiteral("FormSalaryPayroll"), QStringLiteral("hrsSalaryPayroll"), PayrollFields,
                         {values + Modifiers});
}

} // namespace

// The payroll's guards, kept by the server in the save's own transaction
// whatever the client read: a closed payroll or special bonus is posted once, one payroll is
// in force per branch and month, an earlier closed payroll is not annulled
// under a later one that stands on its employees' VAT credit balances, and
// the monthly sheets a closed payroll stands on are marked used in its save,
// kept as it read them and freed by its annulment.
class tst_GuardPayroll : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void refused_data();
    void refused();
    // Qt Test runs the slots in the order declared here. This one annuls payrolls 2 and 1, which
    // the rows of refused() need in force, so it stays last.
    void sheetsMarkedAndFreed();

private:
    // Sends the section as a request of its own. An empty result means that the server accepted
    // the write, which has then taken place.
    QString refusal(const QString& document) { return m_client->refusal(NKTestClient::actionRequest({document})); }
    // Annuls the record; false when the server did not.
    bool annulled(const QString& form, const QString& table, const QString& key);
    // Gives the first row of a one-column query, or "no answer" when the server sends nothing
    // back.
    QString value(const QString& sql);
    // What the guards keep: the payrolls, the sheets, their lines and marks.
    QString state();

    // Declared before the server and client so that it is destroyed after them: the database file
    // lives in this folder, which is deleted with the object.
    QTemporaryDir m_folder;
    NKServerSettings m_settings;
    std::unique_ptr<NKStandinServer> m_server;
    std::unique_ptr<NKTestClient> m_client;
};

void tst_GuardPayroll::initTestCase()
{
    QVERIFY(m_folder.isValid());
    QString error;
    // Fills m_settings as well as creating the file: the fixture's connection and the server both
    // take their settings from it afterwards.
    QVERIFY2(NKTestDatabase::create(&m_settings, m_folder.filePath(QStringLiteral("server.db")), Company,
                                    CompanyPassword, AdminPassword, &error),
             qPrintable(error));
    // Employee 21 of branch 1 on March's payroll (1, closed, its entry 500)
    // and April's (2, closed); branch 2's May payroll is open (3). Sheets of
    // each kind: worked time 10, tax form 20 and bonus sheet 30, which March
    // stands on; 11 annulled; 12 free. A closed special bonus of February (4, its entry 510).
    const QStringList fixture{
        "INSERT INTO agnPerson (pkyPerson, fldFirstName, fldLastName) VALUES (21, 'Ana', 'Quispe')",
        "INSERT INTO hrsSalaryPayroll (pkySalaryPayroll, fldDocumentNumber, fldPeriod, fldDate, fldClosed, "
        "fldPreviousDate, codCompanyBranch, codAccountEntry) VALUES "
        "(1, 'PL-MAR', '2024-03-01', '2024-03-31', 1, '2024-02-29', 1, 500), "
        "(2, 'PL-ABR', '2024-04-01', '2024-04-30', 1, '2024-03-31', 1, NULL), "
        "(3, 'PL-MAY', '2024-05-01', '2024-05-31', 0, '2024-04-30', 2, NULL)",
        "INSERT INTO hrsSalaryPayrollDetail (pkySalaryPayrollDetail, codSalaryPayroll, codEmployee) "
        "VALUES (1, 1, 21), (2, 2, 21)",
        "INSERT INTO hrsSpecialBonus (pkySpecialBonus, fldDocumentNumber, fldDate, fldClosed, fldStartPeriod, "
        "fldEndPeriod, codAccountEntry) VALUES (4, 'BA-FEB', '2024-02-29', 1, '2024-01-01', '2024-02-01', 510)",
        "INSERT INTO hrsSpecialBonusDetail (pkySpecialBonusDetail, codSpecialBonus, codEmployee) VALUES (1, 4, 21)",
        "INSERT INTO hrsWorkedTime (pkyWorkedTime, fldDocumentNumber, fldDate, fldPeriod, fldUsed, sysEnabled) "
        "VALUES (10, 'TT-10', '2024-03-31', '2024-03-01', 0, 1), (11, 'TT-11', '2024-03-31', '2024-03-01', 0, 0), "
        "(12, 'TT-12', '2024-04-30', '2024-04-01', 0, 1)",
        "INSERT INTO hrsWorkedTimeDetail (pkyWorkedTimeDetail, codWorkedTime, codEmployee, fldQuantity) "
        "VALUES (10, 10, 21, 30), (12, 12, 21, 30)",
        "INSERT INTO hrsTaxesForm (pkyTaxesForm, fldDocumentNumber, fldDate, fldPeriod, fldUsed) "
        "VALUES (20, 'F-20', '2024-03-20', '2024-03-01', 0)",
        "INSERT INTO hrsBonusDiscount (pkyBonusDiscount, fldDocumentNumber, fldDate, fldPeriod, fldUsed) "
        "VALUES (30, 'BD-30', '2024-03-10', '2024-03-01', 0)",
        "INSERT INTO hrsSalaryPayrollSheets (pkySalaryPayrollSheets, codSalaryPayroll, fldSheetTable, codSheet) "
        "VALUES (1, 1, 'hrsWorkedTime', 10), (2, 1, 'hrsTaxesForm', 20), (3, 1, 'hrsBonusDiscount', 30)"};
    {
        // The fixture is written straight to the file, before the server runs, so closed payrolls
        // and their links can be set up without passing through the guards under test. The
        // connection has its own name to stay apart from the default one.
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
        database.setDatabaseName(m_settings.databasePath);
        QVERIFY(database.open());
        QSqlQuery query(database);
        for (const QString& sql : fixture)
            QVERIFY2(query.exec(sql), qPrintable(sql + ": " + query.lastError().text()));
    }
    // Qt wants no QSqlDatabase or QSqlQuery object still using a connection when it is removed.
    // The inner block ends their lives first.
    QSqlDatabase::removeDatabase(QStringLiteral("fixture"));
    // The fixture stores fldUsed as 0 on sheets 10, 20 and 30, so the 111 expected below shows
    // that the marks were set after this point and not by the fixture.
    m_server = std::make_unique<NKStandinServer>(m_settings);
    QVERIFY2(m_server->start(&error), qPrintable(error));
    // Needs the port of a server that has already started.
    m_client = std::make_unique<NKTestClient>(m_server->port());
    m_client->logIn(Company, CompanyPassword, QStringLiteral("admin"), AdminPassword);
    // March's sheets were marked used as it stood on them.
    QCOMPARE(value("SELECT (SELECT fldUsed FROM hrsWorkedTime WHERE pkyWorkedTime = 10) || "
                   "(SELECT fldUsed FROM hrsTaxesForm WHERE pkyTaxesForm = 20) || "
                   "(SELECT fldUsed FROM hrsBonusDiscount WHERE pkyBonusDiscount = 30)"),
             QString("111"));
}

void tst_GuardPayroll::cleanupTestCase()
{
    // The client goes first, so that it is not left connected to a server that no longer exists.
    m_client.reset();
    m_server.reset();
}

bool tst_GuardPayroll::annulled(const QString& form, const QString& table, const QString& key)
{
    const QVector<NKXmlElement> answers = m_client->request(NKTestClient::actionRequest({annulSection(form, table, key)}), 1);
    // The emptiness test has to come first, since first() may not be called on an empty vector. An
    // answer of another kind, or a status other than 1, counts as not annulled.
    return !answers.isEmpty() && NKTestClient::kind(answers.first()).name() == QLatin1String("ChangeModifiers")
        && NKTestClient::text(answers.first(), QStringLiteral("Status")) == QLatin1String("1");
}

QString tst_GuardPayroll::value(const QString& sql)
{
    // The query travels as the selected column of a read on hrsSalaryPayroll, and the condition on
    // key 1 keeps the answer to a single row. Payroll 1 must therefore stay in the table.
    // Annulling it does no harm, as the last check of sheetsMarkedAndFreed() still reads through
    // it.
    const QVector<NKXmlElement> answers = m_client->request(
        NKTestClient::actionRequest({selectSection(QStringLiteral("FormSalaryPayroll"), QStringLiteral("SELGuard"),
                                                   QStringLiteral("(%1)").arg(sql), QStringLiteral("hrsSalaryPayroll"),
                                                   QStringLiteral("pkySalaryPayroll = 1"))}),
        1);
    return answers.isEmpty() ? QStringLiteral("no answer") : rowsOf(answers.first()).value(0);
}

QString tst_GuardPayroll::state()
{
    // In SQL, joining NULL to a text gives NULL, and group_concat skips NULLs, so without the
    // IFNULL calls a payroll lacking a branch or an entry would drop out of the snapshot.
    // Worked-time sheet 12, unused and in force, reads 1201TT-12.
    const QStringList parts{
        "SELECT group_concat(pkySalaryPayroll || fldClosed || sysEnabled || fldPeriod || IFNULL(codCompanyBranch, '*') "
        "|| IFNULL(codAccountEntry, '-') || fldDocumentNumber, ';') FROM hrsSalaryPayroll",
        "SELECT group_concat(pkySpecialBonus || fldClosed || sysEnabled || IFNULL(codAccountEntry, '-') "
        "|| fldDocumentNumber, ';') FROM hrsSpecialBonus",
        "SELECT group_concat(pkyWorkedTime || fldUsed || sysEnabled || fldDocumentNumber, ';') FROM hrsWorkedTime",
        "SELECT group_concat(pkyWorkedTimeDetail || fldQuantity, ';') FROM hrsWorkedTimeDetail",
        "SELECT group_concat(pkyTaxesForm || fldUsed || sysEnabled, ';') FROM hrsTaxesForm",
        "SELECT group_concat(pkyBonusDiscount || fldUsed || sysEnabled, ';') FROM hrsBonusDiscount",
        "SELECT COUNT(*) FROM hrsSalaryPayrollSheets"};
    // Each part becomes a subquery in parentheses, joined to the next by '/'. An empty table would
    // make its group_concat NULL and with it the whole snapshot, so the fixture has to keep a row
    // in each table listed.
    return value(QStringLiteral("SELECT (%1)").arg(parts.join(QStringLiteral(") || '/' || ("))));
}

void tst_GuardPayroll::refused_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<QString>("reason");
    // These are fragments of the refusals: refused() looks for them inside the answer and does not
    // compare it whole.
    const QString closed = QStringLiteral("la planilla de sueldos ya fue cerrada");
    const QString taken = QStringLiteral("ya existe una planilla de sueldos de esa sucursal y mes");
    const QString later = QStringLiteral("una planilla de sueldos cerrada posterior usa los saldos de crédito fiscal");
    // Cut before the last letter, so it matches both "usado" and "usada".
    const QString used = QStringLiteral("ya fue usad");
    QTest::newRow("a closed payroll changed")
        << updateSection("FormSalaryPayroll", "hrsSalaryPayroll", "pkySalaryPayroll,fldDocumentNumber",
                         {"1|'PL-OTRA'"})
        << closed;
    // fldClosed is already 1, so this write would change no value. It is refused all the same: the
    // guard goes by the payroll being closed, not by a difference in the data.
    QTest::newRow("a closed payroll closed again")
        << updateSection("FormSalaryPayroll", "hrsSalaryPayroll", "pkySalaryPayroll,fldClosed", {"1|1"}) << closed;
    QTest::newRow("its entry linked again")
        << updateSection("FormSalaryPayroll", "hrsSalaryPayroll", "pkySalaryPayroll,codAccountEntry", {"1|501"})
        << closed;
    const QString bonusClosed = QStringLiteral("el bono anual ya fue cerrado");
    QTest::newRow("a closed special bonus changed")
        << updateSection("FormSpecialBonus", "hrsSpecialBonus", "pkySpecialBonus,fldDocumentNumber", {"4|'BA-OTRO'"})
        << bonusClosed;
    QTest::newRow("a closed special bonus closed again")
        << updateSection("FormSpecialBonus", "hrsSpecialBonus", "pkySpecialBonus,fldClosed", {"4|1"}) << bonusClosed;
    // The fixture links bonus 4 to entry 510, so this would replace an existing link.
    QTest::newRow("the special bonus's entry linked again")
        << updateSection("FormSpecialBonus", "hrsSpecialBonus", "pkySpecialBonus,codAccountEntry", {"4|501"})
        << bonusClosed;
    // Payroll 1 already holds March for branch 1. The new one is open, so being closed is not a
    // condition for the clash.
    QTest::newRow("a second payroll of a branch's month")
        << payroll("NULL|'PL-MAR-2'|'2024-03-01'|'2024-03-31'|0|'2024-02-29'|1") << taken;
    // The period is the 15th while payroll 1 has the 1st, so periods clash by month and not by
    // day. The NULL branch stands for all branches and so meets branch 1.
    QTest::newRow("a payroll of every branch over a branch's")
        << payroll("NULL|'PL-MAR-T'|'2024-03-15'|'2024-03-31'|1|'2024-02-29'|NULL") << taken;
    // Payroll 3 is open and of branch 2, so it may be edited. The clash is with payroll 2, which
    // holds April for branch 1.
    QTest::newRow("a payroll moved onto a month taken")
        << updateSection("FormSalaryPayroll", "hrsSalaryPayroll", "pkySalaryPayroll,fldPeriod,codCompanyBranch",
                         {"3|'2024-04-01'|1"})
        << taken;
    // Employee 21 is on both payrolls, and April's is closed and later than March's.
    QTest::newRow("an earlier payroll annulled under a later one")
        << annulSection("FormSalaryPayroll", "hrsSalaryPayroll", "1") << later;
    QTest::newRow("an earlier special bonus annulled under a later payroll")
        << annulSection("FormSpecialBonus", "hrsSpecialBonus", "4") << later;
    // The link is added to payroll 2, which is closed, yet the expected reason concerns the sheet:
    // 11 has sysEnabled 0 in the fixture.
    QTest::newRow("a payroll standing on an annulled sheet")
        << insertSection("FormSalaryPayrollSheets", "hrsSalaryPayrollSheets", LinkFields,
                         {"NULL|2|'hrsWorkedTime'|11" + Modifiers})
        << QStringLiteral("que la planilla de sueldos usa fue anulada");
    // Key 12 does exist as a worked-time sheet, so it is the table name that fails here. The
    // reason given is the same as for an annulled sheet.
    QTest::newRow("a payroll standing on a sheet of no kind")
        << insertSection("FormSalaryPayrollSheets", "hrsSalaryPayrollSheets", LinkFields,
                         {"NULL|2|'hrsVacation'|12" + Modifiers})
        << QStringLiteral("que la planilla de sueldos usa fue anulada");
    QTest::newRow("a used worked-time sheet annulled") << annulSection("FormWorkedTime", "hrsWorkedTime", "10") << used;
    QTest::newRow("a used tax form annulled") << annulSection("FormTaxesForm", "hrsTaxesForm", "20") << used;
    QTest::newRow("a used bonus sheet annulled") << annulSection("FormBonusDiscount", "hrsBonusDiscount", "30") << used;
    QTest::newRow("a used sheet changed")
        << updateSection("FormWorkedTime", "hrsWorkedTime", "pkyWorkedTime,fldDocumentNumber", {"10|'TT-X'"}) << used;
    QTest::newRow("a used sheet's line changed")
        << updateSection("FormWorkedTime", "hrsWorkedTimeDetail", "pkyWorkedTimeDetail,fldQuantity", {"10|20"}) << used;
    QTest::newRow("a line added to a used sheet")
        << insertSection("FormWorkedTime", "hrsWorkedTimeDetail",
                         "pkyWorkedTimeDetail,codWorkedTime,codEmployee,fldQuantity" + ModifierFields,
                         {"NULL|10|21|5" + Modifiers})
        << used;
    // The client sends fldUsed 0 where the server now holds 1, as a form loaded before the marking
    // would. This has its own reason, distinct from the one for changing a used sheet.
    QTest::newRow("a used sheet freed by a window opened before")
        << updateSection("FormWorkedTime", "hrsWorkedTime", "pkyWorkedTime,fldUsed,fldDocumentNumber", {"10|0|'TT-X'"})
        << QStringLiteral("una planilla de sueldos usó o liberó la planilla de tiempo trabajado");
    // The opposite direction: sheet 12 is free at this point, and a client may not set the mark
    // itself.
    QTest::newRow("a free sheet marked used by a client")
        << updateSection("FormWorkedTime", "hrsWorkedTime", "pkyWorkedTime,fldUsed", {"12|1"})
        << QStringLiteral("una planilla de sueldos usó o liberó la planilla de tiempo trabajado");
}

void tst_GuardPayroll::refused()
{
    QFETCH(QString, document);
    QFETCH(QString, reason);
    const QString before = state();
    const QString refused = refusal(document);
    // An accepted write gives an empty refusal, which contains none of the reasons, so it fails
    // here.
    QVERIFY2(refused.contains(reason), qPrintable(refused));
    QCOMPARE(state(), before);
}

// A closed payroll that stands on sheets marks them used in its save; its
// annulment frees those no other closed payroll in force stands on.
void tst_GuardPayroll::sheetsMarkedAndFreed()
{
    // Both links go to closed payroll 2. Sheet 12 becomes used for the first time, while sheet 10
    // was already marked for March and is now shared by two payrolls.
    QCOMPARE(refusal(insertSection("FormSalaryPayrollSheets", "hrsSalaryPayrollSheets", LinkFields,
                                   {"NULL|2|'hrsWorkedTime'|12" + Modifiers, "NULL|2|'hrsWorkedTime'|10" + Modifiers})),
             QString());
    // Annulled sheets are left out, so 11 does not appear in these lists and 12 disappears once it
    // is annulled.
    const QString marks = "SELECT group_concat(pkyWorkedTime || ':' || fldUsed) FROM hrsWorkedTime WHERE sysEnabled = 1";
    QCOMPARE(value(marks), QString("10:1,12:1"));
    // April is the latest: annulled, it frees its own sheet; March still
    // stands on 10.
    QVERIFY(annulled("FormSalaryPayroll", "hrsSalaryPayroll", "2"));
    QCOMPARE(value(marks), QString("10:1,12:0"));
    // Free again, the sheet is changed and annulled as any other.
    QCOMPARE(refusal(updateSection("FormWorkedTime", "hrsWorkedTimeDetail", "pkyWorkedTimeDetail,fldQuantity",
                                   {"12|25"})),
             QString());
    QVERIFY(annulled("FormWorkedTime", "hrsWorkedTime", "12"));
    // Payroll 1 can be annulled only now that payroll 2 no longer stands after it; the reverse
    // order is refused. With both gone, nothing holds sheet 10 and its mark returns to 0.
    QVERIFY(annulled("FormSalaryPayroll", "hrsSalaryPayroll", "1"));
    QCOMPARE(value(marks), QString("10:0"));
}

// Supplies main(), which creates the application object and runs the slots. The moc include below
// is needed because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(tst_GuardPayroll)

#include "tst_guardpayroll.moc"
