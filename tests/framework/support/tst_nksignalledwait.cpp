// The wait of the tests for what a signal tells: it ends when the condition
// holds, looks at it no more once it held, and gives up at its deadline.
#include "NKSignalledWait.h"

#include <QElapsedTimer>
#include <QTest>

namespace {

class Emitter : public QObject
{
    Q_OBJECT

signals:
    void changed();
};

} // namespace

class TestNKSignalledWait : public QObject
{
    Q_OBJECT

private slots:
    void heldAlreadyWaitsNot();
    void endsOnTheEmissionThatMakesItHold_data();
    void endsOnTheEmissionThatMakesItHold();
    void givesUpAtItsDeadline();
};

void TestNKSignalledWait::heldAlreadyWaitsNot()
{
    Emitter emitter;
    int looks = 0;
    QVERIFY(NKSignalledWait::until(&emitter, &Emitter::changed, [&] { return ++looks > 0; }, 1000));
    QCOMPARE(looks, 1);
}

void TestNKSignalledWait::endsOnTheEmissionThatMakesItHold_data()
{
    QTest::addColumn<int>("holdsFrom");
    QTest::addColumn<int>("emissions");
    QTest::newRow("the first of one") << 1 << 1;
    QTest::newRow("the second of ten") << 2 << 10;
    QTest::newRow("the last of ten") << 10 << 10;
}

// A reply applied in one turn of the loop changes many cells after the one
// awaited: the looks stop at that one.
void TestNKSignalledWait::endsOnTheEmissionThatMakesItHold()
{
    QFETCH(int, holdsFrom);
    QFETCH(int, emissions);
    Emitter emitter;
    int emitted = 0;
    int looks = 0;
    QTimer::singleShot(0, &emitter, [&] {
        for (int emission = 0; emission < emissions; ++emission) {
            ++emitted;
            emit emitter.changed();
        }
    });
    QVERIFY(NKSignalledWait::until(&emitter, &Emitter::changed,
                                   [&] {
                                       ++looks;
                                       return emitted >= holdsFrom;
                                   },
                                   5000));
    // The look before the loop ran, and one at each emission up to the one that made it hold.
    QCOMPARE(looks, 1 + holdsFrom);
    QCOMPARE(emitted, emissions);
}

void TestNKSignalledWait::givesUpAtItsDeadline()
{
    Emitter emitter;
    int looks = 0;
    QTimer::singleShot(0, &emitter, [&] { emit emitter.changed(); });
    QElapsedTimer clock;
    clock.start();
    QVERIFY(!NKSignalledWait::until(&emitter, &Emitter::changed,
                                    [&] {
                                        ++looks;
                                        return false;
                                    },
                                    50));
    QCOMPARE(looks, 3);
    QVERIFY(clock.elapsed() >= 40);
}

QTEST_GUILESS_MAIN(TestNKSignalledWait)
#include "tst_nksignalledwait.moc"
