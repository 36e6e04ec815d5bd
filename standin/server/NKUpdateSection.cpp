/*
 * Carries out one update section of a request: finds the records it names, changes them one at a
 * time and writes the reply. run() gathers in a Write what holds for the whole section, such as
 * the assignments, the relative columns and the access required, and updateRecord() applies it to
 * each key. A section without a condition is keyed, and the first value of each row names its
 * record; with a condition, the records come from a query. Fields and values are matched by
 * position throughout. A failure returns at once without undoing records already changed, which is
 * left to the caller.
 */
#include "NKUpdateSection.h"

#include "NKActionContext.h"
#include "NKClosedMonths.h"
#include "NKExpectedState.h"
#include "NKReplyWriter.h"
#include "NKServerDatabase.h"
#include "NKServerSession.h"
#include "NKSqlFragment.h"
#include "NKSqlGuard.h"
#include "NKTableBuilder.h"
#include "NKValueFormatter.h"
#include "NKValueResolver.h"
#include "NKWriteRefusal.h"
#include "NKWriteValue.h"
#include "NKXmlElement.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QRegularExpression>
#include <QSqlQuery>

const QString NKUpdateSection::UserTable = QStringLiteral("accUser");
const QString NKUpdateSection::RecipientTable = QStringLiteral("comMessageUser");

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("NKUpdateSection", text);
}

// Only the SHA-256 digest of a token, as 64 hex digits, reaches the column. An empty token stays
// empty instead of becoming the digest of no bytes, which would look like that of a real one.
QString hashedToken(const QVariant& token)
{
    const QString text = token.toString();
    if (text.isEmpty())
        return QString();
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex());
}

} // namespace

// Recognises a logged-in user's change of a secret column in accUser. The match is exact, the key
// and one field, because a section accepted here skips mayChange() and needs only that the record
// exists; a third field would slip through with it. That the record is the user's own is checked
// later, in findTargets().
bool NKUpdateSection::isTokenUpdate(NKActionContext& context, const NKTableInfo& table, const QStringList& fields,
                                    bool keyed)
{
    if (!keyed || table.name != UserTable || fields.size() != 2 || fields.first() != table.keyColumn().name)
        return false;
    const NKColumnInfo* column = table.column(fields.at(1));
    return column && column->secret && context.session()->isLoggedIn();
}

// Recognises the marking of a message as read, for which read access to the named form is enough.
// Only the key followed by fldRead qualifies, since mayChange() is then skipped. Whose row it is
// gets checked for each key in run(), through isOwnRecipientRow().
bool NKUpdateSection::isReadMark(NKActionContext& context, const NKXmlElement& section, const NKTableInfo& table,
                                 const QStringList& fields, bool keyed)
{
    return keyed && table.name == RecipientTable
        && fields == QStringList{table.keyColumn().name, QStringLiteral("fldRead")}
        && context.access().access(objectName(section)).read;
}

bool NKUpdateSection::isOwnRecipientRow(NKActionContext& context, const QVariant& key)
{
    QSqlQuery query(context.database()->connection());
    query.prepare(QStringLiteral("SELECT codUser FROM main.%1 WHERE pkyMessageUser = ?").arg(RecipientTable));
    query.addBindValue(key);
    // A failed query or a missing row counts as not the user's own.
    return query.exec() && query.next() && query.value(0).toLongLong() == context.session()->userKey();
}

