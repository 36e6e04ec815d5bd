/*
 * Compares NKInvoiceLedger's static functions with results worked out by hand, one table of rows
 * per function. The money tests read their texts through amount(), whose own rules are tested
 * separately, so a fault there can show up in several tests at once. The remaining tables cover
 * the texts of an invoice: the control code as typed, the fields of a scanned QR text and the
 * number that follows the last one.
 */
#include "NKInvoiceLedger.h"

#include <QtTest>

// The ledgers' arithmetic and texts against worked invoices.
class tst_NKInvoiceLedger : public QObject
{
    Q_OBJECT

private slots:
    void purchase_data();
    void purchase();
    void onTop_data();
    void onTop();
    void taxContainedNeverDividesByZero();
    void amountOfText_data();
    void amountOfText();
    void controlCode_data();
    void controlCode();
    void qrFields_data();
    void qrFields();
    void nextNumber_data();
    void nextNumber();
};

// For country 1 the rate applies on top of what remains after the deductions: 1000 - 100 - 50 =
// 850, and 13% of it is 110.5.
void tst_NKInvoiceLedger::purchase_data()
{
    QTest::addColumn<QString>("country");
    QTest::addColumn<QString>("gross");
    QTest::addColumn<QString>("excise");
    QTest::addColumn<QString>("exempt");
    QTest::addColumn<QString>("alternative");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("secondRate");
    QTest::addColumn<QString>("net");
    QTest::addColumn<QString>("tax");
    QTest::addColumn<QString>("alternativeTax");
    QTest::newRow("country 1 at 13") << "1" << "1000" << "100" << "50" << "" << "13" << "3"
                                     << "850" << "110.5" << "0";
    // A negative net is not cut off at zero: 100 - 120 = -20, and the tax follows its sign with
    // -2.6.
    QTest::newRow("country 1, exempt above gross") << "1" << "100" << "" << "120" << "" << "13"
                                                   << "3" << "-20" << "-2.6" << "0";
    // Here the tax is contained in the amounts. The alternative part leaves the net, 1100 - 210 =
    // 890, which holds 890 * 10 / 110 = 80.91, while the 210 at the second rate holds 210 * 5 /
    // 105 = 10.
    QTest::newRow("country 176 at 10 and 5") << "176" << "1100" << "0" << "0" << "210" << "10"
                                             << "5" << "890" << "80.91" << "10";
    QTest::newRow("other country: no tax") << "57" << "1000" << "0" << "0" << "" << "13" << "5"
                                           << "1000" << "0" << "0";
}

void tst_NKInvoiceLedger::purchase()
{
    QFETCH(QString, country);
    QFETCH(QString, gross);
    QFETCH(QString, excise);
    QFETCH(QString, exempt);
    QFETCH(QString, alternative);
    QFETCH(QString, rate);
    QFETCH(QString, secondRate);
    const NKInvoiceLedger::Amounts amounts = NKInvoiceLedger::purchase(
        country, NKInvoiceLedger::amount(gross), NKInvoiceLedger::amount(excise),
        NKInvoiceLedger::amount(exempt), NKInvoiceLedger::amount(alternative),
        NKInvoiceLedger::amount(rate), NKInvoiceLedger::amount(secondRate));
    // The argument limits the decimals without padding them, so the expected texts read 110.5 and
    // 0, not 110.50 and 0.00.
    QTEST(amounts.net.toQString(2), "net");
    QTEST(amounts.tax.toQString(2), "tax");
    QTEST(amounts.alternativeTax.toQString(2), "alternativeTax");
}

// The net is gross less excise and exempt, and the tax is the rate's percentage of that net: 1130
// - 130 = 1000 gives 130 at 13.
void tst_NKInvoiceLedger::onTop_data()
{
    QTest::addColumn<QString>("gross");
    QTest::addColumn<QString>("excise");
    QTest::addColumn<QString>("exempt");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("net");
    QTest::addColumn<QString>("tax");
    QTest::newRow("sales at 13") << "1000" << "100" << "50" << "13" << "850" << "110.5";
    QTest::newRow("sales of 1 at 13") << "1" << "" << "" << "13" << "1" << "0.13";
    QTest::newRow("sales at 10") << "1000" << "100" << "50" << "10" << "850" << "85";
    QTest::newRow("ticket at 13") << "1130" << "" << "130" << "13" << "1000" << "130";
    // An empty rate is read as 0, so the net is still worked out and only the tax vanishes.
    QTest::newRow("no rate configured") << "1130" << "" << "130" << "" << "1000" << "0";
}

void tst_NKInvoiceLedger::onTop()
{
    QFETCH(QString, gross);
    QFETCH(QString, excise);
    QFETCH(QString, exempt);
    QFETCH(QString, rate);
    const NKInvoiceLedger::Amounts amounts = NKInvoiceLedger::onTop(
        NKInvoiceLedger::amount(gross), NKInvoiceLedger::amount(excise),
        NKInvoiceLedger::amount(exempt), NKInvoiceLedger::amount(rate));
    QTEST(amounts.net.toQString(2), "net");
    QTEST(amounts.tax.toQString(2), "tax");
}

