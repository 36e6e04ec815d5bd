#ifndef NKPURCHASESTESTSESSION_H
#define NKPURCHASESTESTSESSION_H

#include "NKFormTestSession.h"

#include <memory>

class NKComponentBase;
class NKTestMessageBoxes;

// The purchasing forms with the forms they ask (items, warehouses,
// companies, the chart of accounts and the accounting configuration, the
// exchange rates and the fiscal months) and the stand-ins of the outside
// forms they name, loaded as plug-ins from the stage into the host double,
// which is logged in over real TCP to a stand-in server that holds the
// purchasing test records.
class NKPurchasesTestSession : public NKFormTestSession
{
public:
    // leftOut: forms not loaded, as for a user without access to them.
    explicit NKPurchasesTestSession(const QStringList& leftOut = {});
    ~NKPurchasesTestSession() override;

    // Presses the form's Accept button as a user does: false, with a
    // warning, when the button is disabled; otherwise as accept().
    bool pressAccept(NKComponentBase* form);
    // Presses the annul button of the record shown and confirms, as a user
    // does: false, with a warning, when the button is disabled. The
    // annulment's answer comes later.
    bool pressAnnul(NKComponentBase* form);

private:
    std::unique_ptr<NKTestMessageBoxes> _boxes;
};

#endif // NKPURCHASESTESTSESSION_H
