#ifndef NKWHOLETABLEEDITING_H
#define NKWHOLETABLEEDITING_H

#include "DolvanClientBaseObjectsGlobal.h"

class NKComponentBase;

// A form that edits its whole table at once (a tree of allowed paths saved
// as one set of records) in place of one record at a time: the record
// navigation, the buttons that make, copy or annul single records and their
// search-panel counterparts are off, and every record of the table is read.
class DOLVAN_FRAMEWORK_EXPORT NKWholeTableEditing
{
public:
    NKWholeTableEditing() = delete;

    // Sets the form's bars for editing the whole table and browses it.
    static void begin(NKComponentBase& form);
};

#endif // NKWHOLETABLEEDITING_H
