#ifndef NKPAYABLESTESTSESSION_H
#define NKPAYABLESTESTSESSION_H

#include "NKFormTestSession.h"

// The payables' forms with the forms they ask (the retention lines and
// types, companies and persons, the chart of accounts and the accounting
// configuration, the exchange rates and the fiscal months) and the
// stand-ins of the outside forms they name, loaded as plug-ins from the
// stage into the host double, which is logged in over real TCP to a
// stand-in server that holds the payables' test records, and those of the
// further record folders given. The payments come with the forms of the
// debts they settle and of the bank accounts they are paid from.
class NKPayablesTestSession : public NKFormTestSession
{
public:
    explicit NKPayablesTestSession(const QStringList& leftOut = {}, const QStringList& recordFolders = {});

    // Stores the treasury's banking threshold and waits until its form
    // answers it; false when it did not.
    bool setBankingThreshold(const QString& threshold);
};

#endif // NKPAYABLESTESTSESSION_H
