/*
 * Composes, as text, the SQL that finds foreign-currency documents and the entry lines they
 * produced. Each query takes its table and column names through a Reader, which keeps the first
 * bad name and lets the building run on; the finished text is given out only if the Reader is
 * still complete. countQuery merges one count per module into a single statement whose row
 * position identifies the module. moduleQuery combines an account filter, an amount expression and
 * the period test for one module. Both return the field, table and condition parts separately, and
 * nothing here runs a query.
 */
#include "ExchangeDifferenceQueries.h"

#include "NKSaveValue.h"
#include "NKSqlLiteral.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>

namespace {

const QString dateFormat = QStringLiteral("yyyy-MM-dd");
const QString tableRequest = QStringLiteral("dbTable");
const QString entryLinesForm = QStringLiteral("FormAccountEntryDetail");
const QString bankAccountsForm = QStringLiteral("FormBankDetail");
const QString ratesForm = QStringLiteral("FormExchangeRateDetail");
const QString receivableConceptForm = QStringLiteral("FormAccountsReceivableConcept");
const QString payableConceptForm = QStringLiteral("FormAccountsPayableConcept");

// request is the name under which a query is sent and its answer recognised, so it must differ
// between modules. messageName is only for texts shown to the user and may differ from it, as in
// "SELAccRec" and "SELAcrRec".
struct ModuleInfo {
    const char* form;
    const char* request;
    const char* messageName;
};

// Indexed directly by the Module value, so the rows must stay in the order of the enum. A row
// moved here alone would pair a module with another one's form and request name.
const ModuleInfo modules[ExchangeDifferenceQueries::ModuleCount] = {
    {"FormPettyCashMovement", "SELPtcMov", "SELPtcMov"},
    {"FormBankMovement", "SELBankMov", "SELBankMov"},
    {"FormAccountsReceivable", "SELAccRec", "SELAcrRec"},
    {"FormAccountsPayable", "SELAccPay", "SELAcrPay"},
    {"FormEarlyPayment", "SELEarlyPay", "SELEarlyPay"},
    {"FormEarlyCollection", "SELEarlyCol", "SELEarlyCol"},
    {"FormCollection", "SELCollection", "SELCollection"},
    {"FormPayment", "SELPayment", "SELPayment"},
    {"FormPayrollExpenses", "SELPayExp", "SELPayExp"},
    {"FormCheckDeposit", "SELChkDep", "SELChkDep"},
    {"FormSalesNote", "SELSlsNote", "SELSlsNote"},
};

QString translated(const char* text)
{
    // The helpers here are not members of a QObject class with its own tr(), so the translation
    // context is named explicitly. Changing it would detach the existing translations.
    return QCoreApplication::translate("ExchangeDifferenceQueries", text);
}

// Expense sheets and sales notes are counted whoever made them.
bool countsOwnDocumentsOnly(int module)
{
    return module != ExchangeDifferenceQueries::PayrollExpenses && module != ExchangeDifferenceQueries::SalesNotes;
}

// An account key of a configuration as a literal; empty unless it is a key.
QString accountLiteral(const QString& account)
{
    // The empty result is how accountFilter recognises an account that is not configured, either
    // to report it or to leave it out of a union.
    return NKSaveValue::isWholeNumber(account) ? NKSqlLiteral::quoted(account) : QString();
}

} // namespace

// Reads the names the forms answer; the first that is missing or not a plain
// name makes the query impossible.
class ExchangeDifferenceQueries::Reader
{
public:
    // Use a fresh Reader for each module: its problem is never reset, so one shared between
    // modules would make every module after the first bad one fail too.
    explicit Reader(const Names& names)
        : _names(names)
    {
    }

