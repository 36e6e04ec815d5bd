#ifndef NKTESTCLERK_H
#define NKTESTCLERK_H

#include <QString>

// The clerk a test session may log in as in place of the administrator: a
// user of type 3 ("Usuario") holding the read, write and disable rights on
// every form of the database, as an administrator gives them. He works
// under the rules of his type (the server's rights by table and by form,
// the records' marks), so a form test that passes as him shows that such a
// user can do the same work. CTest runs the form tests of the documents
// that generate records or read rates a second time so (DOLVAN_TEST_CLERK
// set, dolvan_add_clerk_runs).
class NKTestClerk
{
public:
    NKTestClerk() = delete;

    // Whether this run's sessions log in as the clerk.
    static bool isAsked();
    static QString login();
    static QString password();
    // Adds the clerk, his rights on every form the database registers and
    // his password to the stand-in database at databasePath (not served
    // yet); false, with error set, when a step fails.
    static bool add(const QString& databasePath, QString* error);
};

#endif // NKTESTCLERK_H
