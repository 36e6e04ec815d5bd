/*
 * Answers one browse: it finds the table, checks the user's right, reads the condition, order and
 * limit, takes the statistics, and then either tells the client to keep its rows or streams them
 * from SQLite into the reply. The session remembers the last browse of each requester, and that
 * memory together with the client's counters decides which of the two happens. Problems become a
 * log message for the form that asked, and run() still returns true. The access checks and the
 * statistics come before any row is read.
 */
#include "NKBrowseSection.h"

#include "NKActionContext.h"
#include "NKBlockQuery.h"
#include "NKMetadataSection.h"
#include "NKRecordQuery.h"
#include "NKReplyWriter.h"
#include "NKRowCells.h"
#include "NKServerDatabase.h"
#include "NKServerSession.h"
#include "NKSqlFragment.h"
#include "NKSqlGuard.h"
#include "NKXmlElement.h"

#include <QCoreApplication>

#include <sqlite3.h>

#include <memory>

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("NKBrowseSection", text);
}

// "offset,count" as MySQL's LIMIT takes it; an empty text asks for all.
bool readLimit(const QString& text, qulonglong* offset, qulonglong* rows)
{
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 2)
        return false;
    bool offsetOk = false;
    bool rowsOk = false;
    *offset = parts.at(0).trimmed().toULongLong(&offsetOk);
    *rows = parts.at(1).trimmed().toULongLong(&rowsOk);
    // SQLite holds LIMIT and OFFSET as signed 64-bit integers, so larger unsigned values are
    // refused here rather than reaching the SQL text.
    const qulonglong largest = std::numeric_limits<qint64>::max();
    return offsetOk && rowsOk && *offset <= largest && *rows <= largest;
}

// The client's own counters (inserts, deletes, edits) match the table's.
bool clientIsCurrent(const QString& stats, const QList<qint64>& statistics)
{
    const QStringList parts = stats.split(QLatin1Char(','));
    if (parts.size() != 3)
        return false;
    // The statistics begin with the total, so the client's three counters are compared with
    // positions 1 to 3. "12,3,7" matches 500,12,3,7,480; a missing, negative or unreadable counter
    // counts as out of date.
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        const qint64 value = parts.at(i).trimmed().toLongLong(&ok);
        if (!ok || value < 0 || value != statistics.at(i + 1))
            return false;
    }
    return true;
}

QString joinedStatistics(const QList<qint64>& statistics)
{
    QStringList texts;
    for (qint64 value : statistics)
        texts.append(QString::number(value));
    return texts.join(QLatin1Char(','));
}

} // namespace

bool NKBrowseSection::run(NKActionContext& context, const NKXmlElement& section)
{
    const NKTableInfo* table = NKSection::table(context, section);
    if (!table) {
        context.addReply(logMessage(section, false, missingTable(section)));
        return true;
    }
    QString problem;
    if (!context.access().mayBrowse(objectName(section), embeddedName(section), table->name, &problem)) {
        context.addReply(failure(section, *table, problem));
        return true;
    }
    Request request;
    QList<qint64> statistics;
    problem = readRequest(section, &request);
    // The condition and the order take their final form here, so the statistics, the signature and
    // the rows all work from the same texts. If readRequest() reported a problem, these values are
    // dropped just below.
    request.where = context.access().withLinkedRows(request.where);
    request.order = context.access().withLinkedRows(request.order);
    if (problem.isEmpty())
        NKMetadataSection::statistics(context, *table, request.where, &statistics, &problem);
    if (!problem.isEmpty()) {
        context.addReply(failure(section, *table, problem));
        return true;
    }

    NKServerSession* session = context.session();
    const QString requester = objectName(section) + QLatin1Char('/') + embeddedName(section);
    // The write generation is taken before the rows are read, and it is this value that is
    // remembered with them. Any later change of generation makes the next comparison fail and the
    // rows are sent again.
    const NKServerSession::Browse browse{request.signature(table->name), context.database()->writeGeneration()};
    const NKServerSession::Browse last = session->lastBrowse(requester);
    // All the tests must hold to leave the rows out. An embedded browse is sent in full each time,
    // even when it repeats the previous one.
    const bool current = embeddedName(section).isEmpty() && last.signature == browse.signature
        && last.generation == browse.generation
        && clientIsCurrent(section.childText(QStringLiteral("Stats")), statistics);

    NKReplyWriter reply(QStringLiteral("FillSetModel"), objectName(section), embeddedName(section));
    for (const QString& echoed : {QStringLiteral("CallerComponent"), QStringLiteral("FillSetModel")}) {
        if (section.hasChild(echoed))
            reply.add(echoed, section.childText(echoed));
    }
    reply.add(QStringLiteral("Status"), current ? QStringLiteral("0") : QStringLiteral("1"));
    reply.add(QStringLiteral("Stats"), joinedStatistics(statistics));
    reply.add(QStringLiteral("Pack"), section.childText(QStringLiteral("Pack")));
    if (!current) {
        // Compression has to be switched on before the first row is added, since the rows are
        // compressed as they are written.
        reply.compressWhileWriting(session->compressionLevel());
        problem = addRows(context, *table, request, statistics.value(4), &reply);
        // The reply may already hold some rows at this point; it is abandoned and the failure goes
        // out in its place. The browse is not remembered either, so the client is not told later
        // to keep rows it did not get.
        if (!problem.isEmpty()) {
            context.addReply(failure(section, *table, problem));
            return true;
        }
        session->rememberBrowse(requester, browse);
    }
    const NKReply answer = reply.finishReply();
    context.addReply(answer.isEmpty() ? failure(section, *table, tr("no hay memoria para comprimir la respuesta"))
                                      : answer);
    return true;
}

