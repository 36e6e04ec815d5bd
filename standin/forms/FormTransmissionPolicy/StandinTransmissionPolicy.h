#ifndef STANDINTRANSMISSIONPOLICY_H
#define STANDINTRANSMISSIONPOLICY_H

#include "NKComponentBase.h"

// The ways records travel to the forms (dbaTransmissionPolicy): all at once,
// in packs of the client's size, in packs of the form's own size, or
// unpaged. The database configuration offers its records in its combos. It
// offers no window of its own.
class StandinTransmissionPolicy : public NKComponentBase
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKComponentBasePlugin_iid)
    Q_INTERFACES(NKComponentBaseInterface)

public:
    int componentType() override;
    QIcon icon() override;
    QString title() override;
    QString componentName() override;
    QString dbTable() override;
    void uiSetup() override;
    QVariant processRequestExec(const QString& request, const QVariant& argument) override;
    bool validateFormRecord(QWidget** focusWidget) override;
};

#endif // STANDINTRANSMISSIONPOLICY_H
