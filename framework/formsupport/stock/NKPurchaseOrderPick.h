#ifndef NKPURCHASEORDERPICK_H
#define NKPURCHASEORDERPICK_H

#include "DolvanClientBaseObjectsGlobal.h"

#include <QCoreApplication>
#include <QStringList>

class DKForeignTextField;
class NKComponentBase;

// A purchase order keyed into a new document that takes it up (a receipt
// of goods, an expense sheet), looked up whole: only an order in force
// that no receipt used yet may be taken. The answer is judged and shown on
// the order's field: its number as the label of a valid order, else why
// it may not be taken.
class DOLVAN_FRAMEWORK_EXPORT NKPurchaseOrderPick
{
    Q_DECLARE_TR_FUNCTIONS(NKPurchaseOrderPick)

public:
    NKPurchaseOrderPick() = delete;

    // The order's columns, in the order the lookup answers them.
    enum Field { LabelField = 2, StatusField = 3 };
    enum class Verdict { NotFound, Incomplete, Annulled, Used, Open };

    // Judges the lookup's answer (status "1" when the order was found, its
    // columns, its modifiers) and shows it on the field. An answer without
    // the columns up to lastField is refused, the fault logged by form.
    static Verdict take(NKComponentBase& form, DKForeignTextField& field, const QString& status,
                        const QStringList& fields, const QString& rowModifiers, int lastField = StatusField);
};

#endif // NKPURCHASEORDERPICK_H
