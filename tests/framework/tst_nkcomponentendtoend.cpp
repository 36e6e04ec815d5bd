#include "FileTestSupport.h"
#include "NKComponentBase.h"
#include "NKComponentProcessAction.h"
#include "NKItemRoles.h"
#include "NKTestMainWindow.h"
#include "NKTestModels.h"
#include "NKTestServerSession.h"

#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

using NKTestModels::column;

// Columns of the people's records.
enum PersonColumn { Key, Name, Country, Birth, Notes };

} // namespace

// The stand-in forms, loaded as plug-ins, against the stand-in server over
// real TCP: a Register form opened and browsed in packs, the Parameter form
// of its country combo, its Detail form, a key looked up, a custom query
// waited for; a server that answers late, one that refuses a browse, and a
// connection that drops.
class tst_NKComponentEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void registerFormOpensWithItsLastPack();
    void packsAreBrowsedOnRequest_data();
    void packsAreBrowsedOnRequest();
    void formsAskEachOther();
    void detailFormReceivesItsLines();
    void keyIsLookedUp();
    void lateAnswersStillEndTheWaits();
    void refusedBrowseEndsTheWait();
    void droppedConnectionEndsTheWaits();

private:
    NKComponentBase* form(const QString& name) const;

    std::unique_ptr<NKTestMainWindow> _host;
    std::unique_ptr<NKTestServerSession> _session;
    NKComponentBase* _person = nullptr;
};

void tst_NKComponentEndToEnd::init()
{
    _host = std::make_unique<NKTestMainWindow>();
    _session = std::make_unique<NKTestServerSession>(
        _host.get(), QStringList{FileTestSupport::standinModulesFolder()});
    QString error;
    QVERIFY2(_session->start(&error), qPrintable(error));
    QCOMPARE(_host->userType(), 1);

    // The database configuration of the server: people (a Register form) come
    // in packs of the client's size, countries and telephones whole.
    QCOMPARE(_session->loadForms(), 9);
    _host->setConfigPackMaxCount(2);
    _person = form("FormStandinPerson");
    QVERIFY(_person);
}

void tst_NKComponentEndToEnd::cleanup()
{
    _person = nullptr;
    _session.reset();
    _host.reset();
}

NKComponentBase* tst_NKComponentEndToEnd::form(const QString& name) const
{
    return _host->findComponent(name);
}

void tst_NKComponentEndToEnd::registerFormOpensWithItsLastPack()
{
    _person->activate();
    QVERIFY(_person->initComplete());
    QCOMPARE(_person->componentState(), int(NKComponentBase::Ready));

    QStandardItemModel* records = _person->componentSetModel();
    QCOMPARE(records->columnCount(), 5);
    QCOMPARE(records->horizontalHeaderItem(Country)->data(NKItemRoles::FieldNameRole).toString(),
             QStringLiteral("codCountry"));
    QCOMPARE(records->horizontalHeaderItem(Birth)->data(NKItemRoles::TypeRole).toString(),
             QStringLiteral("DATE"));
    QCOMPARE(records->property("TableAlias").toString(), QStringLiteral("Personas"));
    QCOMPARE(_person->headerFieldsMap("fldNotes"), int(Notes));
    QCOMPARE(_person->componentObjectModel()->columnCount(), 5);

    // Five people in name order, two to a pack: the last pack holds the last two.
    QCOMPARE(column(records, Name), (QStringList{"Marta Núñez", "Rosa Tapia"}));
    QCOMPARE(column(records, Country), (QStringList{"Chile", "Chile"}));
    QCOMPARE(column(records, Country, NKItemRoles::ValueRole), (QStringList{"1", "1"}));
    QCOMPARE(column(records, Birth, NKItemRoles::ValueRole), (QStringList{"", "1968-07-21"}));
    QCOMPARE(column(records, Notes),
             (QStringList{"Prefiere el correo", "Ñandú & compañía <SA>"}));
    QCOMPARE(records->item(1, Key)->data(Qt::DisplayRole), QVariant(qint64(5)));
    QCOMPARE(records->property("PackMaxCount").toString(), QStringLiteral("2"));
    QCOMPARE(records->property("Pack").toString(), QStringLiteral("3"));
    QCOMPARE(records->property("TotalPacks").toString(), QStringLiteral("3"));
    QCOMPARE(records->property("LoadedRecords").toString(), QStringLiteral("2"));
    QCOMPARE(_person->visibles(), qint64(5));
    QVERIFY(_host->logTexts().contains("Se cargaron 2 registros del componente 'Personas'"));
}

