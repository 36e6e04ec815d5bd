/*
 * Collects exchange differences by counting the period's foreign-currency documents per module and
 * then querying only the modules that have some. readAdjustments drives this: it reads the
 * configuration, sends the count, waits, sends the module queries and waits again. Answers arrive
 * through processAnswer, which stores counts as the maxima of the progress bars and feeds entry
 * lines to _differences. The bars are thus working state as well as display, and their order must
 * match the module order. Failures met while reading answers are passed back through _failed, and
 * lines() uses what a successful run has gathered.
 */
#include "FormExchangeRateAdjustment.h"

#include "DKPrimaryKey.h"
#include "ExchangeDifferenceQueries.h"
#include "NKAccountingDecimals.h"
#include "NKComponentBaseEmbedded.h"
#include "NKComponentCommandBar.h"
#include "NKComponentFunctionPanel.h"
#include "TKDouble.h"

#include <QPair>
#include <QPointer>
#include <QProgressBar>

namespace {

const QString configForm = QStringLiteral("FormAccountingConfig");
const QChar separator = QLatin1Char('|');
// Must equal the number of fields that moduleQuery selects; a row with any other number of columns
// is rejected.
constexpr int answerColumns = 5;

// An amount the server or the rates gave; nothing (no lines of a kind, no
// rate) is no amount.
bool isAmount(const QString& text)
{
    return !text.trimmed().isEmpty() && TKDouble::isReadable(text);
}

// Turns widgets off for its lifetime, then back to how they were.
class WidgetsOff
{
public:
    explicit WidgetsOff(const QList<QWidget*>& widgets)
    {
        for (QWidget* widget : widgets) {
            // Null widgets are accepted and left out, so callers can pass bars that may not exist.
            if (!widget)
                continue;
            // The state is recorded before the widget is turned off; in the opposite order every
            // widget would be restored as disabled.
            _states.append({widget, widget->isEnabled()});
            widget->setEnabled(false);
        }
    }
    ~WidgetsOff()
    {
        for (const auto& state : qAsConst(_states)) {
            // The QPointer becomes null if its widget is destroyed in the meantime, so the restore
            // skips it instead of touching a deleted object.
            if (state.first)
                state.first->setEnabled(state.second);
        }
    }
    // A copy would restore the states a second time, and too early if it were destroyed first.
    WidgetsOff(const WidgetsOff&) = delete;
    WidgetsOff& operator=(const WidgetsOff&) = delete;

private:
    QList<QPair<QPointer<QWidget>, bool>> _states;
};

} // namespace

FormExchangeRateAdjustment::FormExchangeRateAdjustment() = default;

QString FormExchangeRateAdjustment::title()
{
    return tr("Ajuste X Tipo de Cambio");
}

QString FormExchangeRateAdjustment::componentName()
{
    return QStringLiteral("FormExchangeRateAdjustment");
}

QString FormExchangeRateAdjustment::dbTable()
{
    return QStringLiteral("actExchangeRateAdjustment");
}

void FormExchangeRateAdjustment::uiSetup()
{
    setupUi(this);
}

QString FormExchangeRateAdjustment::keyField() const
{
    return xpkExchangeRateAdjustment->fieldName();
}

// One rate page, of the end date, which revalues the documents; a new
// adjustment covers the current month up to today.
NKAdjustmentProcess::Options FormExchangeRateAdjustment::processOptions() const
{
    NKAdjustmentProcess::Options options;
    options.endRateField = xftExchangeRate->objectName();
    options.startRates = false;
    options.monthToDate = true;
    return options;
}

void FormExchangeRateAdjustment::createUIPost()
{
    NKAdjustmentForm::createUIPost();
    frmProgress->hide();
}

void FormExchangeRateAdjustment::addSetupConf()
{
    NKAdjustmentForm::addSetupConf();
    frmProgress->hide();
    // Only the values go back to 0 here; the maxima are cleared by resetProgress when the
    // adjustments are read.
    for (QProgressBar* bar : progressBars())
        bar->setValue(0);
}

void FormExchangeRateAdjustment::editSetupConf()
{
    NKAdjustmentForm::editSetupConf();
    frmProgress->hide();
}

// In the order of the modules of the queries.
QList<QProgressBar*> FormExchangeRateAdjustment::progressBars() const
{
    // The position in this list is the module number: counts, queries and answers all index it
    // that way. A new module needs its bar at the same place as its enum value, and readCounts
    // also takes the expected number of rows from the size of this list.
    return {pgbPettyCashMovement, pgbBankMovement, pgbAccountsReceivable, pgbAccountsPayable,
            pgbEarlyPayment,      pgbEarlyCollection, pgbCollection,      pgbPayment,
            pgbPayrollExpenses,   pgbDepositCheck,    pgbSalesNote};
}

