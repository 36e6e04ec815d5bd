#ifndef NKPRODUCTINFO_H
#define NKPRODUCTINFO_H

#include <QString>

// The maker's facts that the launcher shows and registers.
class NKProductInfo
{
public:
    NKProductInfo() = delete;

    static QString organizationName() { return QStringLiteral("Dolvan"); }
    static QString organizationDomain() { return QStringLiteral("dolvan.example"); }
    static QString webAddress() { return QStringLiteral("www.dolvan.example"); }
    // The maker's tag line under the splash picture.
    static QString tagLine();
};

#endif // NKPRODUCTINFO_H
