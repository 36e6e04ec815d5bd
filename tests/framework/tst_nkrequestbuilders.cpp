/*
 * Pins down the XML that NKComponentBase's builders produce for metadata, browsing, selecting,
 * saving, deleting, locking and searching, and what each call does besides. Every test gets a
 * fresh test window holding a configuration form and a person form, calls builders on a form, and
 * compares the returned text with the window's list of sent requests. A builder called without its
 * send flag returns a fragment for embedding in a larger request; with the flag it sends a
 * complete document. The transmission policies that browsing follows come from a map which the
 * configuration form's handler returns when asked.
 */
#include "DKForeignComponent.h"
#include "DKForeignTextField.h"
#include "NKComponentBase.h"
#include "NKItemRoles.h"
#include "NKSaveValue.h"
#include "NKTestComponent.h"
#include "NKTestDocument.h"
#include "NKTestMainWindow.h"
#include "NKVersion.h"

#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QXmlStreamReader>
#include <QtTest>

#include <memory>

namespace {

// Ends with a line feed because the expected documents have their root element on the second line.
const QString declaration = QStringLiteral("<?xml version=\"1.0\"?>\n");

// The text of every element of that name in a request, in order.
QStringList childTexts(const QString& xml, const QString& element)
{
    return NKTestDocument::elementTexts(xml, element);
}

QString childText(const QString& xml, const QString& element)
{
    // value(0) gives an empty string when there is no such element, so a missing element and an
    // empty one look the same here. A test that must tell them apart has to look at the XML
    // itself.
    return childTexts(xml, element).value(0);
}

// The separator depends on the request: inserts join the values of a row with "|", deletes join a
// key and its modifiers with ",".
QString defaultModifierText(const QString& separator)
{
    QStringList texts;
    for (int modifier : NKVersion::defaultModifiers())
        texts << QString::number(modifier);
    return texts.join(separator);
}

} // namespace

class tst_NKRequestBuilders : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init() and cleanup() around every test function, and around every row of a
    // data-driven one, so models, counters and sent requests do not carry over.
    void init();
    void cleanup();

    void metadataRequest();
    void formWithoutTableNeedsNoMetadata();
    void browseFragment();
    void browseSendsADocumentAndShowsLoading();
    void browseStatistics_data();
    void browseStatistics();
    void browsePolicies_data();
    void browsePolicies();
    void browseWithoutDatabaseConfig();
    void databaseConfigBrowsesEverythingWithoutAsking();
    void browseDelegatesToTheNamedForm();
    void browseWithoutTableMarksRecordsArrived();
    void detailBrowseFillsItsOwnModel();
    void customSelect();
    void insert();
    void insertTakesEveryColumnAndMendsMissingModifiers();
    void insertWithoutRows();
    void update();
    void deleteWithDetailTables();
    void deleteRefusesKeysThatAreNoKeys();
    void changeModifiers();
    void lockRequest();
    void requestSet();
    void copyBuildsNothing();
    void fieldKeySearch();
    void fieldKeyRejectedByTheForeignForm();
    void completeSearch_data();
    void completeSearch();
    void gridKeySearch();
    void gridKeyRejectedByTheForeignForm();

private:
    void setPolicies(const QVariantMap& parameters);
    // A ready item form whose key check answers accepted.
    NKTestComponent* addItemForm(bool accepted);

    // The two pointers below belong to the forms of this window and are set anew by init(). After
    // cleanup() they must not be used, which is why the tests that call it themselves work with
    // local forms.
    std::unique_ptr<NKTestMainWindow> _host;
    NKTestComponent* _config = nullptr;
    NKTestComponent* _person = nullptr;
    QVariantMap _parameters;
};

void tst_NKRequestBuilders::init()
{
    _host = std::make_unique<NKTestMainWindow>();
    _parameters = {{"RegisterTransmissionPolicy", "2"}, {"DetailTransmissionPolicy", "1"}};
    _config = _host->addTestComponent("FormDatabaseConfig", NKComponentBase::Config);
    // The handler reads _parameters when it is asked, not when it is set, so setPolicies() still
    // takes effect after init(). Any other question gets an invalid QVariant.
    _config->setHandler([this](const QString& request, const QVariant&) {
        return request == QLatin1String("dbParameters") ? QVariant(_parameters) : QVariant();
    });
    _person = _host->addTestComponent("FormPerson", NKComponentBase::Register, "agnPerson");
    _person->setOrderBy("fldLastName, fldFirstName");
    // These columns stand in when an insert names no fields.
    _person->setColumns({"pkyPerson", "fldName"});
}

void tst_NKRequestBuilders::cleanup()
{
    // Two tests call this early to work without the usual window. Qt Test then calls it again
    // after them, which does no harm, since resetting an empty unique_ptr does nothing.
    _host.reset();
}

void tst_NKRequestBuilders::setPolicies(const QVariantMap& parameters)
{
    _parameters = parameters;
}

