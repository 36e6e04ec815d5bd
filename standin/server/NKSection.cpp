/*
 * Gives the sections of a request their shared steps: finding the table and checking the right to
 * write it, splitting rows and field lists, checking a record's visibility, logging a change and
 * adding records to a reply. Failures travel in two ways. The methods that find a table to write
 * or split a row report to the context themselves, while those that take an error text fill it and
 * leave the reporting to their caller. Queries run on the context's database, some through its
 * cached statements, which are bound anew at each use.
 */
#include "NKSection.h"

#include "NKActionContext.h"
#include "NKReadRights.h"
#include "NKRecordQuery.h"
#include "NKReplyWriter.h"
#include "NKRowCells.h"
#include "NKServerDatabase.h"
#include "NKServerSession.h"
#include "NKSqlGuard.h"
#include "NKTableBuilder.h"
#include "NKWriteValue.h"
#include "NKXmlElement.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QSqlQuery>

#include <sqlite3.h>

#include <memory>

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("NKSection", text);
}

} // namespace

NKSection::~NKSection() = default;

QByteArray NKSection::logMessage(const NKXmlElement& section, bool success, const QString& message)
{
    // A sub-form's section is answered to the sub-form, whose wait it ends.
    return logMessage(objectName(section), success, message, embeddedName(section));
}

QByteArray NKSection::logMessage(const QString& objectName, bool success, const QString& message,
                                 const QString& objectNameEmbedded)
{
    // The object name goes out twice, as the reply's address and as ParentComponent.
    NKReplyWriter reply(QStringLiteral("LogMessage"), objectName, objectNameEmbedded);
    reply.add(QStringLiteral("Status"), success ? QStringLiteral("1") : QStringLiteral("0"));
    reply.add(QStringLiteral("Message"), message);
    reply.add(QStringLiteral("ParentComponent"), objectName);
    return reply.finish();
}

QString NKSection::objectName(const NKXmlElement& section)
{
    return section.attribute(QStringLiteral("ObjectName"));
}

QString NKSection::embeddedName(const NKXmlElement& section)
{
    return section.attribute(QStringLiteral("ObjectNameEmbedded"));
}

const NKTableInfo* NKSection::table(NKActionContext& context, const NKXmlElement& section)
{
    return context.database()->catalog().table(section.childText(QStringLiteral("Table")).trimmed());
}

const NKTableInfo* NKSection::writtenTable(NKActionContext& context, const NKXmlElement& section)
{
    // Null means that the failure has already been reported, so a caller only has to stop.
    // writableTable builds on this and also returns null when the user may not write the table.
    const NKTableInfo* found = table(context, section);
    if (!found)
        context.fail(missingTable(section));
    return found;
}

const NKTableInfo* NKSection::writableTable(NKActionContext& context, const NKXmlElement& section)
{
    const NKTableInfo* found = writtenTable(context, section);
    QString error;
    if (found && !context.access().mayWrite(objectName(section), found->name, &error)) {
        context.fail(error);
        return nullptr;
    }
    return found;
}

QString NKSection::missingTable(const NKXmlElement& section)
{
    return tr("La tabla '%1' no existe en el servidor").arg(section.childText(QStringLiteral("Table")));
}

bool NKSection::logs(const NKXmlElement& section)
{
    return section.childText(QStringLiteral("Log")).trimmed() == QLatin1String("1");
}

bool NKSection::rowValues(NKActionContext& context, const NKTableInfo& table, const NKXmlElement& row, int number,
                          int fields, QStringList* values)
{
    // Asked for each row, so that a long document stops at the row where the budget runs out and
    // not after its last one.
    if (!context.withinBudget())
        return false;
    *values = NKWriteValue::split(row.text());
    if (values->size() == fields)
        return true;
    // Rows are numbered from 0 by the caller and from 1 in the message: row 0 with 2 values for 3
    // fields is reported as row 1.
    return context.fail(tr("La fila %1 de '%2' trae %3 valores para %4 campos")
                            .arg(number + 1)
                            .arg(table.alias)
                            .arg(values->size())
                            .arg(fields));
}

QStringList NKSection::fieldNames(const QString& text)
{
    QStringList names = text.split(QLatin1Char(','));
    for (QString& name : names)
        name = name.trimmed();
    // Splitting an empty text gives one empty name, which would pass for a field, so it becomes an
    // empty list. Empty names among others stay: "a,,b" gives three names, and the later ones keep
    // their places.
    if (names.size() == 1 && names.first().isEmpty())
        names.clear();
    return names;
}

bool NKSection::count(NKActionContext& context, const QString& sql, const QVariantList& values, qint64* rows,
                      QString* error)
{
    NKSqlGuard::FragmentScope scope(context.database()->guard());
    QSqlQuery query(context.database()->connection());
    query.setForwardOnly(true);
    if (!query.prepare(sql)) {
        *error = NKServerDatabase::errorText(query);
        return false;
    }
    for (const QVariant& value : values)
        query.addBindValue(value);
    // The SQL has to give at least one row, as a SELECT COUNT does; a query without rows is
    // treated as a failure, not as 0.
    if (!query.exec() || !query.next()) {
        *error = NKServerDatabase::errorText(query);
        return false;
    }
    *rows = query.value(0).toLongLong();
    return true;
}

