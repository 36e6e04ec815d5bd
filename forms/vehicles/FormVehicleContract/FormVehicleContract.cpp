/*
 * Runs the vehicle contract form: it fills a contract from lookups, keeps its charges in step with
 * the fields and adds dependent changes to the transaction that stores it. The fuel, mileage and
 * time charges feed calcContractTotal through signals, some of which the set-ups cut while fields
 * are filled. Lookups come back through setForeignKey and queries through processCustomAnswerExec,
 * which leaves results in members such as _counterfoilKey and _schedulerTaskFound for the method
 * that waited. _initialStatus, the status as stored, decides which statuses are offered and
 * whether a save changes the billing reminder.
 */
#include "FormVehicleContract.h"

#include "NKAccountingDecimals.h"
#include "NKComponentCommandBar.h"
#include "NKCounterfoilUpdates.h"
#include "NKIntValidator.h"
#include "NKItemRoles.h"
#include "NKMainWindowBase.h"
#include "NKRecordRights.h"
#include "NKSaveValue.h"
#include "NKSqlLiteral.h"
#include "NKVehicleItem.h"
#include "NKWholeRecordLookup.h"
#include "TKDouble.h"

#include <QDateTime>
#include <QStandardItemModel>
#include <QTabWidget>

namespace {

constexpr int acceptButton = NKComponentCommandBar::AcceptButton;
// A slider level counts quarters of the tank, so 4 stands for the whole capacity.
constexpr int fuelQuarters = 4;
constexpr qint64 highestMileage = 9999999;
constexpr qint64 highestLitres = 99999;
constexpr qint64 highestDays = 365;
constexpr qint64 highestWeeksOrMonths = 99;
constexpr int detailTabsHeight = 120;
constexpr int daysPerMonth = 30;
constexpr int daysPerWeek = 7;
constexpr int secondsPerHour = 3600;
// Print selector items past the statuses.
constexpr int printEverything = 4;
const QString noCharge = QStringLiteral("0.00");
const QString statusField = QStringLiteral("codStatus");
const QString dateFormat = QStringLiteral("yyyy-MM-dd");
const QString timeFormat = QStringLiteral("hh:mm:ss");
const QString configForm = QStringLiteral("FormVehiclesConfig");
const QString schedulerForm = QStringLiteral("FormTaskScheduler");
const QString quotationForm = QStringLiteral("FormOrderNote");
// The reminder of a contract is the planner's task "<number>-203177".
const QString reminderSuffix = QStringLiteral("-203177");
const QString defaultInvoiceDay = QStringLiteral("28");
// The quotations a contract is made from: open contract quotations.
const QString openQuotation = QStringLiteral("1");
const QString contractQuotation = QStringLiteral("3");

// Columns of the records the lookups answer.
enum ClientColumn { ClientNameColumn = 1, ClientInvoiceDayColumn = 16 };
// These positions index the record that setForeignKey splits at the bars. They hold only as long
// as the quotation's record keeps its columns in this order.
enum QuotationColumn {
    QuotationDateColumn = 1,
    QuotationNumberColumn = 2,
    QuotationStatusColumn = 3,
    QuotationClientColumn = 5,
    QuotationTypeColumn = 13,
    QuotationAmountColumn = 17,
};
// Only these three are read by position; the other terms of a replaced contract are found by field
// name through headerFieldsMap.
enum ContractColumn {
    ContractNumberColumn = 1,
    ContractStatusColumn = 27,
    ContractReplacedColumn = 40,
};

// A whole number of a field; empty or unreadable text counts as 0.
int wholeNumber(const QLineEdit* field)
{
    // toInt gives 0 for text it cannot read as an int, so 12.5 or a number beyond the range of int
    // counts as 0 as well.
    return field->text().trimmed().toInt();
}

// The key a foreign field names; empty when it names no record (keys start
// at 1).
QString namedKey(const DKForeignTextField* field)
{
    const QString key = field->currentValue().simplified();
    return key == QLatin1String("0") ? QString() : key;
}

// A price of a field; empty text counts as no price.
TKDouble price(const QLineEdit* field)
{
    const QString text = field->text().trimmed();
    return TKDouble(text.isEmpty() ? noCharge : text);
}

} // namespace

FormVehicleContract::FormVehicleContract()
    : _clientInvoiceDay(defaultInvoiceDay)
    , _vehicleData{QString(), QString(), QString(), QString()}
{
}

int FormVehicleContract::componentType()
{
    return Register;
}

QIcon FormVehicleContract::icon()
{
    return QIcon();
}

QString FormVehicleContract::title()
{
    return tr("Contrato de Vehículo");
}

QString FormVehicleContract::componentName()
{
    return QStringLiteral("FormVehicleContract");
}

QString FormVehicleContract::dbTable()
{
    return QStringLiteral("vhcVehicleContract");
}

void FormVehicleContract::uiSetup()
{
    setupUi(this);
}

bool FormVehicleContract::editCondition()
{
    // A contract stays editable and moves forward through its statuses.
    return true;
}

void FormVehicleContract::fillModelPost()
{
}

// ---- Set-ups ------------------------------------------------------------------------------

void FormVehicleContract::createUIPost()
{
    _schedulerTaskFound = false;
    _clientInvoiceDay = defaultInvoiceDay;
    _vehicleData = QStringList{QString(), QString(), QString(), QString()};
    // The amounts registered here are the ones that _bounds.check tests first in
    // validateFormRecord.
    for (QLineEdit* amount : {xrfHourPrice, xrfDayPrice, xrfMileagePrice, xrfFuelPrice, xrfTotal, xrfRealTotal})
        _bounds.add(amount, QStringLiteral("0"), QString());
    if (QTabWidget* details = detailTab())
        details->setMaximumHeight(detailTabsHeight);
    for (DKRegularField* field : {xrfMileage, xrfArrivalMileage, xrfMileageRented, xrfDeliveredMileage,
                                  xrfReceivedMileage})
        field->setCustomValidator(new NKIntValidator(0, highestMileage, field));
    for (DKRegularField* field : {xrfArrivalFuel, xrfDeliveredFuel, xrfReceivedFuel})
        field->setCustomValidator(new NKIntValidator(0, highestLitres, field));
    xrfDays->setCustomValidator(new NKIntValidator(0, highestDays, xrfDays));
    for (DKRegularField* field : {xrfWeeks, xrfMonths})
        field->setCustomValidator(new NKIntValidator(0, highestWeeksOrMonths, field));

    // The statuses are the form's own list: a contract is offered only the
    // statuses it may still take.
    _statusModel = new QStandardItemModel(this);
    xfcStatus->setModel(_statusModel);

    // editingFinished comes from the user's typing and not from setText. takeReplacedContract can
    // therefore fill days, weeks and months without moving the reception date it copies.
    for (DKRegularField* field : {xrfDays, xrfMonths, xrfWeeks})
        connect(field, &QLineEdit::editingFinished, this, &FormVehicleContract::calcDate);
    // For the same reason code that writes xrfSemiTotal has to refresh the totals itself, as
    // takeQuotation does.
    connect(xrfSemiTotal, &QLineEdit::editingFinished, this, &FormVehicleContract::recalc);
    // The copy runs one way: the delivered mileage follows xrfMileage at each change, while a
    // change of the delivered mileage leaves xrfMileage alone.
    connect(xrfMileage, &QLineEdit::textChanged, xrfDeliveredMileage, &QLineEdit::setText);
    connect(xrfArrivalMileage, &QLineEdit::textChanged, xrfReceivedMileage, &QLineEdit::setText);
    for (DKRegularField* field : {xrfMileage, xrfMileageRented, xrfArrivalMileage, xrfMileagePrice})
        connect(field, &QLineEdit::textChanged, this, &FormVehicleContract::calcExtraMileageTotal);
    connect(xtfDeliveryTime, &QTimeEdit::timeChanged, this, &FormVehicleContract::calcReceptionTime);
    connect(ledPlate, &QLineEdit::editingFinished, this, &FormVehicleContract::getVehicle);
    setFuelConnected(true);
    setTotalsConnected(true);
}

