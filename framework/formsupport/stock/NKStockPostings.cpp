/*
 * Builds the save fragments that change quantities and costs in the consolidated stock. Each
 * posting is first resolved to the record key the stock form holds, or to a local id for a record
 * still to be created. The changes are then written as expressions on the stored columns, with
 * creations ahead of updates. The stock form passed in supplies the column names, the keys and the
 * fragments themselves.
 */
#include "NKStockPostings.h"

#include "NKComponentBase.h"
#include "NKSaveValue.h"
#include "NKSqlLiteral.h"
#include "NKVersion.h"

#include <QDate>

QString NKStockPostings::formName()
{
    return QStringLiteral("FormItemMovementConsolidated");
}

QStringList NKStockPostings::fields(NKComponentBase& stock)
{
    // This order matters: saveFragments takes the quantity column from index 1 and the cost column
    // from index 2, and fills its update rows in the same order.
    QStringList names;
    for (const char* request : {"FLDKey", "FLDQuantity", "FLDCost", "FLDDate"})
        names << stock.processRequestExec(QLatin1String(request), QVariant()).toString();
    return names;
}

QString NKStockPostings::changeDate()
{
    return QStringLiteral("'%1'").arg(QDate::currentDate().toString(Qt::ISODate));
}

QString NKStockPostings::recordKey(NKComponentBase& stock, const Posting& posting)
{
    const QVariantList record = stock.processRequestExec(QStringLiteral("TotalCostAndQuantity"),
                                                         QVariantList{posting.warehouse, posting.item})
                                    .toList();
    // The answer is read by position: an empty first value means there is no record, otherwise the
    // third value is its key.
    return record.value(0).toString().isEmpty() ? QString() : record.value(2).toString();
}

QString NKStockPostings::saveFragments(NKComponentBase& stock, const QList<Posting>& postings)
{
    if (postings.isEmpty())
        return QString();
    const QStringList names = fields(stock);
    const QString& quantityField = names.at(1);
    const QString& costField = names.at(2);
    const QString date = changeDate();
    QList<QStringList> missing;
    QList<QList<int>> modifiers;
    QList<QStringList> updates;
    for (const Posting& posting : postings) {
        QString key = recordKey(stock, posting);
        if (key.isEmpty()) {
            // A record this client has not seen may exist all the same (a
            // peer's first posting of the item into the warehouse): the
            // server creates it empty only when it is missing, and the
            // change below goes to whichever record it is. Stock leaving a
            // warehouse without one starts it negative.
            key = NKSaveValue::localId(stock.dbTable(), missing.size());
            missing << QStringList{QStringLiteral("NULL"), NKSqlLiteral::quoted(posting.warehouse),
                                   NKSqlLiteral::quoted(posting.item), QStringLiteral("0"), QStringLiteral("0"), date};
            modifiers << NKVersion::defaultModifiers();
        } else if (!NKSaveValue::isRecordKey(key)) {
            continue;
        }
        // The sign comes from adds alone, so taking out 5 gives the column name followed by "- 5";
        // this is why the amounts must not be negative.
        const QString sign = posting.adds ? QStringLiteral("+") : QStringLiteral("-");
        updates << QStringList{key, QStringLiteral("%1 %2 %3").arg(quantityField, sign, posting.quantity),
                               QStringLiteral("%1 %2 %3").arg(costField, sign, posting.cost), date};
    }
    // Creations go first because updates may refer to the local ids given to those records.
    QString fragments;
    if (!missing.isEmpty())
        fragments += stock.addRecordKeepingExisting(missing, modifiers);
    if (!updates.isEmpty())
        fragments += stock.editRecord(updates, names, QString(), false);
    return fragments;
}
