#ifndef NKCOMPONENTINFO_H
#define NKCOMPONENTINFO_H

#include <QString>

// One form of the client as the server knows it (a row of accComponent).
struct NKComponentInfo
{
    static constexpr int ConfigurationType = 0;
    static constexpr int DetailType = 6;

    qint64 key = 0;
    QString name;
    QString module;
    int type = -1;
    QString table;
    // The master form of a detail form, empty otherwise.
    QString master;

    bool isNull() const { return name.isEmpty(); }
    bool isDetail() const { return type == DetailType; }
};

#endif // NKCOMPONENTINFO_H
