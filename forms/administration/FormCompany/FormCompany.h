#ifndef FORMCOMPANY_H
#define FORMCOMPANY_H

#include "NKCityCostCenter.h"
#include "NKComponentBase.h"
#include "ui_uiFormCompany.h"

#include <QVariantList>

// The register of companies: the enterprise's clients and suppliers, and
// two companies it treats apart (keys "1" and "2"). It switches the client
// and supplier options and the detail tabs (branches, supplier catalogue,
// salary-reimbursement exceptions) on and off, captions and checks the tax
// number by the country of the installation, and answers other forms
// whether a company is a client or a supplier, its price list and the cost
// centre of its city.
class FormCompany : public NKComponentBase, public Ui::uiFormCompany
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKComponentBasePlugin_iid)
    Q_INTERFACES(NKComponentBaseInterface)

public:
    // Columns of the company's table that the form reads by position.
    enum Column {
        KeyColumn = 0,
        CityColumn = 4,
        IsClientColumn = 9,
        IsSupplierColumn = 10,
        PriceListColumn = 13,
    };

    FormCompany();

    int componentType() override;
    QIcon icon() override;
    QString title() override;
    QString componentName() override;
    QString dbTable() override;
    void uiSetup() override;
    QVariant processRequestExec(const QString& request, const QVariant& argument) override;
    bool validateFormRecord(QWidget** focusWidget) override;
    void addSetupConf() override;
    void editSetupConf() override;
    using NKComponentBase::processCustomRecordFilter;
    bool processCustomRecordFilter(const QString& filter, int row) override;

public slots:
    void preShowSearchPanel(DKForeignTextField* foreignText) override;
    void activateInit() override;
    void activateClientOptions(bool activate);
    void activateSupplierOptions(bool activate);

protected:
    void createUIPost() override;
    void processCustomAnswerExec(const QString& requestName, const QStringList& rows,
                                 int status) override;

private:
    // The country of the installation, as the region configuration tells it.
    QString country();
    void showTaxNumberCaption();
    void applyReservedKeys();
    void setIdentityEnabled(bool enabled);
    // Whether the user goes on with a new company whose tax number another
    // company already has.
    bool confirmTakenTaxNumber();
    QVariant flagOfCompany(const QString& key, int column) const;
    bool isSupplierOrClient(const QString& key) const;
    QString priceList(const QString& key) const;
    QVariantList clientExist(const QString& taxNumber);
    QString companyOfTaxNumber(const QString& taxNumber);
    QVariant cityCostCenter(const QString& key);

    NKCityCostCenter _cityCostCenter;
    QVariantList _companyCode;
    QString _companyOfTaxNumber;
};

#endif // FORMCOMPANY_H
