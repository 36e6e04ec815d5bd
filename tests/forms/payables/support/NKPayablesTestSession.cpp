/*
 * Assembles the forms and record folders that a payables test session starts with, and changes the
 * banking threshold of a session already running. The constructor only hands its lists to the base
 * class. setBankingThreshold needs the session started, because it writes to the database and then
 * has the treasury form read its record again.
 */
#include "NKPayablesTestSession.h"

#include "FileTestSupport.h"
#include "NKComponentBase.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// Empty parts are skipped, so an empty list gives no names instead of one blank form name: "A,,B"
// gives A and B.
QStringList names(const char* list)
{
    return QString::fromLatin1(list).split(QLatin1Char(','), Qt::SkipEmptyParts);
}

NKFormTestSession::StagedForms payablesForms()
{
    const QStringList forms{QStringLiteral("FormAccountsPayable"),     QStringLiteral("FormAccountsPayableDetail"),
                            QStringLiteral("FormExpensesConcept"),     QStringLiteral("FormRetentionDetail"),
                            QStringLiteral("FormRetentionType"),       QStringLiteral("FormCompany"),
                            QStringLiteral("FormPerson"),              QStringLiteral("FormAccount"),
                            QStringLiteral("FormAccountStructure"),    QStringLiteral("FormAccountingConfig"),
                            QStringLiteral("FormExchangeRate"),        QStringLiteral("FormExchangeRateDetail"),
                            QStringLiteral("FormFiscalMonth"),         QStringLiteral("FormDatabaseConfig"),
                            QStringLiteral("FormTransmissionPolicy"),  QStringLiteral("FormItemCategory"),
                            QStringLiteral("FormItem"),                QStringLiteral("FormPayment"),
                            QStringLiteral("FormPaymentDetail"),       QStringLiteral("FormEarlyPayment"),
                            QStringLiteral("FormAccountsReceivable"),  QStringLiteral("FormBankDetail"),
                            QStringLiteral("FormAccountEntry"),        QStringLiteral("FormAccountEntryDetail"),
                            QStringLiteral("FormAccountEntryDetailCC"), QStringLiteral("FormAccountCostCenterType"),
                            QStringLiteral("FormCostCenter"),          QStringLiteral("FormCheck"),
                            QStringLiteral("FormPettyCash"),           QStringLiteral("FormPettyCashMovement"),
                            QStringLiteral("FormSalesConfig"),         QStringLiteral("FormBankMovement"),
                            QStringLiteral("FormBankMovementTypeConcept"),
                            QStringLiteral("FormProductionProjection"), QStringLiteral("FormPurchasesLedger"),
                            QStringLiteral("FormTicket"),              QStringLiteral("FormTaxesConfig"),
                            QStringLiteral("FormImportDocument")};
    return {{QStringLiteral("DolvanComponents"),
             forms + names(STANDIN_PAYABLES_FORMS) + names(STANDIN_DOCUMENTS_FORMS) + names(STANDIN_SALESNOTE_FORMS)
                 + names(STANDIN_SALES_FORMS) + names(STANDIN_PURCHASES_FORMS) + names(STANDIN_ACCOUNTING_FORMS)
                 + names(STANDIN_OUTSIDE_FORMS) + names(STANDIN_PRODUCTION_FORMS) + names(STANDIN_ADMINISTRATION_FORMS)
                 + names(STANDIN_INVENTORY_FORMS) + names(STANDIN_TREASURY_FORMS)
                 + names(STANDIN_TAXLEDGERS_FORMS)}};
}

} // namespace

// The payables' own records come first, then the caller's folders in their order. Names in leftOut
// are not taken out of the list here but passed on beside it.
NKPayablesTestSession::NKPayablesTestSession(const QStringList& leftOut, const QStringList& recordFolders)
    : NKFormTestSession(payablesForms(),
                        QStringList{FileTestSupport::sourcePath("tests/forms/payables/modules")} + recordFolders, leftOut)
{
}

// The threshold goes into the SQL unquoted, so it must be written as a number with a decimal
// point. When the result is false, the stored value may already have changed.
bool NKPayablesTestSession::setBankingThreshold(const QString& threshold)
{
    rows(QStringLiteral("UPDATE tryTreasuryConfig SET fldBankingThreshold = %1").arg(threshold));
    NKComponentBase* treasury = form(QStringLiteral("FormTreasuryConfig"));
    if (!treasury)
        return false;
    // The spy must be listening before the records are requested, or it could miss their arrival.
    QSignalSpy arrived(treasury, &NKComponentBase::dataArrived);
    treasury->browseRecordsXML(treasury->dbTable(), 0, true, true, QString(), true, false, true);
    // The signal does not say what arrived, so the form's own answer is checked as well: up to 10
    // seconds for the data, then up to 5 for the answer. Without the signal the second wait is
    // skipped.
    return arrived.wait(10000)
        && QTest::qWaitFor(
            [treasury, threshold] {
                // Compared as numbers, so that "1000" and "1000.00" count as the same threshold.
                return treasury->processRequestExec("BankingThreshold", QVariant()).toDouble() == threshold.toDouble();
            },
            5000);
}
