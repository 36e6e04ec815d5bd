/*
 * Rewrites the typed code into its normal form on each validation and puts the cursor back by
 * counting hexadecimal digits, since dashes may appear or vanish.
 */
#include "NKControlCodeValidator.h"

#include "NKInvoiceLedger.h"

namespace {

bool isHexDigit(QChar character)
{
    const QChar upper = character.toUpper();
    return (upper >= QLatin1Char('0') && upper <= QLatin1Char('9'))
        || (upper >= QLatin1Char('A') && upper <= QLatin1Char('F'));
}

// The place in code after its first digits hexadecimal digits.
int placeAfterDigits(const QString& code, int digits)
{
    int place = 0;
    // In "7B-0F" two digits end at place 2, before the dash, and three end at place 4.
    for (int seen = 0; place < code.size() && seen < digits; ++place) {
        if (code.at(place) != QLatin1Char('-'))
            ++seen;
    }
    return place;
}

} // namespace

NKControlCodeValidator::NKControlCodeValidator(QObject* parent)
    : QValidator(parent)
{
}

QValidator::State NKControlCodeValidator::validate(QString& input, int& position) const
{
    // Counted before the rewrite, while position still refers to the old text.
    int digitsBefore = 0;
    for (int at = 0; at < position && at < input.size(); ++at) {
        if (isHexDigit(input.at(at)))
            ++digitsBefore;
    }
    input = NKInvoiceLedger::normalisedControlCode(input);
    position = placeAfterDigits(input, digitsBefore);
    return input.isEmpty() ? Intermediate : Acceptable;
}
