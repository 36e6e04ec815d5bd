#ifndef NKACCESSCONTROL_H
#define NKACCESSCONTROL_H

#include "DolvanStandinServerGlobal.h"
#include "NKComponentInfo.h"
#include "NKFormAccess.h"
#include "NKReadRights.h"
#include "NKTableCatalog.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <optional>

class NKServerDatabase;
class NKServerSession;
class NKTableInfo;

// The rights of the logged-in user on the forms. Users below type 3
// (administrators and supervisors) hold every right on every form; users of
// type 3 hold those their access records give, and a detail form shares the
// rights of the top of its chain of masters. The server checks the rights
// again before every write, whatever the client showed.
class DOLVAN_STANDIN_SERVER_EXPORT NKAccessControl
{
public:
    static constexpr int RestrictedUserType = 3;

    NKAccessControl(NKServerDatabase* database, const NKServerSession* session);

    // The access list of the Authenticate answer: every form the user may
    // use, in the order of the forms.
    QVector<QPair<NKComponentInfo, NKFormAccess>> accessList();

    NKFormAccess access(const QString& component);

    // The request's writes, each a form and the table it names (`saving`
    // the form it saves, named in refusals): the forms that write their own
    // records in it are its documents, and the records they generate within
    // that save are written on their right.
    void setDocuments(const QString& saving, const QVector<QPair<QString, QString>>& writes);
    // Whether the user may write `table` on behalf of the form `component`:
    // the form must exist, the user must hold its write right, and the table
    // must belong to it or to another form the user may write; or a form of
    // the request that he may write generates records of the table in its
    // save (then the request must really write a record of that form's own
    // table: writtenByDocuments()).
    bool mayWrite(const QString& component, const QString& table, QString* reason);
    // Whether the user may change those columns of records of `table` on
    // behalf of `component`: as mayWrite() allows, or because a form of the
    // request that he may write changes those columns of the table's
    // records in its save (then, as for generated records, the request
    // must really write one of that form's own); `relative` gets the
    // columns he may change only by an amount added to or taken from what
    // is stored.
    bool mayChange(const QString& component, const QString& table, const QStringList& columns,
                   QSet<QString>* relative, QString* reason);
    // A record of `table` was really written: inserted, or an existing one
    // changed, annulled or deleted.
    void noteWritten(const QString& table);
    // The document whose declaration lets the user change the relative
    // columns mayChange() gave of `table` last.
    QString documentChanging(const QString& table) const { return m_changingDocument.value(table); }
    // The record `key` of `table` is about to be changed, annulled or
    // deleted: when the table's records move balances (accBalanceSource),
    // what it moves as stored is kept, the first time in the request.
    void aboutToWrite(const NKTableInfo& table, const QVariant& key);
    // The record `key` of `table` was inserted: it moved nothing before.
    void noteInserted(const NKTableInfo& table, const QVariant& key);
    // `column` of the record `key` of `table` moved by `amount` (a signed
    // number) on a document's behalf: one of mayChange()'s relative columns.
    void noteRelativeChange(const NKTableInfo& table, const QVariant& key, const QString& column,
                            const QString& amount);
    // Whether each balance moved on a document's behalf moved by what the
    // request's writes of the records that move it (accBalanceSource)
    // changed in what they move, within half a unit of the balance's last
    // decimal; false with `reason`, naming the document, when one did not.
    bool relativeChangesBacked(QString* reason);
    // Whether every write allowed only because a form of the request
    // generates its records came with a record of that form's own table
    // really written in the request; false with `reason` when one did not
    // (a write of the form's table that changed nothing, say).
    bool writtenByDocuments(QString* reason);
    // Whether the user may send custom selects for the form `component`:
    // the read right on it, or its table read by a form he may read to do
    // its work. Configuration forms, which every login reads, are open to
    // every user. What the select reads is then read as readRights() allow.
    bool mayRead(const QString& component, QString* reason);
    // What the user may read of each table in the SQL he sends: the whole
    // row of a table of a form he may read (a configuration form's openness
    // covers its own table; a table of no form holds no form's records), the
    // key and display columns of the tables those reach by their keys,
    // nothing of the others. The tables a form he may read reads to do its
    // work are read whole too.
    const NKReadRights& readRights();
    // Whether the user may browse `table` through the form `component` (or
    // its sub-form `embedded`): a table of the form's own chain of masters
    // and details that he may read at least by its keys (the foreign form's
    // records fill the lists of a form that refers to them).
    bool mayBrowse(const QString& component, const QString& embedded, const QString& table, QString* reason);
    // Whether `table` is one of the form's own chain of masters and details
    // (or of its sub-form `embedded`) or a table the form reads to do its
    // work, whose description the form may have without the read right: a
    // form looks up the keys of forms the user may not open, and sets
    // itself up first.
    bool mayDescribe(const QString& component, const QString& embedded, const QString& table, QString* reason);
    // Whether the user may look a record of `table` up (a key typed in a
    // form): the read right on a form of that table, or on a form that
    // reads it (or some of its columns) to do its work, or whose records a
    // form he may read generates (NKLinkedRows). A table of no form holds
    // no form's records and is open to lookups. The record is answered as
    // he reads it (readRights()).
    bool mayLookUp(const QString& table);
    // The view through which the user reads `table` (NKLinkedRows) when he
    // reads it by its keys and the records his documents name whole; empty
    // otherwise.
    QString linkedRows(const QString& table);
    // The user's SQL with those tables read through their views.
    QString withLinkedRows(const QString& fragment);
    // Whether the user reads the record `key` of `table` whole: a table he
    // reads whole, or one of his linked rows (NKLinkedRows) but for its
    // secret and masked columns; otherwise he reads what readRights() shows
    // of the table.
    bool readsRecordWhole(const NKTableInfo& table, const QVariant& key);
    // Whether the user reads `column` of a record of `table` he does not
    // read whole.
    bool readsColumn(const NKTableInfo& table, const QString& column);
    // Whether the user may annul or enable records of `table`: the disable
    // right on a form whose table it is, whichever form sends the change, or
    // on a form of the request that generates its records.
    bool mayDisable(const QString& table, QString* reason);
    // Whether the user may give a record of `table` `value` as its modifier
    // `modifier`: a user of a restricted type may not make a record hidden
    // from his own type or read-only to it (its visible or editable mark + 1
    // below it), by any write.
    bool keepsWritable(const NKTableInfo& table, const QString& modifier, const QVariant& value,
                       QString* reason) const;
    // Whether the user may hide records or show them again.
    bool mayHide(QString* reason) const;

private:
    bool holdsEveryRight() const;
    // Whether the user holds `right` on a form whose table is `table`.
    bool grantedOnTable(const QString& table, bool NKFormAccess::*right);
    bool readable(const NKComponentInfo* component);
    // Whether a form of the chain of `component` has `table` as its table.
    bool inChain(const NKComponentInfo* component, const QString& table) const;
    // Whether the form at the top of the chain of `component` reads `table`
    // to do its work.
    bool usesTable(const NKComponentInfo* component, const QString& table) const;
    // Whether a form the user may write generates records of the chain of
    // `component` in its save and reads `table` to do its work (any such
    // form for an empty table): the generated record's form works within
    // that document's save, and reads what the document reads.
    bool usedByDocument(const NKComponentInfo* component, const QString& table);
    // The forms the user may write whose save generates records of a table
    // of the chain of `component`.
    QVector<const NKComponentInfo*> formsGenerating(const NKComponentInfo* component);
    // The tables that the forms the user may read read whole to do their
    // work.
    const QSet<QString>& tablesNeeded();
    // The tables those forms read only some columns of, with the columns,
    // and those that the forms working within the save of a form he may
    // write read, by their keys and names.
    const QHash<QString, QSet<QString>>& columnsNeeded();
    // Whether a form of the request on which the user holds `right`
    // generates records of `table` in its save; the write is remembered
    // (writtenByDocuments()).
    bool generatedByDocument(const QString& table, bool NKFormAccess::*right);
    // The documents of the request on which the user holds `right` that
    // generate records of `table`.
    QVector<const NKComponentInfo*> documentsGenerating(const QString& table, bool NKFormAccess::*right);
    // The documents of the request the user may write that change some
    // columns of records of `table`, each with those columns.
    QVector<QPair<const NKComponentInfo*, NKTableCatalog::ColumnsChanged>> documentsChanging(const QString& table);
    const QHash<QString, NKFormAccess>& grantedForms();
    // The tables whose records a form the user may read generates in its
    // save, and the tables of those records' detail forms.
    const QSet<QString>& linkedTables();

