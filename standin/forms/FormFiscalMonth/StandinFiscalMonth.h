#ifndef STANDINFISCALMONTH_H
#define STANDINFISCALMONTH_H

#include "NKComponentBase.h"
#include "ui_uiStandinFiscalMonth.h"

// Stands in for the fiscal-month form (FormFiscalMonth): the months of the
// fiscal years, whether each is open and the last entry number given in it.
// It answers the names of its columns, whether the month of a date is open
// ("CheckMonthStatus" [year, month, kind]: a month it does not hold is not)
// and the SQL that reads a month's entry sequence ("QRYSequence" [year,
// month]).
class StandinFiscalMonth : public NKComponentBase, public Ui::uiStandinFiscalMonth
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKComponentBasePlugin_iid)
    Q_INTERFACES(NKComponentBaseInterface)

public:
    int componentType() override;
    QIcon icon() override;
    QString title() override;
    QString componentName() override;
    QString dbTable() override;
    void uiSetup() override;
    QVariant processRequestExec(const QString& request, const QVariant& argument) override;
    bool validateFormRecord(QWidget** focusWidget) override;

private:
    bool monthIsOpen(int year, int month) const;
};

#endif // STANDINFISCALMONTH_H
