/*
 * Holds the steps that tests of period processes share: starting a session with the needed forms,
 * opening the process form, entering and saving a period, and reading the outcome from the log,
 * the sent requests and the database. startSession() and open() come first; storedPeriod() and
 * refusesPeriod() then both fill the form through newPeriod(). An object keeps a reference to its
 * session, which has to outlive it, and a mark in the host's log.
 */
#include "NKProcessSteps.h"

#include "DKDateField.h"
#include "DKForeignTextField.h"
#include "DKTextField.h"
#include "FileTestSupport.h"
#include "NKComponentBase.h"
#include "NKEntryTestSession.h"
#include "NKTestMainWindow.h"

#include <QtTest>

#include <algorithm>

namespace {

constexpr int answerTimeoutMs = 20000;
// The status() of a rate field that is still looking for its key; newPeriod() waits until no rate
// field reports it.
constexpr int keySearching = 2;

// Accepts null, so the result of a form lookup can be passed straight in. The wait keeps the event
// loop running, which lets the server's answers arrive.
bool activated(NKComponentBase* form)
{
    if (!form)
        return false;
    form->activate();
    return QTest::qWaitFor([form] { return form->initComplete(); }, answerTimeoutMs);
}

} // namespace

NKProcessSteps::NKProcessSteps(NKEntryTestSession& session)
    : _session(session)
{
}

QStringList NKProcessSteps::sessionForms(const QString& processForm)
{
    return {processForm,
            QStringLiteral("FormAccountEntry"),
            QStringLiteral("FormAccountEntryDetail"),
            QStringLiteral("FormExchangeRate"),
            QStringLiteral("FormExchangeRateDetail"),
            QStringLiteral("FormExchangeRateSalesDetail"),
            QStringLiteral("FormAccountEntryDetailCC"),
            QStringLiteral("FormFiscalMonth"),
            QStringLiteral("FormAccount"),
            QStringLiteral("FormAccountStructure"),
            QStringLiteral("FormAccountingConfig"),
            QStringLiteral("FormAccountCostCenterType"),
            QStringLiteral("FormCostCenter")};
}

// Shares no name with the fixed ones of sessionForms(), so both lists can go into one session,
// which copies each plug-in once.
QStringList NKProcessSteps::exchangeAdjustmentForms()
{
    return {QStringLiteral("FormPettyCashConfig"),
            QStringLiteral("FormPettyCashMovement"),
            QStringLiteral("FormBankDetail"),
            QStringLiteral("FormBankMovement"),
            QStringLiteral("FormAccountsReceivable"),
            QStringLiteral("FormAccountsPayable"),
            QStringLiteral("FormEarlyPayment"),
            QStringLiteral("FormEarlyCollection"),
            QStringLiteral("FormCollection"),
            QStringLiteral("FormCollectionDetail"),
            QStringLiteral("FormPayment"),
            QStringLiteral("FormPaymentDetail"),
            QStringLiteral("FormPayrollExpenses"),
            QStringLiteral("FormCheckDeposit"),
            QStringLiteral("FormCheckDepositDetail"),
            QStringLiteral("FormCollectionRoute"),
            QStringLiteral("FormPaymentRoute"),
            QStringLiteral("FormAccountsReceivableConcept"),
            QStringLiteral("FormAccountsPayableConcept"),
            QStringLiteral("FormSalesNote")};
}

// recordsFolder is relative to the accounting tests' folder and is added after the two common
// record folders. On failure the half-started session is destroyed, error keeps the reason and the
// result is null.
std::unique_ptr<NKEntryTestSession> NKProcessSteps::startSession(const QString& processForm,
                                                                 const QString& recordsFolder, QString* error,
                                                                 const QStringList& otherForms)
{
    const QString records = FileTestSupport::sourcePath("tests/forms/accounting") + QLatin1Char('/');
    auto session = std::make_unique<NKEntryTestSession>(
        sessionForms(processForm) + otherForms,
        QStringList{records + QStringLiteral("modules"), records + QStringLiteral("entrymodules"),
                    records + recordsFolder});
    if (!session->start(error))
        return nullptr;
    return session;
}

bool NKProcessSteps::open(NKComponentBase* form)
{
    // The configuration form is made ready first; if that fails, the process form is not activated
    // at all.
    return activated(_session.form(QStringLiteral("FormAccountingConfig"))) && activated(form);
}

