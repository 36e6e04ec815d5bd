/*
 * Decides what a user may read, write, annul or hide, from his access records and from what the
 * catalog says the forms read and write. Grants belong to the form at the top of a chain, and
 * detail forms take theirs from it. For a save, setDocuments() comes first, then the checks and
 * notes of the single writes, and last writtenByDocuments() and relativeChangesBacked(), which
 * judge the save as a whole. Grants and read rights are worked out on first use and kept;
 * setDocuments() clears only the state of the save.
 */
#include "NKAccessControl.h"

#include "NKLinkedRows.h"
#include "NKServerDatabase.h"
#include "NKServerLog.h"
#include "NKServerSession.h"
#include "NKSqlFragment.h"
#include "NKTableBuilder.h"
#include "NKTableInfo.h"

#include <QCoreApplication>
#include <QSet>
#include <QSqlQuery>
#include <QVariant>

namespace {

// Hides no QObject::tr(): the translation context is given by hand, and translation files must use
// the same name for the refusal texts to be found.
QString tr(const char* text)
{
    return QCoreApplication::translate("NKAccessControl", text);
}

// Read-only fields are left at their default here, as no access record is consulted.
NKFormAccess everyRight(const NKComponentInfo& component)
{
    NKFormAccess access;
    access.read = access.write = access.disable = true;
    access.key = component.key;
    access.module = component.module;
    return access;
}

} // namespace

NKAccessControl::NKAccessControl(NKServerDatabase* database, const NKServerSession* session)
    : m_database(database)
    , m_session(session)
{
}

// Lower type numbers mean more power: RestrictedUserType itself is the first type that needs
// grants.
bool NKAccessControl::holdsEveryRight() const
{
    return m_session->userType() < RestrictedUserType;
}

// Reads the user's access records once, keyed by form name. Names found twice keep the last row
// read, since insert() replaces the value.
const QHash<QString, NKFormAccess>& NKAccessControl::grantedForms()
{
    if (m_loaded)
        return m_granted;
    // Set before the query runs, so a failed read is not tried again: the grants stay empty for
    // the life of this object.
    m_loaded = true;
    QString error;
    QSqlQuery* query = m_database->cachedQuery(
        QStringLiteral("SELECT A.pkyAccessComponent, A.fldRead, A.fldWrite, A.fldDisable, A.fldReadOnlyFields, "
                       "C.fldName, C.fldModuleName FROM main.accAccessComponent AS A "
                       "JOIN main.accComponent AS C ON C.pkyComponent = A.codComponent WHERE A.codUser = ? "
                       "ORDER BY C.pkyComponent"),
        &error);
    if (!query) {
        qCWarning(lcServer) << "cannot read the access records:" << error;
        return m_granted;
    }
    query->bindValue(0, m_session->userKey());
    // After a failed exec() the loop below finds no row, so the failure leaves the user without
    // grants.
    if (!query->exec())
        qCWarning(lcServer) << "cannot read the access records:" << NKServerDatabase::errorText(*query);
    while (query->next()) {
        NKFormAccess access;
        access.key = query->value(0).toLongLong();
        access.read = query->value(1).toInt() != 0;
        access.write = query->value(2).toInt() != 0;
        access.disable = query->value(3).toInt() != 0;
        access.readOnlyFields = query->value(4).toString().split(QLatin1Char(','), Qt::SkipEmptyParts);
        access.module = query->value(6).toString();
        m_granted.insert(query->value(5).toString(), access);
    }
    // The statement is cached by the database and outlives this call; finish() releases its result
    // set so that it can be run again.
    query->finish();
    return m_granted;
}

// Lists, in the catalog's order, the forms on which the user has at least one of the three rights.
// Details appear as well, since access() gives them their master's rights.
QVector<QPair<NKComponentInfo, NKFormAccess>> NKAccessControl::accessList()
{
    QVector<QPair<NKComponentInfo, NKFormAccess>> list;
    const QVector<NKComponentInfo>& components = m_database->catalog().components();
    for (const NKComponentInfo& component : components) {
        const NKFormAccess granted = access(component.name);
        if (granted.read || granted.write || granted.disable)
            list.append({component, granted});
    }
    return list;
}

