#ifndef NKOTHERTILL_H
#define NKOTHERTILL_H

#include <QString>

#include <functional>

class NKFormTestSession;

// A second till of a form test: the test program started again as a
// process of its own, which logs in to the first one's server and does
// one piece of work there while the first till waits, as another user
// would between the first till's reading and its save.
//
//     // in a test: another till pays payable 50 in full meanwhile
//     QVERIFY2(NKOtherTill::run(*_session, "pay 50"), ...);
//     // the program's main, instead of QTEST_MAIN:
//     NK_TEST_MAIN_WITH_OTHER_TILL(tst_FormPayment, payAsAnotherTill)
//
// where payAsAnotherTill(port, database, work) joins a session of its own
// to that server and does the work; it answers whether it was done.
class NKOtherTill
{
public:
    using Work = std::function<bool(quint16 port, const QString& databasePath, const QString& work)>;

    NKOtherTill() = delete;

    // Starts the test program as another till of the session's server
    // doing the work, and waits (the event loop running, so that the
    // server in this process answers it) until it ends, two minutes at
    // most; true when it ended saying the work was done.
    static bool run(const NKFormTestSession& session, const QString& work);
    // The same for a server that a session of another kind started.
    static bool run(quint16 port, const QString& databasePath, const QString& work);
    // Whether this process is another till started by run().
    static bool isOtherTill();
    // Does this other till's work: the exit code of the process.
    static int exec(const Work& work);
};

// The main of a test program whose tests start other tills.
#define NK_TEST_MAIN_WITH_OTHER_TILL(TestObject, work)                                                                \
    int main(int argc, char** argv)                                                                                    \
    {                                                                                                                  \
        QApplication application(argc, argv);                                                                          \
        application.setAttribute(Qt::AA_Use96Dpi, true);                                                              \
        if (NKOtherTill::isOtherTill())                                                                                \
            return NKOtherTill::exec(work);                                                                            \
        TestObject test;                                                                                               \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                     \
        return QTest::qExec(&test, argc, argv);                                                                        \
    }

#endif // NKOTHERTILL_H
