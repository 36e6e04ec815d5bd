/*
 * Checks that an exchange-rate sheet exists before a form goes on, and puts a chosen sheet's key
 * into a form's field and record.
 */
#include "NKExchangeRateRecords.h"

#include "DKForeignTextField.h"
#include "NKComponentBase.h"
#include "NKMainWindowBase.h"

#include <QDataWidgetMapper>

bool NKExchangeRateRecords::exist(NKComponentBase& asker, const QString& refusal)
{
    NKMainWindowBase* host = asker.mainWindow();
    NKComponentBase* rates = host ? host->findComponent(QStringLiteral("FormExchangeRate")) : nullptr;
    if (!rates)
        return true;
    rates->activateInit();
    // The record count is read only after the form has initialised. A form that fails to
    // initialise is refused like an empty one.
    if (asker.waitComponentInit(rates) && rates->totalRecords() > 0)
        return true;
    emit asker.addLogEntry(refusal, NKComponentBase::WarningMessage);
    return false;
}

void NKExchangeRateRecords::takeChosenSheet(DKForeignTextField& field, QDataWidgetMapper* mapper, const QString& key,
                                            SheetLookUp lookUp)
{
    takeChosenSheet(
        field,
        [mapper] {
            if (mapper)
                mapper->submit();
        },
        key, lookUp);
}

void NKExchangeRateRecords::takeChosenSheet(DKForeignTextField& field, const std::function<void()>& submit,
                                            const QString& key, SheetLookUp lookUp)
{
    // The field is set before submit, which carries the widgets' values into the record. Without a
    // submit function only the field changes.
    field.setCurrentValue(key);
    if (submit)
        submit();
    if (lookUp == SheetLookUp::Run)
        field.prepareForeignValidation();
}
