/*
 * Checks the person form by putting named requests to it and comparing the answers, the queries it
 * sent and the messages it logged. The tests share one agenda session, because starting one is
 * left to restart; init clears the recorded requests and messages so that each test sees its own.
 * A test that needs an unopened form or a missing one calls restart, and cleanup brings back the
 * full session after a reduced one. Most expectations rest on six person records, keys 7, 9, 11,
 * 12, 13 and 14, whose flags and links differ in one respect or another. The last tests follow
 * commissions from the person form into the grid of FormSalesCommission.
 */
#include "DKForeignTextField.h"
#include "NKAgendaTestSession.h"
#include "NKComponentBase.h"
#include "NKItemRoles.h"
#include "NKTestMainWindow.h"
#include "QKSortFilterProxyModel.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QtTest>

#include <memory>

namespace {

const QString personForm = QStringLiteral("FormPerson");

// A QVariantMap keeps its keys in text order, so 11 comes before 7. An invalid answer converts to
// an empty map and gives an empty list.
QStringList sortedKeys(const QVariant& answer)
{
    return answer.toMap().keys();
}

// A server answer with status 0 for the named query, to be handed to processXMLRequest as if it
// had arrived. The request name decides which failure the form reports; the message inside is not
// part of the text the tests expect in the log.
QString customFailure(const QString& requestName)
{
    return QStringLiteral("<?xml version=\"1.0\"?><ActionRequest ObjectType=\"Component\" "
                          "ObjectName=\"FormPerson\"><CustomSelect><Status>0</Status>"
                          "<RequestName>%1</RequestName><RequestNumber>999</RequestNumber>"
                          "<Message>Error de prueba</Message></CustomSelect></ActionRequest>")
        .arg(requestName);
}

} // namespace

// The person form's named requests, record filter and commission push,
// against the stand-in server over real TCP with the test records: 7 and 9
// active employees with every link (7 may sell), 11 an inactive employee
// who may sell, 12 a seller flag without the employee flag, 13 an active
// employee without expense concepts, 14 not an employee.
class tst_FormPerson : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void identity();
    void columnNames_data();
    void columnNames();
    void browseKeepsTheColumnsItsCallersReadByPosition();
    void sellersAndEmployees_data();
    void sellersAndEmployees();
    void sellerRecordFilter();
    void employeesAreLoadedOnRequest_data();
    void employeesAreLoadedOnRequest();
    void employeesOfTheBrowse_data();
    void employeesOfTheBrowse();
    void employeesInfoJoinsEveryLink();
    void employeesInfoOfABranch_data();
    void employeesInfoOfABranch();
    void employeesInfoWithoutAJoinedForm();
    void employeeBasicData();
    void employeeBasicDataTakesWholeKeysOnly();
    void failedQueriesAreLogged_data();
    void failedQueriesAreLogged();
    void searchFilters();
    void cityCostCenter_data();
    void cityCostCenter();
    void commissions_data();
    void commissions();
    void invalidCategorySendsNoCommission();
    void commissionRowsChecked_data();
    void commissionRowsChecked();

private:
    // A new session, without the forms left out.
    void restart(const QStringList& leftOut = {});
    // Opens the person form's records as another form's request would.
    void loadPersons();
    // Takes the last query out of the record, so a second call without a new query gives an empty
    // text. Tests use that to show that nothing was sent.
    QString lastSelect();

    std::unique_ptr<NKAgendaTestSession> _session;
    // Belongs to the session and is valid as long as that session lives; it is set to null before
    // the session is destroyed.
    NKComponentBase* _person = nullptr;
    // True while the session lacks some forms, which tells cleanup to build a full one for the
    // next test.
    bool _sessionReduced = false;
};

