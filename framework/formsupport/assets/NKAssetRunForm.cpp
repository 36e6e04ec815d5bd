/*
 * Drives a fixed-asset run from its master form: loading the assets, checking the run, saving it
 * with its accounting entry and annulling it. On a save, acceptFormPreCommit() has the detail
 * compute the amounts and keeps the sums by account in _sums, validateFormRecord() judges them,
 * and acceptFormPostCommit() adds the entry and the register's raise to the transaction. An
 * annulment prepares the opposite update in enableDisableValidation() and hands it over in
 * enableDisablePreCommitBlocks(), with _reversal carrying it between the two. _reloadNeeded blocks
 * saving while the loaded assets may not match the head fields.
 */
#include "NKAssetRunForm.h"

#include "DKBooleanField.h"
#include "DKDateField.h"
#include "DKForeignComponent.h"
#include "DKForeignTextField.h"
#include "DKRegularField.h"
#include "DKTextField.h"
#include "NKAccountEntryGenerator.h"
#include "NKAssetRunDetailForm.h"
#include "NKComponentWait.h"
#include "NKDecimalText.h"
#include "NKExchangeRatePage.h"
#include "NKExchangeRateRecords.h"
#include "NKFiscalMonth.h"
#include "NKMainWindowBase.h"
#include "NKRecordRights.h"
#include "NKSaveValue.h"
#include "TKDouble.h"

#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>

namespace {

const QString laterRunsQuery = QStringLiteral("SELMovements");
const QString storedRowsQuery = QStringLiteral("SELRunAssets");
const QString dateFormat = QStringLiteral("yyyy-MM-dd");
const QString zero = QStringLiteral("0");
// The entry type of the fixed-asset runs' entries.
constexpr int runEntryType = 4;

bool allZero(const QStringList& amounts)
{
    // The comparison is numeric, so "0" and "0.00" are equally zero. An empty list counts as all
    // zero.
    for (const QString& amount : amounts) {
        if (NKDecimalText::value(amount) != TKDouble(0.0))
            return false;
    }
    return true;
}

} // namespace

NKAssetRunForm::NKAssetRunForm(const Style& style)
    : _style(style)
    , _queries(*this)
{
}

NKAssetRunForm::~NKAssetRunForm() = default;

int NKAssetRunForm::componentType()
{
    return Transaction;
}

QIcon NKAssetRunForm::icon()
{
    return QIcon();
}

bool NKAssetRunForm::editCondition()
{
    // A saved run is annulled, never changed.
    return false;
}

bool NKAssetRunForm::addCondition()
{
    return NKExchangeRateRecords::exist(
        *this, tr("No es posible añadir planilla sin haber creado por lo menos un registro de Tipo de Cambio"));
}

QString NKAssetRunForm::dateText() const
{
    return _date ? _date->date().toString(dateFormat) : QString();
}

NKAssetRunDetailForm* NKAssetRunForm::detail()
{
    // Null when the detail is not loaded or is of another class; callers test for it.
    return qobject_cast<NKAssetRunDetailForm*>(component(_style.detailForm));
}

// ---- Set-ups ------------------------------------------------------------------------------

void NKAssetRunForm::createUIPost()
{
    _documentNumber = findChild<DKRegularField*>(QStringLiteral("xrfDocumentNumber"));
    _date = findChild<DKDateField*>(QStringLiteral("xdfDate"));
    _branch = findChild<DKForeignTextField*>(QStringLiteral("xftCompanyBranch"));
    _context = findChild<DKForeignTextField*>(QStringLiteral("xftContext"));
    _exchangeRate = findChild<DKForeignTextField*>(QStringLiteral("xftExchangeRate"));
    _accountEntry = findChild<DKForeignComponent*>(QStringLiteral("xfcAccountEntry"));
    _description = findChild<DKTextField*>(QStringLiteral("xtfDescription"));
    _load = findChild<QPushButton*>(QStringLiteral("pbtLoad"));
    _printEntry = findChild<DKBooleanField*>(QStringLiteral("xbfPrintAccountEntry"));
    // Created after the date field is found, because it is handed that pointer.
    _ratePage = new NKExchangeRatePage(*this, _date);
    _ratePage->create();
    // Number, context, branch and date each make the loaded assets stale, through the same slot.
    connect(_documentNumber, &QLineEdit::textChanged, this, &NKAssetRunForm::dataChanged);
    connect(_context, &DKForeignTextField::editingFinished, this, &NKAssetRunForm::dataChanged);
    connect(_branch, &DKForeignTextField::editingFinished, this, &NKAssetRunForm::dataChanged);
    connect(_date, &QDateEdit::dateChanged, this, &NKAssetRunForm::dataChanged);
    connect(_load, &QPushButton::clicked, this, &NKAssetRunForm::loadFixedAssets);
}

