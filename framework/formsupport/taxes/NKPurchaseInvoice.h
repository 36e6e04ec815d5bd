#ifndef NKPURCHASEINVOICE_H
#define NKPURCHASEINVOICE_H

#include "DolvanClientBaseObjectsGlobal.h"
#include "TKDouble.h"

#include <QDate>
#include <QString>
#include <QVariantList>

class NKComponentBase;

// The record of the purchases ledger (FormPurchasesLedger) that a document
// generates for the invoice it expects or books (a purchase order, a
// receipt of goods, an expense sheet, an accounting entry's VAT line): its
// values put into the ledger as a new record in the ledger's column order,
// its description kept for the ledger, and the supplier's data loaded
// from the supplier named. The generating document then takes the
// ledger's save fragment into its own request.
class DOLVAN_FRAMEWORK_EXPORT NKPurchaseInvoice
{
public:
    NKPurchaseInvoice() = delete;

    struct Invoice
    {
        QDate date;
        QString supplier;
        // The invoice's amount, its exempt part, the net that bears the
        // tax, the tax credit and the discount, as the ledger stores them.
        QString amount;
        QString exempt = QStringLiteral("0");
        QString net;
        QString taxCredit;
        QString discount = QStringLiteral("0");
        QString currency;
        // The generating form's name and its record's key (or local id).
        QString originForm;
        QString originKey;
        QString description;
        // Modifier 4 of the ledger record; below 0 the default modifiers.
        int context = -1;
    };

    static QString ledgerForm();
    // The tax credit of a net amount at the rate (a percent) for the
    // region's country: "1" the tax on top of the net, "176" the tax the
    // net contains, none elsewhere.
    static TKDouble taxCredit(const QString& country, const TKDouble& net, const TKDouble& rate);
    // The values of the ledger's new record, in its column order.
    static QVariantList values(const Invoice& invoice);
    // Puts the ledger form into adding the invoice; false, with the user
    // told, when the ledger went before it was ready.
    static bool fill(NKComponentBase& generator, NKComponentBase& ledger, const Invoice& invoice);
};

#endif // NKPURCHASEINVOICE_H
