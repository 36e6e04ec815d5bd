#ifndef FORMEXCHANGERATEADJUSTMENT_H
#define FORMEXCHANGERATEADJUSTMENT_H

#include "ExchangeDifferenceQueries.h"
#include "NKAdjustmentForm.h"
#include "NKExchangeDifferences.h"
#include "ui_uiFormExchangeRateAdjustment.h"

class QProgressBar;

// The exchange-rate adjustment: revalues the foreign-currency documents of
// a period (petty cash, banks, receivables, payables, advances, collections,
// payments, expense sheets, check deposits and sales) at the rates of the
// period's last day, gathers per account the difference against what their
// entries booked and books the differences against the exchange-difference
// account in one entry saved with the process.
class FormExchangeRateAdjustment : public NKAdjustmentForm, public Ui::uiFormExchangeRateAdjustment
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKComponentBasePlugin_iid)
    Q_INTERFACES(NKComponentBaseInterface)

public:
    FormExchangeRateAdjustment();

    QString title() override;
    QString componentName() override;
    QString dbTable() override;
    void uiSetup() override;
    void addSetupConf() override;
    void editSetupConf() override;

protected:
    void createUIPost() override;
    QString keyField() const override;
    NKAdjustmentProcess::Options processOptions() const override;
    QString documentPrefix() const override;
    QString entryDescription() const override;
    bool readAdjustments() override;
    QList<NKAccountEntryGenerator::Line> lines() override;
    void processAnswer(const QString& requestName, const QStringList& rows, int status) override;

private:
    QList<QProgressBar*> progressBars() const;
    void resetProgress();
    QString nameOf(const QString& form, const QString& request) const;
    QString configuredKey(const QString& form, const QString& request);
    // The base currency, the exchange-difference account and the accounts
    // of petty cash and checks; false, logged, when the adjustment cannot
    // be made.
    bool readConfiguration(ExchangeDifferenceQueries::Period* period);
    bool countDocuments(const ExchangeDifferenceQueries& queries);
    bool sendModuleQueries(const ExchangeDifferenceQueries& queries);
    void readCounts(const QStringList& rows, int status);
    void readDifferences(int module, const QStringList& rows, int status);
    bool readDifference(const QString& row);

    NKExchangeDifferences _differences;
    QString _baseCurrency;
    QString _exchangeAccount;
    int _decimals = 2;
    bool _failed = false;
};

#endif // FORMEXCHANGERATEADJUSTMENT_H