// An unknown form gets a default NKFormAccess, even for a user with every right. A restricted
// user's rights are looked up under the top of the form's chain, and a form without a grant there
// gets the default too.
NKFormAccess NKAccessControl::access(const QString& component)
{
    const NKTableCatalog& catalog = m_database->catalog();
    const NKComponentInfo* info = catalog.component(component);
    if (!info)
        return NKFormAccess();
    if (holdsEveryRight())
        return everyRight(*info);
    const NKComponentInfo* top = catalog.chainTop(info);
    NKFormAccess granted = grantedForms().value(top->name);
    // A detail form is used within its master: it stays in the master's
    // module, where the user opens it, whatever module holds it.
    if (top != info)
        granted.readOnlyFields.clear();
    return granted;
}

// Starts a save: forgets what the previous one noted and finds its documents among the pairs of
// form and table about to be written. It has to run before the write checks, which look for
// generating documents in m_documents.
void NKAccessControl::setDocuments(const QString& saving, const QVector<QPair<QString, QString>>& writes)
{
    m_saving = saving;
    m_documents.clear();
    m_generated.clear();
    m_written.clear();
    m_changingDocument.clear();
    m_balanceMoves.clear();
    m_sourcesBefore.clear();
    m_sources.clear();
    for (const auto& write : writes) {
        const NKComponentInfo* form = m_database->catalog().component(write.first);
        // A form counts as a document only through a write to a table of its own chain. A form
        // that writes just foreign tables does not qualify itself to generate them.
        if (form && inChain(form, write.second) && !m_documents.contains(form))
            m_documents.append(form);
    }
}

// Allows a write in two ways: the form is writable and the table is its own or belongs to another
// form the user may write, or a document of this save generates the table. The second way is tried
// last because it leaves an entry that writtenByDocuments() must later confirm.
bool NKAccessControl::mayWrite(const QString& component, const QString& table, QString* reason)
{
    const NKComponentInfo* info = m_database->catalog().component(component);
    if (!info) {
        *reason = tr("el componente '%1' no está registrado en el servidor").arg(component);
        return false;
    }
    const bool writable = access(component).write;
    if (writable && (info->table == table || grantedOnTable(table, &NKFormAccess::write)))
        return true;
    if (generatedByDocument(table, &NKFormAccess::write))
        return true;
    // What the user did is the document he saves, not the forms of the
    // records it generates.
    const QString document = m_saving.isEmpty() ? component : m_saving;
    if (!access(document).write)
        *reason = tr("no tiene permiso de escritura en '%1'").arg(document);
    else if (!writable || document != component)
        *reason = tr("'%1' no graba registros de la tabla '%2'").arg(document, table);
    else
        *reason = tr("no tiene permiso de escritura en la tabla '%1'").arg(table);
    return false;
}

// Like mayWrite(), but also lets a document change some columns of a table it does not otherwise
// write. On success, relative holds the columns that may only be moved by an amount; it stays
// empty when mayWrite() already allows the change.
bool NKAccessControl::mayChange(const QString& component, const QString& table, const QStringList& columns,
                                QSet<QString>* relative, QString* reason)
{
    relative->clear();
    if (mayWrite(component, table, reason))
        return true;
    const auto changing = documentsChanging(table);
    // The reason that mayWrite() set stands here.
    if (changing.isEmpty())
        return false;
    QVector<const NKComponentInfo*> documents;
    for (const auto& document : changing) {
        // One document must cover the columns alone. If one changes x and another y, a change of x
        // and y together is refused.
        bool within = true;
        for (const QString& column : columns)
            within = within && document.second.columns.contains(column);
        if (!within)
            continue;
        documents.append(document.first);
        if (document.second.relative)
            relative->unite(document.second.columns);
    }
    if (documents.isEmpty()) {
        QStringList allowed = changing.first().second.columns.values();
        // A QSet has no fixed order; sorting keeps the message the same from run to run.
        allowed.sort();
        *reason = tr("'%1' cambia de la tabla '%2' solo '%3'")
                      .arg(changing.first().first->name, table, allowed.join(QStringLiteral("', '")));
        return false;
    }
    // Columns one of the documents sets as it likes are not held to the
    // others' amounts.
    for (const NKComponentInfo* document : qAsConst(documents)) {
        // Example: one document moves a and b relatively and another sets b freely. The union is a
        // and b, and taking b away leaves only a bound to amounts.
        const NKTableCatalog::ColumnsChanged changed = m_database->catalog().columnsWritten(document->name).value(table);
        if (!changed.relative)
            relative->subtract(changed.columns);
    }
    // The permission is provisional: writtenByDocuments() still demands a record of one of these
    // documents.
    m_generated.append({table, documents});
    m_changingDocument.insert(table, documents.first()->name);
    return true;
}

