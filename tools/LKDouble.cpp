#include "LKDouble.h"

#include "NKDoubleValidator.h"

#include <QLineEdit>

#include <algorithm>
#include <limits>

namespace {

qint64 signedBound(quint64 bound)
{
    return qint64(std::min<quint64>(bound, std::numeric_limits<qint64>::max()));
}

// What is stored for a cell left without a number.
bool holdsNoNumber(const QString& text)
{
    const QString simplified = text.simplified();
    return simplified.isEmpty() || simplified == QLatin1String("-") || simplified == QLatin1String(".");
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
}

QWidget* LKDouble::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const
{
    QLineEdit* editor = commitWhenFinished(new QLineEdit(parent));
    editor->setValidator(new NKDoubleValidator(signedBound(m_min), signedBound(m_max), m_decimals, editor));
    return editor;
}

void LKDouble::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    const auto* lineEdit = qobject_cast<QLineEdit*>(editor);
    if (!lineEdit)
        return;
    const QString text = lineEdit->text();
    markValidity(model, index, lineEdit->validator(), text);
    setCellText(model, index, holdsNoNumber(text) ? QStringLiteral("0.00") : text);
    markRowEdited(model, index);
}
