#include "DKForeignComboField.h"
#include "DKForeignTextField.h"
#include "NKAccountingTestSession.h"
#include "NKComponentBase.h"
#include "NKItemRoles.h"
#include "NKTestButtons.h"
#include "NKTestTyping.h"
#include "ScreenshotTestSupport.h"

#include <QDate>
#include <QStandardItemModel>
#include <QtTest>

// The accounting entry in the whole client against the demo records the run
// command makes: opened from the accounting module, keyed, balanced and
// saved, numbered in the month of the day the demo was made (the demo's
// documents bring entries of their own, of another type).
class tst_AccountEntryClient : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void entryIsKeyedBalancedAndSaved();

private:
    NKAccountingTestSession _session;
};

void tst_AccountEntryClient::initTestCase()
{
    QVERIFY(_session.enter());
    QVERIFY(_session.logInToDemo());
}

void tst_AccountEntryClient::cleanupTestCase()
{
    _session.finish();
}

void tst_AccountEntryClient::entryIsKeyedBalancedAndSaved()
{
    NKComponentBase* entry = _session.open("FormAccountEntry");
    QVERIFY(entry);
    QCOMPARE(entry->componentCurrentAction(), int(NKComponentBase::Adding));
    NKComponentBase* lines = _session.form("FormAccountEntryDetail");
    QVERIFY(lines);

    // The page names the demo's exchange-rate sheet for today.
    auto* rate = formField<DKForeignTextField>(entry, "xftExchangeRate");
    QVERIFY(QTest::qWaitFor([rate] { return rate->currentValue() == QLatin1String("1"); },
                            NKAccountingTestSession::ReplyTimeoutMs));
    auto* types = formField<DKForeignComboField>(entry, "xfcType");
    QVERIFY(QTest::qWaitFor([types] { return types->count() > 0; }, NKAccountingTestSession::ReplyTimeoutMs));
    types->setCurrentValue("10");
    // The user names the entry's context; the demo knows "General".
    auto* context = formField<DKForeignTextField>(entry, "xftContext");
    context->setCurrentValue("1");
    context->prepareForeignValidation();
    QVERIFY(QTest::qWaitFor([context] { return context->labelText() == QLatin1String("General"); },
                            NKAccountingTestSession::ReplyTimeoutMs));

    // Cash against the bank, keyed a cent apart, then balanced.
    const QList<QStringList> keyed = {{"1101", "250", "0"}, {"1102", "0", "249.99"}};
    for (const QStringList& line : keyed) {
        lines->prependRow();
        for (int column = 3; column <= 4; ++column) {
            QStandardItem* item = lines->componentObjectModel()->item(0, column);
            QVERIFY(item);
            item->setData(line.at(column - 2), NKItemRoles::ValueRole);
            item->setText(line.at(column - 2));
            item->setData("1", NKItemRoles::ValidRole);
        }
        // The account keyed as its cell's editor sends it, and found.
        QVERIFY2(NKTestTyping::typeKeyCell(*lines, 0, 2, "FormAccount", line.at(0)), qPrintable(line.at(0)));
    }
    lines->processRequestExec("AdjustTotal", QVariant());
    QWidget* window = _session.window(entry);
    QVERIFY(window);
    QVERIFY2(ScreenshotTestSupport::widgetsOfOtherFontSize(entry).isEmpty(),
             qPrintable(ScreenshotTestSupport::widgetsOfOtherFontSize(entry).join(", ")));
    QVERIFY(ScreenshotTestSupport::save(window, "accountentryclient.png"));

    QVERIFY(NKTestButtons::pressAccept(entry));
    const QString month = QDate::currentDate().toString("yyyyMM");
    QVERIFY(QTest::qWaitFor([&] {
        return _session.value("SELECT COUNT(*) FROM actAccountEntry WHERE codType = 10").toInt() == 1;
    }, NKAccountingTestSession::ReplyTimeoutMs));
    QCOMPARE(_session.value("SELECT fldTransactionNumber FROM actAccountEntry WHERE codType = 10").toString(), month + "0000000");
    QCOMPARE(_session.value("SELECT sysContext FROM actAccountEntry WHERE codType = 10").toString(), QStringLiteral("1"));
    QCOMPARE(_session.value("SELECT SUM(d.fldCredit) FROM actAccountEntryDetail d JOIN actAccountEntry e ON "
                                    "d.codAccountEntry = e.pkyAccountEntry WHERE e.codType = 10")
                 .toDouble(), 250.0);
    QCOMPARE(_session.value(QStringLiteral("SELECT fldSequence FROM actFiscalMonth WHERE fldMonth = %1")
                                .arg(QDate::currentDate().month()))
                 .toInt(),
             1);
}

QTEST_MAIN(tst_AccountEntryClient)
#include "tst_accountentryclient.moc"
