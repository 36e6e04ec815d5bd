/*
 * Runs the record of a production projection: its period, its exchange rate, its used mark and the
 * family weights that other forms read and write through requests. The work on dates, rates and
 * weights is left to three helpers created in createUIPost, on which the set-ups, the requests and
 * the validation rely. Date following is switched off while the base class loads a record and on
 * again once the form is filled. Server answers are offered to the weights first and then to the
 * period. A save must pass the month, the used mark, the sum of the weights and the overlap with
 * stored periods.
 */
#include "FormProductionProjection.h"

#include "NKComponentFunctionPanel.h"
#include "NKComponentWait.h"
#include "NKExchangeRatePage.h"
#include "NKExchangeRateRecords.h"
#include "NKFiscalMonth.h"
#include "NKPeriodDates.h"
#include "NKSqlLiteral.h"
#include "ProjectionFamilyWeights.h"

#include <QHash>

namespace {

const QString keyColumn = QStringLiteral("pkyProductionProjection");
const QString overlapQuery = QStringLiteral("SELProductionProjections");

} // namespace

int FormProductionProjection::componentType()
{
    return Transaction;
}

QIcon FormProductionProjection::icon()
{
    return QIcon();
}

QString FormProductionProjection::title()
{
    return tr("Proyección de Producción");
}

QString FormProductionProjection::componentName()
{
    return QStringLiteral("FormProductionProjection");
}

QString FormProductionProjection::dbTable()
{
    return QStringLiteral("prdProductionProjection");
}

void FormProductionProjection::uiSetup()
{
    setupUi(this);
}

// ---- Set-ups ------------------------------------------------------------------------------

void FormProductionProjection::createUIPost()
{
    _ratePage = new NKExchangeRatePage(*this, xdfInitDate);
    _ratePage->create();
    _period = new NKPeriodDates(*this, xdfInitDate, xdfEndDate);
    _weights = new ProjectionFamilyWeights(*this);
    _weights->create(detailTab());
    // A record need not name a context.
    xftContext->setNull(true);
}

bool FormProductionProjection::addCondition()
{
    return NKExchangeRateRecords::exist(
        *this, tr("No es posible añadir asientos sin haber creado por lo menos un registro de Tipo de Cambio"));
}

void FormProductionProjection::addSetup()
{
    // Following stays off while the base class sets the form up; addSetupConf turns it on after
    // the new record has its initial values.
    _period->follow(false);
    NKComponentBase::addSetup();
}

void FormProductionProjection::addSetupConf()
{
    _ratePage->showNew();
    xtfDescription->setProperty("TxtValue", QString());
    xbfUsed->setChecked(false);
    _period->follow(true);
    // A new projection is not used yet, so its weights can be typed.
    _weights->load(false);
}

void FormProductionProjection::editSetup(const QVariant& values, const QVariant& displayValues,
                                         const QList<int>& modifiers)
{
    _period->follow(false);
    _ratePage->keepSheet();
    NKComponentBase::editSetup(values, displayValues, modifiers);
}

// The weights come back once the item lines have arrived: their form reads
// them from the stored shares.
void FormProductionProjection::editSetupConf()
{
    _ratePage->showStored(xftExchangeRate->currentValue(), NKExchangeRatePage::StoredDate::ChoosesRates);
    _period->follow(true);
    // The weights of a used projection are loaded read-only.
    _weights->load(xbfUsed->isChecked());
}

bool FormProductionProjection::annulled() const
{
    // Without a function panel there is no disable button to consult, and the projection counts as
    // not annulled.
    return _functionPanel && _functionPanel->buttonChecked(NKComponentFunctionPanel::DisableButton);
}

// A projection an order used, or an annulled one, no longer changes.
bool FormProductionProjection::editCondition()
{
    return !annulled() && !xbfUsed->isChecked();
}

// ---- Requests -----------------------------------------------------------------------------

QVariant FormProductionProjection::processRequestExec(const QString& request, const QVariant& argument)
{
    // Requests for a column name are answered from this table; any other request gives an empty
    // name and goes on to the chain below. Those that only act, such as PutFamilies, end in the
    // invalid QVariant.
    static const QHash<QString, QString> columnNames{{QStringLiteral("FLDKey"), keyColumn},
                                                     {QStringLiteral("FLDUsed"), QStringLiteral("fldUsed")}};
    const QString column = columnNames.value(request);
    if (!column.isEmpty())
        return column;
    if (request == QLatin1String("SetExchangeRateKey"))
        NKExchangeRateRecords::takeChosenSheet(*xftExchangeRate, _widgetMapper, argument.toString());
    else if (request == QLatin1String("BrowseNotUsed"))
        browseNotUsed();
    else if (request == QLatin1String("Families"))
        return _weights->weights();
    else if (request == QLatin1String("PutFamilies"))
        _weights->put(argument.toMap());
    else if (request == QLatin1String("Editable"))
        return _currentAction == Adding || editCondition();
    return QVariant();
}

