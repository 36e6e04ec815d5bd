/*
 * Reformats a control code as it is typed while keeping the cursor by the same digit. validate()
 * counts the hexadecimal digits before the cursor, normalises the text, then finds the place after
 * that many digits.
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

bool isSeparator(QChar character)
{
    return character == QLatin1Char('-') || character.isSpace();
}

// The place in code after its first digits hexadecimal digits.
int placeAfterDigits(const QString& code, int digits)
{
    // Dashes are passed over uncounted: in "AB-12", three digits give place 4, and two give place
    // 2, before the dash. A code with too few digits gives its end.
    int place = 0;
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
    int digitsBefore = 0;
    for (int at = 0; at < input.size(); ++at) {
        const QChar character = input.at(at);
        // Rejected before anything is rewritten, so text and cursor stay as they were.
        if (!isHexDigit(character) && !isSeparator(character))
            return Invalid;
        if (at < position && isHexDigit(character))
            ++digitsBefore;
    }
    input = NKInvoiceLedger::normalisedControlCode(input);
    position = placeAfterDigits(input, digitsBefore);
    return input.isEmpty() ? Intermediate : Acceptable;
}

void NKControlCodeValidator::fixup(QString& input) const
{
    input = NKInvoiceLedger::normalisedControlCode(input);
}
