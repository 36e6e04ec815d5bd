#ifndef NKDECIMALTEXT_H
#define NKDECIMALTEXT_H

#include "DolvanClientBaseObjectsGlobal.h"

#include <QString>

class TKDouble;

// Numbers typed into grids or read from answers, before they enter an
// expression the server evaluates: only a text that is one decimal number
// and nothing else counts as one.
class DOLVAN_FRAMEWORK_EXPORT NKDecimalText
{
public:
    // Whether the text, spaces aside, is one decimal number.
    static bool isNumber(const QString& text);
    // The number; 0 when the text holds none.
    static TKDouble value(const QString& text);
    // The number written with at most that many decimals; empty when the
    // text holds none.
    static QString canonical(const QString& text, int decimals);
};

#endif // NKDECIMALTEXT_H