void FormVehicleContract::setTotalsConnected(bool connected)
{
    // All connections are taken off first, so a repeated call with true does not double them.
    // xrfExtraTime is both a result and a source: calcExtraTimeTotal writes it, and its change
    // then brings calcContractTotal. xrfRealTotal is absent because calcContractTotal writes it.
    for (DKRegularField* field : {xrfTotal, xrfExtraFuelTotal, xrfDiscount, xrfExtraMileageTotal, xrfExtraTime})
        disconnect(field, &QLineEdit::textChanged, this, &FormVehicleContract::calcContractTotal);
    for (DKRegularField* field : {xrfHourPrice, xrfDayPrice})
        disconnect(field, &QLineEdit::textChanged, this, &FormVehicleContract::calcExtraTimeTotal);
    disconnect(xdfRealReceptionDate, &QDateEdit::dateChanged, this, &FormVehicleContract::calcExtraTimeTotal);
    disconnect(xtfRealReceptionTime, &QTimeEdit::timeChanged, this, &FormVehicleContract::calcExtraTimeTotal);
    if (!connected)
        return;
    for (DKRegularField* field : {xrfTotal, xrfExtraFuelTotal, xrfDiscount, xrfExtraMileageTotal, xrfExtraTime})
        connect(field, &QLineEdit::textChanged, this, &FormVehicleContract::calcContractTotal);
    for (DKRegularField* field : {xrfHourPrice, xrfDayPrice})
        connect(field, &QLineEdit::textChanged, this, &FormVehicleContract::calcExtraTimeTotal);
    connect(xdfRealReceptionDate, &QDateEdit::dateChanged, this, &FormVehicleContract::calcExtraTimeTotal);
    connect(xtfRealReceptionTime, &QTimeEdit::timeChanged, this, &FormVehicleContract::calcExtraTimeTotal);
}

void FormVehicleContract::setFuelConnected(bool connected)
{
    // Same pattern as setTotalsConnected. xrfFuel is not among the connected fields: calcFuel
    // starts the charge itself after writing it.
    disconnect(sldFuel, &QSlider::valueChanged, this, &FormVehicleContract::calcFuel);
    disconnect(sldArrivalFuel, &QSlider::valueChanged, this, &FormVehicleContract::calcArrivalFuel);
    for (DKRegularField* field : {xrfFuelPrice, xrfArrivalFuel})
        disconnect(field, &QLineEdit::textChanged, this, &FormVehicleContract::calcExtraFuelTotal);
    if (!connected)
        return;
    connect(sldFuel, &QSlider::valueChanged, this, &FormVehicleContract::calcFuel);
    connect(sldArrivalFuel, &QSlider::valueChanged, this, &FormVehicleContract::calcArrivalFuel);
    for (DKRegularField* field : {xrfFuelPrice, xrfArrivalFuel})
        connect(field, &QLineEdit::textChanged, this, &FormVehicleContract::calcExtraFuelTotal);
}

void FormVehicleContract::offerStatuses(int lowest, const QString& current)
{
    const QList<QPair<int, QString>> statuses{
        {Prebooked, tr("Prereserva")}, {Booked, tr("Reserva")}, {Open, tr("Abierto")}, {Closed, tr("Cerrado")}};
    // The list is rebuilt in _statusModel, so the combo gets that model back if another one has
    // taken its place.
    if (xfcStatus->model() != _statusModel)
        xfcStatus->setModel(_statusModel);
    _statusModel->clear();
    // A new contract comes with lowest 0 and is not offered Closed. A stored one is offered its
    // own status and the later ones: Booked gives Booked, Open and Closed. This needs the enum's
    // values to rise in that order.
    const int highest = lowest == 0 ? Open : Closed;
    for (const auto& status : statuses) {
        if (status.first < lowest || status.first > highest)
            continue;
        auto* item = new QStandardItem(status.second);
        // The status code is kept as text beside the label, in the form in which callers pass the
        // current value.
        item->setData(QString::number(status.first), Qt::UserRole);
        _statusModel->appendRow(item);
    }
    // The value is set last, when its item is in the rebuilt list again.
    xfcStatus->setCurrentValue(current);
}

void FormVehicleContract::addSetup()
{
    // The fields are emptied without the charges following them.
    setTotalsConnected(false);
    // Emptying the delivery date must not start a check for crossing contracts either;
    // addSetupConf connects it again.
    disconnect(xdfDeliveryDate, &QDateEdit::dateChanged, this, &FormVehicleContract::verifyDate);
    NKComponentBase::addSetup();
}

void FormVehicleContract::addSetupConf()
{
    // 0 stands for a contract not stored yet, the value for which offerStatuses leaves Closed out.
    _initialStatus = 0;
    _decimalDigits = NKAccountingDecimals::of(*this);
    setWidgetEnabled(acceptButton, NKRecordRights(*this).mayAdd());
    for (QWidget* widget : QList<QWidget*>{xftVehicle, xftReplacedContract, xftClient, xftPromoter, xftOrderNote,
                                            ledPlate, xdfDate, xrfNumber})
        widget->setEnabled(true);
    xbfIsUsed->setChecked(false);
    // Number and book are cleared together, so that the quotation of a contract written before
    // does not reach quotationUpdates.
    _orderNoteNumber.clear();
    _counterfoilKey.clear();
    setTotalsConnected(true);
    connect(xdfDeliveryDate, &QDateEdit::dateChanged, this, &FormVehicleContract::verifyDate);
    calcExtraTimeTotal();
    // Called directly as well, because setText emits no textChanged when the text stays the same:
    // an extra time that was already 0.00 would not bring the total up to date.
    calcContractTotal();
    for (QWidget* widget : QList<QWidget*>{xdfDeliveryDate, xrfMonths, xrfWeeks, xrfDays})
        widget->setEnabled(true);
    if (_uiCreated)
        offerStatuses(0, QString::number(Prebooked));
    // For a new contract the sliders count at once. For a stored one calcFuel has to wait until
    // takeVehicle has placed them.
    _fuelSlidersLoaded = true;
}

QString FormVehicleContract::recordValue(const QVariantList& record, const QString& field) const
{
    const int column = headerFieldsMap(field);
    // A column of 0 or less is taken as not found and gives empty text.
    return column > 0 ? record.value(column).toString() : QString();
}

void FormVehicleContract::editSetup(const QVariant& values, const QVariant& displayValues,
                                    const QList<int>& modifiers)
{
    // The stored litres stay as they were saved while the record is shown.
    setFuelConnected(false);
    // editSetupConf connects the sliders again before the vehicle's answer has come. Until
    // takeVehicle sets this flag, calcFuel leaves xrfFuel alone, as it would otherwise replace the
    // stored litres with a quarter of a tank not yet known.
    _fuelSlidersLoaded = false;
    const QVariantList record = values.toList();
    // The contacts are set aside because their lists are filled separately; postFillForeignModel
    // shows them when a list has arrived.
    _savedContacts = NKContactLists::ofRecord(record, headerFieldsMap(QStringLiteral("codAddress")),
                                              headerFieldsMap(QStringLiteral("codFixedContactPhone")),
                                              headerFieldsMap(QStringLiteral("codMovilContactPhone")));
    _initialStatus = recordValue(record, statusField).toInt();
    // The stored statuses are offered before the record shows its own.
    if (_uiCreated)
        offerStatuses(_initialStatus, recordValue(record, statusField));
    // Filling in the stored delivery date is no change by the user, so it must not start
    // verifyDate. editSetupConf connects it again.
    disconnect(xdfDeliveryDate, &QDateEdit::dateChanged, this, &FormVehicleContract::verifyDate);
    NKComponentBase::editSetup(values, displayValues, modifiers);
}

