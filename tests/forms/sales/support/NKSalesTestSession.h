#ifndef NKSALESTESTSESSION_H
#define NKSALESTESTSESSION_H

#include "NKFormTestSession.h"

// The sales forms with the inventory forms and the outside forms they name,
// loaded as plug-ins from the stage into the host double, which is logged
// in over real TCP to a stand-in server that holds the sales test records.
class NKSalesTestSession : public NKFormTestSession
{
public:
    // Every form but those left out.
    explicit NKSalesTestSession(const QStringList& leftOut = {});
};

#endif // NKSALESTESTSESSION_H
