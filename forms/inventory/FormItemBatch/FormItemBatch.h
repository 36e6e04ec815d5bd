#ifndef FORMITEMBATCH_H
#define FORMITEMBATCH_H

#include "NKComponentBase.h"
#include "ui_uiFormItemBatch.h"

// The batch register: one record per batch of an item in a warehouse, with
// the batch it descends from, its quantity, expiration date, priority and
// identification. The batch lines of stock movements create and draw on
// these records and read their columns by the names this form answers;
// the user changes only the expiration, the priority and the ID.
class FormItemBatch : public NKComponentBase, public Ui::uiFormItemBatch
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
    bool editCondition() override;
    void addSetup() override;
    void addSetupConf() override;
    void editSetupConf() override;

protected:
    void createUIPost() override;

private:
    // Batches are made by movements alone: no adding, no annulling here.
    void lockRecordButtons();
};

#endif // FORMITEMBATCH_H
