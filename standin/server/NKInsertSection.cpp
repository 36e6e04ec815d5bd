/*
 * Writes the rows of one insert section with a single prepared statement and answers with the
 * records they became. run() prepares the statement, then inserts each row, registers its key for
 * later sections and logs it if the section asks for that; answer() updates the counters and
 * builds the reply. A row that meets an existing record under KeepExisting still yields a key, but
 * skips the steps meant for new rows. The first failure ends the section, when earlier rows may
 * already be in the table.
 */
#include "NKInsertSection.h"

#include "NKActionContext.h"
#include "NKClosedMonths.h"
#include "NKReplyWriter.h"
#include "NKServerDatabase.h"
#include "NKServerSession.h"
#include "NKTableBuilder.h"
#include "NKValueResolver.h"
#include "NKWriteRefusal.h"
#include "NKXmlElement.h"

#include <QCoreApplication>
#include <QSet>
#include <QSqlQuery>

#include <sqlite3.h>

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("NKInsertSection", text);
}

// An entry that is no number becomes -1 so that the entries after it keep their place, and run()
// falls back to the row's position: "10, x, 30" gives 10, -1, 30, and the second row is registered
// as 1.
QList<int> lineNumbers(const QString& text)
{
    QList<int> lines;
    const QStringList parts = text.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        bool ok = false;
        const int line = part.trimmed().toInt(&ok);
        lines.append(ok ? line : -1);
    }
    return lines;
}

} // namespace

bool NKInsertSection::run(NKActionContext& context, const NKXmlElement& section)
{
    const NKTableInfo* table = writableTable(context, section);
    if (!table)
        return false;
    const QStringList fields = fieldNames(section.childText(QStringLiteral("Fields")));
    const bool keepsExisting = section.childText(QStringLiteral("KeepExisting")).trimmed() == QLatin1String("1");
    QVector<const NKColumnInfo*> columns;
    QSqlQuery* prepared = prepareInsert(context, *table, fields, keepsExisting, &columns);
    if (!prepared)
        return false;
    // Bound and stepped through SQLite's C API: Qt SQL's binding costs more
    // than SQLite's insert itself.
    sqlite3_stmt* insert = NKServerDatabase::statementOf(*prepared);
    if (!insert)
        return context.fail(tr("No se pudo grabar en '%1'").arg(table->alias));

    const QList<int> lines = lineNumbers(section.childText(QStringLiteral("LineNumbers")));
    NKValueResolver resolver(context, *table);
    QVariantList keys;
    int inserted = 0;
    const QVector<const NKXmlElement*> rows = section.childrenNamed(QStringLiteral("Values"));
    for (int r = 0; r < rows.size(); ++r) {
        QStringList values;
        QVariant key;
        bool kept = false;
        QString error;
        if (!rowValues(context, *table, *rows.at(r), r, fields.size(), &values)
            || !insertRow(context, *table, insert, columns, values, r, resolver, &key, keepsExisting ? &kept : nullptr))
            return false;
        // Kept rows are registered too. If two rows carry the same unique code and the first got
        // key 5, the second is kept and its local id also leads to 5.
        context.localIds().add(table->name, r < lines.size() && lines.at(r) >= 0 ? lines.at(r) : r, key);
        keys.append(key);
        if (kept)
            continue;
        context.access().noteInserted(*table, key);
        ++inserted;
        if (logs(section) && !logRecord(context, *table, key, QStringLiteral("I"), &error))
            return context.fail(error);
    }
    if (inserted > 0)
        context.access().noteWritten(table->name);
    return answer(context, section, *table, keys, inserted);
}

