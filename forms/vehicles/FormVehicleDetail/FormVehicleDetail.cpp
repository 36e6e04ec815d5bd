/*
 * Shows the one vehicle record of an item as a grid of concepts and values, and looks vehicles up
 * in the database on request. The set-up methods and fillModelPost() fill the grid,
 * validateFormRecord() holds the save back while a cell is marked invalid, and
 * acceptFormPreCommit() copies the grid into row 0 of _objectModel. Look-ups enter through
 * processRequestExec() and end in lookUp(), which sends a query and waits; meanwhile
 * processCustomAnswerExec() leaves the answer in _lookupAnswer. The grid exists only once
 * createUIPost() has run, so the methods that fill it first check for it.
 */
#include "FormVehicleDetail.h"

#include "DKFieldStatus.h"
#include "LKInteger.h"
#include "LKString.h"
#include "NKGridCell.h"
#include "NKItemRoles.h"
#include "NKSqlLiteral.h"
#include "NKVehicleItem.h"

#include <QStandardItemModel>

namespace {

const QString vehicleTable = QStringLiteral("vhcVehicleDetail");
const QString plateQuery = QStringLiteral("SELVehicleFromPlate");
const QString dataQuery = QStringLiteral("SELVehicleData");
const QString plateColumn = QStringLiteral("fldCarPlate");
const QString tankColumn = QStringLiteral("fldTankCapacity");
const QString itemColumn = QStringLiteral("codItem");
const QString valid = QStringLiteral("1");
const QString invalid = QStringLiteral("0");
// Fills the key, name and plate places of a failed look-up. The in-use place then holds 0, as for
// a free vehicle, so a caller must look at this mark to tell the two apart.
const QString noKey = QStringLiteral("-");
const QString zero = QStringLiteral("0");

// The value of concept row r is the record's column r + firstConceptColumn.
constexpr int firstConceptColumn = 2;
constexpr int conceptWidth = 100;
constexpr int valueWidth = 200;
constexpr quint64 firstYear = 1900;
constexpr quint64 lastYear = 2999;
const QString newVehicleYear = QStringLiteral("2000");
// A capacity starts with a value, so a new vehicle can be saved without the user touching these
// three rows.
const QString builtCapacity = QStringLiteral("1");
const QColor valueTextColour(50, 55, 95);

// The concept texts, by row.
QString conceptText(int row)
{
    switch (row) {
    case FormVehicleDetail::PlateRow:
        return FormVehicleDetail::tr("Placa");
    case FormVehicleDetail::YearRow:
        return FormVehicleDetail::tr("Año");
    case FormVehicleDetail::ChassisRow:
        return FormVehicleDetail::tr("Chasis");
    case FormVehicleDetail::EngineRow:
        return FormVehicleDetail::tr("Motor");
    case FormVehicleDetail::FuelTypeRow:
        return FormVehicleDetail::tr("Tipo de Combustible");
    case FormVehicleDetail::CategoryRow:
        return FormVehicleDetail::tr("Categoría");
    case FormVehicleDetail::TankRow:
        return FormVehicleDetail::tr("Tanque (Lts)");
    case FormVehicleDetail::OwnerRow:
        return FormVehicleDetail::tr("Propietario");
    case FormVehicleDetail::PassengerRow:
        return FormVehicleDetail::tr("Capacidad (Personas)");
    case FormVehicleDetail::LuggageRow:
        return FormVehicleDetail::tr("Capacidad (Maletas)");
    case FormVehicleDetail::LoadRow:
        return FormVehicleDetail::tr("Capacidad (Kgr)");
    // ColourRow comes here, and so would a row added to the enum without a case of its own.
    default:
        return FormVehicleDetail::tr("Color");
    }
}

// These rows get a text editor of their own in rowEditor(); the others borrow the editor of the
// hidden grid's column.
bool isTextRow(int row)
{
    return row == FormVehicleDetail::PlateRow || row == FormVehicleDetail::ChassisRow
        || row == FormVehicleDetail::EngineRow || row == FormVehicleDetail::CategoryRow
        || row == FormVehicleDetail::ColourRow;
}

bool isCapacityRow(int row)
{
    return row == FormVehicleDetail::PassengerRow || row == FormVehicleDetail::LuggageRow
        || row == FormVehicleDetail::LoadRow;
}

} // namespace

int FormVehicleDetail::componentType()
{
    return Detail;
}