void tst_NKComponentEndToEnd::packsAreBrowsedOnRequest_data()
{
    QTest::addColumn<int>("pack");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("first") << 1 << QStringList{"Ana O'Brien"};
    QTest::newRow("second") << 2 << QStringList{"Jorge Díaz", "Luis Pérez"};
    QTest::newRow("last") << 3 << QStringList{"Marta Núñez", "Rosa Tapia"};
}

void tst_NKComponentEndToEnd::packsAreBrowsedOnRequest()
{
    QFETCH(int, pack);
    _person->activate();
    QSignalSpy finished(_person->processAction(), &NKComponentProcessAction::processFinished);

    _person->browseRecordsXML(QString(), pack, true, true);
    QVERIFY(finished.wait());
    QTEST(column(_person->componentSetModel(), Name), "names");
    QCOMPARE(_person->componentSetModel()->property("Pack").toString(), QString::number(pack));
}

void tst_NKComponentEndToEnd::formsAskEachOther()
{
    NKComponentBase* countries = form("FormStandinCountry");
    // The country form is set up, defined and filled on the first question.
    QCOMPARE(_person->processRequest("FormStandinCountry", "CountryName", "2"),
             QVariant("Perú"));
    QVERIFY(countries->initComplete());
    QCOMPARE(countries->componentSetModel()->rowCount(), 3);
    QVERIFY(_host->isComponentActive("FormStandinCountry"));

    // The people's form answers by a custom query to the server, waited for.
    QCOMPARE(countries->processRequest("FormStandinPerson", "PeopleOfCountry", "1"),
             QVariant(QStringList{"Ana O'Brien", "Marta Núñez", "Rosa Tapia"}));
    QCOMPARE(countries->processRequest("FormStandinPerson", "PeopleOfCountry", "3"),
             QVariant(QStringList{"Jorge Díaz"}));
    // Text that is not a key never reaches the query.
    QCOMPARE(countries->processRequest("FormStandinPerson", "PeopleOfCountry", "1 OR 1 = 1"),
             QVariant(QStringList()));
    const QStringList sent = _host->sentRequests();
    QCOMPARE(std::count_if(sent.begin(), sent.end(),
                           [](const QString& request) {
                               return request.contains("<RuradaDBSelect");
                           }),
             2);
}

void tst_NKComponentEndToEnd::detailFormReceivesItsLines()
{
    NKComponentBase* phones = form("FormStandinPersonPhone");
    phones->activateInit();
    QVERIFY(phones->initPartComplete());
    // A detail form's first opening asks for no records of its own.
    QCOMPARE(phones->componentObjectModel()->rowCount(), 0);
    QSignalSpy finished(phones->processAction(), &NKComponentProcessAction::processFinished);

    phones->browseRecordsXML(QString(), 0, true, true, "T0.codPerson = 1");
    QVERIFY(finished.wait());
    QStandardItemModel* lines = phones->componentObjectModel();
    QCOMPARE(lines->rowCount(), 2);
    QCOMPARE(column(lines, 2), (QStringList{"+56 2 2345 6789", "+56 9 8765 4321"}));
    QCOMPARE(column(lines, 1), (QStringList{"Ana O'Brien", "Ana O'Brien"}));
    QCOMPARE(column(lines, 1, NKItemRoles::ValueRole), (QStringList{"1", "1"}));
    // Grid lines carry their modifiers in their vertical headers.
    QCOMPARE(lines->verticalHeaderItem(0)->data(NKItemRoles::VerticalModifierRole).toString(),
             QStringLiteral("1"));
    QCOMPARE(phones->componentSetModel()->rowCount(), 0);
}

