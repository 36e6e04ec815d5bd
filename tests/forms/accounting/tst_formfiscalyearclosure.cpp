#include "DKForeignComboField.h"
#include "DKForeignTextField.h"
#include "DKTextField.h"
#include "NKComponentBase.h"
#include "NKEntryTestSession.h"
#include "NKProcessSteps.h"
#include "ScreenshotTestSupport.h"

#include <QAbstractButton>
#include <QDateEdit>
#include <QtTest>

#include <memory>

namespace {

constexpr int answerTimeoutMs = 20000;

} // namespace

// The fiscal-year closing against the stand-in server over real TCP: the
// year April 2023 to March 2024, whose balance accounts end with cash 1500
// on the debit side and payables 2000 on the credit side, closes on
// 2024-04-01 with the balances against the results account (a debit of 500)
// and the transfer of the result to the accumulated results, both entries
// and the closing record in one request. A short year ends with its last
// month; a year without movements is not closed.
class tst_FormFiscalYearClosure : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void aShortYearWithoutMovementsIsNotClosed();
    void closesTheYearInOneRequest();
    void aFailedBalanceQueryStopsTheClosing();
    void aRefusedClosingKeepsTheMendedResultsEntry();

private:
    template <class Widget>
    Widget* field(const QString& name) const
    {
        return _form->findChild<Widget*>(name);
    }
    bool chooseYear(const QString& key);

    std::unique_ptr<NKEntryTestSession> _session;
    std::unique_ptr<NKProcessSteps> _steps;
    NKComponentBase* _form = nullptr;
};

void tst_FormFiscalYearClosure::initTestCase()
{
    QString error;
    _session = NKProcessSteps::startSession("FormFiscalYearClosure", "closuremodules", &error);
    QVERIFY2(_session, qPrintable(error));
    _steps = std::make_unique<NKProcessSteps>(*_session);
    _form = _session->form("FormFiscalYearClosure");
    QVERIFY(_steps->open(_form));
}

void tst_FormFiscalYearClosure::cleanupTestCase()
{
    _form = nullptr;
    _steps.reset();
    _session.reset();
}

bool tst_FormFiscalYearClosure::chooseYear(const QString& key)
{
    _form->addSetup();
    auto* year = field<DKForeignComboField>("xfcFiscalYear");
    if (!QTest::qWaitFor([year] { return year->count() > 0; }, answerTimeoutMs))
        return false;
    year->setCurrentValue(key);
    field<DKTextField>("xtfDescription")->setPlainText(QStringLiteral("Cierre anual"));
    auto* rate = field<DKForeignTextField>("xftExchangeRate");
    return year->currentValue() == key
        && QTest::qWaitFor([rate] { return rate->status() != 2 && !rate->currentValue().isEmpty(); },
                           answerTimeoutMs);
}

void tst_FormFiscalYearClosure::aShortYearWithoutMovementsIsNotClosed()
{
    _session->takeSentRequests();
    QVERIFY(chooseYear("4"));
    // The year's key travels as a quoted literal.
    const QStringList asked = _session->takeSentRequests().filter("SELFiscalMonth");
    const QString months = asked.isEmpty() ? QString() : asked.last();
    QVERIFY2(months.contains("codFiscalYear = '4' AND sysEnabled = 1"), qPrintable(months));
    // Three months: the year ends with the last of them.
    QCOMPARE(field<QDateEdit>("dedInitDate")->date(), QDate(2025, 4, 1));
    QCOMPARE(field<QDateEdit>("dedEndDate")->date(), QDate(2025, 6, 30));
    _steps->markLog();
    QVERIFY(!_session->accept(_form));
    QVERIFY(_steps->loggedSinceMark("No existen datos en la gestión !"));
    QVERIFY(_session->rows("SELECT 1 FROM actFiscalYearClosure").isEmpty());
}

