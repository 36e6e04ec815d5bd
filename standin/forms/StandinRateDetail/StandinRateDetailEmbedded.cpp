/*
 * Shows the rates of one sheet inside another form and keeps that form, the master, informed.
 * Named requests load a sheet, start a new one, add a line or query a single rate. When lines
 * arrive, processFillModel() sends a changed sheet key to the master as a request and a changed
 * first-line rate through customData. The two reported fields remember what was last told, so the
 * same news is not repeated.
 */
#include "StandinRateDetailEmbedded.h"

#include "NKComponentBase.h"
#include "NKItemRoles.h"
#include "NKSaveValue.h"

#include <QStandardItemModel>

namespace {

// These positions must match the columns of the object model; ColumnCount comes to 5.
enum RateColumn { KeyColumn, SheetColumn, BaseColumn, TargetColumn, RateColumn, ColumnCount };

const QString rateQuery = QStringLiteral("Rate");
const QString countryForm = QStringLiteral("FormStandinCountry");

} // namespace

StandinRateDetailEmbedded::StandinRateDetailEmbedded(int row, int column, const QString& title,
                                                     NKComponentBase* ownerComponent,
                                                     NKComponentBase* parentComponent,
                                                     QWidget* parent)
    : NKComponentBaseEmbedded(row, column, title, ownerComponent, parentComponent, parent)
{
}

QString StandinRateDetailEmbedded::embeddedTitle()
{
    return tr("Tipo de cambio embedido");
}

QString StandinRateDetailEmbedded::embeddedName()
{
    return QStringLiteral("StandinRateDetailEmbedded");
}

void StandinRateDetailEmbedded::uiSetup()
{
    setupUi(this);
}

void StandinRateDetailEmbedded::createUIPost()
{
    _orderBy = QStringLiteral("T0.codBaseCountry, T0.codTargetCountry");
    // Lets an edited rate reach the master without waiting for processFillModel().
    connect(_objectModel, &QStandardItemModel::dataChanged, this,
            &StandinRateDetailEmbedded::rateEdited);
}

void StandinRateDetailEmbedded::addSetupConf()
{
    // A new sheet: nothing of it has been told to the master yet.
    _sheetKey.clear();
    // With these empty, the next sheet key or rate counts as a change even if it equals the last
    // one told.
    _reportedSheetKey.clear();
    _reportedRate.clear();
}

QVariant StandinRateDetailEmbedded::processRequestExec(const QString& request,
                                                       const QVariant& argument)
{
    if (request == QLatin1String("ShowRates"))
        return showRates(argument.toString());
    if (request == QLatin1String("NewRates")) {
        addSetup();
        return true;
    }
    if (request == QLatin1String("AddRate"))
        return addRate(argument.toStringList());
    if (request == rateQuery)
        return rate(argument.toStringList());
    if (request == QLatin1String("SheetKey"))
        return sheetKey();
    if (request == QLatin1String("UseOfficialRates")) {
        // Chooses which of the two requests processFillModel() sends to the master.
        _official = argument.toBool();
        return true;
    }
    return QVariant();
}

bool StandinRateDetailEmbedded::showRates(const QString& sheetKey)
{
    // The key goes into the query text: only a whole number does.
    if (!NKSaveValue::isWholeNumber(sheetKey))
        return false;
    // Kept so that sheetKey() has an answer while there are no lines, or when the sheet has none.
    _sheetKey = sheetKey;
    browseRecordsXML(QString(), 0, true, true, QStringLiteral("T0.codRate = %1").arg(sheetKey));
    return true;
}