void NKAssetRunForm::prepareNewRun() {}

void NKAssetRunForm::addSetupConf()
{
    for (QWidget* field : QList<QWidget*>{_branch, _date, _documentNumber})
        field->setEnabled(true);
    _ratePage->showNew();
    prepareNewRun();
    _load->setEnabled(NKRecordRights(*this).mayAdd());
    _printEntry->hide();
    // Sums left from an earlier run would let validateFormRecord() pass before anything was
    // computed, and equal entry sums would keep that run's entry from being made anew.
    _sums.clear();
    _entrySums.clear();
    _calculationRefused = false;
    // Set last, after the fields were prepared: a new run cannot be saved until its assets are
    // loaded.
    _reloadNeeded = true;
}

void NKAssetRunForm::editSetup(const QVariant& values, const QVariant& displayValues, const QList<int>& modifiers)
{
    // The stored date chooses no rates: the run keeps its sheet.
    _ratePage->keepSheet();
    // The base set-up comes second, so the rate page is already keeping its sheet when the stored
    // values arrive.
    NKComponentBase::editSetup(values, displayValues, modifiers);
}

void NKAssetRunForm::editSetupConf()
{
    // These fields are locked on a stored run, and addSetupConf() has to open them again for the
    // next new one.
    for (QWidget* field : QList<QWidget*>{_branch, _date, _documentNumber})
        field->setEnabled(false);
    _ratePage->showStored(_exchangeRate->currentValue(), NKExchangeRatePage::StoredDate::KeepsSheet);
    _load->setEnabled(false);
    _printEntry->show();
}

// ---- The assets ---------------------------------------------------------------------------

void NKAssetRunForm::dataChanged()
{
    // Nothing is reloaded here. The rows stay in the grid, and the save is refused until the user
    // loads again.
    _reloadNeeded = true;
}

void NKAssetRunForm::loadFixedAssets()
{
    // Only a new run takes assets, and only for a user who may add one.
    if (_currentAction != Adding || !NKRecordRights(*this).mayAdd())
        return;
    // The detail passes the load argument on to the register's request and replaces all its rows
    // with the answer.
    if (NKAssetRunDetailForm* lines = detail())
        lines->processRequestExec(QStringLiteral("LoadFixedAssets"), loadArgument());
    _reloadNeeded = false;
}

// ---- Requests -----------------------------------------------------------------------------

QVariant NKAssetRunForm::processRequestExec(const QString& request, const QVariant& argument)
{
    if (request == QLatin1String("FLDKey"))
        return _style.keyField;
    if (request == QLatin1String("Key")) {
        auto* key = findChild<QLineEdit*>(_style.keyWidget);
        return key ? key->text() : QString();
    }
    if (request == QLatin1String("Number"))
        return _documentNumber->text();
    if (request == QLatin1String("Date"))
        return dateText();
    if (request == QLatin1String("Branch"))
        return _branch->currentValue();
    if (request == QLatin1String("PrintAccountEntry"))
        return _printEntry->isChecked();
    if (request == QLatin1String("SetExchangeRateKey")) {
        NKExchangeRateRecords::takeChosenSheet(*_exchangeRate, _widgetMapper, argument.toString());
        return QVariant();
    }
    // The argument tells an annulment (true) from a save (false), which changes the condition of
    // the query.
    if (request == QLatin1String("DateValidation"))
        return noLaterRun(argument.toBool());
    // This request turns an amount in the revaluation currency into the accounting currency; the
    // next one goes the other way.
    if (request == QLatin1String("UpdateCurrencyValue"))
        return fromRevaluationCurrency(argument.toString());
    if (request == QLatin1String("RevaluationCurrencyValue"))
        return toRevaluationCurrency(argument.toString());
    return QVariant();
}

