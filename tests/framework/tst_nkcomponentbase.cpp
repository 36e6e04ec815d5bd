/*
 * Exercises NKComponentBase through NKTestComponent forms, most of them registered with a test
 * host window. The usual path is to construct a form, add it to the host, which builds its models,
 * attach a command bar or function panel where needed, and then drive a state, an action or a
 * signal. Results are read back from the form, from signal spies, or from the requests and log
 * entries the host records. Each test gets a new host, so those records start empty. The last
 * tests fix the interface identifiers and the order of the base's slots.
 */
#include "NKComponentBase.h"
#include "NKComponentCommandBar.h"
#include "NKComponentFunctionPanel.h"
#include "NKItemRoles.h"
#include "NKSearchPanel.h"
#include "NKTestComponent.h"
#include "NKTestMainWindow.h"
#include "QKSortFilterProxyModel.h"

#include <QDataWidgetMapper>
#include <QMetaMethod>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QtTest>

#include <memory>

// The form base as a whole: its set-up, kinds, counters and state display.
class tst_NKComponentBase : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void setUpBuildsModelsAndPanels_data();
    void setUpBuildsModelsAndPanels();
    void kinds_data();
    void kinds();
    void countersWaitForTheMetadata();
    void completeness();
    void statesShowTheirTexts_data();
    void statesShowTheirTexts();
    void errorsReleaseTheAcceptButton_data();
    void errorsReleaseTheAcceptButton();
    void functionPanelButtons();
    void searchPanelBrowsesTheForm();
    void interfaceIdentifiers();
    void slotsKeepTheirContractOrder();

private:
    // Replaced before each test. Checks that read the first request or log entry depend on a host
    // that has recorded nothing yet.
    std::unique_ptr<NKTestMainWindow> _host;
};

void tst_NKComponentBase::init()
{
    _host = std::make_unique<NKTestMainWindow>();
}

void tst_NKComponentBase::cleanup()
{
    // The forms are local to the test methods, so they are already destroyed when the host goes. A
    // form therefore never outlives the host it was added to.
    _host.reset();
}

void tst_NKComponentBase::setUpBuildsModelsAndPanels_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("searchesItsSet");
    QTest::newRow("register") << int(NKComponentBase::Register) << true;
    QTest::newRow("detail") << int(NKComponentBase::Detail) << false;
}

void tst_NKComponentBase::setUpBuildsModelsAndPanels()
{
    QFETCH(int, type);
    QFETCH(bool, searchesItsSet);
    NKTestComponent form("FormPerson", type, "agnPerson");
    // The constructor builds no model; adding the form to the host does. Code that touches the
    // models before that step meets a null pointer.
    QVERIFY(!form.componentObjectModel());
    _host->addComponent(&form);

    QCOMPARE(form.componentObjectModel()->objectName(), QStringLiteral("FormPerson"));
    QCOMPARE(form.componentSetModel()->objectName(), QStringLiteral("FormPerson"));
    // The form is the model's QObject parent, so the model is destroyed with it and must not be
    // deleted separately.
    QCOMPARE(form.componentObjectModel()->parent(), &form);
    QCOMPARE(form.componentSetModel()->property("ComponentLabel").toString(),
             QStringLiteral("FormPerson title"));
    QCOMPARE(form.componentSetModel()->property("IsSearchable").toBool(), searchesItsSet);
    // A register is searched through its set model, while a detail form has its search model over
    // the object model.
    QCOMPARE(form.componentSearchModel()->sourceModel(),
             searchesItsSet ? form.componentSetModel() : form.componentObjectModel());

    // The pop-up search panel waits for its first use.
    QVERIFY(!form.searchPanelBuilt());
    NKSearchPanel* panel = form.ownSearchPanel();
    QVERIFY(panel);
    // The first call builds the panel and later calls return the same one. A second panel here
    // would lose whatever was connected to or typed in the first.
    QCOMPARE(form.ownSearchPanel(), panel);
    // As a pop-up the panel is a window of its own and has no parent, so the QObject tree does not
    // destroy it along with the form.
    QVERIFY(!panel->parent());
    QVERIFY(panel->windowFlags().testFlag(Qt::Popup));
    // With this attribute set, closing the form would make Qt delete it, which would be fatal for
    // a form that lives on the stack as here.
    QVERIFY(!form.testAttribute(Qt::WA_DeleteOnClose));
    QCOMPARE(form.componentState(), int(NKComponentBase::Ready));
    QCOMPARE(form.componentCurrentAction(), int(NKComponentBase::NoAction));
    // Being added to the host is not enough for this flag; the completeness test shows it set once
    // activateInit has run.
    QVERIFY(!form.initPartComplete());
    QCOMPARE(form.customRequestNumber(), 0);
    QCOMPARE(form.mainWindow(), _host.get());
}

