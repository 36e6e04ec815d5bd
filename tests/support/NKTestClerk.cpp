#include "NKTestClerk.h"

#include "NKDatabaseCreator.h"
#include "NKPasswordHasher.h"
#include "NKServerDatabase.h"
#include "NKSqlFunctions.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace {

// Set (to anything), the sessions of the run log in as the clerk.
const char* const clerkVariable = "DOLVAN_TEST_CLERK";
const QString connectionName = QStringLiteral("the test clerk's rights");

bool addUserAndRights(const QSqlDatabase& database, QString* error)
{
    // The order matters: the second statement finds the user by his login and would insert nothing
    // before the first has run. No condition ties the two tables together, so 40 registered
    // components give 40 rows of rights.
    const QStringList statements = {
        QStringLiteral("INSERT INTO accUser (fldLogin, codType) VALUES ('%1', 3)").arg(NKTestClerk::login()),
        QStringLiteral("INSERT INTO accAccessComponent (codUser, codComponent, fldRead, fldWrite, fldDisable) "
                       "SELECT U.pkyUser, C.pkyComponent, 1, 1, 1 FROM accUser AS U, accComponent AS C "
                       "WHERE U.fldLogin = '%1'")
            .arg(NKTestClerk::login())};
    // The administration module's rules call the server's functions; with
    // no user set they take the change for the server's own work.
    const NKSqlFunctions functions(NKServerDatabase::handleOf(database));
    if (!functions.isValid()) {
        *error = QStringLiteral("the server's functions could not be registered");
        return false;
    }
    for (const QString& statement : statements) {
        QSqlQuery query(database);
        if (!query.exec(statement)) {
            *error = QStringLiteral("the clerk could not be added: %1").arg(query.lastError().text());
            return false;
        }
    }
    return true;
}

} // namespace

bool NKTestClerk::isAsked()
{
    return qEnvironmentVariableIsSet(clerkVariable);
}

QString NKTestClerk::login()
{
    return QStringLiteral("oficinista");
}

QString NKTestClerk::password()
{
    return QStringLiteral("Clave-Del-Oficinista-1");
}

bool NKTestClerk::add(const QString& databasePath, QString* error)
{
    bool added = false;
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
        database.setDatabaseName(databasePath);
        if (database.open())
            added = addUserAndRights(database, error);
        else
            *error = QStringLiteral("the test database could not be opened: %1").arg(database.lastError().text());
    }
    // The block above has ended the database handle's life by now; Qt warns of a connection still
    // in use when one outlives this call.
    QSqlDatabase::removeDatabase(connectionName);
    // A failed first stage skips the password and keeps its own error text.
    return added
        && NKDatabaseCreator::setPassword(databasePath, login(), password(), NKPasswordHasher::MinimumIterations,
                                          error);
}