// Finds the documents of this save that may change columns of the table, as tops of their chains.
// A master and its detail in the same save share a top, and seen keeps it from being listed twice.
QVector<QPair<const NKComponentInfo*, NKTableCatalog::ColumnsChanged>>
NKAccessControl::documentsChanging(const QString& table)
{
    const NKTableCatalog& catalog = m_database->catalog();
    QVector<QPair<const NKComponentInfo*, NKTableCatalog::ColumnsChanged>> found;
    QSet<const NKComponentInfo*> seen;
    for (const NKComponentInfo* document : qAsConst(m_documents)) {
        const NKComponentInfo* top = catalog.chainTop(document);
        const auto changed = catalog.columnsWritten(top->name);
        if (access(document->name).write && changed.contains(table) && !seen.contains(top)) {
            seen.insert(top);
            found.append({top, changed.value(table)});
        }
    }
    return found;
}

// Not a plain query: a yes is noted in m_generated and binds the save to write a record of one of
// the documents found.
bool NKAccessControl::generatedByDocument(const QString& table, bool NKFormAccess::*right)
{
    const QVector<const NKComponentInfo*> documents = documentsGenerating(table, right);
    if (documents.isEmpty())
        return false;
    m_generated.append({table, documents});
    return true;
}

// The right is passed as a pointer to member, so the same search serves both writing and
// disabling.
QVector<const NKComponentInfo*> NKAccessControl::documentsGenerating(const QString& table, bool NKFormAccess::*right)
{
    const NKTableCatalog& catalog = m_database->catalog();
    QVector<const NKComponentInfo*> found;
    for (const NKComponentInfo* document : qAsConst(m_documents)) {
        const NKComponentInfo* top = catalog.chainTop(document);
        if (access(document->name).*right
            && catalog.tablesWritten(top->name).contains(table) && !found.contains(top))
            found.append(top);
    }
    return found;
}

// Feeds writtenByDocuments(), so it belongs after a write that took place, not after a mere
// permission.
void NKAccessControl::noteWritten(const QString& table)
{
    m_written.insert(table);
}

// Builds one hash key from three parts. The separator keeps them apart: without it, table T1 with
// key 2 and table T with key 12 would both give T12. With an empty column the key names a whole
// record, as m_sourcesBefore uses it.
QString NKAccessControl::balanceId(const QString& table, const QString& key, const QString& column)
{
    return QStringList{table, key, column}.join(QChar(0x1f));
}

// Remembers what a record moves before it is changed, so it must run ahead of the write. Only the
// first call for a record in a save counts; a later one would read values the save has already
// changed. The address of the table is kept, so the table must live until the save is judged.
void NKAccessControl::aboutToWrite(const NKTableInfo& table, const QVariant& key)
{
    const QString id = balanceId(table.name, key.toString(), QString());
    if (m_sourcesBefore.contains(id) || m_database->catalog().balancesMovedBy(table.name).isEmpty())
        return;
    m_sourcesBefore.insert(id, movesOf(table, key));
    m_sources.append({&table, key});
}

