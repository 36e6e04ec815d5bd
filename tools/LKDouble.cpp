/*
 * Edits a decimal cell and explains why a stored value would not be accepted. The range given to
 * setRange and the digits described by the column's header meet in validatorFor, which serves both
 * the open editor and refusal, so typing and later checks follow the same limits. Committing
 * stores the text even when it is invalid and records the validity beside it.
 */
#include "LKDouble.h"

#include "NKDecimalDigits.h"
#include "NKDoubleValidator.h"
#include "NKItemRoles.h"
#include "TKDouble.h"

#include <QLineEdit>

#include <algorithm>
#include <limits>
#include <memory>

namespace {

qint64 signedBound(quint64 bound)
{
    // The comparison is made unsigned, before the cast: 18446744073709551615 becomes
    // 9223372036854775807 instead of turning negative.
    return qint64(std::min<quint64>(bound, std::numeric_limits<qint64>::max()));
}

// What is stored for a cell left without a number.
bool holdsNoNumber(const QString& text)
{
    const QString simplified = text.simplified();
    return simplified.isEmpty() || simplified == QLatin1String("-") || simplified == QLatin1String(".");
}

// The digits the cell's column holds, as its header describes it.
NKDecimalDigits columnDigits(const QModelIndex& index)
{
    const QAbstractItemModel* model = index.model();
    if (!model)
        return NKDecimalDigits();
    const auto header = [model, &index](int role) {
        return model->headerData(index.column(), Qt::Horizontal, role).toString();
    };
    const QString type = header(NKItemRoles::TypeRole);
    if (type != QLatin1String("DECIMAL") && type != QLatin1String("UDECIMAL"))
        return NKDecimalDigits();
    return NKDecimalDigits::ofModifier(header(NKItemRoles::TypeModifierRole));
}

// A stored value as the editor would take it: zeros ending its decimals
// do not count ("150.5000" in an editor of 2 decimals).
QString withoutTrailingZeros(QString value)
{
    if (!value.contains(QLatin1Char('.')))
        return value;
    // Runs only when there is a point, so "100" keeps its zeros; "3.00" shrinks to "3." and then
    // loses the point too.
    while (value.endsWith(QLatin1Char('0')))
        value.chop(1);
    if (value.endsWith(QLatin1Char('.')))
        value.chop(1);
    return value;
}

// The largest value of the range that the column holds too.
QString largestShown(qint64 max, const NKDecimalDigits& digits)
{
    const QString whole = QString::number(max);
    // With a maximum of 1000000 and a column whose largest number is 999.99, the answer is 999.99.
    if (!digits.isBounded() || TKDouble(whole) <= TKDouble(digits.largest()))
        return whole;
    return digits.largest();
}

} // namespace

LKDouble::LKDouble(QObject* parent)
    : LKCellEditor(parent)
{
}

void LKDouble::setRange(quint64 min, quint64 max, uint decimals)
{
    m_min = min;
    m_max = max;
    m_decimals = decimals;
    m_rangeSet = true;
}

NKDoubleValidator* LKDouble::validatorFor(const QModelIndex& index, QObject* parent) const
{
    const NKDecimalDigits digits = columnDigits(index);
    // The stricter limit wins: 4 decimals set on the editor and 2 in the column give 2.
    const uint decimals = digits.isBounded() ? std::min(m_decimals, uint(digits.decimals())) : m_decimals;
    auto* validator = new NKDoubleValidator(signedBound(m_min), signedBound(m_max), decimals, parent);
    validator->setColumnDigits(digits);
    return validator;
}

QWidget* LKDouble::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    QLineEdit* editor = commitWhenFinished(new QLineEdit(parent));
    // The editor is the validator's parent, so both are destroyed together.
    editor->setValidator(validatorFor(index, editor));
    return editor;
}

void LKDouble::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    const auto* lineEdit = qobject_cast<QLineEdit*>(editor);
    if (!lineEdit)
        return;
    const QString text = lineEdit->text();
    // Validity is judged on the typed text, not on the "0.00" that may replace it in the next
    // step.
    markValidity(model, index, lineEdit->validator(), text);
    setCellText(model, index, holdsNoNumber(text) ? QStringLiteral("0.00") : text);
    markRowEdited(model, index);
}

QString LKDouble::refusal(const QModelIndex& index) const
{
    const QString value = cellValue(index).trimmed();
    if (value.isEmpty() || !m_rangeSet)
        return QString();
    // Created without a parent, so the unique_ptr is its sole owner and frees it on every return.
    const std::unique_ptr<NKDoubleValidator> validator(validatorFor(index, nullptr));
    // validate takes its arguments by non-const reference and may alter them, so it works on a
    // copy and the message quotes the original value.
    QString judged = withoutTrailingZeros(value);
    int position = judged.size();
    // The text as it stands: a comma written by code is no decimal point.
    if (!value.contains(QLatin1Char(',')) && validator->validate(judged, position) == QValidator::Acceptable)
        return QString();
    // The cell's value is filled in last, so a "%1" inside it is not taken for a placeholder.
    return tr("admite números de %1 a %2 con %3 decimales como máximo; tiene '%4'")
        .arg(QString::number(validator->min()), largestShown(validator->max(), validator->columnDigits()))
        .arg(validator->decimals())
        .arg(value);
}
