#include "NKComponentBase.h"
#include "NKItemRoles.h"
#include "NKTestComponent.h"
#include "NKTestMainWindow.h"
#include "NKVersion.h"

#include <QDir>
#include <QJsonObject>
#include <QPluginLoader>
#include <QStandardItemModel>
#include <QXmlStreamReader>
#include <QtTest>

#include <memory>

// A form plug-in built like every form, loaded with QPluginLoader and asked
// through the framework: the database configuration stand-in.
class tst_NKComponentPlugin : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void metadataNamesTheInterfaceAndTheClass();
    void instanceIsAForm();
    void answersTheBrowsePolicies();
    void answersWhetherAFormIsRealTime();
    void browseFollowsThePolicyOfThePlugin();

private:
    void writeConfiguration(const QStringList& values);

    QString _folder;
    QString _pluginFile;
    std::unique_ptr<NKTestMainWindow> _host;
    std::unique_ptr<NKTestComponent> _person;
    NKComponentBase* _config = nullptr;
};

void tst_NKComponentPlugin::initTestCase()
{
    _folder = qEnvironmentVariable("DOLVAN_STAGE_DIR") + QStringLiteral("/StandinComponents");
    const QStringList files =
        QDir(_folder).entryList({NKVersion::pluginObject2File("StandinDatabaseConfig")},
                                QDir::Files);
    QVERIFY2(files.size() == 1, qPrintable("No stand-in plug-in in " + _folder));
    _pluginFile = QDir(_folder).absoluteFilePath(files.first());
}

void tst_NKComponentPlugin::init()
{
    _host = std::make_unique<NKTestMainWindow>();
    QVERIFY(_host->loadComponentsFrom(_folder) >= 1);
    _config = _host->findComponent("FormDatabaseConfig");
    QVERIFY(_config);
    _person = std::make_unique<NKTestComponent>("FormPerson", NKComponentBase::Register,
                                                "agnPerson");
    _host->addComponent(_person.get());
}

void tst_NKComponentPlugin::cleanup()
{
    _person.reset();
    _host.reset();
}

void tst_NKComponentPlugin::writeConfiguration(const QStringList& values)
{
    QStandardItemModel* record = _config->componentSetModel();
    for (int column = 0; column < values.size(); ++column) {
        auto* item = new QStandardItem;
        item->setData(values.at(column), NKItemRoles::ValueRole);
        record->setItem(0, column + 1, item);
    }
}

void tst_NKComponentPlugin::metadataNamesTheInterfaceAndTheClass()
{
    QPluginLoader loader(_pluginFile);
    const QJsonObject metadata = loader.metaData();
    QCOMPARE(metadata.value("IID").toString(), QStringLiteral(NKComponentBasePlugin_iid));
    QVERIFY(metadata.value("IID").toString().endsWith("NKComponentBaseInterface"));
    QCOMPARE(metadata.value("className").toString(), QStringLiteral("StandinDatabaseConfig"));
}

void tst_NKComponentPlugin::instanceIsAForm()
{
    QPluginLoader loader(_pluginFile);
    QObject* instance = loader.instance();
    QVERIFY2(instance, qPrintable(loader.errorString()));
    QCOMPARE(qobject_cast<NKComponentBase*>(instance), _config);
    QVERIFY(qobject_cast<NKComponentBaseInterface*>(instance));
    QVERIFY(instance->qt_metacast(NKComponentBaseInterface_iid));
    QVERIFY(instance->qt_metacast("NKComponentBaseInterface"));
    QCOMPARE(_config->componentType(), int(NKComponentBase::Config));
    QVERIFY(!_config->isSearchable());
    QCOMPARE(_config->componentSetModel()->objectName(), QStringLiteral("FormDatabaseConfig"));
}

void tst_NKComponentPlugin::answersTheBrowsePolicies()
{
    writeConfiguration({"1", "1", "2", "3", "1", "1", "1", "0", "0", "1", "1", "0", "0", "0"});
    const QVariantMap parameters =
        _person->processRequest("FormDatabaseConfig", "dbParameters", QVariant()).toMap();
    QCOMPARE(parameters.size(), 14);
    QCOMPARE(parameters.value("RegisterTransmissionPolicy").toInt(), 2);
    QCOMPARE(parameters.value("TransactionTransmissionPolicy").toInt(), 3);
    QCOMPARE(parameters.value("DetailTransmissionPolicy").toInt(), 1);
    QCOMPARE(parameters.value("RegisterRealtime").toString(), QStringLiteral("1"));
    QCOMPARE(parameters.value("ConfigRealtime").toString(), QStringLiteral("0"));
    QCOMPARE(_host->activity("FormDatabaseConfig"), 1);
}

void tst_NKComponentPlugin::answersWhetherAFormIsRealTime()
{
    writeConfiguration({"1", "1", "1", "1", "1", "1", "1", "0", "0", "1", "0", "0", "0", "0"});
    QCOMPARE(_config->processRequestExec("isComponentRealTime", "FormPerson").toString(),
             QStringLiteral("1"));
    QCOMPARE(_config->processRequestExec("isComponentRealTime", "FormDatabaseConfig").toString(),
             QStringLiteral("0"));
    QCOMPARE(_config->processRequestExec("isComponentRealTime", "FormNotLoaded"), QVariant(0));
    QVERIFY(!_config->processRequestExec("NoSuchRequest", QVariant()).isValid());
}

void tst_NKComponentPlugin::browseFollowsThePolicyOfThePlugin()
{
    writeConfiguration({"1", "1", "3"});
    _person->markDefined();
    _person->componentSetModel()->setProperty("Visibles", "250");
    const QString xml = _person->browseRecordsXML();
    QVERIFY(xml.contains("<Limit>150,100</Limit>"));
    QVERIFY(xml.contains("<Pack>3</Pack>"));

    writeConfiguration({"1", "1", "1"});
    QVERIFY(_person->browseRecordsXML().contains("<Pack>1</Pack>"));
    QCOMPARE(_person->componentSetModel()->property("PackMaxCount").toString(),
             QStringLiteral("-1"));
}

QTEST_MAIN(tst_NKComponentPlugin)
#include "tst_nkcomponentplugin.moc"
