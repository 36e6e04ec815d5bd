/*
 * Exercises a combo box that selects by key, a button that shows a key, and a grid that keeps
 * chosen columns hidden. The combo tests that look up keys share fillCombo, whose item order fixes
 * the indexes they expect. The grid tests work on in-memory models, and the order in which model,
 * columns and hiding arrive is what they examine.
 */
#include "DKDetailView.h"
#include "DKForeignComboField.h"
#include "DKForeignComponent.h"

#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QtTest>

// The fields that refer to other forms' records, and the line-item grid.
class tst_DKReferenceFields : public QObject
{
    Q_OBJECT

private slots:
    void comboSelectsByKey_data();
    void comboSelectsByKey();
    void comboDefaultSelectsDefaultKey();
    void comboStoresDesignerSettings();
    void foreignComponentShowsKey();
    void detailViewStoresSettings();
    void detailViewKeepsHiddenColumnsHidden();

private:
    static void fillCombo(DKForeignComboField* combo);
};

// Indexes 0 to 3 get the keys "10", "20", "Ab" and the integer 30. Adding or moving an item
// changes the indexes expected in the tests that call this.
void tst_DKReferenceFields::fillCombo(DKForeignComboField* combo)
{
    combo->addItem(QStringLiteral("Bolivianos"), QStringLiteral("10"));
    combo->addItem(QStringLiteral("Dólares"), QStringLiteral("20"));
    combo->addItem(QStringLiteral("Euros"), QStringLiteral("Ab"));
    combo->addItem(QStringLiteral("Reales"), 30);
}

void tst_DKReferenceFields::comboSelectsByKey_data()
{
    QTest::addColumn<QString>("key");
    // The index that the signal reports, with -1 for a key that is not found. It is not always the
    // combo's own index, which stays put on a miss.
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("currentValue");
    QTest::newRow("found") << "20" << 1 << "20";
    // The item holds the integer 30 while the lookup passes the text "30", so the comparison has
    // to bridge the two types.
    QTest::newRow("numeric key data") << "30" << 3 << "30";
    QTest::newRow("letter case differs") << "ab" << -1 << "Ab";
    // "2" begins the key "20" but must not select it: the whole key has to match, letter case
    // included.
    QTest::newRow("prefix only") << "2" << -1 << "Ab";
    QTest::newRow("missing") << "99" << -1 << "Ab";
    QTest::newRow("empty") << "" << -1 << "Ab";
}

void tst_DKReferenceFields::comboSelectsByKey()
{
    QFETCH(QString, key);
    QFETCH(int, index);
    QFETCH(QString, currentValue);

    DKForeignComboField combo;
    fillCombo(&combo);
    // Starting on "Ab" at index 2 makes a miss visible: the selection must still be there, neither
    // cleared nor moved to the first item.
    combo.setCurrentIndex(2);
    QSignalSpy selected(&combo, &DKForeignComboField::defaultIndexSelected);
    combo.setCurrentValue(key);
    // The signal comes once for a miss too. For "99" it carries -1 while the combo stays on index
    // 2.
    QCOMPARE(selected.count(), 1);
    QCOMPARE(selected.first().first().toInt(), index);
    QCOMPARE(combo.currentIndex(), index < 0 ? 2 : index);
    QCOMPARE(combo.currentValue(), currentValue);
    // The property is read by name through the meta-object system and has to agree with the
    // getter.
    QCOMPARE(combo.property("_currentValue").toString(), currentValue);
}

void tst_DKReferenceFields::comboDefaultSelectsDefaultKey()
{
    DKForeignComboField combo;
    fillCombo(&combo);
    combo.setDefaultData(QStringLiteral("Ab"));
    // A combo box selects its first item when it is filled, so index 0 shows that storing the
    // default has not moved the selection yet.
    QCOMPARE(combo.currentIndex(), 0);
    combo.setDefault();
    QCOMPARE(combo.currentIndex(), 2);
    QCOMPARE(combo.currentValue(), QStringLiteral("Ab"));
}

