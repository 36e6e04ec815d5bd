#ifndef FORMMAINTENANCEORDER_H
#define FORMMAINTENANCEORDER_H

#include "NKComponentBase.h"
#include "NKRatePage.h"
#include "ui_uiFormMaintenanceOrder.h"

#include <QDate>

// A vehicle's maintenance order: the vehicle, its mileage and fuel, date and
// time, branch, the employee responsible and free notes, with one line per
// maintenance concept that the user rates (its lines form). "Cargar Datos"
// fills the lines with every enabled concept. An order is saved once, in a
// month still open, and never changed afterwards; it can be annulled. Its
// exchange-rate page shows the rates of its date.
class FormMaintenanceOrder : public NKComponentBase, public Ui::uiFormMaintenanceOrder
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKComponentBasePlugin_iid)
    Q_INTERFACES(NKComponentBaseInterface)

public:
    FormMaintenanceOrder();

    int componentType() override;
    QIcon icon() override;
    QString title() override;
    QString componentName() override;
    QString dbTable() override;
    void uiSetup() override;
    QVariant processRequestExec(const QString& request, const QVariant& argument) override;
    bool validateFormRecord(QWidget** focusWidget) override;
    bool addCondition() override;
    bool editCondition() override;
    void addSetupConf() override;
    void editSetup(const QVariant& values, const QVariant& displayValues, const QList<int>& modifiers) override;
    void editSetupConf() override;
    bool enableDisableValidation(bool restore, bool fromOtherComponent) override;
    QStringList enableDisablePreCommitBlocks(bool restore) override;

public slots:
    void getExchangeRate(QDate date);
    void loadMaintenanceConcepts();
    void restoreAccept(const QString& text, int messageType) override;

protected:
    void createUIPost() override;
    bool validateForm(QWidget** focusWidget) override;
    void acceptFormPreCommit() override;
    void acceptFormPost() override;

private:
    // The lines form, when it is loaded.
    NKComponentBase* lines() const;
    // The widgets a new order fills in and a stored one shows read-only.
    QList<QWidget*> orderWidgets() const;
    // Whether a change of date shows the rates of the new date.
    void setDateConnected(bool connected);
    bool monthIsOpen();
    // Whether this user may add orders, and so load and save new ones.
    bool mayAddOrders();

    NKRatePage _rates;
    // A new order is on its way to the server, with Accept and "Cargar
    // Datos" held off until its answer; a refusal gives them back.
    bool _savePending = false;
};

#endif // FORMMAINTENANCEORDER_H