// Replaces the whole session. Pointers to forms, grids or fields of the old one are invalid
// afterwards, and _person is fetched anew.
void tst_FormPerson::restart(const QStringList& leftOut)
{
    _person = nullptr;
    // One host at a time: the old one goes first.
    _session.reset();
    _session = std::make_unique<NKAgendaTestSession>(leftOut);
    // Recorded before the start is checked: a failed QVERIFY2 leaves the function at once, and
    // cleanup still has to know that this session was a reduced one.
    _sessionReduced = !leftOut.isEmpty();
    QString error;
    QVERIFY2(_session->start(&error), qPrintable(error));
    _person = _session->form(personForm);
    QVERIFY(_person);
}

// The tests share one session: they only read, or set again what they set.
void tst_FormPerson::initTestCase()
{
    restart();
}

void tst_FormPerson::init()
{
    // Stops the test here if an earlier restart failed and left no form to question.
    QVERIFY(_person);
    _session->clearRecords();
}

void tst_FormPerson::cleanup()
{
    // A plain restart, as in employeesAreLoadedOnRequest, leaves a full session that the next test
    // can use, so it is not repeated.
    if (_sessionReduced)
        restart();
}

void tst_FormPerson::cleanupTestCase()
{
    _person = nullptr;
    _session.reset();
}

void tst_FormPerson::loadPersons()
{
    // Starts the load, and the next line waits until the form has its records. Tests call this
    // repeatedly on the shared session, and the count of 6 also shows that a further call does not
    // add the records twice.
    _person->activateInit();
    QVERIFY(_person->waitComponentInit(_person));
    QCOMPARE(_person->componentSetModel()->rowCount(), 6);
}

QString tst_FormPerson::lastSelect()
{
    return _session->takeLastSelect();
}

void tst_FormPerson::identity()
{
    QCOMPARE(_person->componentType(), int(NKComponentBase::Register));
    QCOMPARE(_person->dbTable(), QString("agnPerson"));
    QCOMPARE(_person->title(), QString("Persona"));
    QVERIFY(_person->icon().isNull());
    QCOMPARE(_person->masterComponent(), QString());
    QWidget* fields = nullptr;
    QVERIFY(_person->validateFormRecord(&fields));
}

void tst_FormPerson::columnNames_data()
{
    QTest::addColumn<QString>("request");
    QTest::addColumn<QVariant>("answer");
    // The column is not always the request's name with another prefix: FLDKey gives pkyPerson, and
    // FLDJob, FLDBranch and FLDDocumentNumber give columns that begin with cod.
    const QList<QPair<QString, QString>> columns = {
        {"FLDKey", "pkyPerson"}, {"FLDFirstName", "fldFirstName"},
        {"FLDLastName", "fldLastName"}, {"FLDMiddleName", "fldMiddleName"},
        {"FLDIsEmployee", "fldIsEmployee"}, {"FLDActive", "fldActive"}, {"FLDJob", "codJob"},
        {"FLDBranch", "codBranch"}, {"FLDCityLocation", "codCityLocation"},
        {"FLDBasicSalary", "fldBasicSalary"}, {"FLDHiringDate", "fldHiringDate"},
        {"FLDDocumentNumber", "codDocumentNumber"}, {"FLDHealthFundCode", "fldHealthFundCode"},
        {"FLDMaritalStatus", "codMaritalStatus"}};
    for (const auto& column : columns)
        QTest::newRow(qPrintable(column.first)) << column.first << QVariant(column.second);
    // A name that is not known, or differs in case, gives an invalid QVariant and not an empty
    // text, so a caller can tell the two apart.
    QTest::newRow("unknown") << "FLDName" << QVariant();
    QTest::newRow("other case") << "fldkey" << QVariant();
}

void tst_FormPerson::columnNames()
{
    QFETCH(QString, request);
    QTEST(_person->processRequestExec(request, QVariant()), "answer");
    // The names are answered by the form itself; no request may go to the server for them.
    QVERIFY(_session->takeSentRequests().isEmpty());
}

