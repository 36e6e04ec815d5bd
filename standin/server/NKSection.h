#ifndef NKSECTION_H
#define NKSECTION_H

#include "DolvanStandinServerGlobal.h"

#include <QString>
#include <QStringList>
#include <QVariant>

class NKActionContext;
class NKColumnInfo;
class NKReplyWriter;
class NKTableInfo;
class NKXmlElement;

// The handler of one kind of section of an ActionRequest (RuradaDBBrowse,
// RuradaDBInsert, ...). A read that cannot be answered answers its own
// error and lets the request go on; a write that cannot be done fails the
// whole request, whose transaction is then rolled back.
class DOLVAN_STANDIN_SERVER_EXPORT NKSection
{
public:
    virtual ~NKSection();

    // Whether the section changes data.
    virtual bool writes() const { return false; }
    // Runs one section; false when the request must fail (the reason is in
    // the context).
    virtual bool run(NKActionContext& context, const NKXmlElement& section) = 0;

    // The LogMessage answer to the form that sent `section`.
    static QByteArray logMessage(const NKXmlElement& section, bool success, const QString& message);
    static QByteArray logMessage(const QString& objectName, bool success, const QString& message,
                                 const QString& objectNameEmbedded = QString());

protected:
    static QString objectName(const NKXmlElement& section);
    static QString embeddedName(const NKXmlElement& section);
    // The table the section names, or null.
    static const NKTableInfo* table(NKActionContext& context, const NKXmlElement& section);
    // The same for a write, which fails when there is no such table.
    static const NKTableInfo* writtenTable(NKActionContext& context, const NKXmlElement& section);
    // The same, also failing when the user may not write the table on
    // behalf of the section's form.
    static const NKTableInfo* writableTable(NKActionContext& context, const NKXmlElement& section);
    // Why the section's table cannot be used: it does not exist.
    static QString missingTable(const NKXmlElement& section);
    // Whether the write asks for the records' history (Log 1).
    static bool logs(const NKXmlElement& section);
    // The values of the `number`th Values element of a write, which must be
    // as many as `fields`; fails the request otherwise.
    static bool rowValues(NKActionContext& context, const NKTableInfo& table, const NKXmlElement& row, int number,
                          int fields, QStringList* values);
    // The comma-separated names of a Fields element, trimmed.
    static QStringList fieldNames(const QString& text);
    // Counts rows with `sql` (client text inside runs under the guard).
    static bool count(NKActionContext& context, const QString& sql, const QVariantList& values, qint64* rows,
                      QString* error);
    // What a write asks of the record it changes, beyond its existence for
    // the user (a table's row filter): that the user's type may see it, or
    // also edit it (its visible or editable modifier + 1 at least the type).
    enum class RecordAccess { Exists, Visible, Editable };

    // Whether the record `key` of `table` meets `access`.
    static bool checkRecord(NKActionContext& context, const NKTableInfo& table, const QVariant& key,
                            RecordAccess access, QString* error);
    // Appends a line to the history of the record.
    static bool logRecord(NKActionContext& context, const NKTableInfo& table, const QVariant& key,
                          const QString& action, QString* error);
    // Row and RowDisp of the records `keys` of `table` as they are stored:
    // every value and the six modifiers, or only `fields` when given;
    // `asRead` empties the values the user does not read of a record
    // (NKAccessControl::readsRecordWhole), as a read of it would give them.
    static bool addRecordRows(NKActionContext& context, const NKTableInfo& table, const QVariantList& keys,
                              const QStringList& fields, NKReplyWriter* reply, QString* error,
                              bool asRead = false);
};

#endif // NKSECTION_H
