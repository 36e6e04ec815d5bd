#ifndef FORMPERSON_H
#define FORMPERSON_H

#include "NKCityCostCenter.h"
#include "NKComponentBase.h"
#include "ui_uiFormPerson.h"

#include <QVariantMap>

// The register of persons: the people the enterprise deals with, among them
// its employees and, among the employees, its sellers. Besides the
// framework's register behaviour it switches the employee and seller parts
// of a record (fields and detail tabs) with the two check boxes, pushes one
// commission to every item of a category in the sales-commission detail, and
// answers the requests through which the rest of the system finds employees
// and sellers.
class FormPerson : public NKComponentBase, public Ui::uiFormPerson
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKComponentBasePlugin_iid)
    Q_INTERFACES(NKComponentBaseInterface)

public:
    // Columns of the person's table that the form and its callers read by
    // position.
    enum Column {
        KeyColumn = 0,
        FirstNameColumn = 2,
        LastNameColumn = 3,
        MiddleNameColumn = 4,
        CityColumn = 6,
        IsEmployeeColumn = 10,
        CanSellColumn = 15,
        ActiveColumn = 21,
        MinimumUnitColumn = 24,
    };

    FormPerson();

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
    void postFillForeignModel(const QString& foreignComponentName) override;
    using NKComponentBase::processCustomRecordFilter;
    bool processCustomRecordFilter(const QString& filter, int row) override;

public slots:
    void activateInit() override;
    void enableEmployeeSection(bool enable);
    void enableSellerSection(bool enable);
    void changeSellerStatus(bool status);
    void addComissions();
    void removeComissions();

protected:
    void createUIPost() override;
    void fillModelPost() override;
    void acceptFormPreCommit() override;
    void acceptFormPost() override;
    void processCustomAnswerExec(const QString& requestName, const QStringList& rows,
                                 int status) override;

private:
    // Enables or disables the employee part of the record; with resetValues
    // it also empties the birth city and, outside the set-up, the salary and
    // the two fund codes, as switching the person's employee status does.
    void switchEmployeeSection(bool enable, bool resetValues);
    void clearCategory();
    void endSetUp();
    // The expense concepts that the human-resources configuration names.
    void setDefaultExpenseConcepts();
    // Both load the persons first when nobody opened the form yet.
    bool isSeller(const QString& key);
    bool isEmployee(const QString& key);
    // Loads the form's records first when they are missing or stale.
    bool ensureRecords();
    QVariantMap employees(const QStringList& leftOut);
    QVariant employeesInfo(const QString& branchKey);
    QVariant cityCostCenter(const QString& key);
    QVariantMap employeeBasicData(const QVariantList& keys);
    void showOnly(const QString& field);
    void keepBasicData(const QStringList& rows, int status);
    void keepEmployeesInfo(const QStringList& rows, int status);
    // Names each employee the employees' data leaves out for an expense
    // concept without an account of the chart.
    void warnUnbooked(const QStringList& rows, int status);

    // From the widgets' set-up to the first records: switching the
    // employee section keeps the salary and the fund codes.
    bool _settingUp = false;
    NKCityCostCenter _cityCostCenter;
    QVariantMap _employeeBasicData;
    QVariantMap _employeesInfo;
};

#endif // FORMPERSON_H