void FormExchangeRateAdjustment::resetProgress()
{
    for (QProgressBar* bar : progressBars()) {
        // A maximum of 0 means that the module has no documents to ask for. Without this reset,
        // counts of an earlier run would survive an empty answer and start queries for them.
        bar->setMaximum(0);
        bar->setValue(0);
    }
}

// ---- The entry ----------------------------------------------------------------------

QString FormExchangeRateAdjustment::documentPrefix() const
{
    return QStringLiteral("ERA--");
}

QString FormExchangeRateAdjustment::entryDescription() const
{
    return tr("Generado automáticamente al ajusto x tipo de cambio a fecha : %1");
}

QList<NKAccountEntryGenerator::Line> FormExchangeRateAdjustment::lines()
{
    // Valid after readAdjustments has succeeded, since both the differences and the account are
    // set there.
    return _differences.lines(_exchangeAccount);
}

// ---- The differences of the period ----------------------------------------------------

QString FormExchangeRateAdjustment::nameOf(const QString& form, const QString& request) const
{
    NKComponentBase* owner = component(form);
    // The empty name for a form that is not loaded is rejected by the query builder, which reports
    // the module rather than using a wrong table.
    if (!owner)
        return QString();
    if (request == QLatin1String("dbTable"))
        return owner->dbTable();
    return owner->processRequestExec(request, QVariant()).toString();
}

// A key of a configuration form: its answer, or the answer's first element.
QString FormExchangeRateAdjustment::configuredKey(const QString& form, const QString& request)
{
    if (!component(form))
        return QString();
    const QVariant answer = processRequest(form, request, QVariant());
    const QVariantList list = answer.toList();
    // A plain text answer converts to an empty list and is used as it is, while a list such as
    // ("12", "Cash") gives "12".
    return (list.isEmpty() ? answer : list.first()).toString().trimmed();
}

bool FormExchangeRateAdjustment::readConfiguration(ExchangeDifferenceQueries::Period* period)
{
    period->baseCurrency = _baseCurrency = configuredKey(configForm, QStringLiteral("Currency"));
    _exchangeAccount = configuredKey(configForm, QStringLiteral("ExchangeRateAccount"));
    if (_baseCurrency.isEmpty() || _exchangeAccount.isEmpty()) {
        emit addLogEntry(tr("No están configuradas la moneda de la contabilidad y la cuenta de diferencia de cambio"),
                         WarningMessage);
        return false;
    }
    // Tested before any document is read, because readDifference calls endRates() without a check
    // of its own.
    if (!process()->endRates()) {
        emit addLogEntry(tr("No es posible convertir los importes: no está disponible el componente de tipos de "
                            "cambio"),
                         WarningMessage);
        return false;
    }
    // These two accounts may be empty without stopping the run. The modules that cannot do without
    // them are refused later, and only if they have documents in the period.
    period->pettyCashAccount = configuredKey(QStringLiteral("FormPettyCashConfig"), QStringLiteral("Account"));
    period->checksAccount = configuredKey(QStringLiteral("FormSalesConfig"), QStringLiteral("CheckAccount"));
    return true;
}

bool FormExchangeRateAdjustment::readAdjustments()
{
    _failed = false;
    // The decimals must be known before the differences are cleared with them, and they also
    // format each amount sent for conversion.
    _decimals = NKAccountingDecimals::of(*this);
    _differences.clear(_decimals);
    resetProgress();
    ExchangeDifferenceQueries::Period period;
    period.start = process()->startDate();
    period.end = process()->endDate();
    if (!readConfiguration(&period))
        return false;
    const ExchangeDifferenceQueries queries(
        [this](const QString& form, const QString& request) { return nameOf(form, request); }, period);
    // The commands wait while the documents are read.
    const WidgetsOff commands({_commandBar, _functionPanel});
    // The counts have to be in the bars before the module queries start, as they decide which
    // modules are asked.
    if (!countDocuments(queries))
        return false;
    frmProgress->show();
    // Differences from some modules only would be booked as the whole.
    return sendModuleQueries(queries) && !_failed;
}

bool FormExchangeRateAdjustment::countDocuments(const ExchangeDifferenceQueries& queries)
{
    QStringList skipped;
    const ExchangeDifferenceQueries::Select count = queries.countQuery(dbTable(), &skipped);
    // A module that cannot be counted gives a warning and is left out with a count of 0; it does
    // not make the run fail.
    for (const QString& module : qAsConst(skipped))
        emit addLogEntry(tr("No se ajustan los documentos de %1").arg(module), WarningMessage);
    selectRecordsXML(ExchangeDifferenceQueries::countRequestName(), count.fields, count.from, count.where,
                     QString(), QString(), true);
    // The answer is processed during the wait, so _failed already reflects readCounts when it is
    // tested here.
    return waitForCustomRequest(customRequestNumber()) && !_failed;
}

