/*
 * Checks through Qt's meta-object system what the field widgets offer a form designer. Each widget
 * is made by its plug-in from NKPluginCollection, as a designer would make it, and never by its
 * constructor. One table of properties drives two tests: the first writes and reads back every
 * row, the second demands that the class has no underscore property beyond its rows. A new
 * designer property therefore needs a row in the table, or the second test fails. The last test
 * has its own list, of the property marked USER in each class.
 */
#include "NKPluginCollection.h"

#include <QMetaProperty>

#include <memory>
#include <QtTest>

// The designer properties of the eleven field widgets: names, types, flags,
// which one is the widget's value (USER), and that writing them sticks.
class tst_DKDesignerProperties : public QObject
{
    Q_OBJECT

private slots:
    void propertyIsDesignable_data();
    void propertyIsDesignable();
    void classHasNoOtherDesignerProperty_data();
    void classHasNoOtherDesignerProperty();
    void userPropertyIsTheValue_data();
    void userPropertyIsTheValue();

private:
    // Gives null when no plug-in has that name, so callers verify the result before using it. The
    // caller owns the widget.
    static std::unique_ptr<QWidget> create(const QString& className);
    static QMetaProperty designerProperty(const QWidget* widget, const QString& name);
};

namespace {

// One property of one class, with the value to write and the value expected back. The two differ
// where the widget does not take what it is given.
struct PropertyRow {
    const char* className;
    const char* property;
    QVariant written;
    QVariant read;
};

// The type of each value counts as well as its content, since the test compares it with the
// declared type: 80u stands for an unsigned property, and a plain 80 would fail.
QList<PropertyRow> propertyRows()
{
    const QString text = QStringLiteral("codAccount");
    const QStringList delegates { QStringLiteral("Integer"), QStringLiteral("Double") };
    return {
        { "DKPrimaryKey", "_fieldName", text, text },
        { "DKPrimaryKey", "_autoIncrement", true, true },
        { "DKPrimaryKey", "_status", true, true },
        { "DKRegularField", "_fieldName", text, text },
        { "DKRegularField", "_status", true, true },
        { "DKIntegerField", "_fieldName", text, text },
        { "DKIntegerField", "_status", false, false },
        { "DKTextField", "_fieldName", text, text },
        { "DKTextField", "_maxLength", 200, 200 },
        { "DKBooleanField", "_fieldName", text, text },
        { "DKDateField", "_fieldName", text, text },
        { "DKDateField", "_status", false, false },
        { "DKTimeField", "_fieldName", text, text },
        { "DKTimeField", "_status", false, false },
        { "DKTimeField", "_currentValue", QStringLiteral("07:05:00"), QStringLiteral("07:05:00") },
        { "DKForeignComboField", "_fieldName", text, text },
        { "DKForeignComboField", "_recordFilter", text, text },
        { "DKForeignComboField", "_displayFormat", text, text },
        { "DKForeignComboField", "_foreignComponentName", text, text },
        { "DKForeignComboField", "_sortByKey", true, true },
        { "DKForeignComboField", "_currentValue", text, QString() }, // no item has that key
        { "DKForeignComponent", "_fieldName", text, text },
        { "DKForeignComponent", "_generateRecord", true, true },
        { "DKForeignComponent", "_foreignComponentName", text, text },
        { "DKForeignComponent", "_currentValue", text, text },
        { "DKDetailView", "_editOnPlace", true, true },
        { "DKDetailView", "_status", false, false },
        { "DKDetailView", "_delegates", delegates, delegates },
        { "DKForeignTextField", "_fieldName", text, text },
        { "DKForeignTextField", "_recordFilter", text, text },
        { "DKForeignTextField", "_foreignComponentName", text, text },
        { "DKForeignTextField", "_currentValue", text, text },
        { "DKForeignTextField", "_foreignKeyWidth", 80u, 80u },
        { "DKForeignTextField", "_canAddParent", true, true },
    };
}

} // namespace

std::unique_ptr<QWidget> tst_DKDesignerProperties::create(const QString& className)
{
    const NKPluginCollection collection;
    for (QDesignerCustomWidgetInterface* plugin : collection.customWidgets()) {
        // The widget has no parent, so the unique_ptr is its only owner. It outlives the
        // collection and its plug-ins, which go when this function returns.
        if (plugin->name() == className)
            return std::unique_ptr<QWidget>(plugin->createWidget(nullptr));
    }
    return nullptr;
}

QMetaProperty tst_DKDesignerProperties::designerProperty(const QWidget* widget, const QString& name)
{
    const QMetaObject* meta = widget->metaObject();
    // An unknown name gives index -1, for which property() returns an invalid QMetaProperty; the
    // caller tests for that. The temporary Latin-1 bytes last until the end of the statement, long
    // enough for the lookup.
    return meta->property(meta->indexOfProperty(name.toLatin1().constData()));
}

