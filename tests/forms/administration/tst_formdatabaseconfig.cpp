#include "DKBooleanField.h"
#include "DKForeignComboField.h"
#include "DKPrimaryKey.h"
#include "FileTestSupport.h"
#include "NKCentralWidget.h"
#include "NKClientMainPanel.h"
#include "NKClientTestSession.h"
#include "NKComponentBase.h"
#include "NKFormWindow.h"
#include "NKItemRoles.h"
#include "NKTestButtons.h"
#include "ScreenshotTestSupport.h"

#include <QGroupBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QtTest>

#include <memory>

namespace {

constexpr int ReplyTimeoutMs = NKClientTestSession::ReplyTimeoutMs;
const QString Config = QStringLiteral("FormDatabaseConfig");
const QStringList Kinds = {"Config", "Tool", "Register", "Transaction", "Process", "Parameter",
                           "Detail"};

} // namespace

// The database and transmission configuration form in a client logged in to
// the stand-in server: its design, the answers it gives the framework and
// the host from the server's record, and the record saved and loaded again.
class tst_FormDatabaseConfig : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void formIsTheConfigurationOfItsTable();
    void policyCombos_data();
    void policyCombos();
    void realTimeSwitches_data();
    void realTimeSwitches();
    void tabOrderFollowsTheKinds();
    void answersTheTransmissionParameters();
    void answersWhetherAFormIsRealTime_data();
    void answersWhetherAFormIsRealTime();
    void otherRequestsAreNotAnswered();
    void browsesFollowTheReloadedRecord();
    void savedRecordIsAnsweredAgain();
    void opensOnTheDeskWithThePolicies();
    void savedFromTheFormAndLoadedAgain();

private:
    // Loads the configuration record again from the server.
    bool reload();
    QVariant ask(const QString& request, const QVariant& argument = QVariant());

    std::unique_ptr<NKClientTestSession> _session;
    NKClientMainPanel* _panel = nullptr;
    NKComponentBase* _config = nullptr;
};

void tst_FormDatabaseConfig::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    _session = std::make_unique<NKClientTestSession>();
    QString error;
    QVERIFY2(_session->enterWorkingFolder(NKClientTestSession::databaseConfigurationForms()
                                              + NKClientTestSession::personForms(),
                                          &error),
             qPrintable(error));
}

void tst_FormDatabaseConfig::cleanupTestCase()
{
    _session.reset();
}

void tst_FormDatabaseConfig::init()
{
    QString error;
    QVERIFY2(_session->logIn({FileTestSupport::standinModulesFolder()}, &error), qPrintable(error));
    _panel = _session->panel();
    _config = _panel->findComponent(Config);
    QVERIFY(_config);
    // Every browse after the login asked it: it is built and has its record.
    QVERIFY(_config->initComplete());
}

void tst_FormDatabaseConfig::cleanup()
{
    _config = nullptr;
    _panel = nullptr;
    _session->finish();
}

bool tst_FormDatabaseConfig::reload()
{
    QSignalSpy arrived(_config, &NKComponentBase::dataArrived);
    _config->browseRecordsXML(_config->dbTable(), 0, true, true, QString(), true, false, true);
    return arrived.wait(ReplyTimeoutMs);
}

QVariant tst_FormDatabaseConfig::ask(const QString& request, const QVariant& argument)
{
    return _config->processRequestExec(request, argument);
}

void tst_FormDatabaseConfig::formIsTheConfigurationOfItsTable()
{
    QCOMPARE(_config->componentType(), int(NKComponentBase::Config));
    QCOMPARE(_config->componentName(), Config);
    QCOMPARE(_config->title(), QStringLiteral("Configuración BD"));
    QCOMPARE(_config->dbTable(), QStringLiteral("dbaDatabaseConfig"));
    QVERIFY(_config->icon().isNull());
    QVERIFY(!_config->isSearchable());

    auto* key = _config->findChild<DKPrimaryKey*>(QStringLiteral("xpkDatabaseConfig"));
    QVERIFY(key);
    QCOMPARE(key->fieldName(), QStringLiteral("pkyDatabaseConfig"));
    QVERIFY(!key->autoIncrement());
    QCOMPARE(key->parentWidget()->objectName(), QStringLiteral("frmMain"));
    QCOMPARE(_config->findChild<QGroupBox*>(QStringLiteral("groupBox_2"))->title(),
             QStringLiteral("Políticas de transmisión de cantidad de datos"));
    QCOMPARE(_config->findChild<QGroupBox*>(QStringLiteral("groupBox"))->title(),
             QStringLiteral("Políticas de transmisión en Tiempo Real"));

    // Built once, it told the host it is in use, once.
    const QString announcement =
        QStringLiteral("<ObjectStatus ObjectType=\"Component\" ObjectName=\"FormDatabaseConfig\"");
    QTRY_VERIFY_WITH_TIMEOUT(!_session->received(announcement).isEmpty(), ReplyTimeoutMs);
    QCOMPARE(_session->received(announcement).size(), 1);
    QVERIFY(_panel->isComponentActive(Config));
}

