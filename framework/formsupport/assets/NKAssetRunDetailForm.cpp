/*
 * Keeps the grid of assets under a fixed-asset run: it fills the rows, reads and writes their
 * cells and maintains a totals row that is last in the model. For a new run, load() asks the
 * register for the assets and a subclass puts their figures on the cells; the amounts come later,
 * when the master requests them through calculate(). For a stored run, fillModelPost() dresses the
 * rows that came and sums them. Both paths append the totals row themselves, and assetRows() and
 * writeTotals() rely on its being there.
 */
#include "NKAssetRunDetailForm.h"

#include "LKDouble.h"
#include "NKAccountingDecimals.h"
#include "NKAssetAccumulators.h"
#include "NKDecimalText.h"
#include "NKGridCell.h"
#include "NKItemRoles.h"
#include "NKTotalsRow.h"

#include <QBrush>
#include <QColor>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>

namespace {

const QColor assetBackground(216, 226, 236);
const QString zeroText = QStringLiteral("0.00");
constexpr quint64 highestAmount = 99999999999999ULL;

} // namespace

NKAssetRunDetailForm::NKAssetRunDetailForm(const Style& style)
    : _style(style)
{
}

int NKAssetRunDetailForm::componentType()
{
    return Detail;
}

QIcon NKAssetRunDetailForm::icon()
{
    return QIcon();
}

QString NKAssetRunDetailForm::masterComponent() const
{
    return _style.masterForm;
}

bool NKAssetRunDetailForm::validateFormRecord(QWidget** focusWidget)
{
    Q_UNUSED(focusWidget)
    return true;
}

bool NKAssetRunDetailForm::enableDisableValidation(bool restore, bool fromOtherComponent)
{
    Q_UNUSED(fromOtherComponent)
    // A run is annulled, never enabled again.
    return !restore;
}

QStringList NKAssetRunDetailForm::enableDisablePreCommitBlocks(bool restore)
{
    Q_UNUSED(restore)
    // The master reverses what the run did.
    return {};
}

// ---- Set-ups ------------------------------------------------------------------------------

void NKAssetRunDetailForm::createUIPost()
{
    _decimals = NKAccountingDecimals::fallback;
    // When no grid has this name, _grid stays null; the methods that lay it out test for that,
    // while the model work goes on without it.
    _grid = findChild<QTableView*>(_style.gridName);
    if (!_grid)
        return;
    // The rows are the run's: nobody types them.
    _grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    _grid->setSelectionMode(QAbstractItemView::SingleSelection);
    _grid->setTabKeyNavigation(false);
    _grid->setGridStyle(Qt::DotLine);
    _grid->verticalHeader()->hide();
    _grid->verticalHeader()->setDefaultSectionSize(16);
    _grid->horizontalHeader()->setStretchLastSection(false);
    sizeColumns();
}

void NKAssetRunDetailForm::sizeColumns()
{
    // The grid's columns are laid out anew whenever rows come.
    if (!_grid)
        return;
    _grid->setColumnWidth(AssetColumn, 200);
    _grid->setColumnWidth(FirstAmountColumn, 150);
}

void NKAssetRunDetailForm::readDecimals()
{
    _decimals = NKAccountingDecimals::of(*this);
}

void NKAssetRunDetailForm::addSetupConf()
{
    // Read before the grid is tested, because totals and sums are written with these decimals even
    // without a grid.
    readDecimals();
    if (!_grid)
        return;
    for (int column : _style.totalColumns) {
        // Columns whose delegate is not an LKDouble are passed over and get no range.
        if (auto* editor = qobject_cast<LKDouble*>(_grid->itemDelegateForColumn(column)))
            editor->setRange(0, highestAmount, uint(_decimals));
    }
}

void NKAssetRunDetailForm::editSetupConf()
{
    readDecimals();
}

// ---- Requests -----------------------------------------------------------------------------

