/*
 * Registers components with scripted answers in a test main window and checks what
 * NKAccountingDecimals and NKAccountRange make of them on behalf of a calling component. Qt Test
 * calls init before and cleanup after each row, so a component added by a slot lives for that row
 * alone. The slots then add FormAccountingConfig or FormAccount, or leave them out to see the
 * fallback. The decimals are compared directly, while the account range is judged by what a
 * field's validator accepts after applyTo.
 */
#include "DKForeignTextField.h"
#include "NKAccountRange.h"
#include "NKComponentBase.h"
#include "NKAccountingDecimals.h"
#include "NKTestComponent.h"
#include "NKTestMainWindow.h"
#include "NKUIntValidator.h"

#include <QtTest>

#include <memory>

// What forms read of the accounting forms through the form support: the
// decimals of amounts, and the range of account keys given to account
// fields; both hold when the accounting forms are missing or answer short.
class tst_NKFormSupportAnswers : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void decimalDigits_data();
    void decimalDigits();
    void decimalDigitsWithoutTheConfiguration();
    void accountRange_data();
    void accountRange();
    void accountRangeWithoutTheChartOfAccounts();

private:
    std::unique_ptr<NKTestMainWindow> _host;
    // Set anew by init from what addTestComponent returns; nothing in this class deletes it.
    NKTestComponent* _caller = nullptr;
};

void tst_NKFormSupportAnswers::init()
{
    _host = std::make_unique<NKTestMainWindow>();
    NKTestComponent* config = _host->addTestComponent("FormDatabaseConfig", NKComponentBase::Config);
    // Answers whatever it is asked with an empty map.
    config->setHandler([](const QString&, const QVariant&) { return QVariantMap(); });
    _caller = _host->addTestComponent("FormItemMovementConsolidated", NKComponentBase::Transaction);
}

void tst_NKFormSupportAnswers::cleanup()
{
    // Dropping the window here keeps a FormAccountingConfig or FormAccount of one row from
    // answering in the slots that need it absent.
    _host.reset();
}

void tst_NKFormSupportAnswers::decimalDigits_data()
{
    QTest::addColumn<QVariant>("answer");
    QTest::addColumn<int>("decimals");
    QTest::newRow("second element") << QVariant(QVariantList{"2", "4"}) << 4;
    // Zero is a valid number of decimals and must not be taken for a missing answer.
    QTest::newRow("no decimals") << QVariant(QVariantList{"2", "0"}) << 0;
    // The decimals are the second element, so a lone "3" is not used. The cast gives the value the
    // int type the column was declared with.
    QTest::newRow("one element only") << QVariant(QVariantList{"3"}) << int(NKAccountingDecimals::fallback);
    QTest::newRow("empty answer") << QVariant() << int(NKAccountingDecimals::fallback);
    QTest::newRow("not a number") << QVariant(QVariantList{"2", "dos"}) << int(NKAccountingDecimals::fallback);
    QTest::newRow("negative") << QVariant(QVariantList{"2", "-1"}) << int(NKAccountingDecimals::fallback);
}

void tst_NKFormSupportAnswers::decimalDigits()
{
    QFETCH(QVariant, answer);
    QFETCH(int, decimals);
    NKTestComponent* accounting = _host->addTestComponent("FormAccountingConfig", NKComponentBase::Config);
    // Requests of another name get an invalid QVariant, so the rows expecting 4 or 0 also hold the
    // name of the request: under another one the fallback would come back.
    accounting->setHandler([answer](const QString& request, const QVariant&) {
        return request == QLatin1String("DecimalDigits") ? answer : QVariant();
    });
    QCOMPARE(NKAccountingDecimals::of(*_caller), decimals);
}

void tst_NKFormSupportAnswers::decimalDigitsWithoutTheConfiguration()
{
    // Forms of every module ask for the decimals: a client without the
    // accounting module works with two, without a word in the log.
    QCOMPARE(NKAccountingDecimals::of(*_caller), int(NKAccountingDecimals::fallback));
    QVERIFY(_host->logEntries().isEmpty());
}

void tst_NKFormSupportAnswers::accountRange_data()
{
    QTest::addColumn<QVariant>("lowest");
    QTest::addColumn<QVariant>("highest");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("full length") << QVariant("10000") << QVariant("99999") << "41101" << true;
    // Both 411 here and 411011 in the next row lie within the 1 to 999999 the field starts with,
    // so their refusal shows that the range was narrowed.
    QTest::newRow("too short") << QVariant("10000") << QVariant("99999") << "411" << false;
    QTest::newRow("too long") << QVariant("10000") << QVariant("99999") << "411011" << false;
    // A chart of accounts that answers no bound leaves the field as it was.
    QTest::newRow("no highest") << QVariant("10000") << QVariant() << "411" << true;
    // "diez" is no number, so the field keeps its lower bound of 1 and 411 still passes. In the
    // row before, the readable 10000 is not applied without its partner, or 411 would be refused.
    QTest::newRow("unreadable bound") << QVariant("diez") << QVariant("99999") << "411" << true;
}

void tst_NKFormSupportAnswers::accountRange()
{
    QFETCH(QVariant, lowest);
    QFETCH(QVariant, highest);
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    NKTestComponent* accounts = _host->addTestComponent("FormAccount", NKComponentBase::Parameter);
    accounts->setHandler([lowest, highest](const QString& request, const QVariant&) {
        if (request == QLatin1String("Min"))
            return lowest;
        return request == QLatin1String("Max") ? highest : QVariant();
    });
    DKForeignTextField field;
    // applyTo works on the unsigned validator a field already has, so one must be set first; the
    // field is its parent and deletes it.
    field.setCustomValidator(new NKUIntValidator(1, 999999, &field));
    NKAccountRange(*_caller).applyTo(&field);
    int position = 0;
    // Comparing with Acceptable alone puts Intermediate and Invalid together as refusals: a short
    // code may be either while it is being typed.
    QCOMPARE(field.customValidator()->validate(typed, position) == QValidator::Acceptable, accepted);
}

void tst_NKFormSupportAnswers::accountRangeWithoutTheChartOfAccounts()
{
    const NKAccountRange range(*_caller);
    // With no FormAccount to ask, the range is unknown, and applying it below must leave the
    // field's 1 to 999999 in force.
    QVERIFY(!range.isKnown());
    DKForeignTextField field;
    field.setCustomValidator(new NKUIntValidator(1, 999999, &field));
    range.applyTo(&field);
    int position = 0;
    QString typed = QStringLiteral("411");
    QCOMPARE(field.customValidator()->validate(typed, position), QValidator::Acceptable);
    // A field without an unsigned validator is left alone.
    DKForeignTextField plain;
    range.applyTo(&plain);
    // applyTo must not create a validator where there was none.
    QVERIFY(!plain.customValidator());
}

QTEST_MAIN(tst_NKFormSupportAnswers)
#include "tst_nkformsupportanswers.moc"