// columns gets one entry per field, secret ones included, to line up with a row's values, while
// the SQL has placeholders for the others only. insertRow() must skip the same columns: for fields
// A, S, B with S secret, it binds A to parameter 1 and B to parameter 2.
QSqlQuery* NKInsertSection::prepareInsert(NKActionContext& context, const NKTableInfo& table,
                                          const QStringList& fields, bool keepExisting,
                                          QVector<const NKColumnInfo*>* columns)
{
    QStringList stored;
    QSet<QString> seen;
    for (const QString& field : fields) {
        const NKColumnInfo* column = table.column(field);
        if (!column || seen.contains(field)) {
            context.fail(tr("El campo '%1' no existe o está repetido en '%2'").arg(field, table.alias));
            return nullptr;
        }
        seen.insert(field);
        columns->append(column);
        if (!column->secret)
            stored.append(NKTableBuilder::quoted(field));
    }
    QStringList placeholders;
    for (int i = 0; i < stored.size(); ++i)
        placeholders.append(QStringLiteral("?"));
    // SQLite does not accept an empty column list, so a row without stored fields needs the
    // DEFAULT VALUES form.
    QString sql = stored.isEmpty()
        ? QStringLiteral("INSERT INTO main.%1 DEFAULT VALUES").arg(NKTableBuilder::quoted(table.name))
        : QStringLiteral("INSERT INTO main.%1 (%2) VALUES (%3)")
              .arg(NKTableBuilder::quoted(table.name), stored.join(QLatin1String(", ")),
                   placeholders.join(QLatin1String(", ")));
    // Only a row colliding with a unique index is left out; any other
    // constraint still fails the request.
    if (keepExisting)
        sql += QLatin1String(" ON CONFLICT DO NOTHING");
    QString error;
    QSqlQuery* insert = context.database()->cachedQuery(sql, &error);
    if (!insert)
        context.fail(tr("No se pudo grabar en '%1': %2").arg(table.alias, error));
    return insert;
}

bool NKInsertSection::insertRow(NKActionContext& context, const NKTableInfo& table, sqlite3_stmt* insert,
                                const QVector<const NKColumnInfo*>& columns, const QStringList& values, int row,
                                NKValueResolver& resolver, QVariant* key, bool* kept)
{
    QString error;
    int bound = 0;
    QVariantMap written;
    for (int i = 0; i < values.size(); ++i) {
        if (columns.at(i)->secret)
            continue;
        QVariant value;
        if (!resolver.resolve(values.at(i), *columns.at(i), QVariant(), &value, &error))
            return context.fail(error);
        if (!context.access().keepsWritable(table, columns.at(i)->name, value, &error))
            return context.fail(error);
        // Compared by address, which works because prepareInsert() took these pointers from the
        // same table.
        if (columns.at(i) == &table.keyColumn())
            *key = value;
        if (kept)
            written.insert(columns.at(i)->name, value);
        NKServerDatabase::bindValue(insert, ++bound, value);
    }
    // Only an integer key can be filled in from the rowid after the insert; any other key must
    // come with the row, and that is settled before anything is written.
    if (key->isNull() && !table.hasIntegerKey())
        return context.fail(tr("La fila %1 de '%2' no tiene código").arg(row + 1).arg(table.alias));
    if (sqlite3_step(insert) != SQLITE_DONE) {
        // The reason is built before the reset, while the connection still reports the failed
        // step.
        const QString refusal =
            NKWriteRefusal::reason(context, table, tr("No se pudo grabar en '%1'").arg(table.alias));
        sqlite3_reset(insert);
        return context.fail(refusal);
    }
    // SQLite refuses to bind to a statement that was stepped and not reset, and the next row uses
    // this same one.
    sqlite3_reset(insert);
    sqlite3* database = sqlite3_db_handle(insert);
    // Zero changes means the conflict clause left the row out. This is tested before the rowid is
    // read, because after a skipped insert sqlite3_last_insert_rowid() still gives that of an
    // earlier one. A key the row brought is replaced too: a row with key 9 that collides with
    // record 4 on another column ends with key 4.
    if (kept && sqlite3_changes(database) == 0) {
        *kept = true;
        if (!existingKey(context, table, written, key, &error))
            return context.fail(tr("La fila %1 de '%2' no se pudo grabar: %3").arg(row + 1).arg(table.alias, error));
    } else if (key->isNull()) {
        *key = qlonglong(sqlite3_last_insert_rowid(database));
    }
    // The record is checked by its key, so the row is already in the table by now, and a refusal
    // here does not itself take it out.
    if (!table.rowFilter.isEmpty() && !checkRecord(context, table, *key, RecordAccess::Exists, &error))
        return context.fail(tr("No puede grabar en '%1' registros que no le corresponden").arg(table.alias));
    // A kept record was not changed, so a closed month does not stand in its way.
    if ((!kept || !*kept) && !NKClosedMonths(context, table).allowsRecord(*key, &error))
        return context.fail(error);
    return true;
}

