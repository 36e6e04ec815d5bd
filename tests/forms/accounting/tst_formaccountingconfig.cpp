/*
 * Runs the accounting configuration form inside a logged-in client and compares its answers, field
 * states and stored row with expected values. A test begins with logIn, which leaves the form in
 * _config; ask, field and range then work on that pointer, so they need a successful login first.
 * Tests that alter the table directly call reload before asking again, because the form answers
 * from the record it last loaded. Server replies arrive later, so account checks and stored values
 * are polled up to a timeout. After a test or data row, cleanup drops the pointer and finishes the
 * session.
 */
#include "DKForeignComboField.h"
#include "DKForeignTextField.h"
#include "DKIntegerField.h"
#include "NKAccountingTestSession.h"
#include "NKComponentBase.h"
#include "NKTestButtons.h"
#include "NKUIntValidator.h"
#include "ScreenshotTestSupport.h"

#include <QLabel>
#include <QtTest>

namespace {

const QString configName = QStringLiteral("FormAccountingConfig");
// The order matters: newConfigurationIsStored fills the first four by index and leaves the last
// one, the rounding account, empty.
const QStringList accountFields = {"xftResultsAccount", "xftAcumAccount", "xftInflationAccount",
                                   "xftExchangeRateAccount", "xftRoundUpAccount"};

// Builds the two-element list an account request answers with: the code at position 0, the name at
// position 1.
QVariantList pair(const QString& key, const QString& text)
{
    return {key, text};
}

} // namespace

// The accounting configuration in the whole client against the stand-in
// server: the answers other forms read by position, with the stored record
// and without one, the ranges of its account fields, and a configuration
// made, stored, changed and loaded again.
class tst_FormAccountingConfig : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void answersFromTheStoredRecord_data();
    void answersFromTheStoredRecord();
    void answersKeepTheirShapeWithoutARecord_data();
    void answersKeepTheirShapeWithoutARecord();
    void conditionNeedsTheFourAccounts_data();
    void conditionNeedsTheFourAccounts();
    void accountFieldsTakeTheChartsRange();
    void withoutAStructureNoAccountIsTaken();
    void newConfigurationIsStored();
    void storedConfigurationIsChanged();

private:
    NKComponentBase* logIn(bool withRecords);
    // Sends a request without an argument. An invalid QVariant is the form's answer to a name it
    // doesn't know.
    QVariant ask(const QString& request) const
    {
        return _config->processRequestExec(request, QVariant());
    }
    template <class Widget>
    Widget* field(const QString& name) const
    {
        return formField<Widget>(_config, name);
    }
    // Reads the lowest and highest code that the field's validator admits.
    QPair<quint64, quint64> range(const QString& fieldName) const;

    // One session serves the whole class: entered once in initTestCase, then logged in and
    // finished again around the tests.
    NKAccountingTestSession _session;
    // Borrowed from the session and not deleted here; null between tests.
    NKComponentBase* _config = nullptr;
};

void tst_FormAccountingConfig::initTestCase()
{
    // Qt Test runs no test function when this check fails, so the tests can rely on an entered
    // session.
    QVERIFY(_session.enter());
}

void tst_FormAccountingConfig::cleanup()
{
    // Cleared before the session ends, so no pointer to a form of the finished session is carried
    // into the next test.
    _config = nullptr;
    _session.finish();
}

// Fetches the form without opening it, so a test can question it in that state and call open
// later. A failed login returns null, which the caller's QVERIFY turns into a stop.
NKComponentBase* tst_FormAccountingConfig::logIn(bool withRecords)
{
    if (!_session.logIn(withRecords))
        return nullptr;
    _config = _session.form(configName);
    return _config;
}

QPair<quint64, quint64> tst_FormAccountingConfig::range(const QString& fieldName) const
{
    const auto* validator =
        qobject_cast<const NKUIntValidator*>(field<DKForeignTextField>(fieldName)->customValidator());
    // Without a NKUIntValidator the result is 1 to 0, a minimum above the maximum. No real range
    // looks like that, so a missing validator can't pass for the 0 to 0 expected when there is no
    // structure.
    return validator ? qMakePair(validator->min(), validator->max()) : qMakePair(quint64(1), quint64(0));
}

