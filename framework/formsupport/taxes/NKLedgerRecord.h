#ifndef NKLEDGERRECORD_H
#define NKLEDGERRECORD_H

#include "DolvanClientBaseObjectsGlobal.h"

#include <QString>

class DKForeignComponent;
class NKComponentBase;
class QDate;
class QLineEdit;

// What the ledger forms (purchases, sales, air tickets) do alike with a
// record that another form generated: the month check before saving, the
// button that opens the generating record, and the name and tax number
// copied from a company look-up.
class DOLVAN_FRAMEWORK_EXPORT NKLedgerRecord
{
public:
    NKLedgerRecord() = delete;

    // Whether the fiscal month of the date is open. A closed month, or a
    // fiscal-month form that is not loaded, logs "Fecha no autorizada".
    static bool monthIsOpen(NKComponentBase& form, const QDate& date);

    // Points the button at the form named in that column of the record
    // shown (the form that generated it) and keeps the annulment of this
    // record from passing on to the generating one. The framework then
    // enables the button by the user's right to read that form. Answers
    // the name, empty when no form generated the record.
    static QString showGeneratingForm(NKComponentBase& form, DKForeignComponent* button,
                                      int column);
    // The name (section 1) and tax number (section 3) of a company's
    // record as the server's look-up answers it; false when the row is too short.
    static bool fillCompany(const QString& row, QLineEdit* name, QLineEdit* taxNumber);
    // Opens the record of that key for editing again, as a save made while
    // editing leaves it; nothing when the browse does not hold it.
    static void editAgain(NKComponentBase& form, const QString& key);
    // The text logged when the user annuls a generated record here.
    static QString generatedElsewhereText();
};

#endif // NKLEDGERRECORD_H
