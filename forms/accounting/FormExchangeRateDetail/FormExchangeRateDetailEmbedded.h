#ifndef FORMEXCHANGERATEDETAILEMBEDDED_H
#define FORMEXCHANGERATEDETAILEMBEDDED_H

#include "NKComponentBaseEmbedded.h"
#include "ui_uiFormExchangeRateDetail.h"

class NKRateMatrix;

// The exchange-rate page that documents embed: it shows the rates that
// apply to the document, converts the document's amounts between
// currencies ("ConvertCurrency"), tells the document which exchange-rate
// record it shows ("SetExchangeRateKey", "SetExchangeRateKey2") and, when
// the user typed rates, has the document's save store them as a new
// exchange-rate record with all its lines.
class FormExchangeRateDetailEmbedded : public NKComponentBaseEmbedded,
                                       public Ui::uiFormExchangeRateDetail
{
    Q_OBJECT

public:
    FormExchangeRateDetailEmbedded(int row, int column, const QString& title,
                                   NKComponentBase* ownerComponent,
                                   NKComponentBase* parentComponent, QWidget* parent);

    QString embeddedTitle() override;
    QString embeddedName() override;
    void uiSetup() override;
    void createUIPost() override;
    void addSetup() override;
    void addSetupConf() override;
    void editSetupConf() override;
    QVariant processRequestExec(const QString& request, const QVariant& argument) override;

    // The exchange-rate record the page shows; empty before any arrived.
    QString exchangeRateKey() const { return _exchangeRateKey; }
    NKRateMatrix* rateMatrix() const { return _matrix; }

signals:
    void answerArrived();

protected:
    bool validateFormRecord(QWidget** focusWidget) override;
    void acceptFormPreCommit() override;

protected slots:
    void processFillModel() override;
    void processRefusal() override;

private:
    void readDecimals();
    void addInitialRecords();
    void loadLastRates(const QString& date);
    void browseRates(const QString& condition);
    QVariant convert(const QVariant& argument);
    QString newExchangeRateRecord();

    NKRateMatrix* _matrix = nullptr;
    QString _exchangeRateKey;
    bool _waitForRate = false;
    bool _notify = true;
    bool _notify2 = false;
    bool _ratesArrived = false;
};

#endif // FORMEXCHANGERATEDETAILEMBEDDED_H