void tst_FormFiscalYearClosure::closesTheYearInOneRequest()
{
    QVERIFY(chooseYear("2"));
    QCOMPARE(field<QDateEdit>("dedInitDate")->date(), QDate(2023, 4, 1));
    QCOMPARE(field<QDateEdit>("dedEndDate")->date(), QDate(2024, 3, 31));
    QCOMPARE(field<DKForeignTextField>("xftExchangeRate")->currentValue(), QStringLiteral("1"));
    _form->window()->resize(900, 520);
    QTest::qWait(50);
    QVERIFY(ScreenshotTestSupport::save(_form->window(), "formfiscalyearclosure.png"));
    _session->takeSentRequests();
    QVERIFY(_session->accept(_form));

    const QStringList sent = _session->takeSentRequests();
    const QString balances = sent.filter("SELCostCenter").value(0);
    QVERIFY2(balances.contains("T0.codAccount LIKE '1%' OR T0.codAccount LIKE '2%' OR T0.codAccount LIKE '3%'"),
             qPrintable(balances));
    QVERIFY(balances.contains("T1.fldDate &gt;= '2023-04-01' AND T1.fldDate &lt;= '2024-03-31'"));
    const QString request = NKProcessSteps::saveRequest(sent);
    QCOMPARE(request.count("<ActionRequest"), 1);
    QCOMPARE(request.count("<Table>actAccountEntry</Table>"), 2);
    QVERIFY(request.contains("<Table>actFiscalYearClosure</Table>"));

    const QStringList entries = _session->rows(
        "SELECT pkyAccountEntry || '|' || fldTransactionNumber || '|' || fldDocumentNumber || '|' || fldDate || '|' "
        "|| codType || '|' || codExchangeRate || '|' || fldParentComponent FROM actAccountEntry "
        "WHERE fldParentComponent = 'FormFiscalYearClosure' ORDER BY fldDocumentNumber");
    QCOMPARE(entries.size(), 2);
    const QStringList results = entries.at(0).split('|');
    const QStringList transfer = entries.at(1).split('|');
    // Numbered by the server from the closing month's sequence, the
    // transfer saved first.
    QCOMPARE(results.mid(1), (QStringList{"2024040000001", "FYC--2-1", "2024-04-01", "3", "1", "FormFiscalYearClosure"}));
    QCOMPARE(transfer.mid(1), (QStringList{"2024040000000", "FYC--2-2", "2024-04-01", "3", "1", "FormFiscalYearClosure"}));
    // Cash 1500 and payables -2000 booked as they stand: the results
    // account takes the debit of 500 that balances them, which the
    // transfer moves to the accumulated results.
    // Cash stands once per branch, each line wholly the branch's.
    QCOMPARE(_steps->entryLines("e.fldDocumentNumber = 'FYC--2-1'"),
             (QStringList{"111|600|0", "111|900|0", "211|0|2000", "312|500|0"}));
    QCOMPARE(_session->rows("SELECT d.codAccount || '|' || printf('%g', d.fldDebit) || '|' || c.codCostCenter || '|' "
                            "|| printf('%g', c.fldPercent) FROM actAccountEntryDetailCC c JOIN actAccountEntryDetail d "
                            "ON c.codAccountEntryDetail = d.pkyAccountEntryDetail JOIN actAccountEntry e "
                            "ON c.codAccountEntry = e.pkyAccountEntry WHERE e.fldDocumentNumber = 'FYC--2-1' "
                            "ORDER BY c.codCostCenter"),
             (QStringList{"111|900|10|100", "111|600|11|100"}));
    QCOMPARE(_steps->entryLines("e.fldDocumentNumber = 'FYC--2-2'"), (QStringList{"311|500|0", "312|0|500"}));
    QCOMPARE(_session->rows("SELECT txtDescription FROM actAccountEntry WHERE fldDocumentNumber = 'FYC--2-2'")
                 .join('\n'),
             QStringLiteral("Generado automáticamente por el cierre fiscal : FYC--2-2.\nCierre anual"));
    QCOMPARE(_session->rows("SELECT codFiscalYear || '|' || codExchangeRate || '|' || codAccountEntryStart || '|' "
                            "|| codAccountEntryEnd FROM actFiscalYearClosure"),
             (QStringList{QStringList{"2", "1", results.value(0), transfer.value(0)}.join('|')}));
}