bool NKProcessSteps::newPeriod(NKComponentBase* form, const QDate& start, const QDate& end)
{
    if (!form->addCondition())
        return false;
    form->addSetup();
    auto* startDate = form->findChild<DKDateField*>(QStringLiteral("xdfStartDate"));
    auto* endDate = form->findChild<DKDateField*>(QStringLiteral("xdfEndDate"));
    auto* description = form->findChild<DKTextField*>(QStringLiteral("xtfDescription"));
    // The rate keys of the dates: xftStartExchangeRate and
    // xftEndExchangeRate, or the one xftExchangeRate.
    QList<DKForeignTextField*> rates;
    for (DKForeignTextField* field : form->findChildren<DKForeignTextField*>()) {
        if (field->objectName().endsWith(QLatin1String("ExchangeRate")))
            rates << field;
    }
    // Everything is looked up before the first value is set, so a form lacking one of these fields
    // is left without a partly entered period.
    if (!startDate || !endDate || !description || rates.isEmpty())
        return false;
    startDate->setDate(start);
    endDate->setDate(end);
    description->setPlainText(QStringLiteral("Primer trimestre"));
    // The wait ends once no rate field is searching, whether or not a rate was found; true
    // therefore does not promise a rate for both dates.
    return QTest::qWaitFor(
        [&] {
            return std::all_of(rates.cbegin(), rates.cend(),
                               [](const DKForeignTextField* rate) { return rate->status() != keySearching; });
        },
        answerTimeoutMs);
}

// Makes sure that exactly one such period is stored, and may be called again. A count of "0"
// enters and saves it, "1" is accepted as it is, and "2" gives false. A query without a result
// gives an empty text, which is neither, so nothing is saved and the result is false.
bool NKProcessSteps::storedPeriod(NKComponentBase* form, const QDate& start, const QDate& end)
{
    const QString stored = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE fldStartDate = '%2' AND fldEndDate = '%3'")
                               .arg(form->dbTable(), start.toString(Qt::ISODate), end.toString(Qt::ISODate));
    if (_session.rows(stored).value(0) == QLatin1String("0")
        && (!newPeriod(form, start, end) || !_session.accept(form)))
        return false;
    return _session.rows(stored).value(0) == QLatin1String("1");
}

bool NKProcessSteps::refusesPeriod(NKComponentBase* form, const QDate& start, const QDate& end)
{
    if (!newPeriod(form, start, end))
        return false;
    // Marked after the fields are filled, so that loggedSinceMark() sees only what the attempt to
    // save has logged. True says no more than that accept() failed; the message tells why.
    markLog();
    return !_session.accept(form);
}

void NKProcessSteps::markLog()
{
    // The mark is a count of entries: after 3 entries, mid(3) begins with the fourth.
    _logMark = _session.host().logEntries().size();
}

bool NKProcessSteps::loggedSinceMark(const QString& message) const
{
    for (const auto& entry : _session.host().logEntries().mid(_logMark)) {
        if (entry.first == message)
            return true;
    }
    return false;
}

// Gives the request only when there is exactly one; none and several both give an empty text, so a
// test also notices a double save.
QString NKProcessSteps::saveRequest(const QStringList& sent)
{
    const QStringList saves = sent.filter(QStringLiteral("<RuradaDBInsert"));
    return saves.size() == 1 ? saves.first() : QString();
}

QStringList NKProcessSteps::entryLines(const QString& entryCondition) const
{
    // A line reads account|debit|credit. The %g form drops trailing zeros, so 150.50 becomes
    // "150.5", and keeps six significant digits, so 1234567 would read "1.23457e+06".
    // QString::arg() replaces only numbered markers and leaves %g alone. The condition can use the
    // aliases d and e.
    return _session.rows(QStringLiteral("SELECT d.codAccount || '|' || printf('%g', d.fldDebit) || '|' || "
                                        "printf('%g', d.fldCredit) FROM actAccountEntryDetail d JOIN actAccountEntry e "
                                        "ON d.codAccountEntry = e.pkyAccountEntry WHERE %1 ORDER BY d.codAccount")
                             .arg(entryCondition));
}

QStringList NKProcessSteps::periodProcesses(const QString& table) const
{
    // In SQL, joining text with NULL gives NULL, so without COALESCE one unset key would blank the
    // whole line. A process without an entry ends in "|" instead. Sorting by column 1 sorts the
    // joined text, which begins with the start date.
    return _session.rows(QStringLiteral("SELECT fldStartDate || '|' || fldEndDate || '|' || "
                                        "COALESCE(codStartExchangeRate, '') || '|' || COALESCE(codEndExchangeRate, '') "
                                        "|| '|' || COALESCE(codAccountEntry, '') FROM %1 ORDER BY 1")
                             .arg(table));
}
