#ifndef FORMPRODUCTIONFACTORS_H
#define FORMPRODUCTIONFACTORS_H

#include "NKComponentBase.h"
#include "ui_uiFormProductionFactors.h"

class NKPeriodDates;

// The periods of the production factors: from a first to a last day, the
// factors of each product that a production order dated within the period
// charges as its indirect costs (prdProductionFactorsDetail, read by the
// order's indirect cost lines). Periods follow one another: a period may
// not begin before every other enabled period has ended, so no order date
// falls in two of them. An annulled period stays annulled.
class FormProductionFactors : public NKComponentBase, public Ui::uiFormProductionFactors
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
    void addSetup() override;
    void addSetupConf() override;
    void editSetup(const QVariant& values, const QVariant& displayValues, const QList<int>& modifiers) override;
    void editSetupConf() override;
    bool enableDisableValidation(bool restore, bool fromOtherComponent) override;
    QStringList enableDisablePreCommitBlocks(bool restore) override;

protected:
    void createUIPost() override;
    void processCustomAnswerExec(const QString& requestName, const QStringList& rows, int status) override;

private:
    bool monthIsOpen();

    NKPeriodDates* _period = nullptr;
};

#endif // FORMPRODUCTIONFACTORS_H