// The balances read in part are no ground for a closing.
void tst_FormFiscalYearClosure::aFailedBalanceQueryStopsTheClosing()
{
    const int closings = _session->rows("SELECT 1 FROM actFiscalYearClosure").size();
    QVERIFY(chooseYear("2"));
    _session->rows("ALTER TABLE actAccountEntryDetailCC RENAME TO actHiddenShares");
    _steps->markLog();
    const bool saved = _session->accept(_form);
    _session->rows("ALTER TABLE actHiddenShares RENAME TO actAccountEntryDetailCC");
    QVERIFY(!saved);
    QVERIFY(_steps->loggedSinceMark("Error en el query de saldos de centros de costo"));
    QVERIFY(_steps->loggedSinceMark("No existen datos en la gestión !"));
    QCOMPARE(_session->rows("SELECT 1 FROM actFiscalYearClosure").size(), closings);
}

// The server refuses the closing once. The results entry, which the entry
// form still shows, is mended by the user, who accepts again: the closing
// and both its entries land once, the results entry as mended, each of the
// closing's links on its own entry.
void tst_FormFiscalYearClosure::aRefusedClosingKeepsTheMendedResultsEntry()
{
    const QStringList closingsBefore = _session->rows("SELECT pkyFiscalYearClosure FROM actFiscalYearClosure");
    QVERIFY(chooseYear("2"));
    QVERIFY(_session->refuseOnce(QStringLiteral("actFiscalYearClosure"), NKTestServerSession::Insert));
    QVERIFY(_session->accept(_form));
    QCOMPARE(_session->rows("SELECT pkyFiscalYearClosure FROM actFiscalYearClosure"), closingsBefore);
    const auto* accept = _form->findChild<QAbstractButton*>(QStringLiteral("pbtAccept"));
    QVERIFY(accept && accept->isEnabled());
    auto* description = _session->form("FormAccountEntry")->findChild<DKTextField*>("xtfDescription");
    QVERIFY(description);
    QCOMPARE(description->toPlainText(),
             QStringLiteral("Generado automáticamente por el cierre fiscal : FYC--2-1.\nCierre anual"));
    description->setPlainText(QStringLiteral("Cierre anual revisado por contabilidad"));
    QVERIFY(_session->accept(_form));
    const QStringList closings = _session->rows(
        "SELECT pkyFiscalYearClosure || '|' || codAccountEntryStart || '|' || codAccountEntryEnd FROM "
        "actFiscalYearClosure ORDER BY pkyFiscalYearClosure");
    QCOMPARE(closings.size(), closingsBefore.size() + 1);
    const QStringList closing = closings.last().split('|');
    const QStringList entries = _session->rows(
        QStringLiteral("SELECT pkyAccountEntry || '|' || fldDocumentNumber || '|' || txtDescription FROM "
                       "actAccountEntry WHERE cosComponentKey = '%1' ORDER BY fldDocumentNumber")
            .arg(closing.at(0)));
    QCOMPARE(entries,
             (QStringList{QStringList{closing.at(1), "FYC--2-1", "Cierre anual revisado por contabilidad"}.join('|'),
                          QStringList{closing.at(2), "FYC--2-2",
                                      "Generado automáticamente por el cierre fiscal : FYC--2-2.\nCierre anual"}
                              .join('|')}));
    QCOMPARE(_steps->entryLines(QStringLiteral("e.pkyAccountEntry = %1").arg(closing.at(1))),
             (QStringList{"111|600|0", "111|900|0", "211|0|2000", "312|500|0"}));
    QCOMPARE(_steps->entryLines(QStringLiteral("e.pkyAccountEntry = %1").arg(closing.at(2))),
             (QStringList{"311|500|0", "312|0|500"}));
}

QTEST_MAIN(tst_FormFiscalYearClosure)
#include "tst_formfiscalyearclosure.moc"
