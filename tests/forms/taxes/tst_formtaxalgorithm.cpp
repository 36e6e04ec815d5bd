/*
 * Holds one known invoice and its code against two routes into the tax algorithm form: a request
 * passed straight to processRequestExec(), and the panel's fields followed by a click on its
 * button. The form is opened once and shared by all the tests. init() puts it back to a new record
 * before each test and each data row, and tests that need a stored algorithm open one on top of
 * that. The host's log is the second result checked, so these tests rely on starting with an empty
 * log.
 */
#include "DKPrimaryKey.h"
#include "DKRegularField.h"
#include "DKTextField.h"
#include "NKComponentBase.h"
#include "NKTaxesFormTest.h"
#include "NKTestMainWindow.h"
#include "NKTestServerSession.h"
#include "ScreenshotTestSupport.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QValidator>
#include <QtTest>


namespace {

// This key and the code below belong together. The code holds only for authorization 29040011007,
// number 1503, tax number 4189179011, the date 2 July 2007 and an amount that rounds to 2500, so a
// change to one of these calls for another code.
const QString LongKey = QStringLiteral("9rCB7Sv4X29d)5k7N%3ab89p-3(5[A");
const QString PublishedCode = QStringLiteral("6A-DC-53-05-14");

} // namespace

// The tax algorithm register against the stand-in server over real TCP: its
// control-code answer, the test panel end to end, a record saved and loaded
// again, the caption of the tax number and a picture of the form.
class tst_FormTaxAlgorithm : public NKTaxesFormTest
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void describesItself();
    void answersTheControlCode_data();
    void answersTheControlCode();
    void refusesValuesThatGiveNoCode_data();
    void refusesValuesThatGiveNoCode();
    void otherRequestsAreNotAnswered();
    void testPanelComputesTheCode_data();
    void testPanelComputesTheCode();
    void testPanelNeedsAnAlgorithm();
    void panelValidators_data();
    void panelValidators();
    void newAlgorithmIsStoredAndLoadedAgain();
    void taxNumberCaptionFollowsTheCountry();
    void picture();

private:
    void fillPanel(const QString& amount);
    QVariant ask(const QStringList& values);
};

void tst_FormTaxAlgorithm::initTestCase()
{
    QString error;
    QVERIFY2(openForm("FormTaxAlgorithm", &error), qPrintable(error));
}

void tst_FormTaxAlgorithm::cleanupTestCase()
{
    closeSession();
}

void tst_FormTaxAlgorithm::init()
{
    // A failed check in init() keeps the test function from running, so no test goes on to use a
    // null form.
    QVERIFY(_form);
    startNewRecord();
}

QVariant tst_FormTaxAlgorithm::ask(const QStringList& values)
{
    // The list is read by position: algorithm, authorization, invoice number, tax number, date as
    // yyyyMMdd, amount and key. Swapped values would still be strings and would not be caught
    // here.
    return _form->processRequestExec("GenerateControlCode", values);
}

void tst_FormTaxAlgorithm::fillPanel(const QString& amount)
{
    // The blanks around the number have to be ignored by the form, because the code expected after
    // a click is the one for 29040011007 without them.
    field<QLineEdit>("ledAuthorization")->setText(" 29040011007 ");
    field<QLineEdit>("ledNumber")->setText("1503");
    field<QLineEdit>("ledNIT")->setText("4189179011");
    field<QDateEdit>("dedDate")->setDate(QDate(2007, 7, 2));
    field<QLineEdit>("ledNetTotal")->setText(amount);
    field<QLineEdit>("ledControlKey")->setText(LongKey);
}

void tst_FormTaxAlgorithm::describesItself()
{
    QCOMPARE(_form->componentType(), int(NKComponentBase::Parameter));
    QCOMPARE(_form->title(), QString("Algoritmo Impositivo"));
    QCOMPARE(_form->dbTable(), QString("txsTaxAlgorithm"));
    QCOMPARE(field<QGroupBox>("groupBox")->title(), QString("Generar código de control"));
    QCOMPARE(field<QPushButton>("pbtGenerate")->text(), QString("Generar Código de Control"));
    QVERIFY(field<QLineEdit>("ledControlCode")->isEnabled());
    QCOMPARE(field<QDateEdit>("dedDate")->date(), QDate::currentDate());
    // Adding leaves the designer's caption of the tax number.
    QCOMPARE(field<QLabel>("lblNIT")->text(), QString("NIT :"));
    // The panel starts from "0" in each of these fields, and for ledNumber that is a value its own
    // validator refuses, as the "number 0" row of panelValidators_data() shows.
    for (const char* name : {"ledAuthorization", "ledNumber", "ledNIT", "ledNetTotal", "ledControlKey"})
        QCOMPARE(field<QLineEdit>(name)->text(), QString("0"));
}