void tst_FormPerson::browseKeepsTheColumnsItsCallersReadByPosition()
{
    loadPersons();
    const QStandardItemModel* records = _person->componentSetModel();
    // The positions that other code reads by number. A column inserted ahead of one of them shifts
    // the rest, so a change in the browse has to keep these pairs. The numbers in the gaps are not
    // checked.
    const QList<QPair<int, QString>> positions = {
        {0, "pkyPerson"}, {2, "fldFirstName"}, {3, "fldLastName"}, {4, "fldMiddleName"},
        {6, "codCityLocation"}, {10, "fldIsEmployee"}, {11, "codJob"}, {15, "fldCanSell"},
        {17, "fldBasicSalary"}, {21, "fldActive"}, {22, "codBranch"}, {24, "fldMinimumUnit"}};
    for (const auto& position : positions) {
        QCOMPARE(records->headerData(position.first, Qt::Horizontal, NKItemRoles::FieldNameRole)
                     .toString(),
                 position.second);
    }
    // Column 3 is fldLastName in the list above, so this property has to move together with it.
    QCOMPARE(records->property("LabelFieldColumnForce").toString(), QString("3"));
    // value(0) gives an empty text when no browse matches, so the check below fails with a message
    // and does not read past the end of the list.
    const QString browse = _session->host()
                               .sentRequests()
                               .filter(QRegularExpression("RuradaDBBrowse[^>]*ObjectName=\"FormPerson\""))
                               .value(0);
    QVERIFY2(browse.contains("<OrderBy>fldLastName, fldMiddleName, fldFirstName</OrderBy>"),
             qPrintable(browse));
}

void tst_FormPerson::sellersAndEmployees_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("seller");
    QTest::addColumn<bool>("employee");
    // IsSeller needs both flags: 12 has the seller flag without being an employee and gets false.
    // Being active is not required, as 11 shows. The key is compared as it is, so " 7" with its
    // space finds nobody.
    QTest::newRow("employee who may sell") << "7" << true << true;
    QTest::newRow("employee") << "9" << false << true;
    QTest::newRow("inactive employee who may sell") << "11" << true << true;
    QTest::newRow("seller flag only") << "12" << false << false;
    QTest::newRow("neither") << "14" << false << false;
    QTest::newRow("not loaded") << "99" << false << false;
    QTest::newRow("not a whole key") << " 7" << false << false;
}

void tst_FormPerson::sellersAndEmployees()
{
    QFETCH(QString, key);
    loadPersons();
    QTEST(_person->processRequestExec("IsSeller", key).toBool(), "seller");
    QTEST(_person->processRequestExec("IsEmployee", key).toBool(), "employee");
}

void tst_FormPerson::sellerRecordFilter()
{
    loadPersons();
    const QStandardItemModel* records = _person->componentSetModel();
    // IsSeller is the one name of the three that filters; with IsEmployee or ALL the rows are all
    // kept.
    for (const char* other : {"IsEmployee", "ALL"})
        QCOMPARE(NKAgendaTestSession::keysKept(_person, other).size(), records->rowCount());
    QCOMPARE(NKAgendaTestSession::keysKept(_person, "IsSeller"), (QStringList{"7", "11"}));
    QVERIFY(_session->logTexts(NKComponentBase::FaultMessage).isEmpty());

    // A row without the two flags is left out, and the user is told.
    QVERIFY(_person->processCustomRecordFilter("IsSeller", records->rowCount()));
    // rowCount() is one past the last row, so neither flag has an item there. One message is
    // expected, not one for each missing flag.
    QCOMPARE(_session->logTexts(NKComponentBase::FaultMessage),
             QStringList{"No se encontró persona para filtrar combo box en el modelo "
                         "_componentSetModel (Persona)"});
}

void tst_FormPerson::employeesOfTheBrowse_data()
{
    QTest::addColumn<QVariant>("leftOut");
    QTest::addColumn<QVariantMap>("employees");
    // The parts of a name are joined with spaces, and 13 has no last part, which leaves the space
    // at the end of "Marta Núñez ". She counts here although she lacks expense concepts; the
    // inactive 11 does not.
    const QVariantMap all = {{"7", "Ana Quispe Mamani"}, {"9", "Luis Pérez Rojas"},
                             {"13", "Marta Núñez "}};
    QTest::newRow("none left out") << QVariant(QVariantList()) << all;
    QVariantMap without9 = all;
    without9.remove("9");
    // Keys to leave out may be numbers or texts, but they are compared as exact text: 9 and "9"
    // remove Luis, while "09" and "9 " remove nobody.
    QTest::newRow("one left out") << QVariant(QVariantList{9}) << without9;
    QTest::newRow("texts") << QVariant(QStringList{"9"}) << without9;
    QTest::newRow("exact keys only") << QVariant(QStringList{"09", "9 "}) << all;
}

