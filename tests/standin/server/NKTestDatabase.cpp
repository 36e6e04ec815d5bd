/*
 * Writes path, port and hash cost into the caller's settings first, because the template call that
 * makes the database takes them, and they stay changed even when it fails.
 */
#include "NKTestDatabase.h"

#include "NKTestDatabaseTemplates.h"

bool NKTestDatabase::create(NKServerSettings* settings, const QString& path, const QString& company,
                            const QString& companyPassword, const QString& adminPassword, QString* error)
{
    settings->databasePath = path;
    settings->port = 0;
    settings->hashIterations = NKPasswordHasher::MinimumIterations;
    NKDatabaseSeed seed;
    seed.companyName = company;
    seed.companyPassword = companyPassword;
    seed.administratorPassword = adminPassword;
    return NKTestDatabaseTemplates::create(*settings, seed, error);
}
