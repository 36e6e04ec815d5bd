#ifndef STANDINSYSTEMAREA_H
#define STANDINSYSTEMAREA_H

#include "NKAreaBase.h"

// The system area: the navigation page of the administration module.
class StandinSystemArea : public NKAreaBase
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKAreaBaseInterface_iid)
    Q_INTERFACES(NKAreaBaseInterface)

public:
    QIcon icon() override;
    QString areaName() override;
    QString title() override;
    void initialize() override;
};

#endif // STANDINSYSTEMAREA_H
