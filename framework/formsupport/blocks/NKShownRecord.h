#ifndef NKSHOWNRECORD_H
#define NKSHOWNRECORD_H

#include "DolvanClientBaseObjectsGlobal.h"

#include <QString>

class NKComponentBase;

// The record a form shows (the first row of its record model), read and
// written by column position as the text the user sees: forms whose own
// fields do not hold a value (a key a list re-selects once it is filled,
// the name of the form that generated the record) read it there.
class DOLVAN_FRAMEWORK_EXPORT NKShownRecord
{
public:
    NKShownRecord() = delete;

    // Whether the record holds that column.
    static bool has(const NKComponentBase& form, int column);
    // The column's text, blanks at the ends dropped and runs of them made
    // one; empty for a missing column.
    static QString text(const NKComponentBase& form, int column);
    // Writes the text into the column, when the record holds it.
    static void setText(const NKComponentBase& form, int column, const QString& text);
};

#endif // NKSHOWNRECORD_H
