/*
 * Keeps two pictures of one record's rates in step: the line model of the component and the
 * currency table of the matrix. Setting up a new or an edited record rebuilds the table, loaded
 * lines are then copied into it, and just before the commit its rates are written back to the
 * lines. Validation looks at the same pairs that the commit writes, all of them for a new record
 * and the changed ones otherwise. Decimals have to be read before a rebuild, and tracking is
 * switched on last. The view may be missing, so the code that sizes or shows it tests for it
 * first.
 */
#include "NKRateDetailForm.h"

#include "DKDetailView.h"
#include "NKAccountingDecimals.h"
#include "NKRateLines.h"
#include "NKRateMatrix.h"
#include "NKSaveRefusal.h"

#include <QHeaderView>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTableView>

// The rate table exists before the form's interface: a rate record opened
// through a link of another form sets the lines up before the form is shown.
NKRateDetailForm::NKRateDetailForm(const Style& style)
    : _style(style)
    , _matrix(new NKRateMatrix(this))
{
    // Lines are browsed by base currency, then by target currency.
    _orderBy = NKRateLines::orderBy();
    // A typed rate changes two cells, so the filter runs again after the second one is written.
    connect(_matrix, &NKRateMatrix::inverseKept, this, &NKRateDetailForm::refilter);
}

int NKRateDetailForm::componentType()
{
    return Detail;
}

QIcon NKRateDetailForm::icon()
{
    return QIcon();
}

QString NKRateDetailForm::masterComponent() const
{
    return NKRateLines::exchangeRateForm();
}

// A new record writes every pair, an edited one those changed.
bool NKRateDetailForm::validateFormRecord(QWidget**)
{
    const QString refusal = NKRateMatrix::refusal(componentCurrentAction() == Adding ? _matrix->allPairs()
                                                                                     : _matrix->changedPairs());
    if (refusal.isEmpty())
        return true;
    NKSaveRefusal::give(*this, refusal);
    return false;
}

// Both requests act on the form and hand back an invalid QVariant, as does a request that is not
// recognised.
QVariant NKRateDetailForm::processRequestExec(const QString& request, const QVariant& argument)
{
    if (request == QLatin1String("AddInitialRecords"))
        addInitialRecords();
    else if (request == QLatin1String("GetLastExchangeRate"))
        loadLastRates(argument.toString());
    return QVariant();
}

void NKRateDetailForm::createUIPost()
{
    _matrix->setMarkingChanges(false);
    // Stays null when the form has no table of that name; the matrix then works without being
    // shown.
    _view = findChild<QTableView*>(_style.viewName);
    if (_view)
        _matrix->showIn(_view, _style.minimumColumnWidth, _style.defaultColumnWidth);
    if (auto* grid = findChild<QWidget*>(_style.gridName))
        grid->hide();
}

void NKRateDetailForm::addSetup()
{
    // Keeps changes made to the table during the base set-up from producing inverses or change
    // marks.
    _matrix->setTracking(false);
    NKComponentBase::addSetup();
}

void NKRateDetailForm::addSetupConf()
{
    // Comes before the rebuild, because showIn gives the cell editor the decimals known at that
    // moment and fill formats the loaded rates with them.
    readDecimals();
    addInitialRecords();
    if (_style.startsFromLastRates) {
        // The date is the master form's answer to "CurrentDate"; without a master the table stays
        // at its initial rates.
        if (NKComponentBase* master = component(masterComponent()))
            loadLastRates(master->processRequestExec(QStringLiteral("CurrentDate"), QVariant()).toString());
    }
    // A new record's rates are all written: no pair is marked changed.
    _matrix->setMarkingChanges(false);
    // From here on a typed rate keeps its inverse.
    _matrix->setTracking(true);
    applyCountryWidths();
}