QVariant NKAssetRunDetailForm::processRequestExec(const QString& request, const QVariant& argument)
{
    if (request == QLatin1String("FLDKey"))
        return _style.keyField;
    if (request == QLatin1String("LoadFixedAssets")) {
        load(argument);
        return QVariant();
    }
    // The result goes to the master unchanged, as an invalid answer here means that an asset could
    // not be computed. The invalid answer after a load carries no such meaning.
    if (request == QLatin1String("CalculateValues"))
        return calculate();
    return answer(request, argument);
}

QVariant NKAssetRunDetailForm::answer(const QString& request, const QVariant& argument)
{
    Q_UNUSED(request)
    Q_UNUSED(argument)
    return QVariant();
}

// ---- Rows ---------------------------------------------------------------------------------

int NKAssetRunDetailForm::assetRows() const
{
    // The last row is taken to be the totals row: 5 rows in the model are 4 assets. A missing or
    // empty model gives 0, not -1.
    return _objectModel ? qMax(0, _objectModel->rowCount() - 1) : 0;
}

QString NKAssetRunDetailForm::cellValue(int row, int column) const
{
    return _objectModel ? NKGridCell::value(_objectModel->item(row, column)) : QString();
}

QString NKAssetRunDetailForm::figure(int row, int column, int role) const
{
    const QStandardItem* cell = _objectModel ? _objectModel->item(row, column) : nullptr;
    return cell ? cell->data(role).toString() : QString();
}

QString NKAssetRunDetailForm::amountText(const TKDouble& amount, int decimals) const
{
    // A text such as "1e-7" becomes "0.00", whatever decimals were asked for.
    const QString text = amount.toQString(decimals);
    return text.contains(QLatin1Char('e'), Qt::CaseInsensitive) ? zeroText : text;
}

void NKAssetRunDetailForm::writeCell(int row, int column, const QString& text)
{
    // Value and shown text are written together so that they cannot drift apart. A cell that does
    // not exist is skipped, not created.
    if (QStandardItem* cell = _objectModel ? _objectModel->item(row, column) : nullptr) {
        cell->setData(text, NKItemRoles::ValueRole);
        cell->setData(text, Qt::DisplayRole);
    }
}

QStandardItem* NKAssetRunDetailForm::figureCell(const QString& value, const QString& shown,
                                                const QList<QPair<int, QString>>& figures)
{
    // The new cell belongs to the caller until it is set in the model, which then owns and deletes
    // it.
    auto* cell = new QStandardItem;
    cell->setData(value, NKItemRoles::ValueRole);
    cell->setData(shown, Qt::DisplayRole);
    cell->setEditable(false);
    for (const auto& figure : figures)
        cell->setData(figure.second, figure.first);
    return cell;
}

QStandardItem* NKAssetRunDetailForm::assetCell(const QString& asset, const QStringList& figures,
                                               const QList<QPair<int, QString>>& accounts)
{
    // Asset 12 named Truck keeps the value "12" and shows "12 - Truck"; a missing name figure
    // leaves the part after the dash empty.
    return figureCell(asset, QStringLiteral("%1 - %2").arg(asset, figures.value(NameFigure)), accounts);
}

void NKAssetRunDetailForm::load(const QVariant& argument)
{
    if (!_objectModel)
        return;
    // The old totals row goes with the asset rows, so loading again does not leave one in the
    // middle of the grid.
    _objectModel->removeRows(0, _objectModel->rowCount());
    const QVariantMap assets =
        processRequest(NKAssetAccumulators::registerForm(), _style.assetsRequest, argument).toMap();
    // The register answers a map: the assets in the text order of their keys.
    for (auto asset = assets.constBegin(); asset != assets.constEnd(); ++asset) {
        // The row has to exist before the subclass fills it, since it is addressed by its index
        // from here on.
        appendRow();
        const int row = _objectModel->rowCount() - 1;
        fillLoadedRow(row, asset.key(), asset.value().toStringList());
        if (QStandardItem* cell = _objectModel->item(row, AssetColumn))
            cell->setBackground(QBrush(assetBackground));
    }
    // Added even when the register answered no assets, so a loaded grid has at least one row. Its
    // sums start at "0.00" and stay so until writeTotals() is called.
    appendTotalsRow();
    sizeColumns();
}