bool FormExchangeRateAdjustment::sendModuleQueries(const ExchangeDifferenceQueries& queries)
{
    const QList<QProgressBar*> bars = progressBars();
    // Tells whether there is an answer to wait for. With no documents in any module nothing is
    // sent, and the method succeeds with no differences.
    bool sent = false;
    for (int module = 0; module < ExchangeDifferenceQueries::ModuleCount; ++module) {
        if (bars.at(module)->maximum() == 0)
            continue;
        ExchangeDifferenceQueries::Select select;
        QString problem;
        if (!queries.moduleQuery(module, &select, &problem)) {
            emit addLogEntry(tr("No es posible ajustar los documentos del query %1: %2")
                                 .arg(ExchangeDifferenceQueries::messageName(module), problem),
                             WarningMessage);
            // The loop goes on after a refused module so that the problems of all modules are
            // logged in one run; the flag still makes readAdjustments return false.
            _failed = true;
            continue;
        }
        selectRecordsXML(ExchangeDifferenceQueries::requestName(module), select.fields, select.from, select.where,
                         QString(), QString(), true);
        sent = true;
    }
    // The answers come in the order asked: the last one ends the wait.
    return !sent || waitForCustomRequest(customRequestNumber());
}

void FormExchangeRateAdjustment::processAnswer(const QString& requestName, const QStringList& rows, int status)
{
    if (requestName == ExchangeDifferenceQueries::countRequestName()) {
        readCounts(rows, status);
        return;
    }
    for (int module = 0; module < ExchangeDifferenceQueries::ModuleCount; ++module) {
        if (requestName == ExchangeDifferenceQueries::requestName(module))
            readDifferences(module, rows, status);
    }
}

void FormExchangeRateAdjustment::readCounts(const QStringList& rows, int status)
{
    const QList<QProgressBar*> bars = progressBars();
    // The rows carry no module name, so a different number of them could not be assigned to
    // modules. An empty answer is accepted and leaves all maxima at 0, which means no module is
    // queried.
    if (status == 0 || (!rows.isEmpty() && rows.size() != bars.size())) {
        emit addLogEntry(QStringLiteral("Error en el query FormExchangeRateAdjustment::SELRecordCount"), FaultMessage);
        _failed = true;
        return;
    }
    for (int module = 0; module < rows.size(); ++module)
        bars.at(module)->setMaximum(rows.at(module).trimmed().toInt());
}

void FormExchangeRateAdjustment::readDifferences(int module, const QStringList& rows, int status)
{
    const QString name = ExchangeDifferenceQueries::messageName(module);
    if (status == 0) {
        emit addLogEntry(tr("Error en el query ") + name, FaultMessage);
        _failed = true;
        return;
    }
    // The module was asked because its count was above 0, so an empty answer means that no entry
    // line met the tests of its query. This is logged without setting _failed.
    if (rows.isEmpty()) {
        emit addLogEntry(tr("Error en el conteo de registros del query ") + name, FaultMessage);
        return;
    }
    QProgressBar* bar = progressBars().at(module);
    for (const QString& row : rows) {
        // Reading continues after a bad row, so every faulty line is logged at once, while the
        // flag keeps the partial result from being booked.
        if (!readDifference(row))
            _failed = true;
        // The maximum counts documents but the rows are entry lines, so there may be more steps
        // than the maximum; QProgressBar ignores a value beyond its range.
        bar->setValue(bar->value() + 1);
    }
}

// One entry line of a document: currency, amount, debit, credit, account.
bool FormExchangeRateAdjustment::readDifference(const QString& row)
{
    const QStringList values = row.split(separator);
    // The column count is tested first, which makes the accesses by index valid. Debit and credit
    // must both be readable numbers, so an empty one rejects the row.
    const bool readable = values.size() == answerColumns && isAmount(values.at(1)) && isAmount(values.at(2))
        && isAmount(values.at(3));
    if (!readable) {
        emit addLogEntry(tr("El importe de un documento no es un número: %1").arg(row), FaultMessage);
        return false;
    }
    const QString currency = values.at(0).trimmed();
    const QString amount = TKDouble(values.at(1)).toQString(_decimals);
    // Converts the document's amount into the accounting currency with the rates of the end date.
    // The result is what the line's debit and credit are later set against.
    const QString revalued =
        process()
            ->endRates()
            ->processRequestExec(QStringLiteral("ConvertCurrency"), QVariantList{currency, _baseCurrency, amount})
            .toString();
    // Without the rate the whole amount would look like a difference.
    if (!isAmount(revalued)) {
        emit addLogEntry(tr("No existe el tipo de cambio de la moneda %1 a la fecha final: no se ajusta la cuenta %2")
                             .arg(currency, values.at(4)),
                         WarningMessage);
        return false;
    }
    _differences.add(values.at(4).trimmed(), revalued, values.at(2), values.at(3));
    return true;
}
