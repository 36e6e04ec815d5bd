/*
 * Answers with the collections module's fixed title, name and key under the AreaSystem area; it
 * has an empty icon and nothing to initialize.
 */
#include "StandinCollectionsModule.h"

QIcon StandinCollectionsModule::icon()
{
    return QIcon();
}

QString StandinCollectionsModule::title()
{
    return tr("Cobranzas");
}

QString StandinCollectionsModule::moduleName()
{
    return QStringLiteral("ModuleCollections");
}

QString StandinCollectionsModule::moduleKey()
{
    return QStringLiteral("COB");
}

void StandinCollectionsModule::initialize()
{
}

QString StandinCollectionsModule::areaName()
{
    return QStringLiteral("AreaSystem");
}
