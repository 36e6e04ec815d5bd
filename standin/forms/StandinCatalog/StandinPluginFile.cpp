/*
 * Finds the plug-in's own name by asking the dynamic loader which file contains this function's
 * address.
 */
#include "StandinPluginFile.h"

#include "NKVersion.h"

#include <dlfcn.h>

QString StandinPluginFile::objectName()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&StandinPluginFile::objectName), &info) == 0 || !info.dli_fname)
        return QString();
    return NKVersion::file2Object(QString::fromLocal8Bit(info.dli_fname));
}
