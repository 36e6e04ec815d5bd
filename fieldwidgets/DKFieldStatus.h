#ifndef DKFIELDSTATUS_H
#define DKFIELDSTATUS_H

#include "DolvanQtPluginsGlobal.h"

#include <QColor>
#include <QString>

class QValidator;
class QWidget;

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
    // Gives the field that style sheet. One it holds already is not set
    // again: setting a style sheet polishes the widget anew, which cost
    // more than all else of a text change of a field that stays valid.
    static void apply(QWidget* field, const QString& sheet);

    // Backgrounds of a grid cell: valid cells are white.
    static QColor validCellColor();
    static QColor invalidColor();
    static QColor searchingColor();

    // Whether `validator` finds `text` Acceptable. A field that has not been
    // given a validator yet accepts any text.
    static bool isAcceptable(const QValidator* validator, const QString& text);
};

#endif // DKFIELDSTATUS_H
