#include "DKDateField.h"
#include "DKForeignComponent.h"
#include "DKForeignTextField.h"
#include "DKTextField.h"
#include "NKComponentBase.h"
#include "NKEntryTestSession.h"
#include "NKTestMainWindow.h"
#include "ScreenshotTestSupport.h"

#include <QtTest>

#include <memory>

namespace {

constexpr int answerTimeoutMs = 20000;

} // namespace

// The equity adjustment against the stand-in server over real TCP, on the
// test records of the first quarter of 2021: capital paid in (credit 1000)
// and a reserve used (debit 200) revalued by the inflation currency going
// from 2 Bs to 2.2 Bs, both equity accounts adjusted on the capital
// adjustment account against the inflation expense. The period checks and
// the missing rate stop the save before anything is sent.
class tst_FormEquityAdjustment : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void refusedPeriods_data();
    void refusedPeriods();
    void adjustsTheQuarterInOneRequest();
    void aProcessEndingOnTheStartDateBlocksTheNext();

private:
    template <class Widget>
    Widget* field(const QString& name) const
    {
        return _form->findChild<Widget*>(name);
    }
    // A new process over the period, its rate tables looked up.
    bool newProcess(const QDate& start, const QDate& end);
    bool logged(const QString& message) const;
    QString lastSaveRequest();
    QStringList processes() const;

    std::unique_ptr<NKEntryTestSession> _session;
    NKComponentBase* _form = nullptr;
    // Log entries before the step under test.
    int _logged = 0;
};

void tst_FormEquityAdjustment::initTestCase()
{
    _session = std::make_unique<NKEntryTestSession>(
        QStringList{"FormEquityAdjustment", "FormAccountEntry", "FormAccountEntryDetail", "FormExchangeRate",
                    "FormExchangeRateDetail", "FormExchangeRateSalesDetail", "FormAccountEntryDetailCC",
                    "FormFiscalMonth", "FormAccount", "FormAccountStructure", "FormAccountingConfig",
                    "FormAccountCostCenterType", "FormCostCenter"},
        QStringList{QStringLiteral(ACCOUNTING_RECORDS_DIR), QStringLiteral(ENTRY_RECORDS_DIR),
                    QStringLiteral(PROCESS_RECORDS_DIR)});
    QString error;
    QVERIFY2(_session->start(&error), qPrintable(error));
    _form = _session->form("FormEquityAdjustment");
    QVERIFY(_form);
    _form->activate();
    QVERIFY(QTest::qWaitFor([this] { return _form->initComplete(); }, answerTimeoutMs));
    NKComponentBase* config = _session->form("FormAccountingConfig");
    QVERIFY(config);
    config->activate();
    QVERIFY(QTest::qWaitFor([config] { return config->initComplete(); }, answerTimeoutMs));
}

void tst_FormEquityAdjustment::cleanupTestCase()
{
    _form = nullptr;
    _session.reset();
}

bool tst_FormEquityAdjustment::newProcess(const QDate& start, const QDate& end)
{
    if (!_form->addCondition())
        return false;
    _form->addSetup();
    field<DKDateField>("xdfStartDate")->setDate(start);
    field<DKDateField>("xdfEndDate")->setDate(end);
    field<DKTextField>("xtfDescription")->setPlainText(QStringLiteral("Primer trimestre"));
    auto* startRate = field<DKForeignTextField>("xftStartExchangeRate");
    auto* endRate = field<DKForeignTextField>("xftEndExchangeRate");
    return QTest::qWaitFor([&] { return startRate->status() != 2 && endRate->status() != 2; }, answerTimeoutMs);
}

bool tst_FormEquityAdjustment::logged(const QString& message) const
{
    for (const auto& entry : _session->host().logEntries().mid(_logged)) {
        if (entry.first == message)
            return true;
    }
    return false;
}

QString tst_FormEquityAdjustment::lastSaveRequest()
{
    const QStringList sent = _session->takeSentRequests();
    for (auto it = sent.crbegin(); it != sent.crend(); ++it) {
        if (it->contains("<RuradaDBInsert"))
            return *it;
    }
    return QString();
}

QStringList tst_FormEquityAdjustment::processes() const
{
    return _session->rows("SELECT fldStartDate || '|' || fldEndDate || '|' || COALESCE(codStartExchangeRate, '') "
                          "|| '|' || COALESCE(codEndExchangeRate, '') || '|' || COALESCE(codAccountEntry, '') "
                          "FROM actEquityAdjustment ORDER BY pkyEquityAdjustment");
}

void tst_FormEquityAdjustment::refusedPeriods_data()
{
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QDate>("end");
    QTest::addColumn<QString>("message");
    QTest::newRow("end before start") << QDate(2021, 3, 31) << QDate(2021, 1, 1)
                                      << "La fecha final no puede ser menor a la fecha inicial";
    QTest::newRow("closed month") << QDate(2021, 4, 1) << QDate(2021, 4, 30) << "Fecha no autorizada";
    // No rate table on or before the start: no factor, nothing booked.
    QTest::newRow("no initial rate") << QDate(2020, 6, 1) << QDate(2021, 1, 31)
                                     << "No se encontró el tipo de cambio de la moneda de inflación al inicio y al "
                                        "final del periodo";
}

