#ifndef FORMSALESPLACE_H
#define FORMSALESPLACE_H

#include "NKComponentBase.h"
#include "ui_uiFormSalesPlace.h"

// The sales places (points of sale) with the accounting set-up of the sales
// made there: the accounts of a sale's entry, the concepts of the
// receivable a sale creates and those of a devolution. Other forms ask it
// with a sales place's key; it answers from the records it has loaded, read
// by column position, and always with lists of the same length, found or
// not.
class FormSalesPlace : public NKComponentBase, public Ui::uiFormSalesPlace
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKComponentBasePlugin_iid)
    Q_INTERFACES(NKComponentBaseInterface)

public:
    FormSalesPlace();

    int componentType() override;
    QIcon icon() override;
    QString title() override;
    QString componentName() override;
    QString dbTable() override;
    void uiSetup() override;
    QVariant processRequestExec(const QString& request, const QVariant& argument) override;
    bool validateFormRecord(QWidget** focusWidget) override;

protected:
    void createUIPost() override;

private:
    // The twenty texts of the accounts of a sale: ten pairs of key and label.
    QStringList salesAccounts(const QString& salesPlace);
    // The values of the columns in the row of that key; empty texts when
    // no loaded record has that key.
    QStringList values(const QString& salesPlace, const QList<int>& columns) const;
};

#endif // FORMSALESPLACE_H