    QString operator()(const QString& form, const QString& request)
    {
        // Names are put into the SQL without quotes, so only a single bare identifier is accepted:
        // "fldRate" passes, while "T1.fldRate", "my table" and an empty answer do not. The alias
        // is added by the code that builds the query.
        static const QRegularExpression plainName(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
        const QString name = _names(form, request).trimmed();
        if (plainName.match(name).hasMatch())
            return name;
        // Only the first problem is kept. Later reads still return their names, or an empty
        // string, so callers can build the whole text without testing each read, provided they
        // check complete() before using it.
        if (_problem.isEmpty())
            _problem = translated("el componente %1 no está disponible o no da un nombre válido para %2")
                           .arg(form, request);
        return QString();
    }

    bool complete() const { return _problem.isEmpty(); }
    QString problem() const { return _problem; }

private:
    // Held by reference: the function must outlive the Reader. The Readers here are locals of
    // member functions and refer to the _names member.
    const Names& _names;
    QString _problem;
};

QString ExchangeDifferenceQueries::documentForm(int module)
{
    return QString::fromLatin1(modules[module].form);
}

QString ExchangeDifferenceQueries::requestName(int module)
{
    return QString::fromLatin1(modules[module].request);
}

QString ExchangeDifferenceQueries::messageName(int module)
{
    return QString::fromLatin1(modules[module].messageName);
}

QString ExchangeDifferenceQueries::countRequestName()
{
    return QStringLiteral("SELRecordCount");
}

ExchangeDifferenceQueries::ExchangeDifferenceQueries(Names names, const Period& period)
    : _names(std::move(names))
    , _period(period)
    , _base(NKSqlLiteral::quoted(period.baseCurrency))
{
}

// Both days belong to the period. A period from 1 to 31 January tests the column against
// 2024-01-01 and 2024-01-31, with >= and <=.
QString ExchangeDifferenceQueries::dateTest(const QString& column) const
{
    return QStringLiteral("%1 >= %2 AND %1 <= %3")
        .arg(column, NKSqlLiteral::quoted(_period.start.toString(dateFormat)),
             NKSqlLiteral::quoted(_period.end.toString(dateFormat)));
}

// The module's count; empty when a name cannot be read.
QString ExchangeDifferenceQueries::moduleCount(int module, Reader& read, QStringList* skipped) const
{
    const QString form = documentForm(module);
    const QString table = read(form, tableRequest);
    const QString date = read(form, QStringLiteral("FLDDate"));
    QString count;
    // Deposits are counted through a join, since their currency is read from the bank account's
    // table; the other modules test a currency column of their own table.
    if (module == CheckDeposits) {
        // Deposits count by the currency of the bank account they went into.
        count = QStringLiteral("SELECT COUNT(*) FROM %1 AS T1, %2 AS T2 WHERE %3 AND T2.%4 <> %5 AND T1.%6 = T2.%7 "
                               "AND T1.sysEnabled = 1 AND T1.sysAuthorized = 1")
                    .arg(table, read(bankAccountsForm, tableRequest), dateTest(QStringLiteral("T1.") + date),
                         read(bankAccountsForm, QStringLiteral("FLDCurrency")), _base,
                         read(form, QStringLiteral("FLDBankAccount")), read(bankAccountsForm, QStringLiteral("FLDKey")));
    } else {
        const QString parentTest =
            countsOwnDocumentsOnly(module) ? QStringLiteral("ISNULL(fldParentComponent) AND ") : QString();
        count = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2%3 AND %4 <> %5 AND sysEnabled = 1 AND "
                               "sysAuthorized = 1")
                    .arg(table, parentTest, dateTest(date), read(form, QStringLiteral("FLDCurrency")), _base);
    }
    // The text is complete only if every name was read. Otherwise it has gaps, so it is dropped
    // and the form is reported together with the first problem.
    if (read.complete())
        return count;
    *skipped << QStringLiteral("%1: %2").arg(form, read.problem());
    return QString();
}

