#ifndef FORMSERVICEPRODUCTREMOVALDETAIL_H
#define FORMSERVICEPRODUCTREMOVALDETAIL_H

#include "NKComponentBase.h"
#include "ui_uiFormServiceProductRemovalDetail.h"

#include <QMap>

// The lines of a service and product removal: one line per product that the
// services sold from the removal's warehouse consumed in the removal's date
// range, with the summed quantity and the warehouse's stock of it. The lines
// are never typed: "LoadItems" asks the server for them ("SELItems") and
// replaces them; while reading them the form sums the cost of the products
// per cost account ("Totals"), which the removal's accounting entry takes.
// A line asking for more than the stock holds is marked invalid, which
// keeps the removal from being saved.
class FormServiceProductRemovalDetail : public NKComponentBase, public Ui::uiFormServiceProductRemovalDetail
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKComponentBasePlugin_iid)
    Q_INTERFACES(NKComponentBaseInterface)

public:
    FormServiceProductRemovalDetail();

    int componentType() override;
    QIcon icon() override;
    QString title() override;
    QString componentName() override;
    QString masterComponent() const override;
    QString dbTable() override;
    void uiSetup() override;
    QVariant processRequestExec(const QString& request, const QVariant& argument) override;
    void addSetupConf() override;
    void editSetupConf() override;
    bool validateFormRecord(QWidget** focusWidget) override;
    bool enableDisableValidation(bool restore, bool fromOtherComponent) override;
    QStringList enableDisablePreCommitBlocks(bool restore) override;

protected:
    void createUIPost() override;
    void processCustomAnswerExec(const QString& requestName, const QStringList& rows, int status) override;

private:
    // Asks for the lines of the sales after start and up to end (dates
    // "yyyy-MM-dd") of the warehouse, and waits for them.
    void loadItems(const QVariantList& range);
    void takeItems(const QStringList& rows, int status);
    void addLine(const QStringList& values);
    void addToTotals(const QString& account, const QString& cost);
    void removeLines();
    // The stock beside the lines of a new removal only; a stored removal's
    // lines are shown without it.
    void showStock(bool shown);

    int _amountDigits = 2;
    QMap<QString, QVariant> _accountTotals;
};

#endif // FORMSERVICEPRODUCTREMOVALDETAIL_H
