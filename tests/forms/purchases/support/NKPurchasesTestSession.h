#ifndef NKPURCHASESTESTSESSION_H
#define NKPURCHASESTESTSESSION_H

#include "NKFormTestSession.h"

// The purchasing forms with the forms they ask (items, warehouses,
// companies, the chart of accounts and the accounting configuration, the
// exchange rates and the fiscal months) and the forms of the documents an
// order generates (payables, accounting entries, the purchases ledger) and the stand-ins of the outside
// forms they name, loaded as plug-ins from the stage into the host double,
// which is logged in over real TCP to a stand-in server that holds the
// purchasing test records.
class NKPurchasesTestSession : public NKFormTestSession
{
public:
    // leftOut: forms not loaded, as for a user without access to them;
    // moreRecords: folders of further test records; moreForms: further
    // forms of the stage, for the documents a test's forms reach.
    explicit NKPurchasesTestSession(const QStringList& leftOut = {}, const QStringList& moreRecords = {},
                                    const QStringList& moreForms = {});

    // The writes of the last save sent that writes into table, in order,
    // each as its kind and table ("Insert txsPurchasesLedger"); the requests
    // sent so far are taken.
    QStringList writesOfLastSave(const QString& table);
    // Types into the purchases ledger's invoice, as the user completes an
    // invoice a document generated, its number, an authorization and a
    // control code.
    static void typeInvoice(NKComponentBase* ledger, const QString& number);
};

#endif // NKPURCHASESTESTSESSION_H
