#ifndef FORMPREPRODUCTIONNOTEDETAIL_H
#define FORMPREPRODUCTIONNOTEDETAIL_H

#include "NKComponentBase.h"
#include "ui_uiFormPreproductionNoteDetail.h"

// The products of a pre-production note: each line names a product and the
// quantity to make. Choosing the product finds its recipe and fills the
// line's raw materials in the recipe-line form, which the quantity
// rescales; a line is known there by its index in this grid. The note's
// production line stays fixed while the note has lines.
class FormPreproductionNoteDetail : public NKComponentBase, public Ui::uiFormPreproductionNoteDetail
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKComponentBasePlugin_iid)
    Q_INTERFACES(NKComponentBaseInterface)

public:
    enum Column {
        KeyColumn = 0,
        NoteColumn = 1,
        ProductColumn = 2,
        QuantityColumn = 3,
    };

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
    void setForeignKey(const QString& status, const QString& row, const QString& senderWidget,
                       const QString& key, const QString& role, const QString& rowModifiers) override;

public slots:
    void validateData(const QModelIndex& index);
    void deleteRow() override;
    void appendRow() override;
    void setRecipeFilter(const QModelIndex& index);

protected:
    void createUIPost() override;
    void fillModelPost() override;
    void processCustomAnswerExec(const QString& requestName, const QStringList& rows, int status) override;

private:
    QVariant askRecipeLines(const QString& request, const QVariant& argument) const;
    void connectValidation(bool connected);
    QStandardItem* cell(int gridRow, int column) const;
    QString value(int gridRow, int column) const;
    // Looks the recipe of the line's product up and hands its raw
    // materials to the recipe-line form.
    void lookUpRecipe(int gridRow);

    bool _recipeFound = false;
};

#endif // FORMPREPRODUCTIONNOTEDETAIL_H