void FormVehicleContract::editSetupConf()
{
    _decimalDigits = NKAccountingDecimals::of(*this);
    // This is only the first state of Accept: enableAcceptByDocuments sets it again once the
    // client's answer has told whether the documents are valid.
    setWidgetEnabled(acceptButton, editCondition() && NKRecordRights(*this).mayAcceptEdit());
    connect(xdfDeliveryDate, &QDateEdit::dateChanged, this, &FormVehicleContract::verifyDate);
    // The client's lookup answer tells again whether its documents allow
    // the contract.
    _clientDocumentsValid = false;
    if (_uiCreated)
        showStoredContract();
    setFuelConnected(true);
}

void FormVehicleContract::showStoredContract()
{
    // These identify the contract and what it was made from, so they are fixed once it is stored;
    // addSetupConf frees them for a new one.
    for (QWidget* widget : QList<QWidget*>{xftClient, xftPromoter, xftOrderNote, xftReplacedContract, ledPlate,
                                            xdfDate, xrfNumber})
        widget->setEnabled(false);
    offerStatuses(_initialStatus, QString::number(_initialStatus));
    // The selector's index is one below the status code, which is why CurrentPrintStatus adds 1
    // again. A closed contract selects index 4, past the statuses.
    cbxPrint->setCurrentIndex(_initialStatus == Closed ? printEverything : _initialStatus - 1);
    const bool closed = _initialStatus == Closed;
    for (QWidget* widget : QList<QWidget*>{xdfDeliveryDate, xrfMonths, xrfWeeks, xrfDays})
        widget->setEnabled(!closed);
}

void FormVehicleContract::postFillForeignModel(const QString& foreignComponentName)
{
    NKComponentBase::postFillForeignModel(foreignComponentName);
    // Only a stored contract has contacts to put back. The component's name tells which list has
    // just been filled.
    if (_currentAction == Editing)
        NKContactLists::show({xfcAddress, xfcFixedContactPhone, xfcMovilContactPhone}, _savedContacts,
                             foreignComponentName);
}

void FormVehicleContract::preShowSearchPanel(DKForeignTextField* foreignText)
{
    // Each form is told to narrow its records before the search panel shows them. The contract
    // replaced comes from this same form, so that request goes to the form itself.
    if (foreignText == xftVehicle)
        askComponent(NKVehicleItem::itemForm(), QStringLiteral("SetVehicleFilter"));
    else if (foreignText == xftClient)
        askComponent(QStringLiteral("FormCompany"), QStringLiteral("SetClientFilter"));
    else if (foreignText == xftOrderNote)
        askComponent(QStringLiteral("FormOrderNote"), QStringLiteral("BrowseOpenContract"));
    else if (foreignText == xftReplacedContract)
        processRequestExec(QStringLiteral("BrowseOpenContract"), QVariant());
}

// ---- Charges ------------------------------------------------------------------------------

QString FormVehicleContract::amountText(const TKDouble& amount) const
{
    // The digits are read at set-up, so this holds only after addSetupConf or editSetupConf has
    // run.
    return amount.toQString(_decimalDigits);
}

int FormVehicleContract::tankCapacity() const
{
    // Without a vehicle the text is empty and the capacity counts as 0, which makes every slider
    // level 0 litres.
    return _vehicleData.value(1).toInt();
}

int FormVehicleContract::litresAt(int level) const
{
    // Multiplying first keeps the whole-number division from losing the level: 50 litres at level
    // 3 give 150 / 4 = 37, whereas 3 / 4 taken first would be 0.
    return tankCapacity() * level / fuelQuarters;
}

void FormVehicleContract::calcReceptionTime()
{
    // The planned duration is in whole days, so the reception is due at the hour of delivery.
    xtfReceptionTime->setTime(xtfDeliveryTime->time());
}

void FormVehicleContract::calcFuel()
{
    if (!_fuelSlidersLoaded)
        return;
    xrfFuel->setText(QString::number(litresAt(sldFuel->value())));
    // A change of xrfFuel starts no charge by itself, so it is worked out here. The arrival litres
    // need no such call: their textChanged is connected.
    calcExtraFuelTotal();
}

void FormVehicleContract::calcArrivalFuel()
{
    xrfArrivalFuel->setText(QString::number(litresAt(sldArrivalFuel->value())));
}

void FormVehicleContract::calcDate()
{
    // A month counts as 30 days whatever the calendar says: 2 weeks, 1 month and 3 days make 14 +
    // 30 + 3 = 47 days after the delivery.
    const int days = wholeNumber(xrfWeeks) * daysPerWeek + wholeNumber(xrfMonths) * daysPerMonth
        + wholeNumber(xrfDays);
    xdfReceptionDate->setDate(xdfDeliveryDate->date().addDays(days));
}

void FormVehicleContract::calcExtraFuelTotal()
{
    // Litres taken minus litres brought back: 40 out and 25 back leave 15, which at 3.50 cost
    // 52.50. A fuller tank gives 0.00, not a refund.
    const int missing = wholeNumber(xrfFuel) - wholeNumber(xrfArrivalFuel);
    if (missing <= 0) {
        xrfExtraFuelTotal->setText(noCharge);
        return;
    }
    const TKDouble amount = TKDouble(double(missing)) * price(xrfFuelPrice);
    xrfExtraFuelTotal->setText(amount.toQString(NKAccountingDecimals::of(*this)));
}

void FormVehicleContract::calcExtraMileageTotal()
{
    // The distance beyond what was rented: an arrival at 1500 after leaving at 1000 with 300
    // rented leaves 200 to charge. Arriving within the rented distance costs nothing.
    const int extra = wholeNumber(xrfArrivalMileage) - wholeNumber(xrfMileageRented) - wholeNumber(xrfMileage);
    if (extra <= 0) {
        xrfExtraMileageTotal->setText(noCharge);
        return;
    }
    xrfExtraMileageTotal->setText(amountText(TKDouble(double(extra)) * price(xrfMileagePrice)));
}

void FormVehicleContract::calcExtraTimeTotal()
{
    const QDate planned = xdfReceptionDate->date();
    const QDate real = xdfRealReceptionDate->date();
    const QTime plannedTime = xtfReceptionTime->time();
    const QTime realTime = xtfRealReceptionTime->time();
    const bool lateHour = plannedTime < realTime;
    // Only the times of day are compared, and only whole hours count: planned for 10:00 and back
    // at 12:50 is 10200 / 3600 = 2 hours.
    const TKDouble lateHours(double(lateHour ? plannedTime.secsTo(realTime) / secondsPerHour : 0));
    if (real > planned) {
        const TKDouble days(double(planned.daysTo(real)));
        // A later day charges each day, plus the hours if the time of day is later too. Due at
        // 10:00 and back two days later at 12:50 costs two days and two hours; back at 09:00 it
        // costs two days alone.
        xrfExtraTime->setText(amountText(days * price(xrfDayPrice) + lateHours * price(xrfHourPrice)));
    } else if (real == planned && lateHour) {
        xrfExtraTime->setText(amountText(lateHours * price(xrfHourPrice)));
    } else {
        // A return before the planned day ends here even when its time of day is later.
        xrfExtraTime->setText(noCharge);
    }
}

