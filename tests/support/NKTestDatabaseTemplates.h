#ifndef NKTESTDATABASETEMPLATES_H
#define NKTESTDATABASETEMPLATES_H

#include "NKDatabaseSeed.h"
#include "NKServerSettings.h"

#include <QString>

// New stand-in server databases for tests, made the way NKDatabaseCreator
// makes them but each kind once a test program: the first database of a
// seed, a hash-iteration count and a set of module folders (their *.sql
// files' names and texts) is created and kept as a template in a temporary
// folder, and every later one of the same kind is a copy of it. Applying the
// modules takes about half a second; a copy takes a millisecond. A copy
// holds what a new creation would, but for the creation time stored in the
// settings and the salts of the password hashes, which are the template's.
class NKTestDatabaseTemplates
{
public:
    NKTestDatabaseTemplates() = delete;

    // Creates `settings.databasePath`, which must not exist yet, readable by
    // its owner only; false, with error set, as NKDatabaseCreator::create.
    static bool create(const NKServerSettings& settings, const NKDatabaseSeed& seed, QString* error);
};

#endif // NKTESTDATABASETEMPLATES_H
