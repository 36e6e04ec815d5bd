/*
 * Checks that exchange rates exist before a document goes on, puts a chosen sheet's key into the
 * document's field, and links a new document to a sheet that has no stored key yet. That link is
 * made of local ids, which stand in for both keys.
 */
#include "NKExchangeRateRecords.h"

#include "DKForeignTextField.h"
#include "NKComponentBase.h"
#include "NKMainWindowBase.h"
#include "NKSaveValue.h"

#include <QDataWidgetMapper>

bool NKExchangeRateRecords::exist(NKComponentBase& asker, const QString& refusal)
{
    NKMainWindowBase* host = asker.mainWindow();
    NKComponentBase* rates = host ? host->findComponent(QStringLiteral("FormExchangeRate")) : nullptr;
    // Without a main window or the rates form nothing can be checked, so the document is not
    // refused.
    if (!rates)
        return true;
    rates->activateInit();
    // The count is read only once initialisation has finished; a failed wait is refused just like
    // a count of 0.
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
    // The key must be in the field before the submit, because the mapper writes what its widgets
    // hold at that moment.
    field.setCurrentValue(key);
    if (submit)
        submit();
    if (lookUp == SheetLookUp::Run)
        field.prepareForeignValidation();
}

QString NKExchangeRateRecords::newSheetLocalId()
{
    return NKSaveValue::localId(QStringLiteral("actExchangeRate"), 0);
}

QString NKExchangeRateRecords::newSheetLink(NKComponentBase& form, const QString& keyField, const QString& rateField)
{
    // The first local id goes to keyField and the second to rateField, so values and field names
    // must keep the same order.
    return form.editRecord({{NKSaveValue::localId(form.dbTable(), 0), newSheetLocalId()}}, {keyField, rateField},
                           QString(), false);
}

QString NKExchangeRateRecords::newSheetLink(NKComponentBase& form)
{
    const QString keyField = form.processRequestExec(QStringLiteral("FLDKey"), QVariant()).toString();
    const QString rateField = form.processRequestExec(QStringLiteral("FLDExchangeRate"), QVariant()).toString();
    // An empty result here means that the form did not name both fields.
    if (keyField.isEmpty() || rateField.isEmpty())
        return QString();
    return newSheetLink(form, keyField, rateField);
}
