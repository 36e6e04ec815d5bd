#ifndef FORMPREPRODUCTIONNOTE_H
#define FORMPREPRODUCTIONNOTE_H

#include "NKComponentBase.h"
#include "ui_uiFormPreproductionNote.h"

// A pre-production note: on a production line, the products to be made
// (FormPreproductionNoteDetail) with the raw materials each needs from the
// line's source warehouse (FormPreproductionNoteDetailRecipe). A production
// order of the line takes up the quantities of its notes not yet used and
// marks them used. A stored note is not changed nor annulled; while no
// order used it, a user who may delete can delete it.
class FormPreproductionNote : public NKComponentBase, public Ui::uiFormPreproductionNote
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
    void addSetupConf() override;
    void editSetupConf() override;
    void setForeignKey(const QString& status, const QString& row, const QString& senderWidget, const QString& key,
                       const QString& role, const QString& rowModifiers) override;

protected:
    void createUIPost() override;

private:
    void configureOnce();
    void enableProductLines(bool enabled);
    void takeWarehouses(bool lineFound);
    // A warehouse of the line, only while the line field holds a found line.
    QString warehouse(const QString& kept) const;

    QString _sourceWarehouse;
    QString _targetWarehouse;
    bool _configurationPending = true;
};

#endif // FORMPREPRODUCTIONNOTE_H