void tst_NKComponentBase::kinds_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("searchable");
    // The kinds are written as plain numbers on purpose of the check: reordering the enumeration
    // changes what 0 to 6 mean and fails these rows.
    QTest::newRow("config") << 0 << "Config" << false;
    QTest::newRow("tool") << 1 << "Tool" << false;
    QTest::newRow("register") << 2 << "Register" << true;
    QTest::newRow("transaction") << 3 << "Transaction" << true;
    QTest::newRow("process") << 4 << "Process" << true;
    QTest::newRow("parameter") << 5 << "Parameter" << true;
    QTest::newRow("detail") << 6 << "Detail" << false;
    // A number outside the known kinds has an empty name but still counts as searchable. Config,
    // Tool and Detail are the exceptions in this table, so a new kind must be excluded explicitly
    // if it is not to be searched.
    QTest::newRow("unknown") << 9 << "" << true;
}

void tst_NKComponentBase::kinds()
{
    QFETCH(int, type);
    // The form is not added to the host, so being searchable must follow from the type alone and
    // not from the models.
    NKTestComponent form("FormKind", type);
    QTEST(NKComponentBase::componentTypeName(type), "kind");
    QTEST(form.isSearchable(), "searchable");
}

void tst_NKComponentBase::countersWaitForTheMetadata()
{
    NKTestComponent form("FormPerson", NKComponentBase::Register, "agnPerson");
    _host->addComponent(&form);
    QStandardItemModel* set = form.componentSetModel();
    // The counters live as text properties on the set model, and the form's getters turn them into
    // integers.
    set->setProperty("Inserts", "4");
    set->setProperty("Deletes", "3");
    set->setProperty("Edits", "2");
    set->setProperty("TotalRecords", "250");
    set->setProperty("Visibles", "240");
    // The values are already on the model, yet the getters answer -1 until the form is defined.
    // Callers can thus tell "not known yet" from a real count of 0.
    QCOMPARE(form.inserts(), -1);
    QCOMPARE(form.totalRecords(), -1);
    QCOMPARE(form.visibles(), -1);

    // Nothing but this call lies between the two groups of checks, so it alone switches the
    // getters from -1 to the stored numbers.
    form.markDefined();
    QCOMPARE(form.inserts(), 4);
    QCOMPARE(form.deletes(), 3);
    QCOMPARE(form.edits(), 2);
    QCOMPARE(form.totalRecords(), 250);
    QCOMPARE(form.visibles(), 240);
    QCOMPARE(form.packMaxCount(), 100);
}

void tst_NKComponentBase::completeness()
{
    NKTestComponent form("FormPerson", NKComponentBase::Register);
    _host->addComponent(&form);
    form.activateInit();
    QVERIFY(form.initComplete());
    QVERIFY(form.initPartComplete());
    // An unknown field name gives 0 here, not -1 as the counters do, so the result does not by
    // itself prove that the field exists.
    QCOMPARE(form.headerFieldsMap("fldUnknown"), 0);
}

void tst_NKComponentBase::statesShowTheirTexts_data()
{
    // One setState call yields two texts: a short one for the command bar and a longer one for the
    // host's status bar, which names the form by its title. "Listo" is the same in both.
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("barMessage");
    QTest::addColumn<QString>("statusText");
    QTest::newRow("loading") << 0 << "Cargando Datos ..."
                             << "Cargando datos del componente 'FormPerson title' ...";
    QTest::newRow("saving") << 1 << "Grabando Datos ..."
                            << "Grabando registro del componente 'FormPerson title' ...";
    QTest::newRow("processing") << 2 << "Procesando Evento ..."
                                << "Procesando evento del componente 'FormPerson title' ...";
    QTest::newRow("ready") << 3 << "Listo" << "Listo";
    QTest::newRow("error") << 4 << "Error !" << "Error en el componente 'FormPerson title'";
    QTest::newRow("validating")
        << 5 << "Validando ..."
        << "Efectuando validación de datos del componente 'FormPerson title'";
    // A state outside the known ones is still stored as given, so componentState returns 9, but it
    // has no text for either place.
    QTest::newRow("other") << 9 << "" << "";
}

