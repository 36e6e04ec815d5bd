#ifndef FILETESTSUPPORT_H
#define FILETESTSUPPORT_H

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QtGlobal>

// Files the tests work with: those written and read back by the tests of the
// update client and the launcher, and the checkout's and the build's folders,
// which reach a test at run time through its environment (set by
// dolvan_add_test) so that the tests' objects stay the same in every checkout.
namespace FileTestSupport {

// The value of the environment variable `name` with `/relative` appended;
// stops the test with a clear message when the variable is not set.
inline QString folderFromEnvironment(const char* name, const char* relative)
{
    const QString folder = qEnvironmentVariable(name);
    if (folder.isEmpty())
        qFatal("%s is not set: run the test through CTest, which names the checkout's "
               "and the build's folders", name);
    return folder + QLatin1Char('/') + QLatin1String(relative);
}

// `relative` inside the checkout, e.g. "tests/forms/taxes/modules".
inline QString sourcePath(const char* relative)
{
    return folderFromEnvironment("DOLVAN_SOURCE_DIR", relative);
}

// `relative` inside the build folder, e.g. "screenshots".
inline QString buildPath(const char* relative)
{
    return folderFromEnvironment("DOLVAN_BUILD_DIR", relative);
}

// The stand-in server's modules of the stand-in forms.
inline QString standinModulesFolder()
{
    return sourcePath("standin/forms/modules");
}

// Writes `bytes` to `path`, creating the folders it needs.
inline bool writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The bytes of `path`; empty when it cannot be read.
inline QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace FileTestSupport

#endif // FILETESTSUPPORT_H
