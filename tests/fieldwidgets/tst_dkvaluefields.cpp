/*
 * Checks the widgets for whole numbers, multi-line text, yes/no, dates and times: their stored
 * defaults, their status colours and how they treat input. Many of the tests just call setters and
 * read the result back, but the two date typing tests need an active window, because they depend
 * on focus, on the current section and on tool tips. The tool tip is shared by the whole
 * application, so those tests hide it before each row. The last test drives three of the fields
 * through their _status property, as it handles them as plain widgets.
 */
#include "DKBooleanField.h"
#include "DKDateField.h"
#include "DKIntegerField.h"
#include "DKTextField.h"
#include "DKTimeField.h"
#include "StyleChanges.h"

#include <QImage>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QSignalSpy>
#include <QToolTip>
#include <QtTest>

// The fields of whole numbers, long texts, yes/no, dates and times.
class tst_DKValueFields : public QObject
{
    Q_OBJECT

private slots:
    void integerFieldStatusAndDefault();
    void fullTextFieldRefusesKeys_data();
    void fullTextFieldRefusesKeys();
    void textFieldBelowLimitAcceptsLetter();
    void textFieldWithoutLimitAcceptsLetters();
    void textFieldDefault();
    void booleanFieldDrawsTickAndCross();
    void booleanFieldDefault_data();
    void booleanFieldDefault();
    void dateFieldShape();
    void dateFieldStatusAndDefault();
    void dateFieldRefusesADayItsMonthLacks_data();
    void dateFieldRefusesADayItsMonthLacks();
    void dateFieldKeepsWhatIsTyped_data();
    void dateFieldKeepsWhatIsTyped();
    void timeFieldCurrentValue();
    void timeFieldDropsMilliseconds();
    void timeFieldKeepsTimeOnUnreadableText();
    void timeFieldStatusAndDefault();
    void hiddenFieldShowsItsLastStatusOnceShown_data();
    void hiddenFieldShowsItsLastStatusOnceShown();
};

void tst_DKValueFields::integerFieldStatusAndDefault()
{
    DKIntegerField field;
    // Unlike the line fields, a new integer field is valid from the start.
    QCOMPARE(field.status(), true);
    QCOMPARE(field.styleSheet(), QStringLiteral("background-color: #D8E2EC"));
    field.setStatus(false);
    QCOMPARE(field.status(), false);
    QCOMPARE(field.styleSheet(), QStringLiteral("background-color: #ECDCD8"));

    field.setDefaultData(7);
    QCOMPARE(field.defaultData(), 7);
    // Storing the default also puts it into the field at once. The change to 3 below is needed to
    // show that setDefault brings the 7 back.
    QCOMPARE(field.value(), 7);
    field.setValue(3);
    field.setDefault();
    QCOMPARE(field.value(), 7);
}

void tst_DKValueFields::fullTextFieldRefusesKeys_data()
{
    // Ten characters on two lines: "abcd", a line break, "efghi".
    const QString full = QStringLiteral("abcd\nefghi");
    // Positions 0 to 3 hold "abcd", 4 the line break and 5 to 9 "efghi". A cursor at 7 therefore
    // stands between "f" and "g".
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("cursorBefore");
    QTest::addColumn<QString>("textAfter");
    QTest::addColumn<int>("cursorAfter");
    QTest::newRow("letter refused") << int(Qt::Key_X) << 7 << full << 7;
    QTest::newRow("Return refused") << int(Qt::Key_Return) << 7 << full << 7;
    // Right, End and Down add no text but are refused at the limit as well: the cursor must not go
    // from 7 to 8 or 10, nor from 2 down to 7.
    QTest::newRow("Right refused") << int(Qt::Key_Right) << 7 << full << 7;
    QTest::newRow("End refused") << int(Qt::Key_End) << 7 << full << 7;
    QTest::newRow("Down refused") << int(Qt::Key_Down) << 2 << full << 2;
    // Backspace takes the "f" before the cursor and moves it to 6; Delete takes the "g" after it
    // and leaves it at 7.
    QTest::newRow("Backspace works") << int(Qt::Key_Backspace) << 7 << "abcd\neghi" << 6;
    QTest::newRow("Delete works") << int(Qt::Key_Delete) << 7 << "abcd\nefhi" << 7;
    QTest::newRow("Home works") << int(Qt::Key_Home) << 7 << full << 5;
    QTest::newRow("Left works") << int(Qt::Key_Left) << 7 << full << 6;
    // Position 7 is two characters into the second line, so Up lands two characters into the
    // first.
    QTest::newRow("Up works") << int(Qt::Key_Up) << 7 << full << 2;
}

