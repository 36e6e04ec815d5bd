/*
 * Loads the staged designer plug-in library once and checks what a designer would read from it:
 * the metadata, the list of widgets, and each widget's answers and created instance.
 * initTestCase() fills m_loader and m_collection, which the tests of the staged library and the
 * lookup plugin() share, so they depend on its success. The per-widget test runs once for each row
 * of its _data function and finds its plug-in by name. The initialisation test builds a collection
 * of its own and leaves the loaded one alone.
 */
#include "NKPluginCollection.h"

#include <QJsonObject>
#include <QPluginLoader>
#include <QtTest>

// The designer plug-in collection, loaded the way Qt Designer loads it: from
// the folder "designer" of the staged tree.
class tst_NKPluginCollection : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this slot before the others and skips them when it fails, so they may use
    // m_collection without a null check.
    void initTestCase();
    void metadataNamesTheCollection();
    void listsElevenPluginsInOrder();
    void pluginAnswersTheDesigner_data();
    void pluginAnswersTheDesigner();
    void initializeSetsTheFlag();

private:
    QDesignerCustomWidgetInterface* plugin(const QString& name) const;

    QPluginLoader m_loader;
    // The root object of the loaded plug-in, seen through its interface; it belongs to the plug-in
    // and is not deleted here.
    QDesignerCustomWidgetCollectionInterface* m_collection = nullptr;
};

void tst_NKPluginCollection::initTestCase()
{
    const QString stage = qEnvironmentVariable("DOLVAN_STAGE_DIR");
    QVERIFY2(!stage.isEmpty(), "DOLVAN_STAGE_DIR names the staged tree");
    // The wildcards on both sides admit a platform's prefix and suffix, such as "lib" and ".so".
    const QStringList libraries = QDir(stage + QStringLiteral("/designer"))
                                      .entryList({ QStringLiteral("*DolvanQtPlugins*") }, QDir::Files);
    // A failed QCOMPARE returns from the function, so first() below never meets an empty list; two
    // matching libraries fail as well, since the choice would be arbitrary.
    QCOMPARE(libraries.size(), 1);
    m_loader.setFileName(stage + QStringLiteral("/designer/") + libraries.first());
    QVERIFY2(m_loader.load(), qPrintable(m_loader.errorString()));
    m_collection = qobject_cast<QDesignerCustomWidgetCollectionInterface*>(m_loader.instance());
    QVERIFY(m_collection);
}

void tst_NKPluginCollection::metadataNamesTheCollection()
{
    const QJsonObject metaData = m_loader.metaData();
    QCOMPARE(metaData.value(QStringLiteral("className")).toString(), QStringLiteral("NKPluginCollection"));
    // Only the shape of the identifier is checked: "a.b.plugins" passes, with "plugins" as its
    // last section and two dots, while "a.plugins" has one dot and fails.
    const QString iid = metaData.value(QStringLiteral("IID")).toString();
    QCOMPARE(iid.section(QLatin1Char('.'), -1), QStringLiteral("plugins"));
    QVERIFY(iid.count(QLatin1Char('.')) >= 2);

    // The staged link leads to the library the test is linked with, not to a
    // second copy of it.
    QVERIFY(qobject_cast<NKPluginCollection*>(m_loader.instance()));
}

void tst_NKPluginCollection::listsElevenPluginsInOrder()
{
    QStringList names;
    QStringList classes;
    for (QDesignerCustomWidgetInterface* widget : m_collection->customWidgets()) {
        names << widget->name();
        // The designer interface is no QObject, so qobject_cast cannot start from it; dynamic_cast
        // crosses over to the QObject side of the same object.
        auto* object = dynamic_cast<QObject*>(widget);
        QVERIFY(object);
        // Being children of the collection, the plug-in objects are destroyed together with it.
        QCOMPARE(object->parent(), m_loader.instance());
        classes << QString::fromLatin1(object->metaObject()->className());
    }
    const QStringList expected { "DKPrimaryKey", "DKBooleanField", "DKDateField", "DKDetailView",
                                 "DKForeignComboField", "DKForeignComponent", "DKForeignTextField",
                                 "DKIntegerField", "DKRegularField", "DKTextField", "DKTimeField" };
    // Compares position by position, so a changed order fails like a missing name. It also proves
    // the length that the loop below relies on for classes.at(), as both lists grew together.
    QCOMPARE(names, expected);
    for (int index = 0; index < expected.size(); ++index)
        QCOMPARE(classes.at(index), expected.at(index) + QStringLiteral("Plugin"));
}