// A new record moved nothing before. The empty entry also stops a later aboutToWrite() in the same
// save from taking the inserted values for the earlier state.
void NKAccessControl::noteInserted(const NKTableInfo& table, const QVariant& key)
{
    const QString id = balanceId(table.name, key.toString(), QString());
    if (m_sourcesBefore.contains(id) || m_database->catalog().balancesMovedBy(table.name).isEmpty())
        return;
    m_sourcesBefore.insert(id, {});
    m_sources.append({&table, key});
}

// Collects the amounts by record and column. Two changes of 10 and 5 to the same balance stay two
// entries in plus and are summed in movedAsBacked().
void NKAccessControl::noteRelativeChange(const NKTableInfo& table, const QVariant& key, const QString& column,
                                         const QString& amount)
{
    BalanceMove& move = m_balanceMoves[balanceId(table.name, key.toString(), column)];
    move.table = table.name;
    move.key = key.toString();
    move.column = column;
    move.document = documentChanging(table.name);
    move.plus.append(amount);
}

// Reads what one source record moves at this moment: pairs of balance id and amount, one for each
// declared balance its link reaches. Called before and after the write, it gives the two states
// that relativeChangesBacked() compares.
QVector<QPair<QString, QVariant>> NKAccessControl::movesOf(const NKTableInfo& source, const QVariant& key)
{
    QVector<QPair<QString, QVariant>> moves;
    const NKTableCatalog& catalog = m_database->catalog();
    for (const NKTableCatalog::BalanceSource& balance : catalog.balancesMovedBy(source.name)) {
        const NKTableInfo* moved = catalog.table(balance.table);
        if (!moved)
            continue;
        // The declared amount is the module's own SQL, never the user's.
        QSqlQuery query(m_database->connection());
        // B is the record whose balance moves, joined so that the declared amount can use its
        // columns too. Disabled records are left out, so annulling a record makes its amount
        // vanish from the later state. The names and the amount go in with a single arg() call,
        // which does not search inserted text for further placeholders.
        query.prepare(QStringLiteral("SELECT S.%1, (%2) FROM main.%3 AS S LEFT JOIN main.%4 AS B ON B.%5 = S.%1 "
                                     "WHERE S.%6 = ? AND S.sysEnabled <> 0")
                          .arg(NKTableBuilder::quoted(balance.link), balance.amount, NKTableBuilder::quoted(source.name),
                               NKTableBuilder::quoted(moved->name), NKTableBuilder::quoted(moved->keyColumn().name),
                               NKTableBuilder::quoted(source.keyColumn().name)));
        query.addBindValue(key);
        if (!query.exec()) {
            qCWarning(lcServer) << "cannot read what" << source.name << key << "moves:" << NKServerDatabase::errorText(query);
            continue;
        }
        // An empty link points to no balance, so the record moves nothing through it.
        if (query.next() && !query.value(0).isNull())
            moves.append({balanceId(moved->name, query.value(0).toString(), balance.column), query.value(1)});
    }
    return moves;
}

// Checks that each noted balance change equals what the source records moved: change + before -
// after must come to zero. A line raised from 30 to 50 needs a change of 20, as 20 + 30 - 50 = 0;
// annulling a line of 30 needs -30. It must run after the writes, because movesOf() reads the
// later state here, and once per save, because it adds its amounts to the noted moves.
bool NKAccessControl::relativeChangesBacked(QString* reason)
{
    if (m_balanceMoves.isEmpty())
        return true;
    for (const auto& source : qAsConst(m_sources)) {
        const QString id = balanceId(source.first->name, source.second.toString(), QString());
        for (const auto& before : m_sourcesBefore.value(id)) {
            // The test also keeps operator[] from creating an entry: a move without table or
            // column would be refused in the loop below.
            if (m_balanceMoves.contains(before.first))
                m_balanceMoves[before.first].plus.append(before.second);
        }
        for (const auto& after : movesOf(*source.first, source.second)) {
            if (m_balanceMoves.contains(after.first))
                m_balanceMoves[after.first].minus.append(after.second);
        }
    }
    const NKTableCatalog& catalog = m_database->catalog();
    for (const BalanceMove& move : qAsConst(m_balanceMoves)) {
        const NKTableInfo* table = catalog.table(move.table);
        const NKTableCatalog::BalanceSource* source = catalog.balanceSource(move.table, move.column);
        // A balance with no declared source cannot be compared with anything, so its change is
        // refused.
        if (!table || !source) {
            *reason = tr("'%1' mueve '%2' de '%3' sin que nada declare qué registros lo mueven")
                          .arg(move.document, move.column, move.table);
            return false;
        }
        if (!movedAsBacked(move, *table->column(move.column))) {
            *reason = tr("'%1' mueve '%2' del registro %3 de '%4' en un monto distinto del que mueven los registros "
                         "de '%5' que graba con él")
                          .arg(move.document, move.column, move.key, move.table, source->source);
            return false;
        }
    }
    return true;
}

