/*
 * Changes the modifiers of one record through a single UPDATE that names just the columns asked
 * for. run() goes through the checks first: the list's form, the user's rights, the key, access to
 * the record and the closed months. Only then does it write, count the edit, log and answer. Each
 * check that fails ends the section through the context with its reason, before the record is
 * touched. The list's positions follow NKColumnInfo::modifierNames(), which ties the numbers
 * received to columns and rights.
 */
#include "NKChangeModifiersSection.h"

#include "NKActionContext.h"
#include "NKClosedMonths.h"
#include "NKReplyWriter.h"
#include "NKServerDatabase.h"
#include "NKTableBuilder.h"
#include "NKValueResolver.h"
#include "NKWriteRefusal.h"
#include "NKXmlElement.h"

#include <QCoreApplication>
#include <QSqlQuery>

namespace {

// Unchanged is a value in the list, while the two below are positions in it. They must keep step
// with the order of NKColumnInfo::modifierNames().
constexpr int Unchanged = -1;
constexpr int EnabledModifier = 0;
constexpr int VisibleModifier = 3;

QString tr(const char* text)
{
    return QCoreApplication::translate("NKChangeModifiersSection", text);
}

// The list needs one number from -1 to 255 for each modifier name. Numbers are appended as they
// are read, so after a false result the list may be partly filled and must not be used.
bool readModifiers(const QString& text, QList<int>* modifiers)
{
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != NKColumnInfo::modifierNames().size())
        return false;
    for (const QString& part : parts) {
        bool ok = false;
        const int value = part.trimmed().toInt(&ok);
        if (!ok || value < Unchanged || value > 255)
            return false;
        modifiers->append(value);
    }
    return true;
}

// True for annulling and for restoring alike, since the value at the enabled position is not
// looked at. A list made wholly of -1 passes too.
bool annulmentOnly(const QList<int>& modifiers)
{
    for (int i = 0; i < modifiers.size(); ++i) {
        if (i != EnabledModifier && modifiers.at(i) != Unchanged)
            return false;
    }
    return true;
}

} // namespace

bool NKChangeModifiersSection::mayChange(NKActionContext& context, const NKXmlElement& section,
                                         const NKTableInfo& table, const QList<int>& modifiers, QString* error)
{
    // The rights below are asked for the component's form, so the component must be the one that
    // manages this table; otherwise rights on one form would serve to change another form's
    // records.
    const NKComponentInfo* component = context.database()->catalog().component(objectName(section));
    if (!component || component->table != table.name) {
        *error = tr("el componente '%1' no maneja la tabla '%2'").arg(objectName(section), table.name);
        return false;
    }
    for (int i = 0; i < modifiers.size(); ++i) {
        // Modifiers left alone need no right. For the others the first refusal ends the check, and
        // its text is what the user gets.
        if (modifiers.at(i) == Unchanged)
            continue;
        const bool allowed = i == EnabledModifier ? context.access().mayDisable(table.name, error)
            : i == VisibleModifier                ? context.access().mayHide(error)
                                                  : context.access().mayWrite(component->name, table.name, error);
        if (!allowed
            || !context.access().keepsWritable(table, NKColumnInfo::modifierNames().at(i), modifiers.at(i), error))
            return false;
    }
    return true;
}

