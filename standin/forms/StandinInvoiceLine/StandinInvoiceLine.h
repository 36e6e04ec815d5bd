#ifndef STANDININVOICELINE_H
#define STANDININVOICELINE_H

#include "NKComponentBase.h"
#include "ui_uiStandinInvoiceLine.h"

// A stand-in Detail form for tests: the lines of an invoice, shown as grid
// lines of the invoices' form and saved with it.
class StandinInvoiceLine : public NKComponentBase, public Ui::uiStandinInvoiceLine
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKComponentBasePlugin_iid)
    Q_INTERFACES(NKComponentBaseInterface)

public:
    StandinInvoiceLine();

    int componentType() override;
    QIcon icon() override;
    QString title() override;
    QString componentName() override;
    QString masterComponent() const override;
    QString dbTable() override;
    void uiSetup() override;
    QVariant processRequestExec(const QString& request, const QVariant& argument) override;
    bool validateFormRecord(QWidget** focusWidget) override;
};

#endif // STANDININVOICELINE_H
