/*
 * Drives the function panel with mouse clicks, key presses and direct calls, and checks the look
 * of its twelve buttons, the signals they emit and the states they report. The panel addresses its
 * buttons by ids from 1 to 12, and the tests turn an id into a widget through one array of object
 * names. A function ending in _data supplies rows, and the test it is named after runs once per
 * row. Each test builds its own panel, so no state passes from one row or test to the next.
 */
#include "NKComponentFunctionPanel.h"
#include "WidgetTestSupport.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using namespace WidgetTestSupport;

namespace {

// The order matters: entry id - 1 is the object name of the button with that id, so id 11 leads to
// pbtDisable at index 10. A moved entry would make the tests look at another button than the one
// the panel acts on.
const char* const buttonNames[] = {"pbtLog", "pbtAdd", "pbtDocs", "pbtCopy", "pbtSchedule", "pbtExport",
                                   "pbtPrint", "pbtDelete", "pbtAuthorize", "pbtHide", "pbtDisable",
                                   "pbtSetEditable"};

} // namespace

class tst_NKComponentFunctionPanel : public QObject
{
    Q_OBJECT

private slots:
    void buttonsLookAsDesigned_data();
    void buttonsLookAsDesigned();
    void clickEmitsOnlyItsSignal_data();
    void clickEmitsOnlyItsSignal();
    void functionKeysClickTheButtons();
    void setButtonEnabledTakesTheIds_data();
    void setButtonEnabledTakesTheIds();
    void unknownIdsChangeNothing_data();
    void unknownIdsChangeNothing();
    void stateQueriesAnswerOnlyForHideAndAnnul();
    void setButtonCheckedIsSilent_data();
    void setButtonCheckedIsSilent();
    void annulClickCarriesTheNewState();
};

void tst_NKComponentFunctionPanel::buttonsLookAsDesigned_data()
{
    QTest::addColumn<QString>("widget");
    QTest::addColumn<QString>("image");
    QTest::addColumn<QString>("toolTip");
    QTest::addColumn<QKeySequence>("shortcut");
    // True for the last three rows only. A button that keeps a checked state toggles when clicked;
    // the others just fire.
    QTest::addColumn<bool>("checkable");

    QTest::newRow("1") << "pbtLog" << "imgRecordLog.png" << "Historial" << QKeySequence("F1") << false;
    QTest::newRow("2") << "pbtAdd" << "imgRecordAdd.png" << "Nuevo" << QKeySequence("F2") << false;
    QTest::newRow("3") << "pbtDocs" << "imgRecordDocs.png" << "Documentos anexos" << QKeySequence("F3") << false;
    QTest::newRow("4") << "pbtCopy" << "imgRecordCopy.png" << "Copiar" << QKeySequence("F4") << false;
    QTest::newRow("5") << "pbtSchedule" << "imgRecordSchedule.png" << "Planificador" << QKeySequence("F5") << false;
    QTest::newRow("6") << "pbtExport" << "imgRecordExport.png" << "Exportar" << QKeySequence("F6") << false;
    QTest::newRow("7") << "pbtPrint" << "imgRecordPrint.png" << "Imprimir" << QKeySequence("F7") << false;
    QTest::newRow("8") << "pbtDelete" << "imgRecordDelete.png" << "Eliminar" << QKeySequence("F8") << false;
    QTest::newRow("9") << "pbtAuthorize" << "imgRecordAuthorize.png" << "Autorizar" << QKeySequence("F9") << false;
    QTest::newRow("10") << "pbtHide" << "imgRecordHide.png" << "Mostrar / Ocultar" << QKeySequence("F10") << true;
    QTest::newRow("11") << "pbtDisable" << "imgRecordDisable.png" << "Anular" << QKeySequence("F11") << true;
    QTest::newRow("12") << "pbtSetEditable" << "imgRecordEditable.png" << "Setear accesibildad"
                        << QKeySequence("F12") << true;
}

void tst_NKComponentFunctionPanel::buttonsLookAsDesigned()
{
    QFETCH(QString, widget);
    QFETCH(QString, image);
    QFETCH(QString, toolTip);
    QFETCH(QKeySequence, shortcut);
    QFETCH(bool, checkable);

    NKComponentFunctionPanel panel;
    auto* button = panel.findChild<QPushButton*>(widget);
    QVERIFY(button);
    QVERIFY(showsImage(button->icon(), image, QSize(18, 18)));
    QCOMPARE(plainText(button->toolTip()), toolTip);
    QCOMPARE(button->shortcut(), shortcut);
    QCOMPARE(button->isCheckable(), checkable);
    QVERIFY(!button->isChecked());
    QVERIFY(button->text().isEmpty());
    QVERIFY(button->isFlat());
    QCOMPARE(button->minimumSize(), QSize(25, 25));
    QCOMPARE(button->maximumSize(), QSize(25, 25));
    // Every open form has a function panel: the second one shows the image
    // decoded for the first.
    NKComponentFunctionPanel second;
    // Two icons built separately from the same file have different cache keys, so equal keys prove
    // that the image is shared and not just alike.
    QCOMPARE(second.findChild<QPushButton*>(widget)->icon().cacheKey(), button->icon().cacheKey());
    // Without focus, a click on the panel leaves the keyboard focus in the form field being
    // edited.
    QCOMPARE(button->focusPolicy(), Qt::NoFocus);
}

