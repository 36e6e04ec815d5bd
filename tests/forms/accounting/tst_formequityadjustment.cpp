#include "DKForeignTextField.h"
#include "DKTextField.h"
#include "NKComponentBase.h"
#include "NKEntryTestSession.h"
#include "NKItemRoles.h"
#include "NKProcessSteps.h"
#include "NKTestButtons.h"
#include "NKTestMessageBoxes.h"
#include "NKTestServerSession.h"
#include "ScreenshotTestSupport.h"

#include <QAbstractButton>
#include <QStandardItemModel>

#include <QtTest>

#include <memory>

// The equity adjustment against the stand-in server over real TCP, on the
// test records of the first quarter of 2021: capital paid in (credit 1000)
// and a reserve used (debit 200) revalued by the inflation currency going
// from 2 Bs to 2.2 Bs, both equity accounts adjusted on the capital
// adjustment account against the inflation expense. The period checks and
// a missing rate table stop the save before anything is written; after a
// refused save the entry is taken as the user mended it. The
// process is annulled with its own entry, whatever entry the entry form
// shows.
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
    void aFailedPastQueryStopsTheSave();
    // Last: the process goes.
    void annulmentTakesItsOwnEntryWhateverIsShown();

private:
    std::unique_ptr<NKEntryTestSession> _session;
    std::unique_ptr<NKProcessSteps> _steps;
    NKComponentBase* _form = nullptr;
};

void tst_FormEquityAdjustment::initTestCase()
{
    QString error;
    _session = NKProcessSteps::startSession("FormEquityAdjustment", "processmodules", &error);
    QVERIFY2(_session, qPrintable(error));
    _steps = std::make_unique<NKProcessSteps>(*_session);
    _form = _session->form("FormEquityAdjustment");
    QVERIFY(_steps->open(_form));
}

void tst_FormEquityAdjustment::cleanupTestCase()
{
    _form = nullptr;
    _steps.reset();
    _session.reset();
}

void tst_FormEquityAdjustment::refusedPeriods_data()
{
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QDate>("end");
    QTest::addColumn<QString>("message");
    QTest::newRow("end before start") << QDate(2021, 3, 31) << QDate(2021, 1, 1)
                                      << "La fecha final no puede ser menor a la fecha inicial";
    QTest::newRow("closed month") << QDate(2021, 4, 1) << QDate(2021, 4, 30) << "Fecha no autorizada";
    // No rate table on or before the start: no factor, nothing booked (the
    // rate table of the date before must not stand in for it).
    QTest::newRow("no initial rate") << QDate(2020, 6, 1) << QDate(2021, 1, 31)
                                     << "No se encontró el tipo de cambio de la moneda de inflación al inicio y al "
                                        "final del periodo";
}

void tst_FormEquityAdjustment::refusedPeriods()
{
    QFETCH(QDate, start);
    QFETCH(QDate, end);
    QFETCH(QString, message);
    QVERIFY(_steps->refusesPeriod(_form, start, end));
    QVERIFY2(_steps->loggedSinceMark(message), qPrintable(message));
    QVERIFY(_steps->periodProcesses("actEquityAdjustment").isEmpty());
    QVERIFY(_session->rows("SELECT 1 FROM actAccountEntry WHERE codType = 4").isEmpty());
}