void tst_FormAccountingConfig::answersFromTheStoredRecord_data()
{
    QTest::addColumn<QString>("request");
    QTest::addColumn<QVariant>("answer");
    // Position 0 holds the report digits and position 1 the digits of account entries;
    // storedConfigurationIsChanged sets the report digits to 5 and then gets 5 and 4.
    QTest::newRow("decimals") << "DecimalDigits" << QVariant(QVariantList{3, 4});
    QTest::newRow("condition") << "CurrentCondition" << QVariant(true);
    QTest::newRow("currency") << "Currency" << QVariant(QStringLiteral("1"));
    QTest::newRow("rounding")
        << "RoundUpAccount" << QVariant(pair("514", "Redondeo"));
    QTest::newRow("inflation")
        << "InflationAccount" << QVariant(pair("512", "Ajuste por Inflacion"));
    QTest::newRow("exchange rate")
        << "ExchangeRateAccount" << QVariant(pair("513", "Diferencia de Cambio"));
    QTest::newRow("results")
        << "ResultsAccount" << QVariant(pair("312", "Resultados de la Gestion"));
    QTest::newRow("accumulated")
        << "AcumAccount" << QVariant(pair("311", "Resultados Acumulados"));
    QTest::newRow("inflation currency") << "InflationCurrency" << QVariant(QStringLiteral("3"));
    // Request names are case-sensitive: a small first letter is enough to get an invalid answer,
    // as for a name that doesn't exist.
    QTest::newRow("other case") << "decimalDigits" << QVariant();
    QTest::newRow("unknown") << "Rate" << QVariant();
}

void tst_FormAccountingConfig::answersFromTheStoredRecord()
{
    QFETCH(QString, request);
    QFETCH(QVariant, answer);
    QVERIFY(logIn(true));
    QCOMPARE(_config->componentType(), int(NKComponentBase::Config));
    QCOMPARE(_config->title(), QStringLiteral("Configuración Contable"));
    const QVariant given = ask(request);
    // For the two rows that expect no answer this is the whole check, since neither branch below
    // runs for them.
    QCOMPARE(given.isValid(), answer.isValid());
    // List items are compared as text, so a code may come as a number or a string. Only the second
    // item of DecimalDigits has its type pinned, to int.
    if (answer.type() == QVariant::List) {
        QCOMPARE(given.toList().size(), 2);
        QCOMPARE(given.toList().at(0).toString(), answer.toList().at(0).toString());
        QCOMPARE(given.toList().at(1).toString(), answer.toList().at(1).toString());
        if (request == QLatin1String("DecimalDigits"))
            QCOMPARE(given.toList().at(1).userType(), int(QMetaType::Int));
    } else if (answer.isValid()) {
        QCOMPARE(given, answer);
    }
}

void tst_FormAccountingConfig::answersKeepTheirShapeWithoutARecord_data()
{
    QTest::addColumn<QString>("request");
    QTest::addColumn<QVariant>("answer");
    // Without a record both digit counts fall back to 2, and accounts still answer two empty
    // items, so reading by position keeps working.
    QTest::newRow("decimals") << "DecimalDigits" << QVariant(QVariantList{2, 2});
    QTest::newRow("condition") << "CurrentCondition" << QVariant(false);
    QTest::newRow("currency") << "Currency" << QVariant(QString());
    QTest::newRow("rounding") << "RoundUpAccount" << QVariant(pair(QString(), QString()));
    QTest::newRow("results") << "ResultsAccount" << QVariant(pair(QString(), QString()));
    QTest::newRow("accumulated") << "AcumAccount" << QVariant(pair(QString(), QString()));
    QTest::newRow("inflation currency") << "InflationCurrency" << QVariant(QString());
}

void tst_FormAccountingConfig::answersKeepTheirShapeWithoutARecord()
{
    QFETCH(QString, request);
    QVERIFY(logIn(false));
    QTEST(ask(request), "answer");
    // Opened, the form prepares a new configuration to be made.
    QVERIFY(_session.open(configName));
    QCOMPARE(_config->componentCurrentAction(), int(NKComponentBase::Adding));
    // The same answer is expected as before opening: starting to add a configuration must not
    // change what other forms are told.
    QTEST(ask(request), "answer");
}

// A row blanks one column of an otherwise complete record. The first four turn the condition
// false; the rounding account and the inflation currency may be missing without affecting it.
void tst_FormAccountingConfig::conditionNeedsTheFourAccounts_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<bool>("condition");
    QTest::newRow("results") << "codResultsAccount" << false;
    QTest::newRow("accumulated") << "codAcumAccount" << false;
    QTest::newRow("inflation") << "codInflationAccount" << false;
    QTest::newRow("exchange rate") << "codExchangeRateAccount" << false;
    QTest::newRow("no rounding") << "codRoundUpAccount" << true;
    QTest::newRow("no inflation currency") << "codInflationCurrency" << true;
}

