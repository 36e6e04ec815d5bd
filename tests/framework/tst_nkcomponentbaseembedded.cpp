/*
 * Follows sub-forms placed inside a master form, with a separate owner form supplying their table
 * and columns. Setup loads recorded metadata into owner and master and waits until both are
 * defined, since sub-forms take the owner's columns when made. Requests then leave under the
 * master's name with the sub-form's instance name beside it, and answers delivered to the host or
 * the master are routed back by that second name. The tests check that numbering, waiting, states
 * and rows stay apart between master and sub-forms, and that a destroyed sub-form is dropped.
 */
#include "NKComponentBaseEmbedded.h"
#include "NKItemRoles.h"
#include "NKTestComponent.h"
#include "NKTestMainWindow.h"
#include "NKTestReplies.h"
#include "NKTestSubForm.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QStandardItemModel>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

namespace {

using NKTestReplies::recorded;

} // namespace

// Sub-forms: their names, their requests travelling under their master's
// name, and the answers the master's reply interpreter hands back to them.
class tst_NKComponentBaseEmbedded : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void subFormsAreNamedAndPlaced();
    void frameGoesWhereTheContainerLaysItOut_data();
    void frameGoesWhereTheContainerLaysItOut();
    void requestsTravelUnderTheMaster();
    void customAnswerEndsTheSubFormsWait();
    void hostCountsEachFormsQueries();
    void recordsArriveForTheSubForm_data();
    void recordsArriveForTheSubForm();
    void subFormGoneIsForgotten();

private:
    NKTestSubForm* addSubForm(NKTestComponent* owner);

    std::unique_ptr<NKTestMainWindow> _host;
    // These plain pointers are set anew by init and never deleted here. They must not be used once
    // cleanup has dropped the host.
    NKTestComponent* _owner = nullptr;
    NKTestComponent* _master = nullptr;
    QWidget* _container = nullptr;
};

void tst_NKComponentBaseEmbedded::init()
{
    _host = std::make_unique<NKTestMainWindow>();
    _owner = _host->addTestComponent("FormRateOwner", NKComponentBase::Detail, "fnnRate",
                                     "FormRates");
    // The empty second argument addresses the form itself. Passing an instance name there, as
    // later tests do, directs the reply to a sub-form.
    _owner->processXMLRequest(recorded("metadata"), QString());
    // QTRY_VERIFY keeps the event loop running while it waits, so the form may become defined in a
    // later turn. Going on without it could give sub-forms an owner that has no columns yet.
    QTRY_VERIFY(_owner->isDefined());
    _master = _host->addTestComponent("FormSale", NKComponentBase::Transaction, "salSale");
    _master->processXMLRequest(recorded("metadata"), QString());
    QTRY_VERIFY(_master->isDefined());
    // As a child of the master the container, with the frames laid out in it, is destroyed
    // together with the master.
    _container = new QWidget(_master);
}

void tst_NKComponentBaseEmbedded::cleanup()
{
    _host.reset();
}

// Makes a sub-form of the given owner in the shared master and container, asking for cell 0, 1. It
// must be fully set up by baseSetup before a test uses it. Its frame becomes its parent, so the
// returned pointer is not for the caller to delete.
NKTestSubForm* tst_NKComponentBaseEmbedded::addSubForm(NKTestComponent* owner)
{
    auto* subForm = new NKTestSubForm("FormTestEmbedded", owner, _master, _container,
                                      NKTestSubForm::Design(), "Tipo de Cambio", 0, 1);
    subForm->baseSetup();
    return subForm;
}