QIcon FormVehicleDetail::icon()
{
    return QIcon();
}

QString FormVehicleDetail::title()
{
    return tr("Datos de Vehículo");
}

QString FormVehicleDetail::componentName()
{
    return QStringLiteral("FormVehicleDetail");
}

QString FormVehicleDetail::dbTable()
{
    return vehicleTable;
}

QString FormVehicleDetail::masterComponent() const
{
    return NKVehicleItem::itemForm();
}

void FormVehicleDetail::uiSetup()
{
    setupUi(this);
}

// ---- The concept grid -------------------------------------------------------------------

void FormVehicleDetail::createUIPost()
{
    // Starts without rows, since the loop below appends one per concept in enum order; the row
    // number is what links a concept to its record column.
    _concepts = new QStandardItemModel(0, 2, this);
    _concepts->setHorizontalHeaderLabels({tr("Concepto"), tr("Valor")});
    tvwVehicleDetail->setModel(_concepts);
    tvwVehicleDetail->setColumnWidth(ConceptColumn, conceptWidth);
    tvwVehicleDetail->setColumnWidth(ValueColumn, valueWidth);
    // Hidden but still needed: rowEditor() takes the delegates of its columns for the rows that
    // are not text.
    xdvVehicleDetail->hide();
    for (int row = 0; row < ConceptRowCount; ++row) {
        auto* value = new QStandardItem;
        value->setForeground(QBrush(valueTextColour));
        _concepts->appendRow({NKGridCell::label(conceptText(row)), value});
        tvwVehicleDetail->setItemDelegateForRow(row, rowEditor(row));
    }
    // Relies on the three capacity rows being consecutive, 8 to 10; a concept put between them
    // would also start at 1.
    for (int row = PassengerRow; row <= LoadRow; ++row) {
        valueCell(row)->setData(builtCapacity, NKItemRoles::ValueRole);
        valueCell(row)->setText(builtCapacity);
    }
    // Every concept's text is read whole.
    tvwVehicleDetail->resizeColumnToContents(ConceptColumn);
    // Widens the column for long texts but never below conceptWidth: contents of 140 give 140,
    // contents of 60 give 100.
    tvwVehicleDetail->setColumnWidth(ConceptColumn, qMax(conceptWidth, tvwVehicleDetail->columnWidth(ConceptColumn)));
}

QAbstractItemDelegate* FormVehicleDetail::rowEditor(int row)
{
    // TankRow, for example, is row 6 and so takes its editor from column 8.
    const int column = row + firstConceptColumn;
    if (isTextRow(row)) {
        // The column header carries the field's description in its roles. Without a header the
        // editor is still returned, with its own initial settings.
        const QStandardItem* header = componentSetModel() ? componentSetModel()->horizontalHeaderItem(column)
                                                          : nullptr;
        auto* editor = new LKString(this);
        if (header)
            editor->setParameters(QString(), header->data(NKItemRoles::TypeModifierRole).toString(),
                                  header->data(NKItemRoles::NullRole).toString(),
                                  header->data(NKItemRoles::RegExpRole).toString(), false);
        return editor;
    }
    // This delegate still belongs to the hidden grid, so the year range set below applies to that
    // grid's column as well.
    QAbstractItemDelegate* shared = xdvVehicleDetail->itemDelegateForColumn(column);
    if (row == YearRow) {
        if (auto* years = qobject_cast<LKInteger*>(shared))
            years->setRange(firstYear, lastYear);
    }
    return shared;
}

QStandardItem* FormVehicleDetail::valueCell(int row) const
{
    // Null before the grid is built, so callers that use the cell directly have to check it.
    return _concepts ? _concepts->item(row, ValueColumn) : nullptr;
}

void FormVehicleDetail::showValue(int row, const QString& value, const QString& text)
{
    NKGridCell::write(_concepts, row, ValueColumn, value, text);
}

void FormVehicleDetail::showMissing(int row, bool missingIsValid)
{
    QStandardItem* cell = valueCell(row);
    if (!cell)
        return;
    cell->setData(QString(), NKItemRoles::ValueRole);
    cell->setText(QString());
    cell->setBackground(QBrush(DKFieldStatus::invalidColor()));
    // This role, not the colour, decides whether the form can be saved: the background is the same
    // in both cases, and validateFormRecord() reads only the role.
    cell->setData(missingIsValid ? valid : invalid, NKItemRoles::ValidRole);
}