void FormVehicleContract::calcContractTotal()
{
    // A lone sign, or a surcharge written with its plus, counts nothing.
    const QString discountText = xrfDiscount->text().trimmed();
    const bool discountCounts = !discountText.isEmpty() && discountText != QLatin1String("-")
        && !discountText.startsWith(QLatin1Char('+'));
    // The discount is added with the sign it carries: charges of 300 and a discount written as -50
    // give 250.
    const TKDouble total = TKDouble(xrfTotal->text()) + TKDouble(xrfExtraFuelTotal->text())
        + TKDouble(xrfExtraMileageTotal->text()) + TKDouble(xrfExtraTime->text())
        + TKDouble(discountCounts ? discountText : QStringLiteral("0"));
    xrfRealTotal->setText(amountText(total));
}

void FormVehicleContract::recalc()
{
    // The request writes xrfTotal, whose change then brings calcContractTotal.
    processRequestExec(QStringLiteral("RefreshTotals"), QVariant());
}

// ---- Vehicle ------------------------------------------------------------------------------

void FormVehicleContract::getVehicle()
{
    const QString plate = ledPlate->text().simplified();
    const QStringList found =
        processRequest(QStringLiteral("FormVehicleDetail"), QStringLiteral("LoadVehicleFromPlate"), plate)
            .toStringList();
    // The answer holds the in-use mark, the tank's capacity, the vehicle's key and its label, in
    // that order. value() gives empty text for what is missing, so a plate without an answer
    // empties the vehicle and sets the capacity to 0.
    _vehicleData = QStringList{found.value(0), found.value(1), found.value(2), found.value(3)};
    const bool inUse = _vehicleData.at(0).toInt() != 0;
    if (inUse && _currentAction == Adding)
        emit addLogEntry(tr("El vehículo escogido está en uso !"), WarningMessage);
    xbfIsUsed->setChecked(inUse);
    xftVehicle->setCurrentValue(_vehicleData.at(2));
    xftVehicle->setLabel(_vehicleData.at(3));
    // The slider levels are now quarters of another tank, so the litres are worked out again.
    calcFuel();
    calcArrivalFuel();
}

// ---- Requests -----------------------------------------------------------------------------

void FormVehicleContract::browseContracts(const QString& condition)
{
    // arg replaces each %1 of the condition, so all its columns get the prefix T0.
    browseRecordsXML(dbTable(), 0, true, true, condition.arg(QStringLiteral("T0")), true, true, true, false);
    // The answer to this browse marks the records arrived again.
    _dataReceived = false;
}

QVariant FormVehicleContract::processRequestExec(const QString& request, const QVariant& argument)
{
    Q_UNUSED(argument)
    if (request == QLatin1String("FLDKey"))
        return QStringLiteral("pkyVehicleContract");
    if (request == QLatin1String("FLDBilled"))
        return QStringLiteral("fldBilled");
    if (request == QLatin1String("FLDTotalBilled"))
        return QStringLiteral("fldTotalBilled");
    if (request == QLatin1String("CurrentPrintStatus"))
        return cbxPrint->currentIndex() + 1;
    if (request == QLatin1String("RefreshTotals")) {
        // The result goes to the field and not back to the caller: a semi-total of 500, insurances
        // of 40 and extras of 10 write 550 to xrfTotal.
        const TKDouble total = TKDouble(xrfSemiTotal->text())
            + TKDouble(askComponent(QStringLiteral("FormContractVehicleInsurance"), QStringLiteral("Total")).toString())
            + TKDouble(askComponent(QStringLiteral("FormVehicleContractExtra"), QStringLiteral("Total")).toString());
        xrfTotal->setText(total.toQString(NKAccountingDecimals::of(*this)));
    } else if (request == QLatin1String("BrowseOpenContract")) {
        // Offers as contracts to replace the open ones not yet replaced. takeReplacedContract
        // tests both conditions again, since a key need not come from this browse.
        browseContracts(QStringLiteral("%1.codStatus = 3 AND %1.fldReplaced = 0 AND %1.sysEnabled = 1 "
                                       "AND %1.sysAuthorized = 1"));
    } else if (request == QLatin1String("BrowseNotBilled")) {
        browseContracts(QStringLiteral("%1.fldBilled = false AND %1.sysEnabled = 1 AND %1.sysAuthorized = 1"));
    }
    return QVariant();
}

// ---- Lookups ------------------------------------------------------------------------------

// The client, the quotation and (while a new contract is written) the
// contract replaced are looked up whole: their answers fill the contract.
void FormVehicleContract::searchRecordXML(const QString& key, bool sendToServer, const QString& role,
                                          DKForeignComponent* foreignComp)
{
    // sender() names a field only while this runs as a slot. Called directly it gives null, and
    // the base does the lookup.
    auto* field = qobject_cast<DKForeignTextField*>(sender());
    const bool ownLookup = field == xftClient || field == xftOrderNote
        || (field == xftReplacedContract && _currentAction == Adding);
    if (!field || !ownLookup) {
        NKComponentBase::searchRecordXML(key, sendToServer, role, foreignComp);
        return;
    }
    if (role == QLatin1String("Label") && !field->recordFilter().simplified().isEmpty()) {
        // The field's filter is the name of a request: the foreign form is asked whether it
        // accepts the key. No answer counts as a refusal, and the lookup is not sent.
        const QVariant accepted = processRequest(field->foreignComponentName(), field->recordFilter(), key);
        if (!accepted.isValid() || !accepted.toBool()) {
            field->setStatus(DKForeignTextField::Invalid);
            field->setLabel(DKForeignTextField::invalidText());
            return;
        }
    }
    if (sendToServer)
        NKWholeRecordLookup::send(*this, *field, key);
    // The insurances, drivers and extras of the replaced contract are asked for here; their
    // answers arrive in processCustomAnswerExec.
    if (field == xftReplacedContract)
        copyReplacedDetails(xftReplacedContract->currentValue());
}

void FormVehicleContract::copyReplacedDetails(const QString& replacedKey)
{
    // The first marker is replaced by %1 itself, which leaves a place for the column: copyQuery
    // later puts in the name that each detail form gives its contract column.
    const QString condition = QStringLiteral("%1 = %2").arg(QStringLiteral("%1"), NKSqlLiteral::quoted(replacedKey));
    const auto copyQuery = [this, &condition](const QString& name, const QString& form, const QStringList& columns) {
        NKComponentBase* lines = component(form);
        if (!lines)
            return;
        // Each detail form names its own columns, so this form needs no knowledge of their tables.
        // The first column is the contract's, which the condition uses; the data follow it, and
        // the answers are therefore read from position 1.
        QStringList fields;
        for (const QString& column : columns)
            fields << lines->processRequestExec(column, QVariant()).toString();
        selectRecordsXML(name, fields.first() + QStringLiteral(", ") + fields.mid(1).join(QLatin1Char(',')),
                         lines->dbTable(), condition.arg(fields.first()), QString(), QString(), true);
    };
    copyQuery(QStringLiteral("SELInsuranceData"), QStringLiteral("FormContractVehicleInsurance"),
              {QStringLiteral("FLDContract"), QStringLiteral("FLDVehicleInsurance"), QStringLiteral("FLDTotal")});
    copyQuery(QStringLiteral("SELDriverData"), QStringLiteral("FormExtraDriver"),
              {QStringLiteral("FLDVehicleContract"), QStringLiteral("FLDName"), QStringLiteral("FLDDriversLicense"),
               QStringLiteral("FLDExpiringDate")});
    copyQuery(QStringLiteral("SELExtraData"), QStringLiteral("FormVehicleContractExtra"),
              {QStringLiteral("FLDContract"), QStringLiteral("FLDVehicleExtra"), QStringLiteral("FLDTotal")});
}