void tst_NKComponentBaseEmbedded::subFormsAreNamedAndPlaced()
{
    NKTestSubForm* first = addSubForm(_owner);
    NKTestSubForm* second = addSubForm(_owner);
    // The instance name is the form's name plus a running number, which lets two sub-forms of the
    // same kind be told apart in requests and replies.
    QCOMPARE(first->instanceName(), QStringLiteral("FormTestEmbedded-1"));
    QCOMPARE(second->instanceName(), QStringLiteral("FormTestEmbedded-2"));
    QCOMPARE(_master->embeddedNames(), (QStringList{"FormTestEmbedded-1", "FormTestEmbedded-2"}));
    // The model keeps the plain name without the number, so it cannot be used to identify one
    // particular sub-form.
    QCOMPARE(first->componentObjectModel()->objectName(), QStringLiteral("FormTestEmbedded"));
    QCOMPARE(first->dbTable(), QStringLiteral("fnnRate"));
    // The owner's columns, as they were when the sub-form was made.
    QStandardItemModel* records = first->componentObjectModel();
    QCOMPARE(records->columnCount(), 7);
    QCOMPARE(records->headerData(4, Qt::Horizontal, NKItemRoles::FormatRole).toInt(), 5);
    // The header items are copies. A QStandardItemModel owns its header items, so sharing one
    // would have both models delete it, and a change in the sub-form would show in the owner.
    QVERIFY(records->horizontalHeaderItem(1)
            != _owner->componentObjectModel()->horizontalHeaderItem(1));
    // In a titled frame in the master's container.
    auto* grid = qobject_cast<QGridLayout*>(_container->layout());
    QVERIFY(grid);
    auto* frame = qobject_cast<QGroupBox*>(first->parentWidget());
    QVERIFY(frame);
    QCOMPARE(frame->title(), QStringLiteral("Tipo de Cambio"));
    QCOMPARE(first->title(), QStringLiteral("Tipo de Cambio"));
    // The first frame makes the container's grid; the next take their cell in it.
    int row = -1;
    int column = -1;
    int span = 0;
    // One variable takes both the row span and the column span, because neither is checked.
    grid->getItemPosition(grid->indexOf(frame), &row, &column, &span, &span);
    QCOMPARE(column, 0);
    grid->getItemPosition(grid->indexOf(second->parentWidget()), &row, &column, &span, &span);
    QCOMPARE(column, 1);

    // The owner numbers its sub-forms across masters: another master's is the third.
    NKTestComponent* purchase =
        _host->addTestComponent("FormPurchase", NKComponentBase::Transaction, "purPurchase");
    auto* third = new NKTestSubForm("FormTestEmbedded", _owner, purchase, new QWidget(purchase));
    third->baseSetup();
    // The number comes from the owner and the list of names from the master. The third sub-form is
    // therefore -3 although it is the first one in the purchase form, and the sale form still
    // lists two.
    QCOMPARE(third->instanceName(), QStringLiteral("FormTestEmbedded-3"));
    QCOMPARE(purchase->embeddedNames(), QStringList{"FormTestEmbedded-3"});
    QCOMPARE(_master->embeddedNames().size(), 2);
}

void tst_NKComponentBaseEmbedded::frameGoesWhereTheContainerLaysItOut_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<int>("expectedIndex");
    QTest::addColumn<int>("expectedColumn");
    // A container without a layout gets a grid with the frame in its first cell.
    QTest::newRow("no layout") << QString() << 0 << 0;
    // The label already fills the first cell, so the frame is item 1 and lands in the requested
    // column 1. In the box row the column is -1 and is never compared, as a box has no columns.
    QTest::newRow("grid") << "grid" << 1 << 1;
    // Any other layout stays, with the frame after what it held.
    QTest::newRow("box") << "box" << 1 << -1;
}

