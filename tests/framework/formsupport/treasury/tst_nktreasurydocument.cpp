/*
 * Builds the movements, checks and receivable of NKTreasuryDocument from one sample Source and
 * compares them with it field by field. dollarCollection supplies the sample, compareShared holds
 * the comparisons that movements and checks have in common, and each test adds those of its own
 * kind of record. The last test runs over a table of functions, each altering one value of the
 * sample, and expects the basis to differ afterwards.
 */
#include "NKCheckStatus.h"
#include "NKRecordModifiers.h"
#include "NKTreasuryDocument.h"

#include <QtTest>

#include <functional>

namespace {

// A collection of 250.75 dollars from a client, paid into account 7 of
// bank 3; every value differs from the others, so a value taken from the
// wrong field shows.
NKTreasuryDocument::Source dollarCollection()
{
    // employee stays unset here: checks() gives it a value itself, and the employee row of the
    // basis table relies on 9 being a change.
    NKTreasuryDocument::Source source;
    source.date = QDate(2021, 3, 15);
    source.bank = QStringLiteral("3");
    source.bankAccount = QStringLiteral("7");
    source.currency = QStringLiteral("2");
    source.exchangeRate = QStringLiteral("LID - actExchangeRate - 0");
    source.amount = QStringLiteral("250.75");
    source.company = QStringLiteral("41");
    source.payeeName = QStringLiteral("Ferretería O'Brien");
    source.pettyCashConcept = QStringLiteral("4");
    source.bankConcept = QStringLiteral("5");
    source.originForm = QStringLiteral("FormEarlyCollection");
    source.originKey = QStringLiteral("LID - colEarlyCollection - 0");
    source.description = QStringLiteral("Anticipo nro 12");
    source.context = 6;
    return source;
}

// What every movement and check takes from the source alike.
template <typename Record>
void compareShared(const Record& record, const NKTreasuryDocument::Source& source)
{
    // A failing QCOMPARE leaves only this function, so the calling test goes on to its own
    // comparisons although it already counts as failed.
    QCOMPARE(record.date, source.date);
    // The literals 2, 250.75 and 6 repeat dollarCollection instead of reading the source, so a
    // change to the sample must be made here too.
    QCOMPARE(record.currency, QStringLiteral("2"));
    QCOMPARE(record.total, QStringLiteral("250.75"));
    QCOMPARE(record.originForm, source.originForm);
    QCOMPARE(record.originKey, source.originKey);
    QCOMPARE(record.description, source.description);
    QCOMPARE(record.modifiers, NKRecordModifiers::inContext(6));
}

using Change = std::function<void(NKTreasuryDocument::Source&)>;

} // namespace

// addColumn and QFETCH need the std::function known to Qt's meta-type system. The macro has to
// stand at global scope, hence after the unnamed namespace.
Q_DECLARE_METATYPE(Change)

// The records a collection or a payment makes of the values it shares with
// them: each takes every value of its kind from the document, and the
// document tells when they must be made anew.
class tst_NKTreasuryDocument : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs a slot once for each row that the slot of the same name plus _data sets up, so
    // both names must change together.
    void movements_data();
    void movements();
    void checks();
    void receivableOwesTheAmount();
    void basisChangesWithEveryValue_data();
    void basisChangesWithEveryValue();
};

void tst_NKTreasuryDocument::movements_data()
{
    QTest::addColumn<QString>("type");
    QTest::newRow("money in") << "1";
    QTest::newRow("money out") << "2";
}

void tst_NKTreasuryDocument::movements()
{
    QFETCH(QString, type);
    const NKTreasuryDocument::Source source = dollarCollection();

    const NKTreasuryDocument::PettyCashMovement cash = NKTreasuryDocument::pettyCashMovement(source, type);
    // The total is 250.75 for both types: the direction shows in the type alone, not in a sign of
    // the amount.
    compareShared(cash, source);
    QCOMPARE(cash.type, type);
    QCOMPARE(cash.concept, QStringLiteral("4"));
    QCOMPARE(cash.exchangeRate, source.exchangeRate);
    // The box is the generating form's to choose; no transfer.
    QVERIFY(cash.pettyCash.isEmpty());
    QVERIFY(cash.destinyPettyCash.isEmpty());

    const NKTreasuryDocument::BankMovement bank = NKTreasuryDocument::bankMovement(source, type);
    compareShared(bank, source);
    QCOMPARE(bank.type, type);
    // The sample's two concepts differ, 4 for petty cash and 5 for the bank, so a movement that
    // took the other's would fail.
    QCOMPARE(bank.concept, QStringLiteral("5"));
    QCOMPARE(bank.exchangeRate, source.exchangeRate);
    QCOMPARE(bank.bank, QStringLiteral("3"));
    QCOMPARE(bank.bankAccount, QStringLiteral("7"));
}