// The width and height of a row are the ones expected in the plug-in's domXml(), not the size of a
// created widget.
void tst_NKPluginCollection::pluginAnswersTheDesigner_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::newRow("DKPrimaryKey") << "DKPrimaryKey" << "Primary Key" << 113 << 25;
    QTest::newRow("DKRegularField") << "DKRegularField" << "Regular Field" << 113 << 25;
    QTest::newRow("DKBooleanField") << "DKBooleanField" << "Check Box" << 113 << 25;
    QTest::newRow("DKTextField") << "DKTextField" << "Text Field" << 113 << 25;
    QTest::newRow("DKIntegerField") << "DKIntegerField" << "Integer Field" << 113 << 25;
    QTest::newRow("DKForeignComboField") << "DKForeignComboField" << "Foreign Combo Field" << 113 << 20;
    QTest::newRow("DKForeignTextField") << "DKForeignTextField" << "Foreign Text Field" << 113 << 20;
    QTest::newRow("DKDateField") << "DKDateField" << "Date Field" << 113 << 20;
    QTest::newRow("DKTimeField") << "DKTimeField" << "Time Field" << 113 << 20;
    QTest::newRow("DKForeignComponent") << "DKForeignComponent" << "Foreign Component Field" << 113 << 20;
    QTest::newRow("DKDetailView") << "DKDetailView" << "Detail View" << 110 << 90;
}

void tst_NKPluginCollection::pluginAnswersTheDesigner()
{
    QFETCH(QString, name);
    QFETCH(QString, description);
    QFETCH(int, width);
    QFETCH(int, height);

    QDesignerCustomWidgetInterface* widgetPlugin = plugin(name);
    QVERIFY(widgetPlugin);
    QCOMPARE(widgetPlugin->group(), QStringLiteral("Dolvan Widgets"));
    QCOMPARE(widgetPlugin->toolTip(), description);
    QCOMPARE(widgetPlugin->whatsThis(), description);
    QCOMPARE(widgetPlugin->includeFile(), name + QStringLiteral(".h"));
    QVERIFY(!widgetPlugin->icon().isNull());
    QVERIFY(!widgetPlugin->isContainer());
    QCOMPARE(widgetPlugin->codeTemplate(), QString());

    // The comparison is exact, down to the leading spaces and the last line break. Each arg()
    // fills the lowest marker left: for DKDetailView the name replaces both %1, then 110 replaces
    // %2 and 90 replaces %3.
    const QString domXml = QStringLiteral("<widget class=\"%1\" name=\"%1\">\n"
                                          " <property name=\"geometry\">\n"
                                          "  <rect>\n"
                                          "   <x>10</x>\n"
                                          "   <y>10</y>\n"
                                          "   <width>%2</width>\n"
                                          "   <height>%3</height>\n"
                                          "  </rect>\n"
                                          " </property>\n"
                                          "</widget>\n")
                               .arg(name).arg(width).arg(height);
    QCOMPARE(widgetPlugin->domXml(), domXml);

    QWidget parent;
    // The parent on the stack owns the created widget and deletes it when the test function ends,
    // also after a failed check.
    QWidget* created = widgetPlugin->createWidget(&parent);
    QVERIFY(created);
    QCOMPARE(QString::fromLatin1(created->metaObject()->className()), name);
    QCOMPARE(created->parentWidget(), &parent);
}

void tst_NKPluginCollection::initializeSetsTheFlag()
{
    const NKPluginCollection collection;
    for (QDesignerCustomWidgetInterface* widgetPlugin : collection.customWidgets()) {
        QVERIFY(!widgetPlugin->isInitialized());
        // No form editor is passed, so initialize() has to manage without one. The second call
        // below shows that repeating it leaves the flag set rather than toggling it.
        widgetPlugin->initialize(nullptr);
        QVERIFY(widgetPlugin->isInitialized());
        widgetPlugin->initialize(nullptr);
        QVERIFY(widgetPlugin->isInitialized());
    }
}

// Gives the first plug-in with exactly that name, letter case included, or null; the pointer stays
// the collection's.
QDesignerCustomWidgetInterface* tst_NKPluginCollection::plugin(const QString& name) const
{
    for (QDesignerCustomWidgetInterface* widgetPlugin : m_collection->customWidgets()) {
        if (widgetPlugin->name() == name)
            return widgetPlugin;
    }
    return nullptr;
}

QTEST_MAIN(tst_NKPluginCollection)
#include "tst_nkplugincollection.moc"
