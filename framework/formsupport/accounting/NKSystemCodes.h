#ifndef NKSYSTEMCODES_H
#define NKSYSTEMCODES_H

#include "DolvanClientBaseObjectsGlobal.h"

class DKForeignTextField;
class DKLineField;
class QString;

// The codes of a catalogue whose records name an account (retention types,
// expense concepts): codes up to 100 are the system's own, which may have
// no account and cannot be given to a new record; a new record takes a code
// from 101 to 65535 and must name its account.
class DOLVAN_FRAMEWORK_EXPORT NKSystemCodes
{
public:
    NKSystemCodes() = delete;

    // A new record: its code field takes the codes from 101 on, its account
    // may not stay empty.
    static void prepareNew(DKLineField* code, DKForeignTextField* account);
    // A stored record: its code stays whatever it is, its account may stay
    // empty only under a system code.
    static void prepareStored(DKLineField* code, DKForeignTextField* account);
    // Whether the text is a code up to 100.
    static bool isSystemCode(const QString& code);
};

#endif // NKSYSTEMCODES_H