void tst_NKComponentBase::statesShowTheirTexts()
{
    QFETCH(int, state);
    NKTestComponent form("FormPerson", NKComponentBase::Register);
    _host->addComponent(&form);
    auto* bar = new NKComponentCommandBar(&form);
    form.setCommandBar(bar);
    // The spies are created after the bar is attached, so index 0 is the first text sent from here
    // on, the one that setState causes.
    QSignalSpy barMessages(bar, &NKComponentCommandBar::messageChanged);
    QSignalSpy statusTexts(&form, &NKComponentBase::changeStatusBarText);

    form.setState(state);
    QCOMPARE(form.componentState(), state);
    // value() returns a default instead of failing on a missing entry, so a signal that never came
    // reads as an empty text and the comparison reports it against the row's expected one.
    QTEST(barMessages.value(0).value(0).toString(), "barMessage");
    QTEST(statusTexts.value(0).value(0).toString(), "statusText");
}

void tst_NKComponentBase::errorsReleaseTheAcceptButton_data()
{
    // The current action decides whether an error frees the button: adding and editing can be
    // corrected and accepted again, deleting stays locked.
    QTest::addColumn<int>("action");
    QTest::addColumn<bool>("released");
    QTest::newRow("adding") << int(NKComponentBase::Adding) << true;
    QTest::newRow("editing") << int(NKComponentBase::Editing) << true;
    QTest::newRow("deleting") << int(NKComponentBase::Deleting) << false;
}

void tst_NKComponentBase::errorsReleaseTheAcceptButton()
{
    QFETCH(int, action);
    QFETCH(bool, released);
    NKTestComponent form("FormPerson", NKComponentBase::Register);
    _host->addComponent(&form);
    auto* bar = new NKComponentCommandBar(&form);
    form.setCommandBar(bar);
    form.setCurrentAction(action);
    QSignalSpy accepts(bar, &NKComponentCommandBar::acceptClicked);

    // The first accept locks the button, so the second call emits nothing and the count stays at
    // 1. This keeps a double click from sending a record twice.
    bar->processAccept();
    bar->processAccept();
    QCOMPARE(accepts.count(), 1);
    form.setState(NKComponentBase::Error);
    bar->processAccept();
    // For adding, the error unlocked the button and this accept makes 2. For deleting it is still
    // locked and the count remains 1.
    QCOMPARE(accepts.count(), released ? 2 : 1);

    // An error line from the reply interpreter releases it too, and reaches the host log.
    form.restoreAccept("Clave duplicada", NKComponentBase::ErrorMessage);
    bar->processAccept();
    // The accept before this one locked the button again, so reaching 3 shows that restoreAccept
    // freed it a second time. Deleting is still at 1, since restoreAccept follows the same rule.
    QCOMPARE(accepts.count(), released ? 3 : 1);
    // The log entry is expected in all three rows: writing the message does not depend on whether
    // the button is released.
    QCOMPARE(_host->logEntries().value(0),
             qMakePair(QStringLiteral("Clave duplicada"), int(NKComponentBase::ErrorMessage)));
}

void tst_NKComponentBase::functionPanelButtons()
{
    NKTestComponent form("FormPerson", NKComponentBase::Register);
    _host->addComponent(&form);
    // There is no panel yet, and the call must simply be harmless. It is repeated once the panel
    // is set, so the test does not count on the earlier call being remembered.
    form.setButtonEnabled(11, false);
    auto* panel = new NKComponentFunctionPanel(&form);
    form.setFunctionPanel(panel);
    form.setButtonEnabled(11, false);
    QVERIFY(!panel->buttonEnabled(11));
    form.setButtonEnabled(11, true);
    QVERIFY(panel->buttonEnabled(11));
}

void tst_NKComponentBase::searchPanelBrowsesTheForm()
{
    NKTestComponent config("FormDatabaseConfig", NKComponentBase::Config);
    // The handler ignores its arguments and gives the same policy map to whatever it is asked. The
    // configuration form is added to the host first, so it is there before the person form is set
    // up.
    config.setHandler([](const QString&, const QVariant&) {
        return QVariantMap{{"RegisterTransmissionPolicy", "1"}};
    });
    NKTestComponent form("FormPerson", NKComponentBase::Register, "agnPerson");
    _host->addComponent(&config);
    _host->addComponent(&form);
    // Emitting the panel's signal directly stands for the user's search. It works only if
    // ownSearchPanel has already connected the panel to the form.
    emit form.ownSearchPanel()->requestBrowse("#FormPerson#", 2, true, true, "T0.a = 'b'");
    // Exactly one request: a panel connected twice would send the browse twice.
    QCOMPARE(_host->sentRequests().size(), 1);
    QVERIFY(_host->sentRequests().at(0).contains("<Where>T0.a = 'b'</Where>"));
    QVERIFY(_host->sentRequests().at(0).contains("<ResolveKeys>1</ResolveKeys>"));
}