// Confirms the permissions given through documents: for each generated table, at least one of its
// documents must have written to its own table. The documents are tops of chains, so it is the
// master's table that counts. To be called when the writes have been noted.
bool NKAccessControl::writtenByDocuments(QString* reason)
{
    for (const auto& generated : m_generated) {
        const QVector<const NKComponentInfo*>& documents = generated.second;
        bool backed = false;
        for (const NKComponentInfo* document : documents)
            backed = backed || m_written.contains(document->table);
        if (!backed) {
            *reason = tr("'%1' no grabó ningún registro propio: los registros de la tabla '%2' que genera se graban "
                         "solo con uno suyo")
                          .arg(documents.isEmpty() ? m_saving : documents.first()->name, generated.first);
            return false;
        }
    }
    return true;
}

// Lets the database add up the amounts and compare the result with the tolerance. A null amount
// makes the sum null, and that counts as not backed, as does a failed query.
bool NKAccessControl::movedAsBacked(const BalanceMove& move, const NKColumnInfo& column)
{
    // What the client rounds a converted amount to is what the column
    // keeps: half its last decimal, and a hair for binary fractions.
    const int scale = column.scale();
    // With scale 2 this gives 0.005, so a difference of 0.004 passes and 0.006 does not; scale 0
    // gives 0.5. A negative scale leaves only the 1e-9.
    const QString tolerance =
        scale < 0 ? QStringLiteral("0") : QStringLiteral("0.") + QString(scale, QLatin1Char('0')) + QLatin1Char('5');
    // The leading zero keeps the expression valid when there are no amounts.
    QString sum = QStringLiteral("0");
    for (int i = 0; i < move.plus.size(); ++i)
        sum += QLatin1String(" + ?");
    for (int i = 0; i < move.minus.size(); ++i)
        sum += QLatin1String(" - ?");
    QSqlQuery query(m_database->connection());
    query.prepare(QStringLiteral("SELECT ABS(%1) <= ? + 1e-9").arg(sum));
    // Positional binding: the amounts must follow the order of the marks in the text, plus before
    // minus, with the tolerance last.
    for (const QVariant& amount : move.plus)
        query.addBindValue(amount);
    for (const QVariant& amount : move.minus)
        query.addBindValue(amount);
    query.addBindValue(tolerance);
    return query.exec() && query.next() && !query.value(0).isNull() && query.value(0).toInt() == 1;
}

// One owner form with the right is enough when several forms share the table.
bool NKAccessControl::grantedOnTable(const QString& table, bool NKFormAccess::*right)
{
    const QVector<const NKComponentInfo*> owners = m_database->catalog().owners(table);
    for (const NKComponentInfo* owner : owners) {
        if (access(owner->name).*right)
            return true;
    }
    return false;
}

// Forms whose chain starts at a configuration form are readable without a grant. Null is accepted
// and gives false, so catalog lookups can be passed in unchecked.
bool NKAccessControl::readable(const NKComponentInfo* component)
{
    if (!component)
        return false;
    const NKComponentInfo* top = m_database->catalog().chainTop(component);
    return top->type == NKComponentInfo::ConfigurationType || access(component->name).read;
}

