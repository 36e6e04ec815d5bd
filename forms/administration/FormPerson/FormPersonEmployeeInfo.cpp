/*
 * Builds the SQL text of two related queries on persons and splits their '|'-separated answer rows
 * back into values; it runs no query itself. Each query is handed out as tables, fields and
 * condition, and within a query the three texts must agree on the alias numbers. Many column names
 * come from the callback given to the constructor, the others are written out here. The readers
 * take values by position, so the order of the fields binds the two halves together.
 */
#include "FormPersonEmployeeInfo.h"

#include "NKSqlLiteral.h"

namespace {

// The values are the numbers in T1 to T6, and each minus one is the index of its table in
// _formTables.
enum Alias { Person = 1, City, Branch, Job, Movement, MaritalStatus };
// Must equal the last enumerator, since the concepts' aliases start right after it.
constexpr int FormAliases = 6;

// The person's expense-concept columns, in the order of the query.
const QStringList expenseConcepts = {
    QStringLiteral("codWagesExpenseConcept"),
    QStringLiteral("codSecondBonusExpenseConcept"),
    QStringLiteral("codBonusExpenseConcept"),
    QStringLiteral("codCompensationExpenseConcept"),
    QStringLiteral("codEmployerContributionsExpenseConcept"),
    QStringLiteral("codSalaryReimbursementExpenseConcept"),
    QStringLiteral("codExtraHoursExpenseConcept"),
    QStringLiteral("codChargeHoursExpenseConcept"),
    QStringLiteral("codSundayHoursExpenseConcept"),
    QStringLiteral("codExtraordinaryHoursExpenseConcept"),
    QStringLiteral("codHolidayHoursExpenseConcept"),
    QStringLiteral("codSeniorityExpenseConcept"),
    QStringLiteral("codSpecialExpenseConcept"),
    QStringLiteral("codPrimaExpenseConcept"),
};

// The aliases of the k-th concept's table and of its account's (k from 0).
int conceptAlias(int k)
{
    // Each concept takes two aliases: k = 0 gives 7 with its account at 8, and the last, k = 13,
    // gives 33 and 34.
    return FormAliases + 1 + 2 * k;
}

QString aliased(int alias, const QString& column)
{
    return QStringLiteral("T%1.%2").arg(alias).arg(column);
}

// The values before the first name's part of an entry: the name parts,
// then the person's key.
constexpr int NameParts = 3;
constexpr int KeyValue = 3;
constexpr int FirstDataValue = 4;
// An unbooked row: the name parts, the key, the concept, its name, its account.
constexpr int UnbookedValues = FirstDataValue + 3;

} // namespace

FormPersonEmployeeInfo::FormPersonEmployeeInfo(const QStringList& formTables,
                                               const QString& conceptTable,
                                               const QString& accountTable, ColumnOf columnOf)
    : _formTables(formTables)
    , _conceptTable(conceptTable)
    , _accountTable(accountTable)
    , _columnOf(std::move(columnOf))
{
}

// The callback must be set, as calling an empty std::function throws. The name it returns is
// prefixed with the alias, so a city column starts with "T2.".
QString FormPersonEmployeeInfo::column(int alias, const QString& request) const
{
    return aliased(alias, _columnOf(alias, request));
}

QString FormPersonEmployeeInfo::tables() const
{
    QStringList tables;
    // The list must hold six tables: value() yields an empty string past its end, which would
    // leave an alias without a table name.
    for (int alias = Person; alias <= FormAliases; ++alias)
        tables << QStringLiteral("%1 AS T%2").arg(_formTables.value(alias - 1)).arg(alias);
    // Both tables are joined anew for each concept, because a person's fourteen concepts can each
    // lead to a different row.
    for (int k = 0; k < expenseConcepts.size(); ++k) {
        tables << QStringLiteral("%1 AS T%2").arg(_conceptTable).arg(conceptAlias(k));
        tables << QStringLiteral("%1 AS T%2").arg(_accountTable).arg(conceptAlias(k) + 1);
    }
    return tables.join(QLatin1Char(','));
}

QString FormPersonEmployeeInfo::fields() const
{
    const QString key = QStringLiteral("FLDKey");
    const QString name = QStringLiteral("FLDName");
    QStringList fields = nameAndKey();
    // readRow joins the name and takes out the key, so the first field here, the city's key, lands
    // at index 1 of an employee's list. Adding or removing a field shifts those after it and has
    // to be matched in RowValues and EntryValues.
    fields << QStringList{
        column(City, key),
        column(City, name),
        column(Branch, key),
        column(Branch, name),
        column(Job, key),
        column(Job, name),
        column(Person, QStringLiteral("FLDHealthFundCode")),
        column(Movement, QStringLiteral("FLDDocumentNumber")),
        column(Person, QStringLiteral("FLDHiringDate")),
        column(MaritalStatus, key),
        column(MaritalStatus, name),
        aliased(Person, QStringLiteral("codGender")),
        aliased(Person, QStringLiteral("fldMinimumUnit")),
        aliased(Person, QStringLiteral("fldBasicSalary")),
        aliased(Person, QStringLiteral("fldAccumulatedVAT")),
    };
    // Three values per concept make 4 + 15 + 14 * 3 = 61, which is RowValues. In an employee's
    // list concept k starts at index 16 + 3 * k, so the last one fills 55 to 57.
    for (int k = 0; k < expenseConcepts.size(); ++k) {
        fields << aliased(Person, expenseConcepts.at(k))
               << aliased(conceptAlias(k), QStringLiteral("codAccount"))
               << aliased(conceptAlias(k) + 1, QStringLiteral("fldName"));
    }
    return fields.join(QLatin1Char(','));
}

