#ifndef FORMPERSONEMPLOYEEINFO_H
#define FORMPERSONEMPLOYEEINFO_H

#include <QString>
#include <QStringList>

#include <functional>

// The query behind the person form's "GetEmployeesInfo": every active
// employee joined to its city, branch, job, hiring movement, marital status
// and fourteen expense concepts with their accounts, and the reading of its
// answer rows into the lists that personnel and payroll forms use. A second
// query finds the employees those joins leave out because an expense
// concept of theirs names no account of the chart, so that they are named.
//
// The query's tables go by aliases: T1 the person form's table, T2 to T6
// the tables of the city, branch, job, employee-movement and marital-status
// forms, then per expense concept an odd alias for the concepts' table and
// the next even one for the accounts' table (T7/T8 ... T33/T34).
class FormPersonEmployeeInfo
{
public:
    // The column that the form behind an alias (1 to 6) names for a request
    // such as "FLDKey".
    using ColumnOf = std::function<QString(int alias, const QString& request)>;

    // Values in a row of the answer, and texts in the list of one employee.
    static constexpr int RowValues = 61;
    static constexpr int EntryValues = 58;

    // formTables: the tables of aliases T1 to T6, in order.
    FormPersonEmployeeInfo(const QStringList& formTables, const QString& conceptTable,
                           const QString& accountTable, ColumnOf columnOf);

    QString tables() const;
    QString fields() const;
    // The joins and the employee and active flags; with a branch key, only
    // that branch's employees (the key written as a string literal).
    QString condition(const QString& branchKey) const;

    // The employees of the same condition whose expense concept names an
    // account the chart does not hold, or none: one row per employee and
    // such concept.
    QString unbookedFields() const;
    QString unbookedTables() const;
    QString unbookedCondition(const QString& branchKey) const;

    // An employee left out for one of its expense concepts.
    struct Unbooked {
        QString name;
        QString key;
        QString concept;
        QString conceptName;
        // Empty when the concept names no account.
        QString account;
    };
    // One answer row of the unbooked query; false for a row that does not
    // hold its seven values.
    static bool readUnbooked(const QString& row, Unbooked* unbooked);

    // The condition before its twelve placeholders are filled.
    static QString conditionTemplate();
    // The employee of one answer row: its key and its list of EntryValues
    // texts. False for a row that does not hold RowValues values.
    static bool readRow(const QString& row, QString* key, QStringList* entry);

private:
    QString column(int alias, const QString& request) const;
    // The person's name parts and key, the first four values of each query.
    QStringList nameAndKey() const;
    // " AND" the person's branch when a key is given, else nothing.
    QString branchCondition(const QString& branchKey) const;

    QStringList _formTables;
    QString _conceptTable;
    QString _accountTable;
    ColumnOf _columnOf;
};

#endif // FORMPERSONEMPLOYEEINFO_H