void tst_FormPerson::employeesAreLoadedOnRequest_data()
{
    QTest::addColumn<QString>("request");
    QTest::addColumn<QVariant>("argument");
    QTest::addColumn<QVariant>("answer");
    QTest::newRow("employees") << "GetEmployees" << QVariant(QVariantList())
                               << QVariant(QVariantMap{{"7", "Ana Quispe Mamani"},
                                                       {"9", "Luis Pérez Rojas"},
                                                       {"13", "Marta Núñez "}});
    QTest::newRow("seller") << "IsSeller" << QVariant("7") << QVariant(true);
    QTest::newRow("employee") << "IsEmployee" << QVariant("9") << QVariant(true);
}

void tst_FormPerson::employeesAreLoadedOnRequest()
{
    // Nobody opened the form of a new session: it loads its records itself
    // before it answers (a seller asked first was "No válido").
    QFETCH(QString, request);
    QFETCH(QVariant, argument);
    restart();
    // Confirms the starting point: without this check, records left from an earlier load could
    // give the right answer and hide that the request did not load them.
    QVERIFY(!_person->initComplete());
    QTEST(_person->processRequestExec(request, argument), "answer");
    QVERIFY(_person->initComplete());
}

void tst_FormPerson::employeesOfTheBrowse()
{
    QFETCH(QVariant, leftOut);
    QTEST(_person->processRequestExec("GetEmployees", leftOut).toMap(), "employees");
}

void tst_FormPerson::employeesInfoJoinsEveryLink()
{
    // The empty argument asks for every branch; a branch key, as in employeesInfoOfABranch,
    // narrows the query.
    const QVariantMap info = _person->processRequestExec("GetEmployeesInfo", QString()).toMap();
    // 11 is not active, 13 lacks its expense concepts, 12 and 14 are no employees.
    QCOMPARE(info.keys(), (QStringList{"7", "9"}));
    const QStringList ana = info.value("7").toStringList();
    // The list is read by position: 16 single values at 0 to 15, then 42 entries in groups of
    // three, 14 groups in all. The slice at 52 is therefore the last two groups, since 16 + 12 * 3
    // = 52.
    QCOMPARE(ana.size(), 58);
    QCOMPARE(ana.mid(0, 14),
             (QStringList{"Ana Quispe Mamani", "1", "La Paz", "1", "Casa Matriz", "2", "Vendedor",
                          "CS-77", "ALT-001", "2015-02-01", "1", "Soltero", "2", "1"}));
    // Amounts are compared as numbers, so that 3500.5 and 3500.50 count as the same answer.
    QCOMPARE(ana.at(14).toDouble(), 3500.5);
    QCOMPARE(ana.at(15).toDouble(), 120.0);
    QCOMPARE(ana.mid(16, 6), (QStringList{"1", "1", "Sueldos y Salarios", "2", "2", "Aguinaldos"}));
    QCOMPARE(ana.mid(52, 6), (QStringList{"2", "2", "Aguinaldos", "2", "2", "Aguinaldos"}));
    QCOMPARE(info.value("9").toStringList().mid(0, 4),
             (QStringList{"Luis Pérez Rojas", "2", "Santa Cruz", "2"}));

    const QString select = lastSelect();
    QVERIFY(select.contains("<RequestName>SELEmployeeInfo</RequestName>"));
    // The aliases are bound to this order of tables, and conditions elsewhere name them: the
    // branch is tested as T1.codBranch, so T1 has to remain agnPerson.
    QVERIFY(select.contains("agnPerson AS T1,agnCity AS T2,agnCompanyBranch AS T3,hrsJob AS T4,"
                            "hrsEmployeeMovement AS T5,agnMaritalStatus AS T6,"
                            "payExpensesConcept AS T7,actAccount AS T8,"));
}

