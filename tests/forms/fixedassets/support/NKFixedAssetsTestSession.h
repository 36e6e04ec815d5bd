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

    // The stand-ins the asset documents ask: the movement kinds, the
    // branches, the fixed-assets configuration.
    static QStringList documentStandins();
    // A request's text with its XML entities read back.
    static QString readBack(QString request);
    // The save among the requests sent that inserts into table, its XML
    // entities read back; empty when none does.
    static QString saveInto(const QStringList& sent, const QString& table);
};

#endif // NKFIXEDASSETSTESTSESSION_H
