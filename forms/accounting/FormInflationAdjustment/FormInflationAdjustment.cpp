#include "FormInflationAdjustment.h"

#include "DKDateField.h"
#include "DKForeignComponent.h"
#include "DKPrimaryKey.h"
#include "DKTextField.h"
#include "NKAdjustmentProcess.h"

#include <QDataWidgetMapper>

namespace {

const QString configForm = QStringLiteral("FormAccountingConfig");
// A total within half a cent needs no balancing line.
constexpr double balancedTotal = 0.005;

} // namespace

FormInflationAdjustment::FormInflationAdjustment() = default;

int FormInflationAdjustment::componentType()
{
    return Process;
}

QIcon FormInflationAdjustment::icon()
{
    return QIcon();
}

QString FormInflationAdjustment::title()
{
    return tr("Ajuste X Inflación");
}

QString FormInflationAdjustment::componentName()
{
    return tr("FormInflationAdjustment");
}

QString FormInflationAdjustment::dbTable()
{
    return QStringLiteral("actInflationAdjustment");
}

void FormInflationAdjustment::uiSetup()
{
    setupUi(this);
}

// ---- Set-up and checks: those of every period adjustment --------------------------

void FormInflationAdjustment::createUIPost()
{
    _process = new NKAdjustmentProcess(*this, xpkInflationAdjustment->fieldName(), [this] {
        if (_widgetMapper)
            _widgetMapper->submit();
    });
    _process->createPages();
}

bool FormInflationAdjustment::addCondition()
{
    return _process->addCondition();
}

bool FormInflationAdjustment::editCondition()
{
    return false;
}

void FormInflationAdjustment::addSetup()
{
    for (QWidget* field : {static_cast<QWidget*>(xtfDescription), static_cast<QWidget*>(xdfEndDate),
                           static_cast<QWidget*>(xdfStartDate)})
        field->setEnabled(true);
    xfcAccountEntry->setEnabled(false);
    NKComponentBase::addSetup();
}

void FormInflationAdjustment::addSetupConf()
{
    _process->addSetupConf();
}

void FormInflationAdjustment::editSetupConf()
{
    _process->editSetupConf();
}

QVariant FormInflationAdjustment::processRequestExec(const QString& request, const QVariant& argument)
{
    _process->handleRequest(request, argument);
    return QVariant();
}

bool FormInflationAdjustment::enableDisableValidation(bool enable, bool fromOtherComponent)
{
    return _process->enableDisableValidation(enable, fromOtherComponent);
}

bool FormInflationAdjustment::validateForm(QWidget** focusWidget)
{
    _process->waitForRateKeys();
    return NKComponentBase::validateForm(focusWidget);
}

bool FormInflationAdjustment::validateFormRecord(QWidget**)
{
    return _process->validatePeriod();
}

void FormInflationAdjustment::processCustomAnswerExec(const QString& requestName, const QStringList& rows,
                                                      int status)
{
    _process->handleAnswer(requestName, rows, status);
}

// ---- Save -------------------------------------------------------------------------

void FormInflationAdjustment::acceptFormPostCommit()
{
    if (componentCurrentAction() == Deleting)
        return;
    // An entry from partial data is worse than none: the save stops.
    if (!readAdjustments()
        || !_process->generateEntry(QStringLiteral("INA--"),
                                    tr("Generado automáticamente por el proceso de ajuste por inflación: %1\n%2"),
                                    lines()))
        _validationStatus = false;
}

bool FormInflationAdjustment::readAdjustments()
{
    NKAdjustmentProcess::Factors factors;
    return _process->factors(&factors)
        && _process->queryAdjustments(QStringLiteral("T1.fldForInflationAdjustment = 1"), false, factors);
}

// A positive adjustment (a debit balance that grew) debits the account, a
// negative one credits it; the inflation account takes the opposite of the
// sum of the rounded adjustments.
QList<NKAccountEntryGenerator::Line> FormInflationAdjustment::lines()
{
    const QString inflationAccount = component(configForm)
        ? processRequest(configForm, QStringLiteral("InflationAccount"), QVariant()).toStringList().value(0)
        : QString();
    if (inflationAccount.trimmed().isEmpty()) {
        emit addLogEntry(tr("No está configurada la cuenta de ajuste por inflación"), WarningMessage);
        return {};
    }
    QList<NKAccountEntryGenerator::Line> result;
    double total = 0;
    const QMap<QString, double> adjustments = _process->adjustments();
    for (auto adjustment = adjustments.cbegin(); adjustment != adjustments.cend(); ++adjustment) {
        if (NKAdjustmentProcess::negligible(adjustment.value()))
            continue;
        const double amount = NKAdjustmentProcess::rounded(adjustment.value());
        total += amount;
        // A line of zero on both sides is no line of an entry.
        if (amount == 0.0)
            continue;
        const QString text = NKAdjustmentProcess::amountText(qAbs(amount));
        result << NKAccountEntryGenerator::Line{adjustment.key(), amount > 0 ? text : QString(),
                                                amount > 0 ? QString() : text};
    }
    if (qAbs(total) > balancedTotal) {
        const QString text = NKAdjustmentProcess::amountText(qAbs(total));
        result << NKAccountEntryGenerator::Line{inflationAccount, total > 0 ? QString() : text,
                                                total > 0 ? text : QString()};
    }
    return result;
}