bool NKChangeModifiersSection::run(NKActionContext& context, const NKXmlElement& section)
{
    const NKTableInfo* table = writtenTable(context, section);
    if (!table)
        return false;
    QList<int> modifiers;
    const QString modifierText = section.childText(QStringLiteral("Modifiers"));
    if (!readModifiers(modifierText, &modifiers))
        return context.fail(tr("Los modificadores '%1' no son válidos").arg(modifierText));
    QString error;
    if (!mayChange(context, section, *table, modifiers, &error))
        return context.fail(error);
    QVariant key;
    if (!NKValueResolver(context, *table).resolveKey(section.childText(QStringLiteral("Key")), &key, &error))
        return context.fail(error);
    // A key can resolve without error and still be null. In SQL nothing equals NULL, so the UPDATE
    // would match no record and the change would be lost without a word.
    if (key.isNull())
        return context.fail(tr("Falta el registro cuyos modificadores se cambian"));
    // Any change but the annulment's own mark writes the record: its
    // read-only mark applies.
    if (!checkRecord(context, *table, key, annulmentOnly(modifiers) ? RecordAccess::Visible : RecordAccess::Editable,
                     &error))
        return context.fail(error);
    // Annulling or restoring a document changes its month's books.
    if (modifiers.at(EnabledModifier) != Unchanged && !NKClosedMonths(context, *table).allowsRecord(key, &error))
        return context.fail(error);

    QStringList assignments;
    QVariantList values;
    // The assignments and values grow together, so the placeholders stay in step. Setting the
    // first modifier to 0 and the fourth to 2 gives two assignments, with 0 and 2 bound at
    // positions 0 and 1 and the key at position 2.
    for (int i = 0; i < modifiers.size(); ++i) {
        if (modifiers.at(i) == Unchanged)
            continue;
        assignments.append(NKColumnInfo::modifierNames().at(i) + QLatin1String(" = ?"));
        values.append(modifiers.at(i));
    }
    // When every modifier is -1 there is nothing to set: no UPDATE runs and no edit is counted,
    // but the log and the answer below still follow.
    if (!assignments.isEmpty()) {
        // An annulment changes only a record still in force: a second one
        // (from another till, or a window showing it from before) would
        // reverse what the record generated twice.
        const bool annuls = modifiers.at(EnabledModifier) == 0;
        QSqlQuery* update = context.database()->cachedQuery(
            QStringLiteral("UPDATE main.%1 SET %2 WHERE %3 = ?%4")
                .arg(NKTableBuilder::quoted(table->name), assignments.join(QLatin1String(", ")),
                     NKTableBuilder::quoted(table->keyColumn().name),
                     annuls ? QStringLiteral(" AND sysEnabled <> 0") : QString()),
            &error);
        if (!update)
            return context.fail(error);
        for (int i = 0; i < values.size(); ++i)
            update->bindValue(i, values.at(i));
        update->bindValue(values.size(), key);
        // This call comes before the UPDATE, while the record still holds its old modifiers.
        context.access().aboutToWrite(*table, key);
        if (!update->exec())
            return context.fail(
                NKWriteRefusal::reason(context, *update, *table, tr("No se pudo cambiar '%1'").arg(table->alias)));
        // For a record whose sysEnabled is already 0 the added condition is false, no row changes
        // and the request fails. Restoring has no such condition, so enabling a record that is
        // already in force succeeds.
        if (annuls && update->numRowsAffected() == 0)
            return context.fail(tr("El registro '%1' de '%2' ya está anulado: nada de esta anulación se grabó")
                                    .arg(key.toString(), table->alias));
        if (update->numRowsAffected() > 0)
            context.access().noteWritten(table->name);
        context.database()->noteWrite(table->name);
        NKServerDatabase::Counters edited;
        // One edit is counted however many modifiers the UPDATE sets.
        edited.edits = 1;
        if (!context.database()->addToCounters(table->name, edited, &error))
            return context.fail(error);
    }
    if (logs(section) && !logRecord(context, *table, key, QStringLiteral("M"), &error))
        return context.fail(error);

    NKReplyWriter reply(QStringLiteral("ChangeModifiers"), objectName(section), embeddedName(section));
    reply.add(QStringLiteral("Status"), QStringLiteral("1"));
    reply.add(QStringLiteral("Key"), key.toString());
    // The answer repeats the list as asked, -1 included, and not the values now stored. Only the
    // spaces go: "0, -1, 2" comes back as "0,-1,2".
    reply.add(QStringLiteral("Modifiers"), modifierText.simplified().remove(QLatin1Char(' ')));
    context.addReply(reply.finish());
    return true;
}
