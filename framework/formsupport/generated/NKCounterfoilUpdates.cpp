/*
 * Builds the update fragments for a counterfoil number and its book and returns them to the
 * caller. Table and column names are not fixed here: the forms that own the tables are found
 * through the caller, initialised, and asked for their columns. An empty result means that there
 * is no update to add.
 */
#include "NKCounterfoilUpdates.h"

#include "NKComponentBase.h"
#include "NKItemRoles.h"
#include "NKSaveValue.h"
#include "NKSqlLiteral.h"

#include <QDate>
#include <QStandardItemModel>

namespace {

const QString numbersForm = QStringLiteral("FormOrderNoteCounterfoilDetail");
const QString booksForm = QStringLiteral("FormOrderNoteCounterfoil");
// A number moved to another book.
const QString movedStatus = QStringLiteral("6");

// The form answers a named request with the column's name.
QString columnName(NKComponentBase& form, const char* request)
{
    return form.processRequestExec(QLatin1String(request), QVariant()).toString();
}

// A key as the server compares it: a whole number bare, anything else as a literal.
QString keyValue(const QString& key)
{
    // For example, 45 stays 45, while A45 becomes a quoted literal.
    return NKSaveValue::isRecordKey(key) ? key : NKSqlLiteral::quoted(key);
}

} // namespace

QString NKCounterfoilUpdates::numberUsed(NKComponentBase& caller, const QString& number, const QString& status)
{
    NKComponentBase* numbers = caller.requiredComponent(numbersForm);
    if (!numbers)
        return QString();
    // The form is initialised before it is asked for its column names.
    numbers->activateInit();
    const QString numberColumn = columnName(*numbers, "FLDOrderNoteNumber");
    const QString statusColumn = columnName(*numbers, "FLDOrderNoteStatus");
    const QString useDateColumn = columnName(*numbers, "FLDOrderNoteUseDate");
    // The four texts are filled in one pass, so a percent sign inside the number is not taken for
    // a place marker. The last condition leaves out lines with status 6.
    const QString where = QStringLiteral("%1 = %2 AND %3 <> %4")
                              .arg(numberColumn, NKSqlLiteral::quoted(number), statusColumn, movedStatus);
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    // Values pair with columns by position: 0 and the new status both stand under the status
    // column, the date under the use date.
    return numbers->editRecord({{QStringLiteral("0"), keyValue(status), NKSqlLiteral::quoted(today)}},
                               {statusColumn, statusColumn, useDateColumn}, where, false);
}

QString NKCounterfoilUpdates::bookUsed(NKComponentBase& caller, const QString& bookKey)
{
    NKComponentBase* books = caller.requiredComponent(booksForm);
    if (!books || !books->componentSetModel())
        return QString();
    books->activateInit();
    // The key column is the set's column 0, its database name kept in the header item; without
    // that name no condition could be written.
    const QStandardItem* keyHeader = books->componentSetModel()->horizontalHeaderItem(0);
    const QString keyColumn = keyHeader ? keyHeader->data(NKItemRoles::FieldNameRole).toString() : QString();
    if (keyColumn.isEmpty())
        return QString();
    const QString usedColumn = columnName(*books, "FLDIsUsed");
    return books->editRecord({{QStringLiteral("1"), QStringLiteral("1")}}, {usedColumn, usedColumn},
                             QStringLiteral("%1 = %2").arg(keyColumn, NKSqlLiteral::quoted(bookKey)), false);
}
