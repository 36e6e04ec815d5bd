#ifndef DKFIELDSTATUS_H
#define DKFIELDSTATUS_H

#include "DolvanQtPluginsGlobal.h"

#include <QColor>
#include <QString>

class QValidator;

// The validity colours shared by the field widgets and the grid cells, and the
// one rule by which a field judges its text.
class DOLVAN_QTPLUGINS_EXPORT DKFieldStatus
{
public:
    // Style sheets of a field: valid, invalid, and a key being looked up.
    static QString validStyleSheet();
    static QString invalidStyleSheet();
    static QString searchingStyleSheet();
    static QString styleSheet(bool valid);

    // Backgrounds of a grid cell: valid cells are white.
    static QColor validCellColor();
    static QColor invalidColor();
    static QColor searchingColor();

    // Whether `validator` finds `text` Acceptable. A field that has not been
    // given a validator yet accepts any text.
    static bool isAcceptable(const QValidator* validator, const QString& text);
};

#endif // DKFIELDSTATUS_H
