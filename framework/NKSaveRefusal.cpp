/*
 * Wraps the reason with the form's title and stores it through NKSaveTransaction::giveReason.
 */
#include "NKSaveRefusal.h"

#include "NKComponentBase.h"
#include "NKSaveTransaction.h"

void NKSaveRefusal::give(NKComponentBase& form, const QString& reason)
{
    NKSaveTransaction::giveReason(form, NKComponentBase::tr("No se grabó '%1': %2").arg(form.title(), reason));
}
