#ifndef NKAGENDATESTSESSION_H
#define NKAGENDATESTSESSION_H

#include "NKFormTestSession.h"

// The person and company forms with every form they name, loaded as plug-ins
// from the stage into the host double, which is logged in over real TCP to
// a stand-in server that holds the test records.
class NKAgendaTestSession : public NKFormTestSession
{
public:
    // Every form but those left out.
    explicit NKAgendaTestSession(const QStringList& leftOut = {});
};

#endif // NKAGENDATESTSESSION_H