// Tells whether the table belongs to the form, its master or another form under the same top. A
// table may have several owners, and one of them in the chain suffices.
bool NKAccessControl::inChain(const NKComponentInfo* component, const QString& table) const
{
    const NKTableCatalog& catalog = m_database->catalog();
    const NKComponentInfo* top = catalog.chainTop(component);
    const QVector<const NKComponentInfo*> owners = catalog.owners(table);
    for (const NKComponentInfo* owner : owners) {
        if (catalog.chainTop(owner) == top)
            return true;
    }
    return false;
}

// Reads are declared under the top form, so a detail is judged by what its whole chain reads. The
// component must not be null.
bool NKAccessControl::usesTable(const NKComponentInfo* component, const QString& table) const
{
    const NKTableCatalog& catalog = m_database->catalog();
    const QString top = catalog.chainTop(component)->name;
    return catalog.tablesRead(top).contains(table) || catalog.columnsRead(top).contains(table);
}

// Tells whether a document the user may write generates this form's records and, if a table is
// given, also reads that table. With an empty table the first condition is enough.
bool NKAccessControl::usedByDocument(const NKComponentInfo* component, const QString& table)
{
    for (const NKComponentInfo* document : formsGenerating(component)) {
        if (table.isEmpty() || usesTable(document, table))
            return true;
    }
    return false;
}

// Finds the master forms the user may write that generate records of this form's chain. Unlike
// documentsGenerating(), it looks through the whole catalog and not just the current save.
QVector<const NKComponentInfo*> NKAccessControl::formsGenerating(const NKComponentInfo* component)
{
    QVector<const NKComponentInfo*> found;
    if (!component)
        return found;
    const NKTableCatalog& catalog = m_database->catalog();
    for (const NKComponentInfo& document : catalog.components()) {
        if (document.isDetail() || !access(document.name).write)
            continue;
        const QSet<QString> generated = catalog.tablesWritten(document.name);
        for (const QString& table : generated) {
            if (inChain(component, table)) {
                found.append(&document);
                // One matching table is enough; going on could list the form twice.
                break;
            }
        }
    }
    return found;
}

// Works out in one pass the tables the user's forms need whole and the columns they need of
// others, and keeps both. Readable forms contribute whole tables; forms whose records his
// documents generate contribute only to the columns.
const QSet<QString>& NKAccessControl::tablesNeeded()
{
    if (m_tablesNeeded)
        return *m_tablesNeeded;
    m_tablesNeeded.emplace();
    m_columnsNeeded.emplace();
    const NKTableCatalog& catalog = m_database->catalog();
    QSet<QString> byKeys;
    for (const NKComponentInfo& component : catalog.components()) {
        if (component.isDetail())
            continue;
        // The form of a record that a document of his generates reads, of
        // what it reads for itself, the keys and names: what else it needs
        // within that save, the document reads (usedByDocument()).
        if (readable(&component))
            m_tablesNeeded->unite(catalog.tablesRead(component.name));
        else if (usedByDocument(&component, QString()))
            byKeys.unite(catalog.tablesRead(component.name));
        else
            continue;
        // Reached for both kinds of form; forms that are neither were skipped above.
        const QHash<QString, QSet<QString>> columns = catalog.columnsRead(component.name);
        for (auto read = columns.constBegin(); read != columns.constEnd(); ++read)
            (*m_columnsNeeded)[read.key()].unite(read.value());
    }
    // Done after the loop, because a form later in the catalog may still need the table whole.
    for (const QString& table : qAsConst(byKeys)) {
        if (!m_tablesNeeded->contains(table))
            (*m_columnsNeeded)[table];
    }
    return *m_tablesNeeded;
}

const QHash<QString, QSet<QString>>& NKAccessControl::columnsNeeded()
{
    // Called for its side effect of filling m_columnsNeeded, which has no value before.
    tablesNeeded();
    return *m_columnsNeeded;
}

// A form may be read by right, because another form needs its table, or because a document of the
// user generates its records. An unknown form is refused to a restricted user.
bool NKAccessControl::mayRead(const QString& component, QString* reason)
{
    const NKComponentInfo* info = m_database->catalog().component(component);
    if (holdsEveryRight() || readable(info)
        || (info && (tablesNeeded().contains(info->table) || columnsNeeded().contains(info->table)))
        || usedByDocument(info, QString()))
        return true;
    *reason = tr("no tiene permiso de lectura en '%1'").arg(component);
    return false;
}

