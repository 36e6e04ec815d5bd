#ifndef NKRECIPEQUERY_H
#define NKRECIPEQUERY_H

#include "DolvanClientBaseObjectsGlobal.h"

#include <QString>
#include <QStringList>

class NKComponentBase;

// The query of a product line's raw materials ("SELRecipe"): the lines of a
// recipe with the stock and stock value of each raw material in the source
// warehouse, each answer row carrying back the product line's key and
// quantity. Tables and columns are those the recipe, recipe line, stock and
// item forms name; the keys and the quantity enter the query only as
// whole numbers, quoted literals or canonical decimals.
class DOLVAN_FRAMEWORK_EXPORT NKRecipeQuery
{
public:
    static QString requestName();

    // Reads the names from the forms; a form that is not loaded leaves the
    // query incomplete, and asker tells the user which.
    explicit NKRecipeQuery(NKComponentBase& asker);
    bool isComplete() const { return _complete; }

    // The product line's key and quantity (0 when empty or no number) come
    // back in every row; the stock's value last, unless left out.
    enum class StockValue { Asked, LeftOut };
    QString fields(const QString& productLine, const QString& quantity,
                   StockValue stockValue = StockValue::Asked) const;
    QString from(const QString& warehouse) const;
    // The lines of the recipe of that key.
    QString whereRecipe(const QString& recipe) const;
    // The lines of the recipe that makes the product of that key; empty,
    // for no query to be sent, when the key is no whole number.
    QString whereProduct(const QString& product) const;

    // Hands the answer's rows to the recipe-line form: the lines of a
    // product line go before its first new line comes, then each row
    // becomes a line ("ClearRow", "PrependRow").
    static void deliver(const QStringList& rows, NKComponentBase& recipeLines);
    // The query's answer to the asker: the rows delivered to the recipe-line
    // form, when it is loaded; true when they were. A failed query and a
    // recipe without lines are told to the user.
    static bool takeAnswer(NKComponentBase& asker, const QStringList& rows, int status,
                           NKComponentBase* recipeLines);

private:
    // The answer of the form of that name to a column-name request, as
    // "table.column" when qualified.
    QString column(NKComponentBase* form, const char* request, bool qualified) const;

    bool _complete = false;
    QString _recipeTable;
    QString _recipeKey;
    QString _recipeProduct;
    QString _detailTable;
    QString _detailItem;
    QString _detailRecipe;
    QString _detailQuantity;
    QString _stockTable;
    QString _stockQuantity;
    QString _stockCost;
    QString _stockItem;
    QString _stockWarehouse;
    QString _itemTable;
    QString _itemKey;
    QString _itemName;
};

#endif // NKRECIPEQUERY_H
