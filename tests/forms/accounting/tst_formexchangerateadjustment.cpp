#include "DKDateField.h"
#include "DKForeignComponent.h"
#include "DKForeignTextField.h"
#include "DKTextField.h"
#include "NKComponentBase.h"
#include "NKItemRoles.h"
#include "NKEntryTestSession.h"
#include "NKProcessSteps.h"
#include "QKSortFilterProxyModel.h"
#include "ScreenshotTestSupport.h"

#include <QProgressBar>
#include <QtTest>

#include <memory>

// The exchange-rate adjustment against the stand-in server over real TCP, on
// the dollar documents of May 2021 revalued at 7 Bs per dollar: a receivable
// booked 10.5 Bs short and a payable booked 4 Bs short give, from the top of
// the entry, the exchange-difference account credit 6.5, the payables
// credit 4 and the receivables debit 10.5. The documents of the other
// modules are counted and read without a difference (no check deposit of
// May: they are shown in June, with no account of checks configured). A failed count or
// module query, or a document in a currency the rates lack, stops the save
// before anything is written.
class tst_FormExchangeRateAdjustment : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void refusedPeriods_data();
    void refusedPeriods();
    void failedQueriesStopTheSave_data();
    void failedQueriesStopTheSave();
    void documentsThatCannotBeRevaluedStopTheSave();
    void adjustsTheMonthInOneRequest();
    void aProcessEndingOnTheStartDateBlocksTheNext();

private:
    QStringList adjustments() const;
    bool nothingSaved() const;
    // Each progress bar's value of that property (its maximum: the
    // documents counted).
    QMap<QString, int> progressOf(const QString& property) const;
    // The text of an element of a sent request, its entities read.
    static QString elementText(const QString& request, const QString& element);

    std::unique_ptr<NKEntryTestSession> _session;
    std::unique_ptr<NKProcessSteps> _steps;
    NKComponentBase* _form = nullptr;
};

void tst_FormExchangeRateAdjustment::initTestCase()
{
    QString error;
    _session = NKProcessSteps::startSession("FormExchangeRateAdjustment", "exchangemodules", &error,
                                            NKProcessSteps::exchangeAdjustmentForms());
    QVERIFY2(_session, qPrintable(error));
    _steps = std::make_unique<NKProcessSteps>(*_session);
    _form = _session->form("FormExchangeRateAdjustment");
    QVERIFY(_steps->open(_form));
}

void tst_FormExchangeRateAdjustment::cleanupTestCase()
{
    _form = nullptr;
    _steps.reset();
    _session.reset();
}

QStringList tst_FormExchangeRateAdjustment::adjustments() const
{
    return _session->rows("SELECT fldStartDate || '|' || fldEndDate || '|' || COALESCE(codExchangeRate, '') || '|' "
                          "|| COALESCE(codAccountEntry, '') FROM actExchangeRateAdjustment ORDER BY 1");
}

bool tst_FormExchangeRateAdjustment::nothingSaved() const
{
    return adjustments().isEmpty() && _session->rows("SELECT 1 FROM actAccountEntry WHERE codType = 4").isEmpty();
}

QMap<QString, int> tst_FormExchangeRateAdjustment::progressOf(const QString& property) const
{
    QMap<QString, int> progress;
    for (const QProgressBar* bar : _form->findChildren<QProgressBar*>())
        progress.insert(bar->objectName(), bar->property(qPrintable(property)).toInt());
    return progress;
}

QString tst_FormExchangeRateAdjustment::elementText(const QString& request, const QString& element)
{
    const QString open = "<" + element + ">";
    const int start = request.indexOf(open);
    if (start < 0)
        return QString();
    const int end = request.indexOf("</" + element + ">", start);
    QString text = request.mid(start + open.size(), end - start - open.size());
    text.replace("&lt;", "<").replace("&gt;", ">").replace("&apos;", "'").replace("&quot;", "\"");
    return text.replace("&amp;", "&");
}

void tst_FormExchangeRateAdjustment::refusedPeriods_data()
{
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QDate>("end");
    QTest::addColumn<QString>("message");
    QTest::newRow("end before start") << QDate(2021, 5, 31) << QDate(2021, 5, 1)
                                      << "La fecha final no puede ser menor a la fecha inicial";
    QTest::newRow("closed month") << QDate(2021, 4, 1) << QDate(2021, 4, 30) << "Fecha no autorizada";
}

void tst_FormExchangeRateAdjustment::refusedPeriods()
{
    QFETCH(QDate, start);
    QFETCH(QDate, end);
    QFETCH(QString, message);
    QVERIFY(_steps->refusesPeriod(_form, start, end));
    QVERIFY2(_steps->loggedSinceMark(message), qPrintable(message));
    QVERIFY(nothingSaved());
}

// A query that fails leaves out documents: no entry from partial data.
void tst_FormExchangeRateAdjustment::failedQueriesStopTheSave_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("message");
    QTest::newRow("count") << "ptcPettyCashMovement" << "Error en el query FormExchangeRateAdjustment::SELRecordCount";
    QTest::newRow("receivables") << "colAccountsReceivableConcept" << "Error en el query SELAcrRec";
}

