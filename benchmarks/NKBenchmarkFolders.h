#ifndef NKBENCHMARKFOLDERS_H
#define NKBENCHMARKFOLDERS_H

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QString>

// Benchmarks that reuse the tests' sessions find the checkout, the build and
// its stage the way CTest tells the tests: through DOLVAN_SOURCE_DIR,
// DOLVAN_BUILD_DIR and DOLVAN_STAGE_DIR. Run by hand, they take them from
// where the program lies (<build>/benchmarks) and from the build's CMake
// cache, unless already set. False when the checkout cannot be found.
inline bool setBenchmarkFolders()
{
    const QString build = QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/..")).absolutePath();
    if (qEnvironmentVariableIsEmpty("DOLVAN_BUILD_DIR"))
        qputenv("DOLVAN_BUILD_DIR", build.toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("DOLVAN_STAGE_DIR"))
        qputenv("DOLVAN_STAGE_DIR", (build + QStringLiteral("/stage")).toLocal8Bit());
    if (!qEnvironmentVariableIsEmpty("DOLVAN_SOURCE_DIR"))
        return true;
    QFile cache(build + QStringLiteral("/CMakeCache.txt"));
    if (!cache.open(QIODevice::ReadOnly))
        return false;
    const QRegularExpression home(QStringLiteral("^CMAKE_HOME_DIRECTORY:INTERNAL=(.+)$"),
                                  QRegularExpression::MultilineOption);
    const QString source = home.match(QString::fromUtf8(cache.readAll())).captured(1).trimmed();
    if (source.isEmpty())
        return false;
    qputenv("DOLVAN_SOURCE_DIR", source.toLocal8Bit());
    return true;
}

#endif // NKBENCHMARKFOLDERS_H
