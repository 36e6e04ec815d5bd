#ifndef NKCOLUMNRECORD_H
#define NKCOLUMNRECORD_H

#include "DolvanClientBaseObjectsGlobal.h"

#include <QList>
#include <QString>
#include <QStringList>

class NKComponentBase;

// One record that a save writes straight into a table, its columns named
// and its values as a request carries them: "NULL", bare keys, local ids
// and numbers, quoted literals, descriptions as the Base64 of their
// literal, or an expression on the stored value. The insert or the update
// goes through the form of the table, not sent, to join the save's request;
// naming the columns lands each value in its column whatever the order of
// the table.
//
//     NKColumnRecord link;
//     link.set(QStringLiteral("pkyLink"), QStringLiteral("NULL"));
//     link.set(QStringLiteral("codDocument"), key);
//     transactionXml() += link.insertThrough(links, modifiers);
struct DOLVAN_FRAMEWORK_EXPORT NKColumnRecord
{
    QStringList fields;
    QStringList values;

    // Sets the column's value; a column set again keeps its place.
    void set(const QString& field, const QString& value);
    QString value(const QString& field) const;
    bool isEmpty() const { return fields.isEmpty(); }

    // The insert of the record through form, with those record modifiers.
    QString insertThrough(NKComponentBase& form, const QList<int>& modifiers) const;
    // The insert of records of the same columns through form, in one
    // fragment, so that their local ids number them 0, 1, … in that order.
    static QString insertThrough(NKComponentBase& form, const QList<NKColumnRecord>& records,
                                 const QList<int>& modifiers);
    // The update of the record through form: the first column names the
    // record, unless where selects it.
    QString updateThrough(NKComponentBase& form, const QString& where = QString()) const;
    // The update of the form's own record that leads the save's fragments,
    // so that the save's answer is the form's: the first column names the
    // record.
    QString leadingUpdate(NKComponentBase& form) const;
};

#endif // NKCOLUMNRECORD_H
