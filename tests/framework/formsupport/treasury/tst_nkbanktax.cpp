/*
 * Checks the bank tax from the decision to charge it, through its two amounts, to the records that
 * are to be written. A fixed withdrawal in a foreign currency feeds most of the record tests, and
 * values are looked up by column name, exactly as they would stand in SQL: quoted texts, bare
 * keys, NULL for what is absent. The last two tests start from an NKTreasuryDocument source
 * instead, one converting it into a Document, the other into a petty-cash movement.
 */
#include "NKBankTax.h"

#include <QtTest>

namespace {

// Takes the complete SQL literal, its quotes included and inner quotes already doubled, and
// encodes its UTF-8 bytes. Description columns hold this form, so encoding the bare text would not
// match.
QString base64Literal(const QString& literal)
{
    return QString::fromLatin1(literal.toUtf8().toBase64());
}

// The values differ enough to show a mix-up: bank 3 and account 7, a total whose tax has more than
// two decimals, an accented letter in one description and an apostrophe in the other. The exchange
// rate and origins are local ids, not stored keys. The payment number is left at its default.
NKBankTax::Document dollarWithdrawal()
{
    NKBankTax::Document document;
    document.date = QDate(2021, 3, 15);
    document.bank = QStringLiteral("3");
    document.bankAccount = QStringLiteral("7");
    document.currency = QStringLiteral("2");
    document.exchangeRate = QStringLiteral("LID - actExchangeRate - 0");
    document.total = QStringLiteral("1000.33");
    document.payableNumber = QStringLiteral("BNK--2021-03-15");
    document.originForm = QStringLiteral("FormBankMovement");
    document.originKey = QStringLiteral("LID - tryBankMovement - 0");
    document.payableDescription = QStringLiteral("ITF del depósito");
    document.paymentOriginForm = QStringLiteral("FormBankMovement");
    document.paymentOriginKey = QStringLiteral("LID - tryBankMovement - 0");
    document.paymentDescription = QStringLiteral("Pago a O'Brien");
    return document;
}

NKBankTax::Settings treasury(const QString& percent)
{
    // By position: the percentage, then the concept of the payable, 12, then the expenses concept
    // of its line, 40.
    return {percent, QStringLiteral("12"), QStringLiteral("40")};
}

} // namespace

// The bank tax of a document: when it is charged, its amounts and the
// records it writes by column name.
class tst_NKBankTax : public QObject
{
    Q_OBJECT

private slots:
    void charges_data();
    void charges();
    void amounts_data();
    void amounts();
    void payableRecords();
    void paymentRecords();
    void originsTravelSafely_data();
    void originsTravelSafely();
    void documentOfACollectionOrPayment();
    void pettyCashMovementRecord();
};

// Two thresholds apply: a payable needs a percentage above 0, a payment one above 0.0001, so tiny
// percentages give a payable that is not paid. Currency 1 is the home currency and bears no tax
// whatever the percentage.
void tst_NKBankTax::charges_data()
{
    QTest::addColumn<QString>("percent");
    QTest::addColumn<QString>("currency");
    QTest::addColumn<bool>("payable");
    QTest::addColumn<bool>("payment");
    QTest::newRow("no percentage") << "" << "2" << false << false;
    QTest::newRow("zero") << "0" << "2" << false << false;
    QTest::newRow("negative") << "-0.3" << "2" << false << false;
    QTest::newRow("a payable only") << "0.00005" << "2" << true << false;
    // The comparison is strict: 0.0001 itself still gives no payment.
    QTest::newRow("at the threshold") << "0.0001" << "2" << true << false;
    QTest::newRow("above it") << "0.3" << "2" << true << true;
    QTest::newRow("home currency") << "0.3" << "1" << false << false;
    // A text that is no number charges nothing, like an empty one.
    QTest::newRow("no number") << "tres" << "2" << false << false;
}

void tst_NKBankTax::charges()
{
    QFETCH(QString, percent);
    QFETCH(QString, currency);
    QFETCH(bool, payable);
    QFETCH(bool, payment);
    QCOMPARE(NKBankTax::chargesPayable(percent, currency), payable);
    QCOMPARE(NKBankTax::chargesPayment(percent, currency), payment);
}