void tst_DKValueFields::fullTextFieldRefusesKeys()
{
    QFETCH(int, key);
    QFETCH(int, cursorBefore);
    QFETCH(QString, textAfter);
    QFETCH(int, cursorAfter);

    DKTextField field;
    // The line break counts as a character: 4 + 1 + 5 makes 10, so the text below fills the field
    // exactly.
    field.setMaxLength(10);
    field.setPlainText(QStringLiteral("abcd\nefghi"));
    // textCursor returns a copy, so moving it has no effect on the field until setTextCursor hands
    // it back.
    QTextCursor cursor = field.textCursor();
    cursor.setPosition(cursorBefore);
    field.setTextCursor(cursor);

    QTest::keyClick(&field, Qt::Key(key));
    QCOMPARE(field.toPlainText(), textAfter);
    QCOMPARE(field.textCursor().position(), cursorAfter);
}

void tst_DKValueFields::textFieldBelowLimitAcceptsLetter()
{
    DKTextField field;
    field.setMaxLength(10);
    field.setPlainText(QStringLiteral("123456789"));
    // setPlainText leaves the cursor at the start; without this move the "a" would go in before
    // the "1".
    field.moveCursor(QTextCursor::End);
    // Nine characters leave room for one more: the "a" makes ten and the "b" is refused.
    QTest::keyClicks(&field, QStringLiteral("ab"));
    QCOMPARE(field.toPlainText(), QStringLiteral("123456789a"));
}

void tst_DKValueFields::textFieldWithoutLimitAcceptsLetters()
{
    DKTextField field;
    // A maximum of 0 stands for no limit, not for a field that takes nothing; the 14 characters
    // typed below all go in.
    QCOMPARE(field.maxLength(), 0);
    QCOMPARE(field.styleSheet(), QStringLiteral("background-color: #D8E2EC"));
    QTest::keyClicks(&field, QStringLiteral("una nota larga"));
    QCOMPARE(field.toPlainText(), QStringLiteral("una nota larga"));
}

void tst_DKValueFields::textFieldDefault()
{
    DKTextField field;
    field.setDefaultData(QStringLiteral("Sin observaciones"));
    // The text field only stores its default until setDefault is called, whereas the integer, date
    // and time fields take theirs at once.
    QCOMPARE(field.toPlainText(), QString());
    field.setDefault();
    QCOMPARE(field.toPlainText(), QStringLiteral("Sin observaciones"));
}

void tst_DKValueFields::booleanFieldDrawsTickAndCross()
{
    DKBooleanField field;
    // The comparison is exact, so the line break and the spaces around the rules are part of what
    // is expected.
    QCOMPARE(field.styleSheet(),
             QStringLiteral("QCheckBox::indicator:unchecked { image: url(:/Resources/imgCancel.png) } \n"
                            " QCheckBox::indicator:checked { image: url(:/Resources/imgAccept.png) } "));
    // A style sheet with a wrong image path does not stop the widget from working, so each picture
    // is loaded directly. QVERIFY2 prints the path of one that does not load.
    for (const char* image : { ":/Resources/imgCancel.png", ":/Resources/imgAccept.png" })
        QVERIFY2(!QImage(QString::fromLatin1(image)).isNull(), image);
}

void tst_DKValueFields::booleanFieldDefault_data()
{
    QTest::addColumn<QString>("defaultData");
    QTest::addColumn<bool>("ticked");
    // Numbers other than zero tick the box, negative ones included. Empty text and letters are not
    // numbers and leave it unticked, as 0 does.
    QTest::newRow("1") << "1" << true;
    QTest::newRow("2") << "2" << true;
    QTest::newRow("-1") << "-1" << true;
    QTest::newRow("0") << "0" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("letters") << "sí" << false;
}

void tst_DKValueFields::booleanFieldDefault()
{
    QFETCH(QString, defaultData);
    QFETCH(bool, ticked);

    DKBooleanField field;
    // Starting from the opposite state separates storing from applying. With "2" the box starts
    // unticked, defaultValue is already true while the box stays unticked, and setDefault then
    // ticks it.
    field.setChecked(!ticked);
    field.setDefaultData(defaultData);
    QCOMPARE(field.defaultValue(), ticked);
    QCOMPARE(field.isChecked(), !ticked);
    field.setDefault();
    QCOMPARE(field.isChecked(), ticked);
}