void NKAssetRunForm::processCustomAnswerExec(const QString& requestName, const QStringList& rows, int status)
{
    // Answers to the queries asked through _queries are handed back to it, whatever the request's
    // name.
    Q_UNUSED(requestName)
    _queries.take(rows, status);
}

QString NKAssetRunForm::currency(const QString& form, const QString& request)
{
    // An invalid answer becomes an empty text, which both conversions below take as a currency
    // that is not set.
    return processRequest(form, request, QVariant()).toString().trimmed();
}

QString NKAssetRunForm::toRevaluationCurrency(const QString& amount)
{
    const QString accounting = currency(QStringLiteral("FormAccountingConfig"), QStringLiteral("Currency"));
    const QString revaluation = currency(QStringLiteral("FormFixedAssetsConfig"), QStringLiteral("RevaluationCurrency"));
    // The result is then an empty text, not a zero, so a missing currency does not pass for an
    // amount.
    if (accounting.isEmpty() || revaluation.isEmpty())
        return QString();
    return _ratePage->convert(accounting, revaluation, amount).trimmed();
}

QString NKAssetRunForm::fromRevaluationCurrency(const QString& amount)
{
    const QString accounting = currency(QStringLiteral("FormAccountingConfig"), QStringLiteral("Currency"));
    const QString revaluation = currency(QStringLiteral("FormFixedAssetsConfig"), QStringLiteral("RevaluationCurrency"));
    if (accounting.isEmpty() || revaluation.isEmpty())
        return QString();
    // The same currencies as in toRevaluationCurrency(), with source and target exchanged.
    return _ratePage->convert(revaluation, accounting, amount).trimmed();
}

// ---- Checks -------------------------------------------------------------------------------

bool NKAssetRunForm::monthIsOpen()
{
    // Without the fiscal months the date counts as not authorized.
    return NKFiscalMonth::isOpen(*this, _date->date(), _date, NKFiscalMonth::WithoutMonths::Closed);
}

bool NKAssetRunForm::noLaterRun(bool annulment)
{
    const NKQueryAnswers::Answer answer = _queries.ask(laterRunsQuery, QStringLiteral("pkyFixedAssetValueUpdate"),
                                                       QStringLiteral("fasFixedAssetValueUpdate"),
                                                       laterRunsWhere(annulment));
    // A failed query also has no rows to show, so it is tested first; otherwise it would be read
    // as a run with nothing after it.
    if (!answer.succeeded()) {
        emit addLogEntry(tr("Error en el query %1::SELMovements").arg(componentName()), FaultMessage);
        return false;
    }
    // Any row is a later movement, and its content is not looked at. Saving and annulling both
    // stop on it, since later runs have to be annulled first.
    if (answer.rows.isEmpty())
        return true;
    emit addLogEntry(QStringLiteral("Ya existen movimientos de actualización o depreciación posteriores a la fecha, "
                                    "debe anular primero dichos movimientos"),
                     WarningMessage);
    return false;
}

bool NKAssetRunForm::validateForm(QWidget** focusWidget)
{
    // The base validation judges the rate field, so a search still under way has to finish first.
    NKComponentWait::until([this] { return _exchangeRate->status() != DKForeignTextField::Searching; });
    return NKComponentBase::validateForm(focusWidget);
}

bool NKAssetRunForm::validateFormRecord(QWidget** focusWidget)
{
    Q_UNUSED(focusWidget)
    if (!monthIsOpen())
        return false;
    // Tested before the sums, because amounts computed from stale rows would say nothing about the
    // run as it now stands.
    if (_reloadNeeded) {
        emit addLogEntry(tr("Datos modificados, cargue los activos fijos nuevamente nuevamente"), WarningMessage);
        return false;
    }
    // A new run has sums here only after acceptFormPreCommit() had them computed. Where they are
    // gathered with addToSum(), an amount of zero opens no account, so a run of nothing but zeros
    // ends here.
    if (_sums.isEmpty()) {
        emit addLogEntry(_style.zeroTotal, WarningMessage);
        return false;
    }
    // The query to the server comes last, after the checks on the form's own state have passed.
    return noLaterRun(false);
}

// ---- Save ---------------------------------------------------------------------------------

