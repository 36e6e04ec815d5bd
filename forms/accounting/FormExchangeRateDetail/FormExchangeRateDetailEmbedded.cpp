/*
 * Runs a rate table inside a document's form, from loading rates to saving typed ones. A
 * GetLastExchangeRate or BrowseER request starts a browse, and its answer comes to
 * processFillModel, which fills the matrix and hands the record's key to the parent document. An
 * answer, a refusal or an empty condition raises _ratesArrived, the flag loadLastRates can wait
 * on. Tracking is switched off before set-up and filling and on again after them. On a save, the
 * pairs are checked and a new record is added only when the matrix has changes.
 */
#include "FormExchangeRateDetailEmbedded.h"

#include "NKAccountingDecimals.h"
#include "NKComponentBase.h"
#include "NKComponentWait.h"
#include "NKItemRoles.h"
#include "NKRateLines.h"
#include "NKRateMatrix.h"
#include "NKSaveRefusal.h"
#include "NKVersion.h"

#include <QDate>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTime>

namespace {

constexpr int minimumColumnWidth = 30;
constexpr int defaultColumnWidth = 70;

} // namespace

FormExchangeRateDetailEmbedded::FormExchangeRateDetailEmbedded(int row, int column,
                                                               const QString& title,
                                                               NKComponentBase* ownerComponent,
                                                               NKComponentBase* parentComponent,
                                                               QWidget* parent)
    : NKComponentBaseEmbedded(row, column, title, ownerComponent, parentComponent, parent)
{
}

QString FormExchangeRateDetailEmbedded::embeddedTitle()
{
    return tr("Tipo de cambio embedido");
}

QString FormExchangeRateDetailEmbedded::embeddedName()
{
    return QStringLiteral("FormExchangeRateDetailEmbedded");
}

void FormExchangeRateDetailEmbedded::uiSetup()
{
    setupUi(this);
}

// The page writes every pair once one changed: each must be a rate.
bool FormExchangeRateDetailEmbedded::validateFormRecord(QWidget**)
{
    // An unchanged matrix is not checked, since none of its pairs will be written; an empty
    // refusal lets the save go on.
    const QString refusal = _matrix->hasChanges() ? NKRateMatrix::refusal(_matrix->allPairs()) : QString();
    if (refusal.isEmpty())
        return true;
    if (_parentComponent)
        NKSaveRefusal::give(*_parentComponent, refusal);
    return false;
}

void FormExchangeRateDetailEmbedded::createUIPost()
{
    _matrix = new NKRateMatrix(this);
    _matrix->setMarkingChanges(true);
    int width = defaultColumnWidth;
    int minimum = minimumColumnWidth;
    if (component(NKRateLines::regionForm())) {
        width = NKRateLines::columnWidth(
            processRequest(NKRateLines::regionForm(), QStringLiteral("Country"), QVariant()), width);
        // A country width of 100 becomes the minimum as well, while a width equal to the default
        // of 70 leaves the minimum at 30.
        minimum = width == defaultColumnWidth ? minimumColumnWidth : width;
    }
    _matrix->showIn(tvwExchangeRateDetail, minimum, width);
    xdvExchangeRateDetail->hide();
    _orderBy = NKRateLines::orderBy();
    connect(_matrix, &NKRateMatrix::rateTyped, this, &NKComponentBaseEmbedded::customData);
    _matrix->setTracking(true);
}

void FormExchangeRateDetailEmbedded::addSetup()
{
    // Tracking stays off until addSetupConf ends, so that what the set-up puts in the matrix is
    // not followed like typed rates.
    _matrix->setTracking(false);
    NKComponentBaseEmbedded::addSetup();
}

void FormExchangeRateDetailEmbedded::addSetupConf()
{
    readDecimals();
    addInitialRecords();
    _matrix->setTracking(true);
}

void FormExchangeRateDetailEmbedded::editSetupConf()
{
    _matrix->setTracking(false);
    addSetupConf();
}

void FormExchangeRateDetailEmbedded::readDecimals()
{
    if (_ownerComponent)
        _matrix->setDecimals(NKAccountingDecimals::of(*_ownerComponent));
}

QVariant FormExchangeRateDetailEmbedded::processRequestExec(const QString& request,
                                                            const QVariant& argument)
{
    // Of these requests only ConvertCurrency gives back a value; the others act and return an
    // empty QVariant, as an unknown request does.
    if (request == QLatin1String("WaitForRate"))
        _waitForRate = argument.toBool();
    else if (request == QLatin1String("ConvertCurrency"))
        return convert(argument);
    else if (request == QLatin1String("SetNotify"))
        _notify = argument.toBool();
    else if (request == QLatin1String("SetNotify2"))
        _notify2 = argument.toBool();
    else if (request == QLatin1String("AddInitialRecords"))
        addInitialRecords();
    else if (request == QLatin1String("GetLastExchangeRate"))
        loadLastRates(argument.toString());
    else if (request == QLatin1String("BrowseER"))
        browseRates(NKRateLines::recordCondition(
            NKRateLines::columnName(*_objectModel, NKRateMatrix::LineRecordColumn), argument.toString()));
    return QVariant();
}

