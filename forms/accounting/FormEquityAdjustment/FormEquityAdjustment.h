#ifndef FORMEQUITYADJUSTMENT_H
#define FORMEQUITYADJUSTMENT_H

#include "NKAdjustmentForm.h"
#include "ui_uiFormEquityAdjustment.h"

#include <QMap>

// The equity adjustment: revalues the movements of the period on the equity
// accounts by the change of the inflation currency between the first and
// the last day of the period, and books the adjustment on the application
// and expense accounts assigned to each equity account, in one entry saved
// with the process.
class FormEquityAdjustment : public NKAdjustmentForm, public Ui::uiFormEquityAdjustment
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKComponentBasePlugin_iid)
    Q_INTERFACES(NKComponentBaseInterface)

public:
    FormEquityAdjustment();

    QString title() override;
    QString componentName() override;
    QString dbTable() override;
    void uiSetup() override;

protected:
    QString keyField() const override;
    QString documentPrefix() const override;
    QString entryDescription() const override;
    bool readAdjustments() override;
    QList<NKAccountEntryGenerator::Line> lines() override;
    void processAnswer(const QString& requestName, const QStringList& rows, int status) override;

private:
    // An equity account's application and expense accounts, each "key|name".
    struct Destination {
        QString application;
        QString expense;
    };
    void readEquityAccounts(const QStringList& rows, int status);

    QMap<QString, Destination> _equityAccounts;
    bool _queryFailed = false;
};

#endif // FORMEQUITYADJUSTMENT_H
