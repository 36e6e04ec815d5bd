#ifndef NKVERSION_H
#define NKVERSION_H

#include "DolvanDefinitionsGlobal.h"

#include <QList>
#include <QString>

// Product-wide facts shared by the programs and every plug-in: the client's
// version texts, the platform it was built for, the default record modifiers
// and the mapping between plug-in file names and plug-in object names.
class DOLVAN_DEFINITIONS_EXPORT NKVersion
{
public:
    NKVersion() = delete;

    // The six modifiers of a new record, in the order enabled, editable,
    // authorized, visible, context, authorization group.
    static QList<int> defaultModifiers();

    // Object name of the plug-in or program held by a file ("libFormPerson.so"
    // and "FormPerson.dll" give "FormPerson"). The platform argument selects
    // the naming rule: 0 is the platform the client runs on, otherwise a
    // platform number as operatingSystem() gives it.
    static QString file2Object(const QString& fileName, int platform = 0);

    // File-name pattern of an object's plug-in, usable as a QDir name filter
    // and matching exactly that object's file.
    static QString pluginObject2File(const QString& objectName, int platform = 0);

    // Platform number as text: "1" and "2" Linux 32 and 64 bits, "3" and "4"
    // Windows 32 and 64 bits.
    static QString operatingSystem();
    static QString operatingSystemLiteral();

    static QString dolvanClientVersionSimplified();
    static QString dolvanClientAlias();
};

#endif // NKVERSION_H
