/*
 * Checks how the two single-line fields turn text, null permission and auto-increment into a valid
 * or invalid status, and how that status reaches the background colour and the statusValid signal.
 * Every test builds its own fields and drives them through setters or simulated keys, so no state
 * passes from one test to the next. Where an outcome depends on a validator it is a QIntValidator
 * for 1 to 999, which makes 0, 1000 and the empty text unacceptable.
 */
#include "DKFieldStatus.h"
#include "DKPrimaryKey.h"
#include "DKRegularField.h"
#include "StyleChanges.h"

#include <QIntValidator>
#include <QSignalSpy>
#include <QtTest>

// The one-line fields: the primary key and the regular field.
class tst_DKLineFields : public QObject
{
    Q_OBJECT

private slots:
    void newFieldsAreInvalid();
    // Qt Test runs the slot ending in _data first to fill a table, then calls the slot without the
    // suffix once for each row. The two names must keep matching.
    void primaryKeyJudgesTyping_data();
    void primaryKeyJudgesTyping();
    void autoIncrementKeyIsDisabledAndValidWhileEmpty();
    void autoIncrementKeyKeepsStatusOnText();
    void regularFieldJudgesText_data();
    void regularFieldJudgesText();
    void regularFieldAllowingNullDoesNotValidateText();
    void setNullJudgesCurrentText();
    void setStatusShowsColour();
    void hiddenFieldShowsItsLastStatusOnceShown_data();
    void hiddenFieldShowsItsLastStatusOnceShown();
    void customValidatorRestrictsTyping();
    void defaults();
};

void tst_DKLineFields::newFieldsAreInvalid()
{
    DKPrimaryKey key;
    DKRegularField field;
    QCOMPARE(key.status(), false);
    // The colour is expected without the field ever being shown, so the constructor has to apply
    // it and not wait for a show event.
    QCOMPARE(key.styleSheet(), QStringLiteral("background-color: #ECDCD8"));
    QCOMPARE(key.autoIncrement(), false);
    QVERIFY(key.isEnabled());
    QCOMPARE(field.status(), false);
    QCOMPARE(field.styleSheet(), QStringLiteral("background-color: #ECDCD8"));
    QCOMPARE(field.nullAllowed(), false);
    QCOMPARE(key.customValidator(), nullptr);
    QCOMPARE(field.customValidator(), nullptr);
}

void tst_DKLineFields::primaryKeyJudgesTyping_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    // Counts only the signals of the second setText, because the spy is created after the first.
    QTest::addColumn<int>("statusValidSignals");
    QTest::newRow("acceptable") << "12" << true << 1;
    QTest::newRow("intermediate") << "0" << false << 0;
    QTest::newRow("empty") << "" << false << 0;
}

void tst_DKLineFields::primaryKeyJudgesTyping()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(int, statusValidSignals);

    DKPrimaryKey key;
    // Parenting the validator to the field ties its lifetime to the field's, so nothing has to
    // delete it here.
    key.setCustomValidator(new QIntValidator(1, 999, &key));
    // Starting from an accepted 7 makes each row a real change of text, even the empty one. The
    // "12" row still expects a signal, so statusValid is emitted for valid text even if the field
    // was valid before.
    key.setText(QStringLiteral("7"));
    QSignalSpy statusValid(&key, &DKPrimaryKey::statusValid);
    key.setText(text);
    QCOMPARE(key.status(), valid);
    QCOMPARE(key.styleSheet(), DKFieldStatus::styleSheet(valid));
    QCOMPARE(statusValid.count(), statusValidSignals);
}

void tst_DKLineFields::autoIncrementKeyIsDisabledAndValidWhileEmpty()
{
    DKPrimaryKey key;
    QSignalSpy statusValid(&key, &DKPrimaryKey::statusValid);
    // The setter alone must disable the key, accept the empty text, change the colour and emit
    // statusValid once.
    key.setAutoIncrement(true);
    QVERIFY(!key.isEnabled());
    QCOMPARE(key.status(), true);
    QCOMPARE(key.styleSheet(), QStringLiteral("background-color: #D8E2EC"));
    QCOMPARE(statusValid.count(), 1);

    // A disabled widget ignores key events, so the digits must leave no text behind.
    QTest::keyClicks(&key, QStringLiteral("123"));
    QCOMPARE(key.text(), QString());

    // Switching back judges the text again: it is still empty, which is invalid for a key the user
    // has to type.
    key.setAutoIncrement(false);
    QVERIFY(key.isEnabled());
    QCOMPARE(key.status(), false);
}

void tst_DKLineFields::autoIncrementKeyKeepsStatusOnText()
{
    DKPrimaryKey key;
    key.setCustomValidator(new QIntValidator(1, 999, &key));
    key.setAutoIncrement(true);
    // The validator does not accept 0, yet the status stays true, because text is not judged while
    // auto-increment is on. The 5 below shows the reverse: acceptable text does not lift a status
    // set to false.
    key.setText(QStringLiteral("0"));
    QCOMPARE(key.status(), true);
    key.setStatus(false);
    key.setText(QStringLiteral("5"));
    QCOMPARE(key.status(), false);
}

void tst_DKLineFields::regularFieldJudgesText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::newRow("acceptable") << "12" << true;
    // Four digits lie above the top of 999, so the text is not acceptable.
    QTest::newRow("intermediate") << "1000" << false;
    QTest::newRow("empty") << "" << false;
}