// The form is already defined and loaded and does not browse by itself, so that it has no cause to
// add requests to the list that the search tests compare as a whole.
NKTestComponent* tst_NKRequestBuilders::addItemForm(bool accepted)
{
    NKTestComponent* item = _host->addTestComponent("FormItem", NKComponentBase::Register,
                                                    "invItem");
    item->markDefined();
    item->markDataReceived();
    item->setAutomaticBrowse(false);
    // Gives the same answer to every question. The flag is captured by value because the handler
    // outlives this call.
    item->setHandler([accepted](const QString&, const QVariant&) { return accepted; });
    return item;
}

void tst_NKRequestBuilders::metadataRequest()
{
    QSignalSpy sent(_person, &NKComponentBase::actionRequest);
    // The second argument asks for sending: the fragment is wrapped in an ActionRequest, indented
    // one step further and emitted once as a signal. The state stays Ready, unlike after a browse
    // that is sent.
    const QString document = _person->requestMetadataXML("agnPerson", true);
    QCOMPARE(document, declaration + R"(<ActionRequest>
    <RuradaDBMetadata ObjectType="Component" ObjectName="FormPerson">
        <Table>agnPerson</Table>
    </RuradaDBMetadata>
</ActionRequest>
)");
    QCOMPARE(sent.count(), 1);
    QCOMPARE(sent.at(0).at(0).toString(), document);
    QCOMPARE(_person->componentState(), int(NKComponentBase::Ready));

    // Without the flag the text starts with a line feed and has no declaration, ready to be put
    // inside another request, and the signal count stays at 1. Asking alone does not make the form
    // defined.
    QCOMPARE(_person->requestMetadataXML("agnPerson"), QStringLiteral(R"(
<RuradaDBMetadata ObjectType="Component" ObjectName="FormPerson">
    <Table>agnPerson</Table>
</RuradaDBMetadata>)"));
    QCOMPARE(sent.count(), 1);
    QVERIFY(!_person->isDefined());
}

void tst_NKRequestBuilders::formWithoutTableNeedsNoMetadata()
{
    NKTestComponent* tool = _host->addTestComponent("FormCalculator", NKComponentBase::Tool);
    // With no table there is nothing to ask for: the builder returns an empty text and marks the
    // form as defined at once, although sending was requested.
    QVERIFY(tool->requestMetadataXML(QString(), true).isEmpty());
    QVERIFY(tool->isDefined());
    QVERIFY(_host->sentRequests().isEmpty());
}

void tst_NKRequestBuilders::browseFragment()
{
    _person->markDefined();
    // The counts are read from properties of the set model: Visibles decides the pack and its
    // limit, the other three go into Stats.
    QStandardItemModel* set = _person->componentSetModel();
    set->setProperty("Visibles", "250");
    set->setProperty("Inserts", "7");
    set->setProperty("Deletes", "2");
    set->setProperty("Edits", "3");

    const QString where = "T0.fldLastName = 'O''Brien' AND T0.fldAge < 30";
    // Pack number 0 asks for the last pack. With 250 visible records in packs of 100 that is pack
    // 3, and the limit starts at 250 - 100 = 150. The condition is new to this form, so the first
    // of the Stats is -1 instead of the 7 inserts. In the condition only '<' is escaped; the
    // quotes stay as they are.
    QCOMPARE(_person->browseRecordsXML(QString(), 0, true, false, where), QStringLiteral(R"(
<RuradaDBBrowse ObjectType="Component" ObjectName="FormPerson">
    <CallerComponent></CallerComponent>
    <FillSetModel>1</FillSetModel>
    <Table>agnPerson</Table>
    <ResolveKeys>1</ResolveKeys>
    <Limit>150,100</Limit>
    <Pack>3</Pack>
    <OrderBy>fldLastName, fldFirstName</OrderBy>
    <Stats>-1,2,3</Stats>
    <Where>T0.fldLastName = 'O''Brien' AND T0.fldAge &lt; 30</Where>
</RuradaDBBrowse>)"));
    QCOMPARE(set->property("PackMaxCount").toString(), QStringLiteral("100"));
    // The form keeps the condition as it was given, without the XML escapes, because the next
    // browse compares its own condition with it.
    QCOMPARE(_person->lastWhere(), where);
    QVERIFY(_host->sentRequests().isEmpty());
    // The policy was asked for exactly once.
    QCOMPARE(_config->requestsAsked, QStringList{"dbParameters"});
}

void tst_NKRequestBuilders::browseSendsADocumentAndShowsLoading()
{
    QSignalSpy statusTexts(_person, &NKComponentBase::changeStatusBarText);
    // The fourth argument asks for sending. Only then does the form turn to Loading and announce
    // it in the status bar, by its title.
    const QString document = _person->browseRecordsXML("agnPerson", 0, true, true);
    QVERIFY(document.startsWith(declaration + "<ActionRequest>\n    <RuradaDBBrowse "));
    QVERIFY(document.endsWith("</RuradaDBBrowse>\n</ActionRequest>\n"));
    QCOMPARE(_host->sentRequests(), QStringList{document});
    QCOMPARE(_person->componentState(), int(NKComponentBase::Loading));
    QCOMPARE(statusTexts.count(), 1);
    QCOMPARE(statusTexts.at(0).at(0).toString(),
             QStringLiteral("Cargando datos del componente 'FormPerson title' ..."));
}

void tst_NKRequestBuilders::browseStatistics_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("where");
    QTest::addColumn<bool>("forceRetrieveIfDetail");
    QTest::addColumn<bool>("forceRetrieveIfNotDetail");
    QTest::addColumn<QString>("stats");

    const int regist = NKComponentBase::Register;
    const int detail = NKComponentBase::Detail;
    // The first number is 7 when the known count of inserts may be used again and -1 when it may
    // not. A changed condition always gives -1. Under an unchanged one, a detail form needs only
    // the first flag to give -1, while another form needs both flags; either one alone leaves the
    // 7.
    QTest::newRow("same condition") << regist << "a = 1" << false << false << "7,2,3";
    QTest::newRow("changed condition") << regist << "a = 2" << false << false << "-1,2,3";
    QTest::newRow("not detail, default force") << regist << "a = 1" << true << false << "7,2,3";
    QTest::newRow("not detail, both forced") << regist << "a = 1" << true << true << "-1,2,3";
    QTest::newRow("not detail, only second flag") << regist << "a = 1" << false << true
                                                  << "7,2,3";
    QTest::newRow("detail, forced") << detail << "a = 1" << true << false << "-1,2,3";
    QTest::newRow("detail, not forced") << detail << "a = 1" << false << false << "7,2,3";
}

void tst_NKRequestBuilders::browseStatistics()
{
    QFETCH(int, type);
    QFETCH(QString, where);
    QFETCH(bool, forceRetrieveIfDetail);
    QFETCH(bool, forceRetrieveIfNotDetail);

    NKTestComponent* form = _host->addTestComponent("FormStats", type, "tstStats", "FormPerson");
    QStandardItemModel* set = form->componentSetModel();
    set->setProperty("Inserts", "7");
    set->setProperty("Deletes", "2");
    set->setProperty("Edits", "3");
    // This first browse makes "a = 1" the last condition, which the row's own condition is then
    // compared with. Its force flag is off, and its result is not looked at.
    form->browseRecordsXML(QString(), 0, false, false, "a = 1", false);

    // The argument between the two force flags is the one that makes a detail form fill its set
    // model; it stays false here.
    const QString xml = form->browseRecordsXML(QString(), 0, false, false, where,
                                               forceRetrieveIfDetail, false,
                                               forceRetrieveIfNotDetail);
    QTEST(childText(xml, "Stats"), "stats");
    QCOMPARE(form->lastWhere(), where);
}

void tst_NKRequestBuilders::browsePolicies_data()
{
    QTest::addColumn<QString>("policy");
    QTest::addColumn<bool>("retrieveAll");
    QTest::addColumn<quint64>("packNumber");
    QTest::addColumn<QString>("limit");
    QTest::addColumn<QString>("pack");
    QTest::addColumn<QString>("packMaxCount");

    // 120 visible records; the host's packs hold 50, the form's own 100.
    QTest::newRow("all at once") << "1" << false << 0ULL << "" << "1" << "-1";
    // Packs are cut from the end of the records. With 120 records and packs of 50 there are three:
    // pack 3 starts at 120 - 50 = 70, and pack 1 takes the 20 left over at the front, hence
    // "0,20". With packs of 100 there are two, and the last starts at 20.
    QTest::newRow("host packs") << "2" << false << 0ULL << "70,50" << "3" << "50";
    QTest::newRow("host packs, first") << "2" << false << 1ULL << "0,20" << "1" << "50";
    QTest::newRow("form packs") << "3" << false << 0ULL << "20,100" << "2" << "100";
    QTest::newRow("retrieve all") << "2" << true << 0ULL << "" << "1" << "-1";
    // A policy that is not known, or not a number, gives no limit and pack 0 and leaves the
    // model's pack size untouched. This differs from policy 1, which gives pack 1 and writes -1 as
    // the pack size.
    QTest::newRow("unknown policy") << "7" << false << 0ULL << "" << "0" << "unchanged";
    QTest::newRow("not a number") << "x" << false << 0ULL << "" << "0" << "unchanged";
}

void tst_NKRequestBuilders::browsePolicies()
{
    QFETCH(QString, policy);
    QFETCH(bool, retrieveAll);
    QFETCH(quint64, packNumber);

    setPolicies({{"RegisterTransmissionPolicy", policy}});
    _host->setConfigPackMaxCount(50);
    _person->markDefined();
    _person->componentSetModel()->setProperty("Visibles", "120");
    // A marker that no policy would write, so the last column can show whether the builder set the
    // property at all.
    _person->componentSetModel()->setProperty("PackMaxCount", "unchanged");

    const QString xml = _person->browseRecordsXML(QString(), packNumber, false, false, QString(),
                                                  true, false, false, retrieveAll);
    QTEST(childText(xml, "Limit"), "limit");
    QTEST(childText(xml, "Pack"), "pack");
    QTEST(_person->componentSetModel()->property("PackMaxCount").toString(), "packMaxCount");
}

void tst_NKRequestBuilders::browseWithoutDatabaseConfig()
{
    // The usual window has a configuration form, so it is dropped and replaced by one without. The
    // form is declared after the window and is therefore destroyed before it.
    cleanup();
    auto host = std::make_unique<NKTestMainWindow>();
    NKTestComponent alone("FormPerson", NKComponentBase::Register, "agnPerson");
    host->addComponent(&alone);
    alone.markDefined();

    const QString xml = alone.browseRecordsXML();
    // Without the configuration form the request is still built, with no limit and pack 0 as for
    // an unknown policy, and one error goes to the log.
    QCOMPARE(childText(xml, "Limit"), QString());
    QCOMPARE(childText(xml, "Pack"), QStringLiteral("0"));
    QCOMPARE(host->logEntries().size(), 1);
    QCOMPARE(host->logEntries().at(0).first,
             QStringLiteral("No se encontró componente 'FormDatabaseConfig', verifique que tenga "
                            "los accesos correspondientes"));
    QCOMPARE(host->logEntries().at(0).second, int(NKComponentBase::ErrorMessage));
}

void tst_NKRequestBuilders::databaseConfigBrowsesEverythingWithoutAsking()
{
    cleanup();
    auto host = std::make_unique<NKTestMainWindow>();
    // This form is itself the one that holds the policies. It must not ask itself for them, so it
    // browses everything in one pack, and the list of questions stays empty.
    NKTestComponent config("FormDatabaseConfig", NKComponentBase::Config, "sysDatabaseConfig");
    host->addComponent(&config);
    const QString xml = config.browseRecordsXML();
    QCOMPARE(childText(xml, "Limit"), QString());
    QCOMPARE(childText(xml, "Pack"), QStringLiteral("1"));
    QCOMPARE(config.componentSetModel()->property("PackMaxCount").toString(),
             QStringLiteral("-1"));
    QVERIFY(config.requestsAsked.isEmpty());
}

void tst_NKRequestBuilders::browseDelegatesToTheNamedForm()
{
    NKTestComponent* item
        = _host->addTestComponent("FormItem", NKComponentBase::Register, "invItem");
    item->markDefined();
    item->componentSetModel()->setProperty("Visibles", "120");

    // A form name between double '#' signs hands the browse to that form and asks for all its
    // records in one pack. Between single signs the packs stay in force: 120 records in packs of
    // 100 give "20,100". Either way the request carries the named form's table.
    const QString everything = _person->browseRecordsXML("##FormItem##");
    QVERIFY(everything.contains(R"(ObjectName="FormItem")"));
    QCOMPARE(childText(everything, "Table"), QStringLiteral("invItem"));
    QCOMPARE(childText(everything, "Pack"), QStringLiteral("1"));

    const QString paged = _person->browseRecordsXML("#FormItem#");
    QCOMPARE(childText(paged, "Table"), QStringLiteral("invItem"));
    QCOMPARE(childText(paged, "Limit"), QStringLiteral("20,100"));

    // An unknown name gives an empty text, and nothing is sent even though the fourth argument
    // asks for it.
    QVERIFY(_person->browseRecordsXML("##FormMissing##", 0, false, true).isEmpty());
    QVERIFY(_host->sentRequests().isEmpty());
}

void tst_NKRequestBuilders::browseWithoutTableMarksRecordsArrived()
{
    NKTestComponent* tool = _host->addTestComponent("FormCalculator", NKComponentBase::Tool);
    // Nothing will ever arrive for a form without a table, so its records count as received at
    // once instead of staying outstanding.
    QVERIFY(tool->browseRecordsXML(QString(), 0, false, true).isEmpty());
    QVERIFY(tool->dataReceived());
    QVERIFY(_host->sentRequests().isEmpty());
}

void tst_NKRequestBuilders::detailBrowseFillsItsOwnModel()
{
    NKTestComponent* lines = _host->addTestComponent("FormPersonDetail", NKComponentBase::Detail,
                                                     "agnPersonDetail", "FormPerson");
    // A detail form does not fill its set model unless the seventh argument says so. Its single
    // pack comes from DetailTransmissionPolicy, which init() sets to "1", while register forms go
    // by policy 2.
    QCOMPARE(childText(lines->browseRecordsXML(), "FillSetModel"), QStringLiteral("0"));
    QCOMPARE(childText(lines->browseRecordsXML(QString(), 0, false, false, QString(), true, true),
                       "FillSetModel"),
             QStringLiteral("1"));
    QCOMPARE(childText(lines->browseRecordsXML(), "Pack"), QStringLiteral("1"));
}

void tst_NKRequestBuilders::customSelect()
{
    // The arguments run name, fields, from, where, group by, order by and the send flag. Empty
    // clauses still appear as empty elements.
    const QString first =
        _person->selectRecordsXML("Exempt", "fldExempt", "payExpensesConcept", "pkyConcept = 4");
    QCOMPARE(first, QStringLiteral(R"(
<RuradaDBSelect ObjectType="Component" ObjectName="FormPerson">
    <RequestNumber>1</RequestNumber>
    <RequestName>Exempt</RequestName>
    <Fields>fldExempt</Fields>
    <From>payExpensesConcept</From>
    <Where>pkyConcept = 4</Where>
    <GroupBy></GroupBy>
    <OrderBy></OrderBy>
</RuradaDBSelect>)"));
    QCOMPARE(_person->customRequestNumber(), 1);

    // Numbers are given out when a request is built, not when it is sent. The first select was
    // only returned as text, yet it took number 1 and is pending beside this one, which is the
    // only one sent.
    const QString second =
        _person->selectRecordsXML("Total", "SUM(fldAmount)", "payPayment", "", "codPerson",
                                  "codPerson", true);
    QCOMPARE(childText(second, "RequestNumber"), QStringLiteral("2"));
    QCOMPARE(childText(second, "GroupBy"), QStringLiteral("codPerson"));
    QCOMPARE(_person->customRequestNumber(), 2);
    QCOMPARE(_person->pendingRequests(), (QList<int>{1, 2}));
    QCOMPARE(_host->sentRequests(), QStringList{second});
    QCOMPARE(_person->componentState(), int(NKComponentBase::Loading));
}

void tst_NKRequestBuilders::insert()
{
    NKSaveColumn text;
    NKSaveColumn key;
    // A key column goes in without quotes, so the local id stays bare. Other text is quoted with
    // its inner quotes doubled: O'Brien becomes 'O''Brien'.
    key.keyColumn = true;
    const QList<QStringList> rows = {
        {NKSaveValue::cellValue(NKSaveValue::localId("agnPerson", 0), key),
         NKSaveValue::cellValue("O'Brien", text)},
        {NKSaveValue::cellValue(NKSaveValue::localId("agnPerson", 1), key),
         NKSaveValue::cellValue("Ana", text)},
    };
    // The six modifiers of each row follow its values, under the six sys columns that the builder
    // adds to the field list. The second row's 1, 1, 0, 1, 2, 5 thus end its line, in that order.
    const QString xml = _person->addRecord(rows, {{1, 1, 1, 1, 0, 0}, {1, 1, 0, 1, 2, 5}},
                                           {"pkyPerson", "fldName"}, false);
    QCOMPARE(xml, QStringLiteral(R"(
<RuradaDBInsert ObjectType="Component" ObjectName="FormPerson">
    <Table>agnPerson</Table>
    <Fields>pkyPerson,fldName,sysEnabled,sysEditable,sysAuthorized,sysVisible,sysContext,sysAuthorizationGroup</Fields>
    <Log>1</Log>
    <LineNumbers>0,1</LineNumbers>
    <Values>LID - agnPerson - 0|'O''Brien'|1|1|1|1|0|0</Values>
    <Values>LID - agnPerson - 1|'Ana'|1|1|0|1|2|5</Values>
</RuradaDBInsert>)"));
    QVERIFY(_host->sentRequests().isEmpty());
}

void tst_NKRequestBuilders::insertTakesEveryColumnAndMendsMissingModifiers()
{
    // There are two rows but only one set of modifiers, and no field names. The second row gets
    // the default modifiers, and the fields are the form's own columns as set in init().
    const QString xml = _person->addRecord({{"1", "'a'"}, {"2", "'b'"}}, {{0, 0, 0, 0, 0, 0}},
                                           QStringList(), true);
    QCOMPARE(childText(xml, "Fields"),
             QStringLiteral("pkyPerson,fldName,sysEnabled,sysEditable,sysAuthorized,sysVisible,"
                            "sysContext,sysAuthorizationGroup"));
    QCOMPARE(childTexts(xml, "Values"),
             (QStringList{"1|'a'|0|0|0|0|0|0", "2|'b'|" + defaultModifierText("|")}));
    QCOMPARE(_host->sentRequests(), QStringList{xml});
}

void tst_NKRequestBuilders::insertWithoutRows()
{
    const QString xml = _person->addRecord({}, {}, {"fldName"}, false);
    // childText() cannot show that the element is there when it is empty, so the last check looks
    // for the empty LineNumbers element in the text itself.
    QCOMPARE(childText(xml, "LineNumbers"), QString());
    QVERIFY(childTexts(xml, "Values").isEmpty());
    QVERIFY(xml.contains("<LineNumbers></LineNumbers>"));
}

void tst_NKRequestBuilders::update()
{
    // Values are written as the caller gives them, without quoting, so an expression over the
    // column reaches the request unchanged. A caller that means text has to pass it already
    // quoted, as the request set test does.
    QCOMPARE(_person->editRecord({{"fldBalance - 12.50", "fldBalance - 12.50"}},
                                 {"fldBalance", "fldBalance"}, "pkyPerson = 17", false),
             QStringLiteral(R"(
<RuradaDBUpdate ObjectType="Component" ObjectName="FormPerson">
    <Table>agnPerson</Table>
    <Fields>fldBalance,fldBalance</Fields>
    <Log>1</Log>
    <Where>pkyPerson = 17</Where>
    <Values>fldBalance - 12.50|fldBalance - 12.50</Values>
</RuradaDBUpdate>)"));
    // A step that must take every record it names says how many, and goes
    // with the save that writes it.
    QCOMPARE(_person->editRecordChangingExactly({{"0", "1"}}, {"pkyPerson", "fldLocked"},
                                                "pkyPerson IN (3, 4) AND fldLocked = 0", 2),
             QStringLiteral(R"(
<RuradaDBUpdate ObjectType="Component" ObjectName="FormPerson">
    <Table>agnPerson</Table>
    <Fields>pkyPerson,fldLocked</Fields>
    <Log>1</Log>
    <Where>pkyPerson IN (3, 4) AND fldLocked = 0</Where>
    <ExactRows>2</ExactRows>
    <Values>0|1</Values>
</RuradaDBUpdate>)"));
    QVERIFY(_host->sentRequests().isEmpty());
}

void tst_NKRequestBuilders::deleteWithDetailTables()
{
    NKTestComponent* lines = _host->addTestComponent("FormPersonDetail", NKComponentBase::Detail,
                                                     "agnPersonDetail", "FormPerson");
    _host->addTestComponent("FormPersonDetailLine", NKComponentBase::Detail, "agnPersonDetailLine",
                            "FormPersonDetail");
    const QString modifiers = defaultModifierText(",");
    // DetailTables names forms, not tables, and goes down more than one level: the detail form and
    // also the detail of that detail. A local id is accepted as a key like a number. The marker %1
    // appears three times, and arg() fills them all.
    QCOMPARE(_person->deleteRecord({"17", "4", "LID - agnPerson - 0"}, false),
             QStringLiteral(R"(
<RuradaDBDelete ObjectType="Component" ObjectName="FormPerson">
    <Table>agnPerson</Table>
    <Log>1</Log>
    <Values>17,%1</Values>
    <Values>4,%1</Values>
    <Values>LID - agnPerson - 0,%1</Values>
    <DetailTables>FormPersonDetail,FormPersonDetailLine</DetailTables>
</RuradaDBDelete>)")
                 .arg(modifiers));

    // A detail form's own delete has Log 0, where the register form's has 1, and lists only the
    // forms below it.
    const QString detailDelete = lines->deleteRecord({"9"}, true);
    QCOMPARE(childText(detailDelete, "Log"), QStringLiteral("0"));
    QCOMPARE(childText(detailDelete, "DetailTables"), QStringLiteral("FormPersonDetailLine"));
    QCOMPARE(_host->sentRequests(), QStringList{detailDelete});
}

void tst_NKRequestBuilders::deleteRefusesKeysThatAreNoKeys()
{
    // A key that is no plain key is left out of the request and reported in the log with its text.
    // The remaining key still goes through, so one bad key does not stop the others.
    const QString xml = _person->deleteRecord({"5 OR 1=1", "6"}, false);
    QCOMPARE(childTexts(xml, "Values"), QStringList{"6," + defaultModifierText(",")});
    QCOMPARE(_host->logEntries().size(), 1);
    QCOMPARE(_host->logEntries().at(0).second, int(NKComponentBase::ErrorMessage));
    QVERIFY(_host->logEntries().at(0).first.contains("5 OR 1=1"));
}

void tst_NKRequestBuilders::changeModifiers()
{
    // This request has ObjectName before ObjectType, unlike the browse and save requests. The
    // comparison is by text, so the order of attributes matters here.
    QCOMPARE(_person->changeModifiersXML("17", {"0", "-1", "-1", "-1", "-1", "-1"}, true),
             declaration + R"(<ActionRequest>
    <RuradaDBChangeModifiers ObjectName="FormPerson" ObjectType="Component">
        <Table>agnPerson</Table>
        <Key>17</Key>
        <Log>1</Log>
        <Modifiers>0,-1,-1,-1,-1,-1</Modifiers>
    </RuradaDBChangeModifiers>
</ActionRequest>
)");
    QCOMPARE(_host->sentRequests().size(), 1);
    // A refused call returns an empty text and sends nothing even with the send flag on, so the
    // count stays at 1.
    QVERIFY(_person->changeModifiersXML("17'", {"1"}, true).isEmpty());
    QCOMPARE(_host->sentRequests().size(), 1);
}

void tst_NKRequestBuilders::lockRequest()
{
    const QString action = _person->editRecord({{"1"}}, {"fldLocked"}, "pkyPerson = 3", false);
    // The action goes in as it is, right after the start tag; its own leading line feed starts the
    // next line. The tables, aliases and modes become comma-separated attributes, in the order
    // given.
    const QString lock = _person->lockRequestXML(action, {"agnPerson", "payPayment"}, {"T0", "T1"},
                                                 {"WRITE", "READ"});
    QCOMPARE(lock, declaration
                 + R"(<LockRequest Tables="agnPerson,payPayment" Aliases="T0,T1" Modes="WRITE,READ">)"
                 + action + "</LockRequest>\n");
    QVERIFY(_host->sentRequests().isEmpty());
    const QString sent = _person->lockRequestXML(action, {}, {}, {}, true);
    QCOMPARE(_host->sentRequests(), QStringList{sent});
}

void tst_NKRequestBuilders::requestSet()
{
    // An empty set becomes a single self-closing root element.
    QCOMPARE(_person->addHeaderToRequestSet({}), declaration + "<ActionRequest/>\n");

    const QString update = _person->editRecord({{"'x'"}}, {"fldName"}, "pkyPerson = 1", false);
    const QString remove = _person->deleteRecord({"2"}, false);
    // The fragments are joined in the order given, unchanged, and sent as one document.
    const QString set = _person->addHeaderToRequestSet({update, remove}, true);
    QCOMPARE(set, declaration + "<ActionRequest>" + update + remove + "</ActionRequest>\n");
    QCOMPARE(_host->sentRequests(), QStringList{set});
    // Comparing text does not show that the joined fragments are well formed, so the set is also
    // parsed to its end.
    QXmlStreamReader reader(set);
    while (!reader.atEnd())
        reader.readNext();
    QVERIFY2(!reader.hasError(), qPrintable(reader.errorString()));
}

void tst_NKRequestBuilders::copyBuildsNothing()
{
    // Empty even though rows, fields and the send flag are all given.
    QVERIFY(_person->copyRecord({{"1", "'a'"}}, {"pkyPerson", "fldName"}, true).isEmpty());
    QVERIFY(_host->sentRequests().isEmpty());
}

void tst_NKRequestBuilders::fieldKeySearch()
{
    NKTestComponent* item = addItemForm(true);
    auto* field = new DKForeignTextField(_person);
    field->setObjectName("xftItem");
    field->setForeignComponentName("FormItem");
    field->setRecordFilter("ItemIsSold");
    // The signal carries only a key and a flag, yet the request names the field, so the slot has
    // to recognise its sender. The tests therefore go through a real connection instead of calling
    // the slot.
    connect(field, SIGNAL(searchRequested(QString, bool)), _person,
            SLOT(searchRecordXML(QString, bool)));

    emit field->searchRequested("A-7", true);
    // The field's record filter is the question put to the foreign form, and only after it accepts
    // does the search go out. The request is made by the form that holds the field, but its table
    // is that of the foreign form.
    QCOMPARE(item->requestsAsked, QStringList{"ItemIsSold"});
    QCOMPARE(_host->sentRequests(), QStringList{declaration + R"(<ActionRequest>
    <RuradaDBSearch ObjectName="FormPerson" ObjectType="Component">
        <SenderWidget>xftItem</SenderWidget>
        <Table>invItem</Table>
        <Key>A-7</Key>
        <Role>Label</Role>
    </RuradaDBSearch>
</ActionRequest>
)"});

    // Without a record filter the foreign form is not asked.
    field->setRecordFilter(" ");
    emit field->searchRequested("A-8", true);
    QCOMPARE(item->requestsAsked.size(), 1);
    QCOMPARE(childText(_host->sentRequests().value(1), "Key"), QStringLiteral("A-8"));
}

void tst_NKRequestBuilders::fieldKeyRejectedByTheForeignForm()
{
    addItemForm(false);
    auto* field = new DKForeignTextField(_person);
    field->setForeignComponentName("FormItem");
    field->setRecordFilter("ItemIsSold");
    // Starting from Searching shows that the rejection itself changes the status. The user sees
    // the field turn Invalid, and no request leaves.
    field->setStatus(DKForeignTextField::Searching);
    connect(field, SIGNAL(searchRequested(QString, bool)), _person,
            SLOT(searchRecordXML(QString, bool)));

    emit field->searchRequested("A-7", true);
    QVERIFY(_host->sentRequests().isEmpty());
    QCOMPARE(field->status(), int(DKForeignTextField::Invalid));
    QCOMPARE(field->labelText(), DKForeignTextField::invalidText());
}

void tst_NKRequestBuilders::completeSearch_data()
{
    QTest::addColumn<QString>("role");
    QTest::addColumn<bool>("withButton");
    QTest::addColumn<QString>("senderWidget");
    QTest::addColumn<QString>("table");
    // The table depends on both role and sender. With a button the two Complete roles take its
    // foreign form's table, and without one Complete takes the form's own. The last two rows match
    // neither, so sender and table stay empty, although a request still goes out with key and
    // role.
    QTest::newRow("button") << "Complete" << true << "xfcItem" << "invItem";
    QTest::newRow("custom, button") << "CompleteCustom" << true << "xfcItem" << "invItem";
    QTest::newRow("own record") << "Complete" << false << "" << "agnPerson";
    QTest::newRow("label, no field") << "Label" << false << "" << "";
    QTest::newRow("other role") << "Browse" << true << "" << "";
}

void tst_NKRequestBuilders::completeSearch()
{
    QFETCH(QString, role);
    QFETCH(bool, withButton);
    addItemForm(true);
    DKForeignComponent button;
    button.setObjectName("xfcItem");
    button.setForeignComponentName("FormItem");

    // Without the send flag nothing goes out, so the document read below is the one from the
    // second call.
    _person->searchRecordXML("17", false, role, withButton ? &button : nullptr);
    QVERIFY(_host->sentRequests().isEmpty());
    _person->searchRecordXML("17", true, role, withButton ? &button : nullptr);
    const QString xml = _host->sentRequests().value(0);
    QTEST(childText(xml, "SenderWidget"), "senderWidget");
    QTEST(childText(xml, "Table"), "table");
    QCOMPARE(childText(xml, "Key"), QStringLiteral("17"));
    QCOMPARE(childText(xml, "Role"), role);
}

void tst_NKRequestBuilders::gridKeySearch()
{
    NKTestComponent* item = addItemForm(true);

    // A grid cell has no widget to name, so its position "1,2" takes the place of the sender's
    // name, and the role is Browse. The reply can be led back to the cell by it.
    _person->searchRecordXMLDelegate("ItemIsSold", "FormItem", "1,2", "A-7", true);
    QCOMPARE(item->requestsAsked, QStringList{"ItemIsSold"});
    QCOMPARE(_host->sentRequests(), QStringList{declaration + R"(<ActionRequest>
    <RuradaDBSearch ObjectName="FormPerson" ObjectType="Component">
        <SenderWidget>1,2</SenderWidget>
        <Table>invItem</Table>
        <Key>A-7</Key>
        <Role>Browse</Role>
    </RuradaDBSearch>
</ActionRequest>
)"});

    // An unknown foreign form does not stop the search: the request goes out with an empty table.
    // With no filter there is no question to ask either.
    _person->searchRecordXMLDelegate(QString(), "FormMissing", "0,0", "1", true);
    QCOMPARE(childText(_host->sentRequests().value(1), "Table"), QString());
}

void tst_NKRequestBuilders::gridKeyRejectedByTheForeignForm()
{
    addItemForm(false);

    QStandardItemModel* lines = _person->componentObjectModel();
    lines->setRowCount(3);
    auto* cell = new QStandardItem;
    cell->setData("A-7", NKItemRoles::ValueRole);
    // The model takes ownership of the cell, which stays valid as long as the model keeps it.
    lines->setItem(2, 1, cell);
    QSortFilterProxyModel grid;
    grid.setSourceModel(lines);
    grid.sort(0, Qt::DescendingOrder);
    _person->setGridProxy(&grid);

    // The position is that of the grid as shown, so it is taken from the proxy. The builder has to
    // map it back to the source model, where the checks below look for the mark on the original
    // cell.
    const QModelIndex shown = grid.mapFromSource(cell->index());
    const QString position = QStringLiteral("%1,%2").arg(shown.row()).arg(shown.column());
    _person->searchRecordXMLDelegate("ItemIsSold", "FormItem", position, "A-7", true);

    QVERIFY(_host->sentRequests().isEmpty());
    // Rejection changes the cell in three ways: the valid role becomes "0", the shown text gets a
    // note after the key, and the background is coloured.
    QCOMPARE(cell->data(NKItemRoles::ValidRole).toString(), QStringLiteral("0"));
    QCOMPARE(cell->text(), QStringLiteral("A-7 - No Válido"));
    QCOMPARE(cell->background().color(), QColor(236, 220, 216));

    // A position outside the grid and one that is not a pair of numbers must both be harmless,
    // with no cell to mark and no request sent.
    _person->searchRecordXMLDelegate("ItemIsSold", "FormItem", "99,99", "B", true);
    _person->searchRecordXMLDelegate("ItemIsSold", "FormItem", "not a cell", "B", true);
    QVERIFY(_host->sentRequests().isEmpty());
    // The proxy is a local variable, while the form lives on until cleanup(), so the form has to
    // let go of it before the test returns.
    _person->setGridProxy(nullptr);
}

// These tests create a window, fields and buttons, so they need a GUI application object and not
// just a core one.
QTEST_MAIN(tst_NKRequestBuilders)
#include "tst_nkrequestbuilders.moc"
