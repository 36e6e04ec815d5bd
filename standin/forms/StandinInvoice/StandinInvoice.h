#ifndef STANDININVOICE_H
#define STANDININVOICE_H

#include "NKComponentBase.h"
#include "ui_uiStandinInvoice.h"

// A stand-in Transaction form for tests: an invoice to a person, whose
// lines are its detail form; saved with them in one request.
class StandinInvoice : public NKComponentBase, public Ui::uiStandinInvoice
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKComponentBasePlugin_iid)
    Q_INTERFACES(NKComponentBaseInterface)

public:
    StandinInvoice();

    int componentType() override;
    QIcon icon() override;
    QString title() override;
    QString componentName() override;
    QString dbTable() override;
    void uiSetup() override;
    QVariant processRequestExec(const QString& request, const QVariant& argument) override;
    bool validateFormRecord(QWidget** focusWidget) override;
};

#endif // STANDININVOICE_H
