#ifndef PRODUCTIONORDERENTRY_H
#define PRODUCTIONORDERENTRY_H

#include "ProductionOrderStock.h"

#include <QMap>
#include <QString>

class NKComponentBase;

// The accounting entry of an order, booked in its own save: the raw
// materials and extra items it consumed are credited to the account of
// the line's source warehouse, each indirect cost concept to its
// concept's account (one line per account), and the sum of those credits
// is debited to the account of the target warehouse.
class ProductionOrderEntry
{
public:
    explicit ProductionOrderEntry(NKComponentBase& order);

    // Fills the entry forms with the order's entry and appends its
    // fragments to transaction; false, with the user told, when an account
    // is missing or the entry refused them (it is then shown).
    bool appendTo(const ProductionOrderStock::Order& order, QString& transaction);

private:
    struct Account
    {
        QString key;
        QString name;
    };
    Account warehouseAccount(const QString& warehouse) const;
    QString rawMaterialTotal(int decimals) const;
    // The indirect costs by account, each rounded to the decimals; false,
    // with the user told, when a line names no account.
    bool conceptCredits(int decimals, QMap<QString, QString>* amounts, QMap<QString, QString>* names) const;
    bool refuse(const QString& text) const;

    NKComponentBase& _order;
};

#endif // PRODUCTIONORDERENTRY_H