bool NKUpdateSection::run(NKActionContext& context, const NKXmlElement& section)
{
    const NKTableInfo* table = writtenTable(context, section);
    if (!table)
        return false;
    const QStringList fields = fieldNames(section.childText(QStringLiteral("Fields")));
    const QString whereText = section.childText(QStringLiteral("Where")).trimmed();
    // A condition made only of blanks counts as none, so the section is then keyed and its first
    // field must be the key.
    const bool keyed = whereText.isEmpty();
    if (fields.isEmpty() || (keyed && fields.first() != table->keyColumn().name))
        return context.fail(tr("La modificación de '%1' debe empezar por la llave").arg(table->alias));
    Write write;
    // The key stays at position 0 of this list and each assignment adds one name, so changed[n]
    // belongs to assignments[n - 1]. readAssignments() relies on that offset.
    QStringList changed{table->keyColumn().name};
    write.tokenUpdate = isTokenUpdate(context, *table, fields, keyed);
    const bool readMark = !write.tokenUpdate && isReadMark(context, section, *table, fields, keyed);
    if (!readAssignments(context, section, *table, fields, write.tokenUpdate || readMark, &write.assignments,
                         &changed, &write.relative))
        return false;
    // Only a change of the date column can move a record to another month, so only then does
    // updateRecord() ask NKClosedMonths.
    write.redates = !table->dateColumn.isEmpty() && changed.contains(table->dateColumn);
    // A balance moved on a document's behalf is named by its key, one
    // record at a time.
    if (!keyed && !write.relative.isEmpty() && !namesOneKey(whereText, *table))
        return context.fail(tr("'%1' cambia '%2' de la tabla '%3' solo nombrando cada registro por su llave, sin "
                               "otra condición")
                                .arg(context.access().documentChanging(table->name),
                                     QStringList(write.relative.values()).join(QStringLiteral("', '")), table->name));
    QString where;
    if (!keyed) {
        QString problem;
        where = context.access().withLinkedRows(NKSqlFragment::prepare(whereText, &problem));
        // An empty condition must not go further: findTargets() would take it for a keyed section
        // and read the first value as a key.
        if (where.isEmpty())
            return context.fail(tr("La condición de la modificación de '%1' no se admite: %2").arg(table->alias, problem));
    }
    QVector<Row> rows;
    int exact = -1;
    if (!readRows(context, section, *table, keyed, &rows) || !exactRows(context, section, *table, &exact))
        return false;

    // Whatever form is named, a record changes only when its own marks let
    // the user edit it.
    write.access = write.tokenUpdate ? RecordAccess::Exists : RecordAccess::Editable;
    write.readOnlyFields = context.access().access(objectName(section)).readOnlyFields;
    QVariantList updated;
    for (int r = 0; r < rows.size(); ++r) {
        QStringList values;
        QVariantList targets;
        NKExpectedState expected;
        QString error;
        // findTargets() collects all of the row's keys before any of them is changed, so an update
        // that alters what the condition tests cannot disturb the search. The next row searches
        // again and sees what this one wrote.
        if (!rowValues(context, *table, *rows.at(r).values, r, fields.size(), &values)
            || !findTargets(context, *table, values.first(), where, write.tokenUpdate, &targets))
            return false;
        // Without an Expected element the state stays empty, and holdsWhatWasRead() then accepts
        // the record without reading it.
        if (rows.at(r).expected && !expected.read(rows.at(r).expected->text(), fields.size(), &error))
            return context.fail(tr("La fila %1 de '%2': %3").arg(r + 1).arg(table->alias, error));
        for (const QVariant& key : qAsConst(targets)) {
            // Asked for each record and not once for the section, because a single condition can
            // match a great many.
            if (!context.withinBudget())
                return false;
            if (readMark && !isOwnRecipientRow(context, key))
                return context.fail(tr("Solo puede marcar como leídos sus propios mensajes"));
            if (!updateRecord(context, *table, key, values, expected, write, &error)
                || (logs(section) && !logRecord(context, *table, key, QStringLiteral("U"), &error)))
                return context.fail(error);
            updated.append(key);
        }
    }
    // The count is known only once the records have been changed: with ExactRows 3 and two records
    // found, both are already written when this fails. A negative value means the section set no
    // number. A record reached by two rows counts twice.
    if (exact >= 0 && updated.size() != exact)
        return context.fail(tr("la modificación de '%1' debía cambiar %2 registros y encontró %3: otro usuario "
                               "los cambió; vuelva a cargarlos")
                                .arg(table->alias)
                                .arg(exact)
                                .arg(updated.size()));
    return answer(context, section, *table, updated, changed);
}

bool NKUpdateSection::readRows(NKActionContext& context, const NKXmlElement& section, const NKTableInfo& table,
                               bool keyed, QVector<Row>* rows)
{
    // An Expected element belongs to the Values just before it, so the order of the children
    // matters: Values, Expected, Values is accepted, while a leading Expected or two in a row are
    // refused. The rows keep pointers to the elements, not copies.
    for (const NKXmlElement& child : section.children()) {
        if (child.name() == QLatin1String("Values")) {
            rows->append({&child, nullptr});
        } else if (child.name() == QLatin1String("Expected")) {
            if (rows->isEmpty() || rows->last().expected)
                return context.fail(tr("Un estado esperado de '%1' no sigue a los valores de una fila")
                                        .arg(table.alias));
            if (!keyed)
                return context.fail(tr("Una modificación de '%1' con condición no lleva estado esperado")
                                        .arg(table.alias));
            rows->last().expected = &child;
        }
    }
    return true;
}

