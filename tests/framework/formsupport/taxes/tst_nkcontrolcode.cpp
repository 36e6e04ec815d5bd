/*
 * Checks NKControlCode from its smallest helpers up to whole invoices, against expected values
 * held in tables. Most tests are a pair of slots: QtTest runs the one ending in _data to fill the
 * rows, then calls the other once per row, which fetches the columns by name. The published
 * invoice links them: its check digits, sum and code appear as rows of the helper tests and again
 * step by step, so a failure there can be traced to one helper. The last pair replaces a single
 * field of that invoice and expects a refusal.
 */
#include "NKControlCode.h"

#include <QtTest>

namespace {

// Its 30 characters cover the 22 that the published invoice's lengths 8, 2, 7, 3 and 2 ask for, so
// no piece of the key comes up short there.
const QString LongKey = QStringLiteral("9rCB7Sv4X29d)5k7N%3ab89p-3(5[A");

NKControlCode::Invoice invoice(const QString& authorization, const QString& number,
                               const QString& taxNumber, const QString& date,
                               const QString& amount, const QString& key)
{
    // Filled by position, and all six fields are strings: swapping two arguments still compiles
    // and shows only as a wrong result.
    return NKControlCode::Invoice{authorization, number, taxNumber, date, amount, key};
}

NKControlCode::Invoice publishedInvoice(const QString& amount = QStringLiteral("2500"))
{
    return invoice("29040011007", "1503", "4189179011", "20070702", amount, LongKey);
}

} // namespace

// The invoice control code: its check digits, rounding, cipher and base-64
// digits, and whole invoices computed step by step. Only a long key reaches
// every row of the check-digit tables and every piece of the key, so the
// published invoice is followed through each intermediate value.
class tst_NKControlCode : public QObject
{
    Q_OBJECT

private slots:
    void checkDigit_data();
    void checkDigit();
    void appendedCheckDigits_data();
    void appendedCheckDigits();
    void rounding_data();
    void rounding();
    void base64Digits_data();
    void base64Digits();
    void cipher_data();
    void cipher();
    void publishedInvoiceStepByStep();
    void codes_data();
    void codes();
    void refused_data();
    void refused();
};

// An appended digit becomes input for the next one: 236 gives 3, and 2363 gives 4. A zero counts
// as a digit, so 0 gives 4 while the empty text gives 0.
void tst_NKControlCode::checkDigit_data()
{
    QTest::addColumn<QString>("digits");
    QTest::addColumn<int>("check");
    QTest::newRow("236") << "236" << 3;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("0") << "0" << 4;
    QTest::newRow("2363") << "2363" << 4;
    // Long enough to pass through permutation rows 4 and 5.
    QTest::newRow("sum of the published invoice") << "420925371702" << 7;
    QTest::newRow("4209253717027") << "4209253717027" << 1;
    // Twenty digits go more than twice through the eight permutation rows of Verhoeff's scheme, so
    // the row index has to wrap round.
    QTest::newRow("12345678901234567890") << "12345678901234567890" << 1;
}

void tst_NKControlCode::checkDigit()
{
    QFETCH(QString, digits);
    QTEST(NKControlCode::verhoeffDigit(digits), "check");
}

// Digits are appended one at a time, each computed over those before it: 12 gives 1, then 121
// gives 4, hence 1214.
void tst_NKControlCode::appendedCheckDigits_data()
{
    QTest::addColumn<QString>("digits");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("result");
    QTest::newRow("0, two") << "0" << 2 << "047";
    QTest::newRow("12, two") << "12" << 2 << "1214";
    QTest::newRow("invoice number") << "1503" << 2 << "150312";
    QTest::newRow("tax number") << "4189179011" << 2 << "418917901158";
    QTest::newRow("date") << "20070702" << 2 << "2007070201";
    QTest::newRow("amount") << "2500" << 2 << "250031";
    // The input is the sum of the four results above: 150312 + 418917901158 + 2007070201 + 250031
    // = 420925371702. Its five check digits, 71621, come back later in the lengths and the cipher
    // key.
    QTest::newRow("sum, five") << "420925371702" << 5 << "42092537170271621";
}

void tst_NKControlCode::appendedCheckDigits()
{
    QFETCH(QString, digits);
    QFETCH(int, count);
    QTEST(NKControlCode::appendVerhoeffDigits(digits, count), "result");
}