void tst_FormExchangeRateAdjustment::failedQueriesStopTheSave()
{
    QFETCH(QString, table);
    QFETCH(QString, message);
    QVERIFY(_steps->newPeriod(_form, QDate(2021, 6, 1), QDate(2021, 6, 30)));
    _session->rows(QString("ALTER TABLE %1 RENAME TO stnHiddenTable").arg(table));
    _steps->markLog();
    const bool saved = _session->accept(_form);
    _session->rows(QString("ALTER TABLE stnHiddenTable RENAME TO %1").arg(table));
    QVERIFY(!saved);
    QVERIFY2(_steps->loggedSinceMark(message), qPrintable(message));
    QVERIFY(nothingSaved());
}

// Converted at no rate, the whole receivable would be booked as a
// difference; a deposit counted by its dollar account but with no account
// of checks to look for would be left out.
void tst_FormExchangeRateAdjustment::documentsThatCannotBeRevaluedStopTheSave()
{
    QVERIFY(_steps->refusesPeriod(_form, QDate(2021, 6, 1), QDate(2021, 6, 30)));
    QVERIFY(_steps->loggedSinceMark(
        "No existe el tipo de cambio de la moneda 4 a la fecha final: no se ajusta la cuenta 113"));
    QVERIFY(_steps->loggedSinceMark(
        "No es posible ajustar los documentos del query SELChkDep: no está configurada la cuenta de cheques"));
    QCOMPARE(progressOf("maximum").value("pgbAccountsReceivable"), 1);
    QCOMPARE(progressOf("maximum").value("pgbDepositCheck"), 1);
    QVERIFY(nothingSaved());
}

