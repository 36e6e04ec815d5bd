#include "FormEquityAdjustment.h"

#include "DKBooleanField.h"
#include "DKDateField.h"
#include "DKForeignComponent.h"
#include "DKForeignTextField.h"
#include "DKPrimaryKey.h"
#include "DKTextField.h"
#include "NKAdjustmentProcess.h"

#include <QDataWidgetMapper>

namespace {

const QString equityAccountsQuery = QStringLiteral("SELEquityAccounts");
const QChar separator = QLatin1Char('|');

} // namespace

FormEquityAdjustment::FormEquityAdjustment() = default;

int FormEquityAdjustment::componentType()
{
    return Process;
}

QIcon FormEquityAdjustment::icon()
{
    return QIcon();
}

QString FormEquityAdjustment::title()
{
    return tr("Ajuste del Patrimonio");
}

QString FormEquityAdjustment::componentName()
{
    return tr("FormEquityAdjustment");
}

QString FormEquityAdjustment::dbTable()
{
    return QStringLiteral("actEquityAdjustment");
}

void FormEquityAdjustment::uiSetup()
{
    setupUi(this);
}

void FormEquityAdjustment::activateInit()
{
    NKComponentBase::activateInit();
}

// ---- Set-up -------------------------------------------------------------------

void FormEquityAdjustment::createUIPost()
{
    _process = new NKAdjustmentProcess(*this, xpkEquityAdjustment->fieldName(), [this] {
        if (_widgetMapper)
            _widgetMapper->submit();
    });
    _process->createPages();
}

bool FormEquityAdjustment::addCondition()
{
    return _process->addCondition();
}

bool FormEquityAdjustment::editCondition()
{
    return false;
}

void FormEquityAdjustment::addSetup()
{
    xtfDescription->setEnabled(true);
    xdfEndDate->setEnabled(true);
    xdfStartDate->setEnabled(true);
    xfcAccountEntry->setEnabled(false);
    NKComponentBase::addSetup();
}

void FormEquityAdjustment::addSetupConf()
{
    _process->addSetupConf();
}

void FormEquityAdjustment::editSetupConf()
{
    _process->editSetupConf();
}

QVariant FormEquityAdjustment::processRequestExec(const QString& request, const QVariant& argument)
{
    _process->handleRequest(request, argument);
    return QVariant();
}

bool FormEquityAdjustment::enableDisableValidation(bool enable, bool fromOtherComponent)
{
    return _process->enableDisableValidation(enable, fromOtherComponent);
}

// ---- Checks ------------------------------------------------------------------------

bool FormEquityAdjustment::validateForm(QWidget** focusWidget)
{
    _process->waitForRateKeys();
    return NKComponentBase::validateForm(focusWidget);
}

bool FormEquityAdjustment::validateFormRecord(QWidget**)
{
    return _process->validatePeriod();
}

// ---- Save -------------------------------------------------------------------------

void FormEquityAdjustment::acceptFormPostCommit()
{
    if (componentCurrentAction() == Deleting)
        return;
    // An entry from partial data is worse than none: the save stops.
    if (!readAdjustments()
        || !_process->generateEntry(QStringLiteral("EQA--"),
                                    tr("Generado automáticamente por el proceso de ajuste de patrimonio: %1\n%2"),
                                    lines()))
        _validationStatus = false;
}

bool FormEquityAdjustment::readAdjustments()
{
    _queryFailed = false;
    selectRecordsXML(equityAccountsQuery,
                     QStringLiteral("T1.codEquityAccount,T2.fldName,T1.codApplicationAccount,T3.fldName,"
                                    "T1.codExpenseAccount,T4.fldName"),
                     QStringLiteral("actEquityAdjustmentAccount AS T1,actAccount as T2,actAccount AS T3,"
                                    "actAccount AS T4"),
                     QStringLiteral("T1.codEquityAccount = T2.pkyAccount AND T1.codApplicationAccount = "
                                    "T3.pkyAccount AND T1.codExpenseAccount = T4.pkyAccount"),
                     QString(), QString(), true);
    if (!waitForCustomRequest(customRequestNumber()) || _queryFailed)
        return false;
    const QString keys = NKAdjustmentProcess::keyList(_equityAccounts.keys());
    // No equity account: nothing to ask, and "IN ()" is no query.
    if (keys.isEmpty())
        return true;
    NKAdjustmentProcess::Factors factors;
    return _process->factors(&factors)
        && _process->queryAdjustments(QStringLiteral("T1.pkyAccount IN (%1)").arg(keys), true, factors);
}

void FormEquityAdjustment::processCustomAnswerExec(const QString& requestName, const QStringList& rows, int status)
{
    if (_process->handleAnswer(requestName, rows, status))
        return;
    if (requestName == equityAccountsQuery)
        readEquityAccounts(rows, status);
}

void FormEquityAdjustment::readEquityAccounts(const QStringList& rows, int status)
{
    _equityAccounts.clear();
    if (status == 0) {
        _queryFailed = true;
        emit addLogEntry(tr("Error en el query de SELAccounts"), FaultMessage);
        return;
    }
    if (rows.isEmpty())
        emit addLogEntry(tr("No existen datos en el periodo seleccionado"), WarningMessage);
    for (const QString& row : rows) {
        Destination destination;
        destination.application = row.section(separator, 2, 3);
        destination.expense = row.section(separator, 4, 5);
        _equityAccounts.insert(row.section(separator, 0, 0), destination);
    }
}

// A positive adjustment credits the application account and debits the
// expense account; a negative one the other way round. Accounts shared by
// several equity accounts take the sum of their rounded adjustments.
QList<NKAccountEntryGenerator::Line> FormEquityAdjustment::lines() const
{
    QMap<QString, double> application;
    QMap<QString, double> expense;
    const QMap<QString, double> adjustments = _process->adjustments();
    for (auto adjustment = adjustments.cbegin(); adjustment != adjustments.cend(); ++adjustment) {
        if (NKAdjustmentProcess::negligible(adjustment.value()) || !_equityAccounts.contains(adjustment.key()))
            continue;
        const double amount = NKAdjustmentProcess::rounded(adjustment.value());
        const Destination destination = _equityAccounts.value(adjustment.key());
        application[destination.application] += amount;
        expense[destination.expense] += amount;
    }
    QList<NKAccountEntryGenerator::Line> result;
    const auto append = [&result](const QMap<QString, double>& totals, bool creditWhenPositive) {
        for (auto total = totals.cbegin(); total != totals.cend(); ++total) {
            const double amount = NKAdjustmentProcess::rounded(total.value());
            // A line of zero on both sides is no line of an entry.
            if (amount == 0.0)
                continue;
            const QString account = total.key().section(separator, 0, 0);
            const QString text = NKAdjustmentProcess::amountText(qAbs(amount));
            const bool credit = (amount > 0) == creditWhenPositive;
            result << NKAccountEntryGenerator::Line{account, credit ? QString() : text, credit ? text : QString()};
        }
    };
    append(application, true);
    append(expense, false);
    return result;
}
