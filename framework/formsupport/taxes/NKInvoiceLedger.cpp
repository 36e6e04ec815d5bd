/*
 * Works out the taxes of an invoice and tidies the texts that travel with it, keeping no state
 * between calls. Percents come from the taxes configuration through the asking form, and the
 * caller hands them on with the amounts. purchase() derives the net and leaves the country's rule
 * to taxes(), which also serves a caller that already has a net; onTop() takes no country.
 */
#include "NKInvoiceLedger.h"

#include "NKComponentBase.h"

#include <QRegularExpression>

namespace {

const QString taxesConfigForm = QStringLiteral("FormTaxesConfig");
const QString secondRateCountry = QStringLiteral("176");

const TKDouble hundred(100.0);
constexpr int minimumQrFields = 7;

} // namespace

TKDouble NKInvoiceLedger::amount(const QString& text)
{
    return TKDouble::readableOrZero(text.trimmed());
}

TKDouble NKInvoiceLedger::vatPercent(NKComponentBase& asker)
{
    return amount(asker.processRequest(taxesConfigForm, QStringLiteral("VATPercent"), QVariant()).toString());
}

TKDouble NKInvoiceLedger::secondRatePercent(NKComponentBase& asker, const QString& country)
{
    // The configuration is asked only for the country with a second rate; elsewhere no request is
    // sent.
    if (country != secondRateCountry)
        return TKDouble(0.0);
    return amount(asker.processRequest(taxesConfigForm, QStringLiteral("ITPercent"), QVariant()).toString());
}

NKInvoiceLedger::Amounts NKInvoiceLedger::purchase(const QString& country, const TKDouble& gross,
                                                   const TKDouble& excise, const TKDouble& exempt,
                                                   const TKDouble& alternative,
                                                   const TKDouble& rate,
                                                   const TKDouble& secondRate)
{
    // The alternative leaves the net because it is taxed apart: gross 1000, exempt 100, excise 50
    // and alternative 200 give a net of 650.
    return taxes(country, gross - exempt - excise - alternative, alternative, rate, secondRate);
}

NKInvoiceLedger::Amounts NKInvoiceLedger::taxes(const QString& country, const TKDouble& net,
                                                const TKDouble& alternative, const TKDouble& rate,
                                                const TKDouble& secondRate)
{
    Amounts amounts;
    amounts.net = net;
    // Both taxes start at zero, so a country that matches neither branch below gets a net and no
    // tax.
    amounts.tax = TKDouble(0.0);
    amounts.alternativeTax = TKDouble(0.0);
    if (country == QLatin1String("1")) {
        amounts.tax = net * (rate / hundred);
    } else if (country == QLatin1String("176")) {
        amounts.tax = taxContained(net, rate);
        amounts.alternativeTax = taxContained(alternative, secondRate);
    }
    return amounts;
}

NKInvoiceLedger::Amounts NKInvoiceLedger::onTop(const TKDouble& gross, const TKDouble& excise,
                                                const TKDouble& exempt, const TKDouble& rate)
{
    Amounts amounts;
    amounts.net = gross - exempt - excise;
    amounts.tax = amounts.net * rate / hundred;
    amounts.alternativeTax = TKDouble(0.0);
    return amounts;
}

TKDouble NKInvoiceLedger::taxContained(const TKDouble& amount, const TKDouble& rate)
{
    // An amount with its tax inside is (100 + rate) percent of its base: 113 at 13 percent gives
    // 113 * 0.13 / 1.13 = 13. A rate of -100 would make the divisor zero.
    const TKDouble divisor = TKDouble(1.0) + rate / hundred;
    if (divisor == TKDouble(0.0))
        return TKDouble(0.0);
    return (rate / hundred * amount) / divisor;
}

QString NKInvoiceLedger::normalisedControlCode(const QString& text)
{
    static const QRegularExpression notHex(QStringLiteral("[^A-F0-9]"));
    // Dashes and blanks go as well, so a code already normalised comes out unchanged.
    const QString digits = text.simplified().toUpper().remove(notHex);
    QStringList pairs;
    // With an odd count of digits the last group is a single one, since mid() stops at the end of
    // the text.
    for (int at = 0; at < digits.size(); at += 2)
        pairs << digits.mid(at, 2);
    return pairs.join(QLatin1Char('-'));
}

QStringList NKInvoiceLedger::qrFields(const QString& text)
{
    QString separator;
    // The loop runs to its end on purpose: the last candidate found wins, which puts "|" before
    // the other two.
    for (const QChar candidate : {QChar(0x00BA), QChar(0x0060), QChar('|')}) {
        if (text.contains(candidate))
            separator = candidate;
    }
    if (separator.isEmpty())
        return QStringList();
    // Empty fields are kept so that each later field stays at its position.
    const QStringList fields = text.split(separator, Qt::KeepEmptyParts);
    return fields.size() < minimumQrFields ? QStringList() : fields;
}

QString NKInvoiceLedger::statusCode(SalesStatus status)
{
    return QString::number(static_cast<int>(status));
}

bool NKInvoiceLedger::mayBeDeclaredLost(const QString& statusCode)
{
    return statusCode == NKInvoiceLedger::statusCode(SalesStatus::Issued)
        || statusCode == NKInvoiceLedger::statusCode(SalesStatus::IssuedByHand);
}

QString NKInvoiceLedger::nextNumber(const QString& number)
{
    bool isNumber = false;
    // A number too large for 64 bits fails to convert and also gives "1". Leading zeros are lost:
    // "0041" gives "42".
    const qint64 value = number.toLongLong(&isNumber, 10);
    return QString::number((isNumber ? value : 0) + 1);
}
