/*
 * Edits the first and last day of a production-factor period and guards them. An NKPeriodDates
 * object follows the two date fields: each set-up stops it before the base class fills the fields,
 * and the confirming set-up starts it again. Saving and annulling need the fiscal month of the
 * first day to be open, and saving also asks the server whether another period is in the way.
 */
#include "FormProductionFactors.h"

#include "NKComponentFunctionPanel.h"
#include "NKFiscalMonth.h"
#include "NKPeriodDates.h"
#include "NKSqlLiteral.h"

namespace {

const QString keyColumn = QStringLiteral("pkyProductionFactors");
const QString laterPeriodsQuery = QStringLiteral("SELProductionFactors");

} // namespace

int FormProductionFactors::componentType()
{
    return Transaction;
}

QIcon FormProductionFactors::icon()
{
    return QIcon();
}

QString FormProductionFactors::title()
{
    return tr("Factores de Producción");
}

QString FormProductionFactors::componentName()
{
    return QStringLiteral("FormProductionFactors");
}

QString FormProductionFactors::dbTable()
{
    return QStringLiteral("prdProductionFactors");
}

void FormProductionFactors::uiSetup()
{
    setupUi(this);
}

void FormProductionFactors::createUIPost()
{
    // The set-ups and the save use _period without a null check, so it has to exist before any of
    // them runs.
    _period = new NKPeriodDates(*this, xdfInitDate, xdfEndDate);
}

// ---- Set-ups ------------------------------------------------------------------------------

// Filling the fields with a record moves no date.
void FormProductionFactors::addSetup()
{
    _period->follow(false);
    NKComponentBase::addSetup();
}

void FormProductionFactors::addSetupConf()
{
    xtfDescription->setProperty("TxtValue", QString());
    _period->follow(true);
}

void FormProductionFactors::editSetup(const QVariant& values, const QVariant& displayValues,
                                      const QList<int>& modifiers)
{
    _period->follow(false);
    NKComponentBase::editSetup(values, displayValues, modifiers);
}

void FormProductionFactors::editSetupConf()
{
    // The stored dates are in place by now, so changes from here on are the user's.
    _period->follow(true);
    setButtonEnabled(NKComponentFunctionPanel::CopyButton, true);
}

QVariant FormProductionFactors::processRequestExec(const QString& request, const QVariant& argument)
{
    Q_UNUSED(argument)
    if (request == QLatin1String("FLDKey"))
        return keyColumn;
    return QVariant();
}

// ---- Save and annulment -------------------------------------------------------------------

bool FormProductionFactors::monthIsOpen()
{
    // The first day alone decides; the last day may lie in another month.
    return NKFiscalMonth::isOpen(*this, xdfInitDate->date(), xdfInitDate);
}

// A period begins once every other enabled period has ended: one that ends
// on its first day or later is in its way.
bool FormProductionFactors::validateFormRecord(QWidget** focusWidget)
{
    Q_UNUSED(focusWidget)
    if (!monthIsOpen())
        return false;
    // A first day of 1 June is free when the others ended by 31 May, and blocked by one ending on
    // 1 June. A period lying wholly later blocks it too, so periods are entered in order of time.
    // The record's own key is excluded, or a stored period would block itself.
    return _period->isFree(laterPeriodsQuery, keyColumn,
                           QStringLiteral("fldEndDate >= %1 AND %2 <> %3 AND sysEnabled = 1 AND sysAuthorized = 1")
                               .arg(_period->firstDay(), keyColumn, NKSqlLiteral::quoted(xpkProductionFactors->text())));
}

void FormProductionFactors::processCustomAnswerExec(const QString& requestName, const QStringList& rows, int status)
{
    // The request name is passed along, as the helper that asked decides whether the answer is its
    // own.
    _period->takeAnswer(requestName, rows, status);
}

// An annulled period stays annulled.
bool FormProductionFactors::enableDisableValidation(bool restore, bool fromOtherComponent)
{
    // A restore is refused before the month is even looked at.
    Q_UNUSED(fromOtherComponent)
    return !restore && monthIsOpen();
}

QStringList FormProductionFactors::enableDisablePreCommitBlocks(bool restore)
{
    // Annulling a period adds nothing to the request beyond the annulment itself.
    Q_UNUSED(restore)
    return {};
}