void FormVehicleContract::setForeignKey(const QString& status, const QString& row, const QString& senderWidget,
                                        const QString& key, const QString& role, const QString& rowModifiers)
{
    const bool found = status == QLatin1String("1");
    // The record arrives as one text with its columns parted by bars. The column enums above index
    // this list.
    const QStringList record = row.split(QLatin1Char('|'));
    if (senderWidget == xftClient->objectName()) {
        takeClient(found, key, record);
        return;
    }
    if (senderWidget == xftOrderNote->objectName()) {
        takeQuotation(found, record);
        return;
    }
    // Only a new contract takes over the terms of the one it replaces. Otherwise the answer goes
    // to the base, just as searchRecordXML leaves that lookup to the base.
    if (senderWidget == xftReplacedContract->objectName() && _currentAction == Adding) {
        takeReplacedContract(found, record);
        return;
    }
    // The base comes first, because takeVehicle goes on to verifyDate, which reads the vehicle's
    // key from the field.
    NKComponentBase::setForeignKey(status, row, senderWidget, key, role, rowModifiers);
    if (senderWidget == xftVehicle->objectName() && found)
        takeVehicle(key);
}

void FormVehicleContract::takeClient(bool found, const QString& key, const QStringList& record)
{
    if (!found) {
        xftClient->setStatus(DKForeignTextField::Invalid);
        xftClient->setLabel(DKForeignTextField::notFoundText());
        return;
    }
    NKContactLists::refill(*this, QVariantList{key, componentName()});
    // Without the check of the documents (its form is named) no contract is
    // made.
    NKComponentBase* documents = requiredComponent(QStringLiteral("FormCompanyIdentityDocument"));
    _clientDocumentsValid =
        documents && documents->processRequestExec(QStringLiteral("CheckDocuments"), key).toBool();
    enableAcceptByDocuments();
    xftClient->setLabel(record.value(ClientNameColumn));
    xftClient->setStatus(DKForeignTextField::Valid);
    // Kept as text: the billing message shows it, and reminderChanges compares it as a number with
    // the day of the month.
    _clientInvoiceDay = record.value(ClientInvoiceDayColumn);
    // The prices hang on the client's price list, so a change of client brings them again.
    refreshPrices();
}

void FormVehicleContract::enableAcceptByDocuments()
{
    const NKRecordRights rights(*this);
    // Valid documents and the user's right are both needed. The right depends on the action; when
    // neither adding nor editing, the documents alone decide.
    const bool allowed = _currentAction == Editing ? editCondition() && rights.mayAcceptEdit()
                                                    : _currentAction != Adding || rights.mayAdd();
    setWidgetEnabled(acceptButton, _clientDocumentsValid && allowed);
}

void FormVehicleContract::takeQuotation(bool found, const QStringList& record)
{
    if (!found) {
        xftOrderNote->setStatus(DKForeignTextField::Invalid);
        xftOrderNote->setLabel(DKForeignTextField::notFoundText());
        return;
    }
    // Kept in each mode, because the books of quotations are searched by number and not by key.
    _orderNoteNumber = record.value(QuotationNumberColumn);
    const QString label = QStringLiteral("%1 - %2").arg(record.value(QuotationNumberColumn),
                                                         record.value(QuotationDateColumn));
    // A stored contract only shows its quotation. Saving the contract gave the quotation status 2,
    // so the test for an open one below would refuse it.
    if (_currentAction != Adding) {
        xftOrderNote->setLabel(label);
        xftOrderNote->setStatus(DKForeignTextField::Valid);
        return;
    }
    if (record.value(QuotationStatusColumn) != openQuotation
        || record.value(QuotationTypeColumn) != contractQuotation) {
        xftOrderNote->setStatus(DKForeignTextField::Invalid);
        xftOrderNote->setLabel(tr("Orden no válida"));
        return;
    }
    xrfSemiTotal->setText(record.value(QuotationAmountColumn));
    // Writing the semi-total from code does not run recalc, so the totals are brought up to date
    // here.
    processRequestExec(QStringLiteral("RefreshTotals"), QVariant());
    calcContractTotal();
    xftOrderNote->setLabel(label);
    xftOrderNote->setStatus(DKForeignTextField::Valid);
    // The client comes with the quotation and is validated like one chosen by hand, so takeClient
    // can bring its documents, invoice day and prices.
    xftClient->setCurrentValue(record.value(QuotationClientColumn));
    xftClient->prepareForeignValidation();
}

void FormVehicleContract::takeReplacedContract(bool found, const QStringList& record)
{
    if (!found) {
        xftReplacedContract->setStatus(DKForeignTextField::Invalid);
        xftReplacedContract->setLabel(DKForeignTextField::notFoundText());
        return;
    }
    // A contract can be replaced once, and only while it is open. The test comes before anything
    // is copied, so a refused one leaves the terms on the form as they were.
    const bool open = record.value(ContractStatusColumn).toInt() == Open;
    const bool replaced = record.value(ContractReplacedColumn).toInt() != 0;
    if (!open || replaced) {
        xftReplacedContract->setStatus(DKForeignTextField::Invalid);
        xftReplacedContract->setLabel(tr("Contrato no válida"));
        return;
    }
    xftReplacedContract->setLabel(record.value(ContractNumberColumn));
    xftReplacedContract->setStatus(DKForeignTextField::Valid);
    // The terms of the contract replaced, read by their columns' names.
    const auto value = [this, &record](const char* field) {
        return record.value(headerFieldsMap(QLatin1String(field)));
    };
    xfcType->setCurrentValue(value("codType"));
    xftClient->setCurrentValue(value("codClient"));
    xftClient->prepareForeignValidation();
    xftVehicle->setCurrentValue(value("codVehicle"));
    xftVehicle->prepareForeignValidation();
    xfcSourceWarehouse->setCurrentValue(value("codSourceWarehouse"));
    xrfDeliveryPlace->setText(value("fldDeliveryPlace"));
    xdfDeliveryDate->setDate(QDate::fromString(value("fldDeliveryDate"), dateFormat));
    // Changing the delivery time copies it to the reception time through calcReceptionTime. The
    // replaced contract's own reception time therefore has to be written after it.
    xtfDeliveryTime->setTime(QTime::fromString(value("fldDeliveryTime"), timeFormat));
    xfcReceptionWarehouse->setCurrentValue(value("codReceptionWarehouse"));
    xrfReceptionPlace->setText(value("fldReceptionPlace"));
    xdfReceptionDate->setDate(QDate::fromString(value("fldReceptionDate"), dateFormat));
    xtfReceptionTime->setTime(QTime::fromString(value("fldReceptionTime"), timeFormat));
    // The order counts: writing xrfMileage also writes xrfDeliveredMileage, so the delivered
    // mileage comes later in the list and has the last word.
    const QList<QPair<QLineEdit*, const char*>> texts{
        {xrfMileage, "fldMileage"},       {xrfMileageRented, "fldMileageRented"},
        {xrfMonths, "fldMonths"},         {xrfWeeks, "fldWeeks"},
        {xrfDays, "fldDays"},             {xrfFuel, "fldFuel"},
        {xrfFuelPrice, "fldFuelPrice"},   {xrfMileagePrice, "fldMileagePrice"},
        {xrfSemiTotal, "fldSemiTotal"},   {xrfTotal, "fldTotal"},
        {xrfHourPrice, "fldExtraHourPrice"}, {xrfDayPrice, "fldExtraDayPrice"},
        {xrfTravelAuthorization, "fldTravelAuthorization"}, {xrfDeliveredMileage, "fldDeliveredMileage"},
        {xrfReceivedMileage, "fldReceivedMileage"}, {xrfDeliveredFuel, "fldDeliveredFuel"},
        {xrfReceivedFuel, "fldReceivedFuel"}};
    for (const auto& text : texts)
        text.first->setText(value(text.second));
    xftPromoter->setCurrentValue(value("codPromoter"));
    xfcContactType->setCurrentValue(value("codContactType"));
    xtfObservations->setPlainText(value("txtObservations"));
    waitForCustomRequest(customRequestNumber());
}