void tst_FormDatabaseConfig::policyCombos_data()
{
    QTest::addColumn<QString>("combo");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("text");
    QTest::newRow("config") << "DKForeignComboField1" << "codConfigTransmissionPolicy" << "label"
                            << "Configuración";
    QTest::newRow("tool") << "DKForeignComboField_2" << "codToolTransmissionPolicy" << "label_2"
                          << "Herramienta";
    QTest::newRow("register") << "DKForeignComboField_4" << "codRegisterTransmissionPolicy"
                              << "label_4" << "Registro";
    QTest::newRow("transaction") << "DKForeignComboField_5" << "codTransactionTransmissionPolicy"
                                 << "label_5" << "Transacción";
    QTest::newRow("process") << "DKForeignComboField_7" << "codProcessTransmissionPolicy"
                             << "label_7" << "Proceso";
    QTest::newRow("parameter") << "DKForeignComboField_6" << "codParameterTransmissionPolicy"
                               << "label_6" << "Parámetro";
    QTest::newRow("detail") << "DKForeignComboField_3" << "codDetailTransmissionPolicy"
                            << "label_3" << "Detalle";
}

void tst_FormDatabaseConfig::policyCombos()
{
    QFETCH(QString, combo);
    QFETCH(QString, field);
    QFETCH(QString, label);
    QFETCH(QString, text);
    auto* box = _config->findChild<DKForeignComboField*>(combo);
    QVERIFY(box);
    QCOMPARE(box->fieldName(), field);
    QCOMPARE(box->recordFilter(), QStringLiteral("ALL"));
    QCOMPARE(box->displayFormat(), QStringLiteral("LABEL"));
    QCOMPARE(box->foreignComponentName(), QStringLiteral("FormTransmissionPolicy"));
    QVERIFY(!box->isEditable());
    QCOMPARE(box->parentWidget()->objectName(), QStringLiteral("groupBox_2"));
    QCOMPARE(_config->findChild<QLabel*>(label)->text(), text);
}

void tst_FormDatabaseConfig::realTimeSwitches_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("kind");
    QTest::newRow("config") << "DKBooleanField_2" << "fldConfigRealtime" << "&Configuración"
                            << "Configuración (Config)";
    QTest::newRow("tool") << "DKBooleanField_3" << "fldToolRealtime" << "&Herramienta"
                          << "Herramienta (Tool)";
    QTest::newRow("register") << "DKBooleanField_5" << "fldRegisterRealtime" << "&Registro"
                              << "Registro (Register)";
    QTest::newRow("transaction") << "DKBooleanField_6" << "fldTransactionRealtime"
                                 << "&Transacción" << "Transacción (Transaction)";
    QTest::newRow("process") << "DKBooleanField_8" << "fldProcessRealtime" << "&Proceso"
                             << "Proceso (Process)";
    QTest::newRow("parameter") << "DKBooleanField_7" << "fldParameterRealtime" << "&Parámetro"
                               << "Parámetro (Parameter)";
    QTest::newRow("detail") << "DKBooleanField_4" << "fldDetailRealtime" << "&Detalle"
                            << "Detalle (Detail)";
}

void tst_FormDatabaseConfig::realTimeSwitches()
{
    QFETCH(QString, name);
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, kind);
    auto* box = _config->findChild<DKBooleanField*>(name);
    QVERIFY(box);
    QCOMPARE(box->fieldName(), field);
    QCOMPARE(box->text(), text);
    QCOMPARE(box->toolTip(), QStringLiteral("Componente de tipo ") + kind);
    QCOMPARE(box->parentWidget()->objectName(), QStringLiteral("groupBox"));
}

void tst_FormDatabaseConfig::tabOrderFollowsTheKinds()
{
    const QStringList order = {"DKForeignComboField1", "DKForeignComboField_2",
                               "DKForeignComboField_3", "DKForeignComboField_4",
                               "DKForeignComboField_5", "DKForeignComboField_6",
                               "DKForeignComboField_7", "DKBooleanField_2",
                               "DKBooleanField_3",      "DKBooleanField_4",
                               "DKBooleanField_5",      "DKBooleanField_6",
                               "DKBooleanField_7",      "DKBooleanField_8",
                               "xpkDatabaseConfig"};
    QWidget* widget = _config->findChild<QWidget*>(order.first());
    QStringList chain;
    for (int step = 0; widget && step < 200 && chain.size() < order.size(); ++step) {
        if (order.contains(widget->objectName()) && !chain.contains(widget->objectName()))
            chain << widget->objectName();
        widget = widget->nextInFocusChain();
    }
    QCOMPARE(chain, order);
}