void tst_FormTaxAlgorithm::answersTheControlCode_data()
{
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QString>("code");
    // The first five of the seven values. Each row that uses them appends its amount and the key.
    const QStringList invoice{"1", "29040011007", "1503", "4189179011", "20070702"};
    QTest::newRow("published invoice") << invoice + QStringList{"2500", LongKey} << PublishedCode;
    // The amount is rounded to a whole number before it enters the code: 2500.49 goes down to 2500
    // and 2499.5 goes up to 2500, so both rows share the code of 2500.
    QTest::newRow("2500.49") << invoice + QStringList{"2500.49", LongKey} << PublishedCode;
    QTest::newRow("2499.5") << invoice + QStringList{"2499.5", LongKey} << PublishedCode;
    // A key of one character and zeros for tax number and amount are still answered. The code has
    // four pairs here, where the published one has five.
    QTest::newRow("short key") << QStringList{"1", "1", "1", "0", "20240101", "0", "k"}
                               << "02-62-32-BC";
    // mid(1) drops the leading "1" so that "2" can take its place. The other values stay valid,
    // which leaves the algorithm as the only reason for the empty answer.
    QTest::newRow("other algorithm") << QStringList{"2"} + invoice.mid(1) + QStringList{"2500", LongKey}
                                     << "";
}

void tst_FormTaxAlgorithm::answersTheControlCode()
{
    QFETCH(QStringList, values);
    const QVariant answer = ask(values);
    // An invalid QVariant also turns into an empty string, so the type is checked first: the
    // "other algorithm" row must get a real, empty string.
    QCOMPARE(answer.type(), QVariant::String);
    QTEST(answer.toString(), "code");
    // Neither the key nor anything computed from it reaches the log.
    QVERIFY(_session->host().logTexts().isEmpty());
}

void tst_FormTaxAlgorithm::refusesValuesThatGiveNoCode_data()
{
    QTest::addColumn<QStringList>("values");
    QTest::newRow("six values") << QStringList{"1", "29040011007", "1503", "4189179011", "20070702", "2500"};
    QTest::newRow("no values") << QStringList{};
    // The third character of the number is the letter O, not a zero.
    QTest::newRow("letter in the number")
        << QStringList{"1", "29040011007", "15O3", "4189179011", "20070702", "2500", LongKey};
    QTest::newRow("date with dashes")
        << QStringList{"1", "29040011007", "1503", "4189179011", "2007-07-02", "2500", LongKey};
    QTest::newRow("amount with a comma")
        << QStringList{"1", "29040011007", "1503", "4189179011", "20070702", "2500,5", LongKey};
}

void tst_FormTaxAlgorithm::refusesValuesThatGiveNoCode()
{
    QFETCH(QStringList, values);
    QCOMPARE(ask(values).toString(), QString());
    // An empty answer alone would look like that of another algorithm. What marks these values as
    // refused is exactly one warning, and its text must not repeat the key.
    const auto entries = _session->host().logEntries();
    QCOMPARE(entries.size(), 1);
    QCOMPARE(entries.first().second, int(NKComponentBase::WarningMessage));
    QVERIFY(!entries.first().first.contains(LongKey));
}

void tst_FormTaxAlgorithm::otherRequestsAreNotAnswered()
{
    // Request names are matched with their letter case. An unknown name gets an invalid QVariant,
    // unlike a known request that merely yields no code.
    QVERIFY(!_form->processRequestExec("generatecontrolcode", QStringList{"1"}).isValid());
    QVERIFY(!_form->processRequestExec("Data", QVariant()).isValid());
}

void tst_FormTaxAlgorithm::testPanelComputesTheCode_data()
{
    QTest::addColumn<QString>("amount");
    QTest::newRow("2500") << "2500";
    QTest::newRow("2500.49") << "2500.49";
    QTest::newRow("2499.5") << "2499.5";
    // The sign is accepted by the validator too, and has to leave the code the same as for 2500.
    QTest::newRow("+2500") << "+2500";
}

void tst_FormTaxAlgorithm::testPanelComputesTheCode()
{
    QFETCH(QString, amount);
    // The stored control-code algorithm, opened as the user opens it.
    QVERIFY(NKTestServerSession::edit(_form, "1"));
    fillPanel(amount);
    QTest::mouseClick(field<QPushButton>("pbtGenerate"), Qt::LeftButton);
    QCOMPARE(field<QLineEdit>("ledControlCode")->text(), PublishedCode);
    QVERIFY(_session->host().logTexts().isEmpty());
}

