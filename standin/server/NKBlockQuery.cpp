/*
 * Builds the SQL text of a browse and runs nothing itself. picked() puts the LIMIT inside the pick
 * of records and hands that to selectOver(), while limited() and whole() start from the full
 * joined SELECT. reversed() supplies the mirrored order that lets picked() count from the nearer
 * end. The record query is held by reference, so it must outlive this object.
 */
#include "NKBlockQuery.h"

#include "NKRecordQuery.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

// The terms of an ORDER BY, split at the commas outside brackets and quotes.
QStringList terms(const QString& order)
{
    QStringList found;
    int depth = 0;
    QChar quote;
    int start = 0;
    // In "lower(a, b), c" the first comma sits at depth 1 and is kept, so the terms are "lower(a,
    // b)" and "c". A doubled quote inside a quoted text closes and reopens it at once, which
    // leaves the split unchanged.
    for (int i = 0; i < order.size(); ++i) {
        const QChar c = order.at(i);
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`')) {
            quote = c;
        } else if (c == QLatin1Char('(')) {
            ++depth;
        } else if (c == QLatin1Char(')')) {
            --depth;
        } else if (c == QLatin1Char(',') && depth == 0) {
            found.append(order.mid(start, i - start).trimmed());
            start = i + 1;
        }
    }
    found.append(order.mid(start).trimmed());
    return found;
}

} // namespace

NKBlockQuery::NKBlockQuery(const NKRecordQuery& records, const QString& where, const QString& order)
    : m_records(records)
    , m_where(where)
    , m_order(order)
{
}

QString NKBlockQuery::picked(qulonglong offset, qulonglong rows, qint64 visibles) const
{
    QString order = m_order;
    qulonglong first = offset;
    qulonglong count = rows;
    const qulonglong records = visibles > 0 ? qulonglong(visibles) : 0;
    const QString backwards = reversed(m_order);
    // A block past the middle is as far from the end as the end is from it.
    if (!backwards.isEmpty() && offset < records && offset > records / 2) {
        // With 95 records, offset 80 and 10 rows, end is 90, so the reversed order skips 5 and
        // takes 10. At offset 90 only 5 records remain: end is 95, nothing is skipped and 5 are
        // taken.
        const qulonglong end = records - offset < rows ? records : offset + rows;
        order = backwards;
        first = records - end;
        count = end - offset;
    }
    const QString block = QStringLiteral("%1%2 ORDER BY %3 LIMIT %4 OFFSET %5")
                              .arg(m_records.records(), condition(), order)
                              .arg(count)
                              .arg(first);
    // The outer ORDER BY puts a block picked backwards into the asked order again.
    return m_records.selectOver(block) + QStringLiteral(" ORDER BY ") + m_order;
}

QString NKBlockQuery::limited(qulonglong offset, qulonglong rows) const
{
    return whole() + QStringLiteral(" LIMIT %1 OFFSET %2").arg(rows).arg(offset);
}

QString NKBlockQuery::whole() const
{
    return m_records.select() + condition() + QStringLiteral(" ORDER BY ") + m_order;
}

QString NKBlockQuery::reversed(const QString& order)
{
    static const QRegularExpression direction(QStringLiteral("\\s+(ASC|DESC)$"),
                                              QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression nulls(QStringLiteral("\\bNULLS\\b"), QRegularExpression::CaseInsensitiveOption);
    QStringList backwards;
    for (const QString& term : terms(order)) {
        // One term that cannot be reversed empties the whole result, and picked() then walks
        // forwards from the start.
        if (term.isEmpty() || nulls.match(term).hasMatch())
            return QString();
        const QRegularExpressionMatch match = direction.match(term);
        if (!match.hasMatch())
            backwards.append(term + QLatin1String(" DESC"));
        else if (match.captured(1).compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0)
            backwards.append(term.left(match.capturedStart()));
        else
            backwards.append(term.left(match.capturedStart()) + QLatin1String(" DESC"));
    }
    return backwards.join(QLatin1String(", "));
}

QString NKBlockQuery::condition() const
{
    return m_where.isEmpty() ? QString() : QStringLiteral(" WHERE (%1)").arg(m_where);
}