bool NKUpdateSection::exactRows(NKActionContext& context, const NKXmlElement& section, const NKTableInfo& table,
                                int* rows)
{
    // Without the element the number keeps what the caller put there, -1 in run(), which turns the
    // check off. Zero is a valid demand: the section must then change nothing.
    if (!section.hasChild(QStringLiteral("ExactRows")))
        return true;
    bool ok = false;
    const QString text = section.childText(QStringLiteral("ExactRows")).trimmed();
    *rows = text.toInt(&ok);
    if (ok && *rows >= 0)
        return true;
    return context.fail(tr("'%1' no es un número de registros para la modificación de '%2'").arg(text, table.alias));
}

bool NKUpdateSection::readAssignments(NKActionContext& context, const NKXmlElement& section,
                                      const NKTableInfo& table, const QStringList& fields, bool ownRecord,
                                      QVector<Assignment>* assignments, QStringList* changed,
                                      QSet<QString>* relative)
{
    // Starts at 1 because the first field is the key's place and is not assigned.
    for (int i = 1; i < fields.size(); ++i) {
        const NKColumnInfo* column = table.column(fields.at(i));
        if (!column)
            return context.fail(tr("El campo '%1' no existe en '%2'").arg(fields.at(i), table.alias));
        // When a field is named twice, its last value wins: for key, fldA, fldB, fldA the second
        // fldA is found at position 1, so assignments[0] now takes value 3 instead of 1. The key
        // named again is found at position 0 and ignored.
        const int earlier = changed->indexOf(column->name);
        if (earlier > 0) {
            (*assignments)[earlier - 1].valueIndex = i;
        } else if (earlier < 0) {
            assignments->append({column, i});
            changed->append(column->name);
        }
    }
    QString error;
    // mid(1) leaves the key out of the question. The relative columns are filled by this call
    // alone, so they stay empty for a token update or a read mark.
    if (!ownRecord && !context.access().mayChange(objectName(section), table.name, changed->mid(1), relative, &error))
        return context.fail(error);
    // Disabling and hiding have rights of their own, which are asked for even when mayChange() was
    // skipped above.
    for (const Assignment& assignment : qAsConst(*assignments)) {
        if ((assignment.column->name == QLatin1String("sysEnabled")
             && !context.access().mayDisable(table.name, &error))
            || (assignment.column->name == QLatin1String("sysVisible") && !context.access().mayHide(&error)))
            return context.fail(error);
    }
    return true;
}

// Accepts a condition that is nothing but the key compared with one whole number, such as pkyBank
// = 12 or PKYBANK='12'. The pattern is anchored at both ends, so pkyBank = 12 OR 1 = 1 and pkyBank
// IN (1, 2) are refused, as are negative and text keys.
bool NKUpdateSection::namesOneKey(const QString& where, const NKTableInfo& table)
{
    static const QRegularExpression oneKey(QStringLiteral("^\\s*(\\w+)\\s*=\\s*('\\d+'|\\d+)\\s*$"));
    const QRegularExpressionMatch match = oneKey.match(where);
    return match.hasMatch() && match.captured(1).compare(table.keyColumn().name, Qt::CaseInsensitive) == 0;
}

bool NKUpdateSection::findTargets(NKActionContext& context, const NKTableInfo& table, const QString& firstValue,
                                  const QString& where, bool token, QVariantList* targets)
{
    QString error;
    if (where.isEmpty()) {
        QVariant key;
        if (!NKValueResolver(context, table).resolveKey(firstValue, &key, &error))
            return context.fail(error);
        // This completes isTokenUpdate(): the key must be that of the user in session.
        if (token && !key.isNull() && key.toLongLong() != context.session()->userKey())
            return context.fail(tr("Solo puede cambiar su propia sesión"));
        // A null key adds no target and raises no error, so its row changes nothing; only an
        // ExactRows number would bring that to light.
        if (!key.isNull())
            targets->append(key);
        return true;
    }
    // The scope has to last through the loop as well as exec(), because SQLite evaluates the
    // condition row by row as next() advances.
    NKSqlGuard::FragmentScope scope(context.database()->guard(), NKSqlGuard::Purpose::Write);
    QSqlQuery query(context.database()->connection());
    query.setForwardOnly(true);
    // The records as the user reads them.
    const QString linked = context.access().linkedRows(table.name);
    // The parentheses keep the condition a single expression. All the texts go through one arg()
    // call, so a LIKE '%1%' in the condition is not mistaken for a marker.
    if (!query.exec(QStringLiteral("SELECT %1 FROM %2 WHERE (%3)")
                        .arg(NKTableBuilder::quoted(table.keyColumn().name),
                             NKTableBuilder::quoted(linked.isEmpty() ? table.name : linked), where)))
        return context.fail(tr("La condición de la modificación de '%1' falló: %2")
                                .arg(table.alias, NKServerDatabase::errorText(query)));
    while (query.next())
        targets->append(query.value(0));
    return true;
}

