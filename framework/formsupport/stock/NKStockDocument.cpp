/*
 * Gives a stock document's form its common services: answers to named requests, the exchange-rate
 * page, warehouse look-ups and the wait for stored lines. answer reads and changes the form's
 * state through the pointers in _switches and _fields. The rate calls go to _ratePage and show
 * nothing until createRateSubForm has made the sub-form. Other forms are found by name in the main
 * window at the time of the call, so one that is not loaded is passed over.
 */
#include "NKStockDocument.h"

#include "DKDateField.h"
#include "DKForeignTextField.h"
#include "DKTextField.h"
#include "NKComponentBase.h"
#include "NKComponentWait.h"
#include "NKDocumentArrival.h"
#include "NKExchangeRateRecords.h"
#include "NKMainWindowBase.h"

#include <QDate>
#include <QStringList>

namespace {

const QString warehouseForm = QStringLiteral("FormWarehouse");
// How long an annulment waits for the lines of the document it reverses.
constexpr int storedLinesWaitMs = 30000;

// A form may leave a switch null; the request then changes nothing but still counts as answered.
void setSwitch(bool* value, bool on)
{
    if (value)
        *value = on;
}

} // namespace

// The form is kept by reference, here and in the rate page, so it must outlive this object.
NKStockDocument::NKStockDocument(NKComponentBase& form, const Switches& switches)
    : _form(form)
    , _switches(switches)
    , _ratePage(form)
{
}

// The flag, not the returned value, tells whether a request was taken, because a setter returns
// the same invalid QVariant as an unknown request. It is raised first and lowered in the last
// branch, so a request whose field is missing, such as SetDescription without a description field,
// also counts as not answered.
QVariant NKStockDocument::answer(const QString& request, const QVariant& argument, bool* answered)
{
    *answered = true;
    const bool on = argument.toBool();
    if (request == QLatin1String("FLDExchangeRate"))
        return QStringLiteral("codExchangeRate");
    // Without a date field this request still counts as answered, with an empty text.
    if (request == QLatin1String("CurrentDate"))
        return _fields.date ? _fields.date->date().toString(QStringLiteral("yyyy-MM-dd")) : QString();
    if (request == QLatin1String("SetDescription") && _fields.description) {
        _fields.description->setProperty("TxtValue", argument.toString());
        _fields.description->setPlainText(argument.toString());
    } else if (request == QLatin1String("SetVerifyOnClose")) {
        setSwitch(_switches.verifyOnClose, on);
    } else if (request == QLatin1String("GenerateAccount")) {
        setSwitch(_switches.generateAccount, on);
    } else if (request == QLatin1String("SetAutomaticBrowse")) {
        setSwitch(_switches.automaticBrowse, on);
    } else if (request == QLatin1String("SetDataChanged")) {
        // The argument is not used: the request can raise this switch but not lower it.
        setSwitch(_switches.dataChanged, true);
    } else if ((request == QLatin1String("SetMainFrameEnabled") || request == QLatin1String("SetMainFrmEnabled"))
               && _fields.mainFrame) {
        _fields.mainFrame->setEnabled(on);
        // The short name leaves the lines as they are.
        if (request == QLatin1String("SetMainFrameEnabled"))
            ask(_fields.lineForm, request, on);
    } else if (request == QLatin1String("SetExchangeRateKey") && _fields.exchangeRate) {
        NKExchangeRateRecords::takeChosenSheet(*_fields.exchangeRate, _fields.mapper, argument.toString());
    } else {
        *answered = false;
    }
    return QVariant();
}

bool NKStockDocument::ratesLoaded() const
{
    return _ratePage.available();
}

void NKStockDocument::createRateSubForm(QWidget* page)
{
    _ratePage.create(page);
}

void NKStockDocument::newRecordRates(const QDate& date)
{
    _ratePage.newRecordRates(date);
}

void NKStockDocument::showLastRates(const QDate& date)
{
    _ratePage.showLastRates(date);
}

void NKStockDocument::showSheetRates(const QString& sheetKey)
{
    _ratePage.showSheetRates(sheetKey);
}

QString NKStockDocument::convert(const QString& from, const QString& to,
                                 const QString& amount) const
{
    return _ratePage.convert(from, to, amount);
}

// A missing main window or form gives an invalid QVariant, which the caller cannot tell from a
// form that answered with one.
QVariant NKStockDocument::ask(const QString& formName, const QString& request,
                              const QVariant& argument) const
{
    NKMainWindowBase* host = _form.mainWindow();
    NKComponentBase* found = host ? host->findComponent(formName) : nullptr;
    return found ? found->processRequestExec(request, argument) : QVariant();
}

// A text still being searched or not found gives an empty key, so the look-up must have ended
// before this is called. The field must not be null.
QString NKStockDocument::warehouseKey(const DKForeignTextField* field)
{
    return field->status() == DKForeignTextField::Valid ? field->currentValue() : QString();
}

void NKStockDocument::prepareWarehouseSearch(const DKForeignTextField* field,
                                             const DKForeignTextField* source,
                                             const DKForeignTextField* target) const
{
    // A field that is neither the source nor the target leaves the warehouse form's filter as it
    // is.
    if (field == source || field == target)
        ask(warehouseForm, QStringLiteral("SetWarehouseFilter"), false);
}

// Ends when the look-up leaves Searching, whether the warehouse was found or not, so the caller
// still has to check the status or the key. The field is held by plain pointer and must live
// through the wait.
void NKStockDocument::waitForLookUp(const DKForeignTextField* field)
{
    NKComponentWait::until([field] { return field->status() != DKForeignTextField::Searching; });
}

bool NKStockDocument::storedLinesArrived(const QStringList& lineForms)
{
    NKMainWindowBase* host = _form.mainWindow();
    NKDocumentArrival arrival(_form);
    // The line forms are registered before the one wait below, so the 30000 ms cover them together
    // and do not start again for each form. A form that is not loaded is not waited for.
    for (const QString& name : lineForms) {
        if (NKComponentBase* lines = host ? host->findComponent(name) : nullptr)
            arrival.expectStoredLines(*lines);
    }
    if (arrival.wait(storedLinesWaitMs))
        return true;
    // The user is told here that the annulment cannot go on; the caller has only to stop on false.
    emit _form.addLogEntry(NKComponentBase::tr("No llegaron las líneas del documento; no es posible anularlo por "
                                               "ahora"),
                           NKComponentBase::WarningMessage);
    return false;
}