void tst_FormEquityAdjustment::refusedPeriods()
{
    QFETCH(QDate, start);
    QFETCH(QDate, end);
    QFETCH(QString, message);
    QVERIFY(newProcess(start, end));
    _logged = _session->host().logEntries().size();
    QVERIFY(!_session->accept(_form));
    QStringList seen;
    for (const auto& entry : _session->host().logEntries().mid(_logged))
        seen << entry.first;
    QVERIFY2(logged(message), qPrintable(seen.join(" / ")));
    QVERIFY(processes().isEmpty());
    QVERIFY(_session->rows("SELECT 1 FROM actAccountEntry WHERE codType = 4").isEmpty());
}

void tst_FormEquityAdjustment::adjustsTheQuarterInOneRequest()
{
    QVERIFY(newProcess(QDate(2021, 1, 1), QDate(2021, 3, 31)));
    QCOMPARE(field<DKForeignTextField>("xftStartExchangeRate")->currentValue(), QStringLiteral("2"));
    QCOMPARE(field<DKForeignTextField>("xftEndExchangeRate")->currentValue(), QStringLiteral("3"));
    _session->takeSentRequests();
    _form->window()->resize(900, 520);
    QTest::qWait(50);
    QVERIFY(ScreenshotTestSupport::save(_form->window(), "formequityadjustment.png"));
    QVERIFY(_session->accept(_form));

    // The factors 2 and 2.2 of one UFV in Bs enter the query as numbers, the
    // currencies quoted; the equity accounts as whole numbers.
    const QStringList sent = _session->takeSentRequests();
    const QString query = sent.filter("SELAccounts").value(0);
    QVERIFY2(query.contains("SUM((T3.fldCredit * 2.2 / 2) - T3.fldCredit) - SUM((T3.fldDebit * 2.2 / 2) - T3.fldDebit)"),
             qPrintable(query));
    QVERIFY2(query.contains("T5.codBaseCurrency= '1' AND T5.codTargetCurrency = '3'"), qPrintable(query));
    QVERIFY(query.contains("T1.pkyAccount IN (321,323)"));

    // One request: the process, the entry with its lines, and the link.
    QString request;
    for (auto it = sent.crbegin(); it != sent.crend(); ++it) {
        if (it->contains("<RuradaDBInsert")) {
            request = *it;
            break;
        }
    }
    QCOMPARE(request.count("<ActionRequest"), 1);
    QVERIFY(request.contains("<Table>actEquityAdjustment</Table>"));
    QVERIFY(request.contains("<Table>actAccountEntryDetail</Table>"));
    QVERIFY(request.contains("EQA--2021-03-31"));
    QVERIFY(request.contains("LID - actEquityAdjustment - 0"));

    QCOMPARE(processes(), QStringList{"2021-01-01|2021-03-31|2|3|" +
                                      _session->rows("SELECT MAX(pkyAccountEntry) FROM actAccountEntry").value(0)});
    const QStringList entry = _session->rows(
        "SELECT pkyAccountEntry || '|' || fldTransactionNumber || '|' || fldDocumentNumber || '|' || fldDate || '|' "
        "|| codType || '|' || codExchangeRate || '|' || fldParentComponent FROM actAccountEntry WHERE codType = 4");
    QCOMPARE(entry.size(), 1);
    const QStringList head = entry.first().split('|');
    QCOMPARE(head.mid(1), (QStringList{"2021030000042", "EQA--2021-03-31", "2021-03-31", "4", "3",
                                       "FormEquityAdjustment"}));
    QCOMPARE(_session->rows("SELECT txtDescription FROM actAccountEntry WHERE codType = 4").join('\n'),
             QStringLiteral("Generado automáticamente por el proceso de ajuste de patrimonio: 2021-03-31\n"
                            "Primer trimestre"));
    // Capital +100 and reserves -20: the adjustment account takes 80 on
    // the credit side, the inflation expense 80 on the debit side.
    QCOMPARE(_session->rows(QStringLiteral("SELECT codAccount || '|' || printf('%g', fldDebit) || '|' || "
                                           "printf('%g', fldCredit) FROM actAccountEntryDetail "
                                           "WHERE codAccountEntry = %1 ORDER BY codAccount")
                                .arg(head.value(0))),
             (QStringList{"322|0|80", "512|80|0"}));
    QVERIFY(ScreenshotTestSupport::save(_form->window(), "formequityadjustment-saved.png"));
}

void tst_FormEquityAdjustment::aProcessEndingOnTheStartDateBlocksTheNext()
{
    QVERIFY(newProcess(QDate(2021, 3, 31), QDate(2021, 3, 31)));
    _logged = _session->host().logEntries().size();
    QVERIFY(!_session->accept(_form));
    QVERIFY(logged("Ya existe un proceso cuya fecha final es mayor o igual a la fecha inicial de este proceso."));
    QCOMPARE(processes().size(), 1);
}

QTEST_MAIN(tst_FormEquityAdjustment)
#include "tst_formequityadjustment.moc"
