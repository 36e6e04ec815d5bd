#ifndef NKDATABASESEED_H
#define NKDATABASESEED_H

#include <QString>

// What a new database starts with: one company and its administrator. No
// password has a built-in value: they come from the command line or the
// environment.
struct NKDatabaseSeed
{
    QString companyName = QStringLiteral("Demo");
    // May be empty: the company is then reached without a password.
    QString companyPassword;
    QString administratorLogin = QStringLiteral("admin");
    QString administratorPassword;
    // Also applies the demo records of every module.
    bool demo = false;
};

#endif // NKDATABASESEED_H
