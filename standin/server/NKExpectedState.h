#ifndef NKEXPECTEDSTATE_H
#define NKEXPECTEDSTATE_H

#include "DolvanStandinServerGlobal.h"

#include <QString>
#include <QVariant>
#include <QVector>

#include <optional>

class NKColumnInfo;

// What an update of a record the client loaded says it read of it: the
// Expected element that follows its Values holds, for each of the update's
// fields, the value the server last answered for that field (the text of
// its Row), as a quoted literal, or nothing for a field it does not vouch
// for. The record is changed only while it still holds those values:
// numbers are compared as numbers, dates and texts as they are stored.
class DOLVAN_STANDIN_SERVER_EXPORT NKExpectedState
{
public:
    // Reads an Expected element's text for an update of `fields` fields;
    // false, with `error` set, when it does not fit them.
    bool read(const QString& text, int fields, QString* error);
    bool isEmpty() const { return m_values.isEmpty(); }
    // The text read for the field at `index`, or nothing.
    std::optional<QString> value(int index) const { return m_values.value(index); }

    // Whether `stored`, a value of `column`, is what the client read as
    // `text`.
    static bool matches(const QVariant& stored, const NKColumnInfo& column, const QString& text);

private:
    QVector<std::optional<QString>> m_values;
};

#endif // NKEXPECTEDSTATE_H
