/*
 * Supplies fixed facts about the build and translates between plug-in file names and object names.
 * The platform number is settled at compile time, and both name mappings fall back on it when they
 * are given platform 0. isWindows then chooses between the ".dll" rule and the "lib" prefix with
 * ".so".
 */
#include "NKVersion.h"

#include <QFileInfo>

namespace {

bool isWindows(int platform)
{
    const int effective = platform == 0 ? NKVersion::operatingSystem().toInt() : platform;
    return effective == 3 || effective == 4;
}

const QStringList& libraryExtensions()
{
    static const QStringList extensions { QStringLiteral("so"), QStringLiteral("dll"),
                                          QStringLiteral("dylib"), QStringLiteral("exe") };
    return extensions;
}

} // namespace

QList<int> NKVersion::defaultModifiers()
{
    // Enabled, editable by every user type (a record is writable when
    // editable + 1 reaches the user's type, and types go up to 3), authorized,
    // shown (visible 2), no context, no authorization group.
    return { 1, 2, 1, 2, 0, 0 };
}

QString NKVersion::file2Object(const QString& fileName, int platform)
{
    QString name = QFileInfo(fileName).fileName();
    const int dot = name.indexOf(QLatin1Char('.'));
    // Only the piece after the first dot is tested: "libFoo.so.1" tests "so" and is cut to
    // "libFoo", while "Foo.1.so" tests "1" and stays whole.
    if (dot > 0 && libraryExtensions().contains(name.mid(dot + 1).section(QLatin1Char('.'), 0, 0), Qt::CaseInsensitive))
        name.truncate(dot);
    // dot still holds the position found before the cut, so a bare name without a dot, such as
    // "library", keeps its "lib".
    if (!isWindows(platform) && name.startsWith(QLatin1String("lib")) && dot > 0)
        name.remove(0, 3);
    return name;
}

QString NKVersion::pluginObject2File(const QString& objectName, int platform)
{
    if (isWindows(platform))
        return objectName + QLatin1String(".dll");
    return QLatin1String("lib") + objectName + QLatin1String(".so");
}

QString NKVersion::operatingSystem()
{
#if defined(Q_OS_WIN)
    // WordSize is that of the build, so a 32-bit program reports "3" on 64-bit Windows too.
    return QSysInfo::WordSize == 64 ? QStringLiteral("4") : QStringLiteral("3");
#else
    return QSysInfo::WordSize == 64 ? QStringLiteral("2") : QStringLiteral("1");
#endif
}

QString NKVersion::operatingSystemLiteral()
{
    switch (operatingSystem().toInt()) {
    case 1: return QStringLiteral("Linux 32 bits");
    case 2: return QStringLiteral("Linux 64 bits");
    case 3: return QStringLiteral("Windows 32 bits");
    default: return QStringLiteral("Windows 64 bits");
    }
}

QString NKVersion::dolvanClientVersionSimplified()
{
    return QStringLiteral(DOLVAN_CLIENT_VERSION);
}

QString NKVersion::dolvanClientAlias()
{
    return QStringLiteral("Dolvan Client");
}