void NKRateDetailForm::editSetupConf()
{
    _matrix->setTracking(false);
    readDecimals();
    addInitialRecords();
    // With marking on, a typed pair and its inverse are both found by validateFormRecord and
    // acceptFormPreCommit. Rates copied in by fillModelPost stay unmarked, since fill suspends
    // tracking.
    _matrix->setMarkingChanges(true);
    _matrix->setTracking(true);
    applyCountryWidths();
}

void NKRateDetailForm::readDecimals()
{
    _matrix->setDecimals(NKAccountingDecimals::of(*this));
}

void NKRateDetailForm::applyCountryWidths()
{
    if (!_style.widthByCountry || !_view || !component(NKRateLines::regionForm()))
        return;
    // The country decides the width and the style's default serves for countries without one of
    // their own.
    const int width = NKRateLines::columnWidth(
        processRequest(NKRateLines::regionForm(), QStringLiteral("Country"), QVariant()),
        _style.defaultColumnWidth);
    _view->horizontalHeader()->setMinimumSectionSize(width);
    _view->horizontalHeader()->setDefaultSectionSize(width);
}

void NKRateDetailForm::addInitialRecords()
{
    // Lines and table are emptied together, so no line outlasts the cells it filled.
    QStandardItemModel* lines = componentObjectModel();
    lines->removeRows(0, lines->rowCount());
    _matrix->build(NKRateLines::currencies(*this, component(NKRateLines::currencyForm())));
    if (!_view)
        return;
    // The sizes are read back from the header rather than from the style, so a width set by
    // applyCountryWidths survives the next rebuild.
    _matrix->showIn(_view, _view->horizontalHeader()->minimumSectionSize(),
                    _view->horizontalHeader()->defaultSectionSize());
    // Three currencies make four rows with the header row: 4 x 16 + 4 = 68 pixels at the default
    // margin.
    const int height = NKRateMatrix::rowsHeight(_view) + _style.heightMargin;
    if (_style.fixedHeight)
        _view->setMinimumHeight(height);
    _view->setMaximumHeight(height);
}

void NKRateDetailForm::loadLastRates(const QString& date)
{
    const QString condition = NKRateLines::lastRateCondition(
        NKRateLines::columnName(*componentObjectModel(), NKRateMatrix::LineRecordColumn),
        component(masterComponent()), date);
    // Without a designated record nothing is browsed and the table keeps the rates it has.
    if (condition.isEmpty())
        return;
    browseRecordsXML(dbTable(), 0, false, true, condition, true, false, false, false, QString());
    refilter();
}

void NKRateDetailForm::fillModelPost()
{
    // The lines that could be placed are already in the table by now; each of the others leaves
    // one entry in the log.
    for (const QString& missing : _matrix->fill(*componentObjectModel()))
        emit addLogEntry(tr("%1 > No se pudo encontrar la moneda en model temporal").arg(componentName())
                             + QStringLiteral(" (%1)").arg(missing),
                         FaultMessage);
}

void NKRateDetailForm::acceptFormPreCommit()
{
    QStandardItemModel* lines = componentObjectModel();
    const auto appendLine = [this] { appendRow(); };
    if (componentCurrentAction() == Adding) {
        // The lines loaded as a starting point belong to an earlier record. Their rates are
        // already in the matrix, and leaving them would put each pair in the model twice.
        if (_style.startsFromLastRates)
            lines->removeRows(0, lines->rowCount());
        _matrix->appendAllPairs(*lines, appendLine);
        refilter();
    } else if (componentCurrentAction() == Editing) {
        // Without a master the list stays empty and value(0) gives an empty key.
        QStringList masterKeys;
        if (NKComponentBase* master = component(masterComponent()))
            masterKeys << master->key();
        _matrix->writeChangedPairs(*lines, appendLine, masterKeys.value(0));
        refilter();
    }
}

void NKRateDetailForm::refilter()
{
    // Invalidating the proxy makes it filter and sort all its rows again.
    if (_style.refilters && componentProxyModel())
        componentProxyModel()->invalidate();
}
