#include "BKRunGuard.h"

#include <QCoreApplication>
#include <QProcess>
#include <QSystemSemaphore>
#include <QtTest>

#include <memory>
#include <vector>

namespace {

// How long a probe may take to start and answer; it normally takes a few
// milliseconds, so only a broken guard ever reaches it.
constexpr int AnswerTimeoutMs = 20000;

// One client start in its own process, holding the guard of a key until it
// is finished or killed.
class Probe
{
public:
    explicit Probe(const QString& key)
    {
        _process.setProgram(QCoreApplication::applicationDirPath()
                            + QStringLiteral("/BKRunGuardProbe"));
        _process.setArguments({key});
        _process.start();
    }

    ~Probe()
    {
        if (_process.state() != QProcess::NotRunning)
            kill();
    }

    // "running", "refused", or what went wrong.
    QString answer()
    {
        while (!_process.canReadLine()) {
            if (!_process.waitForReadyRead(AnswerTimeoutMs))
                return QStringLiteral("no answer: ") + _process.errorString();
        }
        return QString::fromLatin1(_process.readLine()).trimmed();
    }

    // Ends the process normally: its guard is destroyed.
    void finish()
    {
        _process.closeWriteChannel();
        QVERIFY(_process.waitForFinished(AnswerTimeoutMs));
    }

    // Ends the process with SIGKILL: its guard is never destroyed.
    void kill()
    {
        _process.kill();
        QVERIFY(_process.waitForFinished(AnswerTimeoutMs));
    }

private:
    QProcess _process;
};

} // namespace

// One client per key across processes, whatever happened to the previous one.
class tst_BKRunGuard : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void keyHashIsTheSha1OfKeyAndSalt_data();
    void keyHashIsTheSha1OfKeyAndSalt();
    void secondProcessWithTheSameKeyIsRefused();
    void differentKeysDoNotInterfere();
    void killedHolderDoesNotBlockTheNextStart();
    void concurrentStartsLetExactlyOneRun();
    void holderIsNotAnotherRunning();

private:
    // A key of this test run alone.
    QString key(const QString& name);

    QStringList _keys;
};

QString tst_BKRunGuard::key(const QString& name)
{
    const QString key = QStringLiteral("__tst_bkrunguard__%1_%2")
                            .arg(QCoreApplication::applicationPid())
                            .arg(name);
    _keys.append(key);
    return key;
}

void tst_BKRunGuard::cleanup()
{
    // A killed process leaves its guard's semaphore behind; take it away
    // so that test runs leave nothing in the system.
    for (const QString& used : qAsConst(_keys)) {
        QSystemSemaphore leftover(BKRunGuard::fGenerateKeyHash(used, QStringLiteral("_memLockKey")),
                                  1, QSystemSemaphore::Create);
    }
    _keys.clear();
}

void tst_BKRunGuard::keyHashIsTheSha1OfKeyAndSalt_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("salt");
    QTest::addColumn<QString>("hash");

    QTest::newRow("shared memory") << QStringLiteral("abc") << QStringLiteral("_sharedmemKey")
                                   << QStringLiteral("2e485e3cbc529ee5329ce5fff83742c0df656b7f");
    QTest::newRow("memory lock") << QStringLiteral("abc") << QStringLiteral("_memLockKey")
                                 << QStringLiteral("0b9766df865415cdac8a6d839ab09e224621dfa0");
}

void tst_BKRunGuard::keyHashIsTheSha1OfKeyAndSalt()
{
    QFETCH(QString, key);
    QFETCH(QString, salt);
    QFETCH(QString, hash);

    QCOMPARE(BKRunGuard::fGenerateKeyHash(key, salt), hash);
}

void tst_BKRunGuard::secondProcessWithTheSameKeyIsRefused()
{
    const QString company = key(QStringLiteral("same"));
    Probe first(company);
    QCOMPARE(first.answer(), QStringLiteral("running"));

    Probe second(company);
    QCOMPARE(second.answer(), QStringLiteral("refused"));
    second.finish();

    first.finish();
    Probe third(company);
    QCOMPARE(third.answer(), QStringLiteral("running"));
    third.finish();
}

void tst_BKRunGuard::differentKeysDoNotInterfere()
{
    Probe first(key(QStringLiteral("companyA")));
    Probe second(key(QStringLiteral("companyB")));

    QCOMPARE(first.answer(), QStringLiteral("running"));
    QCOMPARE(second.answer(), QStringLiteral("running"));
    first.finish();
    second.finish();
}

void tst_BKRunGuard::killedHolderDoesNotBlockTheNextStart()
{
    const QString company = key(QStringLiteral("killed"));
    Probe killed(company);
    QCOMPARE(killed.answer(), QStringLiteral("running"));
    killed.kill();

    Probe next(company);
    QCOMPARE(next.answer(), QStringLiteral("running"));
    Probe another(company);
    QCOMPARE(another.answer(), QStringLiteral("refused"));
    another.finish();
    next.finish();
}

void tst_BKRunGuard::concurrentStartsLetExactlyOneRun()
{
    const QString company = key(QStringLiteral("concurrent"));
    std::vector<std::unique_ptr<Probe>> probes;
    for (int i = 0; i < 6; ++i)
        probes.push_back(std::make_unique<Probe>(company));

    QStringList answers;
    for (const auto& probe : probes)
        answers.append(probe->answer());
    QCOMPARE(answers.count(QStringLiteral("running")), 1);
    QCOMPARE(answers.count(QStringLiteral("refused")), 5);
    for (const auto& probe : probes)
        probe->finish();
}

void tst_BKRunGuard::holderIsNotAnotherRunning()
{
    const QString company = key(QStringLiteral("inprocess"));
    BKRunGuard holder(company);
    QVERIFY(!holder.fIsAnotherRunning());
    QVERIFY(holder.fTryToRun());
    QVERIFY(!holder.fIsAnotherRunning());
    QVERIFY(holder.fTryToRun());

    BKRunGuard other(company);
    QVERIFY(other.fIsAnotherRunning());
    QVERIFY(!other.fTryToRun());

    holder.fRelease();
    QVERIFY(!other.fIsAnotherRunning());
    QVERIFY(other.fTryToRun());
    QVERIFY(holder.fIsAnotherRunning());
}

QTEST_GUILESS_MAIN(tst_BKRunGuard)
#include "tst_bkrunguard.moc"
