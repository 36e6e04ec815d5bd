#ifndef NKCOSTAPPORTIONMENT_H
#define NKCOSTAPPORTIONMENT_H

#include "DolvanClientBaseObjectsGlobal.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// Spreads extra costs (the expenses that a transfer or a purchase order
// carries) over the lines of a document, by the lines' value, weight or
// volume. The amounts to
// spread are kept per method code as texts with the amounts' decimals; each
// line's share is written with those decimals, while the shares given so
// far stay unrounded, so that the last line takes exactly what is left.
//
//     NKCostApportionment spread(amounts, lines);
//     for (const QString& warning : spread.warnings()) ...
//     if (spread.isValid()) shares = spread.shares(decimals);
class DOLVAN_FRAMEWORK_EXPORT NKCostApportionment
{
public:
    // Method codes, as the purchase concepts give them.
    static QString byValue();
    static QString byWeight();
    static QString byVolume();
    // By value as well, into the line's cost ("5") or into its tax ("6").
    static QString byValueIntoCost();
    static QString byValueIntoTax();

    // One line of the document; blank texts count as 0. The weight and
    // volume are those of a unit of coefficient units of the quantity
    // (blank: 1); a line whose coefficient is 0 weighs nothing.
    struct Line {
        QString item;
        QString quantity;
        QString weight;
        QString volume;
        QString unitCost;
        QString coefficient;
    };

    // The cost of one expense-sheet line: its net amount, and for invoices
    // (document types "1" and "2") its amount without the VAT that the net
    // amount bears.
    static QString sheetLineCost(const QString& documentType, const QString& amount, const QString& net,
                                 const QString& vatPercent, int decimals);
    // Adds a cost to the amount of its method, written with the decimals.
    static void addCost(QMap<QString, QString>& amounts, const QString& method, const QString& cost, int decimals);

    NKCostApportionment(const QMap<QString, QString>& amounts, const QList<Line>& lines);

    // What the user is told, in order: lines without the weight or volume
    // a method needs, then totals of zero that make the spread impossible.
    QStringList warnings() const { return _warnings; }
    // False when a method's basis adds up to zero over all the lines.
    bool isValid() const { return _valid; }
    // Each line's share of the cost (every method but "6"), in line order;
    // empty when the spread is not valid.
    QStringList shares(int decimals) const;
    // Each line's share of method "6", which goes to its tax.
    QStringList taxShares(int decimals) const;

private:
    QStringList spread(const QStringList& methods, int decimals) const;

    QMap<QString, QString> _amounts;
    QList<Line> _lines;
    QStringList _warnings;
    bool _valid = true;
};

#endif // NKCOSTAPPORTIONMENT_H
