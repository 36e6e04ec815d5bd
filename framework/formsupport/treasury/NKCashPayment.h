#ifndef NKCASHPAYMENT_H
#define NKCASHPAYMENT_H

#include "DolvanClientBaseObjectsGlobal.h"

#include <QCoreApplication>
#include <QDate>
#include <QString>

class NKComponentBase;

// A document paid at once in cash from a petty-cash box, inside its own
// save: the movement that takes the money out of the box, the box's balance
// lowered by it, the payment of the payable the document inserted earlier
// in the same request with its one line, and the movement tied to the
// payment. The payment's entry is the document's to book
// (NKGeneratedEntry), followed by entryLink().
class DOLVAN_FRAMEWORK_EXPORT NKCashPayment
{
    Q_DECLARE_TR_FUNCTIONS(NKCashPayment)

public:
    struct Payment
    {
        QDate date;
        QString box;
        QString currency;
        QString exchangeRate;
        // What leaves the box, in its currency.
        QString amount;
        QString supplier;
        QString documentNumber;
        // The document paid, and its record: its local id in the same save.
        QString originForm;
        QString originKey;
        QString description;
        // The records' context, the fifth modifier.
        int context = 0;
    };

    static QString paymentForm();
    static QString paymentLinesForm();
    static QString movementForm();
    // The payment's local id in the save.
    static QString paymentLocalId();
    // Whether the concept the box's movement goes under is stored
    // (NKMovementConcepts); false, with the payer's user told, otherwise.
    static bool conceptPresent(NKComponentBase& payer);

    // Appends the records to request, in that order; false, with the user
    // told and nothing appended, when a form they go through is not
    // loaded, the movement's concept is not stored, a key is not a whole
    // number or the amount is no number.
    static bool append(NKComponentBase& payer, const Payment& payment, QString& request);
    // The payment taking the entry inserted last in the save.
    static QString entryLink(NKComponentBase& payer);

private:
    static bool refuse(NKComponentBase& payer, const QString& what);
};

#endif // NKCASHPAYMENT_H
