/*
 * Works on the text of the fields themselves: each figure is read through NKDecimalText, so a
 * blank or unreadable one counts as 0, worked out by NKNoteAmounts and written back. showTotals
 * reads the discount amounts that the other two methods write, so it has to run after them.
 */
#include "NKDiscountFields.h"

#include "DKLineField.h"
#include "NKDecimalText.h"
#include "NKNoteAmounts.h"
#include "TKDouble.h"

namespace {

const QString invalidStyle = QStringLiteral("background-color: #ECDCD8");
const QString validStyle = QStringLiteral("background-color: #D8E2EC");

TKDouble amount(const QLineEdit* field)
{
    return NKDecimalText::value(field->text());
}

} // namespace

NKDiscountFields::NKDiscountFields(const Fields& fields, int decimals)
    : _fields(fields)
    , _decimals(decimals)
{
}

void NKDiscountFields::amountsFromPercents() const
{
    const TKDouble gross = amount(_fields.gross);
    _fields.globalAmount->setText(NKNoteAmounts::share(amount(_fields.globalPercent), gross).toQString(_decimals));
    _fields.partialAmount->setText(NKNoteAmounts::share(amount(_fields.partialPercent), gross).toQString(_decimals));
}

void NKDiscountFields::takeGlobalPercent() const
{
    const NKNoteAmounts::GlobalShare share = NKNoteAmounts::globalShare(amount(_fields.globalPercent));
    // An empty shownPercent leaves the typed text as it is.
    if (!share.shownPercent.isEmpty())
        _fields.globalPercent->setText(share.shownPercent);
    // The share is a factor, not a percent: a gross total of 200 and a share of 0.1 give 20.
    _fields.globalAmount->setText((amount(_fields.gross) * share.share).toQString(_decimals));
}

void NKDiscountFields::showTotals() const
{
    const NKNoteAmounts::Totals totals =
        NKNoteAmounts::totals(amount(_fields.gross), amount(_fields.globalAmount), amount(_fields.partialAmount));
    _fields.partialPercent->setText(totals.partialPercent.toQString(_decimals));
    _fields.net->setText(totals.net.toQString(_decimals));
    // A net total of exactly 0 still counts as valid.
    const bool negative = totals.net < TKDouble(0.0);
    _fields.globalPercent->setStatus(!negative);
    _fields.net->setStatus(!negative);
    _fields.globalAmount->setStyleSheet(negative ? invalidStyle : validStyle);
}