void NKAssetRunDetailForm::appendTotalsRow()
{
    appendRow();
    const int row = _objectModel->rowCount() - 1;
    // The mark goes on the key cell, which is kept as it is; the cells from the asset column on
    // are replaced by new ones.
    if (QStandardItem* first = _objectModel->item(row, KeyColumn))
        first->setData(QStringLiteral("1"), NKItemRoles::NotSavedRole);
    auto* label = new QStandardItem(tr("TOTALES :"));
    NKTotalsRow::styleLabel(label);
    _objectModel->setItem(row, AssetColumn, label);
    for (int column = FirstAmountColumn; column < _objectModel->columnCount(); ++column) {
        // Only the summed columns show in the totals row.
        const bool summed = _style.totalColumns.contains(column);
        auto* sum = new QStandardItem(summed ? zeroText : QString());
        sum->setData(summed ? zeroText : QString(), NKItemRoles::ValueRole);
        NKTotalsRow::styleSum(sum);
        _objectModel->setItem(row, column, sum);
    }
}

void NKAssetRunDetailForm::writeTotals(const QList<TKDouble>& totals)
{
    // With the totals row last, the number of asset rows is also its index: assets in rows 0 to 3
    // put the totals in row 4. Called before the totals row is appended, this would overwrite the
    // last asset.
    const int row = assetRows();
    // Totals match the summed columns by position, and the shorter of the two lists ends the loop.
    for (int index = 0; index < totals.size() && index < _style.totalColumns.size(); ++index)
        writeCell(row, _style.totalColumns.at(index), totals.at(index).toQString(_decimals));
}

void NKAssetRunDetailForm::addToSum(QVariantMap* sums, const QString& account, const TKDouble& amount,
                                    const QString& text) const
{
    // With 2 decimals, 30.00 followed by -30.00 leaves the account at "0.00", while a first amount
    // of zero adds no account. The first amount is kept as the text given; later ones are added to
    // the stored text and written again with the form's decimals.
    if (sums->contains(account)) {
        const TKDouble sum = NKDecimalText::value(sums->value(account).toString()) + amount;
        // A sum that came to nothing still names its account.
        sums->insert(account, sum == TKDouble(0.0) ? zeroText : sum.toQString(_decimals));
    }
    else if (amount != TKDouble(0.0))
        sums->insert(account, text);
}

void NKAssetRunDetailForm::nameStoredAsset(int row)
{
    QStandardItem* cell = _objectModel->item(row, AssetColumn);
    if (!cell)
        return;
    const QString asset = NKGridCell::value(cell).trimmed();
    const QString name = cell->text().trimmed();
    // Key 7 with the name Pump is shown as "7 - Pump". The text is left alone when the name is
    // empty or merely repeats the key; the stored value does not change in either case.
    if (!asset.isEmpty() && !name.isEmpty() && name != asset)
        cell->setData(QStringLiteral("%1 - %2").arg(asset, name), Qt::DisplayRole);
    cell->setBackground(QBrush(assetBackground));
}

// The rows of a stored run came: its assets named, its totals below them.
void NKAssetRunDetailForm::fillModelPost()
{
    if (!_objectModel)
        return;
    // Every row is still an asset here. Run after the totals row is appended, this loop would also
    // paint the asset background on its label.
    for (int row = 0; row < _objectModel->rowCount(); ++row)
        nameStoredAsset(row);
    appendTotalsRow();
    QList<TKDouble> totals;
    for (int column : _style.totalColumns) {
        TKDouble total(0.0);
        for (int row = 0; row < assetRows(); ++row) {
            const QString text = cellValue(row, column);
            if (text.contains(QLatin1Char('e'), Qt::CaseInsensitive))
                writeCell(row, column, zeroText);
            total = total + NKDecimalText::value(text);
        }
        totals << total;
    }
    // Needs the totals row appended above, and takes the totals in the order of the style's
    // columns.
    writeTotals(totals);
    sizeColumns();
}