// The result is split into fields, tables and condition, so the unions of the later modules travel
// at the end of the condition. Row n of the answer is the count of module n, which holds only
// while each module contributes exactly one row.
ExchangeDifferenceQueries::Select ExchangeDifferenceQueries::countQuery(const QString& ownTable,
                                                                      QStringList* skipped) const
{
    // The first module's count is the query itself, the others follow it
    // as unions, in module order.
    Select select;
    select.fields = QStringLiteral("COUNT(*)");
    Reader first(_names);
    const QString firstCount = moduleCount(PettyCashMovements, first, skipped);
    const QString from = QStringLiteral(" FROM ");
    const QString where = QStringLiteral(" WHERE ");
    if (firstCount.isEmpty()) {
        // COUNT(*) without grouping still returns one row when the condition is false. The first
        // module then shows 0 and the later counts keep their positions.
        select.from = ownTable;
        select.where = QStringLiteral("0 = 1");
    } else {
        // Cuts the first count back into its parts. In "SELECT COUNT(*) FROM docs WHERE ...", "
        // FROM " is at 15, so the table starts at 21; " WHERE " is at 25, which leaves the 4
        // characters "docs". This relies on the first module's count having no inner select before
        // its own FROM and WHERE.
        const int fromAt = firstCount.indexOf(from) + from.size();
        const int whereAt = firstCount.indexOf(where);
        select.from = firstCount.mid(fromAt, whereAt - fromAt);
        select.where = firstCount.mid(whereAt + where.size());
    }
    for (int module = PettyCashMovements + 1; module < ModuleCount; ++module) {
        Reader read(_names);
        const QString count = moduleCount(module, read, skipped);
        // UNION ALL is required: a plain UNION would merge equal counts, so modules with 3 and 3
        // documents would give one row and shift all later ones. "SELECT 0" holds the place of a
        // module that was skipped.
        select.where += QStringLiteral(" UNION ALL ") + (count.isEmpty() ? QStringLiteral("SELECT 0") : count);
    }
    return select;
}

// Returns either one account literal or a select that yields accounts. An empty result comes with
// a reason in problem; a name that cannot be read is recorded in the Reader instead, so the caller
// has to check both.
QString ExchangeDifferenceQueries::accountFilter(int module, Reader& read, QString* problem) const
{
    const QString pettyCash = accountLiteral(_period.pettyCashAccount);
    const QString checks = accountLiteral(_period.checksAccount);
    // Grouping by the selected column returns each account once, however many records of the form
    // use it.
    const auto accountsOf = [&read](const QString& form) {
        const QString account = read(form, QStringLiteral("FLDAccount"));
        return QStringLiteral("SELECT %1 FROM %2 GROUP BY %1").arg(account, read(form, tableRequest));
    };
    switch (module) {
    // The one module whose caller compares with "=" rather than IN. Turning this into a list or a
    // select means changing the account test in moduleQuery as well.
    case PettyCashMovements:
        if (pettyCash.isEmpty())
            *problem = translated("no está configurada la cuenta de caja chica");
        return pettyCash;
    case CheckDeposits:
        if (checks.isEmpty())
            *problem = translated("no está configurada la cuenta de cheques");
        return checks;
    case BankMovements:
        return accountsOf(bankAccountsForm);
    case AccountsReceivable:
    case EarlyPayments:
        return accountsOf(receivableConceptForm);
    case AccountsPayable:
    case EarlyCollections:
    case PayrollExpenses:
        return accountsOf(payableConceptForm);
    default:
        break;
    }
    // The accounts the money of a collection, payment or sale goes through;
    // an account the configuration lacks is left out of the union.
    QStringList accounts;
    // The default branch leaves three modules here: collections and payments take the accounts of
    // their routes, and sales notes those of the receivable concepts.
    if (module == Collections)
        accounts << accountsOf(QStringLiteral("FormCollectionRoute"));
    else if (module == Payments)
        accounts << accountsOf(QStringLiteral("FormPaymentRoute"));
    else
        accounts << accountsOf(receivableConceptForm);
    if (!pettyCash.isEmpty())
        accounts << QStringLiteral("SELECT ") + pettyCash;
    // Payments do not look at the checks account, even when it is configured.
    if (module != Payments && !checks.isEmpty())
        accounts << QStringLiteral("SELECT ") + checks;
    accounts << accountsOf(bankAccountsForm);
    return accounts.join(QStringLiteral(" UNION "));
}

// The rate, in the document's exchange-rate record, of the document's own
// currency.
QString ExchangeDifferenceQueries::rateOfDocument(const QString& documentForm, Reader& read) const
{
    // Depends on the enclosing query naming the document table T1. The base currency is fixed and
    // the document's currency is the target, so the result can divide an amount in base currency
    // to give one in the document's currency.
    return QStringLiteral("(SELECT %1 FROM %2 WHERE %3 = T1.%4 AND %5 = %6 AND %7 = T1.%8)")
        .arg(read(ratesForm, QStringLiteral("FLDRate")), read(ratesForm, tableRequest),
             read(ratesForm, QStringLiteral("FLDExchangeRate")), read(documentForm, QStringLiteral("FLDExchangeRate")),
             read(ratesForm, QStringLiteral("FLDBaseCurrency")), _base,
             read(ratesForm, QStringLiteral("FLDTargetCurrency")), read(documentForm, QStringLiteral("FLDCurrency")));
}

