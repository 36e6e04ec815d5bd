/*
 * Tests of the static functions of NKDiskCache, which keeps contents as files under Cache and a
 * subfolder of a base path. A file is called after its entry, an underscore and the Base64 SHA-1
 * digest of its contents, with "-" in place of "/". setFileContents writes such a file and removes
 * the earlier one of the same name; hash and fileContents look it up and return something empty
 * when it is not found. The tests share m_base, a temporary folder renewed before each of them,
 * and also look at the folder directly.
 */
#include "NKDiskCache.h"

#include <QCryptographicHash>
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString User = QStringLiteral("User");

// Works out the expected digest apart from the cache, in the plain Base64 form that hash must
// return.
QString digestText(const QByteArray& data)
{
    return QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Sha1).toBase64());
}

// Deterministic contents whose digest text holds the given character.
QByteArray contentsWithDigestCharacter(QChar character)
{
    // Counting up from 0 gives the same contents on every run. The loop has no limit: about one
    // digest in three holds a given Base64 character, but a character outside that alphabet would
    // keep it running for ever.
    for (int i = 0;; ++i) {
        const QByteArray data = "imagen " + QByteArray::number(i);
        if (digestText(data).contains(character))
            return data;
    }
}

QStringList cachedFiles(const QString& base, const QString& dir = User)
{
    // Hidden files are listed too, so a leftover of that kind would upset the counts. A folder
    // that does not exist gives an empty list.
    return QDir(base + QStringLiteral("/Cache/") + dir).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

} // namespace

class tst_NKDiskCache : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void firstUseIsEmptyThenStoredContentsAreFound();
    void everyDigestRoundTrips_data();
    void everyDigestRoundTrips();
    void storingAgainLeavesOneFile();
    void namesCompareExactlyButRemovalIgnoresCase();
    void nameWithSeparatorIsNeverFoundAndPrefixesCollide();
    void onlyRegularFilesCount();
    void namesThatLeaveTheFolderAreRefused_data();
    void namesThatLeaveTheFolderAreRefused();
    void folderThatCannotBeCreatedIsReported();

private:
    QScopedPointer<QTemporaryDir> m_base;
};

// Qt Test calls this before every test function and every data row. Replacing the QTemporaryDir
// deletes the previous folder, so nothing stored earlier can be found.
void tst_NKDiskCache::init()
{
    m_base.reset(new QTemporaryDir);
    QVERIFY(m_base->isValid());
}

void tst_NKDiskCache::firstUseIsEmptyThenStoredContentsAreFound()
{
    const QString base = m_base->path();
    // The length is passed because the bytes include a zero, where a QByteArray made from the
    // pointer alone would end.
    const QByteArray picture("\x89PNG\r\n\x1a\n\0\x01 bytes", 17);
    // Looking up before the Cache folder exists simply finds nothing.
    QVERIFY(NKDiskCache::hash(base, User, QStringLiteral("ana")).isEmpty());
    QVERIFY(NKDiskCache::fileContents(base, User, QStringLiteral("ana")).isEmpty());

    QVERIFY(NKDiskCache::setFileContents(base, User, QStringLiteral("ana"), picture));

    const QString hash = NKDiskCache::hash(base, User, QStringLiteral("ana"));
    QCOMPARE(hash, digestText(picture));
    // The 20 bytes of SHA-1 make 28 Base64 characters, the last of them padding.
    QCOMPARE(hash.size(), 28);
    QVERIFY(hash.endsWith(QLatin1Char('=')));
    QCOMPARE(NKDiskCache::fileContents(base, User, QStringLiteral("ana")), picture);
    QCOMPARE(cachedFiles(base), QStringList { QStringLiteral("ana_") + QString(hash).replace('/', '-') });
}

void tst_NKDiskCache::everyDigestRoundTrips_data()
{
    QTest::addColumn<QByteArray>("contents");
    // A slash cannot stand in a file name. It is stored as "-" and must come back as "/" from
    // hash.
    QTest::newRow("digest with slash") << contentsWithDigestCharacter(QLatin1Char('/'));
    QTest::newRow("digest with plus") << contentsWithDigestCharacter(QLatin1Char('+'));
    // Empty contents are an entry as well: fileContents looks the same as for a missing one, but
    // hash is not empty.
    QTest::newRow("empty contents") << QByteArray();
}

void tst_NKDiskCache::everyDigestRoundTrips()
{
    QFETCH(QByteArray, contents);
    const QString base = m_base->path();
    QVERIFY(NKDiskCache::setFileContents(base, User, QStringLiteral("luis"), contents));
    QCOMPARE(NKDiskCache::hash(base, User, QStringLiteral("luis")), digestText(contents));
    QCOMPARE(NKDiskCache::fileContents(base, User, QStringLiteral("luis")), contents);
    QCOMPARE(cachedFiles(base).size(), 1);
}

void tst_NKDiskCache::storingAgainLeavesOneFile()
{
    const QString base = m_base->path();
    QVERIFY(NKDiskCache::setFileContents(base, User, QStringLiteral("ana"), "old picture"));
    QVERIFY(NKDiskCache::setFileContents(base, User, QStringLiteral("luis"), "other user"));
    // Other contents mean another digest and so another file name. The new file does not overwrite
    // the old one, which has to be removed, while the entry of "luis" stays.
    QVERIFY(NKDiskCache::setFileContents(base, User, QStringLiteral("ana"), "new picture"));

    QCOMPARE(cachedFiles(base).size(), 2);
    QCOMPARE(NKDiskCache::fileContents(base, User, QStringLiteral("ana")), QByteArray("new picture"));
    QCOMPARE(NKDiskCache::hash(base, User, QStringLiteral("ana")), digestText("new picture"));
    QCOMPARE(NKDiskCache::fileContents(base, User, QStringLiteral("luis")), QByteArray("other user"));
}

