#ifndef STANDINEXCHANGERATE_H
#define STANDINEXCHANGERATE_H

#include "NKComponentBase.h"
#include "ui_uiStandinExchangeRate.h"

// Stands in for the exchange-rate form (FormExchangeRate): dated
// exchange-rate records whose rates are the lines of its detail forms. It
// tells the accounting forms which record applies at a date ("QRYLastER":
// the latest active record dated on or before it) and the date of the
// record it shows ("CurrentDate"), and lets fields filtered by
// "codExchangeRate" name any record key.
class StandinExchangeRate : public NKComponentBase, public Ui::uiStandinExchangeRate
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKComponentBasePlugin_iid)
    Q_INTERFACES(NKComponentBaseInterface)

public:
    StandinExchangeRate();

    int componentType() override;
    QIcon icon() override;
    QString title() override;
    QString componentName() override;
    QString dbTable() override;
    void uiSetup() override;
    QVariant processRequestExec(const QString& request, const QVariant& argument) override;
    bool validateFormRecord(QWidget** focusWidget) override;
};

#endif // STANDINEXCHANGERATE_H
