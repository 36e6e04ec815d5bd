#ifndef SERVICEPRODUCTREMOVALDOCUMENTS_H
#define SERVICEPRODUCTREMOVALDOCUMENTS_H

#include "NKGeneratedMovement.h"

#include <QCoreApplication>
#include <QDate>
#include <QList>
#include <QString>

class NKComponentBase;

// The documents a new removal books in its own save: the stock egress of
// the consumed products (concept "800") from the removal's warehouse, in the
// item movement's form with one line per removal line, and the accounting
// entry of type 3 that debits each cost account with the cost of its
// products and credits the warehouse's account with their sum. Both name the
// removal as the record that generated them.
class ServiceProductRemovalDocuments
{
    Q_DECLARE_TR_FUNCTIONS(ServiceProductRemovalDocuments)

public:
    // What the documents copy of the removal.
    struct Removal {
        QString documentNumber;
        QDate date;
        QString warehouse;
        QString warehouseLabel;
        QString exchangeRate;
        QString description;
        int context = 0;
        int amountDigits = 2;

        // "SPR--" and the document number: the documents' number.
        QString keyText() const;
    };

    static QString movementConcept();

    explicit ServiceProductRemovalDocuments(NKComponentBase& removal);

    // Takes the removal's egress into its save, filled anew when regenerate
    // is true (the removal changed) or the movement's form no longer holds
    // it; false when it could not be made, the movement refused it or it
    // must be completed first (it is then shown: with batches in use, a
    // movement filled anew waits for the user to choose them).
    bool appendMovement(bool regenerate, const Removal& removal);
    // Builds the entry and takes its fragment into the removal's save;
    // false when it cannot be built or the entry refused it (shown then).
    bool appendEntry(const Removal& removal);

private:
    static QString movementDescription(const Removal& removal);
    // The egress of the removal's products, one line per removal line.
    NKGeneratedMovement::Movement movement(const Removal& removal) const;
    QString warehouseAccount(const Removal& removal);

    NKComponentBase& _removal;
    NKGeneratedMovement _movement;
};

#endif // SERVICEPRODUCTREMOVALDOCUMENTS_H
