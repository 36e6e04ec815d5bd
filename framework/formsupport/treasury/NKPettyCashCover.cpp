/*
 * Decides whether a petty cash can pay an amount, by putting two questions to the boxes' form:
 * whether the box belongs to the user, then what it holds. The second is asked only after the
 * first is answered yes, so balance stays as the caller passed it when ownership is refused.
 */
#include "NKPettyCashCover.h"

#include "DKForeignTextField.h"
#include "NKComponentBase.h"
#include "NKDecimalText.h"
#include "NKMainWindowBase.h"
#include "TKDouble.h"

bool NKPettyCashCover::covers(NKComponentBase& document, DKForeignTextField* box, const QString& currency,
                                const QString& amount, int decimals, QStringList& balance)
{
    const QString boxKey = box->currentValue().trimmed();
    NKComponentBase* boxes = document.requiredComponent(QStringLiteral("FormPettyCash"));
    if (!boxes)
        return false;
    if (!boxes->processRequestExec(QStringLiteral("BelongsToUser"), boxKey).toBool()) {
        box->setFocus(Qt::OtherFocusReason);
        emit document.addLogEntry(NKComponentBase::tr("La caja chica seleccionada no pertenece al usuario"),
                                  NKComponentBase::WarningMessage);
        return false;
    }
    NKMainWindowBase* host = document.mainWindow();
    // Started before the balance is requested; a form that is not loaded is skipped and does not
    // stop the check.
    for (const char* name : {"FormPettyCashMovement", "FormPettyCashDetail"}) {
        if (NKComponentBase* form = host ? host->findComponent(QLatin1String(name)) : nullptr)
            form->activateInit();
    }
    balance = boxes->processRequestExec(QStringLiteral("Balance"), QStringList{boxKey, currency}).toStringList();
    // value(1) gives an empty string when the answer is shorter than two elements. An exact match
    // is enough: "100" held covers "100", while "99.99" does not.
    const QString held = balance.value(1);
    if (NKDecimalText::isNumber(held) && NKDecimalText::value(held) >= NKDecimalText::value(amount))
        return true;
    box->setFocus(Qt::OtherFocusReason);
    emit document.addLogEntry(NKComponentBase::tr("La caja chica seleccionada solo tiene como saldo : %1")
                                  .arg(NKDecimalText::value(held).toQString(decimals)),
                              NKComponentBase::WarningMessage);
    return false;
}
