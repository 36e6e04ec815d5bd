#ifndef NKINVOICELEDGER_H
#define NKINVOICELEDGER_H

#include "DolvanClientBaseObjectsGlobal.h"
#include "TKDouble.h"

#include <QString>
#include <QStringList>

class NKComponentBase;

// The arithmetic and the texts of the tax ledgers' invoices (purchases,
// sales, air tickets): the net taxable amount and the tax of an invoice, the
// control code as the authority prints it, the fields of an invoice's QR
// text and the next invoice number. Rates are percents; an empty text counts
// as zero.
class DOLVAN_FRAMEWORK_EXPORT NKInvoiceLedger
{
public:
    NKInvoiceLedger() = delete;

    // The states of a sales invoice in the sales ledger, as the list of
    // invoice states names them: the ledger stores what happened to the
    // invoice. Only an issued one can be declared lost.
    enum class SalesStatus { Annulled = 1, Issued = 2, Lost = 3, Unused = 4, IssuedByHand = 5 };
    static QString statusCode(SalesStatus status);
    // Whether an invoice of that stored status may be declared lost.
    static bool mayBeDeclaredLost(const QString& statusCode);

    struct Amounts
    {
        TKDouble net;
        TKDouble tax;
        TKDouble alternativeTax; // at the second rate, where the country has one
    };

    // An empty or unreadable text counts as zero.
    static TKDouble amount(const QString& text);
    // The VAT percent of the taxes configuration, asked by the form.
    static TKDouble vatPercent(NKComponentBase& asker);
    // The percent of the country's second rate (its transaction tax, in the
    // country that has one, 176); zero elsewhere.
    static TKDouble secondRatePercent(NKComponentBase& asker, const QString& country);

    // A purchase invoice: net = gross - exempt - excise - alternative (the
    // part taxed at the second rate). Country "1" takes the tax on top of the
    // net; country "176" the tax contained in the net and in the
    // alternative; any other country has no tax.
    static Amounts purchase(const QString& country, const TKDouble& gross, const TKDouble& excise,
                            const TKDouble& exempt, const TKDouble& alternative,
                            const TKDouble& rate, const TKDouble& secondRate);
    // The taxes of an amount at the general rate (net) and of one at the
    // second rate (alternative): country "1" charges the tax on top of the
    // net and has no second rate; country "176" takes the tax each amount
    // contains; any other country has no tax. The net is net as given.
    static Amounts taxes(const QString& country, const TKDouble& net,
                         const TKDouble& alternative, const TKDouble& rate,
                         const TKDouble& secondRate);
    // A sales invoice or an air ticket: net = gross - exempt - excise and
    // the tax at the rate on top of it.
    static Amounts onTop(const TKDouble& gross, const TKDouble& excise, const TKDouble& exempt,
                         const TKDouble& rate);
    // The tax contained in an amount that includes it; zero when the rate
    // makes the amount's divisor zero.
    static TKDouble taxContained(const TKDouble& amount, const TKDouble& rate);

    // The control code as typed, in upper-case hexadecimal pairs joined with
    // "-" ("7b 0f a1 c" gives "7B-0F-A1-C"); anything else is dropped.
    static QString normalisedControlCode(const QString& text);
    // The fields of an invoice's QR text, split at "|", else at the grave
    // accent, else at "º"; empty when fewer than seven fields result.
    static QStringList qrFields(const QString& text);
    // The invoice number after that one; "1" after a text that is no number.
    static QString nextNumber(const QString& number);
};

#endif // NKINVOICELEDGER_H