// SQLite does not tell which record a skipped insert met, so the unique indexes are tried in turn
// with the written values, and the first record found gives the key.
bool NKInsertSection::existingKey(NKActionContext& context, const NKTableInfo& table, const QVariantMap& written,
                                  QVariant* key, QString* error)
{
    const QString tableName = NKTableBuilder::quoted(table.name);
    QSqlQuery indexes(context.database()->connection());
    if (!indexes.exec(QStringLiteral("PRAGMA main.index_list(%1)").arg(tableName))) {
        *error = NKServerDatabase::errorText(indexes);
        return false;
    }
    while (indexes.next()) {
        // index_list: seq, name, unique, origin, partial.
        if (indexes.value(2).toInt() != 1)
            continue;
        QSqlQuery info(context.database()->connection());
        if (!info.exec(QStringLiteral("PRAGMA main.index_info(%1)")
                           .arg(NKTableBuilder::quoted(indexes.value(1).toString())))) {
            *error = NKServerDatabase::errorText(info);
            return false;
        }
        QStringList conditions;
        QVariantList bound;
        bool covered = true;
        while (info.next() && covered) {
            // index_info: seqno, cid, name.
            const QString column = info.value(2).toString();
            // An index over a column the row did not write is passed over, as the value to look
            // for is not known here. With an index on (A, B) and only A written, the loop stops at
            // B and the conditions gathered so far are dropped.
            covered = written.contains(column);
            conditions << QStringLiteral("%1 IS ?").arg(NKTableBuilder::quoted(column));
            bound << written.value(column);
        }
        if (!covered || conditions.isEmpty())
            continue;
        QSqlQuery found(context.database()->connection());
        found.prepare(QStringLiteral("SELECT %1 FROM main.%2 WHERE %3")
                          .arg(NKTableBuilder::quoted(table.keyColumn().name), tableName,
                               conditions.join(QLatin1String(" AND "))));
        for (const QVariant& value : qAsConst(bound))
            found.addBindValue(value);
        if (found.exec() && found.next()) {
            *key = found.value(0);
            return true;
        }
    }
    *error = tr("no se insertó y no se encontró el registro que ya la tenía");
    return false;
}

bool NKInsertSection::answer(NKActionContext& context, const NKXmlElement& section, const NKTableInfo& table,
                             const QVariantList& keys, int inserted)
{
    QString error;
    context.database()->noteWrite(table.name);
    NKServerDatabase::Counters added;
    // Counts the rows written, not the keys: three rows of which one was kept give three keys but
    // add 2.
    added.inserts = inserted;
    if (!context.database()->addToCounters(table.name, added, &error))
        return context.fail(error);
    NKReplyWriter reply(QStringLiteral("AppendRecords"), objectName(section), embeddedName(section));
    reply.add(QStringLiteral("Message"), keys.size() == 1
                  ? tr("Se agregó el registro '%1' en '%2'").arg(keys.first().toString(), table.alias)
                  : tr("Se agregaron %1 registros en '%2'").arg(keys.size()).arg(table.alias));
    reply.add(QStringLiteral("Login"), context.session()->login());
    if (section.hasChild(QStringLiteral("MainTransaction")))
        reply.add(QStringLiteral("MainTransaction"), section.childText(QStringLiteral("MainTransaction")));
    if (!addRecordRows(context, table, keys, QStringList(), &reply, &error))
        return context.fail(error);
    // Added last, so that a failure to add the record rows leaves no half-built reply in the
    // context.
    context.addReply(reply.finish());
    return true;
}
