/*
 * Gives the monthly sheets their shared behaviour, steered by the Parts a sheet hands over: a null
 * or empty part mostly switches off the step that needs it. The set-ups refill the embedded
 * exchange-rate page, and from then on a change of the date asks that page for the rates of the
 * new day. Before a save the exchange-rate look-up must have ended and the month must be open. An
 * annulment passes through the used flag, the month and the lines form, in an order that the
 * UsedSheet value chooses.
 */
#include "NKMonthlySheet.h"

#include "DKBooleanField.h"
#include "DKDateField.h"
#include "DKForeignComponent.h"
#include "DKForeignTextField.h"
#include "DKPrimaryKey.h"
#include "DKRegularField.h"
#include "DKTextField.h"
#include "NKComponentBaseEmbedded.h"
#include "NKComponentFunctionPanel.h"
#include "NKComponentWait.h"
#include "NKExchangeRateRecords.h"
#include "NKFiscalMonth.h"
#include "NKItemRoles.h"
#include "NKLedgerRecord.h"
#include "NKRecordModifiers.h"
#include "NKRecordRights.h"
#include "NKSqlLiteral.h"

#include <QDate>
#include <QStackedWidget>
#include <QStandardItemModel>

namespace {

const QString ratesForm = QStringLiteral("FormExchangeRateDetail");
const QString dateFormat = QStringLiteral("yyyy-MM-dd");
// Every sheet's table keeps its used flag here.
constexpr int usedColumn = 5;

} // namespace

NKMonthlySheet::NKMonthlySheet()
    : _queries(*this)
{
}

int NKMonthlySheet::componentType()
{
    return Transaction;
}

QIcon NKMonthlySheet::icon()
{
    return QIcon();
}

void NKMonthlySheet::setParts(const Parts& parts)
{
    _parts = parts;
}

// ---- Exchange-rate page ---------------------------------------------------------------

void NKMonthlySheet::createUIPost()
{
    if (!_parts.exchangeRate)
        return;
    // Without the rates form the page pointer stays null, and askRatePage() and the set-ups pass
    // over it.
    if (NKComponentBase* rates = component(ratesForm))
        _ratePage = rates->createEmbedded(0, 0, tr("Tipo de Cambio"), this, addStackPage());
    // The rates are shown, not changed.
    if (_stackedWidget)
        _stackedWidget->setEnabled(false);
}

void NKMonthlySheet::connectDate(bool connected)
{
    if (!_parts.date)
        return;
    // Disconnecting first keeps repeated calls from stacking connections, which would ask for the
    // rates several times on one change.
    disconnect(_parts.date, &QDateEdit::dateChanged, this, &NKMonthlySheet::getExchangeRate);
    if (connected && _parts.exchangeRate)
        connect(_parts.date, &QDateEdit::dateChanged, this, &NKMonthlySheet::getExchangeRate);
}

void NKMonthlySheet::askRatePage(const QString& request, const QVariant& argument)
{
    if (_ratePage)
        _ratePage->processRequestExec(request, argument);
}

void NKMonthlySheet::addSetupConf()
{
    // The date signal is off while the page is reset, so a date changed meanwhile asks nothing;
    // the one request needed follows explicitly, with today's date.
    connectDate(false);
    if (_ratePage)
        _ratePage->addSetup();
    connectDate(true);
    askRatePage(QStringLiteral("GetLastExchangeRate"), QDate::currentDate().toString(dateFormat));
    if (_parts.copied)
        setButtonEnabled(NKComponentFunctionPanel::CopyButton, false);
}

void NKMonthlySheet::editSetupConf()
{
    connectDate(false);
    if (_ratePage)
        _ratePage->addSetup();
    // A saved sheet shows the rates it was saved with, found by its exchange-rate value and not by
    // its date.
    if (_parts.exchangeRate)
        askRatePage(QStringLiteral("BrowseER"), _parts.exchangeRate->currentValue());
    connectDate(true);
    if (_parts.copied)
        setButtonEnabled(NKComponentFunctionPanel::CopyButton, NKRecordRights(*this).mayCopy());
}

void NKMonthlySheet::getExchangeRate(QDate date)
{
    askRatePage(QStringLiteral("GetLastExchangeRate"), date.toString(dateFormat));
}

QVariant NKMonthlySheet::sheetAnswer(const QString& request, const QVariant& argument, bool* answered)
{
    *answered = true;
    // Each test includes the part it needs, so a request whose part is missing falls through to
    // the end and is reported as not answered.
    if (request == QLatin1String("SetExchangeRateKey") && _parts.exchangeRate) {
        NKExchangeRateRecords::takeChosenSheet(*_parts.exchangeRate, _widgetMapper, argument.toString());
        return QVariant();
    }
    if (request == QLatin1String("Used"))
        return _parts.used && _parts.used->isChecked();
    if (request == QLatin1String("SheetKeys"))
        return _sheetsRead;
    if (request == QLatin1String("FLDKey") && !_parts.keyColumn.isEmpty())
        return _parts.keyColumn;
    if (request == QLatin1String("Key") && _primaryKey)
        return _primaryKey->text();
    if (request == QLatin1String("Number") && _parts.documentNumber)
        return _parts.documentNumber->text();
    if (request == QLatin1String("Date") && _parts.date)
        return _parts.date->date().toString(dateFormat);
    if (request == QLatin1String("Description") && _parts.description)
        return _parts.description->toPlainText();
    *answered = false;
    return QVariant();
}

void NKMonthlySheet::setSheetsRead(const QStringList& rows)
{
    _sheetsRead.clear();
    for (const QString& row : rows) {
        // The key is what follows the last bar: "12|3.5|88" gives 88, and a row without a bar
        // counts whole. Blank and repeated keys are left out, so several rows of one sheet name it
        // once.
        const QString key = row.section(QLatin1Char('|'), -1).trimmed();
        if (!key.isEmpty() && !_sheetsRead.contains(key))
            _sheetsRead << key;
    }
}