void tst_NKComponentEndToEnd::keyIsLookedUp()
{
    _person->activate();
    QSignalSpy finished(_person->processAction(), &NKComponentProcessAction::processFinished);

    _person->searchRecordXML("4", true, "Complete");
    QVERIFY(finished.wait());
    const QString answer = _session->receivedReplies().last();
    QVERIFY2(answer.contains("<RowData>"), qPrintable(answer));
    QVERIFY(answer.contains("<Key>4</Key>"));
    QVERIFY(answer.contains("Jorge Díaz"));
    QCOMPARE(_person->componentState(), int(NKComponentBase::Ready));
}

void tst_NKComponentEndToEnd::lateAnswersStillEndTheWaits()
{
    _session->setReplyDelay(250);
    QElapsedTimer clock;
    clock.start();
    _person->activate();
    QVERIFY(_person->initComplete());
    QCOMPARE(_person->componentSetModel()->rowCount(), 2);
    // The metadata and the records, each answered late.
    QVERIFY(clock.elapsed() >= 500);

    NKComponentBase* countries = form("FormStandinCountry");
    QCOMPARE(countries->processRequest("FormStandinPerson", "PeopleOfCountry", "2"),
             QVariant(QStringList{"Luis Pérez"}));
}

void tst_NKComponentEndToEnd::refusedBrowseEndsTheWait()
{
    // A detail form asks for its lines only when told to.
    NKComponentBase* phones = form("FormStandinPersonPhone");
    phones->activateInit();
    QVERIFY(phones->initPartComplete());
    // Had the wait no end of its own, the dropped connection would end it.
    QTimer::singleShot(15000, _session.get(), [this] { _session->dropConnection(); });

    // A condition on a column the table does not have: the server refuses.
    QSignalSpy logged(phones, &NKComponentBase::addLogEntry);
    phones->browseRecordsXML(QString(), 0, true, true, "T0.fldNoSuchColumn = 1");
    QVERIFY(!phones->waitComponentInit(phones));
    QVERIFY(_host->isServerConnected());
    QVERIFY(!phones->initComplete());
    QCOMPARE(phones->componentState(), int(NKComponentBase::Ready));
    QVERIFY(_session->receivedReplies().last().contains("<LogMessage"));
    QVERIFY(!logged.isEmpty());
    QVERIFY2(logged.last().at(0).toString().contains("fldNoSuchColumn"),
             qPrintable(logged.last().at(0).toString()));
    QCOMPARE(logged.last().at(1).toInt(), int(NKComponentBase::ErrorMessage));

    // A browse the server answers fills the form after all.
    phones->browseRecordsXML(QString(), 0, true, true, "T0.codPerson = 1");
    QVERIFY(phones->waitComponentInit(phones));
    QCOMPARE(phones->componentObjectModel()->rowCount(), 2);
}

void tst_NKComponentEndToEnd::droppedConnectionEndsTheWaits()
{
    // The answers would come long after the connection is gone.
    _session->setReplyDelay(60000);
    QTimer::singleShot(100, _session.get(), [this] { _session->dropConnection(); });
    _person->activate();
    QVERIFY(!_person->initPartComplete());
    QVERIFY(!_host->isServerConnected());

    // No wait starts while the connection is down.
    QElapsedTimer clock;
    clock.start();
    QVERIFY(!form("FormStandinCountry")
                 ->processRequest("FormStandinPerson", "PeopleOfCountry", "1")
                 .isValid());
    QVERIFY(clock.elapsed() < 5000);
}

QTEST_MAIN(tst_NKComponentEndToEnd)
#include "tst_nkcomponentendtoend.moc"
