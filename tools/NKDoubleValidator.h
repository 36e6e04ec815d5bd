#ifndef NKDOUBLEVALIDATOR_H
#define NKDOUBLEVALIDATOR_H

#include "DolvanToolsGlobal.h"
#include "NKDecimalDigits.h"
#include "TKDouble.h"

#include <QRegularExpression>
#include <QValidator>

// Decimal numbers with at most the given number of decimals (none at all for
// 0) between two whole-number bounds. The point is the separator; a comma is
// taken as the point as it is typed. A value out of range cannot be typed,
// unless typing more digits can still bring it into range (5 while the range
// starts at 10), nor one with more digits than its column holds.
class DOLVAN_TOOLS_EXPORT NKDoubleValidator : public QValidator
{
    Q_OBJECT

public:
    NKDoubleValidator(qint64 min, qint64 max, uint decimals, QObject* parent = nullptr);

    qint64 min() const;
    qint64 max() const;
    uint decimals() const;
    // Changes the bounds; the number of decimals stays.
    void setRange(qint64 min, qint64 max);
    // The digits of the column the number goes to (unbounded by default).
    const NKDecimalDigits& columnDigits() const { return m_columnDigits; }
    void setColumnDigits(const NKDecimalDigits& digits) { m_columnDigits = digits; }

    State validate(QString& input, int& pos) const override;

private:
    uint m_decimals;
    qint64 m_min;
    qint64 m_max;
    // The bounds as the numbers typed are compared with, read once a range.
    TKDouble m_least;
    TKDouble m_most;
    NKDecimalDigits m_columnDigits;
    QRegularExpression m_pattern;
};

#endif // NKDOUBLEVALIDATOR_H
