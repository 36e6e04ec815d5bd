#ifndef NKFIXEDASSETSTESTSESSION_H
#define NKFIXEDASSETSTESTSESSION_H

#include "NKFormTestSession.h"

// The fixed-asset forms with the forms they ask (companies and their
// branches, people, brands and their models), over a stand-in server
// holding the fixed assets' test records.
class NKFixedAssetsTestSession : public NKFormTestSession
{
public:
    explicit NKFixedAssetsTestSession(const QStringList& leftOut = {});
};

#endif // NKFIXEDASSETSTESTSESSION_H
