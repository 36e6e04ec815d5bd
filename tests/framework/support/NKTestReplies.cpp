/*
 * Loads a recorded reply from the compiled-in resources and readdresses it to the wanted form,
 * ending the test program when the resource is missing.
 */
#include "NKTestReplies.h"

#include <QFile>

QString NKTestReplies::recorded(const QString& name, const QString& formName)
{
    QFile file(QStringLiteral(":/replies/%1.xml").arg(name));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("Recorded reply %s is missing", qPrintable(name));
    return QString::fromUtf8(file.readAll())
        .replace(QStringLiteral("ObjectName=\"FormPerson\""),
                 QStringLiteral("ObjectName=\"%1\"").arg(formName));
}