void NKAssetRunForm::acceptFormPreCommit()
{
    NKAssetRunDetailForm* lines = qobject_cast<NKAssetRunDetailForm*>(requiredComponent(_style.detailForm));
    if (!lines || !lines->componentObjectModel()) {
        _validationStatus = false;
        return;
    }
    // A grid loaded without assets still has its totals row and gets past this test; its empty
    // sums are what stops it in validateFormRecord().
    if (lines->componentObjectModel()->rowCount() == 0) {
        emit addLogEntry(tr("No es posible grabar sin filas en el detalle"), WarningMessage);
        _validationStatus = false;
        return;
    }
    if (_currentAction != Adding)
        return;
    // The amounts are computed now, not when the assets are loaded, and this call also writes them
    // into the rows that shownRows() reads later.
    const QVariant sums = lines->processRequestExec(QStringLiteral("CalculateValues"), QVariant());
    // An asset the detail could not compute was told to the user.
    if (!sums.isValid()) {
        // Sums of an earlier attempt must not stand in for the calculation that was refused.
        _sums.clear();
        _validationStatus = false;
        return;
    }
    _sums = sums.toMap();
}

QList<NKAssetAccumulators::Row> NKAssetRunForm::shownRows() const
{
    QList<NKAssetAccumulators::Row> rows;
    NKAssetRunDetailForm* lines = qobject_cast<NKAssetRunDetailForm*>(component(_style.detailForm));
    // The totals row is outside assetRows(), so its sums are not taken for an asset's amounts.
    // Without a detail the list stays empty.
    for (int row = 0; lines && row < lines->assetRows(); ++row) {
        NKAssetAccumulators::Row assetRow{lines->cellValue(row, NKAssetRunDetailForm::AssetColumn), {}};
        // The amounts follow the order of the style's columns, which has to match its
        // accumulators, as the update pairs them by position.
        for (int column : _style.amountColumns)
            assetRow.amounts << lines->cellValue(row, column);
        // An asset the run leaves as it was changes nothing.
        if (!allZero(assetRow.amounts))
            rows << assetRow;
    }
    return rows;
}

void NKAssetRunForm::addAmountLine(NKAccountEntryGenerator& entry, const QString& account, const QString& amount,
                                   bool debit, int decimals)
{
    const TKDouble value = NKDecimalText::value(amount);
    // A line with nothing on either side is no line of an entry.
    if (value == TKDouble(0.0))
        return;
    // A negative amount changes sides instead of being entered with its sign: -25.5 meant for the
    // debit becomes 25.50 on the credit with 2 decimals.
    const bool onDebit = value > TKDouble(0.0) ? debit : !debit;
    // A positive amount keeps its own text; a negated one is written anew with the given decimals.
    const QString shown = value > TKDouble(0.0) ? amount.trimmed() : (value * TKDouble(-1.0)).toQString(decimals);
    if (onDebit)
        entry.addLine({account, shown, zero});
    else
        entry.addLine({account, zero, shown});
}

bool NKAssetRunForm::fillEntry()
{
    NKAccountEntryGenerator entry(*this);
    if (!entry.begin())
        return false;
    NKAccountEntryGenerator::Head head;
    // Document number 15 gives "FAD--15".
    head.documentNumber = QStringLiteral("FAD--%1").arg(_documentNumber->text());
    head.date = _date->date();
    head.type = runEntryType;
    head.exchangeRate = _exchangeRate->currentValue().trimmed();
    head.originForm = componentName();
    head.originKey = NKAccountEntryGenerator::localId(dbTable());
    head.description = _style.entryDescription.arg(_documentNumber->text(), _description->toPlainText());
    head.context = _context->currentValue().toInt();
    entry.setHead(head);
    // The lines come from the sums by account, not from the grid, so the entry follows what the
    // detail computed in acceptFormPreCommit().
    addEntryLines(entry, _sums);
    entry.setVerifyOnClose(true);
    return true;
}