QString NKMonthlySheet::withoutSheet(const QString& row)
{
    // The counterpart of setSheetsRead(): "12|3.5|88" becomes "12|3.5", and a row of a single
    // value becomes empty.
    return row.section(QLatin1Char('|'), 0, -2);
}

bool NKMonthlySheet::monthUpTo(const QString& date, QString* first, QString* last)
{
    // For "2024-03-17" the literals are those of 2024-03-01 and 2024-03-17. When the date is no
    // date, both outputs are left untouched.
    const QDate upTo = QDate::fromString(date, dateFormat);
    if (!upTo.isValid())
        return false;
    *first = NKSqlLiteral::quoted(QDate(upTo.year(), upTo.month(), 1).toString(dateFormat));
    *last = NKSqlLiteral::quoted(upTo.toString(dateFormat));
    return true;
}

// ---- Conditions ----------------------------------------------------------------------

bool NKMonthlySheet::addCondition()
{
    if (!_parts.exchangeRate)
        return true;
    return NKExchangeRateRecords::exist(
        *this, tr("No es posible añadir planilla sin haber creado por lo menos un registro de Tipo de Cambio"));
}

QString NKMonthlySheet::recordValue(int column) const
{
    const QStandardItem* cell =
        _objectModel && _objectModel->rowCount() > 0 ? _objectModel->item(0, column) : nullptr;
    if (!cell)
        return QString();
    // A record being added holds its values in the value role; a stored
    // record shows them as its cells' text.
    const QVariant value = cell->data(NKItemRoles::ValueRole);
    return value.isValid() ? value.toString() : cell->text();
}

bool NKMonthlySheet::editCondition()
{
    const QList<int> modifiers = NKRecordModifiers::ofRow(_objectModel, 0);
    // A record whose modifiers cannot be read in full counts as enabled, by the default of 1.
    const bool enabled = modifiers.value(NKRecordModifiers::Enabled, 1) != 0;
    // As text, an empty value, "0" and "false" read as not used; anything else reads as used.
    const bool used = QVariant(recordValue(usedColumn).trimmed()).toBool();
    return enabled && !used;
}

// ---- Checks before saving ------------------------------------------------------------

bool NKMonthlySheet::validateForm(QWidget** focusWidget)
{
    if (_parts.exchangeRate) {
        // The base checks run only once the look-up has left its Searching state, so they do not
        // judge a field that is still being filled.
        NKComponentWait::until(
            [this] { return _parts.exchangeRate->status() != DKForeignTextField::Searching; });
    }
    return NKComponentBase::validateForm(focusWidget);
}

bool NKMonthlySheet::monthIsOpen()
{
    // A sheet without a date part has no month to check and passes.
    return !_parts.date || NKFiscalMonth::isOpen(*this, _parts.date->date(), _parts.date);
}

bool NKMonthlySheet::validateFormRecord(QWidget** focusWidget)
{
    Q_UNUSED(focusWidget)
    return monthIsOpen();
}

void NKMonthlySheet::acceptFormPost()
{
    if (componentCurrentAction() == Editing && _primaryKey)
        NKLedgerRecord::editAgain(*this, _primaryKey->text());
}

// ---- Annulment -----------------------------------------------------------------------

QString NKMonthlySheet::generatedElsewhereText()
{
    return tr("El movimiento de empleado fue generado por otro componente. Debe realizar la "
              "operación en el componente origen.");
}

void NKMonthlySheet::warnUsed()
{
    emit addLogEntry(_parts.usedWarning, WarningMessage);
}

bool NKMonthlySheet::enableDisableValidation(bool restore, bool fromOtherComponent)
{
    // An annulled sheet stays annulled.
    if (restore)
        return false;
    // A call that comes from another component skips this test; otherwise the form that generated
    // the sheet could not annul it either.
    if (_parts.generatedBy && !fromOtherComponent
        && !_parts.generatedBy->currentValue().trimmed().isEmpty()) {
        emit addLogEntry(generatedElsewhereText(), WarningMessage);
        return false;
    }
    const bool used = _parts.used && _parts.used->isChecked();
    bool allowed = true;
    if (used && _parts.usedSheet == UsedSheet::RefuseAtOnce) {
        warnUsed();
        return false;
    }
    // Takes the refusal down without returning, so the month check below still runs and can tell
    // its own reason. A used sheet in an open month ends here with allowed false, and its lines
    // are not asked.
    if (used && _parts.usedSheet == UsedSheet::WarnBeforeMonth) {
        warnUsed();
        allowed = false;
    }
    if (!monthIsOpen())
        return false;
    if (used && _parts.usedSheet == UsedSheet::WarnAfterMonth) {
        warnUsed();
        allowed = false;
    }
    NKComponentBase* lines = _parts.lines.isEmpty() ? nullptr : component(_parts.lines);
    // The lines are asked last, and only when nothing has refused the annulment yet.
    if (allowed && lines)
        allowed = lines->enableDisableValidation(false, false);
    return allowed;
}

QStringList NKMonthlySheet::enableDisablePreCommitBlocks(bool restore)
{
    NKComponentBase* lines = _parts.lines.isEmpty() ? nullptr : component(_parts.lines);
    // Only an annulment has blocks to carry; they come from the lines form alone.
    if (restore || !lines)
        return QStringList();
    return lines->enableDisablePreCommitBlocks(false);
}

void NKMonthlySheet::processCustomAnswerExec(const QString& requestName, const QStringList& rows, int status)
{
    Q_UNUSED(requestName)
    _queries.take(rows, status);
}
