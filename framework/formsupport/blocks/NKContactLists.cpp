/*
 * Takes a document's three contact keys out of its stored record and selects them in the combo
 * fields once the lists they belong to have come. A refill sends one request to each of the two
 * foreign forms; show then handles one form's list per call, told apart by its name.
 */
#include "NKContactLists.h"

#include "DKForeignComboField.h"
#include "NKComponentBase.h"

namespace {

const QString addressForm = QStringLiteral("FormCompanyAddress");
const QString phoneForm = QStringLiteral("FormCompanyPhone");
const QString refillRequest = QStringLiteral("BrowsePerClient");

} // namespace

NKContactLists::Keys NKContactLists::ofRecord(const QVariantList& record, int addressColumn, int fixedPhoneColumn,
                                              int mobilePhoneColumn)
{
    // A position outside the record gives an empty key, as QList::value returns an invalid
    // QVariant there.
    return {record.value(addressColumn).toString(), record.value(fixedPhoneColumn).toString(),
            record.value(mobilePhoneColumn).toString()};
}

void NKContactLists::show(const Fields& fields, const Keys& keys, const QString& foreignComponentName)
{
    if (foreignComponentName == addressForm) {
        fields.address->setCurrentValue(keys.address);
    } else if (foreignComponentName == phoneForm) {
        fields.fixedPhone->setCurrentValue(keys.fixedPhone);
        fields.mobilePhone->setCurrentValue(keys.mobilePhone);
    }
}

void NKContactLists::refill(NKComponentBase& document, const QVariantList& argument)
{
    document.processRequest(addressForm, refillRequest, argument);
    document.processRequest(phoneForm, refillRequest, argument);
}