void FormVehicleContract::takeVehicle(const QString& key)
{
    if (_currentAction == Adding) {
        NKComponentBase* stock = requiredComponent(QStringLiteral("FormItemMovementConsolidated"));
        if (stock) {
            const QString itemColumn = stock->processRequestExec(QStringLiteral("FLDItem"), QVariant()).toString();
            const QString quantityColumn =
                stock->processRequestExec(QStringLiteral("FLDQuantity"), QVariant()).toString();
            // Looks for stock of the vehicle above 0. The answer to SELVehicleStock warns when no
            // row is found, but the warning alone does not refuse the contract.
            selectRecordsXML(QStringLiteral("SELVehicleStock"), quantityColumn, stock->dbTable(),
                             QStringLiteral("%1 = %2 AND %3 > 0")
                                 .arg(itemColumn, NKSqlLiteral::quoted(key), quantityColumn),
                             QString(), QString(), true);
        }
        verifyDate();
    }
    const QStringList found =
        processRequest(QStringLiteral("FormVehicleDetail"), QStringLiteral("LoadVehicleData"), key).toStringList();
    // Here the third place holds the plate, while getVehicle keeps the vehicle's key there. The
    // first two, in-use mark and capacity, mean the same in both, and tankCapacity relies on that.
    _vehicleData = QStringList{found.value(0), found.value(1), found.value(2)};
    const bool inUse = _vehicleData.at(0).toInt() != 0;
    if (inUse && _currentAction == Adding)
        emit addLogEntry(tr("El vehículo escogido está en uso !"), WarningMessage);
    xbfIsUsed->setChecked(inUse);
    // The plate shown is no plate typed: it starts no lookup.
    disconnect(ledPlate, &QLineEdit::editingFinished, this, &FormVehicleContract::getVehicle);
    ledPlate->setText(_vehicleData.at(2));
    connect(ledPlate, &QLineEdit::editingFinished, this, &FormVehicleContract::getVehicle);
    if (_currentAction == Adding) {
        // A new contract takes its litres from the sliders, so they follow the tank of the vehicle
        // chosen.
        calcFuel();
        calcArrivalFuel();
    } else if (_currentAction == Editing) {
        // A tank of no capacity shows empty sliders.
        const int capacity = tankCapacity();
        const auto level = [capacity](const QLineEdit* litres) {
            // The way back from litres to a level, rounded down and kept between 0 and 4: 40
            // litres in a tank of 50 give 160 / 50 = 3, and 70 litres would give 5 but are held at
            // 4.
            return capacity > 0 ? qBound(0, wholeNumber(litres) * fuelQuarters / capacity, fuelQuarters) : 0;
        };
        // Placed while _fuelSlidersLoaded is still false, so calcFuel does not write over the
        // stored litres.
        sldFuel->setValue(level(xrfFuel));
        sldArrivalFuel->setValue(level(xrfArrivalFuel));
        _fuelSlidersLoaded = true;
    }
    waitForCustomRequest(customRequestNumber());
}

void FormVehicleContract::refreshPrices()
{
    // A stored contract keeps the prices it was saved with.
    if (_currentAction != Adding)
        return;
    QStringList items;
    // The order of these names fixes the places of the prices read below: fuel, mileage, hour and
    // day at 0 to 3.
    for (const char* item : {"FuelItem", "MileageItem", "HourItem", "DayItem"})
        items << processRequest(configForm, QLatin1String(item), QVariant()).toString();
    const QString priceList =
        askComponent(QStringLiteral("FormCompany"), QStringLiteral("PriceList"), xftClient->currentValue()).toString();
    QStringList prices;
    for (const QString& item : qAsConst(items)) {
        // A client without a price list gets 0.00 for each item. Otherwise the price is the first
        // value of the answer, and a missing answer leaves the field empty.
        prices << (priceList.isEmpty() ? noCharge
                                       : processRequest(QStringLiteral("FormPriceList"),
                                                        QStringLiteral("PriceAndCurrency"),
                                                        QStringList{priceList, item})
                                             .toStringList()
                                             .value(0));
    }
    xrfFuelPrice->setText(prices.value(0));
    xrfMileagePrice->setText(prices.value(1));
    xrfHourPrice->setText(prices.value(2));
    xrfDayPrice->setText(prices.value(3));
}

// ---- Answers ------------------------------------------------------------------------------

void FormVehicleContract::processCustomAnswerExec(const QString& requestName, const QStringList& rows, int status)
{
    // A status of 0 is a query that failed. It is told apart from a query that found no rows,
    // though several answers below treat both alike.
    const bool answered = status != 0;
    const auto fields = [](const QString& row) { return row.split(QLatin1Char('|')); };
    if (requestName == QLatin1String("SELDriverData")) {
        NKComponentBase* drivers = component(QStringLiteral("FormExtraDriver"));
        if (!answered || !drivers)
            return;
        QStandardItemModel* lines = drivers->componentObjectModel();
        // The drivers of the replaced contract take the place of those already listed.
        if (lines)
            lines->removeRows(0, lines->rowCount());
        for (const QString& row : rows) {
            const QStringList driver = fields(row);
            // Position 0 is the contract's column, which served only for the condition, so the
            // driver's data start at 1.
            drivers->processRequestExec(QStringLiteral("SetDriver"),
                                        QStringList{driver.value(1), driver.value(2), driver.value(3)});
        }
    } else if (requestName == QLatin1String("SELInsuranceData") || requestName == QLatin1String("SELExtraData")) {
        const bool insurances = requestName == QLatin1String("SELInsuranceData");
        NKComponentBase* lines =
            component(insurances ? QStringLiteral("FormContractVehicleInsurance") : QStringLiteral("FormVehicleContractExtra"));
        for (const QString& row : rows) {
            const QStringList line = fields(row);
            if (answered && lines)
                lines->processRequestExec(insurances ? QStringLiteral("SetInsurance") : QStringLiteral("SetExtra"),
                                          QStringList{line.value(1), line.value(2)});
        }
    } else if (requestName == QLatin1String("SELVerifyDate")) {
        if (answered && !rows.isEmpty())
            emit addLogEntry(tr("El contrato : '%1' que tiene reserva confirmada o se encuentra abierto, se cruza con "
                                "la fecha de entrega del vehículo !")
                                 .arg(rows.first()),
                             WarningMessage);
    } else if (requestName == QLatin1String("SELCounterfoil")) {
        // 0 means that no book holds the number; quotationInABook tests for exactly this text.
        _counterfoilKey = answered && !rows.isEmpty() ? rows.first() : QStringLiteral("0");
    } else if (requestName == QLatin1String("SELScheduler") || requestName == QLatin1String("SELSchedulerData")) {
        // The flag answers reminderDeletion, which reads it as soon as its wait is over.
        _schedulerTaskFound = answered && !rows.isEmpty();
    } else if (requestName == QLatin1String("SELVehicleStock")) {
        if (!answered || rows.isEmpty())
            emit addLogEntry(tr("El vehículo escogido no se encuentra en ningún almacén !"), WarningMessage);
        enableAcceptByDocuments();
    }
}

