/*
 * Supplies the translatable tag line, looked up anew at each call.
 */
#include "NKProductInfo.h"

#include <QCoreApplication>

QString NKProductInfo::tagLine()
{
    return QCoreApplication::translate("NKProductInfo", "Gestión para su empresa");
}
