#ifndef NKPAYABLESTESTSESSION_H
#define NKPAYABLESTESTSESSION_H

#include "NKFormTestSession.h"

// The payables' forms with the forms they ask (the retention lines and
// types, companies and persons, the chart of accounts and the accounting
// configuration, the exchange rates and the fiscal months) and the
// stand-ins of the outside forms they name, loaded as plug-ins from the
// stage into the host double, which is logged in over real TCP to a
// stand-in server that holds the payables' test records.
class NKPayablesTestSession : public NKFormTestSession
{
public:
    explicit NKPayablesTestSession(const QStringList& leftOut = {});
};

#endif // NKPAYABLESTESTSESSION_H
