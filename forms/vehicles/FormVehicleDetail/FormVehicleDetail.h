#ifndef FORMVEHICLEDETAIL_H
#define FORMVEHICLEDETAIL_H

#include "NKComponentBase.h"
#include "ui_uiFormVehicleDetail.h"

#include <QStringList>

class QAbstractItemDelegate;
class QStandardItem;
class QStandardItemModel;

// The technical data of a vehicle (an item of the vehicle type): plate,
// year, chassis, engine, fuel type, category, tank, owner, capacities and
// colour, one record per vehicle item, saved with the item. The record is
// shown transposed, one row per concept beside its value, and written back
// into the item's save just before the item form gathers it. The vehicle
// contract asks it for a vehicle by its plate and for a vehicle's use,
// tank and plate by its item key.
class FormVehicleDetail : public NKComponentBase, public Ui::uiFormVehicleDetail
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKComponentBasePlugin_iid)
    Q_INTERFACES(NKComponentBaseInterface)

public:
    // The concept rows; the value of row r is the record's column r + 2.
    enum ConceptRow {
        PlateRow = 0,
        YearRow = 1,
        ChassisRow = 2,
        EngineRow = 3,
        FuelTypeRow = 4,
        CategoryRow = 5,
        TankRow = 6,
        OwnerRow = 7,
        PassengerRow = 8,
        LuggageRow = 9,
        LoadRow = 10,
        ColourRow = 11,
        ConceptRowCount = 12,
    };
    enum ConceptColumn { ConceptColumn = 0, ValueColumn = 1 };

    int componentType() override;
    QIcon icon() override;
    QString title() override;
    QString componentName() override;
    QString dbTable() override;
    QString masterComponent() const override;
    void uiSetup() override;
    QVariant processRequestExec(const QString& request, const QVariant& argument) override;
    bool validateFormRecord(QWidget** focusWidget) override;
    void addSetupConf() override;
    void editSetupConf() override;

protected:
    void createUIPost() override;
    void fillModelPost() override;
    void acceptFormPreCommit() override;
    void processCustomAnswerExec(const QString& requestName, const QStringList& rows, int status) override;

private:
    // The editor of a concept row: a text editor made from the record
    // column's description, or the editor the hidden grid made for it.
    QAbstractItemDelegate* rowEditor(int row);
    QStandardItem* valueCell(int row) const;
    // A value in a concept's cell, shown as text (as the value when text is
    // empty): on white, valid.
    void showValue(int row, const QString& value, const QString& text);
    // An empty concept cell on pale red, valid (a stored vehicle's missing
    // value) or not (a value a new vehicle still needs).
    void showMissing(int row, bool valid);
    // The grid as it is built: the capacities at 1, everything else empty.
    void showDefaults(bool missingIsValid);
    // The concept values into the record's row 0.
    void writeRecord();

    // Sends one of the vehicle look-ups over the item table and the vehicle
    // data and answers the first parts of the first record found; nothing
    // when none was found or no answer came.
    QStringList lookUp(const QString& query, const QStringList& fields, const QString& itemTable,
                       const QString& condition, int parts);
    QStringList vehicleFromPlate(const QString& plate);
    QStringList vehicleData(const QString& itemKey);
    // Says that no vehicle was found and answers notFound.
    QStringList noVehicle(const QStringList& notFound, int messageType);

    QStandardItemModel* _concepts = nullptr;
    // The answer to the last look-up, and the number of its query.
    QStringList _lookupAnswer;
    int _lookupRequest = 0;
};

#endif // FORMVEHICLEDETAIL_H