void tst_FormPerson::employeesInfoOfABranch_data()
{
    QTest::addColumn<QString>("branch");
    QTest::addColumn<QStringList>("employees");
    QTest::addColumn<QString>("condition");
    QTest::newRow("head office") << "1" << QStringList{"7"} << "AND T1.codBranch = '1'</Where>";
    QTest::newRow("north") << "2" << QStringList{"9"} << "AND T1.codBranch = '2'</Where>";
    // The quote is doubled within the literal, so O'B is sent as 'O''B' and stays one value. No
    // branch has that key, which makes this row also the case of an empty result.
    QTest::newRow("quote") << "O'B" << QStringList() << "AND T1.codBranch = 'O''B'</Where>";
}

void tst_FormPerson::employeesInfoOfABranch()
{
    QFETCH(QString, branch);
    QFETCH(QString, condition);
    QTEST(sortedKeys(_person->processRequestExec("GetEmployeesInfo", branch)), "employees");
    const QString select = lastSelect();
    QVERIFY2(select.contains(condition), qPrintable(select));
    // Comparing with a QByteArray compares the characters of the tag and not two pointers. Only
    // the row that finds nobody expects the warning; the others expect an empty log.
    const bool nobody = QTest::currentDataTag() == QByteArray("quote");
    QCOMPARE(_session->logTexts(NKComponentBase::WarningMessage),
             nobody ? QStringList{"No existen empleados habilitados !"} : QStringList());
}

void tst_FormPerson::employeesInfoWithoutAJoinedForm()
{
    // Leaves out a form whose table takes part in the joined query. _sessionReduced is set by
    // this, and cleanup restores the full session.
    restart({"FormAccount"});
    QVERIFY(!_person->processRequestExec("GetEmployeesInfo", QString()).isValid());
    // The missing form is noticed before the query is sent, so the caller gets an invalid answer,
    // the user an error, and the server nothing.
    QVERIFY(lastSelect().isEmpty());
    QCOMPARE(_session->logTexts(NKComponentBase::ErrorMessage),
             QStringList{"No se encontró componente 'FormAccount', verifique que tenga los "
                         "accesos correspondientes"});
}

void tst_FormPerson::employeeBasicData()
{
    const QVariantMap data =
        _person->processRequestExec("EmployeeBasicData", QVariantList{7, 9}).toMap();
    QCOMPARE(data.keys(), (QStringList{"7", "9"}));
    // The values follow the order of the query's fields without the key, which becomes the map's
    // key: salary, branch, job, vacation, VAT. For 7 that is 3500.5, 1, 2, 10.5 and 120.
    const QStringList ana = data.value("7").toString().split('|');
    QCOMPARE(ana.size(), 5);
    QCOMPARE(ana.at(0).toDouble(), 3500.5);
    QCOMPARE(ana.mid(1, 2), (QStringList{"1", "2"}));
    QCOMPARE(ana.at(3).toDouble(), 10.5);
    QCOMPARE(ana.at(4).toDouble(), 120.0);
    const QString select = lastSelect();
    QVERIFY(select.contains("<Fields>pkyPerson,fldBasicSalary,codBranch,codJob,"
                            "fldAccumulatedVacation,fldAccumulatedVAT</Fields>"));
    QVERIFY(select.contains("<From>agnPerson</From>"));
    QVERIFY2(select.contains("<Where>pkyPerson IN (7,9)</Where>"), qPrintable(select));

    // With no keys there is nothing to put between the parentheses of IN, so the answer is empty
    // and no query goes out.
    QVERIFY(_person->processRequestExec("EmployeeBasicData", QVariantList()).toMap().isEmpty());
    QVERIFY(lastSelect().isEmpty());
}

