#ifndef NKUPDATESECTION_H
#define NKUPDATESECTION_H

#include "NKSection.h"

#include <QSet>

class NKExpectedState;

// RuradaDBUpdate. With an empty Where, each Values names its record by its
// first value (the key, or a local id; an empty key updates nothing) and
// the following values are assigned to the following fields. With a Where,
// the first field and value only hold the key's place, and the others are
// assigned to every record the condition selects. A field named twice takes
// its rightmost value. Values are bound; expressions are evaluated on the
// record being changed. Answers EditRecords with the changed records.
//
// A Values by key may be followed by an Expected element: what the client
// read of the record (NKExpectedState). The record is changed only while it
// still holds that, each field compared unless its new value is an
// expression (a change relative to what is stored, such as
// "fldBalance - 40"). An ExactRows element makes the whole section change
// exactly that many records. An update that writes a dated record's date
// changes no record bound to a closed fiscal month before or after it
// (NKClosedMonths).
//
// A secret column is written only by the session-token update of the
// logged-in user's own record (its key and the secret column alone), which
// needs no write right and stores the token hashed; other writes leave it.
// Likewise a recipient marks his own copy of a message read (its key and
// the read mark alone) with the right to read the messages.
class DOLVAN_STANDIN_SERVER_EXPORT NKUpdateSection : public NKSection
{
public:
    // The table whose secret column holds the users' session tokens.
    static const QString UserTable;
    // The table of the recipients of messages, each with his read mark.
    static const QString RecipientTable;

    bool writes() const override { return true; }
    bool run(NKActionContext& context, const NKXmlElement& section) override;

private:
    struct Assignment
    {
        const NKColumnInfo* column;
        int valueIndex;
    };
    // What every record of the section is written with.
    struct Write
    {
        QVector<Assignment> assignments;
        bool tokenUpdate = false;
        RecordAccess access = RecordAccess::Editable;
        QStringList readOnlyFields;
        // It writes the date of a dated record (NKClosedMonths).
        bool redates = false;
        // Columns the user may change only by an amount added to or taken
        // from what is stored.
        QSet<QString> relative;
    };
    // A Values element and the Expected element that follows it, if any.
    struct Row
    {
        const NKXmlElement* values = nullptr;
        const NKXmlElement* expected = nullptr;
    };

    // The section's rows in order; fails when an Expected follows no
    // Values, or comes with a condition.
    static bool readRows(NKActionContext& context, const NKXmlElement& section, const NKTableInfo& table,
                         bool keyed, QVector<Row>* rows);
    // The number of records the section must change, or -1 when any.
    static bool exactRows(NKActionContext& context, const NKXmlElement& section, const NKTableInfo& table,
                          int* rows);

    // The fields to assign, each with the position of its (rightmost) value;
    // fails when a field does not exist or the user may not write them
    // (a change of the user's own record asks no write right). `relative`
    // gets the fields he may change only relative to what is stored.
    static bool readAssignments(NKActionContext& context, const NKXmlElement& section, const NKTableInfo& table,
                                const QStringList& fields, bool ownRecord, QVector<Assignment>* assignments,
                                QStringList* changed, QSet<QString>* relative);
    // Whether the condition names one record by its key alone
    // (pkyBankDetail = '1').
    static bool namesOneKey(const QString& where, const NKTableInfo& table);
    // The records one Values changes: the one its key names, or those the
    // condition selects.
    static bool findTargets(NKActionContext& context, const NKTableInfo& table, const QString& firstValue,
                            const QString& where, bool token, QVariantList* targets);
    static bool answer(NKActionContext& context, const NKXmlElement& section, const NKTableInfo& table,
                       const QVariantList& updated, const QStringList& changed);
    bool updateRecord(NKActionContext& context, const NKTableInfo& table, const QVariant& key,
                      const QStringList& values, const NKExpectedState& expected, const Write& write,
                      QString* error);
    // Whether the record still holds what the client read of the fields it
    // vouches for; when not, `error` says that another user changed it.
    static bool holdsWhatWasRead(NKActionContext& context, const NKTableInfo& table, const QVariant& key,
                                 const QStringList& values, const NKExpectedState& expected,
                                 const QVector<Assignment>& assignments, QString* error);
    // Whether `value` equals what `column` of the record holds: a field the
    // user may only read can be sent again, never changed.
    static bool keepsValue(NKActionContext& context, const NKTableInfo& table, const QVariant& key,
                           const NKColumnInfo& column, const QVariant& value, QString* error);
    static bool isTokenUpdate(NKActionContext& context, const NKTableInfo& table, const QStringList& fields,
                              bool keyed);
    // A read mark of a recipient row by a user who may read the messages.
    static bool isReadMark(NKActionContext& context, const NKXmlElement& section, const NKTableInfo& table,
                           const QStringList& fields, bool keyed);
    static bool isOwnRecipientRow(NKActionContext& context, const QVariant& key);
};

#endif // NKUPDATESECTION_H
