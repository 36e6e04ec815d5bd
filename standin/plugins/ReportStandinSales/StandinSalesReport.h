#ifndef STANDINSALESREPORT_H
#define STANDINSALESREPORT_H

#include "NKViewBase.h"

// A report of the month's sales, shown in the client's report browser. It
// counts how often the host prepared it for showing.
class StandinSalesReport : public NKViewBase
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKViewBaseInterface_iid)
    Q_INTERFACES(NKViewBaseInterface)

public:
    QIcon icon() override;
    QString description() override;
    QString title() override;
    QString pageName() override;
    QString directoryName() override;
    void prepare() override;
    QString viewName() override;
    QString moduleName() override;
};

#endif // STANDINSALESREPORT_H