void tst_DKDesignerProperties::propertyIsDesignable_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("written");
    QTest::addColumn<QVariant>("read");
    for (const PropertyRow& row : propertyRows()) {
        QTest::addRow("%s::%s", row.className, row.property)
            << QString::fromLatin1(row.className) << QString::fromLatin1(row.property)
            << row.written << row.read;
    }
}

void tst_DKDesignerProperties::propertyIsDesignable()
{
    QFETCH(QString, className);
    QFETCH(QString, property);
    QFETCH(QVariant, written);
    QFETCH(QVariant, read);

    const std::unique_ptr<QWidget> widget = create(className);
    QVERIFY(widget);
    // The widget must report this very class. A subclass without Q_OBJECT would report its base's
    // name, and the properties looked up below would be the base's.
    QCOMPARE(QString::fromLatin1(widget->metaObject()->className()), className);

    const QMetaProperty meta = designerProperty(widget.get(), property);
    QVERIFY2(meta.isValid(), qPrintable(property));
    // Compared before anything is written, because setProperty converts between types where it can
    // and would hide a wrong one.
    QCOMPARE(meta.userType(), written.userType());
    QVERIFY(meta.isReadable());
    QVERIFY(meta.isWritable());
    QVERIFY(meta.isDesignable());
    QVERIFY(meta.isStored());

    // For a name that is not declared, setProperty adds a dynamic property and returns false. True
    // alone does not prove that the value was kept, so it is read back next.
    QVERIFY(widget->setProperty(qPrintable(property), written));
    QCOMPARE(widget->property(qPrintable(property)), read);
}

void tst_DKDesignerProperties::classHasNoOtherDesignerProperty_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QStringList>("properties");
    // Gathers the rows by class, whatever their order in the table: DKTextField gets _fieldName
    // and _maxLength.
    QMap<QString, QStringList> byClass;
    for (const PropertyRow& row : propertyRows())
        byClass[QString::fromLatin1(row.className)] << QString::fromLatin1(row.property);
    // Notices a class that has lost all its rows, which would otherwise drop out of both tests in
    // silence.
    QCOMPARE(byClass.size(), 11);
    for (auto it = byClass.cbegin(); it != byClass.cend(); ++it)
        QTest::newRow(qPrintable(it.key())) << it.key() << it.value();
}

void tst_DKDesignerProperties::classHasNoOtherDesignerProperty()
{
    QFETCH(QString, className);
    QFETCH(QStringList, properties);

    const std::unique_ptr<QWidget> widget = create(className);
    QVERIFY(widget);
    QStringList found;
    const QMetaObject* meta = widget->metaObject();
    // Counting from 0 takes in inherited properties too. The underscore tells the designer
    // properties from those of Qt's own classes, such as enabled.
    for (int index = 0; index < meta->propertyCount(); ++index) {
        const QString name = QString::fromLatin1(meta->property(index).name());
        if (name.startsWith(QLatin1Char('_')))
            found << name;
    }
    // The meta-object lists properties as declared and the table as written, so both are sorted to
    // make order irrelevant. A name entered twice in the table still fails.
    found.sort();
    properties.sort();
    QCOMPARE(found, properties);
}

// Nine of the eleven classes have a row; DKBooleanField and DKDetailView have none. The names
// without an underscore, such as text and date, are passed over by the test above.
void tst_DKDesignerProperties::userPropertyIsTheValue_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("userProperty");
    QTest::newRow("DKTimeField") << "DKTimeField" << "_currentValue";
    QTest::newRow("DKForeignComboField") << "DKForeignComboField" << "_currentValue";
    QTest::newRow("DKForeignComponent") << "DKForeignComponent" << "_currentValue";
    QTest::newRow("DKForeignTextField") << "DKForeignTextField" << "_currentValue";
    QTest::newRow("DKPrimaryKey") << "DKPrimaryKey" << "text";
    QTest::newRow("DKRegularField") << "DKRegularField" << "text";
    QTest::newRow("DKIntegerField") << "DKIntegerField" << "value";
    QTest::newRow("DKTextField") << "DKTextField" << "plainText";
    QTest::newRow("DKDateField") << "DKDateField" << "date";
}

void tst_DKDesignerProperties::userPropertyIsTheValue()
{
    QFETCH(QString, className);
    QFETCH(QString, userProperty);

    const std::unique_ptr<QWidget> widget = create(className);
    QVERIFY(widget);
    // userProperty() searches from the most derived class back, so a USER property of the widget
    // itself wins over an inherited one. With none at all the name is empty and the comparison
    // fails.
    QCOMPARE(QString::fromLatin1(widget->metaObject()->userProperty().name()), userProperty);
}

// Widgets need a QApplication, which this macro sets up when the test has the widgets module; the
// guiless variant would not do.
QTEST_MAIN(tst_DKDesignerProperties)
#include "tst_dkdesignerproperties.moc"
