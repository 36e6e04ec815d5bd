#ifndef NKPAYMENTRECORDS_H
#define NKPAYMENTRECORDS_H

#include "DolvanClientBaseObjectsGlobal.h"
#include "NKBankTax.h"
#include "NKTreasuryDocument.h"

#include <QCoreApplication>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class DKForeignComponent;
class NKComponentBase;

// The records through which the money of a payment or an early payment
// leaves, generated in the payment's own save: the petty-cash movement,
// the check or the bank movement of its route (NKTreasuryDocument), shown
// to the user before they go, with the updates that tie them to the
// payment (a check is issued from its account, whose balance it lowers; a
// bank movement takes its kind and account). It also names the account the
// means credits in the payment's entry, and on annulment brings the means
// record back from the server and undoes what a check did.
//
// The paying form keeps one for as long as it lives.
class DOLVAN_FRAMEWORK_EXPORT NKPaymentRecords
{
    Q_DECLARE_TR_FUNCTIONS(NKPaymentRecords)

public:
    // The payment's values every record takes (the payee as the company or
    // the employee, and the name a check is made out to), and its route.
    struct Payment : NKTreasuryDocument::Source
    {
        QString route;
    };

    explicit NKPaymentRecords(NKComponentBase& payment);

    // What the payment's generated records are made of, to tell whether
    // they must be made anew: lists other forms fill anew change
    // nothing of it.
    static QString basis(const Payment& payment);

    // The form of the route's means record; empty for a route without one.
    static QString meansForm(const QString& route);

    // Appends the means record of the payment's route, and what ties it to
    // the payment, to the payment's save: a new one when regenerate is
    // true, else the one the user was shown, as he left it. With newRate
    // the record takes the exchange rate inserted in the same save. True
    // when it joined the save; false when it is shown to the user first or
    // could not be made (the payment's save must then not go).
    bool appendMeans(bool regenerate, const Payment& payment, bool newRate);

    // Appends the bank tax the document bears to the payment's save: true
    // when none is due (no percentage, the first currency) or all its
    // records were appended; false, the user told why, otherwise. charged
    // tells whether the entry form now holds a tax's entry.
    bool appendBankTax(const NKBankTax::Document& document, bool* charged);

    // The account [key, name] the means of the route credits; empty, with
    // the user told by the form asked, when it has none. Routes above the
    // last means route have an account of their own.
    QStringList meansAccount(const QString& route, const QString& bankAccount);

    // The links of a new exchange rate inserted in the document's save:
    // the document's own (keyField its key column) and, when withEntry, its
    // entry's.
    static void appendRateLinks(NKComponentBase& document, const QString& keyField, bool withEntry);

    // The receivables, checks and movements a payment generates.
    NKTreasuryDocument& treasury() { return _treasury; }

    // Whether the means record of the route that button names may be
    // annulled with the payment: brought back from the server as it is
    // stored now, a check must still be issued (what it took from its
    // account is then given back), a movement's own form judges. False,
    // with the user told, otherwise.
    bool meansAllowsAnnulment(DKForeignComponent& button, const QString& route);
    // Whether the record that button names (the receivable an advance left
    // open), brought back from the server, may be annulled with the
    // payment, as its own form judges.
    bool recordAllowsAnnulment(DKForeignComponent& button);
    // What annuls the means record judged last: a check is annulled and its
    // amount returned to the account it was drawn on (which the check
    // itself names, whatever the payment shows now); a movement's own form
    // gives what undoes it. The means form's window is closed.
    QStringList meansAnnulment(const QString& route);

    static constexpr int lastMeansRoute = 100;

private:
    bool appendLinks(NKComponentBase& form, const Payment& payment, bool newRate);
    QStringList checkReversal(const QString& checkKey, const QString& amount);

    NKComponentBase& _payment;
    NKTreasuryDocument _treasury;
    QStringList _checkReversal;
};

#endif // NKPAYMENTRECORDS_H
