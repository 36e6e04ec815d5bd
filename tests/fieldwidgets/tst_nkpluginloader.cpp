/*
 * Tests the form loader in two ways: creating single widgets by class name, and loading a whole
 * designed form from the resources, which is then compared with the same form compiled in.
 * initTestCase() narrows the library paths before any loader exists. loadForm() gives each calling
 * test a fresh form of its own, and designerProperties() reduces a widget to a map of its
 * underscore-named properties, so that two widgets can be compared in one step.
 */
#include "DKDetailView.h"
#include "DKForeignComboField.h"
#include "DKForeignTextField.h"
#include "DKPrimaryKey.h"
#include "DKTextField.h"
#include "NKPluginLoader.h"
#include "ui_uiFieldWidgetsForm.h"

#include <QFile>
#include <QLineEdit>
#include <QMetaProperty>
#include <QtTest>

#include <memory>

// The form loader, over a designed form that holds every field widget; the
// same form is compiled by uic into this test, and both must agree.
class tst_NKPluginLoader : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void createsFieldWidgets_data();
    void createsFieldWidgets();
    void handsOtherClassesToQt_data();
    void handsOtherClassesToQt();
    void loadsDesignedForm();
    void compiledFormAgreesWithLoadedForm();

private:
    static std::unique_ptr<QWidget> loadForm();
    static QVariantMap designerProperties(const QObject* widget);
};

void tst_NKPluginLoader::initTestCase()
{
    // Qt's loader loads every designer plug-in it finds on the library paths;
    // keep it to the staged tree so that the machine's other plug-ins stay out.
    const QString stage = qEnvironmentVariable("DOLVAN_STAGE_DIR");
    QVERIFY2(!stage.isEmpty(), "DOLVAN_STAGE_DIR names the staged tree");
    // This replaces the whole list instead of adding to it. Qt's loader looks in the "designer"
    // folder below each library path, so the path given is the stage itself. The application
    // already exists here, with its platform plug-in loaded.
    QCoreApplication::setLibraryPaths({ stage });
}

// The caller owns the form. Null means that the resource did not open or that the loader built
// nothing, so callers check the result first.
std::unique_ptr<QWidget> tst_NKPluginLoader::loadForm()
{
    QFile file(QStringLiteral(":/forms/uiFieldWidgetsForm.ui"));
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    // The loader lives only for this call while the form lives on; no parent is passed, which
    // leaves the unique_ptr as the sole owner.
    NKPluginLoader loader;
    return std::unique_ptr<QWidget>(loader.load(&file));
}

// Collects the properties whose names begin with an underscore and leaves out the others, such as
// "geometry". The map is sorted by name, so comparing two of them does not depend on the order of
// declaration.
QVariantMap tst_NKPluginLoader::designerProperties(const QObject* widget)
{
    QVariantMap properties;
    const QMetaObject* meta = widget->metaObject();
    // propertyCount() includes inherited properties, so counting from 0 also covers those declared
    // in base classes.
    for (int index = 0; index < meta->propertyCount(); ++index) {
        const QMetaProperty property = meta->property(index);
        if (QByteArray(property.name()).startsWith('_'))
            properties.insert(QString::fromLatin1(property.name()), property.read(widget));
    }
    return properties;
}

void tst_NKPluginLoader::createsFieldWidgets_data()
{
    QTest::addColumn<QString>("className");
    for (const char* className : { "DKPrimaryKey", "DKBooleanField", "DKDateField", "DKDetailView",
                                   "DKForeignComboField", "DKForeignComponent", "DKForeignTextField",
                                   "DKIntegerField", "DKRegularField", "DKTextField", "DKTimeField" })
        QTest::newRow(className) << QString::fromLatin1(className);
}

void tst_NKPluginLoader::createsFieldWidgets()
{
    QFETCH(QString, className);

    NKPluginLoader loader;
    QWidget parent;
    QWidget* widget = loader.createWidget(className, &parent, QStringLiteral("xxxField"));
    QVERIFY(widget);
    // The name comes from the object's own meta-object, so a base class or a plain QWidget put in
    // its place would fail here.
    QCOMPARE(QString::fromLatin1(widget->metaObject()->className()), className);
    QCOMPARE(widget->objectName(), QStringLiteral("xxxField"));
    QCOMPARE(widget->parentWidget(), &parent);
}

// An empty createdClass marks a row in which no widget may be created. The row in lower case shows
// that class names are matched with their letter case.
void tst_NKPluginLoader::handsOtherClassesToQt_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("createdClass");
    QTest::newRow("standard line edit") << "QLineEdit" << "QLineEdit";
    QTest::newRow("standard label") << "QLabel" << "QLabel";
    QTest::newRow("other letter case") << "dkforeigntextfield" << "";
    QTest::newRow("unknown class") << "DKUnknownField" << "";
}