void tst_FormPerson::employeeBasicDataTakesWholeKeysOnly()
{
    // An entry that is not a whole key is dropped, not trimmed to its digits: "7;" does not become
    // 7. Of the three entries 9 alone reaches the condition.
    const QVariantMap data = _person->processRequestExec(
        "EmployeeBasicData", QStringList{"9", "0) OR (1 = 1", "7;"}).toMap();
    QCOMPARE(data.keys(), QStringList{"9"});
    QVERIFY(lastSelect().contains("<Where>pkyPerson IN (9)</Where>"));

    // When no entry is left after that, the case is the same as an empty list.
    QVERIFY(_person->processRequestExec("EmployeeBasicData", QStringList{"x"}).toMap().isEmpty());
    QVERIFY(lastSelect().isEmpty());
}

void tst_FormPerson::failedQueriesAreLogged_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("request");
    QTest::addColumn<QVariant>("argument");
    QTest::addColumn<QString>("message");
    // The two failures are worded differently: the first names its query, the second
    // processCustomAnswerExec. Each text has to match exactly.
    QTest::newRow("basic data") << "SELEmpData" << "EmployeeBasicData" << QVariant(QVariantList{7})
                                << "Error en el query FormPerson::SELEmpData!";
    QTest::newRow("employees' data") << "SELEmployeeInfo" << "GetEmployeesInfo" << QVariant("")
                                     << "Error en el query FormPerson::processCustomAnswerExec!";
}

void tst_FormPerson::failedQueriesAreLogged()
{
    QFETCH(QString, query);
    QFETCH(QString, request);
    QFETCH(QVariant, argument);
    QFETCH(QString, message);
    // A successful request comes first, so that the form holds an answer that the failure can then
    // empty.
    QVERIFY(!_person->processRequestExec(request, argument).toMap().isEmpty());

    // A failed answer empties what the form keeps and is reported as a fault.
    _person->processXMLRequest(customFailure(query), QString());
    // Exactly one fault is expected, so the failed answer is reported once, although the request
    // before it went well.
    QCOMPARE(_session->logTexts(NKComponentBase::FaultMessage), QStringList{message});
    if (query == "SELEmpData") {
        // The kept answer is gone: the next request starts again.
        QCOMPARE(_person->processRequestExec(request, argument).toMap().keys(),
                 QStringList{"7"});
    }
}

void tst_FormPerson::searchFilters()
{
    loadPersons();
    QKSortFilterProxyModel* search = _person->componentSearchModel();
    // Reads the keys through the proxy, which leaves out the filtered rows. They are sorted as
    // text, hence 11 and 13 before 7 and 9 in the expected lists.
    const auto shown = [search] {
        QStringList keys;
        for (int row = 0; row < search->rowCount(); ++row)
            keys << search->index(row, 0).data(NKItemRoles::ValueRole).toString();
        keys.sort();
        return keys;
    };
    QCOMPARE(shown().size(), 6);

    // These requests act on the search model and have no answer to give, so an invalid QVariant is
    // the expected result.
    QVERIFY(!_person->processRequestExec("SetEmployeeFilter", QVariant()).isValid());
    // The filter looks at the employee flag alone: the inactive 11 stays, while 12 and 14 go.
    QCOMPARE(shown(), (QStringList{"11", "13", "7", "9"}));
    QVERIFY(search->processHidingRows());

    // The seller filter replaces the employee filter.
    QVERIFY(!_person->processRequestExec("SetSellerFilter", QVariant()).isValid());
    // 12 is back, which shows that the employee filter no longer applies. It also differs from
    // IsSeller, which refuses 12 for lack of the employee flag.
    QCOMPARE(shown(), (QStringList{"11", "12", "7"}));
}

void tst_FormPerson::cityCostCenter_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("costCenter");
    QTest::addColumn<bool>("asked");
    // Three kinds of answer without a cost centre have to be told apart: 14 has a city, so the
    // server is asked and the text is empty; 13 has no city, so the text is empty without a query;
    // 99 is not loaded and gives an invalid answer.
    QTest::newRow("La Paz") << "7" << QVariant("CC-LPZ") << true;
    QTest::newRow("Santa Cruz") << "9" << QVariant("CC-SCZ") << true;
    QTest::newRow("a city without cost centre") << "14" << QVariant("") << true;
    QTest::newRow("no city") << "13" << QVariant("") << false;
    QTest::newRow("not loaded") << "99" << QVariant() << false;
}