// Sorts the tables by how far the user may read them and keeps the result. Tables of readable
// forms, tables that no form owns and tables his forms need are read whole; others by columns, and
// some also through their linked rows.
const NKReadRights& NKAccessControl::readRights()
{
    if (m_readRights)
        return *m_readRights;
    if (holdsEveryRight()) {
        m_readRights.emplace();
        return *m_readRights;
    }
    const NKTableCatalog& catalog = m_database->catalog();
    QSet<QString> whole;
    QSet<QString> owned;
    for (const NKComponentInfo& component : catalog.components()) {
        // Recorded for unreadable forms too; otherwise their tables would pass below for tables
        // without an owner and be opened whole.
        owned.insert(component.table);
        if (readable(&component))
            whole.insert(component.table);
    }
    const QStringList tables = catalog.tableNames();
    for (const QString& table : tables) {
        if (!owned.contains(table))
            whole.insert(table);
    }
    whole.unite(tablesNeeded());
    // Of the records his documents name he reads the keys of all, and the
    // links of their lines, as a form that annuls them asks for them; their
    // own rows whole through the tables' views (NKLinkedRows).
    QHash<QString, QSet<QString>> someColumns = columnsNeeded();
    QSet<QString> linked;
    for (const QString& table : linkedTables()) {
        // A table already read whole gains nothing from a view, and one without linked rows has no
        // view to use.
        if (whole.contains(table) || !m_database->hasLinkedRows(table))
            continue;
        linked.insert(table);
        // The lookup creates the entry, so the table appears among the partly readable ones even
        // when its owners have no master links.
        QSet<QString>& shown = someColumns[table];
        for (const NKComponentInfo* owner : catalog.owners(table)) {
            for (const auto& link : catalog.masterLinks(*owner))
                shown.insert(link.first);
        }
    }
    m_readRights.emplace(catalog, whole, someColumns, linked);
    return *m_readRights;
}

// Gives the name of the view that shows this user's linked rows, or an empty string when the table
// is not read that way; mayLookUp() relies on the empty answer.
QString NKAccessControl::linkedRows(const QString& table)
{
    return !holdsEveryRight() && readRights().readsLinkedRows(table) ? NKLinkedRows::viewName(table) : QString();
}

// Rewrites a piece of SQL so that tables read by linked rows are replaced by their views. The map
// of names is built once, with the table names in lower case.
QString NKAccessControl::withLinkedRows(const QString& fragment)
{
    if (holdsEveryRight())
        return fragment;
    if (!m_linkedViews) {
        m_linkedViews.emplace();
        for (const QString& table : linkedTables()) {
            if (readRights().readsLinkedRows(table))
                m_linkedViews->insert(table.toLower(), NKLinkedRows::viewName(table));
        }
    }
    return NKSqlFragment::renamed(fragment, *m_linkedViews);
}

// True when the whole table is open or this one record is linked. The linked check, which needs
// the database, comes last so that the cached rights can settle the matter first.
bool NKAccessControl::readsRecordWhole(const NKTableInfo& table, const QVariant& key)
{
    if (holdsEveryRight() || readRights().reach(table.name) == NKReadRights::Reach::Whole)
        return true;
    return readRights().readsLinkedRows(table.name)
        && NKLinkedRows::isLinked(m_database->connection(), table, key);
}

bool NKAccessControl::readsColumn(const NKTableInfo& table, const QString& column)
{
    return holdsEveryRight() || readRights().column(table.name, column) == NKReadRights::Column::Shown;
}

// Browsing needs two things: the table must have to do with the form, and the user must reach at
// least part of it. Partial reach is enough here; which columns are shown is a matter for
// readsColumn().
bool NKAccessControl::mayBrowse(const QString& component, const QString& embedded, const QString& table,
                                QString* reason)
{
    if (!mayDescribe(component, embedded, table, reason))
        return false;
    if (readRights().reach(table) != NKReadRights::Reach::None)
        return true;
    *reason = tr("no tiene permiso de lectura en '%1'").arg(component);
    return false;
}