void tst_FormEquityAdjustment::adjustsTheQuarterInOneRequest()
{
    QVERIFY(_steps->newPeriod(_form, QDate(2021, 1, 1), QDate(2021, 3, 31)));
    QCOMPARE(_form->findChild<DKForeignTextField*>("xftStartExchangeRate")->currentValue(), QStringLiteral("2"));
    QCOMPARE(_form->findChild<DKForeignTextField*>("xftEndExchangeRate")->currentValue(), QStringLiteral("3"));
    _form->window()->resize(900, 520);
    QTest::qWait(50);
    QVERIFY(ScreenshotTestSupport::save(_form->window(), "formequityadjustment.png"));
    // The server refuses the process once: nothing lands, and the entry the
    // save generated waits in the entry form. The user mends its
    // description there and accepts again: the entry is taken as mended,
    // not made anew from the same period.
    QVERIFY(_session->refuseOnce("actEquityAdjustment", NKTestServerSession::Insert));
    QVERIFY(_session->accept(_form));
    QVERIFY(_session->rows("SELECT 1 FROM actAccountEntry WHERE codType = 4").isEmpty());
    QVERIFY(_steps->periodProcesses("actEquityAdjustment").isEmpty());
    QTRY_VERIFY(_form->findChild<QAbstractButton*>("pbtAccept")->isEnabled());
    const QString refused = NKProcessSteps::saveRequest(_session->takeSentRequests());
    QVERIFY2(refused.contains("<Table>actAccountEntryDetail</Table>"), qPrintable(refused));
    auto* entryDescription = _session->form("FormAccountEntry")->findChild<DKTextField*>("xtfDescription");
    QVERIFY(entryDescription);
    entryDescription->setFocus();
    QTest::keyClick(entryDescription, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(entryDescription, " (revisado)");
    _session->takeSentRequests();
    QVERIFY(_session->accept(_form));

    // The factors 2 and 2.2 of one UFV in Bs enter the query as numbers, the
    // currencies quoted, the equity accounts as whole numbers.
    const QStringList sent = _session->takeSentRequests();
    const QString query = sent.filter("SELAccounts").value(0);
    QVERIFY2(query.contains("SUM((T3.fldCredit * 2.2 / 2) - T3.fldCredit) - SUM((T3.fldDebit * 2.2 / 2) - T3.fldDebit)"),
             qPrintable(query));
    QVERIFY2(query.contains("T5.codBaseCurrency= '1' AND T5.codTargetCurrency = '3'"), qPrintable(query));
    QVERIFY(query.contains("T1.pkyAccount IN (321,323)"));

    // One request: the process, the entry with its lines, and the link.
    const QString request = NKProcessSteps::saveRequest(sent);
    QCOMPARE(request.count("<ActionRequest"), 1);
    QVERIFY(request.contains("<Table>actEquityAdjustment</Table>"));
    QVERIFY(request.contains("<Table>actAccountEntryDetail</Table>"));
    QVERIFY(request.contains("LID - actEquityAdjustment - 0"));

    const QStringList entry = _session->rows(
        "SELECT pkyAccountEntry || '|' || fldTransactionNumber || '|' || fldDocumentNumber || '|' || fldDate || '|' "
        "|| codType || '|' || codExchangeRate || '|' || fldParentComponent FROM actAccountEntry WHERE codType = 4");
    QCOMPARE(entry.size(), 1);
    const QStringList head = entry.first().split('|');
    QCOMPARE(head.mid(1), (QStringList{"2021030000042", "EQA--2021-03-31", "2021-03-31", "4", "3",
                                       "FormEquityAdjustment"}));
    QCOMPARE(_session->rows("SELECT txtDescription FROM actAccountEntry WHERE codType = 4").join('\n'),
             QStringLiteral("Generado automáticamente por el proceso de ajuste de patrimonio: 2021-03-31\n"
                            "Primer trimestre (revisado)"));
    QCOMPARE(_steps->periodProcesses("actEquityAdjustment"), QStringList{"2021-01-01|2021-03-31|2|3|" + head.value(0)});
    // Capital +100 and reserves -20: the adjustment account takes 80 on
    // the credit side, the inflation expense 80 on the debit side.
    QCOMPARE(_steps->entryLines("e.codType = 4"), (QStringList{"322|0|80", "512|80|0"}));
}

void tst_FormEquityAdjustment::aProcessEndingOnTheStartDateBlocksTheNext()
{
    QVERIFY(_steps->storedPeriod(_form, QDate(2021, 1, 1), QDate(2021, 3, 31)));
    QVERIFY(_steps->refusesPeriod(_form, QDate(2021, 3, 31), QDate(2021, 3, 31)));
    QVERIFY(_steps->loggedSinceMark(
        "Ya existe un proceso cuya fecha final es mayor o igual a la fecha inicial de este proceso."));
    QCOMPARE(_steps->periodProcesses("actEquityAdjustment").size(), 1);
}

// Without the answer nothing says the period is free.
void tst_FormEquityAdjustment::aFailedPastQueryStopsTheSave()
{
    QVERIFY(_steps->storedPeriod(_form, QDate(2021, 1, 1), QDate(2021, 3, 31)));
    QVERIFY(_steps->newPeriod(_form, QDate(2021, 4, 1), QDate(2021, 5, 31)));
    _session->rows("ALTER TABLE actEquityAdjustment RENAME TO actHiddenAdjustment");
    _steps->markLog();
    const bool saved = _session->accept(_form);
    _session->rows("ALTER TABLE actHiddenAdjustment RENAME TO actEquityAdjustment");
    QVERIFY(!saved);
    QVERIFY(_steps->loggedSinceMark("Error en el query de SELPast."));
    QCOMPARE(_steps->periodProcesses("actEquityAdjustment").size(), 1);
}

void tst_FormEquityAdjustment::annulmentTakesItsOwnEntryWhateverIsShown()
{
    QVERIFY(_steps->storedPeriod(_form, QDate(2021, 1, 1), QDate(2021, 3, 31)));
    const QStringList process =
        _session->rows("SELECT pkyEquityAdjustment || '|' || codAccountEntry FROM actEquityAdjustment").value(0).split('|');
    QCOMPARE(process.size(), 2);
    const QString ownEntry = process.at(1);
    const auto enabled = [this](const QString& table, const QString& condition) {
        return _session->rows(QString("SELECT sysEnabled FROM %1 WHERE %2 ORDER BY 1").arg(table, condition));
    };
    // The entry form shows entry 901, the capital paid in, with its lines.
    NKComponentBase* entries = _session->form("FormAccountEntry");
    NKComponentBase* entryLines = _session->form("FormAccountEntryDetail");
    QVERIFY(entries && entryLines);
    QVERIFY(_steps->open(entries));
    QVERIFY(NKTestServerSession::edit(entries, "901"));
    QTRY_VERIFY(!entryLines->storedLinesPending());
    QStringList shown;
    const QStandardItemModel* lines = entryLines->componentObjectModel();
    for (int row = 0; row < lines->rowCount(); ++row)
        shown << (lines->item(row, 0) ? lines->item(row, 0)->data(NKItemRoles::ValueRole).toString() : QString());
    QVERIFY2(shown.contains("9011") && shown.contains("9012"), qPrintable(shown.join(',')));

    // The process is annulled as the user does it, from its own record.
    QVERIFY(NKTestServerSession::edit(_form, process.at(0)));
    NKTestMessageBoxes boxes;
    boxes.answer(QMessageBox::Ok);
    QVERIFY(NKTestButtons::pressAnnul(_form));
    QTRY_COMPARE_WITH_TIMEOUT(enabled("actEquityAdjustment", "pkyEquityAdjustment = " + process.at(0)),
                              QStringList{"0"}, 20000);
    // Its own entry goes with it, every line of it; entry 901 stays.
    QCOMPARE(enabled("actAccountEntry", "pkyAccountEntry = " + ownEntry), QStringList{"0"});
    QCOMPARE(enabled("actAccountEntryDetail", "codAccountEntry = " + ownEntry), (QStringList{"0", "0"}));
    QCOMPARE(enabled("actAccountEntry", "pkyAccountEntry = 901"), QStringList{"1"});
    QCOMPARE(enabled("actAccountEntryDetail", "codAccountEntry = 901"), (QStringList{"1", "1"}));
}

QTEST_MAIN(tst_FormEquityAdjustment)
#include "tst_formequityadjustment.moc"