void tst_DKValueFields::dateFieldShape()
{
    DKDateField field;
    // dateFieldKeepsWhatIsTyped relies on this order of year, month and day, since it types into
    // the field without setting a format.
    QCOMPARE(field.displayFormat(), QStringLiteral("yyyy-MM-dd"));
    QVERIFY(field.calendarPopup());
    QCOMPARE(field.status(), true);
    QCOMPARE(field.styleSheet(), QStringLiteral("background-color: #D8E2EC"));
}

void tst_DKValueFields::dateFieldStatusAndDefault()
{
    DKDateField field;
    QSignalSpy statusValid(&field, &DKDateField::statusValid);
    field.setStatus(false);
    QCOMPARE(field.styleSheet(), QStringLiteral("background-color: #ECDCD8"));
    // Only the change to true emits statusValid; the change to false is silent.
    QCOMPARE(statusValid.count(), 0);
    field.setStatus(true);
    QCOMPARE(field.styleSheet(), QStringLiteral("background-color: #D8E2EC"));
    QCOMPARE(statusValid.count(), 1);

    field.setDate(QDate(2021, 3, 4));
    QCOMPARE(field.status(), true);
    field.setDefaultData(QDate(2024, 2, 29));
    QCOMPARE(field.date(), QDate(2024, 2, 29));
    field.setDate(QDate(2021, 3, 4));
    field.setDefault();
    QCOMPARE(field.date(), QDate(2024, 2, 29));
}

// A day typed into the date that its month does not have leaves the date
// as it was, and the field says why; a day the month has is taken.
void tst_DKValueFields::dateFieldRefusesADayItsMonthLacks_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QDate>("shown");
    QTest::addColumn<QString>("day");
    QTest::addColumn<QDate>("taken");
    // Whether a tool tip must explain the refusal. It goes together with a date that stays as it
    // was.
    QTest::addColumn<bool>("told");
    const QString iso = QStringLiteral("yyyy-MM-dd");
    QTest::newRow("31 in February") << iso << QDate(2026, 2, 10) << "31" << QDate(2026, 2, 10) << true;
    // 2026 is not a leap year, so day 29 is refused and the 10th stays. 2028 is one, so the same
    // keys are accepted there without a tip.
    QTest::newRow("29 in February of 2026") << iso << QDate(2026, 2, 10) << "29" << QDate(2026, 2, 10) << true;
    QTest::newRow("31 in April") << iso << QDate(2026, 4, 10) << "31" << QDate(2026, 4, 10) << true;
    QTest::newRow("29 in February of 2028") << iso << QDate(2028, 2, 10) << "29" << QDate(2028, 2, 29) << false;
    QTest::newRow("28 in February") << iso << QDate(2026, 2, 10) << "28" << QDate(2026, 2, 28) << false;
}

void tst_DKValueFields::dateFieldRefusesADayItsMonthLacks()
{
    QFETCH(QString, format);
    QFETCH(QDate, shown);
    QFETCH(QString, day);
    QFETCH(QDate, taken);
    QFETCH(bool, told);
    // A tip left over from an earlier row would fail the rows that expect none.
    QToolTip::hideText();
    DKDateField field;
    field.setDisplayFormat(format);
    field.setDate(shown);
    field.show();
    field.activateWindow();
    // Focus and key handling depend on the window being active, so the test fails here if that
    // does not happen, and not later with a puzzling date.
    QVERIFY(QTest::qWaitForWindowActive(&field));
    field.setFocus();
    // Makes the day the current section and then selects its digits, so that what is typed
    // replaces the old day and is not added to it.
    field.setCurrentSection(QDateTimeEdit::DaySection);
    field.setSelectedSection(QDateTimeEdit::DaySection);
    QTest::keyClicks(&field, day);
    // Return ends the entry; the date is read only after that, once pending events have been
    // handled.
    QTest::keyClick(&field, Qt::Key_Return);
    QCoreApplication::processEvents();
    QCOMPARE(field.date(), taken);
    // The tip may appear with a delay, so the check is repeated until it passes or times out. The
    // expected text contains the day that was typed.
    if (told)
        QTRY_VERIFY(QToolTip::text().startsWith(QStringLiteral("El día %1 no existe").arg(day)));
    else
        QVERIFY(QToolTip::text().isEmpty());
}

