#ifndef FORMSALESNOTEVEHICLECONTRACT_H
#define FORMSALESNOTEVEHICLECONTRACT_H

#include "NKComponentBase.h"
#include "ui_uiFormSalesNoteVehicleContract.h"

class TKDouble;

// The vehicle rental contracts that one sales note bills, one line each with
// the amount still to bill on it. The first contract gives the note its
// client and observations; further contracts must be of the same client, a
// contract already billed is refused while the note is being added, and the
// amounts must add up to the note's net total within one tenth. The note's
// save marks the listed contracts as billed; its annulment gives each
// contract its line's amount back.
class FormSalesNoteVehicleContract : public NKComponentBase, public Ui::uiFormSalesNoteVehicleContract
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKComponentBasePlugin_iid)
    Q_INTERFACES(NKComponentBaseInterface)

public:
    enum Column { ContractColumn = 2, AmountColumn = 3 };

    int componentType() override;
    QIcon icon() override;
    QString title() override;
    QString componentName() override;
    QString dbTable() override;
    QString masterComponent() const override;
    void uiSetup() override;
    // "BilledUpdates": the contract updates that add each listed contract's
    // amount to its total billed and mark it billed, as fragments of the
    // note's save;
    // "AnnulmentUpdates": those that give each contract its line's amount
    // back, as fragments of the annulling request.
    QVariant processRequestExec(const QString& request, const QVariant& argument) override;
    bool validateFormRecord(QWidget** focusWidget) override;
    void addSetupConf() override;
    void editSetupConf() override;
    void setForeignKey(const QString& status, const QString& row, const QString& senderWidget,
                       const QString& key, const QString& role, const QString& rowModifiers) override;

public slots:
    void preShowSearchPanel(DKForeignTextField* foreignText) override;
    void searchRecordXMLDelegate(const QString& filter, const QString& foreignComponentName,
                                 const QString& position, const QString& key, bool sendToServer = false) override;

protected:
    void createUIPost() override;
    void fillModelPost() override;

private:
    NKComponentBase* contracts() const;
    int rows() const;
    QStandardItem* cell(int row, int column) const;
    QString value(int row, int column) const;
    void refuse(int row, const QString& display);
    void accept(int row, const QString& key, const QStringList& record);
    void setEditable(bool editable);
    TKDouble amountSum() const;
    // One update of a contract, found by its key (a whole number): the SQL
    // texts of its new total billed and billed mark, made of checked numbers.
    QString contractUpdate(NKComponentBase* contracts, const QString& key, const QString& totalBilled,
                           const QString& billed) const;
    QString billedUpdates() const;
    QString annulmentUpdates() const;
    // Each listed contract's line amount added to (sign "+") or taken off
    // (sign "-") its stored total billed, with the billed mark given.
    QString amountUpdates(const QString& sign, const QString& billed) const;

    QString _contractClient;
};

#endif // FORMSALESNOTEVEHICLECONTRACT_H