void tst_FormPerson::cityCostCenter()
{
    QFETCH(QString, key);
    QFETCH(QVariant, costCenter);
    QFETCH(bool, asked);
    loadPersons();
    // Drops the requests that loading the persons has just sent, so that the query taken below can
    // only come from the question about the city.
    _session->takeSentRequests();
    const QVariant answer = _person->processRequestExec("CityCostCenter", key);
    // Validity is compared on its own, because an invalid QVariant and an empty text both convert
    // to an empty string.
    QCOMPARE(answer.isValid(), costCenter.isValid());
    QCOMPARE(answer.toString(), costCenter.toString());
    const QString select = lastSelect();
    QCOMPARE(!select.isEmpty(), asked);
    if (asked) {
        QVERIFY(select.contains("<RequestName>SELCityCostCenter</RequestName>"));
        QVERIFY(select.contains("<Fields>codCostCenter</Fields>"));
        QVERIFY(select.contains("<From>agnCity</From>"));
        QVERIFY(select.contains("<Where>pkyCity = "));
    }
}

void tst_FormPerson::commissions_data()
{
    QTest::addColumn<QString>("slot");
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("rows");
    // The items by name, each with its commission.
    QTest::newRow("a category's families") << "addComissions" << "1" << "2.5" << QStringList{"3:2.5", "1:2.5"};
    QTest::newRow("a family or a sub-group") << "addComissions" << "2" << "4" << QStringList{"2:4", "4:4"};
    QTest::newRow("every item") << "addComissions" << "" << "3" << QStringList{"2:3", "3:3", "4:3", "1:3"};
    QTest::newRow("empty commission") << "addComissions" << "2" << "" << QStringList{"2:0.00", "4:0.00"};
    // Removing ignores the typed 7.5 and gives the category's items 0.00, the same value that an
    // empty commission stands for when adding.
    QTest::newRow("removed") << "removeComissions" << "1" << "7.5" << QStringList{"3:0.00", "1:0.00"};
}

void tst_FormPerson::commissions()
{
    QFETCH(QString, slot);
    QFETCH(QString, category);
    QFETCH(QString, typed);
    QFETCH(QStringList, rows);
    _person->activateInit();
    NKComponentBase* sales = _session->form("FormSalesCommission");
    QVERIFY(sales);
    QStandardItemModel* grid = sales->componentObjectModel();
    // The grid belongs to the shared session and may hold rows from an earlier test, which would
    // appear among the results.
    grid->removeRows(0, grid->rowCount());
    auto* categoryField = _person->findChild<DKForeignTextField*>("xftCategory");
    auto* commission = _person->findChild<QLineEdit*>("ledCommission");
    QVERIFY(categoryField && commission);
    categoryField->setCurrentValue(category);
    // Set by hand, because the slot goes by the field's status: with an invalid one it warns and
    // sends nothing, as invalidCategorySendsNoCommission shows. An empty category is valid too and
    // means every item.
    categoryField->setStatus(DKForeignTextField::Valid);
    commission->setText(typed);

    // Calls the slot by its name, as given in the data row; invokeMethod returns false if no such
    // slot exists, so a renamed one fails here.
    QVERIFY(QMetaObject::invokeMethod(_person, qPrintable(slot)));
    QStringList shown;
    for (int row = 0; row < grid->rowCount(); ++row) {
        // Column 2 holds the item's key and column 3 its commission, joined as "3:2.5" for
        // comparison with the data row.
        shown << grid->item(row, 2)->data(NKItemRoles::ValueRole).toString() + ":"
                + grid->item(row, 3)->data(NKItemRoles::ValueRole).toString();
    }
    QCOMPARE(shown, rows);
    if (slot == "removeComissions")
        QCOMPARE(commission->text(), QString("0.00"));
}