// A date typed key by key, however the user came into the field and
// whatever separators he types, is the date kept; a key the date cannot
// take is refused and the field says why.
void tst_DKValueFields::dateFieldKeepsWhatIsTyped_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QDate>("kept");
    // The beginning of the expected tool tip; an empty string means that no tip may appear.
    QTest::addColumn<QString>("told");
    // The test function compares these names as literals. A spelling changed only here would match
    // neither of its branches, and the row would quietly run as plain typing.
    const QString typedInto = QStringLiteral("typed into");
    const QString tabbed = QStringLiteral("tabbed into");
    const QString clicked = QStringLiteral("clicked on its year");
    QTest::newRow("typed into, with dashes") << typedInto << "2025-11-15" << QDate(2025, 11, 15) << "";
    QTest::newRow("tabbed into, with dashes") << tabbed << "2025-11-15" << QDate(2025, 11, 15) << "";
    QTest::newRow("clicked, with dashes") << clicked << "2025-11-15" << QDate(2025, 11, 15) << "";
    // Without separators the digits have to be split by section width: 2025, 11 and 15.
    QTest::newRow("digits only") << tabbed << "20251115" << QDate(2025, 11, 15) << "";
    QTest::newRow("slashes") << typedInto << "2025/11/15" << QDate(2025, 11, 15) << "";
    // Here the separator ends a month of one digit, so the next digit belongs to the day.
    QTest::newRow("one-digit month and day") << tabbed << "2025-1-5" << QDate(2025, 1, 5) << "";
    QTest::newRow("a year before the shown one") << typedInto << "1999-12-31" << QDate(1999, 12, 31) << "";
    // The "1" is taken as the month and the "3" is refused, as there is no month 13. The day 5
    // comes from the date set at the start, which gives 2025-01-05.
    QTest::newRow("month 13") << tabbed << "2025-13" << QDate(2025, 1, 5) << "'3' no cabe en el mes";
    // The "3" is taken as the day and the "2" is refused, so the entry ends on the 3rd.
    QTest::newRow("day 32") << tabbed << "2025-01-32" << QDate(2025, 1, 3) << "'2' no cabe en el día";
}

void tst_DKValueFields::dateFieldKeepsWhatIsTyped()
{
    QFETCH(QString, entry);
    QFETCH(QString, keys);
    QFETCH(QDate, kept);
    QFETCH(QString, told);
    QToolTip::hideText();
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    // This line edit gives the "tabbed into" rows a widget to come from. Adding it to the layout
    // hands it to the window, which deletes it.
    auto* before = new QLineEdit;
    auto* field = new DKDateField;
    layout->addWidget(before);
    layout->addWidget(field);
    // Parts that the keys do not replace keep their value from this date.
    field->setDate(QDate(2026, 3, 5));
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // There is no branch for "typed into": the keys then go to the field without any step that
    // gives it the focus first.
    if (entry == QLatin1String("tabbed into")) {
        before->setFocus();
        QTest::keyClick(before, Qt::Key_Tab);
        // Without this check a Tab that went elsewhere would go unnoticed, since the keys are sent
        // to the field in any case.
        QVERIFY(field->hasFocus());
    } else if (entry == QLatin1String("clicked on its year")) {
        // Four pixels from the left edge, at half the height, falls on the year, the first section
        // of the format.
        QTest::mouseClick(field, Qt::LeftButton, Qt::NoModifier, QPoint(4, field->height() / 2));
    }
    QTest::keyClicks(field, keys);
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(field->date(), kept);
    if (told.isEmpty())
        QVERIFY2(QToolTip::text().isEmpty(), qPrintable(QToolTip::text()));
    else
        QTRY_VERIFY2(QToolTip::text().startsWith(told), qPrintable(QToolTip::text()));
}

void tst_DKValueFields::timeFieldCurrentValue()
{
    DKTimeField field;
    field.setCurrentValue(QStringLiteral("07:05:00"));
    QCOMPARE(field.time(), QTime(7, 5, 0));
    QCOMPARE(field.currentValue(), QStringLiteral("07:05:00"));
    QCOMPARE(field.property("_currentValue").toString(), QStringLiteral("07:05:00"));
}

