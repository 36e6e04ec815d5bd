#ifndef NKVALIDATORCREATOR_H
#define NKVALIDATORCREATOR_H

#include "DolvanToolsGlobal.h"

#include <QString>

class QObject;
class QValidator;

// Chooses the validator of a field from its column as the server describes
// it: database type, type modifier and an optional pattern.
class DOLVAN_TOOLS_EXPORT NKValidatorCreator
{
public:
    NKValidatorCreator() = delete;

    // A non-empty pattern decides alone: "YEAR", "SPACE", "TEXT" or a regular
    // expression of its own, except that a "DECIMAL" or "UDECIMAL" column
    // gets an NKDecimalValidator of its own pattern (taking the comma as the
    // point, bounded by the modifier's digits, "16,2"). With an empty
    // pattern the type decides: the integer types (unsigned with the
    // modifier "UNSIGNED", from 1 up), "DECIMAL" and "UDECIMAL" (an
    // NKDecimalValidator; unsigned for UDECIMAL) and "VARCHAR". Keywords are
    // compared exactly.
    // Returns a new validator owned by parent, or null for any other type.
    static QValidator* createValidator(QObject* parent, const QString& type, const QString& modifier,
                                       const QString& pattern);
};

#endif // NKVALIDATORCREATOR_H
