/*
 * Names the AreaSystem page and its title; the modules' areaName() repeats that literal.
 */
#include "StandinSystemArea.h"

QIcon StandinSystemArea::icon()
{
    return QIcon();
}

QString StandinSystemArea::areaName()
{
    return QStringLiteral("AreaSystem");
}

QString StandinSystemArea::title()
{
    return tr("Sistema");
}

void StandinSystemArea::initialize()
{
}