void tst_DKValueFields::timeFieldDropsMilliseconds()
{
    DKTimeField field;
    field.setTime(QTime(7, 5, 0, 250));
    // QTime compares milliseconds too, so this would fail if the field kept the 250.
    QCOMPARE(field.time(), QTime(7, 5, 0));
    QCOMPARE(field.currentValue(), QStringLiteral("07:05:00"));
}

void tst_DKValueFields::timeFieldKeepsTimeOnUnreadableText()
{
    DKTimeField field;
    field.setCurrentValue(QStringLiteral("18:30:15"));
    // Hour 25 is out of range and "18:30" lacks its seconds. The stored 15 seconds show that such
    // text changes nothing, not even the part that could be read.
    for (const char* unreadable : { "", "25:00:00", "media tarde", "18:30" }) {
        field.setCurrentValue(QString::fromLatin1(unreadable));
        QCOMPARE(field.currentValue(), QStringLiteral("18:30:15"));
    }
}

void tst_DKValueFields::timeFieldStatusAndDefault()
{
    DKTimeField field;
    QVERIFY(field.calendarPopup());
    QCOMPARE(field.styleSheet(), QStringLiteral("background-color: #D8E2EC"));
    QSignalSpy statusValid(&field, &DKTimeField::statusValid);
    field.setStatus(false);
    QCOMPARE(field.status(), false);
    QCOMPARE(field.styleSheet(), QStringLiteral("background-color: #ECDCD8"));
    field.setStatus(true);
    // The spy saw a change to false and one to true, and only the second counts.
    QCOMPARE(statusValid.count(), 1);

    field.setDefaultData(QTime(8, 0));
    QCOMPARE(field.currentValue(), QStringLiteral("08:00:00"));
    field.setCurrentValue(QStringLiteral("17:45:00"));
    field.setDefault();
    QCOMPARE(field.time(), QTime(8, 0));
}

void tst_DKValueFields::hiddenFieldShowsItsLastStatusOnceShown_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("shownValid");
    QTest::addColumn<QList<bool>>("statuses");
    for (const char* kind : {"integer", "date", "time"}) {
        // Each list starts and ends opposite to the status on show and swings back once in
        // between. The colour must therefore change when the form is shown, and must follow the
        // last status, not the first.
        QTest::addRow("%s, invalid then valid", kind) << kind << false << QList<bool>{true, false, true};
        QTest::addRow("%s, valid then invalid", kind) << kind << true << QList<bool>{false, true, false};
    }
}

// A field of a form hidden once shown keeps its status as ever and shows
// its colour once it is shown, without being polished anew on each change
// nobody sees.
void tst_DKValueFields::hiddenFieldShowsItsLastStatusOnceShown()
{
    QFETCH(QString, kind);
    QFETCH(bool, shownValid);
    QFETCH(QList<bool>, statuses);
    QWidget form;
    QWidget* field = nullptr;
    if (kind == "integer")
        field = new DKIntegerField(&form);
    else if (kind == "date")
        field = new DKDateField(&form);
    else
        field = new DKTimeField(&form);
    // QWidget has no setStatus, so the status goes through the property by name. setProperty on an
    // undeclared name would just create a dynamic property, and the colour checks below would then
    // fail.
    field->setProperty("_status", shownValid);
    form.show();
    form.hide();
    // Created after the hide, so that styling done while the field was built and shown stays out
    // of the count.
    const StyleChanges restyled(field);

    for (bool valid : statuses)
        field->setProperty("_status", valid);
    // The status itself must be up to date while hidden; only the repainting of the colour waits.
    QCOMPARE(field->property("_status").toBool(), statuses.last());
    QCOMPARE(restyled.count(), 0);

    const QString valid = QStringLiteral("background-color: #D8E2EC");
    const QString invalid = QStringLiteral("background-color: #ECDCD8");
    // Showing the form must apply the waiting colour by the time show returns, since no events are
    // processed before the next check.
    form.show();
    QCOMPARE(field->styleSheet(), statuses.last() ? valid : invalid);
    // Shown, the field shows each change at once.
    field->setProperty("_status", !statuses.last());
    QCOMPARE(field->styleSheet(), statuses.last() ? invalid : valid);
}

QTEST_MAIN(tst_DKValueFields)
#include "tst_dkvaluefields.moc"