void tst_FormDatabaseConfig::answersTheTransmissionParameters()
{
    const QVariantMap parameters = ask(QStringLiteral("dbParameters")).toMap();
    QCOMPARE(parameters.size(), 14);
    const QStringList policies = {"1", "1", "2", "2", "1", "1", "1"};
    for (int kind = 0; kind < Kinds.size(); ++kind) {
        const QVariant policy = parameters.value(Kinds.at(kind) + "TransmissionPolicy");
        const QVariant flag = parameters.value(Kinds.at(kind) + "Realtime");
        QCOMPARE(policy.userType(), int(QMetaType::QString));
        QCOMPARE(flag.userType(), int(QMetaType::QString));
        QCOMPARE(policy.toString(), policies.at(kind));
        QCOMPARE(flag.toString(), QStringLiteral("0"));
    }
    // Through the framework, as every form's browse asks it.
    NKComponentBase* person = _panel->findComponent(QStringLiteral("FormStandinPerson"));
    QCOMPARE(person->processRequest(Config, QStringLiteral("dbParameters"), QVariant()).toMap(),
             parameters);
}

void tst_FormDatabaseConfig::answersWhetherAFormIsRealTime_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("flag");
    QTest::newRow("configuration, column 8") << "FormServerConfig" << "1";
    QTest::newRow("register, column 10") << "FormStandinPerson" << "0";
    QTest::newRow("parameter, column 13") << "FormStandinCountry" << "1";
    QTest::newRow("detail, column 14") << "FormStandinPersonPhone" << "1";
    QTest::newRow("itself") << "FormDatabaseConfig" << "1";
}

void tst_FormDatabaseConfig::answersWhetherAFormIsRealTime()
{
    QFETCH(QString, form);
    QFETCH(QString, flag);
    QVERIFY(_session->changeDatabase(QStringLiteral(
        "UPDATE dbaDatabaseConfig SET fldConfigRealtime = 1, fldToolRealtime = 0, "
        "fldRegisterRealtime = 0, fldTransactionRealtime = 0, fldProcessRealtime = 0, "
        "fldParameterRealtime = 1, fldDetailRealtime = 1")));
    QVERIFY(reload());
    const QVariant answer = ask(QStringLiteral("isComponentRealTime"), form);
    // The stored value as it came, which the host reads as a boolean.
    QCOMPARE(answer.userType(), int(QMetaType::QString));
    QCOMPARE(answer.toString(), flag);
    QCOMPARE(answer.toBool(), flag == QLatin1String("1"));
}

void tst_FormDatabaseConfig::otherRequestsAreNotAnswered()
{
    const QVariant unknownForm =
        ask(QStringLiteral("isComponentRealTime"), QStringLiteral("FormNotLoaded"));
    QCOMPARE(unknownForm.userType(), int(QMetaType::Bool));
    QCOMPARE(unknownForm.toBool(), false);
    QVERIFY(!ask(QStringLiteral("NoSuchRequest")).isValid());
}

void tst_FormDatabaseConfig::browsesFollowTheReloadedRecord()
{
    NKComponentBase* person = _panel->findComponent(QStringLiteral("FormStandinPerson"));
    person->activateInit();
    QVERIFY(person->waitComponentInit(person));
    person->componentSetModel()->setProperty("Visibles", QStringLiteral("250"));

    // Packs of the form's own size: the last of three packs of 100.
    QVERIFY(_session->changeDatabase(
        QStringLiteral("UPDATE dbaDatabaseConfig SET codRegisterTransmissionPolicy = 3")));
    QVERIFY(reload());
    QCOMPARE(ask(QStringLiteral("dbParameters")).toMap().value("RegisterTransmissionPolicy"),
             QVariant(QStringLiteral("3")));
    QString browse = person->browseRecordsXML();
    QVERIFY2(browse.contains(QStringLiteral("<Limit>150,100</Limit>")), qPrintable(browse));
    QVERIFY(browse.contains(QStringLiteral("<Pack>3</Pack>")));

    // All at once.
    QVERIFY(_session->changeDatabase(
        QStringLiteral("UPDATE dbaDatabaseConfig SET codRegisterTransmissionPolicy = 1")));
    QVERIFY(reload());
    browse = person->browseRecordsXML();
    QVERIFY(browse.contains(QStringLiteral("<Pack>1</Pack>")));
    QCOMPARE(person->componentSetModel()->property("PackMaxCount").toString(),
             QStringLiteral("-1"));
}