void tst_NKComponentBase::interfaceIdentifiers()
{
    // The version is part of the identifier. Changing it makes plug-ins built against the old one
    // fail to match, so it must be changed here deliberately.
    QVERIFY(QByteArray(NKComponentBaseInterface_iid).endsWith("NKComponentBaseInterface/1.19.0"));
    QVERIFY(QByteArray(NKComponentBasePlugin_iid).endsWith("NKComponentBaseInterface"));
    NKTestComponent form("FormPerson", NKComponentBase::Register);
    QVERIFY(form.qt_metacast("NKComponentBase"));
    QVERIFY(form.qt_metacast("NKComponentBaseInterface"));
    // qobject_cast to an interface looks it up by this identifier, so the class must answer to it
    // as well as to the two plain names.
    QVERIFY(form.qt_metacast(NKComponentBaseInterface_iid));
}

// Forms and the host invoke the base's slots by name, and form plug-ins are
// built against this order: a change here is a change of the plug-in contract.
void tst_NKComponentBase::slotsKeepTheirContractOrder()
{
    // One entry per slot name in declaration order, with neighbouring overloads folded into one.
    // Inserting, moving or renaming a slot in the base requires the same change here.
    const QStringList contract = {
        "appendRecordOnForeignModel", "deleteRecordOnForeignModel", "editRecordOnForeignModel",
        "fillForeignModels", "activate", "activateInit", "activatePost", "setCommandBarVisible",
        "setFunctionPanelVisible", "addHeaderToRequestSet", "browseRecordsXML", "lockRequestXML",
        "selectRecordsXML", "requestMetadataXML", "copySetupFromIndex", "deleteSetupFromIndex",
        "editSetupFromIndex", "appendRow", "prependRow", "deleteRow", "searchRecordXMLDelegate",
        "searchRecordXML", "restoreAccept", "pasteForeignCode", "setCommandBarMessage",
        "processCustomAnswer", "showSearchPanel", "preShowSearchPanel", "acceptForm", "cancelForm",
        "editFirstSetup", "editPreviousSetup", "editNextSetup", "editLastSetup", "setState",
        "setCurrentAction", "setComponentDefined", "setComponentDefinedPost",
        "setComponentDataArrivedPost", "setComponentRowAddedPost", "rowAppended",
        "setComponentRowDeletedPost", "rowDeleted", "setComponentRowEditedPost", "rowEdited",
        "setComponentDataRequested", "showForeignComponent", "functionShowLog",
        "functionAddRecord", "functionShowAttachments", "functionCopyRecord", "functionSchedule",
        "functionExport", "functionPrint", "functionDelete", "functionAuthorize", "functionHide",
        "functionDisable", "functionSetEditable", "chooseAddOrEdit", "checkDisableButton",
        "checkHiddenButton",
    };
    const QMetaObject& meta = NKComponentBase::staticMetaObject;
    QStringList slotNames;
    // Starting at methodOffset leaves out the slots inherited from Qt's own classes, whose number
    // may differ between Qt versions.
    for (int index = meta.methodOffset(); index < meta.methodCount(); ++index) {
        const QMetaMethod method = meta.method(index);
        const QString name = QString::fromLatin1(method.name());
        // moc lists a slot with default arguments once per possible argument count, one after
        // another. Comparing with the last name taken folds those together, but overloads
        // separated by another slot would appear twice.
        const bool overload = !slotNames.isEmpty() && slotNames.last() == name;
        if (method.methodType() == QMetaMethod::Slot && !overload)
            slotNames << name;
    }
    QCOMPARE(slotNames, contract);

    // The search panel's browse request reaches the five-argument form.
    QVERIFY(meta.indexOfSlot("browseRecordsXML(QString,qulonglong,bool,bool,QString)") >= 0);
    // The list above holds names alone, so these lookups fix the argument types too. indexOfSlot
    // needs the normalised signature, without const references or spaces, and gives -1 if there is
    // no match.
    QVERIFY(meta.indexOfSlot("searchRecordXML(QString,bool)") >= 0);
    QVERIFY(meta.indexOfSlot("processCustomAnswer(QString,int,QStringList,int)") >= 0);
}

QTEST_MAIN(tst_NKComponentBase)
#include "tst_nkcomponentbase.moc"