// The contained tax is amount * rate / (100 + rate). A rate of -100 makes the divisor zero and has
// to give 0, while 105 at 5 gives 105 * 5 / 105 = 5.
void tst_NKInvoiceLedger::taxContainedNeverDividesByZero()
{
    QCOMPARE(NKInvoiceLedger::taxContained(TKDouble(100.0), TKDouble(-100.0)).toQString(2),
             QString("0"));
    QCOMPARE(NKInvoiceLedger::taxContained(TKDouble(105.0), TKDouble(5.0)).toQString(2),
             QString("5"));
}

// Text that does not start with a number counts as 0 instead of being reported, so a caller cannot
// tell a mistyped amount from an empty one.
void tst_NKInvoiceLedger::amountOfText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("value");
    QTest::newRow("empty") << "" << "0";
    QTest::newRow("blank") << "  " << "0";
    QTest::newRow("no number") << "abc" << "0";
    QTest::newRow("decimal") << "12.5" << "12.5";
    QTest::newRow("blanks around") << " 7.25 " << "7.25";
    // Reading stops at the comma, which is no decimal separator here: 12,5 loses its half.
    QTest::newRow("rest of the text ignored") << "12,5" << "12";
    // An exponent this large would overflow a double to infinity, so it too has to come out as 0.
    QTest::newRow("beyond the range of amounts") << "1e999" << "0";
    QTest::newRow("letters after a minus") << "-x" << "0";
}

void tst_NKInvoiceLedger::amountOfText()
{
    QFETCH(QString, text);
    QTEST(NKInvoiceLedger::amount(text).toQString(4), "value");
}

// Anything but a hexadecimal digit is dropped, the rest is put in upper case and joined in pairs.
// Seven digits leave the last one alone, as in 7B-0F-A1-C, and a normalised code passes through
// unchanged.
void tst_NKInvoiceLedger::controlCode_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("code");
    QTest::newRow("lower case with blanks") << "7b 0f a1 c" << "7B-0F-A1-C";
    QTest::newRow("other separators") << "ab:cd ef" << "AB-CD-EF";
    QTest::newRow("no hexadecimal digit") << "xyz" << "";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("already normalised") << "7B-0F-A1-C" << "7B-0F-A1-C";
}

void tst_NKInvoiceLedger::controlCode()
{
    QFETCH(QString, typed);
    QTEST(NKInvoiceLedger::normalisedControlCode(typed), "code");
}

// Three separators are accepted, and a text that mixes them is split at one only: the bar goes
// before the grave accent, and that before the ordinal sign. The others stay inside their field.
void tst_NKInvoiceLedger::qrFields_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("fields");
    const QStringList seven{"1020", "15", "290400", "02/05/2024", "100", "13", "7B-0F"};
    QTest::newRow("bar") << seven.join('|') << seven;
    QTest::newRow("grave accent") << seven.join('`') << seven;
    QTest::newRow("ordinal sign") << seven.join(QChar(0x00BA)) << seven;
    QTest::newRow("bar over grave accent")
        << "1020`x|15|290400|02/05/2024|100|13|7B-0F"
        << QStringList{"1020`x", "15", "290400", "02/05/2024", "100", "13", "7B-0F"};
    QTest::newRow("grave accent over ordinal sign")
        << QString("1020º1`15`290400`02/05/2024`100`13`7B-0F")
        << QStringList{QString("1020º1"), "15", "290400", "02/05/2024", "100", "13", "7B-0F"};
    // Fields are addressed by position, so an empty one must keep its place.
    QTest::newRow("empty fields kept") << "1||3||5||7" << QStringList{"1", "", "3", "", "5", "", "7"};
    // Fewer than seven fields yield an empty list, not a partial one.
    QTest::newRow("six fields") << "1|2|3|4|5|6" << QStringList();
    QTest::newRow("no separator") << "1020 15 290400" << QStringList();
}

void tst_NKInvoiceLedger::qrFields()
{
    QFETCH(QString, text);
    QTEST(NKInvoiceLedger::qrFields(text), "fields");
}

// The result is a plain number plus one: leading zeros are lost, and a text that is no number
// counts as 0, so A1 gives 1 and not 2.
void tst_NKInvoiceLedger::nextNumber_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("next");
    QTest::newRow("leading zeros") << "00123" << "124";
    QTest::newRow("empty") << "" << "1";
    QTest::newRow("no number") << "A1" << "1";
    // Above 4294967295, so 32-bit arithmetic would not reach the result.
    QTest::newRow("large") << "9999999999" << "10000000000";
}

void tst_NKInvoiceLedger::nextNumber()
{
    QFETCH(QString, number);
    QTEST(NKInvoiceLedger::nextNumber(number), "next");
}

// Creates an application object before the tests run.
QTEST_MAIN(tst_NKInvoiceLedger)
#include "tst_nkinvoiceledger.moc"