// Both amounts are total * percent / 100, but only the payable is rounded to the given decimals,
// here 2. 1000.33 at 0.3 gives 3.00099, so 3 is owed and 3.00099 is paid.
void tst_NKBankTax::amounts_data()
{
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("percent");
    QTest::addColumn<QString>("payable");
    QTest::addColumn<QString>("payment");
    QTest::newRow("round") << "1000" << "0.3" << "3" << "3";
    QTest::newRow("payment unrounded") << "1000.33" << "0.3" << "3" << "3.00099";
    // 501 * 0.15 / 100 = 0.7515, which becomes 0.75 in the payable and stays whole in the payment.
    QTest::newRow("half a cent up") << "501" << "0.15" << "0.75" << "0.7515";
    QTest::newRow("an early payment") << "500" << "0.3" << "1.5" << "1.5";
    // The whole text has to be a number: the leading 1000 is not picked out, and both amounts come
    // back empty. Amounts enter the records without quotes, so text passed on here would end up
    // bare among the values.
    QTest::newRow("a total that is no number") << "1000; DROP" << "0.3" << "" << "";
    QTest::newRow("a percentage that is no number") << "1000" << "x" << "" << "";
}

void tst_NKBankTax::amounts()
{
    QFETCH(QString, total);
    QFETCH(QString, percent);
    QFETCH(QString, payable);
    QFETCH(QString, payment);
    QCOMPARE(NKBankTax::payableAmount(total, percent, 2), payable);
    QCOMPARE(NKBankTax::paymentAmount(total, percent), payment);
}

// The payable is recorded as already settled, with balance 0 and the paid flag set, and both its
// dates are the document's. The last two arguments are the supplier's key and the rounded amount;
// no employee is named.
void tst_NKBankTax::payableRecords()
{
    const NKBankTax::Document document = dollarWithdrawal();
    const NKBankTax::Record payable = NKBankTax::payable(document, treasury("0.3"), "55", "3");
    // Fields and values are parallel lists, so a column without its value would shift those after
    // it.
    QCOMPARE(payable.fields.size(), payable.values.size());
    QCOMPARE(payable.value("pkyAccountsPayable"), QStringLiteral("NULL"));
    QCOMPARE(payable.value("fldDocumentNumber"), QStringLiteral("'BNK--2021-03-15'"));
    QCOMPARE(payable.value("fldDate"), QStringLiteral("'2021-03-15'"));
    QCOMPARE(payable.value("fldPaymentDate"), QStringLiteral("'2021-03-15'"));
    QCOMPARE(payable.value("codConcept"), QStringLiteral("12"));
    QCOMPARE(payable.value("codSupplier"), QStringLiteral("55"));
    QCOMPARE(payable.value("codEmployee"), QStringLiteral("NULL"));
    QCOMPARE(payable.value("codCurrency"), QStringLiteral("2"));
    QCOMPARE(payable.value("codExchangeRate"), QStringLiteral("LID - actExchangeRate - 0"));
    QCOMPARE(payable.value("fldTotal"), QStringLiteral("3"));
    QCOMPARE(payable.value("fldBalance"), QStringLiteral("0"));
    // The origin form is a quoted text while the origin key below is a bare local id, because one
    // is a name and the other stands for a key.
    QCOMPARE(payable.value("fldParentComponent"), QStringLiteral("'FormBankMovement'"));
    QCOMPARE(payable.value("cosComponentKey"), QStringLiteral("LID - tryBankMovement - 0"));
    QCOMPARE(payable.value("fldIsPayed"), QStringLiteral("1"));
    // The entry is linked once it is inserted: the local id would name
    // the document's own entry here.
    QCOMPARE(payable.value("codAccountEntry"), QStringLiteral("NULL"));
    // A fixed date, not taken from the document's 2021-03-15.
    QCOMPARE(payable.value("fldProductionPeriod"), QStringLiteral("'2000-01-01'"));
    // The accented letter shows that the text is encoded as UTF-8, where it takes two bytes.
    QCOMPARE(payable.value("txtDescription"), base64Literal(QStringLiteral("'ITF del depósito'")));

    const NKBankTax::Record line = NKBankTax::payableLine(treasury("0.3"), "3");
    // The payable's own key is NULL in its record, so the line refers to it by local id.
    QCOMPARE(line.value("codAccountsPayable"), QStringLiteral("LID - payAccountsPayable - 0"));
    QCOMPARE(line.value("codExpensesConcept"), QStringLiteral("40"));
    QCOMPARE(line.value("codDocumentType"), QStringLiteral("6"));
    QCOMPARE(line.value("fldAmount"), QStringLiteral("3"));
    QCOMPARE(line.value("fldAmountRedeemed"), QStringLiteral("0"));
}