// The rate, in the exchange-rate record of the collection or payment, of the
// currency of the document a line settles (lineColumn); 1 when the record
// has none.
QString ExchangeDifferenceQueries::rateOfSettled(const QString& documentForm, const QString& lineColumn,
                                                 const QString& settledForm, Reader& read, bool trailingBlank) const
{
    // The rate record is that of the paying document (T1), but the target currency is that of the
    // settled one, whose table is joined for this purpose and tied to the line by its key. T5
    // keeps the rate columns apart from the aliases of the outer query.
    const QString rate =
        QStringLiteral("(SELECT T5.%1 FROM %2 AS T5,%3 WHERE T5.%4 = T1.%5 AND T5.%6 = %7 AND T5.%8 = %9 AND ")
            .arg(read(ratesForm, QStringLiteral("FLDRate")), read(ratesForm, tableRequest),
                 read(settledForm, tableRequest), read(ratesForm, QStringLiteral("FLDExchangeRate")),
                 read(documentForm, QStringLiteral("FLDExchangeRate")), read(ratesForm, QStringLiteral("FLDBaseCurrency")),
                 _base, read(ratesForm, QStringLiteral("FLDTargetCurrency")),
                 read(settledForm, QStringLiteral("FLDCurrency")))
        + QStringLiteral("%1 = %2)").arg(lineColumn, read(settledForm, QStringLiteral("FLDKey")))
        + (trailingBlank ? QStringLiteral(" ") : QString());
    // The sub-select stands twice in the text, once for the test and once for the value. Without
    // the fallback a missing rate would be NULL, and SUM would silently leave that line out; with
    // 1, a line of 100 counts as 100.
    return QStringLiteral("(SELECT CASE WHEN %1 IS NULL THEN 1 ELSE %1 END)").arg(rate);
}

// Gives the expression for a document's amount in its own currency. It refers to the document as
// T1, so it fits only a query that uses this alias.
QString ExchangeDifferenceQueries::amount(int module, Reader& read) const
{
    const QString form = documentForm(module);
    if (module == SalesNotes)
        return QStringLiteral("T1.") + read(form, QStringLiteral("FLDNetTotal"));
    if (module == Collections) {
        // The lines' totals at the rates of the receivables' currencies,
        // in the collection's currency.
        const QString lines = QStringLiteral("FormCollectionDetail");
        const QString settled = read(lines, QStringLiteral("FLDAccountsReceivable"));
        // Each line is multiplied by the rate of its receivable and the sum is divided by the rate
        // of the collection. A line of 100 at rate 7, in a collection at rate 3.5, gives 100 * 7 /
        // 3.5 = 200.
        return QStringLiteral("(SELECT SUM(%1 * %2) FROM %3 WHERE %4 = T1.%5) / %6")
            .arg(read(lines, QStringLiteral("FLDTotal")),
                 rateOfSettled(form, settled, QStringLiteral("FormAccountsReceivable"), read, true),
                 read(lines, tableRequest), read(lines, QStringLiteral("FLDCollection")),
                 read(form, QStringLiteral("FLDKey")), rateOfDocument(form, read));
    }
    if (module == Payments) {
        // The lines that pay payables less those that net receivables (none:
        // 0), at their documents' rates, in the payment's currency.
        const QString lines = QStringLiteral("FormPaymentDetail");
        const QString payable = read(lines, QStringLiteral("FLDAccountsPayable"));
        const QString receivable = read(lines, QStringLiteral("FLDAccountsReceivable"));
        // Payable lines of 1000 and receivable lines of 300, all at rate 7 and with the payment at
        // 7 too, give (7000 - 2100) / 7 = 700. The CASE is needed because SUM over no lines is
        // NULL, and subtracting NULL would turn the whole amount into NULL.
        return QStringLiteral("((SELECT SUM(%1 * %2) FROM %3 WHERE %4 = T1.%5 AND %6 IS NOT NULL) - ( CASE WHEN "
                              "(SELECT SUM(%1 * %7) FROM %3 WHERE %4 = T1.%5 AND %8 IS NOT NULL) IS NOT NULL  THEN "
                              "(SELECT SUM(%1 * %7) FROM %3 WHERE %4 = T1.%5 AND %8 IS NOT NULL) ELSE 0 END ))  / %9")
            .arg(read(lines, QStringLiteral("FLDTotal")),
                 rateOfSettled(form, payable, QStringLiteral("FormAccountsPayable"), read, false),
                 read(lines, tableRequest), read(lines, QStringLiteral("FLDPayment")),
                 read(form, QStringLiteral("FLDKey")), payable,
                 rateOfSettled(form, receivable, QStringLiteral("FormAccountsReceivable"), read, true), receivable,
                 rateOfDocument(form, read));
    }
    return QStringLiteral("T1.") + read(form, QStringLiteral("FLDTotal"));
}

