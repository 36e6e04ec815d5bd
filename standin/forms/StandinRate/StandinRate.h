#ifndef STANDINRATE_H
#define STANDINRATE_H

#include "NKComponentBase.h"
#include "ui_uiStandinRate.h"

// A stand-in Register form for tests: sheets of exchange rates, each with a
// date and a note; its rates are the lines of its detail form, which offers
// them to other forms as sub-forms.
class StandinRate : public NKComponentBase, public Ui::uiStandinRate
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKComponentBasePlugin_iid)
    Q_INTERFACES(NKComponentBaseInterface)

public:
    StandinRate();

    int componentType() override;
    QIcon icon() override;
    QString title() override;
    QString componentName() override;
    QString dbTable() override;
    void uiSetup() override;
    QVariant processRequestExec(const QString& request, const QVariant& argument) override;
    bool validateFormRecord(QWidget** focusWidget) override;
};

#endif // STANDINRATE_H
