/*
 * Builds the parts of the SQL select for recipe lines and hands its answer to the form that takes
 * them. The constructor asks four forms for table and column names; isComplete must hold before
 * the parts are built, as the names stay empty otherwise. The parts belong together: from lists
 * the tables and the where text ties them to each other. The answer goes through takeAnswer to
 * deliver, and its columns come in the order that NKRecipeLines::Field reads.
 */
#include "NKRecipeQuery.h"

#include "NKComponentBase.h"
#include "NKDecimalText.h"
#include "NKRecipeLines.h"
#include "NKSaveValue.h"
#include "NKSqlLiteral.h"

#include <QSet>
#include <QVariant>

QString NKRecipeQuery::requestName()
{
    return QStringLiteral("SELRecipe");
}

NKRecipeQuery::NKRecipeQuery(NKComponentBase& asker)
{
    NKComponentBase* recipes = asker.requiredComponent(QStringLiteral("FormRecipe"));
    NKComponentBase* recipeLines = asker.requiredComponent(QStringLiteral("FormRecipeDetail"));
    NKComponentBase* stock = asker.requiredComponent(QStringLiteral("FormItemMovementConsolidated"));
    NKComponentBase* items = asker.requiredComponent(QStringLiteral("FormItem"));
    _complete = recipes && recipeLines && stock && items;
    // column calls the form it is given, so no name is read until the four forms are known to be
    // there.
    if (!_complete)
        return;
    _recipeTable = recipes->dbTable();
    _recipeKey = column(recipes, "FLDKey", true);
    _recipeProduct = column(recipes, "FLDItem", true);
    _detailTable = recipeLines->dbTable();
    _detailItem = column(recipeLines, "FLDItem", true);
    _detailRecipe = column(recipeLines, "FLDRecipe", true);
    _detailQuantity = column(recipeLines, "FLDQuantity", true);
    _stockTable = stock->dbTable();
    _stockQuantity = column(stock, "FLDQuantity", true);
    _stockCost = column(stock, "FLDCost", true);
    _stockItem = column(stock, "FLDItem", true);
    _stockWarehouse = column(stock, "FLDWarehouse", true);
    _itemTable = items->dbTable();
    _itemKey = column(items, "FLDKey", false);
    _itemName = column(items, "FLDName", true);
}

QString NKRecipeQuery::column(NKComponentBase* form, const char* request, bool qualified) const
{
    const QString name = form->processRequestExec(QLatin1String(request), QVariant()).toString();
    return qualified ? form->dbTable() + QLatin1Char('.') + name : name;
}

QString NKRecipeQuery::fields(const QString& productLine, const QString& quantity, StockValue stockValue) const
{
    const QString canonical = NKDecimalText::canonical(quantity, NKRecipeLines::fullDecimals);
    QStringList fields{NKSqlLiteral::key(productLine), _detailItem, _detailQuantity, _stockQuantity, _itemName,
                       canonical.isEmpty() ? QStringLiteral("0") : canonical};
    if (stockValue == StockValue::Asked)
        fields << _stockCost;
    return fields.join(QLatin1Char(','));
}

QString NKRecipeQuery::from(const QString& warehouse) const
{
    // The LEFT JOIN keeps a recipe line whose item has no stock row in the warehouse. The
    // warehouse test has to stand in the ON clause: as a WHERE condition it would drop just those
    // lines. The join binds tighter than the commas of the list below, so its ON clause names
    // columns of these two tables alone.
    const QString join = QStringLiteral("%1 LEFT JOIN %2 ON %3 = %4 AND %5 = %6")
                             .arg(_detailTable, _stockTable, _detailItem, _stockItem, _stockWarehouse,
                                  NKSqlLiteral::key(warehouse));
    return QStringList{_recipeTable, join, _itemTable}.join(QLatin1Char(','));
}

QString NKRecipeQuery::whereRecipe(const QString& recipe) const
{
    return QStringLiteral("%1 = %2 AND %3 = %4 AND %5 = %6")
        .arg(_recipeKey, NKSqlLiteral::key(recipe), _detailRecipe, _recipeKey, _itemKey, _detailItem);
}

QString NKRecipeQuery::whereProduct(const QString& product) const
{
    // The product key enters the condition without quotes, so anything but a whole number must
    // stop here.
    if (!NKSaveValue::isWholeNumber(product))
        return QString();
    return QStringLiteral("%1 = %2 AND %3 = %4 AND %5 = %6")
        .arg(_recipeProduct, product, _detailRecipe, _recipeKey, _itemKey, _detailItem);
}

void NKRecipeQuery::deliver(const QStringList& rows, NKComponentBase& recipeLines)
{
    QSet<QString> cleared;
    for (const QString& row : rows) {
        const QStringList fields = row.split(QLatin1Char('|'));
        const QString productLine = fields.value(NKRecipeLines::ProductLineField);
        // Old lines are cleared once for each product line, at its first row. Rows for 7, 7 and 8
        // clear 7, add two lines, clear 8 and add one; clearing at each row would leave 7 with its
        // last line alone. A product line without a row in the answer keeps its lines.
        if (!cleared.contains(productLine)) {
            recipeLines.processRequestExec(QStringLiteral("ClearRow"), productLine);
            cleared.insert(productLine);
        }
        QVariantList line;
        for (const QString& field : fields)
            line << field;
        recipeLines.processRequestExec(QStringLiteral("PrependRow"), line);
    }
}

bool NKRecipeQuery::takeAnswer(NKComponentBase& asker, const QStringList& rows, int status,
                               NKComponentBase* recipeLines)
{
    // The status is tested before the rows, so a failed query without rows gets its own message
    // and not the one for a missing recipe.
    if (status == 0) {
        emit asker.addLogEntry(NKComponentBase::tr("No se encontró una receta válida para el item seleccionado"),
                               NKComponentBase::WarningMessage);
        return false;
    }
    if (rows.isEmpty()) {
        emit asker.addLogEntry(NKComponentBase::tr("No se encontró receta para el item seleccionado"),
                               NKComponentBase::WarningMessage);
        return false;
    }
    // Here the user is told nothing; the caller learns from false that no line was delivered.
    if (!recipeLines)
        return false;
    deliver(rows, *recipeLines);
    return true;
}
