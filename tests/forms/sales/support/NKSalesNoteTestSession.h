#ifndef NKSALESNOTETESTSESSION_H
#define NKSALESNOTETESTSESSION_H

#include "NKFormTestSession.h"

// The sales note and its lines with the forms they ask (items, stock,
// warehouses, price lists, clients and sellers, the rate pages, the
// configurations, the fiscal months, the invoice authorizations, the control
// code and the sales ledger) and the stand-ins of the outside forms they
// name, over a stand-in server holding the sales records and the note's own.
class NKSalesNoteTestSession : public NKFormTestSession
{
public:
    // Every form but those left out.
    explicit NKSalesNoteTestSession(const QStringList& leftOut = {});
};

#endif // NKSALESNOTETESTSESSION_H