// ---- Checks -------------------------------------------------------------------------------

bool FormVehicleContract::askAndWait(const QString& name, const QString& fields, const QString& from,
                                     const QString& where)
{
    // The answer is taken by processCustomAnswerExec under the name given here, which stores it in
    // a member for the caller to read after the wait. Callers set that member to its not-found
    // value first, so that a query without an answer does not leave an older result.
    selectRecordsXML(name, fields, from, where, QString(), QString(), true);
    return waitForCustomRequest(customRequestNumber());
}

void FormVehicleContract::verifyDate()
{
    const QString vehicle = xftVehicle->currentValue().trimmed();
    // The key goes into the condition without quotes, so anything but a whole number stops here,
    // an empty field included.
    if (!NKSaveValue::isWholeNumber(vehicle))
        return;
    const QString day = NKSqlLiteral::quoted(xdfDeliveryDate->date().toString(dateFormat));
    // Looks for another booked or open contract of the vehicle whose period holds the delivery
    // day, both ends included: one from the 10th to the 15th crosses a delivery on the 15th but
    // not on the 16th. Its own number is left out, or a stored contract would cross with itself.
    // The answer only warns.
    askAndWait(QStringLiteral("SELVerifyDate"), QStringLiteral("fldNumber"), dbTable(),
               QStringLiteral("fldReceptionDate >= %1 AND fldDeliveryDate <= %1 AND codStatus IN (%2, %3) "
                              "AND codVehicle = %4 AND fldNumber <> %5")
                   .arg(day, QString::number(Booked), QString::number(Open), vehicle,
                        NKSqlLiteral::quoted(xrfNumber->text())));
}

bool FormVehicleContract::quotationInABook()
{
    NKComponentBase* books = requiredComponent(QStringLiteral("FormOrderNoteCounterfoil"));
    NKComponentBase* numbers = requiredComponent(QStringLiteral("FormOrderNoteCounterfoilDetail"));
    if (!books || !numbers)
        return false;
    const QString bookKey = books->processRequestExec(QStringLiteral("FLDKey"), QVariant()).toString();
    const QString bookColumn =
        numbers->processRequestExec(QStringLiteral("FLDOrderNoteCounterfoil"), QVariant()).toString();
    const QString numberColumn =
        numbers->processRequestExec(QStringLiteral("FLDOrderNoteNumber"), QVariant()).toString();
    // Set to not found before the query, so a failed one cannot pass with the book of an earlier
    // quotation.
    _counterfoilKey = QStringLiteral("0");
    // Joins the books with their numbers and picks the quotation's. The answer is the key of the
    // book, kept for quotationUpdates to mark later.
    askAndWait(QStringLiteral("SELCounterfoil"), books->dbTable() + QStringLiteral(".") + bookKey,
               books->dbTable() + QStringLiteral(",") + numbers->dbTable(),
               QStringLiteral("%1 = %2.%3 AND %4 = %5")
                   .arg(bookColumn, books->dbTable(), bookKey, numberColumn, NKSqlLiteral::quoted(_orderNoteNumber)));
    if (_counterfoilKey != QLatin1String("0"))
        return true;
    emit addLogEntry(tr("La cotización %1 no pertenece a ningún talonario").arg(_orderNoteNumber), WarningMessage);
    return false;
}

bool FormVehicleContract::validateFormRecord(QWidget** focusWidget)
{
    if (!_bounds.check(focusWidget))
        return false;
    const auto amount = [](const QLineEdit* field) {
        const QString text = field->text().simplified();
        return TKDouble(text.isEmpty() ? QStringLiteral("0") : text);
    };
    // The total may not fall below what was already invoiced: with 500 invoiced, a change to 450
    // is refused and one to 500 passes.
    if (amount(xrfTotalPayed) > amount(xrfRealTotal)) {
        emit addLogEntry(tr("No se puede cambiar el monto del contrato ya que se facturó con un monto superior."),
                         WarningMessage);
        return false;
    }
    // A contract made without a quotation has no number to look for in the books.
    if (namedKey(xftOrderNote).isEmpty())
        return true;
    return quotationInABook();
}

// ---- Save ---------------------------------------------------------------------------------

void FormVehicleContract::acceptFormPreCommit()
{
    // The billed mark is the record's as the save reads it.
    const TKDouble billed(xrfTotalPayed->text().simplified().isEmpty() ? QStringLiteral("0") : xrfTotalPayed->text());
    const TKDouble total(xrfRealTotal->text().simplified().isEmpty() ? QStringLiteral("0") : xrfRealTotal->text());
    // Both totals must agree and something must have been billed, so a contract of 0 with nothing
    // billed does not count as billed.
    const bool fullyBilled = billed > TKDouble(0.0) && billed == total;
    QStandardItemModel* record = componentObjectModel();
    // The total billed is the sales notes', which add to it on the server:
    // an edit leaves it as stored, whatever this window read of it.
    const int billedTotalColumn = headerFieldsMap(QStringLiteral("fldTotalBilled"));
    QStandardItem* billedTotal = record && billedTotalColumn > 0 ? record->horizontalHeaderItem(billedTotalColumn)
                                                                 : nullptr;
    // The mark sits on the column's header and outlasts one save. An addition therefore has to
    // empty it, or the column would stay out of the save after an earlier edit.
    if (billedTotal)
        billedTotal->setData(_currentAction == Adding ? QString() : QStringLiteral("1"), NKItemRoles::NotSavedRole);
    const int column = headerFieldsMap(QStringLiteral("fldBilled"));
    QStandardItem* cell = record && column > 0 ? record->item(0, column) : nullptr;
    if (!cell)
        return;
    const QString mark = fullyBilled ? QStringLiteral("1") : QStringLiteral("0");
    // Both roles are written together, so that the text shown and the value held by the cell
    // agree.
    cell->setData(mark, Qt::DisplayRole);
    cell->setData(mark, NKItemRoles::ValueRole);
}

QString FormVehicleContract::vehicleInUseUpdate()
{
    const QString vehicle = xftVehicle->currentValue();
    NKComponentBase* items = requiredComponent(NKVehicleItem::itemForm());
    if (!items || vehicle.isEmpty())
        return QString();
    // The item form writes the update that marks the vehicle as in use. It is only returned as
    // text here; acceptFormPostCommit puts it in the transaction.
    return items->processRequestExec(QStringLiteral("SetInUseXML"), QStringList{vehicle, QStringLiteral("1")})
        .toString();
}

QString FormVehicleContract::quotationUpdates(const QString& status)
{
    // The caller passes status 2 when a contract takes the quotation and 1 when the contract is
    // deleted. 1 is the status takeQuotation asks for, so the quotation can serve another contract
    // again.
    const QString quotation = namedKey(xftOrderNote);
    NKComponentBase* quotations = quotation.isEmpty() ? nullptr : requiredComponent(quotationForm);
    if (!quotations)
        return QString();
    const auto column = [quotations](const char* request) {
        return quotations->processRequestExec(QLatin1String(request), QVariant()).toString();
    };
    const QString keyColumn = column("FLDKey");
    // The values stand in the same order as the columns named after them: key, modified mark set
    // to 0, and the new status.
    QString updates = quotations->editRecord({{quotation, QStringLiteral("0"), status}},
                                             {keyColumn, column("FLDIsModified"), column("FLDStatus")},
                                             QStringLiteral("%1 = %2").arg(keyColumn, NKSqlLiteral::quoted(quotation)),
                                             false);
    updates += NKCounterfoilUpdates::numberUsed(*this, _orderNoteNumber, status);
    // The book is marked only when a quotation is taken, and only if quotationInABook left a real
    // key: its 0 or an empty text names no book.
    if (status == QLatin1String("2") && NKSaveValue::isRecordKey(_counterfoilKey))
        updates += NKCounterfoilUpdates::bookUsed(*this, _counterfoilKey);
    return updates;
}

