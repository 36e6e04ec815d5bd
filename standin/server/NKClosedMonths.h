#ifndef NKCLOSEDMONTHS_H
#define NKCLOSEDMONTHS_H

#include "DolvanStandinServerGlobal.h"

#include <QString>
#include <QVariant>

class NKActionContext;
class NKColumnInfo;
class NKTableInfo;

// The fiscal months of the ledger module (actFiscalMonth: a year, a month
// and whether it is open) as the writes of a table that names the column
// dating its records (sysTable.fldDateColumn) meet them: a record is not
// inserted into a closed month, nor is one dated there edited, moved out,
// annulled, restored or deleted, whatever the client last read; the
// refusal names the month. A record the table's exemption holds for
// (sysTable.fldDateExemption) is not bound to its month. A month without
// an enabled record of its own, a database without those months and a
// table that names no date column take every write.
class DOLVAN_STANDIN_SERVER_EXPORT NKClosedMonths
{
public:
    static const QString MonthTable;

    NKClosedMonths(NKActionContext& context, const NKTableInfo& table);

    // Whether the table's records are dated.
    bool applies() const { return m_dateColumn != nullptr; }
    // False, with the reason in `error`, when the record `key` as it is
    // stored now is bound to a closed month. A write asks before it
    // changes or removes the record, and after it stores it.
    bool allowsRecord(const QVariant& key, QString* error) const;

private:
    // The same for a record dated `date`.
    bool allowsDate(const QVariant& date, QString* error) const;

    NKActionContext& m_context;
    const NKTableInfo& m_table;
    const NKColumnInfo* m_dateColumn = nullptr;
};

#endif // NKCLOSEDMONTHS_H