// The projections no order used yet, for a caller that waits for them.
void FormProductionProjection::browseNotUsed()
{
    // The alias goes into each %1, which gives "(T0.fldUsed = 0) AND T0.sysEnabled = 1" and so on.
    browseRecordsXML(dbTable(), 0, true, true,
                     QStringLiteral(" (%1.fldUsed = 0) AND %1.sysEnabled = 1 AND %1.sysAuthorized = 1")
                         .arg(QStringLiteral("T0")),
                     true, true, true, false, QString());
}

void FormProductionProjection::processCustomAnswerExec(const QString& requestName, const QStringList& rows,
                                                       int status)
{
    // takeAnswer of the weights returns true for its own query even when that query failed, so
    // such an answer does not reach the period.
    if (!_weights->takeAnswer(requestName, rows, status))
        _period->takeAnswer(requestName, rows, status);
}

// ---- Save and annulment -------------------------------------------------------------------

bool FormProductionProjection::monthIsOpen()
{
    // Only the first day of the period decides; the month of the last day is not looked at here.
    return NKFiscalMonth::isOpen(*this, xdfInitDate->date(), xdfInitDate);
}

bool FormProductionProjection::validateForm(QWidget** focusWidget)
{
    // The exchange rate of the first day may still be looked up.
    NKComponentWait::until([this] { return xftExchangeRate->status() != DKForeignTextField::Searching; });
    return NKComponentBase::validateForm(focusWidget);
}

// A stored period that holds the first or the last day, or lies within the
// new one, shares days with it.
bool FormProductionProjection::periodIsFree()
{
    const QString first = _period->firstDay();
    const QString last = _period->lastDay();
    // For a new period from the 10th to the 20th, a stored 5th to 12th holds the first day, 15th
    // to 25th holds the last and 12th to 18th lies within, while 1st to 9th matches nothing. The
    // third test can be strict because a stored period that starts on the 10th or ends on the 20th
    // is caught by the first two. The key comparison keeps an edited projection from colliding
    // with itself.
    return _period->isFree(
        overlapQuery, keyColumn,
        QStringLiteral("((fldInitDate <= %1 AND fldEndDate >= %1) OR (fldInitDate <= %2 AND fldEndDate >= %2) OR "
                       "(fldInitDate > %1 AND fldEndDate < %2)) AND %3 <> %4 AND sysEnabled = 1 AND "
                       "sysAuthorized = 1")
            .arg(first, last, keyColumn, NKSqlLiteral::quoted(xpkProductionProjection->text())));
}

// The checks run from the month to the overlap query and stop at the first failure, so the stored
// periods are compared only for a record that is otherwise acceptable.
bool FormProductionProjection::validateFormRecord(QWidget** focusWidget)
{
    Q_UNUSED(focusWidget)
    if (!monthIsOpen())
        return false;
    if (xbfUsed->isChecked()) {
        emit addLogEntry(tr("Proyección ya ha sido usada"), WarningMessage);
        return false;
    }
    // hasRows is asked first because totalsHundred is also false when there are no families, which
    // would block the save over a total that does not exist.
    if (_weights->hasRows() && !_weights->totalsHundred()) {
        emit addLogEntry(tr("El ponderado de las familias debe sumar 100%"), WarningMessage);
        return false;
    }
    return periodIsFree();
}

// An annulled projection stays annulled; a used one is released only by
// annulling the orders that used it.
bool FormProductionProjection::enableDisableValidation(bool restore, bool fromOtherComponent)
{
    // Restoring is refused before anything else and without a message.
    Q_UNUSED(fromOtherComponent)
    if (restore)
        return false;
    if (!monthIsOpen())
        return false;
    if (xbfUsed->isChecked()) {
        emit addLogEntry(tr("La proyección ya fue usada por alguna orden de producción"), WarningMessage);
        return false;
    }
    return true;
}

QStringList FormProductionProjection::enableDisablePreCommitBlocks(bool restore)
{
    Q_UNUSED(restore)
    return {};
}