void tst_FormAccountingConfig::conditionNeedsTheFourAccounts()
{
    QFETCH(QString, column);
    QVERIFY(logIn(true));
    // Two blanks are written instead of an empty string, so a code made only of spaces has to
    // count as no account.
    QVERIFY(_session.changeDatabase(QStringLiteral("UPDATE actAccountingConfig SET %1 = '  '").arg(column)));
    // The table was changed behind the client's back; without loading again the form would still
    // answer from the old record.
    QVERIFY(NKAccountingTestSession::reload(_config));
    QTEST(ask("CurrentCondition").toBool(), "condition");
    // An empty account still answers a pair.
    QCOMPARE(ask("ResultsAccount").toList().size(), 2);
}

void tst_FormAccountingConfig::accountFieldsTakeTheChartsRange()
{
    QVERIFY(logIn(true));
    // The entries form has counted its records: none.
    NKComponentBase* entries = _session.form("FormAccountEntry");
    QVERIFY(entries);
    // Checked before the configuration opens, because the currency field is expected to be enabled
    // only on the strength of this zero.
    QCOMPARE(entries->totalRecords(), qint64(0));
    QVERIFY(_session.open(configName));
    QCOMPARE(_config->componentCurrentAction(), int(NKComponentBase::Editing));
    // The stored structure 1.1.1 has three digits in total, so codes run from 100, the smallest
    // three-digit number, to 999.
    for (const QString& name : accountFields)
        QCOMPARE(range(name), qMakePair(quint64(100), quint64(999)));
    QVERIFY(field<DKIntegerField>("xifSalesRoundDigits")->isHidden());
    QVERIFY(field<QLabel>("lblSalesRoundDigits")->isHidden());
    // No entries yet: the base currency may still change.
    QVERIFY(field<DKForeignComboField>("xfcCurrency")->isEnabled());
    QCOMPARE(field<DKForeignComboField>("xfcCurrency")->currentValue(), QStringLiteral("1"));
    // The account's name comes with a later reply, hence the wait; the screenshot follows it so
    // that the name is in the picture.
    QTRY_COMPARE_WITH_TIMEOUT(field<DKForeignTextField>("xftResultsAccount")->labelText(),
                              QStringLiteral("Resultados de la Gestion"),
                              NKAccountingTestSession::ReplyTimeoutMs);
    QVERIFY(ScreenshotTestSupport::save(_session.window(_config),
                                        QStringLiteral("FormAccountingConfig.png")));
}

void tst_FormAccountingConfig::withoutAStructureNoAccountIsTaken()
{
    QVERIFY(logIn(false));
    QVERIFY(_session.open(configName));
    // Here a validator does exist, but with both ends at 0, which leaves no room for a real
    // account code such as 111.
    for (const QString& name : accountFields)
        QCOMPARE(range(name), qMakePair(quint64(0), quint64(0)));
}