void tst_NKTreasuryDocument::checks()
{
    NKTreasuryDocument::Source source = dollarCollection();
    source.employee = QStringLiteral("9");

    // Issued from the company's own account to the other side.
    const NKTreasuryDocument::Check issued = NKTreasuryDocument::issuedCheck(source);
    QVERIFY(!issued.received);
    QCOMPARE(issued.status, NKCheckStatus::issued());
    QCOMPARE(issued.bank, QStringLiteral("3"));
    QCOMPARE(issued.bankAccount, QStringLiteral("7"));
    QVERIFY(issued.drawerAccount.isEmpty());

    // Received: drawn on the drawer's bank, never on the company's account.
    const NKTreasuryDocument::Check received =
        NKTreasuryDocument::receivedCheck(source, QStringLiteral("8"), QStringLiteral("0102-55"));
    QVERIFY(received.received);
    QCOMPARE(received.status, NKCheckStatus::registered());
    // Bank 8 comes from the argument; a 3 here would mean that the source's own bank was taken.
    QCOMPARE(received.bank, QStringLiteral("8"));
    QVERIFY(received.bankAccount.isEmpty());
    QCOMPARE(received.drawerAccount, QStringLiteral("0102-55"));

    for (const NKTreasuryDocument::Check& check : {issued, received}) {
        compareShared(check, source);
        QCOMPARE(check.company, QStringLiteral("41"));
        QCOMPARE(check.employee, QStringLiteral("9"));
        QCOMPARE(check.payeeName, source.payeeName);
    }
}

void tst_NKTreasuryDocument::receivableOwesTheAmount()
{
    const NKTreasuryDocument::Source source = dollarCollection();
    const NKTreasuryDocument::Receivable owed = NKTreasuryDocument::receivable(source);
    QCOMPARE(owed.date, source.date);
    QCOMPARE(owed.currency, QStringLiteral("2"));
    QCOMPARE(owed.exchangeRate, source.exchangeRate);
    QCOMPARE(owed.total, QStringLiteral("250.75"));
    QCOMPARE(owed.originForm, source.originForm);
    QCOMPARE(owed.originKey, source.originKey);
    QCOMPARE(owed.description, source.description);
    // The receivable keeps the context as a plain number, where movements and checks turn it into
    // modifiers.
    QCOMPARE(owed.context, 6);
    // The debtor and the concepts are the caller's: the card's company is
    // not the payer.
    QVERIFY(owed.client.isEmpty());
    QVERIFY(owed.concept.isEmpty());
    QVERIFY(!owed.banking);
}

void tst_NKTreasuryDocument::basisChangesWithEveryValue_data()
{
    using Source = NKTreasuryDocument::Source;
    QTest::addColumn<Change>("change");
    // Each function changes one field of the sample, so a failing row names the value that the
    // basis leaves out. Here 15 March becomes 16 March.
    QTest::newRow("date") << Change([](Source& s) { s.date = s.date.addDays(1); });
    QTest::newRow("bank") << Change([](Source& s) { s.bank = QStringLiteral("4"); });
    QTest::newRow("bank account") << Change([](Source& s) { s.bankAccount = QStringLiteral("8"); });
    QTest::newRow("currency") << Change([](Source& s) { s.currency = QStringLiteral("1"); });
    QTest::newRow("rate") << Change([](Source& s) { s.exchangeRate = QStringLiteral("3"); });
    // One cent more, 250.75 to 250.76, must already count.
    QTest::newRow("amount") << Change([](Source& s) { s.amount = QStringLiteral("250.76"); });
    QTest::newRow("company") << Change([](Source& s) { s.company.clear(); });
    QTest::newRow("employee") << Change([](Source& s) { s.employee = QStringLiteral("9"); });
    QTest::newRow("name on the check") << Change([](Source& s) { s.payeeName = QStringLiteral("O'Brien"); });
    QTest::newRow("petty-cash concept") << Change([](Source& s) { s.pettyCashConcept = QStringLiteral("1"); });
    QTest::newRow("bank concept") << Change([](Source& s) { s.bankConcept = QStringLiteral("2"); });
    QTest::newRow("description") << Change([](Source& s) { s.description += QLatin1Char('.'); });
    QTest::newRow("context") << Change([](Source& s) { s.context = 7; });
}

void tst_NKTreasuryDocument::basisChangesWithEveryValue()
{
    QFETCH(Change, change);
    NKTreasuryDocument::Source source = dollarCollection();
    const QStringList before = NKTreasuryDocument::basis(source);
    // Equal sources must give equal lists. Without this check, a basis that differed on each call
    // would pass the comparison below for every row.
    QCOMPARE(NKTreasuryDocument::basis(dollarCollection()), before);
    change(source);
    QVERIFY(NKTreasuryDocument::basis(source) != before);
}

// A QCoreApplication is enough, so no display is needed. The moc file is included because the
// Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(tst_NKTreasuryDocument)
#include "tst_nktreasurydocument.moc"
