#ifndef FORMCOSTCENTER_H
#define FORMCOSTCENTER_H

#include "NKComponentBase.h"
#include "ui_uiFormCostCenter.h"

// The cost centres: a tree by their parent, each of one type
// (FormCostCenterType). The entry lines that share amounts among cost
// centres ask it "Types": the cost centres grouped by type.
class FormCostCenter : public NKComponentBase, public Ui::uiFormCostCenter
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKComponentBasePlugin_iid)
    Q_INTERFACES(NKComponentBaseInterface)

public:
    FormCostCenter();

    int componentType() override;
    QIcon icon() override;
    QString title() override;
    QString componentName() override;
    QString dbTable() override;
    void uiSetup() override;
    QVariant processRequestExec(const QString& request, const QVariant& argument) override;
    bool validateFormRecord(QWidget** focusWidget) override;

public slots:
    void activateInit() override;

private:
    QVariantMap types() const;
};

#endif // FORMCOSTCENTER_H
