#include "DKDateField.h"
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

// The inflation adjustment against the stand-in server over real TCP, on
// the test records of the first quarter of 2021: the accounts marked for
// the adjustment, accumulated results debited 300 and this year's credited
// 50, revalued by the inflation currency going from 2 Bs to 2.2 Bs; the
// inflation account balances the entry. Lines of an annulled entry and of
// April take no part.
class tst_FormInflationAdjustment : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void adjustsTheQuarterInOneRequest();
    void aProcessEndingOnTheStartDateBlocksTheNext();

private:
    template <class Widget>
    Widget* field(const QString& name) const
    {
        return _form->findChild<Widget*>(name);
    }
    bool newProcess(const QDate& start, const QDate& end);
    bool logged(const QString& message) const;
    QStringList processes() const;

    std::unique_ptr<NKEntryTestSession> _session;
    NKComponentBase* _form = nullptr;
    int _logged = 0;
};

void tst_FormInflationAdjustment::initTestCase()
{
    _session = std::make_unique<NKEntryTestSession>(
        QStringList{"FormInflationAdjustment", "FormAccountEntry", "FormAccountEntryDetail", "FormExchangeRate",
                    "FormExchangeRateDetail", "FormExchangeRateSalesDetail", "FormAccountEntryDetailCC",
                    "FormFiscalMonth", "FormAccount", "FormAccountStructure", "FormAccountingConfig",
                    "FormAccountCostCenterType", "FormCostCenter"},
        QStringList{QStringLiteral(ACCOUNTING_RECORDS_DIR), QStringLiteral(ENTRY_RECORDS_DIR),
                    QStringLiteral(PROCESS_RECORDS_DIR)});
    QString error;
    QVERIFY2(_session->start(&error), qPrintable(error));
    _form = _session->form("FormInflationAdjustment");
    QVERIFY(_form);
    _form->activate();
    QVERIFY(QTest::qWaitFor([this] { return _form->initComplete(); }, answerTimeoutMs));
    NKComponentBase* config = _session->form("FormAccountingConfig");
    QVERIFY(config);
    config->activate();
    QVERIFY(QTest::qWaitFor([config] { return config->initComplete(); }, answerTimeoutMs));
}

void tst_FormInflationAdjustment::cleanupTestCase()
{
    _form = nullptr;
    _session.reset();
}

bool tst_FormInflationAdjustment::newProcess(const QDate& start, const QDate& end)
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

bool tst_FormInflationAdjustment::logged(const QString& message) const
{
    for (const auto& entry : _session->host().logEntries().mid(_logged)) {
        if (entry.first == message)
            return true;
    }
    return false;
}

QStringList tst_FormInflationAdjustment::processes() const
{
    return _session->rows("SELECT fldStartDate || '|' || fldEndDate || '|' || COALESCE(codStartExchangeRate, '') "
                          "|| '|' || COALESCE(codEndExchangeRate, '') || '|' || COALESCE(codAccountEntry, '') "
                          "FROM actInflationAdjustment ORDER BY pkyInflationAdjustment");
}

void tst_FormInflationAdjustment::adjustsTheQuarterInOneRequest()
{
    QVERIFY(newProcess(QDate(2021, 1, 1), QDate(2021, 3, 31)));
    _form->window()->resize(900, 520);
    QTest::qWait(50);
    QVERIFY(ScreenshotTestSupport::save(_form->window(), "forminflationadjustment.png"));
    _session->takeSentRequests();
    QVERIFY(_session->accept(_form));

    // Debit before credit: the balance of an asset that grew is debited.
    const QStringList sent = _session->takeSentRequests();
    const QString query = sent.filter("SELAccounts").value(0);
    QVERIFY2(query.contains("SUM((T3.fldDebit * 2.2 / 2) - T3.fldDebit) - SUM((T3.fldCredit * 2.2 / 2) - T3.fldCredit)"),
             qPrintable(query));
    QVERIFY(query.contains("T1.fldForInflationAdjustment = 1"));
    QString request;
    for (auto it = sent.crbegin(); it != sent.crend(); ++it) {
        if (it->contains("<RuradaDBInsert")) {
            request = *it;
            break;
        }
    }
    QCOMPARE(request.count("<ActionRequest"), 1);
    QVERIFY(request.contains("<Table>actInflationAdjustment</Table>"));
    QVERIFY(request.contains("<Table>actAccountEntryDetail</Table>"));
    QVERIFY(request.contains("LID - actInflationAdjustment - 0"));

    const QStringList entry = _session->rows(
        "SELECT pkyAccountEntry || '|' || fldDocumentNumber || '|' || fldDate || '|' || codType || '|' "
        "|| fldParentComponent || '|' || txtDescription FROM actAccountEntry WHERE codType = 4");
    QCOMPARE(entry.size(), 1);
    const QStringList head = entry.first().split('|');
    QCOMPARE(head.mid(1), (QStringList{"INA--2021-03-31", "2021-03-31", "4", "FormInflationAdjustment",
                                       "Generado automáticamente por el proceso de ajuste por inflación: "
                                       "2021-03-31\nPrimer trimestre"}));
    QCOMPARE(processes(), QStringList{"2021-01-01|2021-03-31|2|3|" + head.value(0)});
    // Accumulated results +30, this year's -5: the inflation account takes
    // the opposite of their sum, 25 on the credit side.
    QCOMPARE(_session->rows(QStringLiteral("SELECT codAccount || '|' || printf('%g', fldDebit) || '|' || "
                                           "printf('%g', fldCredit) FROM actAccountEntryDetail "
                                           "WHERE codAccountEntry = %1 ORDER BY codAccount")
                                .arg(head.value(0))),
             (QStringList{"311|30|0", "312|0|5", "512|0|25"}));
}

void tst_FormInflationAdjustment::aProcessEndingOnTheStartDateBlocksTheNext()
{
    QVERIFY(newProcess(QDate(2021, 3, 31), QDate(2021, 3, 31)));
    _logged = _session->host().logEntries().size();
    QVERIFY(!_session->accept(_form));
    QVERIFY(logged("Ya existe un proceso cuya fecha final es mayor o igual a la fecha inicial de este proceso."));
    QCOMPARE(processes().size(), 1);
}

QTEST_MAIN(tst_FormInflationAdjustment)
#include "tst_forminflationadjustment.moc"