QString FormVehicleContract::reminderDeletion(const QString& number)
{
    NKComponentBase* tasks = requiredComponent(schedulerForm);
    if (!tasks)
        return QString();
    // Contract 125 has the task 125-203177. reminderChanges builds the same id when it plans the
    // task, and the two must stay alike for the task to be found again.
    const QString id = number + reminderSuffix;
    const QString keyColumn = tasks->processRequestExec(QStringLiteral("FLDKey"), QVariant()).toString();
    const QString idColumn = tasks->processRequestExec(QStringLiteral("FLDID"), QVariant()).toString();
    _schedulerTaskFound = false;
    askAndWait(QStringLiteral("SELScheduler"), keyColumn, tasks->dbTable(),
               QStringLiteral("%1 = %2").arg(idColumn, NKSqlLiteral::quoted(id)));
    // The deletion is written only when the planner was found to hold the task; otherwise nothing
    // is added to the transaction.
    return _schedulerTaskFound ? tasks->deleteRecord({id}, false) : QString();
}

QString FormVehicleContract::replacedContractUpdates()
{
    const QString replaced = namedKey(xftReplacedContract);
    if (replaced.isEmpty())
        return QString();
    const QString keyColumn = QStringLiteral("pkyVehicleContract");
    // The contract replaced is marked and closed with the same save, so takeReplacedContract will
    // refuse it the next time. Its reminder goes too: the field's label holds the contract's
    // number, from which the task's id is made.
    return editRecord({{replaced, QStringLiteral("1"), QString::number(Closed)}},
                      {keyColumn, QStringLiteral("fldReplaced"), statusField},
                      QStringLiteral("%1 = %2").arg(keyColumn, NKSqlLiteral::quoted(replaced)), false)
        + reminderDeletion(xftReplacedContract->labelText());
}

bool FormVehicleContract::remindersWanted()
{
    return processRequest(configForm, QStringLiteral("ScheduleMessage"), QVariant()).toBool();
}

QString FormVehicleContract::billingMessage(bool withReplacedContract) const
{
    const QString shortForm =
        tr("Se debe facturar al cliente con código %1 - %2, recuerde que el cliente recibe facturas hasta el día %3")
            .arg(xftClient->currentValue(), xftClient->labelText(), _clientInvoiceDay);
    if (!withReplacedContract)
        return shortForm;
    return tr("Se debe facturar al cliente con código %1 - %2, recuerde que el cliente recibe facturas hasta el día "
              "%3. Sustituye al contrato : %4")
        .arg(xftClient->currentValue(), xftClient->labelText(), _clientInvoiceDay, xftReplacedContract->labelText());
}

QString FormVehicleContract::schedule(const QStringList& plannerList, const QString& logged)
{
    // Without a main window nothing is planned, and the log does not announce a message either.
    NKMainWindowBase* host = mainWindow();
    if (!host)
        return QString();
    emit addLogEntry(logged, InformationMessage);
    return host->plannerRequestXML(plannerList);
}

QString FormVehicleContract::reminderChanges()
{
    const int status = xfcStatus->currentValue().toInt();
    const bool adding = _currentAction == Adding;
    // Only a change of status counts: a new contract saved as open, or a stored one that was not
    // open before. Saving an open contract again leaves its reminder alone, and closing follows
    // the same rule.
    const bool opened = status == Open && (adding || _initialStatus != Open);
    const bool closed = !adding && status == Closed && _initialStatus != Closed;
    if ((!opened && !closed) || !remindersWanted())
        return QString();
    const QString group = processRequest(configForm, QStringLiteral("Group"), QVariant()).toString();
    const QString groupName = processRequest(configForm, QStringLiteral("GroupName"), QVariant()).toString();
    const QString id = xrfNumber->text() + reminderSuffix;
    const QString subject = tr("Facturación de contrato");
    if (opened) {
        // Re-opening replaces the reminder the contract may still have.
        QString changes = adding ? QString() : reminderDeletion(xrfNumber->text());
        // Only a new contract names the one it replaces in its message, as the field is locked
        // once the contract is stored.
        const bool replacing = adding && !namedKey(xftReplacedContract).isEmpty();
        // The planner gets its values by position. This list and the one for closing keep the same
        // thirteen places, with the id at index 9 in both.
        return changes
            + schedule({group, QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("24"),
                        QStringLiteral("60"), QStringLiteral("0"), QStringLiteral("30"),
                        xdfDeliveryDate->date().toString(dateFormat), id, subject, billingMessage(replacing),
                        groupName},
                       tr("Se planificó un mensaje para que recuerde facturar al cliente en 30 días"));
    }
    // Closing ends the reminder of the running contract, whether or not a last message is planned
    // below.
    QString changes = reminderDeletion(xrfNumber->text());
    const QDate today = QDate::currentDate();
    // The client still takes invoices this month: closing on the 20th with a limit of 28 plans
    // nothing, on the 29th it plans a message. An empty or unreadable limit counts as 0, so a
    // message is planned on any day.
    if (today.day() <= _clientInvoiceDay.toInt())
        return changes;
    // Year and month are both read from the moved date, so December leads to January of the next
    // year. addMonths shortens a day the next month lacks, such as the 31st, and does not run over
    // into the month after.
    const QDate nextMonth = today.addMonths(1);
    return changes
        + schedule({group, QString::number(nextMonth.year()), QString::number(nextMonth.month()), QStringLiteral("1"),
                    QStringLiteral("09"), QStringLiteral("00"), QStringLiteral("0"), QStringLiteral("0"),
                    today.toString(dateFormat), id, subject, billingMessage(false), groupName},
                   tr("Se planificó un mensaje para que recuerde facturar al cliente el primer día del siguiente mes"));
}

void FormVehicleContract::acceptFormPostCommit()
{
    if (_currentAction == Deleting) {
        // A deleted contract takes its reminder with it and gives its quotation back as open, in
        // the same transaction as the deletion.
        transactionXml() += reminderDeletion(xrfNumber->text()) + quotationUpdates(QStringLiteral("1"));
        return;
    }
    // These two go with each save of a new or stored contract. The quotation and the contract
    // replaced change only when the contract is made, since both fields are locked afterwards.
    transactionXml() += vehicleInUseUpdate();
    transactionXml() += reminderChanges();
    if (_currentAction == Adding)
        transactionXml() += quotationUpdates(QStringLiteral("2")) + replacedContractUpdates();
}

void FormVehicleContract::restoreAccept(const QString& text, int messageType)
{
    NKComponentBase::restoreAccept(text, messageType);
    // A contract just stored goes on from the status it was stored with.
    if (messageType == OkMessage && _currentAction == Editing && _uiCreated) {
        // Without this, a contract moved from Booked to Open would count as newly opened at its
        // next save too, and its reminder would be planned afresh.
        _initialStatus = xfcStatus->currentValue().toInt();
        // Offers the statuses anew from the one just stored, and locks the dates and the duration
        // if that was Closed.
        showStoredContract();
    }
}
