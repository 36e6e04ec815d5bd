/*
 * Tests of a form's command bar: the look and shortcuts of its buttons, the signals they emit,
 * enabling by number, and above all the guard that passes on one accept and holds back the next
 * until the form reports back. The tests play the form's part by calling acceptProcessed,
 * acceptSaved or acceptNotSaved themselves. Each test, and each data row, builds a new bar, so no
 * guard state carries over. Signals are counted with QSignalSpy, which records only what is
 * emitted after it is attached, so the spies come before the clicks.
 */
#include "NKComponentCommandBar.h"
#include "WidgetTestSupport.h"

#include <QSignalSpy>
#include <QtTest>

using namespace WidgetTestSupport;

class tst_NKComponentCommandBar : public QObject
{
    Q_OBJECT

private slots:
    void showsReadyAtStart();
    void buttonsCarryTheirTextsIconsAndShortcuts_data();
    void buttonsCarryTheirTextsIconsAndShortcuts();
    void navigationButtonsEmitTheirSignals_data();
    void navigationButtonsEmitTheirSignals();
    void cancelEmitsCancelClicked();
    void acceptIsPassedOnOnceUntilProcessed();
    void acceptShortcutIsGuardedToo();
    void acceptComesBackWhenItsSaveStoredNothing_data();
    void acceptComesBackWhenItsSaveStoredNothing();
    void setMessageShowsAndAlwaysEmits();
    void setWidgetEnabledTakesTheIds_data();
    void setWidgetEnabledTakesTheIds();
    void unknownIdsChangeNothing_data();
    void unknownIdsChangeNothing();
};