void FormVehicleDetail::showDefaults(bool missingIsValid)
{
    // Nothing of the item shown before stays: the capacities go back to
    // what the grid was built with, and the other values are cleared.
    for (int row = 0; row < ConceptRowCount; ++row) {
        if (isCapacityRow(row))
            showValue(row, builtCapacity, builtCapacity);
        else
            showMissing(row, missingIsValid);
    }
}

void FormVehicleDetail::addSetupConf()
{
    if (!_concepts)
        return;
    // A new vehicle needs every value but its year and capacities.
    showDefaults(false);
    // Must follow showDefaults(), which has just marked the year as missing. Eight rows then
    // remain invalid until they are filled: all but the year and the three capacities.
    showValue(YearRow, newVehicleYear, newVehicleYear);
}

void FormVehicleDetail::editSetupConf()
{
    // The stored record of the item is on its way: until it comes the grid
    // shows none, never the values of the item shown before.
    if (_concepts)
        showDefaults(true);
}

void FormVehicleDetail::fillModelPost()
{
    if (!_concepts)
        return;
    if (_objectModel->rowCount() == 0) {
        // A vehicle item without its record may be saved as it is.
        showDefaults(true);
        return;
    }
    for (int row = 0; row < ConceptRowCount; ++row) {
        // ChassisRow, row 2, reads column 4. Value and text are passed on separately because a
        // cell can show something other than what it stores.
        const QStandardItem* stored = _objectModel->item(0, row + firstConceptColumn);
        showValue(row, NKGridCell::value(stored), NKGridCell::text(stored));
    }
}

// ---- Save -------------------------------------------------------------------------------

bool FormVehicleDetail::validateFormRecord(QWidget** focusWidget)
{
    Q_UNUSED(focusWidget)
    if (!NKVehicleItem::isShown(*this))
        return true;
    // Reached only when the item is a vehicle, so the empty cells of another type of item do not
    // block its save.
    for (int row = 0; row < ConceptRowCount; ++row) {
        const QStandardItem* cell = valueCell(row);
        // Only an explicit 0 stops the save; a cell whose role was never set passes.
        if (cell && cell->data(NKItemRoles::ValidRole).toString() == invalid) {
            // The grid's current cell shows the user where to go, as focusWidget is left
            // untouched.
            tvwVehicleDetail->setCurrentIndex(cell->index());
            return false;
        }
    }
    return true;
}

void FormVehicleDetail::acceptFormPreCommit()
{
    const bool vehicle = NKVehicleItem::isShown(*this);
    const bool stored = _objectModel->rowCount() > 0;
    if (_currentAction == Adding) {
        // Drops whatever rows the model still holds, so a new item is saved with one record if it
        // is a vehicle and with none otherwise.
        _objectModel->removeRows(0, _objectModel->rowCount());
        if (vehicle) {
            appendRow();
            writeRecord();
        }
    } else if (_currentAction == Editing) {
        QStandardItem* first = stored ? _objectModel->item(0, 0) : nullptr;
        if (vehicle) {
            // The existing row is marked as edited instead of a second one being appended, which
            // keeps one record per item.
            if (first)
                first->setData(QStringLiteral("E"), NKItemRoles::RowStateRole);
            else
                appendRow();
            // Needs row 0 to exist, hence the append above when nothing was stored.
            writeRecord();
        } else if (first) {
            // The item is no vehicle any more: its data goes.
            first->setData(QStringLiteral("D"), NKItemRoles::RowStateRole);
        }
    }
}

void FormVehicleDetail::writeRecord()
{
    for (int row = 0; row < ConceptRowCount; ++row) {
        // Covers columns 2 to 13; the two columns before them are left as they are.
        QStandardItem* cell = _objectModel->item(0, row + firstConceptColumn);
        if (!cell)
            continue;
        cell->setData(NKGridCell::value(valueCell(row)), NKItemRoles::ValueRole);
        // The grid's own mark is not copied: a stored vehicle's missing value is written as an
        // empty value and still counts as valid.
        cell->setData(valid, NKItemRoles::ValidRole);
    }
}

// ---- Vehicle look-ups -------------------------------------------------------------------

QVariant FormVehicleDetail::processRequestExec(const QString& request, const QVariant& argument)
{
    if (request == QLatin1String("LoadVehicleFromPlate"))
        return vehicleFromPlate(argument.toString());
    if (request == QLatin1String("LoadVehicleData"))
        return vehicleData(argument.toString());
    return QVariant();
}

