#ifndef FORMPREPRODUCTIONNOTEDETAILRECIPE_H
#define FORMPREPRODUCTIONNOTEDETAILRECIPE_H

#include "NKComponentBase.h"
#include "ui_uiFormPreproductionNoteDetailRecipe.h"

class NKRecipeLines;

// The raw materials of every product of a pre-production note, in one grid
// that shows those of the product current in the product-line form. The
// product-line form fills, rescales and empties each product's raw
// materials, knowing each product by its index in its grid; each raw
// material carries its stock in the note's source warehouse, marked when
// it falls short of the need. A note keeps no costs.
class FormPreproductionNoteDetailRecipe : public NKComponentBase, public Ui::uiFormPreproductionNoteDetailRecipe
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
    QString masterComponent() const override;
    void uiSetup() override;
    QVariant processRequestExec(const QString& request, const QVariant& argument) override;
    bool validateFormRecord(QWidget** focusWidget) override;
    void addSetupConf() override;

protected:
    void createUIPost() override;
    void fillModelPost() override;
    void acceptFormPreCommit() override;

private:
    NKRecipeLines lines() const;
    void showGroup(const QString& key);
    void prependLine(const QVariantList& fields);

    int _decimals = 2;
};

#endif // FORMPREPRODUCTIONNOTEDETAILRECIPE_H
