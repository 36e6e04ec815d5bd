/*
 * Builds the update that adds a run's amounts to, or takes them from, the accumulator columns of
 * the fixed-asset register. Each row is checked and turned into its key followed by one expression
 * per column, and the register form then writes the update for all rows together.
 */
#include "NKAssetAccumulators.h"

#include "NKComponentBase.h"
#include "NKDecimalText.h"
#include "NKSaveValue.h"

namespace {

const QString keyColumn = QStringLiteral("pkyFixedAsset");
// The amounts travel with the precision the register keeps and more.
constexpr int amountDecimals = 10;

} // namespace

QString NKAssetAccumulators::registerForm()
{
    return QStringLiteral("FormFixedAsset");
}

QString NKAssetAccumulators::expression(const QString& column, Direction direction, const QString& amount)
{
    // For column c and amount -12.5, Lower gives "c - -12.5". The space keeps the two minus signs
    // apart, since standard SQL reads "--" as the start of a comment.
    return QStringLiteral("%1 %2 %3")
        .arg(column, direction == Direction::Raise ? QStringLiteral("+") : QStringLiteral("-"), amount);
}

NKAssetAccumulators::NKAssetAccumulators(NKComponentBase& run, const QStringList& columns)
    : _run(run)
    , _columns(columns)
{
}

bool NKAssetAccumulators::refuse(const QString& asset) const
{
    emit _run.addLogEntry(tr("Los importes del activo fijo '%1' no son válidos: no se actualizaron los activos fijos")
                              .arg(asset),
                          NKComponentBase::WarningMessage);
    return false;
}

bool NKAssetAccumulators::update(const QList<Row>& rows, Direction direction, QString* fragment) const
{
    fragment->clear();
    if (rows.isEmpty())
        return true;
    QList<QStringList> values;
    for (const Row& row : rows) {
        const QString asset = row.asset.trimmed();
        // Amounts and columns are paired by position, so equal counts also keep the index below in
        // range.
        if (!NKSaveValue::isWholeNumber(asset) || row.amounts.size() != _columns.size())
            return refuse(row.asset);
        QStringList expressions{asset};
        for (int index = 0; index < _columns.size(); ++index) {
            const QString amount = NKDecimalText::canonical(row.amounts.at(index), amountDecimals);
            // One bad amount drops the rows already gathered, as the fragment is written after the
            // loop.
            if (amount.isEmpty())
                return refuse(asset);
            expressions << expression(_columns.at(index), direction, amount);
        }
        values << expressions;
    }
    NKComponentBase* register_ = _run.requiredComponent(registerForm());
    if (!register_)
        return false;
    *fragment = register_->editRecord(values, QStringList{keyColumn} + _columns, QString(), false);
    // With rows to update, an empty text from the register is a failure, unlike the empty fragment
    // given for no rows.
    return !fragment->isEmpty();
}