void tst_NKComponentBaseEmbedded::frameGoesWhereTheContainerLaysItOut()
{
    QFETCH(QString, layout);
    QFETCH(int, expectedIndex);
    QFETCH(int, expectedColumn);
    auto* container = new QWidget(_master);
    QLayout* given = nullptr;
    if (layout == QLatin1String("grid"))
        given = new QGridLayout(container);
    else if (layout == QLatin1String("box"))
        given = new QVBoxLayout(container);
    // Called through the QLayout base, so a grid puts the label in its next free cell, row 0 and
    // column 0. It gives the frame something to come after.
    if (given)
        given->addWidget(new QLabel(QStringLiteral("Monto"), container));

    auto* subForm = new NKTestSubForm("FormTestEmbedded", _owner, _master, container,
                                      NKTestSubForm::Design(), "Tipo de Cambio", 0, 1);
    subForm->baseSetup();
    QLayout* laidOut = container->layout();
    QVERIFY(laidOut);
    // A widget holds one layout at a time, so the given one has to be extended; replacing it would
    // lose the arrangement of the label.
    if (given)
        QCOMPARE(laidOut, given);
    QWidget* frame = subForm->parentWidget();
    QCOMPARE(frame->parentWidget(), container);
    QCOMPARE(laidOut->indexOf(frame), expectedIndex);
    if (auto* grid = qobject_cast<QGridLayout*>(laidOut)) {
        int row = -1;
        int column = -1;
        int span = 0;
        grid->getItemPosition(expectedIndex, &row, &column, &span, &span);
        QCOMPARE(column, expectedColumn);
    }
}

void tst_NKComponentBaseEmbedded::requestsTravelUnderTheMaster()
{
    // Uses up the master's request number 1. If the two forms shared a counter, the sub-form's
    // query below would be number 2.
    _master->selectRecordsXML("Totals", "x", "y", "z");
    NKTestSubForm* subForm = addSubForm(_owner);

    const QString browse = subForm->browseRecordsXML(QString(), 7, true, true, "T0.codSale = 4");
    // The call returns the same text that it sends, so the checks below on the returned text hold
    // for the sent one too.
    QCOMPARE(_host->sentRequests().last(), browse);
    QVERIFY(browse.contains("<ActionRequest>"));
    // The object name is the master's, the embedded name tells which sub-form asked, and the table
    // further down is the owner's. A reply can find its way back only if both names are present.
    QVERIFY(browse.contains("<RuradaDBBrowse ObjectType=\"Component\" ObjectName=\"FormSale\" "
                            "ObjectNameEmbedded=\"FormTestEmbedded-1\">"));
    for (const char* child : {"<Table>fnnRate</Table>", "<ResolveKeys>1</ResolveKeys>",
                              "<Limit></Limit>", "<Pack>1</Pack>", "<Stats>0,0,0</Stats>",
                              "<Where>T0.codSale = 4</Where>"})
        QVERIFY2(browse.contains(child), child);
    QVERIFY(!browse.contains("CallerComponent"));

    // The sub-form numbers its own queries.
    const QString select = subForm->selectRecordsXML("Rate", "fldRate", "fnnRate", "pky = 1");
    QVERIFY(select.trimmed().startsWith("<RuradaDBSelect ObjectType=\"Component\" "
                                        "ObjectName=\"FormSale\" "
                              "ObjectNameEmbedded=\"FormTestEmbedded-1\">"));
    QVERIFY(select.contains("<RequestNumber>1</RequestNumber>"));
    // The browse is the one request sent. Both selectRecordsXML calls left out the last argument,
    // and so just built their text.
    QCOMPARE(_host->sentRequests().size(), 1);
    // Its state is its own: the master's does not change.
    QCOMPARE(_master->componentState(), int(NKComponentBase::Ready));
}