void tst_NKDiskCache::namesCompareExactlyButRemovalIgnoresCase()
{
    const QString base = m_base->path();
    QVERIFY(NKDiskCache::setFileContents(base, User, QStringLiteral("ANA"), "upper"));
    QVERIFY(NKDiskCache::hash(base, User, QStringLiteral("ana")).isEmpty());

    // Storing "ana" removes the file of "ANA", so one file is left. Looking up "ANA" then finds
    // nothing, as lookups do heed case.
    QVERIFY(NKDiskCache::setFileContents(base, User, QStringLiteral("ana"), "lower"));
    QVERIFY(NKDiskCache::hash(base, User, QStringLiteral("ANA")).isEmpty());
    QCOMPARE(cachedFiles(base).size(), 1);
}

void tst_NKDiskCache::nameWithSeparatorIsNeverFoundAndPrefixesCollide()
{
    const QString base = m_base->path();
    // The underscore separates name and digest, so this entry is written but cannot be looked up
    // again.
    QVERIFY(NKDiskCache::setFileContents(base, User, QStringLiteral("ana_maria"), "picture"));
    QCOMPARE(cachedFiles(base).size(), 1);
    QVERIFY(NKDiskCache::hash(base, User, QStringLiteral("ana_maria")).isEmpty());

    // Its file begins with "ana_" and therefore goes when "ana" is stored. Names with an
    // underscore do not work as separate entries.
    QVERIFY(NKDiskCache::setFileContents(base, User, QStringLiteral("ana"), "another"));
    QCOMPARE(cachedFiles(base), QStringList { QStringLiteral("ana_") + QString(digestText("another")).replace('/', '-') });
}

void tst_NKDiskCache::onlyRegularFilesCount()
{
    const QString base = m_base->path();
    QVERIFY(NKDiskCache::setFileContents(base, User, QStringLiteral("luis"), "picture"));
    const QDir folder(base + QStringLiteral("/Cache/User"));
    // A folder and a link whose names start like an entry of "ana". The link points to a real
    // cached file, so following it would give contents.
    QVERIFY(folder.mkdir(QStringLiteral("ana_folder")));
    QVERIFY(QFile::link(folder.filePath(cachedFiles(base).first()), folder.filePath(QStringLiteral("ana_link"))));

    QVERIFY(NKDiskCache::hash(base, User, QStringLiteral("ana")).isEmpty());
    QVERIFY(NKDiskCache::fileContents(base, User, QStringLiteral("ana")).isEmpty());
}

void tst_NKDiskCache::namesThatLeaveTheFolderAreRefused_data()
{
    QTest::addColumn<QString>("dir");
    QTest::addColumn<QString>("name");
    // The first four rows have a refused folder, the others a refused name; either is enough for
    // the refusal.
    QTest::newRow("parent folder") << ".." << "secret";
    QTest::newRow("path in the folder") << "../.." << "secret";
    QTest::newRow("current folder") << "." << "secret";
    QTest::newRow("empty folder") << "" << "secret";
    QTest::newRow("path in the name") << "User" << "../../secret";
    // A backslash is refused like a slash, also on systems where it is an ordinary character.
    QTest::newRow("backslash in the name") << "User" << "..\\secret";
    QTest::newRow("parent as name") << "User" << "..";
    QTest::newRow("empty name") << "User" << "";
}

void tst_NKDiskCache::namesThatLeaveTheFolderAreRefused()
{
    QFETCH(QString, dir);
    QFETCH(QString, name);
    const QString base = m_base->path();
    // A file beside the cache folder that a refused name could reach.
    QFile outside(base + QStringLiteral("/secret_abc"));
    // The name has the shape of a cache file of "secret", so a lookup that reached the base folder
    // would match it.
    QVERIFY(outside.open(QIODevice::WriteOnly));
    outside.write("private");
    outside.close();
    // The folder has to exist for a path such as Cache/User/../.. to lead back to the base folder.
    QVERIFY(QDir(base).mkpath(QStringLiteral("Cache/User")));

    // An expected message is used up by one warning, hence one before each of the three calls.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Cache names refused")));
    QVERIFY(NKDiskCache::fileContents(base, dir, name).isEmpty());
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Cache names refused")));
    QVERIFY(NKDiskCache::hash(base, dir, name).isEmpty());
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Cache names refused")));
    QVERIFY(!NKDiskCache::setFileContents(base, dir, name, "intruder"));

    // The refused store has neither removed the outside file nor added anything beside it or in
    // the cache.
    QVERIFY(outside.exists());
    QCOMPARE(QDir(base).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             (QStringList { QStringLiteral("Cache"), QStringLiteral("secret_abc") }));
    QVERIFY(cachedFiles(base).isEmpty());
}

void tst_NKDiskCache::folderThatCannotBeCreatedIsReported()
{
    const QString base = m_base->path();
    // A plain file occupies the name Cache, so the folder cannot be made.
    QFile notAFolder(base + QStringLiteral("/Cache"));
    QVERIFY(notAFolder.open(QIODevice::WriteOnly));
    notAFolder.close();

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("could not be created")));
    QVERIFY(!NKDiskCache::setFileContents(base, User, QStringLiteral("ana"), "picture"));
    QVERIFY(NKDiskCache::hash(base, User, QStringLiteral("ana")).isEmpty());

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("could not be created")));
    // A missing base folder is not created on the way: the store fails with the same warning.
    QVERIFY(!NKDiskCache::setFileContents(base + QStringLiteral("/missing"), User, QStringLiteral("ana"), "x"));
}

QTEST_GUILESS_MAIN(tst_NKDiskCache)
#include "tst_nkdiskcache.moc"