    NKServerDatabase* m_database;
    const NKServerSession* m_session;
    QHash<QString, NKFormAccess> m_granted;
    bool m_loaded = false;
    std::optional<NKReadRights> m_readRights;
    std::optional<QSet<QString>> m_tablesNeeded;
    std::optional<QHash<QString, QSet<QString>>> m_columnsNeeded;
    std::optional<QSet<QString>> m_linkedTables;
    std::optional<QHash<QString, QString>> m_linkedViews;
    QString m_saving;
    QVector<const NKComponentInfo*> m_documents;
    // The tables whose records were written only as a document's generated
    // ones (or changed in some columns), each with the documents that may.
    QVector<QPair<QString, QVector<const NKComponentInfo*>>> m_generated;
    QSet<QString> m_written;
    QHash<QString, QString> m_changingDocument;
    // A balance (table, key, column) moved on a document's behalf: the
    // amounts it moved by and those the records that move it changed.
    struct BalanceMove
    {
        QString table;
        QString key;
        QString column;
        QString document;
        // It moved as backed when what `plus` holds (the amounts it moved
        // by, what its moving records moved before the request) adds up to
        // what `minus` holds (what they move after it).
        QVariantList plus;
        QVariantList minus;
    };
    QHash<QString, BalanceMove> m_balanceMoves;
    // The records of the request that move balances, each with what it
    // moved before its first write: (moved balance, amount).
    QHash<QString, QVector<QPair<QString, QVariant>>> m_sourcesBefore;
    QVector<QPair<const NKTableInfo*, QVariant>> m_sources;
    // What the record `key` of `source` in force moves: (balance, amount).
    QVector<QPair<QString, QVariant>> movesOf(const NKTableInfo& source, const QVariant& key);
    static QString balanceId(const QString& table, const QString& key, const QString& column);
    // Whether the move adds up, within half a unit of the column's last
    // decimal.
    bool movedAsBacked(const BalanceMove& move, const NKColumnInfo& column);
};

#endif // NKACCESSCONTROL_H