void tst_NKComponentBaseEmbedded::customAnswerEndsTheSubFormsWait()
{
    NKTestSubForm* subForm = addSubForm(_owner);
    // This query also gets number 1. From here on a number alone does not identify a query; the
    // form it belongs to is needed as well.
    _master->selectRecordsXML("Totals", "x", "y", "z");
    subForm->selectRecordsXML("Rate", "fldRate", "fnnRate", "pky = 1", QString(), QString(), true);
    const int number = subForm->customRequestNumber();
    QCOMPARE(number, 1);
    // Apart from the embedded name, nothing in the opening tag distinguishes this reply from one
    // meant for the master.
    const QString answer = QStringLiteral(
        "<?xml version=\"1.0\"?><ActionRequest ObjectType=\"Component\" ObjectName=\"FormSale\" "
        "ObjectNameEmbedded=\"FormTestEmbedded-1\"><CustomSelect><Status>1</Status>"
        "<RequestName>Rate</RequestName><RequestNumber>1</RequestNumber><Row>940.25</Row>"
        "</CustomSelect></ActionRequest>");
    // waitForCustomRequest blocks this method, so the answer has to come from a timer that fires
    // while the wait runs the event loop.
    QTimer::singleShot(20, _host.get(), [this, answer] { _host->deliver(answer); });

    QVERIFY(subForm->waitForCustomRequest(number));
    QCOMPARE(subForm->answers, QStringList{"Rate:940.25:1"});
    // The master's own query with the same number is still waiting.
    QVERIFY(_master->customAnswers.isEmpty());
    // An answer matched by number alone would have cleared this entry as well.
    QCOMPARE(_master->pendingRequests(), QList<int>{1});
}

// The test host tells a form's unanswered queries from what it sent and
// what came back: a sub-form's under its master's name, whatever the
// query's own texts hold.
void tst_NKComponentBaseEmbedded::hostCountsEachFormsQueries()
{
    NKTestSubForm* subForm = addSubForm(_owner);
    // The condition holds text that looks like an ObjectName attribute. A host that merely
    // searched the request for that pattern would credit the query to FormOther.
    _master->selectRecordsXML("Totals", "x", "y", "fldNote = ' ObjectName=\"FormOther\"'",
                              QString(), QString(), true);
    subForm->selectRecordsXML("Rate", "fldRate", "fnnRate", "pky = 1", QString(), QString(), true);
    // Two entries with the same number: the master's own query and the sub-form's, both counted
    // under FormSale.
    QCOMPARE(_host->unansweredQueries("FormSale"), (QList<int>{1, 1}));
    QVERIFY(_host->unansweredQueries("FormOther").isEmpty());

    _host->deliver(QStringLiteral(
        "<?xml version=\"1.0\"?><ActionRequest ObjectType=\"Component\" ObjectName=\"FormSale\" "
        "ObjectNameEmbedded=\"FormTestEmbedded-1\"><CustomSelect><Status>1</Status>"
        "<RequestName>Rate</RequestName><RequestNumber>1</RequestNumber><Row>940.25</Row>"
        "</CustomSelect></ActionRequest>"));
    // The answer named the sub-form, so one of the two entries goes and the master's remains.
    QCOMPARE(_host->unansweredQueries("FormSale"), QList<int>{1});
    // With the instance name after a slash the host reports that sub-form alone, and its single
    // query has been answered.
    QVERIFY(_host->unansweredQueries("FormSale/FormTestEmbedded-1").isEmpty());

    // Without an embedded name the answer belongs to the master, which clears the last entry.
    _host->deliver(QStringLiteral(
        "<?xml version=\"1.0\"?><ActionRequest ObjectType=\"Component\" ObjectName=\"FormSale\">"
        "<CustomSelect><Status>1</Status><RequestName>Totals</RequestName>"
        "<RequestNumber>1</RequestNumber><Row>3</Row></CustomSelect></ActionRequest>"));
    QVERIFY(_host->unansweredQueries("FormSale").isEmpty());
}

void tst_NKComponentBaseEmbedded::recordsArriveForTheSubForm_data()
{
    QTest::addColumn<int>("ownerType");
    QTest::addColumn<int>("rows");
    QTest::newRow("detail owner keeps the rows") << int(NKComponentBase::Detail) << 3;
    QTest::newRow("register owner does not") << int(NKComponentBase::Register) << 0;
}

