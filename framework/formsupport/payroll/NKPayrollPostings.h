#ifndef NKPAYROLLPOSTINGS_H
#define NKPAYROLLPOSTINGS_H

#include "DolvanClientBaseObjectsGlobal.h"

#include "TKDouble.h"

#include <QMap>
#include <QString>

// What the salary lines of one payroll post: the entry's amounts by account
// key ("code-name"; a debit positive, a credit negative), the fixed
// discounts and contributions owed by concept key ("concept-company"), the
// provisions by concept, the net pay of all the lines, and the keys of the
// monthly sheets the lines were computed from, by the sheet's form.
struct DOLVAN_FRAMEWORK_EXPORT NKPayrollPostings
{
    QMap<QString, QString> accounts;
    QMap<QString, QString> fixedDiscounts;
    QMap<QString, QString> bonus;
    QMap<QString, QString> secondBonus;
    QMap<QString, QString> prima;
    TKDouble netTotal;
    QMap<QString, QStringList> sheets;

    void clear();
    // The sheets of that form a line read, each kept once.
    void addSheets(const QString& form, const QStringList& keys);
    // The amount added to (or, negative, taken from) the key's amount, an
    // absent key counting 0, kept as text with that many decimals.
    static void add(QMap<QString, QString>& map, const QString& key, const TKDouble& amount, int decimals = 2);
    static void subtract(QMap<QString, QString>& map, const QString& key, const TKDouble& amount, int decimals = 2);
    // The text with that many decimals read back.
    static TKDouble rounded(const TKDouble& amount, int decimals = 2);
};

#endif // NKPAYROLLPOSTINGS_H
