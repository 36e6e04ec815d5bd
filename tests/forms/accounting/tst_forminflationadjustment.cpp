#include "NKComponentBase.h"
#include "NKEntryTestSession.h"
#include "NKProcessSteps.h"
#include "ScreenshotTestSupport.h"

#include <QtTest>

#include <memory>

// The inflation adjustment against the stand-in server over real TCP, on
// the test records of the first quarter of 2021: of the accounts marked for
// the adjustment, accumulated results were debited 300 and this year's
// credited 50, revalued by the inflation currency going from 2 Bs to
// 2.2 Bs; the inflation account balances the entry. Lines of an annulled
// entry and of April take no part.
class tst_FormInflationAdjustment : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void adjustsTheQuarterInOneRequest();
    void aProcessEndingOnTheStartDateBlocksTheNext();

private:
    std::unique_ptr<NKEntryTestSession> _session;
    std::unique_ptr<NKProcessSteps> _steps;
    NKComponentBase* _form = nullptr;
};

void tst_FormInflationAdjustment::initTestCase()
{
    QString error;
    _session = NKProcessSteps::startSession("FormInflationAdjustment", "processmodules", &error);
    QVERIFY2(_session, qPrintable(error));
    _steps = std::make_unique<NKProcessSteps>(*_session);
    _form = _session->form("FormInflationAdjustment");
    QVERIFY(_steps->open(_form));
}

void tst_FormInflationAdjustment::cleanupTestCase()
{
    _form = nullptr;
    _steps.reset();
    _session.reset();
}

void tst_FormInflationAdjustment::adjustsTheQuarterInOneRequest()
{
    QVERIFY(_steps->newPeriod(_form, QDate(2021, 1, 1), QDate(2021, 3, 31)));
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
    const QString request = NKProcessSteps::saveRequest(sent);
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
    QCOMPARE(_steps->periodProcesses("actInflationAdjustment"), QStringList{"2021-01-01|2021-03-31|2|3|" + head.value(0)});
    // Accumulated results +30, this year's -5: the inflation account takes
    // the opposite of their sum, 25 on the credit side.
    QCOMPARE(_steps->entryLines("e.codType = 4"), (QStringList{"311|30|0", "312|0|5", "512|0|25"}));
}

void tst_FormInflationAdjustment::aProcessEndingOnTheStartDateBlocksTheNext()
{
    QVERIFY(_steps->storedPeriod(_form, QDate(2021, 1, 1), QDate(2021, 3, 31)));
    QVERIFY(_steps->refusesPeriod(_form, QDate(2021, 3, 31), QDate(2021, 3, 31)));
    QVERIFY(_steps->loggedSinceMark(
        "Ya existe un proceso cuya fecha final es mayor o igual a la fecha inicial de este proceso."));
    QCOMPARE(_steps->periodProcesses("actInflationAdjustment").size(), 1);
}

QTEST_MAIN(tst_FormInflationAdjustment)
#include "tst_forminflationadjustment.moc"