void tst_FormDatabaseConfig::savedRecordIsAnsweredAgain()
{
    QSignalSpy edited(_config->componentSetModel(), &QAbstractItemModel::dataChanged);
    _config->editRecord({{QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("1")}},
                        {QStringLiteral("pkyDatabaseConfig"),
                         QStringLiteral("codTransactionTransmissionPolicy"),
                         QStringLiteral("fldProcessRealtime")},
                        QString(), true);
    QTRY_COMPARE_WITH_TIMEOUT(
        _session->databaseValue(QStringLiteral(
            "SELECT codTransactionTransmissionPolicy FROM dbaDatabaseConfig")).toInt(),
        3, ReplyTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(!edited.isEmpty(), ReplyTimeoutMs);
    const QVariantMap parameters = ask(QStringLiteral("dbParameters")).toMap();
    QCOMPARE(parameters.value("TransactionTransmissionPolicy"), QVariant(QStringLiteral("3")));
    QCOMPARE(parameters.value("ProcessRealtime"), QVariant(QStringLiteral("1")));

    // Loaded again from the server, the record answers the same.
    QVERIFY(reload());
    QCOMPARE(ask(QStringLiteral("dbParameters")).toMap(), parameters);
}

void tst_FormDatabaseConfig::opensOnTheDeskWithThePolicies()
{
    _panel->openComponent(Config);
    QVERIFY(_panel->hasComponentWindow(Config));
    QMdiSubWindow* window = _panel->desk()->findChild<QMdiArea*>()->activeSubWindow();
    QVERIFY(window);
    QCOMPARE(NKFormWindow::formIn(window), _config);

    // Each policy combo offers the ways records travel and shows the record's.
    auto* registers = _config->findChild<DKForeignComboField*>(QStringLiteral("DKForeignComboField_4"));
    auto* details = _config->findChild<DKForeignComboField*>(QStringLiteral("DKForeignComboField_3"));
    QTRY_COMPARE_WITH_TIMEOUT(registers->count(), 4, ReplyTimeoutMs);
    QStringList policies;
    for (int item = 0; item < registers->count(); ++item)
        policies << registers->itemText(item);
    // In the order of their labels.
    QCOMPARE(policies, (QStringList{"Paquetes del cliente", "Paquetes del componente",
                                    "Sin paginación", "Todos los registros"}));
    QCOMPARE(registers->currentValue(), QStringLiteral("2"));
    QCOMPARE(registers->currentText(), QStringLiteral("Paquetes del cliente"));
    QCOMPARE(details->currentValue(), QStringLiteral("1"));
    auto* registerRealtime = _config->findChild<DKBooleanField*>(QStringLiteral("DKBooleanField_5"));
    QVERIFY(!registerRealtime->isChecked());

    QVERIFY(ScreenshotTestSupport::save(window, QStringLiteral("FormDatabaseConfig.png")));
}

void tst_FormDatabaseConfig::savedFromTheFormAndLoadedAgain()
{
    _panel->openComponent(Config);
    auto* registers = _config->findChild<DKForeignComboField*>(QStringLiteral("DKForeignComboField_4"));
    QTRY_COMPARE_WITH_TIMEOUT(registers->count(), 4, ReplyTimeoutMs);
    auto* registerRealtime = _config->findChild<DKBooleanField*>(QStringLiteral("DKBooleanField_5"));

    // The user chooses packs of the form's own size for registers and
    // announces their use, then accepts.
    registers->setCurrentValue(QStringLiteral("3"));
    QCOMPARE(registers->currentText(), QStringLiteral("Paquetes del componente"));
    registerRealtime->setChecked(true);
    QVERIFY(NKTestButtons::pressAccept(_config));

    QTRY_COMPARE_WITH_TIMEOUT(
        _session->databaseValue(QStringLiteral(
            "SELECT codRegisterTransmissionPolicy || fldRegisterRealtime FROM dbaDatabaseConfig"))
            .toString(),
        QStringLiteral("31"), ReplyTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(
        ask(QStringLiteral("dbParameters")).toMap().value("RegisterTransmissionPolicy"),
        QVariant(QStringLiteral("3")), ReplyTimeoutMs);
    QCOMPARE(_session->databaseValue(QStringLiteral("SELECT COUNT(*) FROM dbaDatabaseConfig")),
             QVariant(1));

    // Loaded again, the record answers what was saved; the host now announces
    // the use of register forms.
    QVERIFY(reload());
    const QVariantMap parameters = ask(QStringLiteral("dbParameters")).toMap();
    QCOMPARE(parameters.value("RegisterTransmissionPolicy"), QVariant(QStringLiteral("3")));
    QCOMPARE(parameters.value("RegisterRealtime"), QVariant(QStringLiteral("1")));
    QCOMPARE(parameters.value("TransactionTransmissionPolicy"), QVariant(QStringLiteral("2")));
    QVERIFY(ask(QStringLiteral("isComponentRealTime"), QStringLiteral("FormStandinPerson")).toBool());
}

QTEST_MAIN(tst_FormDatabaseConfig)
#include "tst_formdatabaseconfig.moc"