void tst_FormAccountingConfig::newConfigurationIsStored()
{
    QVERIFY(logIn(false));
    // Structure and accounts are put in before the form opens, so that its fields find a
    // three-digit range and accounts to check against.
    QVERIFY(_session.changeDatabase(
        "INSERT INTO actAccountStructure (pkyAccountStructure, fldFormat) VALUES (1, '1.1.1')"));
    // 100 and 110 are groups; 111, 112 and 113 have no children and are the ones entered below.
    QVERIFY(_session.changeDatabase(
        "INSERT INTO actAccount (pkyAccount, fldName, parParent) VALUES (100, 'Activo', NULL), "
        "(110, 'Corriente', 100), (111, 'Caja', 110), (112, 'Bancos', 110), (113, 'Otros', 110)"));
    QVERIFY(_session.open(configName));
    QCOMPARE(_config->componentCurrentAction(), int(NKComponentBase::Adding));
    QCOMPARE(field<DKIntegerField>("xifAccountEntryDecimalDigits")->value(), 2);
    field<DKForeignComboField>("xfcCurrency")->setCurrentValue("2");
    // One code for each of the first four account fields. 111 appears twice, for results and
    // exchange rate, so two fields may share an account.
    const QStringList accounts = {"111", "112", "113", "111"};
    for (int i = 0; i < accounts.size(); ++i) {
        auto* account = field<DKForeignTextField>(accountFields.at(i));
        account->setCurrentValue(accounts.at(i));
        // Setting the value is followed by an explicit check against the server. Each field must
        // reach Valid before the next is filled and before the form is accepted.
        account->prepareForeignValidation();
        QTRY_COMPARE_WITH_TIMEOUT(account->status(), int(DKForeignTextField::Valid),
                                  NKAccountingTestSession::ReplyTimeoutMs);
    }
    // Differs from the default of 2, so finding 4 in the table shows that the typed value was
    // stored.
    field<DKIntegerField>("xifAccountEntryDecimalDigits")->setValue(4);
    QVERIFY(NKTestButtons::pressAccept(_config));
    // The row is joined into one text for a single comparison. In SQL a NULL makes the whole
    // joined text NULL, so the rounding account, left empty on purpose, goes through IFNULL; a
    // NULL in another column would make the comparison fail.
    QTRY_COMPARE_WITH_TIMEOUT(
        _session.value("SELECT pkyAccountingConfig || '|' || codBaseCurrency || '|' || "
                       "codResultsAccount || '|' || codAcumAccount || '|' || codInflationAccount || "
                       "'|' || codExchangeRateAccount || '|' || fldAccountEntryDecimalDigits || '|' || "
                       "IFNULL(codRoundUpAccount, 'NULL') FROM actAccountingConfig")
            .toString(),
        QStringLiteral("1|2|111|112|113|111|4|NULL"), NKAccountingTestSession::ReplyTimeoutMs);
    QVERIFY(NKAccountingTestSession::reload(_config));
    QCOMPARE(ask("DecimalDigits").toList().value(1).toInt(), 4);
    QCOMPARE(ask("Currency").toString(), QStringLiteral("2"));
    QCOMPARE(ask("ResultsAccount").toList().value(1).toString(), QStringLiteral("Caja"));
    // True although no rounding account was stored.
    QVERIFY(ask("CurrentCondition").toBool());
}

void tst_FormAccountingConfig::storedConfigurationIsChanged()
{
    QVERIFY(logIn(true));
    QVERIFY(_session.open(configName));
    auto* rounding = field<DKForeignTextField>("xftRoundUpAccount");
    rounding->setCurrentValue("513");
    rounding->prepareForeignValidation();
    QTRY_COMPARE_WITH_TIMEOUT(rounding->status(), int(DKForeignTextField::Valid),
                              NKAccountingTestSession::ReplyTimeoutMs);
    // A group account is no proper account: the field refuses it.
    auto* results = field<DKForeignTextField>("xftResultsAccount");
    results->setCurrentValue("310");
    results->prepareForeignValidation();
    QTRY_COMPARE_WITH_TIMEOUT(results->status(), int(DKForeignTextField::Invalid),
                              NKAccountingTestSession::ReplyTimeoutMs);
    // The stored account is put back and checked again, so the form is accepted with valid
    // accounts and only the rounding account and report digits differ.
    results->setCurrentValue("312");
    results->prepareForeignValidation();
    QTRY_COMPARE_WITH_TIMEOUT(results->status(), int(DKForeignTextField::Valid),
                              NKAccountingTestSession::ReplyTimeoutMs);
    field<DKIntegerField>("xifReportDigits")->setValue(5);
    // Not seen before it is stored.
    QCOMPARE(ask("RoundUpAccount").toList().value(0).toString(), QStringLiteral("514"));
    QVERIFY(NKTestButtons::pressAccept(_config));
    QTRY_COMPARE_WITH_TIMEOUT(
        _session.value("SELECT codRoundUpAccount || '|' || fldReportDigits FROM actAccountingConfig")
            .toString(),
        QStringLiteral("513|5"), NKAccountingTestSession::ReplyTimeoutMs);
    // Still one row: accepting changed the stored record and added no second one.
    QCOMPARE(_session.value("SELECT COUNT(*) FROM actAccountingConfig").toInt(), 1);
    QVERIFY(NKAccountingTestSession::reload(_config));
    QCOMPARE(ask("RoundUpAccount").toList(), QVariantList({"513", "Diferencia de Cambio"}));
    // The first number is the new report digits; the second, untouched, keeps its stored 4.
    QCOMPARE(ask("DecimalDigits").toList(), QVariantList({5, 4}));
}

// The class with Q_OBJECT is declared in this source, so the moc output has to be included here,
// after the declaration.
QTEST_MAIN(tst_FormAccountingConfig)
#include "tst_formaccountingconfig.moc"
