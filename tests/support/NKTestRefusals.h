#ifndef NKTESTREFUSALS_H
#define NKTESTREFUSALS_H

#include <QString>

// Writes that a stand-in server of this test program refuses once, so that
// a test presses accept, sees the server refuse the whole save, presses
// accept again and finds everything stored once.
//
// A refusal is a trigger of the server's database that aborts the write
// with a message (which reaches the saving form as the server's reason)
// while a function of this program says it is armed. The function disarms
// it as it answers, outside the database: the refused transaction's
// rollback, which would undo any row that recorded the refusal, leaves it
// disarmed, and the next write goes through. The function is registered on
// every SQLite connection the program opens from install() on: a server
// started before it cannot refuse.
class NKTestRefusals
{
public:
    NKTestRefusals() = delete;

    enum Write { Insert, Update };

    // Registers the function for the connections opened from now on; once
    // a program is enough, more calls change nothing.
    static void install();
    // Makes the next write of that kind into table of the database at
    // databasePath fail with message; false, with error set, when the
    // trigger could not be made (no such table, or install() not called).
    static bool refuseOnce(const QString& databasePath, const QString& table, Write write,
                           const QString& message, QString* error);
    // The reason the refusals of the tests give when they name none.
    static QString defaultMessage();
};

#endif // NKTESTREFUSALS_H
