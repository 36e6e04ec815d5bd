/*
 * Checks that form plug-ins can be loaded from the staging folder and that they identify
 * themselves correctly. The plug-in file is located once for all tests, and a new host then loads
 * the folder before each of them. Tests open the same files again with their own QPluginLoader,
 * which hands out the instance the host already has.
 */
#include "NKComponentBase.h"
#include "NKTestMainWindow.h"
#include "NKVersion.h"

#include <QDir>
#include <QJsonObject>
#include <QPluginLoader>
#include <QStandardItemModel>
#include <QTranslator>
#include <QXmlStreamReader>
#include <QtTest>

#include <memory>

namespace {

// A catalogue that has a translation for every text: what a form passes
// through it comes out changed.
class EverythingTranslated : public QTranslator
{
public:
    // Marks the source text instead of translating it: "Aceptar" becomes "«Aceptar»".
    QString translate(const char* context, const char* sourceText, const char* disambiguation,
                      int n) const override
    {
        Q_UNUSED(context)
        Q_UNUSED(disambiguation)
        Q_UNUSED(n)
        return QStringLiteral("«%1»").arg(QString::fromUtf8(sourceText));
    }
    // A translator without a loaded catalogue reports itself empty, and installTranslator() would
    // then return false.
    bool isEmpty() const override { return false; }
};

} // namespace

// A form plug-in built like every form and loaded with QPluginLoader: the
// database configuration form. What it answers is its own test's concern.
// Every form of the folder names itself by its plug-in's object name, in
// whatever language the texts are shown.
class tst_NKComponentPlugin : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void metadataNamesTheInterfaceAndTheClass();
    void instanceIsAForm();
    void everyFormsNameIsItsObjectNameUntranslated();

private:
    QString _folder;
    QString _pluginFile;
    std::unique_ptr<NKTestMainWindow> _host;
    // Looked up again in each init() and not owned by the test.
    NKComponentBase* _config = nullptr;
};

void tst_NKComponentPlugin::initTestCase()
{
    _folder = qEnvironmentVariable("DOLVAN_STAGE_DIR") + QStringLiteral("/DolvanComponents");
    const QStringList files =
        QDir(_folder).entryList({NKVersion::pluginObject2File("FormDatabaseConfig")},
                                QDir::Files);
    QVERIFY2(files.size() == 1, qPrintable("No form plug-in in " + _folder));
    _pluginFile = QDir(_folder).absoluteFilePath(files.first());
}

void tst_NKComponentPlugin::init()
{
    _host = std::make_unique<NKTestMainWindow>();
    QVERIFY(_host->loadComponentsFrom(_folder) >= 1);
    _config = _host->findComponent("FormDatabaseConfig");
    QVERIFY(_config);
}

void tst_NKComponentPlugin::cleanup()
{
    _host.reset();
}

void tst_NKComponentPlugin::metadataNamesTheInterfaceAndTheClass()
{
    // The metadata can be read without creating the plug-in's instance.
    QPluginLoader loader(_pluginFile);
    const QJsonObject metadata = loader.metaData();
    QCOMPARE(metadata.value("IID").toString(), QStringLiteral(NKComponentBasePlugin_iid));
    QVERIFY(metadata.value("IID").toString().endsWith("NKComponentBaseInterface"));
    QCOMPARE(metadata.value("className").toString(), QStringLiteral("FormDatabaseConfig"));
}

void tst_NKComponentPlugin::instanceIsAForm()
{
    QPluginLoader loader(_pluginFile);
    QObject* instance = loader.instance();
    QVERIFY2(instance, qPrintable(loader.errorString()));
    // Loaders of one library share a single root object, so the very pointer the host found is
    // expected, not just an equal form.
    QCOMPARE(qobject_cast<NKComponentBase*>(instance), _config);
    QVERIFY(qobject_cast<NKComponentBaseInterface*>(instance));
    // The interface has to be found both by its identifier and by its plain class name.
    QVERIFY(instance->qt_metacast(NKComponentBaseInterface_iid));
    QVERIFY(instance->qt_metacast("NKComponentBaseInterface"));
    QCOMPARE(_config->componentType(), int(NKComponentBase::Config));
    QVERIFY(!_config->isSearchable());
    QCOMPARE(_config->componentSetModel()->objectName(), QStringLiteral("FormDatabaseConfig"));
}

void tst_NKComponentPlugin::everyFormsNameIsItsObjectNameUntranslated()
{
    EverythingTranslated translator;
    QVERIFY(QCoreApplication::installTranslator(&translator));
    // Proves that the translator is at work; otherwise untranslated names would prove nothing.
    QVERIFY(tr("Aceptar") != QStringLiteral("Aceptar"));
    const QDir folder(_folder);
    QStringList misnamed;
    int forms = 0;
    for (const QString& file : folder.entryList(QDir::Files, QDir::Name)) {
        // The loader is a temporary, but destroying it does not unload the library, so the form
        // stays valid.
        auto* form = qobject_cast<NKComponentBase*>(QPluginLoader(folder.absoluteFilePath(file)).instance());
        if (!form)
            continue;
        ++forms;
        const QString objectName = NKVersion::file2Object(file);
        // Mismatches are collected rather than checked one by one, so a single run names every
        // wrong form.
        if (form->componentName() != objectName)
            misnamed << QStringLiteral("%1: %2").arg(objectName, form->componentName());
    }
    // Done before the checks, because a failing one returns from the function at once.
    QCoreApplication::removeTranslator(&translator);
    // Keeps the test from passing on a folder where the loop found no forms, or just one.
    QVERIFY(forms > 1);
    QVERIFY2(misnamed.isEmpty(), qPrintable(misnamed.join(QStringLiteral(", "))));
}

QTEST_MAIN(tst_NKComponentPlugin)
#include "tst_nkcomponentplugin.moc"