// Rounding down returns the text before the point untouched, while rounding up goes through a
// number: 007.2 stays 007, but 007.5 becomes 8.
void tst_NKControlCode::rounding_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("rounded");
    QTest::newRow("12.5") << "12.5" << "13";
    QTest::newRow("12.49") << "12.49" << "12";
    QTest::newRow("12.") << "12." << "12";
    QTest::newRow("12") << "12" << "12";
    QTest::newRow("0.5") << "0.5" << "1";
    QTest::newRow("007.2 keeps its zeros") << "007.2" << "007";
    QTest::newRow("007.5 is a number") << "007.5" << "8";
    QTest::newRow("2499.5") << "2499.5" << "2500";
    // The result is 2^64 - 1, the largest unsigned 64-bit value. In the next row adding one would
    // wrap to 0, so an empty text is expected instead.
    QTest::newRow("largest") << "18446744073709551614.5" << "18446744073709551615";
    QTest::newRow("beyond 64 bits") << "18446744073709551615.5" << "";
}

void tst_NKControlCode::rounding()
{
    QFETCH(QString, amount);
    QTEST(NKControlCode::roundedAmount(amount), "rounded");
}

// A positional number in base 64, highest digit first and without padding, not the byte encoding
// of that name. 19058106 = 1*64^4 + 8*64^3 + 44*64^2 + 54*64 + 58, where i, s and w stand for 44,
// 54 and 58.
void tst_NKControlCode::base64Digits_data()
{
    QTest::addColumn<quint64>("value");
    QTest::addColumn<QString>("digits");
    // The cast gives the value the column's type: a plain 0 is an int, which QtTest rejects in a
    // quint64 column.
    QTest::newRow("0") << quint64(0) << "0";
    QTest::newRow("63") << quint64(63) << "/";
    QTest::newRow("64") << quint64(64) << "10";
    QTest::newRow("4096") << quint64(4096) << "100";
    QTest::newRow("published sum") << quint64(19058106) << "18isw";
}

void tst_NKControlCode::base64Digits()
{
    QFETCH(quint64, value);
    QTEST(NKControlCode::base64Number(value), "digits");
}

void tst_NKControlCode::cipher_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("hex");
    // The usual RC4 vectors, then a byte above 127 read as Latin-1.
    QTest::newRow("Plaintext") << "Plaintext" << "Key" << "BBF316E8D940AF0AD3";
    QTest::newRow("pedia") << "pedia" << "Wiki" << "1021BF0420";
    QTest::newRow("empty message") << "" << "Key" << "";
    // The first keystream byte for this key is EB, as P (50) gives BB above, so E9 gives 02 with
    // its leading zero kept. As UTF-8 the character would be two bytes and give four digits.
    QTest::newRow("latin-1") << QString(QChar(0xE9)) << "Key" << "02";
    QTest::newRow("code of the published invoice")
        << "18isw" << LongKey + "71621" << "6ADC530514";
}

void tst_NKControlCode::cipher()
{
    QFETCH(QString, message);
    QFETCH(QString, key);
    QTEST(NKControlCode::rc4Hex(message, key), "hex");
}

// The comparisons follow the order of the computation, and a failed one ends the test, so the line
// reported is the first step that went wrong.
void tst_NKControlCode::publishedInvoiceStepByStep()
{
    NKControlCode::Steps steps;
    QCOMPARE(NKControlCode::compute(publishedInvoice(), &steps), NKControlCode::Computed);
    QCOMPARE(steps.number, QString("150312"));
    QCOMPARE(steps.taxNumber, QString("418917901158"));
    QCOMPARE(steps.date, QString("2007070201"));
    QCOMPARE(steps.amount, QString("250031"));
    QCOMPARE(steps.sumWithCheckDigits, QString("42092537170271621"));
    // Each length is a check digit plus one: 7, 1, 6, 2, 1 give 8, 2, 7, 3, 2, so none is zero
    // when it serves as a divisor below. The parentheses keep the macro from splitting the list at
    // its commas.
    QCOMPARE(steps.lengths, (QList<int>{8, 2, 7, 3, 2}));
    QCOMPARE(steps.cipherKey, LongKey + "71621");
    QCOMPARE(steps.cipheredMessage,
             QString("69DD0A42536C9900C4AE6484726C122ABDBF95D80A4BA403FB7834B3EC2A88595E2149A3D9"
                     "65923BA4547B42B9528AAE7B8CFB9996BA2B58516913057C9D791B6B748A"));
    QCOMPARE(steps.total, qint64(7720));
    QCOMPARE(steps.partialSums, (QList<qint64>{1548, 1537, 1540, 1565, 1530}));
    // Each partial sum times the total is divided by its length, the fraction dropped, and the
    // results added: 1493820 + 5932820 + 1698400 + 4027266 + 5905800. The fourth is 4027266.67
    // before truncation, so rounding it up would change the code.
    QCOMPARE(steps.base, qint64(19058106));
    QCOMPARE(steps.base64, QString("18isw"));
    QCOMPARE(steps.code, QString("6A-DC-53-05-14"));
}