QStringList FormPersonEmployeeInfo::nameAndKey() const
{
    // NameParts, KeyValue and FirstDataValue describe this order, and both readers rely on it.
    return {column(Person, QStringLiteral("FLDFirstName")), column(Person, QStringLiteral("FLDLastName")),
            column(Person, QStringLiteral("FLDMiddleName")), column(Person, QStringLiteral("FLDKey"))};
}

QString FormPersonEmployeeInfo::unbookedFields() const
{
    return (nameAndKey() + QStringList{QStringLiteral("T2.pkyExpensesConcept"), QStringLiteral("T2.fldName"),
                                       QStringLiteral("T2.codAccount")})
        .join(QLatin1Char(','));
}

QString FormPersonEmployeeInfo::unbookedTables() const
{
    // In this query T2 is the concepts' table, not the city's as in the Alias numbering.
    return QStringLiteral("%1 AS T1,%2 AS T2").arg(_formTables.value(Person - 1), _conceptTable);
}

QString FormPersonEmployeeInfo::unbookedCondition(const QString& branchKey) const
{
    QStringList concepts;
    for (const QString& concept : expenseConcepts)
        concepts << aliased(Person, concept);
    // IN matches a concept once even when several of the person's columns name it, so it gives one
    // row. NOT EXISTS also holds for a null codAccount, because the comparison then finds no
    // account.
    return QStringLiteral("%1 = 1 AND %2 = 1 AND T2.pkyExpensesConcept IN (%3) AND NOT EXISTS "
                          "(SELECT 1 FROM %4 AS T3 WHERE T3.pkyAccount = T2.codAccount) ")
               .arg(column(Person, QStringLiteral("FLDIsEmployee")), column(Person, QStringLiteral("FLDActive")),
                    concepts.join(QLatin1Char(',')), _accountTable)
        + branchCondition(branchKey);
}

bool FormPersonEmployeeInfo::readUnbooked(const QString& row, Unbooked* unbooked)
{
    const QStringList values = row.split(QLatin1Char('|'));
    // A '|' inside a name yields more than seven pieces; such a row is refused before anything is
    // written to unbooked.
    if (values.size() != UnbookedValues)
        return false;
    unbooked->name = values.mid(0, NameParts).join(QLatin1Char(' '));
    unbooked->key = values.at(KeyValue);
    unbooked->concept = values.at(FirstDataValue);
    unbooked->conceptName = values.at(FirstDataValue + 1);
    // Trimming turns an account of blanks into the empty text that means no account.
    unbooked->account = values.at(FirstDataValue + 2).trimmed();
    return true;
}

QString FormPersonEmployeeInfo::branchCondition(const QString& branchKey) const
{
    if (branchKey.isEmpty())
        return QString();
    // The text starts with AND, so it can only follow a condition that ends in a space, as both
    // callers provide.
    return QStringLiteral("AND %1 = %2")
        .arg(column(Person, QStringLiteral("FLDBranch")), NKSqlLiteral::quoted(branchKey));
}

// These are inner joins: a person without a match in even one of them drops out of the answer.
QString FormPersonEmployeeInfo::conditionTemplate()
{
    QString text = QStringLiteral("%1 = %2 AND %3 = %4 AND %5 = %6 AND %7 = %8 AND %9 = %10 "
                                  "AND %11 = 1 AND %12 = 1");
    for (int k = 0; k < expenseConcepts.size(); ++k) {
        const int conceptTable = conceptAlias(k);
        // The placeholders of this piece are filled before it is appended, so they cannot mix with
        // the twelve still open in the text. For k = 0 it links T1.codWagesExpenseConcept to T7
        // and T7.codAccount to T8.
        text += QStringLiteral(" AND T1.%1 = T%2.pkyExpensesConcept AND T%2.codAccount = "
                               "T%3.pkyAccount")
                    .arg(expenseConcepts.at(k))
                    .arg(conceptTable)
                    .arg(conceptTable + 1);
    }
    return text + QLatin1Char(' ');
}

QString FormPersonEmployeeInfo::condition(const QString& branchKey) const
{
    const QString key = QStringLiteral("FLDKey");
    // Each value fills the lowest placeholder left; column names hold no "%".
    QString text = conditionTemplate()
                       .arg(column(Person, QStringLiteral("FLDCityLocation")), column(City, key))
                       .arg(column(Person, QStringLiteral("FLDBranch")), column(Branch, key))
                       .arg(column(Person, QStringLiteral("FLDJob")), column(Job, key))
                       .arg(column(Person, QStringLiteral("FLDDocumentNumber")),
                            column(Movement, key))
                       .arg(column(Person, QStringLiteral("FLDMaritalStatus")),
                            column(MaritalStatus, key))
                       .arg(column(Person, QStringLiteral("FLDIsEmployee")))
                       .arg(column(Person, QStringLiteral("FLDActive")));
    // Appended after the last arg call, so a "%1" inside a branch key is not taken for a
    // placeholder.
    return text + branchCondition(branchKey);
}

bool FormPersonEmployeeInfo::readRow(const QString& row, QString* key, QStringList* entry)
{
    const QStringList values = row.split(QLatin1Char('|'));
    // On a wrong count key and entry keep what they held. Otherwise the name parts become one text
    // and the 57 values after the key follow it, 58 in all.
    if (values.size() != RowValues)
        return false;
    *key = values.at(KeyValue);
    *entry = QStringList{values.mid(0, NameParts).join(QLatin1Char(' '))} + values.mid(FirstDataValue);
    return true;
}