void tst_FormTaxAlgorithm::testPanelNeedsAnAlgorithm()
{
    field<DKPrimaryKey>("xpkTaxAlgorithm")->clear();
    fillPanel("2500");
    // "anterior" is a marker. A click refused for want of an algorithm must leave the old text
    // standing, while the click further down, with algorithm 2 open, must end with an empty field.
    field<QLineEdit>("ledControlCode")->setText("anterior");
    QTest::mouseClick(field<QPushButton>("pbtGenerate"), Qt::LeftButton);
    QCOMPARE(field<QLineEdit>("ledControlCode")->text(), QString("anterior"));
    QCOMPARE(_session->host().logEntries(),
             (QList<QPair<QString, int>>{
                 {"Debe escoger un algoritmo para poder generar el código de control",
                  int(NKComponentBase::WarningMessage)}}));

    // Another algorithm gives no code.
    QVERIFY(NKTestServerSession::edit(_form, "2"));
    QTest::mouseClick(field<QPushButton>("pbtGenerate"), Qt::LeftButton);
    QCOMPARE(field<QLineEdit>("ledControlCode")->text(), QString());
}

void tst_FormTaxAlgorithm::panelValidators_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("acceptable");
    QTest::newRow("number 1") << "ledNumber" << "1" << true;
    // This is 2^64 - 1, the largest value an unsigned 64-bit integer holds.
    QTest::newRow("largest number") << "ledNumber" << "18446744073709551615" << true;
    QTest::newRow("number 0") << "ledNumber" << "0" << false;
    QTest::newRow("amount") << "ledNetTotal" << "2500.49" << true;
    QTest::newRow("amount with a sign") << "ledNetTotal" << "+2500" << true;
    QTest::newRow("negative amount") << "ledNetTotal" << "-2500" << false;
    QTest::newRow("amount with a comma") << "ledNetTotal" << "2500,5" << false;
}

void tst_FormTaxAlgorithm::panelValidators()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    // The validator is asked directly, since setText() puts text into a QLineEdit even when its
    // validator refuses it.
    QTEST(accepts(field<QLineEdit>(name)->validator(), text), "acceptable");
}

void tst_FormTaxAlgorithm::newAlgorithmIsStoredAndLoadedAgain()
{
    field<DKPrimaryKey>("xpkTaxAlgorithm")->setText("7");
    // The apostrophe has to survive both the saving and the loading, so the name also covers the
    // quoting of text on its way to the table.
    field<DKRegularField>("xrfName")->setText("Algoritmo O'Neil");
    field<DKTextField>("xtfDescription")->setPlainText("Nuevo");
    QVERIFY2(_session->accept(_form), qPrintable(_session->host().logTexts().join("\n")));
    QCOMPARE(_session->rows("SELECT fldName, txtDescription FROM txsTaxAlgorithm WHERE pkyTaxAlgorithm = 7"),
             QStringList{"Algoritmo O'Neil|Nuevo"});

    // The form is reloaded before the record is opened, so the values compared below come from
    // storage and not from what was typed above. rows() gives a record as one string with "|"
    // between its columns.
    QVERIFY(NKTaxesTestSession::reload(_form));
    QVERIFY(NKTestServerSession::edit(_form, "7"));
    QCOMPARE(field<DKRegularField>("xrfName")->text(), QString("Algoritmo O'Neil"));
    QCOMPARE(field<DKTextField>("xtfDescription")->toPlainText(), QString("Nuevo"));
}

void tst_FormTaxAlgorithm::taxNumberCaptionFollowsTheCountry()
{
    // Opening a record asks the country.
    QVERIFY(NKTestServerSession::edit(_form, "1"));
    // describesItself() finds "NIT :" with a blank before the colon. The text here has none, so
    // the check passes only if opening the record replaced the caption.
    QCOMPARE(field<QLabel>("lblNIT")->text(), QString("NIT:"));
}

void tst_FormTaxAlgorithm::picture()
{
    QVERIFY(NKTestServerSession::edit(_form, "1"));
    fillPanel("2500");
    QTest::mouseClick(field<QPushButton>("pbtGenerate"), Qt::LeftButton);
    _form->resize(520, 460);
    QVERIFY(ScreenshotTestSupport::save(_form, QStringLiteral("FormTaxAlgorithm.png")));
    // The algorithm shown and the code it made of the invoice typed in.
    QCOMPARE(text("xrfName"), QString::fromUtf8("Código de Control"));
    QCOMPARE(field<QLineEdit>("ledControlCode")->text(), PublishedCode);
}

QTEST_MAIN(tst_FormTaxAlgorithm)
#include "tst_formtaxalgorithm.moc"
