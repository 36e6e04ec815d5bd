/*
 * Prepares a purchasing test session and offers two helpers for checking what its forms save. The
 * constructor only hands the list of forms and the folders of records to the base class; a test
 * still has to call start() before it opens a form. One helper condenses the last request that
 * wrote to a given table into short texts, the other completes an invoice in the ledger by typing.
 */
#include "NKPurchasesTestSession.h"

#include "FileTestSupport.h"
#include "NKComponentBase.h"
#include "NKTestDocument.h"

#include <QLineEdit>
#include <QtTest>

namespace {

QStringList names(const char* list)
{
    // Splitting an empty list gives no names, because empty parts are skipped.
    return QString::fromLatin1(list).split(QLatin1Char(','), Qt::SkipEmptyParts);
}

NKFormTestSession::StagedForms purchasesForms(const QStringList& moreForms)
{
    const QStringList forms{QStringLiteral("FormPurchasesConfig"),    QStringLiteral("FormPurchaseOrder"),
                            QStringLiteral("FormPurchaseOrderDetail"), QStringLiteral("FormPurchaseRequest"),
                            QStringLiteral("FormPurchaseRequestDetail"), QStringLiteral("FormRequestAuthorization"),
                            QStringLiteral("FormRequestAuthorizationDetail"), QStringLiteral("FormItem"),
                            QStringLiteral("FormItemCategory"),        QStringLiteral("FormWarehouse"),
                            QStringLiteral("FormCompany"),             QStringLiteral("FormPerson"),
                            QStringLiteral("FormAccount"),             QStringLiteral("FormAccountStructure"),
                            QStringLiteral("FormAccountingConfig"),    QStringLiteral("FormExchangeRate"),
                            QStringLiteral("FormExchangeRateDetail"),  QStringLiteral("FormFiscalMonth"),
                            QStringLiteral("FormDatabaseConfig"),      QStringLiteral("FormTransmissionPolicy"),
                            QStringLiteral("FormExpensesConcept"),     QStringLiteral("FormAccountsPayable"),
                            QStringLiteral("FormAccountsPayableDetail"), QStringLiteral("FormRetentionDetail"),
                            QStringLiteral("FormRetentionType"),       QStringLiteral("FormAccountEntry"),
                            QStringLiteral("FormAccountEntryDetail"),  QStringLiteral("FormAccountEntryDetailCC"),
                            QStringLiteral("FormAccountCostCenterType"), QStringLiteral("FormCostCenter"),
                            QStringLiteral("FormPurchasesLedger"), QStringLiteral("FormBankMovement"),     QStringLiteral("FormTaxesConfig"),
                            QStringLiteral("FormPayrollExpenses"), QStringLiteral("FormPayrollExpensesDetail")};
    return {{QStringLiteral("DolvanComponents"),
             forms + moreForms + names(STANDIN_PURCHASES_FORMS) + names(STANDIN_SALES_FORMS) + names(STANDIN_SALESNOTE_FORMS)
                 + names(STANDIN_ACCOUNTING_FORMS) + names(STANDIN_OUTSIDE_FORMS)
                 + names(STANDIN_INVENTORY_FORMS) + names(STANDIN_PAYABLES_FORMS) + names(STANDIN_DOCUMENTS_FORMS)
                 + names(STANDIN_TAXLEDGERS_FORMS) + names(STANDIN_ADMINISTRATION_FORMS)}};
}

} // namespace

// The folder of the purchasing records comes first and the caller's folders follow in the order
// given.
NKPurchasesTestSession::NKPurchasesTestSession(const QStringList& leftOut, const QStringList& moreRecords,
                                               const QStringList& moreForms)
    : NKFormTestSession(purchasesForms(moreForms),
                        QStringList{FileTestSupport::sourcePath("tests/forms/purchases/modules")} + moreRecords,
                        leftOut)
{
}

QStringList NKPurchasesTestSession::writesOfLastSave(const QString& table)
{
    // The whole element is searched for, so a table whose name merely begins with the given one
    // does not match. Requests are taken even when none of them matches, and a second call
    // therefore sees only what was sent since.
    const QStringList saves = takeSentRequests().filter(QStringLiteral("<Table>%1</Table>").arg(table));
    if (saves.isEmpty())
        return {};
    const QString save = saves.last();
    QStringList writes;
    // Kinds and tables are two lists of the same request matched by position. The prefix is cut
    // from the kind, so "RuradaDBInsert" becomes "Insert". All the writes of that request are
    // listed, not just those into the given table; value() gives an empty table name if the second
    // list is shorter.
    const QStringList kinds = NKTestDocument::sections(save);
    const QStringList tables = NKTestDocument::elementTexts(save, QStringLiteral("Table"));
    for (int write = 0; write < kinds.size(); ++write)
        writes << QStringLiteral("%1 %2").arg(kinds.at(write).mid(QStringLiteral("RuradaDB").size()),
                                             tables.value(write));
    return writes;
}

void NKPurchasesTestSession::typeInvoice(NKComponentBase* ledger, const QString& number)
{
    for (const auto& typed : QList<QPair<const char*, QString>>{
             {"xrfNumber", number}, {"xrfAuthorization", QStringLiteral("4A1F")}, {"xrfControlCode", QStringLiteral("7B-0F")}}) {
        auto* edit = ledger->findChild<QLineEdit*>(QLatin1String(typed.first));
        // A failed check returns from this helper only: the test is marked as failed, but its
        // function goes on after the call.
        QVERIFY(edit);
        // Key clicks insert at the cursor, so text already in the field has to go first.
        edit->clear();
        QTest::keyClicks(edit, typed.second);
        // Typing alone does not finish an edit, as neither Enter is pressed nor the focus lost, so
        // the signal is sent by hand.
        emit edit->editingFinished();
    }
}
