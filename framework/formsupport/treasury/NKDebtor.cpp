/*
 * Answers two questions about a pair of key fields, read afresh on each call: whether exactly one
 * is filled, and which city cost centre goes with it. Only pointers to the fields are kept, so the
 * fields must outlive this object.
 */
#include "NKDebtor.h"

#include "DKForeignTextField.h"
#include "NKComponentBase.h"
#include "NKMainWindowBase.h"


NKDebtor::NKDebtor(DKForeignTextField* client, DKForeignTextField* employee)
    : _client(client)
    , _employee(employee)
{
}

bool NKDebtor::isOneOfThem(NKComponentBase& form) const
{
    const bool client = !_client->currentValue().simplified().isEmpty();
    const bool employee = !_employee->currentValue().simplified().isEmpty();
    // Unequal flags mean one field filled and one blank; both filled and both blank are refused
    // alike.
    if (client != employee)
        return true;
    _client->setFocus(Qt::OtherFocusReason);
    emit form.addLogEntry(
        NKComponentBase::tr("Se debe escoger o un cliente o un empleado para asignar la cuenta x cobrar"),
        NKComponentBase::WarningMessage);
    return false;
}

QString NKDebtor::costCenter(const NKComponentBase& form) const
{
    const QString employee = _employee->currentValue().simplified();
    const QString client = _client->currentValue().simplified();
    const QString debtorForm = employee.isEmpty() ? QStringLiteral("FormCompany") : QStringLiteral("FormPerson");
    NKMainWindowBase* host = form.mainWindow();
    // With both keys blank no form is looked up and the result is empty.
    NKComponentBase* debtors = host && (!employee.isEmpty() || !client.isEmpty()) ? host->findComponent(debtorForm)
                                                                                  : nullptr;
    return debtors ? debtors->processRequestExec(QStringLiteral("CityCostCenter"), employee.isEmpty() ? client : employee)
                         .toString()
                   : QString();
}