bool ExchangeDifferenceQueries::moduleQuery(int module, Select* select, QString* problem) const
{
    // One Reader serves all the pieces, including those built by accountFilter and amount, so the
    // single complete() test further down covers every name in the query.
    Reader read(_names);
    const QString form = documentForm(module);
    const QString table = read(form, tableRequest);
    const QString lineAccount = read(entryLinesForm, QStringLiteral("FLDAccount"));
    // Kept apart from problem until the names are checked, so that an unreadable name is reported
    // before a missing account.
    QString filterProblem;
    const QString filter = accountFilter(module, read, &filterProblem);
    QString currency;
    QString parentTest;
    QString from = QStringLiteral("%1 AS T1,%2 AS T2").arg(table, read(entryLinesForm, tableRequest));
    QString bankTest;
    if (module == CheckDeposits) {
        // The deposit's currency is its bank account's.
        currency = QStringLiteral("T3.") + read(bankAccountsForm, QStringLiteral("FLDCurrency"));
        // T3 joins the entry lines and the deposit in the FROM list; bankTest must accompany it,
        // or each deposit would be paired with every bank account.
        from += QStringLiteral(",%1 AS T3").arg(read(bankAccountsForm, tableRequest));
        bankTest = QStringLiteral(" AND T1.%1 = T3.%2")
                       .arg(read(form, QStringLiteral("FLDBankAccount")), read(bankAccountsForm, QStringLiteral("FLDKey")));
        parentTest = QStringLiteral("ISNULL(fldParentComponent) AND ");
    } else {
        currency = QStringLiteral("T1.") + read(form, QStringLiteral("FLDCurrency"));
        if (module != PayrollExpenses)
            parentTest = QStringLiteral("ISNULL(T1.fldParentComponent) AND ");
    }
    const QString amountField = amount(module, read);
    const QString accountTest = module == PettyCashMovements
        ? QStringLiteral("T2.%1 = %2").arg(lineAccount, filter)
        : QStringLiteral("T2.%1 IN (%2)").arg(lineAccount, filter);
    const QString debit = read(entryLinesForm, QStringLiteral("FLDDebit"));
    const QString credit = read(entryLinesForm, QStringLiteral("FLDCredit"));
    const QString entryTest = QStringLiteral("T1.%1 = T2.%2")
                                  .arg(read(form, QStringLiteral("FLDAccountEntry")),
                                       read(entryLinesForm, QStringLiteral("FLDAccountEntry")));
    const QString date = read(form, QStringLiteral("FLDDate"));
    // Nothing is written to select before both tests have passed, so a caller that gets false
    // finds its Select unchanged.
    if (!read.complete()) {
        *problem = read.problem();
        return false;
    }
    if (filter.isEmpty()) {
        *problem = filterProblem;
        return false;
    }
    // The order of the five columns is a contract with the code that reads the answer by position:
    // currency, amount, debit, credit, account. The last three come from the entry line (T2), so a
    // document with two matching lines gives two rows with the same amount.
    select->fields = QStringLiteral("%1, %2, T2.%3, T2.%4, T2.%5").arg(currency, amountField, debit, credit, lineAccount);
    select->from = from;
    select->where = QStringLiteral("%1%2 AND %3 <> %4 AND %5 AND %6%7 AND T1.sysEnabled = 1 AND T1.sysAuthorized")
                        .arg(parentTest, dateTest(QStringLiteral("T1.") + date), currency, _base, entryTest,
                             accountTest, bankTest);
    return true;
}
