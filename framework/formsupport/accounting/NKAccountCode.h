#ifndef NKACCOUNTCODE_H
#define NKACCOUNTCODE_H

#include "DolvanClientBaseObjectsGlobal.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

// The shape of account codes: a list of levels, each a number of decimal
// digits, read from the left as one segment per level. The account
// structure stores it as a format ("1.1.2.3") and answers it as a map of
// level number to digits ("LevelDigits"); the chart of accounts derives from
// it which codes are proper (lowest-level) accounts and the codes of an
// account's parents.
class DOLVAN_FRAMEWORK_EXPORT NKAccountCode
{
public:
    // The most digits an account code may have.
    static constexpr int MaxDigits = 16;

    // The levels of a format, in order; an empty or non-numeric part is a
    // level of 0 digits. An empty format has no levels.
    static QList<int> levelsOfFormat(const QString& format);
    // The "LevelDigits" map of a format: level number from 0 -> its digits,
    // both as text, parts kept as written.
    static QVariantMap levelDigitsOfFormat(const QString& format);
    // The levels of a "LevelDigits" map, in ascending level number (the key
    // read as a number, so that level 10 follows level 9).
    static QList<int> levelsOfMap(const QVariantMap& levelDigits);
    static int totalDigits(const QList<int>& levels);

    // The lowest and highest code of that many digits (100 and 999 for 3);
    // both 0 when there are no digits or more than a 64-bit number holds.
    static quint64 lowestCode(int totalDigits);
    static quint64 highestCode(int totalDigits);

    // Whether every segment of the code holds a digit other than 0 and the
    // code has exactly the levels' digits (111 for 1.1.1; not 110, 101, 11).
    static bool isProper(const QString& code, const QList<int>& levels);
    // Whether the code's segment of some level is all zeros (or empty).
    static bool hasEmptySegment(const QString& code, const QList<int>& levels);
    // The code of each level for that code: its first segments up to the
    // level, padded with zeros to the code's length (100, 110, 111 for 111
    // in 1.1.1); the last is the code itself. Empty when the code does not
    // have the levels' digits.
    static QStringList levelCodes(const QString& code, const QList<int>& levels);
};

#endif // NKACCOUNTCODE_H
