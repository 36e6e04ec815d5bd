#ifndef NKDECIMALVALIDATOR_H
#define NKDECIMALVALIDATOR_H

#include "DolvanToolsGlobal.h"
#include "NKDecimalDigits.h"

#include <QRegularExpressionValidator>

// The validator of a DECIMAL or UDECIMAL column: digits with an optional
// decimal part and, where the column is signed, a leading minus sign; or
// the column's own pattern. The comma is taken as the decimal point as it
// is typed (the field then shows a point), and a digit the column cannot
// hold, by its type modifier's integer digits and decimals, cannot be typed.
class DOLVAN_TOOLS_EXPORT NKDecimalValidator : public QRegularExpressionValidator
{
    Q_OBJECT

public:
    // The plain number pattern, signed or not.
    NKDecimalValidator(bool signedColumn, const NKDecimalDigits& digits, QObject* parent = nullptr);
    // The column's own pattern.
    NKDecimalValidator(const QString& pattern, const NKDecimalDigits& digits, QObject* parent = nullptr);

    const NKDecimalDigits& digits() const { return m_digits; }

    State validate(QString& input, int& pos) const override;

private:
    NKDecimalDigits m_digits;
};

#endif // NKDECIMALVALIDATOR_H