void tst_NKControlCode::codes_data()
{
    QTest::addColumn<QString>("authorization");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("taxNumber");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("code");
    const QStringList published = {"29040011007", "1503", "4189179011", "20070702"};
    QTest::newRow("published invoice") << published[0] << published[1] << published[2]
                                       << published[3] << "2500" << LongKey << "6A-DC-53-05-14";
    // Both this amount and the next become 2500 before check digits are appended, so the published
    // code comes out unchanged.
    QTest::newRow("2500.49 rounds down") << published[0] << published[1] << published[2]
                                         << published[3] << "2500.49" << LongKey
                                         << "6A-DC-53-05-14";
    QTest::newRow("2499.5 rounds up") << published[0] << published[1] << published[2]
                                      << published[3] << "2499.5" << LongKey << "6A-DC-53-05-14";
    // The pieces of a key shorter than their lengths are short or empty.
    QTest::newRow("one-character key") << "1" << "1" << "0" << "20240101" << "0" << "k"
                                       << "02-62-32-BC";
}

void tst_NKControlCode::codes()
{
    QFETCH(QString, authorization);
    QFETCH(QString, number);
    QFETCH(QString, taxNumber);
    QFETCH(QString, date);
    QFETCH(QString, amount);
    QFETCH(QString, key);
    const QString code =
        NKControlCode::code(invoice(authorization, number, taxNumber, date, amount, key));
    QTEST(code, "code");
    // Pairs joined by "-", none at either end.
    QVERIFY(QRegularExpression("^[0-9A-F]{2}(-[0-9A-F]{2})*$").match(code).hasMatch());
}

void tst_NKControlCode::refused_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("outcome");
    const int notDigits = NKControlCode::NotDigits;
    QTest::newRow("letter in the authorization") << 0 << "29O40011007" << notDigits;
    QTest::newRow("empty invoice number") << 1 << "" << notDigits;
    QTest::newRow("signed invoice number") << 1 << "-1503" << notDigits;
    QTest::newRow("blank in the tax number") << 2 << "4189 179011" << notDigits;
    QTest::newRow("date with dashes") << 3 << "2007-07-02" << notDigits;
    QTest::newRow("amount with a comma") << 4 << "2500,5" << notDigits;
    QTest::newRow("amount with two points") << 4 << "2.500.5" << notDigits;
    QTest::newRow("amount with a sign") << 4 << "+2500" << notDigits;
    // A digit is required before the point, though the rounding rows accept 12. with none after
    // it.
    QTest::newRow("amount without units") << 4 << ".5" << notDigits;
    // Made of digits alone but above 18446744073709551615, so the outcome must tell size from
    // spelling.
    QTest::newRow("tax number beyond 64 bits") << 2 << "99999999999999999999"
                                               << int(NKControlCode::TooLarge);
    QTest::newRow("key beyond Latin-1") << 5 << QString("clave\u20AC")
                                        << int(NKControlCode::KeyNotLatin1);
}

void tst_NKControlCode::refused()
{
    QFETCH(int, field);
    QFETCH(QString, text);
    NKControlCode::Invoice data = publishedInvoice();
    // Pointers into data, in the order the field column counts from 0, so 5 replaces the key. The
    // other fields stay valid, which leaves the replaced one as the only cause of a refusal.
    QString* fields[] = {&data.authorization, &data.number, &data.taxNumber,
                         &data.date, &data.amount, &data.key};
    *fields[field] = text;
    NKControlCode::Steps steps;
    QTEST(int(NKControlCode::compute(data, &steps)), "outcome");
    QVERIFY(steps.code.isEmpty());
    // code() returns no outcome, so the empty text is how its caller learns of a refusal.
    QVERIFY(NKControlCode::code(data).isEmpty());
}

// Runs without an application object. The generated .moc is included after it because the Q_OBJECT
// class is declared in this source file.
QTEST_APPLESS_MAIN(tst_NKControlCode)
#include "tst_nkcontrolcode.moc"
