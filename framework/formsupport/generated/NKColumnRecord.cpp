/*
 * Holds a record as two parallel lists, column names and values, and turns it into insert or
 * update fragments. Entries match by position, so both lists must keep the same length and order.
 */
#include "NKColumnRecord.h"

#include "NKComponentBase.h"
#include "NKRequestWriter.h"

void NKColumnRecord::set(const QString& field, const QString& value)
{
    // A replaced value stays at its index, so a key column set first remains the first, as the
    // updates need.
    const int at = fields.indexOf(field);
    if (at >= 0) {
        values[at] = value;
        return;
    }
    fields << field;
    values << value;
}

QString NKColumnRecord::value(const QString& field) const
{
    // An unknown column gives index -1, for which the list returns an empty string.
    return values.value(fields.indexOf(field));
}

QString NKColumnRecord::insertThrough(NKComponentBase& form, const QList<int>& modifiers) const
{
    return form.addRecord({values}, {modifiers}, fields, false);
}

QString NKColumnRecord::insertThrough(NKComponentBase& form, const QList<NKColumnRecord>& records,
                                      const QList<int>& modifiers)
{
    if (records.isEmpty())
        return QString();
    QList<QStringList> rows;
    QList<QList<int>> rowModifiers;
    for (const NKColumnRecord& record : records) {
        rows << record.values;
        rowModifiers << modifiers;
    }
    // The first record's columns serve for all rows: the others must have set the same columns in
    // the same order, which is not checked here.
    return form.addRecord(rows, rowModifiers, records.first().fields, false);
}

QString NKColumnRecord::updateThrough(NKComponentBase& form, const QString& where) const
{
    return form.editRecord({values}, fields, where, false);
}

QString NKColumnRecord::leadingUpdate(NKComponentBase& form) const
{
    // Columns are joined by commas and values by bars: fields a, b with values 12, 40 give "a,b"
    // and "12|40". Where stays empty, as the first column selects the record.
    return NKRequestWriter::action(NKRequestWriter::Fragment, QStringLiteral("RuradaDBUpdate"), form.componentName(),
                                   {{QStringLiteral("Table"), form.dbTable()},
                                    {QStringLiteral("Fields"), fields.join(QLatin1Char(','))},
                                    {QStringLiteral("MainTransaction"), QStringLiteral("1")},
                                    {QStringLiteral("Log"), QStringLiteral("1")},
                                    {QStringLiteral("Where"), QString()},
                                    {QStringLiteral("Values"), values.join(QLatin1Char('|'))}});
}
