#ifndef STANDINRATEDETAIL_H
#define STANDINRATEDETAIL_H

#include "NKComponentBase.h"
#include "ui_uiStandinRateDetail.h"

// A stand-in Detail form for tests: the exchange rates of a sheet, between
// the currencies of two countries, shown as grid lines of the sheets' form.
// Other forms show a sheet's rates in sub-forms of their own, which this
// form makes for them.
class StandinRateDetail : public NKComponentBase, public Ui::uiStandinRateDetail
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKComponentBasePlugin_iid)
    Q_INTERFACES(NKComponentBaseInterface)

public:
    StandinRateDetail();

    int componentType() override;
    QIcon icon() override;
    QString title() override;
    QString componentName() override;
    QString masterComponent() const override;
    QString dbTable() override;
    void uiSetup() override;
    QVariant processRequestExec(const QString& request, const QVariant& argument) override;
    bool validateFormRecord(QWidget** focusWidget) override;
    NKComponentBaseEmbedded* createEmbedded(int row, int column, const QString& title,
                                            NKComponentBase* master, QWidget* parent) override;
};

#endif // STANDINRATEDETAIL_H