bool NKSection::checkRecord(NKActionContext& context, const NKTableInfo& table, const QVariant& key,
                            RecordAccess access, QString* error)
{
    QSqlQuery* query = context.database()->cachedQuery(
        QStringLiteral("SELECT sysVisible, sysEditable FROM %1 WHERE %2 = ?")
            .arg(NKTableBuilder::quoted(table.name), NKTableBuilder::quoted(table.keyColumn().name)),
        error);
    if (!query)
        return false;
    query->bindValue(0, key);
    if (!query->exec()) {
        *error = NKServerDatabase::errorText(*query);
        return false;
    }
    const bool found = query->next();
    const int userType = context.session()->userType();
    // A record is open to user types up to one above its stored number: with sysVisible 2, type 3
    // sees it (2 + 1 >= 3) and type 4 does not. RecordAccess::Exists skips this test and asks only
    // for the row.
    const bool visible = found && (access == RecordAccess::Exists || query->value(0).toInt() + 1 >= userType);
    // The same sum with sysEditable, applied only for RecordAccess::Editable. It builds on
    // visible, so a hidden record is never reported as read-only.
    const bool editable = visible && (access != RecordAccess::Editable || query->value(1).toInt() + 1 >= userType);
    // The statement stays in the cache, so it is released here, after both columns have been read
    // and before any return.
    query->finish();
    // A hidden record and a missing one get the same message, so the answer does not tell them
    // apart.
    if (!visible) {
        *error = tr("el registro '%1' de '%2' no existe").arg(key.toString(), table.alias);
        return false;
    }
    if (!editable) {
        *error = tr("el registro '%1' de '%2' es de solo lectura para su tipo de usuario")
                     .arg(key.toString(), table.alias);
        return false;
    }
    return true;
}

bool NKSection::logRecord(NKActionContext& context, const NKTableInfo& table, const QVariant& key,
                          const QString& action, QString* error)
{
    QSqlQuery* query = context.database()->cachedQuery(
        QStringLiteral("INSERT INTO sysRecordLog (fldTable, fldRecordKey, fldAction, codUser, fldDate, fldTime) "
                       "VALUES (?, ?, ?, ?, ?, ?)"),
        error);
    if (!query)
        return false;
    // Read once for both columns: two readings around midnight could join one day's date with the
    // next day's time.
    const QDateTime now = QDateTime::currentDateTime();
    query->bindValue(0, table.name);
    query->bindValue(1, key.toString());
    query->bindValue(2, action);
    query->bindValue(3, context.session()->userKey());
    query->bindValue(4, now.toString(QStringLiteral("yyyy-MM-dd")));
    query->bindValue(5, now.toString(QStringLiteral("hh:mm:ss")));
    if (query->exec())
        return true;
    *error = NKServerDatabase::errorText(*query);
    return false;
}

bool NKSection::addRecordRows(NKActionContext& context, const NKTableInfo& table, const QVariantList& keys,
                              const QStringList& fields, NKReplyWriter* reply, QString* error, bool asRead)
{
    // The records go straight from SQLite into the answer.
    const NKRecordQuery records(context.database()->catalog(), table, 0);
    sqlite3* handle = NKServerDatabase::handleOf(context.database()->connection());
    const QByteArray sql = (records.select() + QLatin1String(" WHERE ") + records.keyCondition()).toUtf8();
    sqlite3_stmt* prepared = nullptr;
    if (sqlite3_prepare_v2(handle, sql.constData(), sql.size(), &prepared, nullptr) != SQLITE_OK) {
        sqlite3_finalize(prepared);
        *error = NKServerDatabase::errorText(handle);
        return false;
    }
    // From here on every return finalizes the statement, including the one in the middle of the
    // loop.
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement(prepared, sqlite3_finalize);
    QVector<int> positions;
    for (const QString& field : fields) {
        const int index = table.indexOf(field);
        // The modifiers follow the columns in a row: in a table of 5 columns, the second modifier
        // is at 5 + 1 = 6.
        positions.append(index >= 0 ? index : table.columns.size() + NKColumnInfo::modifierNames().indexOf(field));
    }
    // A position beyond the row stands for an empty value.
    constexpr int emptied = -1;
    // Three versions of the same field list, one for each extent of reading. An emptied position
    // loses its value but keeps its bar, so 0, -1, 2 gives "a||c" and later values stay under
    // their fields. Without asRead the loop does not run and all three are equal.
    QVector<int> linkedPositions = positions;
    QVector<int> shownPositions = positions;
    for (int i = 0; asRead && i < fields.size(); ++i) {
        const NKColumnInfo* column = table.column(fields.at(i));
        if (column && column->keptFromLogs())
            linkedPositions[i] = emptied;
        if (!context.access().readsColumn(table, fields.at(i)))
            shownPositions[i] = emptied;
    }
    // True without asRead too, which makes the record check in the loop unnecessary.
    const bool readsTable = !asRead || context.access().readRights().reach(table.name) == NKReadRights::Reach::Whole;
    NKRowCells cells;
    for (const QVariant& key : keys) {
        // Asked record by record only when the table as a whole is not open to the user. A record
        // read whole then uses linkedPositions, which empties just the columns kept from logs; any
        // other uses shownPositions, which empties each column the user may not read.
        const bool readsRow = readsTable || context.access().readsRecordWhole(table, key);
        NKServerDatabase::bindValue(statement.get(), 1, key);
        // A key without a record ends in SQLITE_DONE: it adds no row and is no error, so the reply
        // can hold fewer rows than there are keys.
        const int step = sqlite3_step(statement.get());
        if (step == SQLITE_ROW) {
            records.rowCells(statement.get(), true, &cells);
            reply->addRow(cells, readsTable ? positions : readsRow ? linkedPositions : shownPositions);
        } else if (step != SQLITE_DONE) {
            *error = NKServerDatabase::errorText(handle);
            return false;
        }
        // SQLite refuses to bind a statement that has been stepped and not reset, so the next key
        // depends on this.
        sqlite3_reset(statement.get());
    }
    return true;
}