// Checks only that the table belongs to the request, not that its rows may be read. The main form
// may own the table, read it, or have it read by a document that generates the form's records; an
// embedded form must own it within its chain.
bool NKAccessControl::mayDescribe(const QString& component, const QString& embedded, const QString& table,
                                  QString* reason)
{
    if (holdsEveryRight())
        return true;
    const NKTableCatalog& catalog = m_database->catalog();
    const NKComponentInfo* form = catalog.component(component);
    const NKComponentInfo* subForm = embedded.isEmpty() ? nullptr : catalog.component(embedded);
    if ((form && (inChain(form, table) || usesTable(form, table) || usedByDocument(form, table)))
        || (subForm && inChain(subForm, table)))
        return true;
    *reason = tr("la tabla '%1' no es del componente '%2'").arg(table, component);
    return false;
}

// More lenient than mayRead(): tables that no form owns are open, and partial access by columns or
// linked rows is enough.
bool NKAccessControl::mayLookUp(const QString& table)
{
    if (holdsEveryRight())
        return true;
    const QVector<const NKComponentInfo*> owners = m_database->catalog().owners(table);
    for (const NKComponentInfo* owner : owners) {
        if (readable(owner))
            return true;
    }
    return owners.isEmpty() || tablesNeeded().contains(table) || columnsNeeded().contains(table)
        || !linkedRows(table).isEmpty();
}

// Collects the tables that the user's readable master forms write, together with the tables of the
// detail forms of their owners. Reading the document is enough here; formsGenerating() asks for
// the right to write.
const QSet<QString>& NKAccessControl::linkedTables()
{
    if (m_linkedTables)
        return *m_linkedTables;
    m_linkedTables.emplace();
    const NKTableCatalog& catalog = m_database->catalog();
    for (const NKComponentInfo& document : catalog.components()) {
        if (!document.isDetail() && readable(&document))
            m_linkedTables->unite(catalog.tablesWritten(document.name));
    }
    // The lines of a generated record come with it.
    const QSet<QString> generated = *m_linkedTables;
    for (const QString& table : generated) {
        for (const NKComponentInfo* owner : catalog.owners(table)) {
            for (const NKComponentInfo* detail : catalog.detailForms(owner->name))
                m_linkedTables->insert(detail->table);
        }
    }
    return *m_linkedTables;
}

// The user's own right on the table is tried first. Only when it is lacking does
// generatedByDocument() run, and with it comes the duty to write a record of the document.
bool NKAccessControl::mayDisable(const QString& table, QString* reason)
{
    if (holdsEveryRight() || grantedOnTable(table, &NKFormAccess::disable)
        || generatedByDocument(table, &NKFormAccess::disable))
        return true;
    *reason = tr("no tiene permiso para anular registros de la tabla '%1'").arg(table);
    return false;
}

// Keeps a restricted user from setting a visibility or editing level that shuts him out. For a
// user of type 5, a value of 4 passes, as 4 + 1 reaches 5, while 3 is refused. Null values and
// other modifiers are not limited here.
bool NKAccessControl::keepsWritable(const NKTableInfo& table, const QString& modifier, const QVariant& value,
                                    QString* reason) const
{
    if (holdsEveryRight() || value.isNull()
        || (modifier != QLatin1String("sysVisible") && modifier != QLatin1String("sysEditable"))
        || value.toInt() + 1 >= m_session->userType())
        return true;
    *reason = tr("su tipo de usuario no puede dejar registros de '%1' ocultos o de solo lectura para él")
                  .arg(table.alias);
    return false;
}

// Uses the same bound as holdsEveryRight(), so grants on a form do not count here.
bool NKAccessControl::mayHide(QString* reason) const
{
    if (m_session->userType() < RestrictedUserType)
        return true;
    *reason = tr("su tipo de usuario no puede ocultar registros");
    return false;
}