void tst_FormExchangeRateAdjustment::adjustsTheMonthInOneRequest()
{
    QVERIFY(_steps->newPeriod(_form, QDate(2021, 5, 1), QDate(2021, 5, 31)));
    QCOMPARE(_form->findChild<DKForeignTextField*>("xftExchangeRate")->currentValue(), QStringLiteral("4"));
    _session->takeSentRequests();
    _steps->markLog();
    QVERIFY(_session->accept(_form));

    // One count for the eleven modules, in their order; dates and the base
    // currency as literals; the expense sheets counted whoever made them.
    const QStringList sent = _session->takeSentRequests();
    const QString count = sent.filter("SELRecordCount").value(0);
    QCOMPARE(elementText(count, "From"), QStringLiteral("ptcPettyCashMovement"));
    const QString countWhere = elementText(count, "Where");
    const QStringList unions = countWhere.split(" UNION ALL ");
    QCOMPARE(unions.value(0), QStringLiteral("ISNULL(fldParentComponent) AND fldDate >= '2021-05-01' AND fldDate <= "
                                             "'2021-05-31' AND codCurrency <> '1' AND sysEnabled = 1 AND "
                                             "sysAuthorized = 1"));
    QCOMPARE(unions.value(8), QStringLiteral("SELECT COUNT(*) FROM pchPayrollExpenses WHERE fldDate >= '2021-05-01' "
                                             "AND fldDate <= '2021-05-31' AND codCurrency <> '1' AND sysEnabled = 1 "
                                             "AND sysAuthorized = 1"));
    QCOMPARE(unions.value(9), QStringLiteral("SELECT COUNT(*) FROM tryCheckDeposit AS T1, tryBankDetail AS T2 WHERE "
                                             "T1.fldDate >= '2021-05-01' AND T1.fldDate <= '2021-05-31' AND "
                                             "T2.codCurrency <> '1' AND T1.codBankAccount = T2.pkyBankDetail AND "
                                             "T1.sysEnabled = 1 AND T1.sysAuthorized = 1"));
    QCOMPARE(unions.value(10), QStringLiteral("SELECT COUNT(*) FROM slsSalesNote WHERE fldDate >= '2021-05-01' AND "
                                              "fldDate <= '2021-05-31' AND codCurrency <> '1' AND sysEnabled = 1 AND "
                                              "sysAuthorized = 1"));

    // Only the modules with documents are asked; the petty cash's one
    // account goes in as a literal.
    QVERIFY(sent.filter("SELChkDep").isEmpty());
    const QString pettyCash = elementText(sent.filter("SELPtcMov").value(0), "Where");
    QCOMPARE(pettyCash, QStringLiteral("ISNULL(T1.fldParentComponent) AND T1.fldDate >= '2021-05-01' AND T1.fldDate <= "
                                       "'2021-05-31' AND T1.codCurrency <> '1' AND T1.codAccountEntry = "
                                       "T2.codAccountEntry AND T2.codAccount = '111' AND T1.sysEnabled = 1 AND "
                                       "T1.sysAuthorized"));
    for (const QString name :
         {"SELBankMov", "SELEarlyPay", "SELEarlyCol", "SELCollection", "SELPayment", "SELPayExp", "SELSlsNote"})
        QVERIFY2(!_steps->loggedSinceMark("Error en el query " + name), qPrintable(name));
    const QMap<QString, int> expected{{"pgbPettyCashMovement", 1}, {"pgbBankMovement", 1},
                                      {"pgbAccountsReceivable", 1}, {"pgbAccountsPayable", 1},
                                      {"pgbEarlyPayment", 1},       {"pgbEarlyCollection", 1},
                                      {"pgbCollection", 1},         {"pgbPayment", 1},
                                      {"pgbPayrollExpenses", 1},    {"pgbDepositCheck", 0},
                                      {"pgbSalesNote", 2}};
    QCOMPARE(progressOf("maximum"), expected);

    // One request: the process, the entry with its lines, and the link.
    const QString request = NKProcessSteps::saveRequest(sent);
    QCOMPARE(request.count("<ActionRequest"), 1);
    QVERIFY(request.contains("<Table>actExchangeRateAdjustment</Table>"));
    QVERIFY(request.contains("<Table>actAccountEntryDetail</Table>"));
    QVERIFY(request.contains("LID - actExchangeRateAdjustment - 0"));
    // From the top: the exchange-difference account, then the accounts by
    // descending key.
    const int exchangeLine = request.indexOf("|'513'|");
    const int payablesLine = request.indexOf("|'211'|");
    const int receivablesLine = request.indexOf("|'113'|");
    QVERIFY2(exchangeLine > 0 && exchangeLine < payablesLine && payablesLine < receivablesLine, qPrintable(request));

    const QStringList entry = _session->rows(
        "SELECT pkyAccountEntry || '|' || fldTransactionNumber || '|' || fldDocumentNumber || '|' || fldDate || '|' "
        "|| codType || '|' || codExchangeRate || '|' || fldParentComponent FROM actAccountEntry WHERE codType = 4");
    QCOMPARE(entry.size(), 1);
    const QStringList head = entry.first().split('|');
    QCOMPARE(head.mid(1), (QStringList{"2021050000000", "ERA--2021-05-31", "2021-05-31", "4", "4",
                                       "FormExchangeRateAdjustment"}));
    QCOMPARE(_session->rows("SELECT txtDescription FROM actAccountEntry WHERE codType = 4").join('\n'),
             QStringLiteral("Generado automáticamente al ajusto x tipo de cambio a fecha : 2021-05-31"));
    QCOMPARE(adjustments(), QStringList{"2021-05-01|2021-05-31|4|" + head.value(0)});
    // Receivables +10.5 and payables -4; the balance of 6.5 on the
    // exchange-difference account; debits equal credits.
    QCOMPARE(_steps->entryLines("e.codType = 4"), (QStringList{"113|10.5|0", "211|0|4", "513|0|6.5"}));


    // The stored adjustment reloads read-only, its entry reachable.
    const QString key = _session->rows("SELECT pkyExchangeRateAdjustment FROM actExchangeRateAdjustment").value(0);
    QKSortFilterProxyModel* search = _form->componentSearchModel();
    QVERIFY(QTest::qWaitFor(
        [&] {
            for (int row = 0; row < search->rowCount(); ++row) {
                if (search->index(row, 0).data(NKItemRoles::ValueRole).toString() == key) {
                    _form->editSetupFromIndex(search->index(row, 0));
                    return true;
                }
            }
            return false;
        },
        20000));
    QCOMPARE(_form->componentCurrentAction(), int(NKComponentBase::Editing));
    QCOMPARE(_form->findChild<DKDateField*>("xdfStartDate")->date(), QDate(2021, 5, 1));
    QCOMPARE(_form->findChild<DKDateField*>("xdfEndDate")->date(), QDate(2021, 5, 31));
    QCOMPARE(_form->findChild<DKForeignTextField*>("xftExchangeRate")->currentValue(), QStringLiteral("4"));
    QCOMPARE(_form->findChild<DKForeignComponent*>("xfcAccountEntry")->currentValue(), head.value(0));
    QVERIFY(_form->findChild<DKForeignComponent*>("xfcAccountEntry")->isEnabled());
    QVERIFY(!_form->findChild<DKTextField*>("xtfDescription")->isEnabled());
    _form->window()->resize(620, 520);
    QTest::qWait(50);
    QVERIFY(ScreenshotTestSupport::save(_form->window(), "formexchangerateadjustment.png"));
}

// An adjustment's start on the end of an earlier one would revalue its
// last day twice.
void tst_FormExchangeRateAdjustment::aProcessEndingOnTheStartDateBlocksTheNext()
{
    QVERIFY(_steps->storedPeriod(_form, QDate(2021, 5, 1), QDate(2021, 5, 31)));
    QVERIFY(_steps->refusesPeriod(_form, QDate(2021, 5, 31), QDate(2021, 6, 30)));
    QVERIFY(_steps->loggedSinceMark(
        "Ya existe un proceso cuya fecha final es mayor o igual a la fecha inicial de este proceso."));
    QCOMPARE(adjustments().size(), 1);
}

QTEST_MAIN(tst_FormExchangeRateAdjustment)
#include "tst_formexchangerateadjustment.moc"