void tst_NKBankTax::paymentRecords()
{
    const NKBankTax::Document document = dollarWithdrawal();
    // The unrounded 3.00099 goes to both the movement and the payment line, so the two agree with
    // each other though not with the payable's 3.
    const QString amount = NKBankTax::paymentAmount(document.total, "0.3");
    // The apostrophe is doubled before the encoding, as the literal must still be valid once it is
    // decoded. Movement and payment share this text.
    const QString gloss = base64Literal(QStringLiteral("'Pago a O''Brien'"));

    const NKBankTax::Record movement = NKBankTax::movement(document, amount);
    QCOMPARE(movement.fields.first(), QStringLiteral("pkyBankMovement"));
    QCOMPARE(movement.value("fldDate"), QStringLiteral("'2021-03-15'"));
    QCOMPARE(movement.value("codBank"), QStringLiteral("3"));
    QCOMPARE(movement.value("codBankAccount"), QStringLiteral("7"));
    QCOMPARE(movement.value("codType"), QStringLiteral("2"));
    QCOMPARE(movement.value("codTypeConcept"), QStringLiteral("4"));
    QCOMPARE(movement.value("fldTotal"), QStringLiteral("3.00099"));
    // The movement names the payment form as its parent, not the document's origin, and has no
    // parent key yet. The payment below carries the document's origin form and key.
    QCOMPARE(movement.value("fldParentComponent"), QStringLiteral("'FormPayment'"));
    QCOMPARE(movement.value("cosComponentKey"), QStringLiteral("NULL"));
    QCOMPARE(movement.value("txtDescription"), gloss);

    const NKBankTax::Record payment = NKBankTax::payment(document, "55");
    // The fixture sets no payment number, so this is the Document's default. The 55 given as
    // supplier to the payable goes to the client column here.
    QCOMPARE(payment.value("fldDocumentNumber"), QStringLiteral("'BNK--'"));
    QCOMPARE(payment.value("codRoute"), QStringLiteral("3"));
    QCOMPARE(payment.value("codClient"), QStringLiteral("55"));
    // The payment points at the bank movement by local id, so that record has to exist before this
    // one is written.
    QCOMPARE(payment.value("codBankMovement"), QStringLiteral("LID - tryBankMovement - 0"));
    QCOMPARE(payment.value("codAccountEntry"), QStringLiteral("NULL"));
    QCOMPARE(payment.value("fldParentComponent"), QStringLiteral("'FormBankMovement'"));
    QCOMPARE(payment.value("cosComponentKey"), QStringLiteral("LID - tryBankMovement - 0"));
    QCOMPARE(payment.value("txtDescription"), gloss);

    const NKBankTax::Record line = NKBankTax::paymentLine(amount);
    // Whole lists are compared here, which fixes the order of the columns as well as their values.
    // The line ties the payment to the payable through two local ids and leaves the receivable
    // NULL.
    QCOMPARE(line.fields, (QStringList{"pkyPaymentDetail", "codPayment", "codAccountsPayable",
                                       "codAccountsReceivable", "fldTotal"}));
    QCOMPARE(line.values, (QStringList{"NULL", "LID - payPayment - 0", "LID - payAccountsPayable - 0", "NULL",
                                       "3.00099"}));
}

// A key is written bare only when it is a number or a local id; other text becomes a quoted
// literal and an empty one NULL. Descriptions are encoded, and one made of blanks counts as
// absent.
void tst_NKBankTax::originsTravelSafely_data()
{
    QTest::addColumn<QString>("originKey");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("keyValue");
    QTest::addColumn<QString>("descriptionValue");
    QTest::newRow("a stored key") << "125" << "" << "125" << "NULL";
    QTest::newRow("a local id") << "LID - colCollection - 0" << "x" << "LID - colCollection - 0"
                                << base64Literal("'x'");
    // Bare, this text would close the statement's parenthesis and begin another; quoted, it is a
    // single value. In the description a'b becomes 'a''b' before encoding.
    QTest::newRow("a text") << "12); DELETE FROM x" << "a'b" << "'12); DELETE FROM x'" << base64Literal("'a''b'");
    QTest::newRow("none") << "" << "  " << "NULL" << "NULL";
}

void tst_NKBankTax::originsTravelSafely()
{
    QFETCH(QString, originKey);
    QFETCH(QString, description);
    QFETCH(QString, keyValue);
    QFETCH(QString, descriptionValue);
    // The rest of the document stays as in the fixture, so just the key and the description vary
    // from row to row.
    NKBankTax::Document document = dollarWithdrawal();
    document.originKey = originKey;
    document.payableDescription = description;
    const NKBankTax::Record payable = NKBankTax::payable(document, treasury("0.3"), "55", "3");
    QCOMPARE(payable.value("cosComponentKey"), keyValue);
    QCOMPARE(payable.value("txtDescription"), descriptionValue);
}

