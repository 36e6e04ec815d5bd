#ifndef PICTUREDIFFERENCE_H
#define PICTUREDIFFERENCE_H

#include <QImage>
#include <QString>

// Where two pictures first differ, for a failure's message; empty where
// they do not.
inline QString firstDifference(const QImage& one, const QImage& other)
{
    if (one.size() != other.size())
        return QStringLiteral("sizes %1x%2 and %3x%4")
            .arg(one.width()).arg(one.height()).arg(other.width()).arg(other.height());
    for (int y = 0; y < one.height(); ++y) {
        for (int x = 0; x < one.width(); ++x) {
            if (one.pixel(x, y) != other.pixel(x, y))
                return QStringLiteral("pixel %1,%2").arg(x).arg(y);
        }
    }
    return QString();
}

#endif // PICTUREDIFFERENCE_H
