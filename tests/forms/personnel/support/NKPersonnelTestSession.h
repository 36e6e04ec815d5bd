#ifndef NKPERSONNELTESTSESSION_H
#define NKPERSONNELTESTSESSION_H

#include "NKFormTestSession.h"

// The personnel forms with the person form and every form they name,
// loaded as plug-ins from the stage into the host double, which is logged
// in over real TCP to a stand-in server that holds the personnel test
// records (and the records of further module folders).
class NKPersonnelTestSession : public NKFormTestSession
{
public:
    explicit NKPersonnelTestSession(const QStringList& moduleFolders = {}, const QStringList& leftOut = {});

    // Asks the server a single value.
    QString value(const QString& sql) const { return rows(sql).value(0); }
};

#endif // NKPERSONNELTESTSESSION_H