void tst_FormPerson::invalidCategorySendsNoCommission()
{
    _person->activateInit();
    QStandardItemModel* grid = _session->form("FormSalesCommission")->componentObjectModel();
    grid->removeRows(0, grid->rowCount());
    auto* categoryField = _person->findChild<DKForeignTextField*>("xftCategory");
    categoryField->setStatus(DKForeignTextField::Invalid);
    // Discards an earlier query, so that the empty result after the call means that the slot sent
    // none.
    _session->takeLastSelect();
    QVERIFY(QMetaObject::invokeMethod(_person, "addComissions"));
    QCOMPARE(grid->rowCount(), 0);
    QVERIFY(_session->takeLastSelect().isEmpty());
    QCOMPARE(_session->logTexts(NKComponentBase::WarningMessage),
             QStringList{"Debe escoger una categoría válida o dejar vacío el campo"});
}

void tst_FormPerson::commissionRowsChecked_data()
{
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QString>("warning");
    QTest::newRow("no rows") << QStringList() << QString();
    QTest::newRow("one row") << QStringList{"1"} << QString();
    QTest::newRow("different items") << QStringList{"1", "2", "3"} << QString();
    // The repeated item is in the last row on purpose, so that a comparison stopping one row short
    // would be noticed; the row without an item is placed last for the same reason.
    QTest::newRow("the last row repeats an item") << QStringList{"1", "2", "1"}
                                                  << "No es posible grabar detalle con items repetidos";
    // Keys are compared without the spaces around them, so "2" and " 2 " are the same item.
    QTest::newRow("keys differing in spaces") << QStringList{"2", " 2 "}
                                              << "No es posible grabar detalle con items repetidos";
    QTest::newRow("the last row without item") << QStringList{"1", ""}
                                               << "No es posible grabar detalle con items vacíos";
    QTest::newRow("a single row without item") << QStringList{""} << "No es posible grabar detalle con items vacíos";
}

void tst_FormPerson::commissionRowsChecked()
{
    QFETCH(QStringList, items);
    QFETCH(QString, warning);
    // The grid takes its columns from the first commissions loaded: every
    // item's, as the user adds them, before the rows under test are typed.
    _person->activateInit();
    NKComponentBase* sales = _session->form("FormSalesCommission");
    QVERIFY(sales);
    QStandardItemModel* grid = sales->componentObjectModel();
    auto* categoryField = _person->findChild<DKForeignTextField*>("xftCategory");
    QVERIFY(categoryField);
    categoryField->setCurrentValue(QString());
    categoryField->setStatus(DKForeignTextField::Valid);
    QVERIFY(QMetaObject::invokeMethod(_person, "addComissions"));
    // The item's column is number 2, so at least three columns must exist before rows are added
    // and that cell is read.
    QVERIFY(grid->columnCount() > 2);
    grid->removeRows(0, grid->rowCount());
    for (const QString& item : items) {
        sales->appendRow();
        QStandardItem* cell = grid->item(grid->rowCount() - 1, 2);
        QVERIFY(cell);
        // Value and text are both set, as they would be for a cell filled in by the user, so the
        // check sees the same item in either.
        cell->setData(item, NKItemRoles::ValueRole);
        cell->setText(item);
    }
    // Clears what the preparation logged, so that the messages compared below come from the
    // validation alone.
    _session->clearRecords();
    // A refused detail always goes with a warning in these rows, and an accepted one with none, so
    // the expected result follows from the warning's text.
    QCOMPARE(sales->validateFormRecord(nullptr), warning.isEmpty());
    QCOMPARE(_session->logTexts(NKComponentBase::WarningMessage),
             warning.isEmpty() ? QStringList() : QStringList{warning});
    // Leaves the grid without the test's rows for the tests that follow on the same session.
    grid->removeRows(0, grid->rowCount());
}

QTEST_MAIN(tst_FormPerson)
#include "tst_formperson.moc"
