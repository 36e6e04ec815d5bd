#ifndef NKTESTDATABASE_H
#define NKTESTDATABASE_H

#include "NKServerSettings.h"

// A new database for a test server: `settings` take its path, a free port
// and the quickest password hashes; the company and its administrator
// have the passwords given.
class NKTestDatabase
{
public:
    NKTestDatabase() = delete;

    static bool create(NKServerSettings* settings, const QString& path, const QString& company,
                       const QString& companyPassword, const QString& adminPassword, QString* error);
};

#endif // NKTESTDATABASE_H
