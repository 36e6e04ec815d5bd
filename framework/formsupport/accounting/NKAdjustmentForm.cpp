/*
 * Passes the form's setup, validation, requests and query answers on to one NKAdjustmentProcess,
 * which does the period work. createUIPost makes that object, and the other overrides use it
 * unchecked, so it must run before them. On a save, the derived form reads its adjustments and
 * supplies lines, from which the process builds the entry.
 */
#include "NKAdjustmentForm.h"

#include "NKAdjustmentProcess.h"

#include <QDataWidgetMapper>
#include <QWidget>

int NKAdjustmentForm::componentType()
{
    return Process;
}

QIcon NKAdjustmentForm::icon()
{
    return QIcon();
}

NKAdjustmentProcess::Options NKAdjustmentForm::processOptions() const
{
    return NKAdjustmentProcess::Options();
}

void NKAdjustmentForm::createUIPost()
{
    // The form owns the process as its QObject parent. The lambda looks at _widgetMapper at each
    // call, so a mapper set later is still submitted.
    _process = new NKAdjustmentProcess(
        *this, keyField(),
        [this] {
            if (_widgetMapper)
                _widgetMapper->submit();
        },
        processOptions());
    _process->createPages();
}

bool NKAdjustmentForm::addCondition()
{
    return _process->addCondition();
}

bool NKAdjustmentForm::editCondition()
{
    return false;
}

void NKAdjustmentForm::addSetup()
{
    _process->enableFields(true);
    NKComponentBase::addSetup();
}

void NKAdjustmentForm::addSetupConf()
{
    _process->addSetupConf();
}

void NKAdjustmentForm::editSetupConf()
{
    _process->editSetupConf();
}

QVariant NKAdjustmentForm::processRequestExec(const QString& request, const QVariant& argument)
{
    _process->handleRequest(request, argument);
    return QVariant();
}

bool NKAdjustmentForm::enableDisableValidation(bool enable, bool fromOtherComponent)
{
    return _process->enableDisableValidation(enable, fromOtherComponent);
}

bool NKAdjustmentForm::validateForm(QWidget** focusWidget)
{
    // The base checks must see the final rate keys, not fields whose search is still running.
    _process->waitForRateKeys();
    return NKComponentBase::validateForm(focusWidget);
}

bool NKAdjustmentForm::validateFormRecord(QWidget**)
{
    return _process->validatePeriod();
}

void NKAdjustmentForm::processCustomAnswerExec(const QString& requestName, const QStringList& rows, int status)
{
    if (!_process->handleAnswer(requestName, rows, status))
        processAnswer(requestName, rows, status);
}

void NKAdjustmentForm::processAnswer(const QString&, const QStringList&, int) {}

void NKAdjustmentForm::acceptFormPostCommit()
{
    // Deleting books nothing, so it must not generate an entry.
    if (componentCurrentAction() == Deleting)
        return;
    // An entry from partial data is worse than none: the save stops.
    if (!readAdjustments() || !_process->generateEntry(documentPrefix(), entryDescription(), lines()))
        _validationStatus = false;
}
