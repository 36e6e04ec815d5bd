#ifndef NKGENERATEDMOVEMENT_H
#define NKGENERATEDMOVEMENT_H

#include "DolvanClientBaseObjectsGlobal.h"
#include "NKGeneratedDocument.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>

class NKComponentBase;
class QStandardItem;

// The stock movement that a document generates in the item movement's
// form inside its own save: a sale's or a removal's egress, an order's
// reservation, and later a purchase receipt's ingress or a production's
// consumption. Its header comes from the movement type, concept,
// warehouses and the document's number, date, party and exchange rate (in
// the inventory currency), its lines from the items the document moves;
// the document books the entry, the movement books none of its own. With
// batches in use, a movement filled anew can be held for the user to
// choose its batches: the document's next Accept sends it as he left it
// (NKGeneratedDocument).
//
// The generating form keeps one for as long as it lives.
class DOLVAN_FRAMEWORK_EXPORT NKGeneratedMovement
{
public:
    // One line: an item and the quantity that moves.
    struct Line
    {
        QString item;
        // The item as the grid shows it.
        QString itemText;
        QString quantity;
        // An ingress's cost: the unit cost and the line's total cost, as
        // the line shows them; empty: the movement's own.
        QString unitCost;
        QString totalCost;
        QString totalCostText;
        // More data for the item's cell, by role (the sales category of a
        // sold item, say).
        QHash<int, QVariant> itemData;
    };

    struct Movement
    {
        // "1" ingress, "2" egress, "3" transfer.
        QString type;
        QString concept;
        QString sourceWarehouse;
        QString targetWarehouse;
        QString documentNumber;
        QDate date;
        QString exchangeRate;
        // Empty: the inventory currency.
        QString currency;
        // The client or supplier; empty for none.
        QString party;
        // The generating form, which the movement names as its origin.
        QString originForm;
        QString description;
        int context = 0;
        // What the movement's header shows of the warehouse, the party and
        // the concept ("PutLabels").
        QVariantList labels;
        // The lines top first, as the movement shows them.
        QList<Line> lines;
    };

    // One line of an ingress the generator writes itself (a production's
    // products): texts as they travel, canonical decimals.
    struct IngressLine
    {
        QString item;
        QString quantity;
        QString unitCost;
        // What the line adds to its cost besides the unit costs.
        QString expenseShare;
        // The line's total cost in the movement's currency, and in the
        // inventory currency, which the consolidated stock adds.
        QString totalCost;
        QString stockCost;
        // With batches: the batch the line fills, its expiry "yyyy-MM-dd"
        // and its priority, a whole number.
        QString batch;
        QString expiry;
        QString priority;
    };

    static QString formName();
    static QString linesFormName();

    // The lines of a note (a sale, an order) as its movement takes them:
    // every item once (the value of its lines' item cell, column 2), where
    // its last line stands, with the quantity of all its lines that the
    // note's lines form answers to "ItemQty"; the note's last row is its
    // totals row. The item cell's data of carriedRoles go along; an item
    // for which movesStock says false (a service) is left out.
    static QList<Line> noteLines(NKComponentBase& noteLinesForm, const QList<int>& carriedRoles = {},
                                 const std::function<bool(const QStandardItem&)>& movesStock = nullptr);

    explicit NKGeneratedMovement(NKComponentBase& generator);

    // The loaded movement form; null, with the user told, when it is not loaded.
    NKComponentBase* form() const { return _document.form(); }
    // Takes the movement into the generator's save, filled anew from
    // movement when regenerate is true (the document changed) or when the
    // form no longer holds it (NKGeneratedDocument::append). With
    // holdForBatches and batches in use, a movement filled anew is held for
    // the user. True when it joined the save.
    bool append(bool regenerate, const Movement& movement, bool holdForBatches);
    // A new generating record began (NKGeneratedDocument::forget).
    void forget() { _document.forget(); }
    // Whether the movement's concept is stored under its type
    // (NKMovementConcepts), as append and appendIngress ask before they
    // fill anything; false, with the user told, otherwise.
    bool conceptPresent(const Movement& movement) const;

    // The save fragments of an ingress written straight into the
    // generator's request, shown in no form: the movement (the request's
    // newest, "LID - <movement table> - 0" right after it), its lines, with
    // batches one batch per line that is its own original and the batch
    // lines tying them, and what the lines add to the consolidated stock of
    // the target warehouse (NKStockPostings), appended to request. False,
    // with the user told and nothing appended, when a form it writes
    // through is not loaded or the movement's concept is not stored.
    bool appendIngress(const Movement& movement, const QList<IngressLine>& lines, bool batches,
                       QString* request) const;

private:
    bool fill(NKComponentBase& form, const Movement& movement);
    void fillLines(NKComponentBase& lines, const QList<Line>& movementLines);

    NKComponentBase& _generator;
    NKGeneratedDocument _document;
};

#endif // NKGENERATEDMOVEMENT_H