void tst_NKComponentCommandBar::showsReadyAtStart()
{
    NKComponentCommandBar bar;
    QCOMPARE(bar.lblState->text(), QStringLiteral("Listo"));
    QVERIFY(bar.pbtAccept->isDefault());
    // A fixed vertical policy keeps the bar at its own height when the form's layout has room to
    // spare.
    QCOMPARE(bar.sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
}

void tst_NKComponentCommandBar::buttonsCarryTheirTextsIconsAndShortcuts_data()
{
    QTest::addColumn<QString>("widget");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("image");
    QTest::addColumn<QKeySequence>("shortcut");
    QTest::addColumn<int>("width");

    // First is Ctrl+Down and last Ctrl+Up: the forms' users are used to it.
    QTest::newRow("first") << "tbtFirst" << "..." << "imgRecordFirst.png" << QKeySequence("Ctrl+Down") << 28;
    QTest::newRow("previous") << "tbtPrevious" << "..." << "imgRecordPrevious.png" << QKeySequence("Ctrl+Left") << 28;
    QTest::newRow("next") << "tbtNext" << "..." << "imgRecordForward.png" << QKeySequence("Ctrl+Right") << 28;
    QTest::newRow("last") << "tbtLast" << "..." << "imgRecordLast.png" << QKeySequence("Ctrl+Up") << 28;
    // Qt derives an Alt shortcut from the ampersand when the text is set, replacing any earlier
    // shortcut. Esc and Ctrl+Return therefore survive only if the bar assigns them after the
    // texts.
    QTest::newRow("cancel") << "pbtCancel" << "&Cancelar" << "imgActionCancel.png" << QKeySequence("Esc") << 90;
    QTest::newRow("accept") << "pbtAccept" << "&Aceptar" << "imgActionAccept.png" << QKeySequence("Ctrl+Return") << 90;
}

void tst_NKComponentCommandBar::buttonsCarryTheirTextsIconsAndShortcuts()
{
    QFETCH(QString, widget);
    QFETCH(QString, text);
    QFETCH(QString, image);
    QFETCH(QKeySequence, shortcut);
    QFETCH(int, width);

    NKComponentCommandBar bar;
    // The lookup goes by object name, so renaming a child of the bar breaks these rows.
    // QAbstractButton as the type covers tool buttons and push buttons alike.
    auto* button = bar.findChild<QAbstractButton*>(widget);
    QVERIFY(button);
    QCOMPARE(button->text(), text);
    QCOMPARE(button->shortcut(), shortcut);
    // showsImage also fails when the picture is not among the resources, so two empty images
    // cannot count as a match.
    QVERIFY(showsImage(button->icon(), image, QSize(20, 20)));
    QCOMPARE(button->maximumWidth(), width);
    // Without a focus policy, a click on the bar leaves the keyboard focus in the field the user
    // was editing.
    QCOMPARE(button->focusPolicy(), Qt::NoFocus);
    // Every open form has a command bar: the second one shows the image
    // decoded for the first.
    NKComponentCommandBar second;
    // Cache keys match only when both icons share the same data; two icons loaded separately from
    // one file would look alike but have different keys.
    QCOMPARE(second.findChild<QAbstractButton*>(widget)->icon().cacheKey(), button->icon().cacheKey());
}

void tst_NKComponentCommandBar::navigationButtonsEmitTheirSignals_data()
{
    QTest::addColumn<QString>("widget");
    QTest::addColumn<QByteArray>("signal");
    // SIGNAL() yields a string, which lets the signal be a column of the table. It is resolved at
    // run time: a misspelt name still compiles, and shows up as a count of 0 instead of 1.
    QTest::newRow("first") << "tbtFirst" << QByteArray(SIGNAL(toFirstClicked()));
    QTest::newRow("previous") << "tbtPrevious" << QByteArray(SIGNAL(toPreviousClicked()));
    QTest::newRow("next") << "tbtNext" << QByteArray(SIGNAL(toNextClicked()));
    QTest::newRow("last") << "tbtLast" << QByteArray(SIGNAL(toLastClicked()));
}

void tst_NKComponentCommandBar::navigationButtonsEmitTheirSignals()
{
    QFETCH(QString, widget);
    QFETCH(QByteArray, signal);

    NKComponentCommandBar bar;
    QSignalSpy expected(&bar, signal.constData());
    // These two spies show that moving between records neither accepts nor cancels.
    QSignalSpy accepted(&bar, &NKComponentCommandBar::acceptClicked);
    QSignalSpy cancelled(&bar, &NKComponentCommandBar::cancelClicked);
    QTest::mouseClick(bar.findChild<QAbstractButton*>(widget), Qt::LeftButton);
    QCOMPARE(expected.count(), 1);
    QCOMPARE(accepted.count(), 0);
    QCOMPARE(cancelled.count(), 0);
}

void tst_NKComponentCommandBar::cancelEmitsCancelClicked()
{
    NKComponentCommandBar bar;
    QSignalSpy cancelled(&bar, &NKComponentCommandBar::cancelClicked);
    QTest::mouseClick(bar.pbtCancel, Qt::LeftButton);
    // Cancel has no guard: both clicks are passed on, unlike those on accept.
    QTest::mouseClick(bar.pbtCancel, Qt::LeftButton);
    QCOMPARE(cancelled.count(), 2);
}

void tst_NKComponentCommandBar::acceptIsPassedOnOnceUntilProcessed()
{
    NKComponentCommandBar bar;
    QSignalSpy accepted(&bar, &NKComponentCommandBar::acceptClicked);
    QTest::mouseClick(bar.pbtAccept, Qt::LeftButton);
    // This click comes before the form has reported back, so the bar swallows it and the count
    // stays at 1.
    QTest::mouseClick(bar.pbtAccept, Qt::LeftButton);
    QCOMPARE(accepted.count(), 1);

    bar.acceptProcessed();
    QTest::mouseClick(bar.pbtAccept, Qt::LeftButton);
    QCOMPARE(accepted.count(), 2);
}

void tst_NKComponentCommandBar::acceptShortcutIsGuardedToo()
{
    NKComponentCommandBar bar;
    // QTest delivers mouse clicks to a bar that was never shown, but a shortcut works only in an
    // active window.
    QVERIFY(showActive(&bar));
    QSignalSpy accepted(&bar, &NKComponentCommandBar::acceptClicked);
    // A shortcut clicks its button after a short press animation.
    const auto pressAccept = [&bar] {
        QTest::keyClick(&bar, Qt::Key_Return, Qt::ControlModifier);
        // The clicked signal comes when the animated press is released. The wait runs the event
        // loop until then; a count read straight after the key press could miss the click.
        QTRY_VERIFY(!bar.pbtAccept->isDown());
    };
    pressAccept();
    QCOMPARE(accepted.count(), 1);
    pressAccept();
    QCOMPARE(accepted.count(), 1);

    bar.acceptProcessed();
    pressAccept();
    QCOMPARE(accepted.count(), 2);
}

void tst_NKComponentCommandBar::acceptComesBackWhenItsSaveStoredNothing_data()
{
    // How the save was started, what the form did to accept meanwhile and
    // how the form reported the end of the save, then a later report of a
    // save that stored nothing (an annulment the server refused).
    QTest::addColumn<bool>("clicked");
    QTest::addColumn<bool>("stored");
    QTest::addColumn<bool>("enabledAfterwards");
    // The click is passed on, the form's work disables the button, and acceptNotSaved enables it
    // again.
    QTest::newRow("clicked, stored nothing") << true << false << true;
    // The form decides what a stored record leaves enabled.
    QTest::newRow("clicked, stored") << true << true << false;
    // A save started by code, with accept disabled: no click to give back.
    QTest::newRow("started by code") << false << false << false;
}

void tst_NKComponentCommandBar::acceptComesBackWhenItsSaveStoredNothing()
{
    QFETCH(bool, clicked);
    QFETCH(bool, stored);
    QFETCH(bool, enabledAfterwards);
    NKComponentCommandBar bar;
    QSignalSpy accepted(&bar, &NKComponentCommandBar::acceptClicked);
    if (clicked) {
        QTest::mouseClick(bar.pbtAccept, Qt::LeftButton);
    } else {
        // processAccept emits acceptClicked even though the button is disabled, so this path also
        // reaches a count of 1.
        bar.setWidgetEnabled(NKComponentCommandBar::AcceptButton, false);
        bar.processAccept();
    }
    QCOMPARE(accepted.count(), 1);
    // The form's work disables the button.
    bar.setWidgetEnabled(NKComponentCommandBar::AcceptButton, false);
    if (stored)
        bar.acceptSaved();
    // Runs in every row. After acceptSaved the click is already settled, so this later report must
    // leave the button disabled.
    bar.acceptNotSaved();
    QCOMPARE(bar.pbtAccept->isEnabled(), enabledAfterwards);
    // The next save's click goes through as soon as it can be made.
    bar.setWidgetEnabled(NKComponentCommandBar::AcceptButton, true);
    // Every row ends with the guard open although acceptProcessed was never called: the reports on
    // the save release it too.
    QTest::mouseClick(bar.pbtAccept, Qt::LeftButton);
    QCOMPARE(accepted.count(), 2);
}

void tst_NKComponentCommandBar::setMessageShowsAndAlwaysEmits()
{
    NKComponentCommandBar bar;
    QSignalSpy changed(&bar, &NKComponentCommandBar::messageChanged);
    bar.setMessage(QStringLiteral("Guardando ..."));
    // The same text again must emit again; a setter that skipped unchanged texts would leave the
    // count at 1.
    bar.setMessage(QStringLiteral("Guardando ..."));
    QCOMPARE(bar.lblState->text(), QStringLiteral("Guardando ..."));
    QCOMPARE(changed.count(), 2);
    // Second emission, first argument: the signal carries the message itself.
    QCOMPARE(changed.at(1).at(0).toString(), QStringLiteral("Guardando ..."));
}

void tst_NKComponentCommandBar::setWidgetEnabledTakesTheIds_data()
{
    // The ids are written as plain numbers on purpose of the check: renumbering the bar's
    // constants fails here, even where code that uses their names still compiles.
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("widget");
    QTest::newRow("1 state message") << 1 << "lblState";
    QTest::newRow("2 first") << 2 << "tbtFirst";
    QTest::newRow("3 previous") << 3 << "tbtPrevious";
    QTest::newRow("4 next") << 4 << "tbtNext";
    QTest::newRow("5 last") << 5 << "tbtLast";
    QTest::newRow("6 cancel") << 6 << "pbtCancel";
    QTest::newRow("7 accept") << 7 << "pbtAccept";
}

void tst_NKComponentCommandBar::setWidgetEnabledTakesTheIds()
{
    QFETCH(int, id);
    QFETCH(QString, widget);

    NKComponentCommandBar bar;
    bar.setWidgetEnabled(id, false);
    const QStringList all{"lblState", "tbtFirst", "tbtPrevious", "tbtNext", "tbtLast", "pbtCancel", "pbtAccept"};
    // Goes through all seven widgets, not just the one addressed. With id 6, pbtCancel must be
    // disabled and the other six still enabled.
    for (const QString& name : all)
        QCOMPARE(bar.findChild<QWidget*>(name)->isEnabled(), name != widget);

    bar.setWidgetEnabled(id, true);
    QVERIFY(bar.findChild<QWidget*>(widget)->isEnabled());
}

void tst_NKComponentCommandBar::unknownIdsChangeNothing_data()
{
    QTest::addColumn<int>("id");
    // 0 and 8 lie just outside the valid ids 1 to 7, where an off-by-one error would show.
    QTest::newRow("0") << 0;
    QTest::newRow("8") << 8;
    QTest::newRow("-1") << -1;
}

void tst_NKComponentCommandBar::unknownIdsChangeNothing()
{
    QFETCH(int, id);
    NKComponentCommandBar bar;
    bar.setWidgetEnabled(id, false);
    // Collects every descendant widget, named or not. As isEnabled is also false under a disabled
    // parent, switching off the whole bar would be noticed too.
    const QList<QWidget*> children = bar.findChildren<QWidget*>();
    for (const QWidget* child : children)
        QVERIFY2(child->isEnabled(), qPrintable(child->objectName()));
}

// Supplies main with the QApplication that widgets need. The moc file is included below because
// the Q_OBJECT class is declared in this .cpp and not in a header.
QTEST_MAIN(tst_NKComponentCommandBar)
#include "tst_nkcomponentcommandbar.moc"