QVariant FormExchangeRateDetailEmbedded::convert(const QVariant& argument)
{
    const QVariantList values = argument.toList();
    // The three values go to the matrix in the order given; a shorter list gets an empty QVariant
    // and no log entry.
    if (values.size() < 3)
        return QVariant();
    QString problem;
    const QVariant converted =
        _matrix->convert(values.at(0).toString(), values.at(1).toString(), values.at(2).toString(), &problem);
    if (!problem.isEmpty())
        emit addLogEntry(QStringLiteral("%1 > %2").arg(embeddedName(), problem), 1);
    return converted;
}

void FormExchangeRateDetailEmbedded::addInitialRecords()
{
    // Lines read for an earlier record go first; the table is then rebuilt from the owner's
    // currencies, or from none when there is no owner.
    _objectModel->removeRows(0, _objectModel->rowCount());
    NKComponentBase* currency = component(NKRateLines::currencyForm());
    _matrix->build(_ownerComponent ? NKRateLines::currencies(*_ownerComponent, currency)
                                   : QMap<QString, QVariant>());
    // Hands back the header's present sizes, so the widths chosen in createUIPost are kept after
    // the rebuild.
    _matrix->showIn(tvwExchangeRateDetail, tvwExchangeRateDetail->horizontalHeader()->minimumSectionSize(),
                    tvwExchangeRateDetail->horizontalHeader()->defaultSectionSize());
    // Measured after the build, because the size depends on the currencies; equal minimum and
    // maximum then keep the layout from stretching or squeezing the table.
    const int height = NKRateMatrix::rowsHeight(tvwExchangeRateDetail) + 4;
    const int width = NKRateMatrix::columnsWidth(tvwExchangeRateDetail) + 4;
    tvwExchangeRateDetail->setMinimumHeight(height);
    tvwExchangeRateDetail->setMaximumHeight(height);
    tvwExchangeRateDetail->setMinimumWidth(width);
    tvwExchangeRateDetail->setMaximumWidth(width);
}

void FormExchangeRateDetailEmbedded::loadLastRates(const QString& date)
{
    // A date without a rate table reports no key, not the key of the table before.
    _exchangeRateKey.clear();
    // Must be lowered before the browse: browseRates raises it at once for an empty condition, and
    // lowering it later would leave the wait below without an end.
    _ratesArrived = false;
    browseRates(NKRateLines::lastRateCondition(
        NKRateLines::columnName(*_objectModel, NKRateMatrix::LineRecordColumn),
        component(NKRateLines::exchangeRateForm()), date));
    if (_waitForRate)
        NKComponentWait::until([this] { return _ratesArrived; });
}

void FormExchangeRateDetailEmbedded::browseRates(const QString& condition)
{
    // Without a condition no browse is sent, so no answer would come to raise the flag; it is
    // raised here instead.
    if (condition.isEmpty()) {
        _ratesArrived = true;
        return;
    }
    browseRecordsXML(dbTable(), 0, false, true, condition);
}

void FormExchangeRateDetailEmbedded::processFillModel()
{
    _matrix->setTracking(false);
    // An empty answer has no item here and leaves the key as it was, which is empty when
    // loadLastRates started the browse.
    if (const QStandardItem* record = _objectModel->item(0, NKRateMatrix::LineRecordColumn))
        _exchangeRateKey = record->data(NKItemRoles::ValueRole).toString();
    for (const QString& missing : _matrix->fill(*_objectModel))
        emit addLogEntry(tr("%1 > No se pudo encontrar la moneda en modelo temporal").arg(embeddedName())
                             + QStringLiteral(" (%1)").arg(missing),
                         1);
    // The document gets the key before _ratesArrived is raised, so whoever waits in loadLastRates
    // finds the key already delivered on return.
    if (_parentComponent && _notify)
        _parentComponent->processRequestExec(QStringLiteral("SetExchangeRateKey"), _exchangeRateKey);
    if (_parentComponent && _notify2)
        _parentComponent->processRequestExec(QStringLiteral("SetExchangeRateKey2"), _exchangeRateKey);
    _matrix->setTracking(true);
    _ratesArrived = true;
    emit answerArrived();
}

// Ends a wait in loadLastRates as an answer would, but sends the document no key and does not emit
// answerArrived.
void FormExchangeRateDetailEmbedded::processRefusal()
{
    // The server said why in the log; the page keeps the rates it shows.
    _ratesArrived = true;
}

void FormExchangeRateDetailEmbedded::acceptFormPreCommit()
{
    if (!_matrix->hasChanges())
        return;
    NKComponentBase* exchangeRate = component(NKRateLines::exchangeRateForm());
    if (!exchangeRate) {
        emit addLogEntry(tr("%1 > No se puede guardar el tipo de cambio: falta el formulario %2")
                             .arg(embeddedName(), NKRateLines::exchangeRateForm()),
                         1);
        return;
    }
    _saveFragment += exchangeRate->addRecord(
        {QStringList{QStringLiteral("NULL"),
                     QStringLiteral("'%1'").arg(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))),
                     QStringLiteral("'%1'").arg(QTime::currentTime().toString(QStringLiteral("hh:mm:ss"))),
                     QStringLiteral("1")}},
        {NKVersion::defaultModifiers()}, QStringList(), false);
    // The lines in the model belong to the record shown before; once they are gone, all pairs are
    // appended as lines of the new record, not just the typed ones.
    _objectModel->removeRows(0, _objectModel->rowCount());
    _matrix->appendAllPairs(*_objectModel, [this] { appendRow(); });
}
