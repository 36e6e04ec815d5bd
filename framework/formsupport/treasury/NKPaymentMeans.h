#ifndef NKPAYMENTMEANS_H
#define NKPAYMENTMEANS_H

#include "DolvanClientBaseObjectsGlobal.h"

#include <QString>

class DKForeignComboField;
class DKForeignComponent;
class NKComponentBase;
class QLabel;

// How money leaves in a payment or an early payment: the route's key names
// the means, "1" petty cash (a petty-cash movement), "2" a check, "3" a
// bank movement from one of the company's bank accounts; other routes make
// no means record. The document's means button opens the means record it
// made.
class DOLVAN_FRAMEWORK_EXPORT NKPaymentMeans
{
public:
    NKPaymentMeans() = delete;

    struct Means {
        QString route;
        // The means record's form, the document's column that names it and
        // the caption of the means button.
        QString form;
        QString field;
        QString caption;
    };

    static QString pettyCashRoute();
    static QString checkRoute();
    static QString bankRoute();
    // The means of a route; null for a route without one.
    static const Means* ofRoute(const QString& route);
    // Whether the money leaves a bank account (a check or a bank movement).
    static bool throughBank(const QString& route);

    // Points the document's means button, captioned by label, at the route's
    // means record named value, bound to its column of the document; false,
    // nothing changed, for a route without means.
    static bool point(NKComponentBase& document, DKForeignComponent& button, QLabel& label, const QString& route,
                      const QString& value);
    // Points and shows the means button of a stored early payment or early
    // collection, whose record keeps its route at 7 and its bank movement,
    // check and petty-cash movement at 15 to 17; false, the button left as
    // it is, for a route without means.
    static bool pointStored(NKComponentBase& document, DKForeignComponent& button, QLabel& label);
    // Lists the bank's accounts in the document's account combo.
    static void listBankAccounts(NKComponentBase& document, const QString& bank);
    // Chooses the account paid from again once the accounts' list was
    // filled anew (another form, a check or a movement, listed its own
    // bank's): true when it is chosen; false when it is no longer listed,
    // the bank's accounts then asked again.
    static bool keepBankAccount(NKComponentBase& document, DKForeignComboField& accounts, const QString& bank,
                                const QString& account);
    // The currency of one of the company's bank accounts; empty when the
    // account is unknown or its form is not loaded.
    static QString accountCurrency(NKComponentBase& document, const QString& account);
};

#endif // NKPAYMENTMEANS_H