// Answers in-use mark, tank capacity, item key and name, in that order; the contract form's
// _vehicleData keeps the same order, so neither can change alone.
QStringList FormVehicleDetail::vehicleFromPlate(const QString& plate)
{
    const QStringList notFound{zero, zero, noKey, noKey};
    NKComponentBase* items = component(NKVehicleItem::itemForm());
    if (!items)
        return noVehicle(notFound, WarningMessage);
    const QString key = items->processRequestExec(QStringLiteral("FLDKey"), QVariant()).toString();
    const QString inUse = items->processRequestExec(QStringLiteral("FLDInUse"), QVariant()).toString();
    const QString name = items->processRequestExec(QStringLiteral("FLDName"), QVariant()).toString();
    // The first half joins the item table to the vehicle data. All four arguments go into one
    // arg() call, so a plate that contains a percent sign and a digit is not taken for a
    // placeholder.
    const QString condition =
        QStringLiteral("%1 = %2 AND %3 = %4").arg(key, itemColumn, plateColumn, NKSqlLiteral::quoted(plate));
    const QStringList found =
        lookUp(plateQuery, {inUse, tankColumn, key, name}, items->dbTable(), condition, notFound.size());
    return found.isEmpty() ? noVehicle(notFound, WarningMessage) : found;
}

// Answers in-use mark, tank capacity and plate. A key without a vehicle is logged as a fault,
// whereas an unknown plate is only a warning.
QStringList FormVehicleDetail::vehicleData(const QString& itemKey)
{
    const QStringList notFound{zero, zero, noKey};
    NKComponentBase* items = component(NKVehicleItem::itemForm());
    if (!items)
        return noVehicle(notFound, FaultMessage);
    const QString key = items->processRequestExec(QStringLiteral("FLDKey"), QVariant()).toString();
    const QString inUse = items->processRequestExec(QStringLiteral("FLDInUse"), QVariant()).toString();
    const QString item = NKSqlLiteral::quoted(itemKey);
    // The same key is required of both tables, which joins them without comparing one column with
    // the other.
    const QString condition = QStringLiteral("%1 = %2 AND %3 = %2").arg(key, item, itemColumn);
    const QStringList found =
        lookUp(dataQuery, {inUse, tankColumn, plateColumn}, items->dbTable(), condition, notFound.size());
    return found.isEmpty() ? noVehicle(notFound, FaultMessage) : found;
}

QStringList FormVehicleDetail::lookUp(const QString& query, const QStringList& fields, const QString& itemTable,
                                      const QString& condition, int parts)
{
    // Otherwise a look-up that fails would return the answer of the one before it.
    _lookupAnswer.clear();
    selectRecordsXML(query, fields.join(QLatin1Char(',')), itemTable + QStringLiteral(", ") + vehicleTable, condition,
                     QString(), QString(), true);
    // Taken before the wait, because processCustomAnswerExec() accepts only the answer that bears
    // this number.
    _lookupRequest = customRequestNumber();
    const bool answered = waitForCustomRequest(_lookupRequest);
    _lookupRequest = 0;
    // Only the first record found answers, in the columns asked.
    if (!answered || _lookupAnswer.isEmpty())
        return QStringList();
    QStringList found;
    // value() gives an empty string for a column that is not there, so the callers get exactly the
    // number of parts they asked for.
    for (int part = 0; part < parts; ++part)
        found << _lookupAnswer.value(part);
    return found;
}

void FormVehicleDetail::processCustomAnswerExec(const QString& requestName, const QStringList& rows, int status)
{
    // A late answer of a look-up given up answers nothing.
    if (customAnswerNumber() != _lookupRequest || (requestName != plateQuery && requestName != dataQuery))
        return;
    // The columns come joined by bars in the order asked: "0|45|ABC" gives in-use 0, tank 45 and
    // plate ABC. A failed or empty answer leaves the list cleared, which lookUp() treats as
    // nothing found.
    if (status != 0 && !rows.isEmpty())
        _lookupAnswer = rows.first().split(QLatin1Char('|'));
}

QStringList FormVehicleDetail::noVehicle(const QStringList& notFound, int messageType)
{
    emit addLogEntry(tr("No se encontraron datos del vehículo !"), messageType);
    return notFound;
}