void tst_DKLineFields::regularFieldJudgesText()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);

    DKRegularField field;
    field.setCustomValidator(new QIntValidator(1, 999, &field));
    field.setText(QStringLiteral("5"));
    field.setText(text);
    QCOMPARE(field.status(), valid);
    QCOMPARE(field.styleSheet(), DKFieldStatus::styleSheet(valid));
}

void tst_DKLineFields::regularFieldAllowingNullDoesNotValidateText()
{
    DKRegularField field;
    field.setCustomValidator(new QIntValidator(1, 999, &field));
    field.setNull(true);
    QCOMPARE(field.status(), true);

    // With null allowed, neither the unacceptable 0 nor the acceptable 5 below changes the status
    // that was there before.
    field.setText(QStringLiteral("0"));
    QCOMPARE(field.status(), true);

    field.setStatus(false);
    field.setText(QStringLiteral("5"));
    QCOMPARE(field.status(), false);
    QCOMPARE(field.styleSheet(), QStringLiteral("background-color: #ECDCD8"));

    // Emptying the field is different: it does set the status, turning the forced false back to
    // true.
    field.clear();
    QCOMPARE(field.status(), true);
}

void tst_DKLineFields::setNullJudgesCurrentText()
{
    DKRegularField field;
    field.setNull(true);
    QCOMPARE(field.status(), true);
    // The text stays empty throughout, so setNull itself has to judge it again when the permission
    // is withdrawn.
    field.setNull(false);
    QCOMPARE(field.status(), false);
    QCOMPARE(field.styleSheet(), QStringLiteral("background-color: #ECDCD8"));
}

void tst_DKLineFields::setStatusShowsColour()
{
    DKPrimaryKey key;
    QSignalSpy statusValid(&key, &DKPrimaryKey::statusValid);
    key.setStatus(true);
    QCOMPARE(key.styleSheet(), QStringLiteral("background-color: #D8E2EC"));
    key.setStatus(false);
    QCOMPARE(key.styleSheet(), QStringLiteral("background-color: #ECDCD8"));
    // Two status changes but one signal: setting the status to false does not emit statusValid.
    QCOMPARE(statusValid.count(), 1);

    DKRegularField field;
    field.setStatus(true);
    QCOMPARE(field.status(), true);
    QCOMPARE(field.styleSheet(), QStringLiteral("background-color: #D8E2EC"));
}

void tst_DKLineFields::hiddenFieldShowsItsLastStatusOnceShown_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<bool>("valid");
    QTest::newRow("invalid, then valid") << QStringList{"", "0", "12"} << true;
    QTest::newRow("valid, then invalid") << QStringList{"12", "5", ""} << false;
    // The form was shown with a valid 3; the empty text makes the field invalid and 7 makes it
    // valid again, so the colour on show ends up right.
    QTest::newRow("back to the colour it showed") << QStringList{"", "7"} << true;
}

// A field of a form hidden once shown judges its text as ever and shows
// the colour of its last status once it is shown, without being polished
// anew on each change nobody sees.
void tst_DKLineFields::hiddenFieldShowsItsLastStatusOnceShown()
{
    QFETCH(QStringList, texts);
    QFETCH(bool, valid);
    QWidget form;
    auto* field = new DKRegularField(&form);
    field->setCustomValidator(new QIntValidator(1, 999, field));
    field->setText(QStringLiteral("3"));
    form.show();
    // The show before the hide matters: a field that was never shown takes its colour at once, as
    // setStatusShowsColour checks.
    form.hide();
    const StyleChanges restyled(field);

    for (const QString& text : texts)
        field->setText(text);
    QCOMPARE(field->status(), valid);
    QCOMPARE(restyled.count(), 0);

    form.show();
    QCOMPARE(field->styleSheet(), DKFieldStatus::styleSheet(valid));
    // Shown, the field shows each change at once.
    field->setStatus(!valid);
    QCOMPARE(field->styleSheet(), DKFieldStatus::styleSheet(!valid));
}

void tst_DKLineFields::customValidatorRestrictsTyping()
{
    DKRegularField field;
    auto* validator = new QIntValidator(1, 999, &field);
    field.setCustomValidator(validator);
    QCOMPARE(field.customValidator(), validator);
    QCOMPARE(field.validator(), validator);

    // Simulated keys pass through the validator, which drops the "a", so "4a2" leaves 42, a value
    // in range.
    QTest::keyClicks(&field, QStringLiteral("4a2"));
    QCOMPARE(field.text(), QStringLiteral("42"));
    QCOMPARE(field.status(), true);
}

void tst_DKLineFields::defaults()
{
    DKPrimaryKey key;
    // The key takes its default as text at once, while the regular field below only stores it
    // until setDefault is called.
    key.setDefaultData(QStringLiteral("100"));
    QCOMPARE(key.defaultData(), QStringLiteral("100"));
    QCOMPARE(key.text(), QStringLiteral("100"));

    DKRegularField field;
    field.setDefaultData(QStringLiteral("abc"));
    QCOMPARE(field.text(), QString());
    field.setDefault();
    QCOMPARE(field.text(), QStringLiteral("abc"));
    field.setType(QStringLiteral("VARCHAR"));
    QCOMPARE(field.type(), QStringLiteral("VARCHAR"));
}

// The class with Q_OBJECT is declared in a .cpp file, so its moc file must be included after it or
// the program will not link.
QTEST_MAIN(tst_DKLineFields)
#include "tst_dklinefields.moc"