void tst_NKComponentFunctionPanel::clickEmitsOnlyItsSignal_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QByteArray>("signal");
    // SIGNAL puts the digit of QSIGNAL_CODE before the signature. QSignalSpy expects that form in
    // its string constructor, and the test rebuilds it from the meta object to find the matching
    // spy.
    QTest::newRow("1 history") << 1 << QByteArray(SIGNAL(logClicked()));
    QTest::newRow("2 new") << 2 << QByteArray(SIGNAL(addClicked()));
    QTest::newRow("3 documents") << 3 << QByteArray(SIGNAL(docsClicked()));
    QTest::newRow("4 copy") << 4 << QByteArray(SIGNAL(copyClicked()));
    QTest::newRow("5 planner") << 5 << QByteArray(SIGNAL(scheduleClicked()));
    QTest::newRow("6 export") << 6 << QByteArray(SIGNAL(exportClicked()));
    QTest::newRow("7 print") << 7 << QByteArray(SIGNAL(printClicked()));
    QTest::newRow("8 delete") << 8 << QByteArray(SIGNAL(deleteClicked()));
    QTest::newRow("9 authorize") << 9 << QByteArray(SIGNAL(authorizeClicked()));
    QTest::newRow("10 hide") << 10 << QByteArray(SIGNAL(hideClicked()));
    QTest::newRow("11 annul") << 11 << QByteArray(SIGNAL(disableClicked(bool)));
    QTest::newRow("12 editability") << 12 << QByteArray(SIGNAL(setEditableClicked()));
}

void tst_NKComponentFunctionPanel::clickEmitsOnlyItsSignal()
{
    QFETCH(int, id);
    QFETCH(QByteArray, signal);

    NKComponentFunctionPanel panel;
    // One spy per signal of the panel, to see that no other one fires.
    QList<QSharedPointer<QSignalSpy>> spies;
    const QMetaObject* meta = panel.metaObject();
    int expectedSpy = -1;
    // Starting at methodOffset leaves out what QWidget and QObject declare, so inherited signals
    // such as destroyed() get no spy and do not disturb the count.
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        // Signals share this index range with slots and invokable methods, which cannot be spied
        // on.
        if (method.methodType() != QMetaMethod::Signal)
            continue;
        // Yields for example "2addClicked()", the same text that SIGNAL(addClicked()) produced in
        // the row.
        const QByteArray spied = QByteArray::number(QSIGNAL_CODE) + method.methodSignature();
        if (spied == signal)
            expectedSpy = spies.size();
        // The size was read before this append, so expectedSpy is the index that the matching spy
        // gets here.
        spies.append(QSharedPointer<QSignalSpy>::create(&panel, spied.constData()));
    }
    // A signal added to the panel fails here until this count is raised and, if a button emits it,
    // a row is added.
    QCOMPARE(spies.size(), 12);
    // Still -1 when the row's signature matches no signal. Without this check the loop below would
    // expect zero everywhere and would pass for a button that emits nothing.
    QVERIFY(expectedSpy >= 0);

    QTest::mouseClick(panel.findChild<QPushButton*>(buttonNames[id - 1]), Qt::LeftButton);
    for (int i = 0; i < spies.size(); ++i)
        QCOMPARE(spies.at(i)->count(), i == expectedSpy ? 1 : 0);
}

void tst_NKComponentFunctionPanel::functionKeysClickTheButtons()
{
    NKComponentFunctionPanel panel;
    // Qt matches shortcuts only in the active window, so the key presses below would be lost on a
    // panel that is merely constructed.
    QVERIFY(showActive(&panel));
    QSignalSpy added(&panel, &NKComponentFunctionPanel::addClicked);
    QSignalSpy annulled(&panel, &NKComponentFunctionPanel::disableClicked);
    // A shortcut clicks its button after a short press animation.
    QTest::keyClick(&panel, Qt::Key_F2);
    QTest::keyClick(&panel, Qt::Key_F11);
    // The click comes from a timer after the key press. QTRY_COMPARE keeps the event loop running
    // until it arrives, where a plain QCOMPARE would still read 0.
    QTRY_COMPARE(added.count(), 1);
    QTRY_COMPARE(annulled.count(), 1);
    // The button started unchecked, so its first toggle reports true.
    QCOMPARE(annulled.at(0).at(0).toBool(), true);

    panel.setButtonEnabled(2, false);
    QTest::keyClick(&panel, Qt::Key_F2);
    // A shortcut that took effect would press the button at once and click it later. The down
    // state therefore has to be checked too, as an unchanged count alone could just mean that the
    // click is still to come.
    QVERIFY(!panel.pbtAdd->isDown());
    QCOMPARE(added.count(), 1);
}

void tst_NKComponentFunctionPanel::setButtonEnabledTakesTheIds_data()
{
    QTest::addColumn<int>("id");
    // The upper bound equals the length of buttonNames; the row names read "1 pbtLog", "2 pbtAdd"
    // and so on.
    for (int id = 1; id <= 12; ++id)
        QTest::addRow("%d %s", id, buttonNames[id - 1]) << id;
}

