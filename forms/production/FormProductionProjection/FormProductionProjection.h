#ifndef FORMPRODUCTIONPROJECTION_H
#define FORMPRODUCTIONPROJECTION_H

#include "NKComponentBase.h"
#include "ui_uiFormProductionProjection.h"

class NKExchangeRatePage;
class NKPeriodDates;
class ProjectionFamilyWeights;

// A production projection: for a period, the products foreseen with their
// shares (FormProductionProjectionItem), the indirect expenses foreseen per
// production concept (FormProductionProjectionItemExpense) and the weights
// of the item families the shares are computed with, in a tab of its own.
// Projections share no day with one another. A production order that
// absorbs the projection marks it used: from then on it is neither changed
// nor annulled, until the last such order is annulled.
class FormProductionProjection : public NKComponentBase, public Ui::uiFormProductionProjection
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
    bool addCondition() override;
    bool editCondition() override;
    void addSetup() override;
    void addSetupConf() override;
    void editSetup(const QVariant& values, const QVariant& displayValues, const QList<int>& modifiers) override;
    void editSetupConf() override;
    bool enableDisableValidation(bool restore, bool fromOtherComponent) override;
    QStringList enableDisablePreCommitBlocks(bool restore) override;

protected:
    void createUIPost() override;
    bool validateForm(QWidget** focusWidget) override;
    void processCustomAnswerExec(const QString& requestName, const QStringList& rows, int status) override;

private:
    bool annulled() const;
    bool monthIsOpen();
    // Whether another enabled projection shares a day with this one.
    bool periodIsFree();
    void browseNotUsed();

    NKExchangeRatePage* _ratePage = nullptr;
    NKPeriodDates* _period = nullptr;
    ProjectionFamilyWeights* _weights = nullptr;
};

#endif // FORMPRODUCTIONPROJECTION_H