void tst_NKPluginLoader::handsOtherClassesToQt()
{
    QFETCH(QString, className);
    QFETCH(QString, createdClass);

    NKPluginLoader loader;
    QWidget parent;
    if (createdClass.isEmpty()) {
        // Has to be registered before the call that warns. It also makes the warning compulsory:
        // Qt Test fails the function when the announced message never comes. The expression
        // matches anywhere in the text, so a fragment is enough.
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("unable to create a widget of the class")));
    }
    QWidget* widget = loader.createWidget(className, &parent, QStringLiteral("other"));
    if (createdClass.isEmpty()) {
        QCOMPARE(widget, nullptr);
        return;
    }
    QVERIFY(widget);
    QCOMPARE(QString::fromLatin1(widget->metaObject()->className()), createdClass);
    QCOMPARE(widget->objectName(), QStringLiteral("other"));
    QCOMPARE(widget->parentWidget(), &parent);
}

void tst_NKPluginLoader::loadsDesignedForm()
{
    const std::unique_ptr<QWidget> form = loadForm();
    QVERIFY(form);

    // findChild() needs both the type and the name to match, so a null here can mean a missing
    // widget or one made with another class.
    auto* key = form->findChild<DKPrimaryKey*>(QStringLiteral("xpkCode"));
    QVERIFY(key);
    QCOMPARE(key->fieldName(), QStringLiteral("pkyAccount"));
    QVERIFY(key->autoIncrement());
    QVERIFY(!key->isEnabled());
    QVERIFY(key->status());

    auto* notes = form->findChild<DKTextField*>(QStringLiteral("xtfNotes"));
    QVERIFY(notes);
    QCOMPARE(notes->maxLength(), 200);

    auto* currency = form->findChild<DKForeignComboField*>(QStringLiteral("xfcCurrency"));
    QVERIFY(currency);
    QCOMPARE(currency->foreignComponentName(), QStringLiteral("FormCurrency"));
    QCOMPARE(currency->recordFilter(), QStringLiteral("sysEnabled = 1"));
    QVERIFY(currency->sortByKey());

    auto* parentAccount = form->findChild<DKForeignTextField*>(QStringLiteral("xftParent"));
    QVERIFY(parentAccount);
    QCOMPARE(parentAccount->recordFilter(), QStringLiteral("fldLevel < 9"));
    QCOMPARE(parentAccount->foreignKey()->size(), QSize(80, 20));

    auto* detail = form->findChild<DKDetailView*>(QStringLiteral("xdvDetail"));
    QVERIFY(detail);
    // The commas inside the second text separate nothing at this level: the list has two entries,
    // "Integer" and the whole of "ForeignCombo : FormCurrency,ALL,LABEL,0".
    QCOMPARE(detail->delegates(), QStringList({ "Integer", "ForeignCombo : FormCurrency,ALL,LABEL,0" }));

    auto* comment = form->findChild<QLineEdit*>(QStringLiteral("ledComment"));
    QVERIFY(comment);
    // Comparing the meta-object's address demands QLineEdit itself; a subclass would pass the
    // findChild() above but not this.
    QCOMPARE(comment->metaObject(), &QLineEdit::staticMetaObject);
}

// Walks the compiled form and looks up each field widget's twin in the loaded one by object name.
// The class is compared before the properties, so a wrong class is reported as such and not as a
// difference between two maps.
void tst_NKPluginLoader::compiledFormAgreesWithLoadedForm()
{
    QWidget compiled;
    Ui::uiFieldWidgetsForm ui;
    ui.setupUi(&compiled);
    const std::unique_ptr<QWidget> loaded = loadForm();
    QVERIFY(loaded);

    QStringList fieldWidgets;
    for (const QWidget* widget : compiled.findChildren<QWidget*>()) {
        const QString className = QString::fromLatin1(widget->metaObject()->className());
        // The form's field widgets bear the names the form gives them; the
        // parts a field widget makes itself (a grid's header) bear none.
        if (!className.startsWith(QLatin1String("DK")) || widget->objectName().isEmpty())
            continue;
        fieldWidgets << className;
        const QWidget* twin = loaded->findChild<QWidget*>(widget->objectName());
        QVERIFY2(twin, qPrintable(widget->objectName()));
        QCOMPARE(QString::fromLatin1(twin->metaObject()->className()), className);
        QCOMPARE(designerProperties(twin), designerProperties(widget));
    }
    // The children come in the order of the object tree, so the names are sorted before the
    // comparison. The list keeps duplicates: a second widget of one class would make it longer
    // than the eleven expected and fail, which holds the form to one of each.
    fieldWidgets.sort();
    QCOMPARE(fieldWidgets, QStringList({ "DKBooleanField", "DKDateField", "DKDetailView",
                                         "DKForeignComboField", "DKForeignComponent",
                                         "DKForeignTextField", "DKIntegerField", "DKPrimaryKey",
                                         "DKRegularField", "DKTextField", "DKTimeField" }));
}

QTEST_MAIN(tst_NKPluginLoader)
#include "tst_nkpluginloader.moc"
