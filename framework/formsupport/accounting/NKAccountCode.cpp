/*
 * Works out the structure of account codes from a list of digits per level: reading that list, the
 * numeric limits of a code, whether each segment is filled, and the codes of the parent levels.
 */
#include "NKAccountCode.h"

#include "NKMath.h"

#include <algorithm>

QList<int> NKAccountCode::levelsOfFormat(const QString& format)
{
    QList<int> levels;
    // Splitting an empty text still yields one empty part, which would count as a level of 0
    // digits.
    if (format.isEmpty())
        return levels;
    for (const QString& part : format.split(QLatin1Char('.')))
        levels << qMax(0, part.toInt());
    return levels;
}

QVariantMap NKAccountCode::levelDigitsOfFormat(const QString& format)
{
    QVariantMap levelDigits;
    if (format.isEmpty())
        return levelDigits;
    const QStringList parts = format.split(QLatin1Char('.'));
    for (int level = 0; level < parts.size(); ++level)
        levelDigits.insert(QString::number(level), parts.at(level));
    return levelDigits;
}

QList<int> NKAccountCode::levelsOfMap(const QVariantMap& levelDigits)
{
    QList<QPair<int, int>> numbered;
    for (auto it = levelDigits.cbegin(); it != levelDigits.cend(); ++it)
        numbered << qMakePair(it.key().toInt(), qMax(0, it.value().toInt()));
    // The map iterates its keys as text, 0, 1, 10, 2, so the pairs are sorted by their number.
    std::sort(numbered.begin(), numbered.end());
    QList<int> levels;
    for (const auto& level : qAsConst(numbered))
        levels << level.second;
    return levels;
}

int NKAccountCode::totalDigits(const QList<int>& levels)
{
    int total = 0;
    for (int digits : levels)
        total += digits;
    return total;
}

quint64 NKAccountCode::lowestCode(int totalDigits)
{
    // 10^19 is the largest power of ten a 64-bit number holds.
    if (totalDigits < 1 || totalDigits > 19)
        return 0;
    // For 3 digits this is 10 to the power of 2, 100; highestCode takes 10 to the power of 3 less
    // 1, 999.
    return NKMath::uexp(10, quint64(totalDigits - 1));
}

quint64 NKAccountCode::highestCode(int totalDigits)
{
    if (totalDigits < 1 || totalDigits > 19)
        return 0;
    return NKMath::uexp(10, quint64(totalDigits)) - 1;
}

bool NKAccountCode::hasEmptySegment(const QString& code, const QList<int>& levels)
{
    int position = 0;
    for (int digits : levels) {
        const QString segment = code.mid(position, digits);
        // A level of 0 digits yields an empty segment and so counts as empty, which means no code
        // is proper under such a structure. In 101 with levels 1.1.1 the middle segment is the one
        // found.
        if (segment.isEmpty() || segment == QString(digits, QLatin1Char('0')))
            return true;
        position += digits;
    }
    return false;
}

bool NKAccountCode::isProper(const QString& code, const QList<int>& levels)
{
    const int total = totalDigits(levels);
    // The length is tested first, because a segment cut short by the end of the code need not
    // equal a full run of zeros.
    return total > 0 && code.size() == total && !hasEmptySegment(code, levels);
}

QStringList NKAccountCode::levelCodes(const QString& code, const QList<int>& levels)
{
    const int total = totalDigits(levels);
    QStringList codes;
    if (total == 0 || code.size() != total)
        return codes;
    int position = 0;
    for (int digits : levels) {
        position += digits;
        // For 1234 with levels 1.1.2 this gives 1000, 1200 and 1234.
        codes << code.left(position) + QString(total - position, QLatin1Char('0'));
    }
    return codes;
}