void tst_DKReferenceFields::comboStoresDesignerSettings()
{
    DKForeignComboField combo;
    QCOMPARE(combo.sortByKey(), false);
    // Without items there is no current key, and the value reads as an empty string.
    QCOMPARE(combo.currentValue(), QString());
    combo.setSortByKey(true);
    combo.setRecordFilter(QStringLiteral("sysEnabled = 1"));
    combo.setDisplayFormat(QStringLiteral("fldName"));
    combo.setForeignComponentName(QStringLiteral("FormCurrency"));
    combo.setFieldName(QStringLiteral("codCurrency"));
    QCOMPARE(combo.sortByKey(), true);
    QCOMPARE(combo.recordFilter(), QStringLiteral("sysEnabled = 1"));
    QCOMPARE(combo.displayFormat(), QStringLiteral("fldName"));
    QCOMPARE(combo.foreignComponentName(), QStringLiteral("FormCurrency"));
    QCOMPARE(combo.fieldName(), QStringLiteral("codCurrency"));
}

void tst_DKReferenceFields::foreignComponentShowsKey()
{
    DKForeignComponent button;
    QCOMPARE(button.generateRecord(), false);
    button.setCurrentValue(QStringLiteral("1520"));
    QCOMPARE(button.currentValue(), QStringLiteral("1520"));
    QCOMPARE(button.text(), QStringLiteral("1520"));
    button.setGenerateRecord(true);
    button.setForeignComponentName(QStringLiteral("FormAccountEntry"));
    QCOMPARE(button.generateRecord(), true);
    QCOMPARE(button.foreignComponentName(), QStringLiteral("FormAccountEntry"));

    // By now the button has a component name and record generation switched on; a click must still
    // emit the ordinary clicked signal exactly once.
    QSignalSpy clicked(&button, &QPushButton::clicked);
    QTest::mouseClick(&button, Qt::LeftButton);
    QCOMPARE(clicked.count(), 1);
}

void tst_DKReferenceFields::detailViewStoresSettings()
{
    DKDetailView view;
    QVERIFY(view.delegates().isEmpty());
    const QStringList delegates { QStringLiteral("Integer"),
                                  QStringLiteral("ForeignCombo : FormCurrency,ALL,LABEL,0") };
    view.setDelegates(delegates);
    view.setEditOnPlace(true);
    view.setStatus(false);
    // The whole lists are compared, so the order of the delegates and the text of each one must
    // come back unchanged.
    QCOMPARE(view.delegates(), delegates);
    QCOMPARE(view.editOnPlace(), true);
    QCOMPARE(view.status(), false);
}

void tst_DKReferenceFields::detailViewKeepsHiddenColumnsHidden()
{
    DKDetailView view;
    // The grid is built before its model has columns; they come with the
    // metadata, and again when the model is filled anew.
    QStandardItemModel model;
    view.setModel(&model);
    // The model has no columns yet, so the view must remember these indexes and apply them when
    // the columns arrive.
    view.keepColumnHidden(0);
    view.keepColumnHidden(1);
    model.setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Maestro"), QStringLiteral("Dirección")});
    QVERIFY(view.isColumnHidden(0));
    QVERIFY(view.isColumnHidden(1));
    QVERIFY(!view.isColumnHidden(2));
    // Clearing removes every column, and the hidden state of the header sections goes with them.
    // The remembered indexes must be applied again to the new columns.
    model.clear();
    model.setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Maestro"), QStringLiteral("Dirección")});
    QVERIFY(view.isColumnHidden(0));
    QVERIFY(view.isColumnHidden(1));
    QVERIFY(!view.isColumnHidden(2));
    // Through a proxy, as forms show their lines.
    QSortFilterProxyModel proxy;
    proxy.setSourceModel(&model);
    // The proxy already has its three columns, so no later insertion will trigger the hiding;
    // setModel itself has to lead to it.
    view.setModel(&proxy);
    QVERIFY(view.isColumnHidden(0) && view.isColumnHidden(1) && !view.isColumnHidden(2));
}

QTEST_MAIN(tst_DKReferenceFields)
#include "tst_dkreferencefields.moc"
