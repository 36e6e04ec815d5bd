#ifndef NKOTHERTILL_H
#define NKOTHERTILL_H

#include <QString>

class NKFormTestSession;

// The second till of a race test: the test program started again as a
// process of its own, logged in to the server of the running session (its
// port and database, NKFormTestSession::join), told its task through the
// environment. The program's main (NKOTHERTILL_MAIN) asks task() first
// and, given one, acts as that till instead of running the tests.
class NKOtherTill
{
public:
    NKOtherTill() = delete;

    // The task this process was started with as the other till; empty when
    // it runs the tests.
    static QString task();
    static quint16 port();
    static QString databasePath();
    // Starts the other till on the session's server with that task and
    // waits until it ends; true when it ended with exit code 0, its task done.
    static bool run(const NKFormTestSession& session, const QString& task);
};

// The main of a widget test whose test object also acts as the other till,
// through its public "bool actAsTheOtherTill(const QString& task)"; the
// process ends with 0 when the task was done.
#define NKOTHERTILL_MAIN(TestObject)                                       \
    int main(int argc, char** argv)                                        \
    {                                                                      \
        QApplication application(argc, argv);                              \
        application.setAttribute(Qt::AA_Use96Dpi, true);                   \
        TestObject test;                                                   \
        const QString task = NKOtherTill::task();                          \
        if (!task.isEmpty())                                               \
            return test.actAsTheOtherTill(task) ? 0 : 1;                   \
        QTEST_SET_MAIN_SOURCE_PATH                                         \
        return QTest::qExec(&test, argc, argv);                            \
    }

#endif // NKOTHERTILL_H