void NKAssetRunForm::acceptFormPostCommit()
{
    if (_currentAction != Adding)
        return;
    _reloadNeeded = false;
    setWidgetEnabled(7, false);
    if (NKMainWindowBase* host = mainWindow()) {
        for (const QString& form : _style.closedForms)
            host->closeComponent(form);
    }
    // The raise is built first and joined last. A bad row stops the save before an entry is made,
    // and a refused entry leaves the raise out of the transaction.
    QString raise;
    if (!NKAssetAccumulators(*this, _style.accumulators).update(shownRows(), NKAssetAccumulators::Direction::Raise,
                                                                 &raise)) {
        _validationStatus = false;
        return;
    }
    _accountEntry->setGenerateRecord(true);
    // The entry the user was shown is taken as he left it unless the run's
    // sums changed since.
    const bool regenerate = _sums != _entrySums;
    // Remembered before the entry is appended, so it holds even if that fails. The first attempt
    // compares A = 100 with nothing and regenerates; a second with A = 100 again does not, while A
    // = 120 would.
    _entrySums = _sums;
    if (!NKAccountEntryGenerator::appendToSave(*this, regenerate, [this] { return fillEntry(); })) {
        _validationStatus = false;
        return;
    }
    transactionXml() += raise;
    _load->setEnabled(false);
}

// ---- Annulment ----------------------------------------------------------------------------

bool NKAssetRunForm::storedRows(QList<NKAssetAccumulators::Row>* rows)
{
    auto* keyField = findChild<QLineEdit*>(_style.keyWidget);
    const QString key = keyField ? keyField->text().trimmed() : QString();
    // The key is placed in the query's condition as bare text, so it has to be a whole number.
    if (!NKSaveValue::isWholeNumber(key)) {
        emit addLogEntry(tr("El código '%1' no es válido: no es posible anular").arg(key), WarningMessage);
        return false;
    }
    // The asset comes first and the amounts follow in the order of the style's fields, which has
    // to be that of its accumulators.
    const NKQueryAnswers::Answer answer =
        _queries.ask(storedRowsQuery, (QStringList{QStringLiteral("codFixedAsset")} + _style.amountFields).join(','),
                     _style.detailTable, QStringLiteral("%1 = %2").arg(_style.detailRunField, key));
    if (!answer.succeeded()) {
        emit addLogEntry(tr("Error en el query %1::%2").arg(componentName(), storedRowsQuery), FaultMessage);
        return false;
    }
    for (const QString& row : answer.rows) {
        // A row "7|120.00|0.00" becomes asset 7 with the amounts 120.00 and 0.00.
        const QStringList values = row.split(QLatin1Char('|'));
        NKAssetAccumulators::Row assetRow{values.value(0), values.mid(1)};
        if (!allZero(assetRow.amounts))
            *rows << assetRow;
    }
    // No rows is still a success: the update then leaves the reversal empty and the annulment goes
    // on.
    return true;
}

bool NKAssetRunForm::enableDisableValidation(bool restore, bool fromOtherComponent)
{
    Q_UNUSED(fromOtherComponent)
    _reversal.clear();
    // An annulled run stays annulled.
    if (restore)
        return false;
    // The checks that can refuse the annulment come before the stored rows are fetched.
    if (!monthIsOpen() || !noLaterRun(true))
        return false;
    // What the run raised, as its own stored rows hold it.
    QList<NKAssetAccumulators::Row> rows;
    // The stored rows are used, not the grid, so the register is lowered by what was saved with
    // the run. Any refusal here happens before a block is handed over.
    if (!storedRows(&rows)
        || !NKAssetAccumulators(*this, _style.accumulators)
                .update(rows, NKAssetAccumulators::Direction::Lower, &_reversal))
        return false;
    NKAssetRunDetailForm* lines = detail();
    // A detail that is not loaded does not hold the annulment back, since nothing was read from
    // it.
    return !lines || lines->enableDisableValidation(false, false);
}

QStringList NKAssetRunForm::enableDisablePreCommitBlocks(bool restore)
{
    if (restore)
        return {};
    // The register form can be closed at this point because the reversal was already written with
    // it in enableDisableValidation().
    if (NKMainWindowBase* host = mainWindow())
        host->closeComponent(NKAssetAccumulators::registerForm());
    NKAssetRunDetailForm* lines = detail();
    QStringList blocks = lines ? lines->enableDisablePreCommitBlocks(false) : QStringList();
    // Empty when all the stored amounts were zero, in which case no update is sent.
    if (!_reversal.isEmpty())
        blocks << _reversal;
    // Cleared once handed over, so the same reversal cannot go out with a later annulment.
    _reversal.clear();
    return blocks;
}
