#ifndef NKSHAREDICONS_H
#define NKSHAREDICONS_H

#include "DolvanToolWidgetsGlobal.h"

#include <QIcon>
#include <QPair>
#include <QVector>

class QAbstractButton;

// The images of the client's panels (":/Resources/Images/<name>.png"),
// each decoded once and then shared: every form shows the same buttons, and
// decoding them again for each form's panels slowed down opening the forms.
// Used from the GUI thread only, as icons are.
class DOLVAN_TOOLWIDGETS_EXPORT NKSharedIcons
{
public:
    NKSharedIcons() = delete;

    // The image of that name, e.g. "imgSearch".
    static QIcon icon(const QString& name);
    // Gives each button the image named next to it.
    static void setIcons(const QVector<QPair<QAbstractButton*, QString>>& buttons);
};

#endif // NKSHAREDICONS_H
