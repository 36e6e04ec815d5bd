#ifndef NKRECIPELINES_H
#define NKRECIPELINES_H

#include "DolvanClientBaseObjectsGlobal.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <Qt>

class QSortFilterProxyModel;
class QStandardItem;
class QStandardItemModel;
class TKDouble;

// The raw-material lines of a document's product lines (a production order
// or a pre-production note), kept in one grid and grouped by the key of
// their product line. Each line carries its item, the quantity its product
// line needs (the recipe's quantity per unit times the product line's
// quantity, which it remembers), the stock of the item in the source
// warehouse, marked short when it does not cover the need, and the cost of
// the quantity with the unit cost it was computed with.
class DOLVAN_FRAMEWORK_EXPORT NKRecipeLines
{
public:
    // Columns of the grid's lines.
    enum Column {
        ProductLineColumn = 1,
        DocumentColumn = 2,
        ItemColumn = 3,
        QuantityColumn = 4,
        StockColumn = 5,
        CostColumn = 6,
    };
    // A cell's second value: the multiplier on the quantity, the product
    // line's key on the stock, the unit cost on the cost.
    static constexpr int SecondValueRole = Qt::UserRole + 1;
    // Fields of a recipe line as the recipe look-up answers them.
    enum Field {
        ProductLineField = 0,
        ItemField = 1,
        PerUnitField = 2,
        StockField = 3,
        NameField = 4,
        MultiplierField = 5,
        StockValueField = 6,
    };
    // Decimals that the stock comparison and the stored quantities keep.
    static constexpr int fullDecimals = 10;

    NKRecipeLines(QStandardItemModel* lines, int decimals);

    // Fills row 0, just prepended, with the line the recipe look-up answered:
    // an empty stock counts as 0, an empty stock value as 1.
    void fillNewLine(const QStringList& fields);
    // Scales the lines of a product line to its new quantity. False, with no
    // line changed, when a line was computed for a quantity of 0: no scale
    // leads from it to the new quantity, and the product line's recipe is to
    // be looked up again.
    bool rescale(const QString& multiplier, const QString& productLine);
    // Removes the lines of a product line.
    void removeGroup(const QString& productLine);
    // Removes the lines of the product line of that index, when product
    // lines are known by their index in their grid: the lines of every later
    // product line follow its index down by one.
    void removeIndexedGroup(const QString& productLine);
    // Short stock is shown on that colour instead of the framework's mark of
    // an invalid cell, and leaves the cell valid.
    void markShortWith(const QColor& colour);
    // The cost of the lines of a product line.
    TKDouble groupCost(const QString& productLine) const;
    // Whether the stock falls short of the required quantity: a difference
    // that vanishes at ten decimals is none.
    static bool isShort(const TKDouble& stock, const TKDouble& required);

    // Shows in the grid only the lines whose cell of that column holds the
    // key under that role, exactly: "N", the key of no product line, shows
    // none.
    static void showGroup(QSortFilterProxyModel* grid, int column, int role, const QString& key);

private:
    QStandardItem* cell(int row, int column) const;
    QString productLineOf(int row) const;
    TKDouble multiplierOf(int row) const;
    void markStock(int row, const TKDouble& stock, const TKDouble& required);
    QString written(const TKDouble& value) const;

    QStandardItemModel* _lines;
    int _decimals;
    QColor _shortColour;
};

#endif // NKRECIPELINES_H
