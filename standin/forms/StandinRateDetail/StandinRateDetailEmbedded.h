#ifndef STANDINRATEDETAILEMBEDDED_H
#define STANDINRATEDETAILEMBEDDED_H

#include "NKComponentBaseEmbedded.h"
#include "ui_uiStandinRateDetailEmbedded.h"

// The rates of one sheet, shown in another form (its master) as a grid of
// lines between the currencies of two countries. The master asks it by name:
// "ShowRates" (a sheet's key) browses that sheet, "NewRates" starts an empty
// sheet, "AddRate" (base, target and rate) adds a line, "Rate" (base and
// target) asks the server for the sheet's rate between the two, "SheetKey"
// answers the sheet its lines belong to, and "UseOfficialRates" (true) makes
// it the master's official rates. Once lines arrive it tells the master the
// sheet's key ("SetExchangeRateKey", or "SetExchangeRateKey2" for official
// rates), and it sends customData with the first line's rate whenever that
// rate changes.
class StandinRateDetailEmbedded : public NKComponentBaseEmbedded,
                                  public Ui::uiStandinRateDetailEmbedded
{
    Q_OBJECT

public:
    StandinRateDetailEmbedded(int row, int column, const QString& title,
                              NKComponentBase* ownerComponent, NKComponentBase* parentComponent,
                              QWidget* parent);

    QString embeddedTitle() override;
    QString embeddedName() override;
    void uiSetup() override;
    void createUIPost() override;
    void addSetupConf() override;
    QVariant processRequestExec(const QString& request, const QVariant& argument) override;

protected:
    void processCustomAnswerExec(const QString& requestName, const QStringList& rows,
                                 int status) override;
    void processFillModel() override;

private:
    bool showRates(const QString& sheetKey);
    bool addRate(const QStringList& values);
    // The sheet's rate between the currencies of two countries, asked of the
    // server; empty when it has none or the keys are not record keys.
    QString rate(const QStringList& countries);
    QString sheetKey() const;
    QString firstLineValue(int column) const;
    void reportRate();
    void rateEdited(const QModelIndex& topLeft, const QModelIndex& bottomRight);

    QString _sheetKey;
    QString _reportedSheetKey;
    QString _reportedRate;
    QStringList _rateAnswer;
    bool _official = false;
};

#endif // STANDINRATEDETAILEMBEDDED_H