QString NKBrowseSection::readRequest(const NKXmlElement& section, Request* request)
{
    QString problem;
    const QString where = section.childText(QStringLiteral("Where")).trimmed();
    const QString order = section.childText(QStringLiteral("OrderBy")).trimmed();
    request->where = where.isEmpty() ? QString() : NKSqlFragment::prepare(where, &problem);
    if (!problem.isEmpty())
        return problem;
    request->order = order.isEmpty() ? QString() : NKSqlFragment::prepare(order, &problem);
    if (!problem.isEmpty())
        return problem;
    // Without a limit, offset and rows stay 0 and addRows() does not use them: it tests the
    // limit's text, not the numbers. "100,50" gives offset 100 and 50 rows.
    request->limit = section.childText(QStringLiteral("Limit")).trimmed();
    if (!request->limit.isEmpty() && !readLimit(request->limit, &request->offset, &request->rows))
        return tr("el límite '%1' no es válido").arg(request->limit);
    request->resolveKeys = section.childText(QStringLiteral("ResolveKeys")).trimmed() == QLatin1String("1");
    return QString();
}

QString NKBrowseSection::addRows(NKActionContext& context, const NKTableInfo& table, const Request& request,
                                 qint64 visibles, NKReplyWriter* reply)
{
    const NKRecordQuery records(context.database()->catalog(), table, context.session()->userType(),
                                context.access().linkedRows(table.name));
    // A bare column of the browsed table orders by that column, never by a
    // joined table's column of the same name.
    const QString order = table.column(request.order) ? QLatin1String("T0.") + request.order : request.order;
    // The key order closes the list even when the client asks for an order. Records that tie on
    // the asked columns would otherwise have no fixed place, and blocks picked from opposite ends
    // could repeat or skip some of them.
    const NKBlockQuery query(records, request.where,
                             (order.isEmpty() ? QString() : order + QLatin1String(", ")) + records.keyOrder());

    // The rows go straight from SQLite into the answer.
    NKSqlGuard::FragmentScope scope(context.database()->guard());
    sqlite3* handle = NKServerDatabase::handleOf(context.database()->connection());
    sqlite3_stmt* prepared = nullptr;
    // A block is picked from the table alone unless the condition or the
    // order needs the joined tables, which only the whole SELECT has.
    QStringList statements{query.whole()};
    if (!request.limit.isEmpty())
        statements = QStringList{query.picked(request.offset, request.rows, visibles),
                                 query.limited(request.offset, request.rows)};
    int prepareResult = SQLITE_ERROR;
    // The first statement that SQLite can prepare is used. A condition on a joined table's column
    // makes the picked block fail to prepare, and the loop goes on to the limited one. Finalizing
    // a null statement does nothing, so the first pass needs no special case.
    for (const QString& sql : qAsConst(statements)) {
        sqlite3_finalize(prepared);
        prepared = nullptr;
        const QByteArray text = sql.toUtf8();
        prepareResult = sqlite3_prepare_v2(handle, text.constData(), text.size(), &prepared, nullptr);
        if (prepareResult == SQLITE_OK)
            break;
    }
    if (prepareResult != SQLITE_OK) {
        sqlite3_finalize(prepared);
        return context.database()->guard()->refusalOr(NKServerDatabase::errorText(handle));
    }
    // From here each return finalizes the statement, including the early one for an answer that is
    // too large.
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement(prepared, sqlite3_finalize);
    NKRowCells cells;
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(statement.get())) == SQLITE_ROW) {
        records.rowCells(statement.get(), request.resolveKeys, &cells);
        reply->addRow(cells);
        // Testing after each row stops the reading as soon as the answer outgrows its limit,
        // instead of going through the rest of a large table.
        if (reply->isTooLarge())
            return tr("no caben en una respuesta; pídalos por partes");
    }
    // The loop also ends on an error, so only SQLITE_DONE means that the rows are complete.
    return step == SQLITE_DONE ? QString() : NKServerDatabase::errorText(handle);
}

QByteArray NKBrowseSection::failure(const NKXmlElement& section, const NKTableInfo& table, const QString& problem)
{
    return logMessage(section, false, tr("No se pudieron leer los registros de '%1': %2").arg(table.alias, problem));
}

QString NKBrowseSection::Request::signature(const QString& table) const
{
    // The separator keeps neighbouring texts from running together: table "ab" with condition "c"
    // differs from "a" with "bc". The limit is compared as text, so "0,50" and "0, 50" count as
    // different browses and the rows are simply sent again.
    return QStringList{table, where, order, limit, resolveKeys ? QStringLiteral("1") : QStringLiteral("0")}.join(
        QChar(0x1f));
}