bool NKUpdateSection::answer(NKActionContext& context, const NKXmlElement& section, const NKTableInfo& table,
                             const QVariantList& updated, const QStringList& changed)
{
    QString error;
    // The write is noted and counted before the reply is put together, so the "Edits" figure read
    // back below already includes this section's records.
    context.database()->noteWrite(table.name);
    NKServerDatabase::Counters edited;
    edited.edits = updated.size();
    if (!context.database()->addToCounters(table.name, edited, &error))
        return context.fail(error);
    NKReplyWriter reply(QStringLiteral("EditRecords"), objectName(section), embeddedName(section));
    reply.add(QStringLiteral("Edits"), QString::number(context.database()->counters(table.name).edits));
    reply.add(QStringLiteral("Message"), updated.size() == 1
                  ? tr("Se modificó el registro '%1' de '%2'").arg(updated.first().toString(), table.alias)
                  : tr("Se modificaron %1 registros de '%2'").arg(updated.size()).arg(table.alias));
    reply.add(QStringLiteral("Fields"), changed.join(QLatin1Char(',')));
    if (!addRecordRows(context, table, updated, changed, &reply, &error, true))
        return context.fail(error);
    context.addReply(reply.finish());
    return true;
}

bool NKUpdateSection::updateRecord(NKActionContext& context, const NKTableInfo& table, const QVariant& key,
                                   const QStringList& values, const NKExpectedState& expected, const Write& write,
                                   QString* error)
{
    const NKClosedMonths months(context, table);
    // The checks run in this order and stop at the first that fails, all before anything is
    // written. For a changed date, allowsRecord() is asked here while the record still has its old
    // date and again at the end with the new one: a move from March to May needs both months to
    // allow it.
    if (!checkRecord(context, table, key, write.access, error)
        || !holdsWhatWasRead(context, table, key, values, expected, write.assignments, error)
        || (write.redates && !months.allowsRecord(key, error)))
        return false;
    NKValueResolver resolver(context, table);
    QStringList columns;
    QVariantList bound;
    QVector<QPair<QString, QString>> moves;
    for (const Assignment& assignment : write.assignments) {
        const NKColumnInfo& column = *assignment.column;
        // A secret column in an ordinary update is passed over without an error, and the other
        // fields are still written.
        if (column.secret && !write.tokenUpdate)
            continue;
        // Such a column accepts only its own name plus or minus an amount, never a plain value.
        // The amounts are set aside and reported through noteRelativeChange() once the record has
        // been written.
        if (write.relative.contains(column.name)) {
            const QString amount = NKWriteValue::relativeAmount(values.at(assignment.valueIndex), column.name);
            if (amount.isEmpty()) {
                *error = tr("'%1' de '%2' cambia solo sumando o restando un monto a lo guardado (%1 + monto)")
                             .arg(column.name, table.alias);
                return false;
            }
            moves.append({column.name, amount});
        }
        QVariant value;
        if (!resolver.resolve(values.at(assignment.valueIndex), column, key, &value, error))
            return false;
        // Hashed after the value is resolved and before it is checked or bound, so the plain token
        // goes no further than this.
        if (column.secret)
            value = hashedToken(value);
        if (!context.access().keepsWritable(table, column.name, value, error))
            return false;
        // A read-only field may be sent as long as it repeats the stored value; only a real change
        // is refused.
        if (write.readOnlyFields.contains(column.name) && !keepsValue(context, table, key, column, value, error))
            return false;
        columns.append(NKTableBuilder::quoted(column.name) + QLatin1String(" = ?"));
        bound.append(value);
    }
    // With nothing but skipped secret columns there is no statement to run, yet true is returned,
    // so the record still counts as updated.
    if (columns.isEmpty())
        return true;
    // The text depends on the table and the assigned columns but not on the record, so it is the
    // same for every key of a section; values and key are bound separately.
    QSqlQuery* update = context.database()->cachedQuery(
        QStringLiteral("UPDATE main.%1 SET %2 WHERE %3 = ?")
            .arg(NKTableBuilder::quoted(table.name), columns.join(QLatin1String(", ")),
                 NKTableBuilder::quoted(table.keyColumn().name)),
        error);
    if (!update)
        return false;
    for (int i = 0; i < bound.size(); ++i)
        update->bindValue(i, bound.at(i));
    // The key's marker comes last in the statement: with two columns, the values take positions 0
    // and 1 and the key takes 2.
    update->bindValue(bound.size(), key);
    // Has to come before exec(), while the row still holds its old values; what follows a write is
    // noted only after it succeeds.
    context.access().aboutToWrite(table, key);
    if (!update->exec()) {
        *error = NKWriteRefusal::reason(context, *update, table, tr("No se pudo modificar '%1'").arg(table.alias));
        return false;
    }
    context.access().noteWritten(table.name);
    for (const auto& move : qAsConst(moves))
        context.access().noteRelativeChange(table, key, move.first, move.second);
    // The second half of the month check reads the date just written. A refusal here comes after
    // the UPDATE, so undoing it is left to the caller.
    return !write.redates || months.allowsRecord(key, error);
}

