#ifndef EXCHANGEDIFFERENCEQUERIES_H
#define EXCHANGEDIFFERENCEQUERIES_H

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>

// The queries of the exchange-rate adjustment over the documents of eleven
// modules: how many foreign-currency documents each module holds in the
// period, and, per module, the lines of those documents' entries on the
// module's accounts with the document's currency and amount. Table and
// column names are asked of the forms that own them and must be plain
// names; keys and dates go in as quoted literals.
class ExchangeDifferenceQueries
{
public:
    // In the order of the count query's rows.
    enum Module {
        PettyCashMovements,
        BankMovements,
        AccountsReceivable,
        AccountsPayable,
        EarlyPayments,
        EarlyCollections,
        Collections,
        Payments,
        PayrollExpenses,
        CheckDeposits,
        SalesNotes,
        ModuleCount
    };
    struct Select {
        QString fields;
        QString from;
        QString where;
    };
    struct Period {
        QDate start;
        QDate end;
        // Keys, as the configuration forms answer them.
        QString baseCurrency;
        QString pettyCashAccount;
        QString checksAccount;
    };
    // A form's answer to a name request ("dbTable": its table); empty when
    // the form is not loaded.
    using Names = std::function<QString(const QString& form, const QString& request)>;

    static QString documentForm(int module);
    static QString requestName(int module);
    // The module's name in its messages.
    static QString messageName(int module);
    static QString countRequestName();

    ExchangeDifferenceQueries(Names names, const Period& period);

    // One row per module, its count; a module whose names cannot be read
    // counts 0, its document form and the reason added to skipped. ownTable
    // is read when the first module cannot be.
    Select countQuery(const QString& ownTable, QStringList* skipped) const;
    // The module's query, or false with the reason (a form not loaded, a
    // name that is not a plain name, no account to look for).
    bool moduleQuery(int module, Select* select, QString* problem) const;

private:
    class Reader;

    QString moduleCount(int module, Reader& read, QStringList* skipped) const;
    QString accountFilter(int module, Reader& read, QString* problem) const;
    QString amount(int module, Reader& read) const;
    QString rateOfSettled(const QString& documentForm, const QString& lineColumn, const QString& settledForm,
                          Reader& read, bool trailingBlank) const;
    QString rateOfDocument(const QString& documentForm, Reader& read) const;
    QString dateTest(const QString& column) const;

    Names _names;
    Period _period;
    QString _base;
};

#endif // EXCHANGEDIFFERENCEQUERIES_H
