#ifndef FORMWAREHOUSE_H
#define FORMWAREHOUSE_H

#include "NKCityCostCenter.h"
#include "NKComponentBase.h"
#include "ui_uiFormWarehouse.h"

// The register of the company's warehouses. Besides keeping them it answers
// the documents' questions about a warehouse (its city and that city's cost
// centre, its account, whether it accepts negative stock, whether the user
// may use it) and narrows its search to the warehouses the user may use.
class FormWarehouse : public NKComponentBase, public Ui::uiFormWarehouse
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKComponentBasePlugin_iid)
    Q_INTERFACES(NKComponentBaseInterface)

public:
    // Columns of the warehouse's table that the form reads by position.
    enum Column {
        KeyColumn = 0,
        CityColumn = 2,
        AccountColumn = 3,
        AcceptNegativeColumn = 4,
        DispatchColumn = 5,
        ControlOwnerColumn = 6,
    };

    FormWarehouse();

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

protected:
    void createUIPost() override;
    void processCustomAnswerExec(const QString& requestName, const QStringList& rows,
                                 int status) override;

private:
    int rowOfKey(const QString& key) const;
    QVariant cityCostCenter(const QString& key);
    QVariantList account(const QString& key) const;
    bool isUserOwner(const QString& key) const;
    // Whether the user may use the warehouse of that row: it is free of
    // owner control or assigned to him.
    bool mayUse(int row) const;
    void setWarehouseFilter(bool dispatchOnly);

    NKCityCostCenter _cityCostCenter;
};

#endif // FORMWAREHOUSE_H
