#ifndef STANDINNOTEVOUCHER_H
#define STANDINNOTEVOUCHER_H

#include "NKViewBase.h"

// The printed page of a note, which the host also hands to the outside
// web browser.
class StandinNoteVoucher : public NKViewBase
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
    int viewApp() const override;
};

#endif // STANDINNOTEVOUCHER_H
