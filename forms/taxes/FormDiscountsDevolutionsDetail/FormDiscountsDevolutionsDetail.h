#ifndef FORMDISCOUNTSDEVOLUTIONSDETAIL_H
#define FORMDISCOUNTSDEVOLUTIONSDETAIL_H

#include "NKComponentBase.h"
#include "ui_uiFormDiscountsDevolutionsDetail.h"

// The lines of a discount or return note: the items, quantities, prices,
// discounts and taxes of the sales note behind the invoice an issued note
// refers to. They are never typed: the note clears them and adds one line
// per line of the sales note ("Clear", "AddLine"), and they are saved with
// the note.
class FormDiscountsDevolutionsDetail : public NKComponentBase,
                                       public Ui::uiFormDiscountsDevolutionsDetail
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKComponentBasePlugin_iid)
    Q_INTERFACES(NKComponentBaseInterface)

public:
    FormDiscountsDevolutionsDetail();

    int componentType() override;
    QIcon icon() override;
    QString title() override;
    QString componentName() override;
    QString masterComponent() const override;
    QString dbTable() override;
    void uiSetup() override;
    QVariant processRequestExec(const QString& request, const QVariant& argument) override;
    bool validateFormRecord(QWidget** focusWidget) override;
    QStringList enableDisablePreCommitBlocks(bool restore) override;
    QStringList extraActiveComponents() override;

public slots:
    void prependRow() override;

protected:
    void createUIPost() override;

private:
    // One line of the sales note, as the note's "SELSalesDetail" answers it.
    void addLine(const QString& salesLine);
    void clear();
};

#endif // FORMDISCOUNTSDEVOLUTIONSDETAIL_H