// Compares what the client says it read with what is stored now, but only in the columns about to
// be written. Another user's change to any other column of the record does not stop the update.
bool NKUpdateSection::holdsWhatWasRead(NKActionContext& context, const NKTableInfo& table, const QVariant& key,
                                       const QStringList& values, const NKExpectedState& expected,
                                       const QVector<Assignment>& assignments, QString* error)
{
    if (expected.isEmpty())
        return true;
    QVector<QPair<const NKColumnInfo*, QString>> vouched;
    QStringList names;
    for (const Assignment& assignment : assignments) {
        // A column is left out when no expected value was sent for it, when it is secret, or when
        // its new value is an expression over the stored one.
        const std::optional<QString> read = expected.value(assignment.valueIndex);
        // A change relative to what is stored holds whatever it is.
        if (!read || assignment.column->secret
            || NKWriteValue::parse(values.at(assignment.valueIndex), assignment.column->travelsAsBase64()).kind()
                == NKWriteValue::Kind::Expression)
            continue;
        // Both lists grow together, so result column i of the SELECT belongs to vouched[i].
        vouched.append({assignment.column, *read});
        names.append(NKTableBuilder::quoted(assignment.column->name));
    }
    if (vouched.isEmpty())
        return true;
    QSqlQuery* stored = context.database()->cachedQuery(
        QStringLiteral("SELECT %1 FROM main.%2 WHERE %3 = ?")
            .arg(names.join(QLatin1String(", ")), NKTableBuilder::quoted(table.name),
                 NKTableBuilder::quoted(table.keyColumn().name)),
        error);
    if (!stored)
        return false;
    stored->bindValue(0, key);
    if (!stored->exec() || !stored->next()) {
        *error = NKServerDatabase::errorText(*stored);
        return false;
    }
    QString changed;
    for (int i = 0; i < vouched.size() && changed.isEmpty(); ++i) {
        if (!NKExpectedState::matches(stored->value(i), *vouched.at(i).first, vouched.at(i).second))
            changed = vouched.at(i).first->alias;
    }
    // The statement is not owned here and stays alive after the call, so it is reset to release
    // its read cursor before the UPDATE that follows.
    stored->finish();
    if (changed.isEmpty())
        return true;
    *error = tr("el registro %1 de '%2' fue modificado por otro usuario (cambió '%3'): vuelva a cargarlo")
                 .arg(key.toString(), table.alias, changed);
    return false;
}

bool NKUpdateSection::keepsValue(NKActionContext& context, const NKTableInfo& table, const QVariant& key,
                                 const NKColumnInfo& column, const QVariant& value, QString* error)
{
    QSqlQuery* query = context.database()->cachedQuery(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
            .arg(NKTableBuilder::quoted(column.name), NKTableBuilder::quoted(table.name),
                 NKTableBuilder::quoted(table.keyColumn().name)),
        error);
    if (!query)
        return false;
    query->bindValue(0, key);
    if (!query->exec() || !query->next()) {
        *error = NKServerDatabase::errorText(*query);
        return false;
    }
    // Both sides pass through untypedText() so that they are compared in the same form even when
    // the stored value and the resolved one have different variant types.
    const bool kept = NKValueFormatter::untypedText(query->value(0)) == NKValueFormatter::untypedText(value);
    query->finish();
    if (!kept)
        *error = tr("El campo '%1' de '%2' es de solo lectura para usted").arg(column.alias, table.alias);
    return kept;
}