// Takes the base country's key, the target country's key and the rate, in that order: {"1", "2",
// "36.5"} fills columns 2, 3 and 4 of a new last row.
bool StandinRateDetailEmbedded::addRate(const QStringList& values)
{
    // The column count is checked because the cells below are addressed by fixed positions.
    if (values.size() != 3 || _objectModel->columnCount() != ColumnCount)
        return false;
    appendRow();
    const int row = _objectModel->rowCount() - 1;
    const int columns[] = {BaseColumn, TargetColumn, RateColumn};
    for (int i = 0; i < 3; ++i) {
        QStandardItem* item = _objectModel->item(row, columns[i]);
        if (!item)
            return false;
        const QString& value = values.at(i);
        // The grid shows a currency by its country's name.
        const QString shown = columns[i] == RateColumn
            ? value
            : processRequest(countryForm, QStringLiteral("CountryName"), value).toString();
        // The value role keeps the key or rate itself, which is what firstLineValue() reads. The
        // name is for display only, and the key is shown when no name is found.
        item->setData(value, NKItemRoles::ValueRole);
        item->setData(shown.isEmpty() ? value : shown, Qt::DisplayRole);
    }
    return true;
}

// Asks the server, not the lines shown, for the rate from the first country to the second. With
// sheet 5 and {"1", "2"}, the condition is codRate = 5, codBaseCountry = 1 and codTargetCountry =
// 2. All three must be whole numbers, as they go unquoted into the query text.
QString StandinRateDetailEmbedded::rate(const QStringList& countries)
{
    const QString sheet = sheetKey();
    if (countries.size() != 2 || !NKSaveValue::isWholeNumber(sheet)
        || !NKSaveValue::isWholeNumber(countries.at(0))
        || !NKSaveValue::isWholeNumber(countries.at(1)))
        return QString();
    // Emptied first so that a failed query cannot return an earlier rate.
    _rateAnswer.clear();
    selectRecordsXML(rateQuery, QStringLiteral("T0.fldRate"), QStringLiteral("stnRateDetail AS T0"),
                     QStringLiteral("T0.codRate = %1 AND T0.codBaseCountry = %2 "
                                    "AND T0.codTargetCountry = %3")
                         .arg(sheet, countries.at(0), countries.at(1)),
                     QString(), QString(), true);
    if (!waitForCustomRequest(customRequestNumber()))
        return QString();
    // Gives an empty string when no row matched.
    return _rateAnswer.value(0);
}

void StandinRateDetailEmbedded::processCustomAnswerExec(const QString& requestName,
                                                        const QStringList& rows, int status)
{
    // Status 0 counts as failure and leaves the answer empty.
    if (requestName == rateQuery && status != 0)
        _rateAnswer = rows;
}

// The sheet of the first line wins over the key last asked for, which serves only when that line
// has none.
QString StandinRateDetailEmbedded::sheetKey() const
{
    const QString lineSheet = firstLineValue(SheetColumn);
    return lineSheet.isEmpty() ? _sheetKey : lineSheet;
}

QString StandinRateDetailEmbedded::firstLineValue(int column) const
{
    const QStandardItem* item = _objectModel->item(0, column);
    return item ? item->data(NKItemRoles::ValueRole).toString() : QString();
}

// Runs whenever lines arrived for any sub-form of the master: only a change
// of this one's lines is news to the master.
void StandinRateDetailEmbedded::processFillModel()
{
    const QString sheet = firstLineValue(SheetColumn);
    if (!sheet.isEmpty() && sheet != _reportedSheetKey && _parentComponent) {
        // Noted before the master is called, so that a call leading back here would not report the
        // same sheet again.
        _reportedSheetKey = sheet;
        _parentComponent->processRequestExec(_official ? QStringLiteral("SetExchangeRateKey2")
                                                       : QStringLiteral("SetExchangeRateKey"),
                                             sheet);
    }
    // Done even when the sheet is the same, since its first rate may have changed.
    reportRate();
}

// A change to an empty rate is reported too, so the master can blank what it shows.
void StandinRateDetailEmbedded::reportRate()
{
    const QString rate = firstLineValue(RateColumn);
    if (rate == _reportedRate)
        return;
    _reportedRate = rate;
    emit customData(rate);
}

void StandinRateDetailEmbedded::rateEdited(const QModelIndex& topLeft,
                                           const QModelIndex& bottomRight)
{
    // The signal covers a rectangle of cells; only one that includes the rate of the first line
    // matters. In row 0, columns 3 to 4 pass, while 2 to 3 do not.
    if (topLeft.row() == 0 && topLeft.column() <= RateColumn && bottomRight.column() >= RateColumn)
        reportRate();
}
