#ifndef FORMVEHICLECONTRACT_H
#define FORMVEHICLECONTRACT_H

#include "NKComponentBase.h"
#include "NKFieldBounds.h"
#include "NKContactLists.h"
#include "ui_uiFormVehicleContract.h"

class QStandardItemModel;

// A vehicle rental contract: one vehicle rented to one client, its delivery
// (place, date, time, fuel and mileage), the agreed duration and the planned
// return, the prices of extra litres, kilometres, hours and days, and the
// figures of the real return that close it. The form prices the charges as
// the user types, and the extras and insurances of its check-lists add to
// its total. A contract moves forward through its statuses and never back.
class FormVehicleContract : public NKComponentBase, public Ui::uiFormVehicleContract
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKComponentBasePlugin_iid)
    Q_INTERFACES(NKComponentBaseInterface)

public:
    // The statuses a contract goes through, in this order.
    enum ContractStatus { Prebooked = 1, Booked = 2, Open = 3, Closed = 4 };

    FormVehicleContract();

    int componentType() override;
    QIcon icon() override;
    QString title() override;
    QString componentName() override;
    QString dbTable() override;
    void uiSetup() override;
    QVariant processRequestExec(const QString& request, const QVariant& argument) override;
    void addSetup() override;
    void addSetupConf() override;
    void editSetup(const QVariant& values, const QVariant& displayValues, const QList<int>& modifiers) override;
    void editSetupConf() override;
    bool validateFormRecord(QWidget** focusWidget) override;

public slots:
    void calcReceptionTime();
    void preShowSearchPanel(DKForeignTextField* foreignText) override;
    void searchRecordXML(const QString& key, bool sendToServer = false, const QString& role = QStringLiteral("Label"),
                         DKForeignComponent* foreignComp = nullptr) override;
    void recalc();
    void calcArrivalFuel();
    void calcFuel();
    void calcDate();
    void calcExtraFuelTotal();
    void calcExtraMileageTotal();
    void calcExtraTimeTotal();
    void calcContractTotal();
    void getVehicle();
    void verifyDate();
    void restoreAccept(const QString& text, int messageType) override;

protected:
    void createUIPost() override;
    bool editCondition() override;
    void postFillForeignModel(const QString& foreignComponentName) override;
    void fillModelPost() override;
    void setForeignKey(const QString& status, const QString& row, const QString& senderWidget, const QString& key,
                       const QString& role, const QString& rowModifiers) override;
    void processCustomAnswerExec(const QString& requestName, const QStringList& rows, int status) override;
    void acceptFormPreCommit() override;
    void acceptFormPostCommit() override;

private:
    // The calculations that follow the fields a new record empties, dropped
    // while it empties them.
    void setTotalsConnected(bool connected);
    // The fuel calculations, dropped while a stored record is loaded.
    void setFuelConnected(bool connected);
    // A stored contract: its identity locked, the statuses from its own up,
    // its terms locked once it is closed.
    void showStoredContract();
    // Offers the statuses from lowest up; a stored contract never goes back.
    void offerStatuses(int lowest, const QString& current);
    // The litres of a quarter level of the chosen vehicle's tank.
    int litresAt(int level) const;
    int tankCapacity() const;
    // The amount written with the form's decimals.
    QString amountText(const class TKDouble& amount) const;
    // The browse of this form's own records under that condition.
    void browseContracts(const QString& condition);
    // The text of a record column of the values the form was given.
    QString recordValue(const QVariantList& record, const QString& field) const;
    // The answers of the record lookups of the client, the quotation, the
    // contract replaced and the vehicle.
    void takeClient(bool found, const QString& key, const QStringList& record);
    void takeQuotation(bool found, const QStringList& record);
    void takeReplacedContract(bool found, const QStringList& record);
    void takeVehicle(const QString& key);
    // The prices of the client's price list for the extra litre, kilometre,
    // hour and day of a new contract.
    void refreshPrices();
    // The Accept button as the client's documents and the user's rights allow.
    void enableAcceptByDocuments();
    // Asks for the insurances, drivers and extras of the contract replaced.
    void copyReplacedDetails(const QString& replacedKey);
    // Sends a query of this form and waits for its answer; false when the
    // wait ended without it.
    bool askAndWait(const QString& name, const QString& fields, const QString& from, const QString& where);
    bool quotationInABook();

    // The vehicle's in-use mark, which every save of a contract sets.
    QString vehicleInUseUpdate();
    // The quotation used (status 2) or freed (status 1), with its
    // counterfoil number, and, when used, the book.
    QString quotationUpdates(const QString& status);
    // The contract replaced closed, with its reminder deleted.
    QString replacedContractUpdates();
    // The reminder of the contract of that number, deleted when it exists.
    QString reminderDeletion(const QString& number);
    // The reminders that the status now chosen starts or ends.
    QString reminderChanges();
    QString schedule(const QStringList& plannerList, const QString& logged);
    QString billingMessage(bool withReplacedContract) const;
    bool remindersWanted();

    QString _clientInvoiceDay;
    bool _clientDocumentsValid = false;
    QString _orderNoteNumber;
    QString _counterfoilKey;
    bool _schedulerTaskFound = false;

    QStandardItemModel* _statusModel = nullptr;
    int _decimalDigits = 2;
    int _initialStatus = 0;
    bool _fuelSlidersLoaded = false;
    NKContactLists::Keys _savedContacts;
    // The chosen vehicle: [0] in use ("0" free), [1] tank capacity in litres,
    // [2] its key (or its plate), [3] its name.
    QStringList _vehicleData;
    // Prices and totals are not below zero.
    NKFieldBounds _bounds{*this};
};

#endif // FORMVEHICLECONTRACT_H
