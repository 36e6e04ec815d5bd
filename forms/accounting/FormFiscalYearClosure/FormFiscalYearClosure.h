#ifndef FORMFISCALYEARCLOSURE_H
#define FORMFISCALYEARCLOSURE_H

#include "NKAccountEntryGenerator.h"
#include "NKComponentBase.h"
#include "NKGeneratedEntry.h"
#include "ui_uiFormFiscalYearClosure.h"

#include <QDate>
#include <QMap>

class NKComponentBaseEmbedded;

// The closing of a fiscal year: on saving the closing record it books the
// year's balances of the balance accounts (assets, liabilities, equity) per
// cost centre against the results account, dated the first day after the
// year, and moves the result to the accumulated-results account in a
// second entry; the record and both entries travel in one request.
class FormFiscalYearClosure : public NKComponentBase, public Ui::uiFormFiscalYearClosure
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKComponentBasePlugin_iid)
    Q_INTERFACES(NKComponentBaseInterface)

public:
    FormFiscalYearClosure();

    bool editCondition() override;
    bool enableDisableValidation(bool enable, bool fromOtherComponent) override;
    int componentType() override;
    QIcon icon() override;
    QString title() override;
    QString componentName() override;
    QString dbTable() override;
    void uiSetup() override;
    QVariant processRequestExec(const QString& request, const QVariant& argument) override;
    void addSetupConf() override;
    void editSetupConf() override;
    bool validateFormRecord(QWidget** focusWidget) override;

public slots:
    void changeFiscalYear();

protected:
    void createUIPost() override;
    void acceptFormPreCommit() override;
    void acceptFormPostCommit() override;
    void processCustomAnswerExec(const QString& requestName, const QStringList& rows, int status) override;

private:
    // One line of the results entry: an account's balance in a cost centre.
    struct Balance {
        QString account;
        QString costCenter;
        // The balance as the server answered it, a decimal text.
        QString amount;
    };
    void activateNeededForms();
    void readFiscalMonths(const QStringList& rows, int status);
    void readBalances(const QStringList& rows, int status);
    // The LIKE conditions of the balance accounts; empty when there is none.
    QString balanceAccountsCondition();
    QStringList configAccount(const QString& request);
    // The results entry's lines, the cost centre of each, and the result.
    struct ResultsEntry {
        QList<NKAccountEntryGenerator::Line> lines;
        QStringList costCenters;
        QString result;
    };
    ResultsEntry resultsEntry();
    // What the entries are made of: they are made anew when it changed.
    QString entriesBasis(const ResultsEntry& results) const;
    bool fillEntry(NKAccountEntryGenerator& entry, int sequence, const QList<NKAccountEntryGenerator::Line>& lines);
    bool appendResultsEntry(const ResultsEntry& results, bool regenerate);
    void appendShares(const QStringList& costCenters);
    bool appendTransferEntry(bool regenerate);
    void linkEntry(const QString& field);

    NKComponentBaseEmbedded* _exchangeRatePage = nullptr;
    QMap<QString, Balance> _balances;
    QDate _closingDate;
    // The year's result (debits less credits) at the accounting decimals,
    // as a decimal text.
    QString _result = QStringLiteral("0");
    int _decimals = 2;
    bool _firstSetupPending = true;
    bool _balancesRead = false;
    NKGeneratedEntry _resultsEntry{*this, QStringLiteral("results")};
    NKGeneratedEntry _transferEntry{*this, QStringLiteral("transfer")};
    QString _entriesBasis;
};

#endif // FORMFISCALYEARCLOSURE_H