void tst_NKComponentBaseEmbedded::recordsArriveForTheSubForm()
{
    QFETCH(int, ownerType);
    QFETCH(int, rows);
    NKTestComponent* owner = _owner;
    // The owner made in init is a detail form. Another kind needs its own form, defined from the
    // metadata before sub-forms are made from it, just as in init.
    if (ownerType != NKComponentBase::Detail) {
        owner = _host->addTestComponent("FormAccountOwner", ownerType, "fnnAccount");
        owner->processXMLRequest(recorded("metadata"), QString());
        QTRY_VERIFY(owner->isDefined());
    }
    NKTestSubForm* subForm = addSubForm(owner);
    NKTestSubForm* other = addSubForm(owner);
    QStandardItemModel* records = subForm->componentObjectModel();
    // A marker row that tells replacing from leaving alone. With a detail owner the 3 received
    // rows take its place, giving 3 and not 4; with a register owner it stays, giving 1 and not 0.
    records->appendRow(new QStandardItem("old"));

    // The reply goes to the master, and the instance name makes it pass the rows on to that
    // sub-form instead of its own set.
    _master->processXMLRequest(recorded("browse"), subForm->instanceName());
    QCOMPARE(records->rowCount(), ownerType == NKComponentBase::Detail ? rows : 1);
    if (rows > 0) {
        QCOMPARE(records->item(0, 1)->text(), QStringLiteral("Ana O'Brien"));
        // The display text is not looked at here but the stored value, which must come back with
        // its accents, ampersand and angle brackets intact after the XML is read.
        QCOMPARE(records->item(2, 4)->data(NKItemRoles::ValueRole).toString(),
                 QStringLiteral("Ñandú & compañía <SA>"));
        QCOMPARE(records->verticalHeaderItem(1)->data(NKItemRoles::VerticalModifierRole)
                     .toString(),
                 QStringLiteral("0"));
        // Sub-form rows are not decorated.
        QVERIFY(records->item(1, 0)->icon().isNull());
    }
    QVERIFY(other->componentObjectModel()->rowCount() == 0);
    // The statistics are those of the owner's table; the master's set is untouched.
    QCOMPARE(owner->componentSetModel()->property("Visibles").toString(), QStringLiteral("3"));
    QCOMPARE(_master->componentSetModel()->rowCount(), 0);
    QVERIFY(!_master->componentSetModel()->property("LoadedRecords").isValid());
    QVERIFY(!_master->dataReceived());
    // Every sub-form of the master hears of it, in a later turn of the loop.
    QCOMPARE(subForm->fills, 0);
    // The count was still 0 right after the call, so the notice is queued and arrives once the
    // event loop runs. Code that needs the rows filled in must not expect it before
    // processXMLRequest returns.
    QTRY_COMPARE(subForm->fills, 1);
    // Compared without waiting: by the time the first sub-form has heard, the other must have been
    // told too, and once only.
    QCOMPARE(other->fills, 1);
    QCOMPARE(_master->componentState(), int(NKComponentBase::Ready));
}

void tst_NKComponentBaseEmbedded::subFormGoneIsForgotten()
{
    NKTestSubForm* first = addSubForm(_owner);
    addSubForm(_owner);
    // The frame is the sub-form's parent, so deleting it destroys the sub-form as well. The master
    // has to drop the name by itself, as nobody tells it explicitly.
    delete first->parentWidget();
    // The remaining sub-form keeps its number. Renumbering it would send replies already under way
    // to the wrong place.
    QCOMPARE(_master->embeddedNames(), QStringList{"FormTestEmbedded-2"});

    // A reply can arrive after its sub-form has gone. The master logs that it was not found and
    // stays Ready, neither touching the destroyed object nor entering the error state.
    _master->processXMLRequest(recorded("browse"), "FormTestEmbedded-1");
    QCOMPARE(_host->logTexts().last(),
             QStringLiteral("No se encontró componente embedido : FormTestEmbedded-1"));
    QCOMPARE(_master->componentState(), int(NKComponentBase::Ready));
}

QTEST_MAIN(tst_NKComponentBaseEmbedded)
#include "tst_nkcomponentbaseembedded.moc"
