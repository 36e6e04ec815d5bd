#ifndef NKCONTACTLISTS_H
#define NKCONTACTLISTS_H

#include "DolvanClientBaseObjectsGlobal.h"

#include <QString>
#include <QVariantList>

class DKForeignComboField;
class NKComponentBase;

// The delivery address and the two contact phones of a document, chosen
// among those of the company it names (a client, a supplier): the lists
// take that company's once it is chosen, and a stored document shows the
// ones it keeps once the lists have come.
class DOLVAN_FRAMEWORK_EXPORT NKContactLists
{
public:
    NKContactLists() = delete;

    struct Fields
    {
        DKForeignComboField* address;
        DKForeignComboField* fixedPhone;
        DKForeignComboField* mobilePhone;
    };
    struct Keys
    {
        QString address;
        QString fixedPhone;
        QString mobilePhone;
    };

    // The keys a stored record keeps at those positions.
    static Keys ofRecord(const QVariantList& record, int addressColumn, int fixedPhoneColumn, int mobilePhoneColumn);
    // The list of that form came again: its fields show the keys.
    static void show(const Fields& fields, const Keys& keys, const QString& foreignComponentName);
    // Asks the address and the phone forms for the lists of a company, with
    // the argument the document passes them (the company's key and the
    // document's name).
    static void refill(NKComponentBase& document, const QVariantList& argument);
};

#endif // NKCONTACTLISTS_H
