#ifndef NKSTOCKENTRY_H
#define NKSTOCKENTRY_H

#include "DolvanClientBaseObjectsGlobal.h"
#include "NKAccountEntryGenerator.h"

#include <QList>
#include <QString>

// The lines of the accounting entry of a stock document (a movement, an
// egress ticket): the warehouse side against its counterpart, and the
// transit account of the purchases for the expenses a transfer carries.
//
//   ingress:  warehouse debit T,      counterpart credit T
//   outgoing: warehouse credit T - X, counterpart debit T, transit credit X
//
// T is the document's total cost and X its expenses, both in the
// accounting currency. Every amount is rounded to the accounting decimals
// before the difference is taken, so the entry always balances; without
// expenses there is no transit line and the warehouse gives T.
class DOLVAN_FRAMEWORK_EXPORT NKStockEntry
{
public:
    enum Direction { Ingress, Outgoing };
    struct Accounts {
        QString warehouse;
        // The concept's account, or the target warehouse's in a transfer.
        QString counterpart;
        // The purchases' transit account; needed only with expenses.
        QString transit;
    };

    // The lines, top first, as they show in the entry.
    static QList<NKAccountEntryGenerator::Line> lines(Direction direction, const Accounts& accounts,
                                                      const QString& total, const QString& expenses,
                                                      int decimals);
    // Adds the lines to the entry so that they show in the given order.
    static void addTo(NKAccountEntryGenerator& entry, const QList<NKAccountEntryGenerator::Line>& lines);
};

#endif // NKSTOCKENTRY_H