// A collection or a payment bears the tax on its own amount, in its own
// currency and context, and names itself as the origin of the tax's
// payable and payment; the numbers and texts of the payable are the form's.
void tst_NKBankTax::documentOfACollectionOrPayment()
{
    NKTreasuryDocument::Source payment;
    payment.date = QDate(2021, 3, 15);
    payment.bank = QStringLiteral("3");
    payment.bankAccount = QStringLiteral("7");
    payment.currency = QStringLiteral("2");
    payment.exchangeRate = QStringLiteral("LID - actExchangeRate - 0");
    payment.amount = QStringLiteral("1000.33");
    payment.originForm = QStringLiteral("FormPayment");
    payment.originKey = QStringLiteral("LID - payPayment - 0");
    // Differs from the text handed to document() below, so the checks show which of the two ends
    // up in the payment.
    payment.description = QStringLiteral("Pago de la factura 12");
    payment.context = 6;
    const NKBankTax::Document document = NKBankTax::document(payment, 3, nullptr, QStringLiteral("Pago a O'Brien"));
    QCOMPARE(document.date, payment.date);
    QCOMPARE(document.bank, QStringLiteral("3"));
    QCOMPARE(document.bankAccount, QStringLiteral("7"));
    QCOMPARE(document.currency, QStringLiteral("2"));
    QCOMPARE(document.exchangeRate, payment.exchangeRate);
    QCOMPARE(document.total, QStringLiteral("1000.33"));
    // The 3 comes from the call, not from the source, and is kept for rounding the payable later.
    QCOMPARE(document.decimals, 3);
    QCOMPARE(document.context, 6);
    // The source's origin is copied twice, once for the payable and once for the payment.
    QCOMPARE(document.originForm, payment.originForm);
    QCOMPARE(document.originKey, payment.originKey);
    QCOMPARE(document.paymentOriginForm, payment.originForm);
    QCOMPARE(document.paymentOriginKey, payment.originKey);
    // The user's own text, not the generated description of the records.
    QCOMPARE(document.paymentDescription, QStringLiteral("Pago a O'Brien"));
    QCOMPARE(document.paymentEntryDescription, QStringLiteral("Pago a O'Brien"));
    // Left empty by the conversion, so the caller has to fill them in before building a payable.
    QVERIFY(document.payableNumber.isEmpty());
    QVERIFY(document.payableDescription.isEmpty());
    QCOMPARE(document.paymentNumber, QStringLiteral("BNK--"));
}

// A petty-cash movement written straight into its table (a document paid
// in cash from a box) takes the treasury's petty-cash kind: every column
// by name, keys bare, what it lacks as NULL, texts as literals.
void tst_NKBankTax::pettyCashMovementRecord()
{
    NKTreasuryDocument::Source cash;
    cash.date = QDate(2021, 3, 15);
    // The blanks must be gone in the record, which expects 2: a currency key is written without
    // quotes.
    cash.currency = QStringLiteral(" 2 ");
    cash.exchangeRate = QStringLiteral("LID - actExchangeRate - 0");
    cash.amount = QStringLiteral("80.5");
    cash.pettyCashConcept = QStringLiteral("3");
    cash.originForm = QStringLiteral("FormPayment");
    cash.description = QStringLiteral("Pago a O'Brien");
    // The second argument ends up as the movement's type, codType. The box is not taken from the
    // source, so it is set afterwards; no destination box is set, hence the NULL in its column.
    NKTreasuryDocument::PettyCashMovement withdrawal = NKTreasuryDocument::pettyCashMovement(cash, "2");
    withdrawal.pettyCash = QStringLiteral("4");

    const NKBankTax::Record movement = NKBankTax::pettyCashMovement(withdrawal);
    // The order of the columns is fixed too, and the values below must follow it one for one. The
    // missing origin key, account entry and primary key are NULL.
    QCOMPARE(movement.fields,
             (QStringList{"pkyPettyCashMovement", "fldDate", "codPettyCash", "codDestinyPettyCash", "codCurrency",
                          "codType", "codTypeConcept", "fldTotal", "codExchangeRate", "codAccountEntry",
                          "fldParentComponent", "cosComponentKey", "txtDescription"}));
    QCOMPARE(movement.values,
             (QStringList{"NULL", "'2021-03-15'", "4", "NULL", "2", "2", "3", "80.5", "LID - actExchangeRate - 0",
                          "NULL", "'FormPayment'", "NULL", base64Literal(QStringLiteral("'Pago a O''Brien'"))}));

    // An origin that is no key travels as a literal, never as SQL.
    withdrawal.originKey = QStringLiteral("1); DELETE FROM x");
    QCOMPARE(NKBankTax::pettyCashMovement(withdrawal).value("cosComponentKey"),
             QStringLiteral("'1); DELETE FROM x'"));
}

// Creates a core application object without any GUI.
QTEST_GUILESS_MAIN(tst_NKBankTax)
#include "tst_nkbanktax.moc"
