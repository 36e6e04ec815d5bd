#ifndef FORMSALESCOMMISSION_H
#define FORMSALESCOMMISSION_H

#include "NKComponentBase.h"
#include "NKQueryAnswers.h"
#include "ui_uiFormSalesCommission.h"

// The commissions a seller earns per item, a percentage each: a grid of the
// person form, saved with the person. The person form fills it at once
// ("AddCommission": every item of a category, or every item, at one
// commission); the sales lines ask the commission of a seller on an item
// ("Commission"). Each item stands on one row, and no row without an item.
class FormSalesCommission : public NKComponentBase, public Ui::uiFormSalesCommission
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKComponentBasePlugin_iid)
    Q_INTERFACES(NKComponentBaseInterface)

public:
    FormSalesCommission();

    int componentType() override;
    QIcon icon() override;
    QString title() override;
    QString componentName() override;
    QString masterComponent() const override;
    QString dbTable() override;
    void uiSetup() override;
    QVariant processRequestExec(const QString& request, const QVariant& argument) override;
    bool validateFormRecord(QWidget** focusWidget) override;

protected:
    void createUIPost() override;
    void addSetupConf() override;
    void editSetupConf() override;
    void processCustomAnswerExec(const QString& requestName, const QStringList& rows, int status) override;

private:
    QString commission(const QString& seller, const QString& item);
    void addCommission(const QString& category, const QString& commission);
    void takeItems(const QStringList& rows, bool byCategory, const QString& commission);
    void writeItem(int row, const QString& key, const QString& name, const QString& commission);
    void reviveRow(int row);
    void setDecimals();
    void showCell(int row);

    NKQueryAnswers _queries;
};

#endif // FORMSALESCOMMISSION_H
