#ifndef SERVICEPRODUCTREMOVALDOCUMENTS_H
#define SERVICEPRODUCTREMOVALDOCUMENTS_H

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

    // Fills the item movement's form with the removal's egress; false, with
    // the reason logged, when a form it needs is missing.
    bool fillMovement(const Removal& removal);
    // Takes the movement's fragment into the removal's save; false when the
    // movement refused it or must be completed first (it is then shown).
    bool appendMovement(bool complete);
    // Builds the entry and takes its fragment into the removal's save;
    // false when it cannot be built or the entry refused it (shown then).
    bool appendEntry(const Removal& removal);

private:
    static QString movementDescription(const Removal& removal);
    // The movement's header, written by column name: its columns stand
    // where its table puts them.
    void fillMovementHeader(NKComponentBase& movement, const Removal& removal);
    void fillMovementLines(NKComponentBase& lines, const NKComponentBase& removalLines);
    QString warehouseAccount(const Removal& removal);
    void showForCompletion(NKComponentBase& form);

    NKComponentBase& _removal;
};

#endif // SERVICEPRODUCTREMOVALDOCUMENTS_H
