#ifndef PRODUCTIONORDERSTOCK_H
#define PRODUCTIONORDERSTOCK_H

#include "NKGeneratedMovement.h"

#include <QString>

class NKComponentBase;

// The stock an order moves in its own save: the raw materials (and extra
// items) leave the line's source warehouse on an egress filled into the
// item movement's form, where the user may complete it (its batches); the
// products enter the target warehouse on an ingress the order writes
// itself, each line at its raw-material cost, its share of the extra
// items and its indirect cost, with one batch per line when batches are
// in use.
class ProductionOrderStock
{
public:
    // What the order tells of itself.
    struct Order
    {
        QString documentNumber;
        QDate date;
        QString exchangeRate;
        QString sourceWarehouse;
        QString targetWarehouse;
        QString description;
        int context = 0;
    };

    explicit ProductionOrderStock(NKComponentBase& order);

    NKComponentBase* movementForm() const { return _egress.form(); }
    // The egress into the order's save, filled anew when regenerate is set;
    // with batches in use a new one is held for the user. False when it did
    // not join the save.
    bool appendEgress(bool regenerate, const Order& order);
    // The ingress of the products into the order's save; false, with the
    // user told and nothing appended, when a line cannot be valued.
    bool appendIngress(const Order& order, QString* request);

private:
    NKGeneratedMovement::Movement movement(const Order& order, bool ingress) const;
    QList<NKGeneratedMovement::Line> egressLines() const;
    bool ingressLines(QList<NKGeneratedMovement::IngressLine>* lines, bool batches) const;
    bool refuse(const QString& text) const;

    NKComponentBase& _order;
    NKGeneratedMovement _egress;
};

#endif // PRODUCTIONORDERSTOCK_H