void tst_NKComponentFunctionPanel::setButtonEnabledTakesTheIds()
{
    QFETCH(int, id);
    NKComponentFunctionPanel panel;
    panel.setButtonEnabled(id, false);
    // Walks over all twelve buttons, so an id that also switched off a neighbour would be noticed.
    for (int other = 1; other <= 12; ++other)
        QCOMPARE(panel.findChild<QPushButton*>(buttonNames[other - 1])->isEnabled(), other != id);
    panel.setButtonEnabled(id, true);
    QVERIFY(panel.findChild<QPushButton*>(buttonNames[id - 1])->isEnabled());
}

void tst_NKComponentFunctionPanel::unknownIdsChangeNothing_data()
{
    QTest::addColumn<int>("id");
    // 0 and 13 are the nearest values outside the range, where an index off by one would still
    // reach a button.
    QTest::newRow("0") << 0;
    QTest::newRow("13") << 13;
    QTest::newRow("-3") << -3;
}

void tst_NKComponentFunctionPanel::unknownIdsChangeNothing()
{
    QFETCH(int, id);
    NKComponentFunctionPanel panel;
    QSignalSpy annulled(&panel, &NKComponentFunctionPanel::disableClicked);
    panel.setButtonEnabled(id, false);
    panel.setButtonChecked(id, true);
    for (const char* name : buttonNames) {
        const auto* button = panel.findChild<QPushButton*>(name);
        QVERIFY2(button->isEnabled() && !button->isChecked(), name);
    }
    // False is also the answer for an id without a button, although every button is enabled at
    // this point.
    QVERIFY(!panel.buttonEnabled(id));
    QVERIFY(!panel.buttonChecked(id));
    QCOMPARE(annulled.count(), 0);
}

void tst_NKComponentFunctionPanel::stateQueriesAnswerOnlyForHideAndAnnul()
{
    NKComponentFunctionPanel panel;
    QVERIFY(panel.buttonEnabled(10));
    QVERIFY(panel.buttonEnabled(11));
    // The documents button is enabled, yet its id gets false: a false answer does not prove that a
    // button is disabled.
    QVERIFY(!panel.buttonEnabled(3));

    panel.setButtonEnabled(11, false);
    QVERIFY(!panel.buttonEnabled(11));

    // A button held down is not a checked one, and only 10 and 11 answer.
    panel.pbtDocs->setDown(true);
    QVERIFY(!panel.buttonChecked(3));
    panel.pbtSetEditable->setChecked(true);
    QVERIFY(!panel.buttonChecked(12));
    // Id 12 is ignored by the setter as well, so the button stays checked.
    panel.setButtonChecked(12, false);
    QVERIFY(panel.pbtSetEditable->isChecked());
}

void tst_NKComponentFunctionPanel::setButtonCheckedIsSilent_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QByteArray>("signal");
    QTest::newRow("10 hide") << 10 << QByteArray(SIGNAL(hideClicked()));
    QTest::newRow("11 annul") << 11 << QByteArray(SIGNAL(disableClicked(bool)));
}

void tst_NKComponentFunctionPanel::setButtonCheckedIsSilent()
{
    QFETCH(int, id);
    QFETCH(QByteArray, signal);

    NKComponentFunctionPanel panel;
    // The spy takes the signature as text because the two rows name signals with different
    // parameters.
    QSignalSpy spy(&panel, signal.constData());
    panel.setButtonChecked(id, true);
    QVERIFY(panel.buttonChecked(id));
    QVERIFY(panel.findChild<QPushButton*>(buttonNames[id - 1])->isChecked());
    panel.setButtonChecked(id, false);
    QVERIFY(!panel.buttonChecked(id));
    // Two changes by call, on and off, have emitted nothing; a form can thus load a record's state
    // without triggering the action.
    QCOMPARE(spy.count(), 0);

    // The relay works again once the state is set.
    QTest::mouseClick(panel.findChild<QPushButton*>(buttonNames[id - 1]), Qt::LeftButton);
    QCOMPARE(spy.count(), 1);
}

void tst_NKComponentFunctionPanel::annulClickCarriesTheNewState()
{
    NKComponentFunctionPanel panel;
    QSignalSpy annulled(&panel, &NKComponentFunctionPanel::disableClicked);
    // Starting from checked makes the first click uncheck the button, so the argument must be
    // false and then true: it is the state after the click, not the one before.
    panel.setButtonChecked(11, true);
    QTest::mouseClick(panel.pbtDisable, Qt::LeftButton);
    QCOMPARE(annulled.count(), 1);
    QCOMPARE(annulled.at(0).at(0).toBool(), false);
    QTest::mouseClick(panel.pbtDisable, Qt::LeftButton);
    QCOMPARE(annulled.at(1).at(0).toBool(), true);
}

// Widgets need the QApplication that this macro creates. The moc file is included below because
// the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(tst_NKComponentFunctionPanel)
#include "tst_nkcomponentfunctionpanel.moc"
