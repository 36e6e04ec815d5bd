#ifndef FORMMAINTENANCEORDERDETAIL_H
#define FORMMAINTENANCEORDERDETAIL_H

#include "NKComponentBase.h"
#include "ui_uiFormMaintenanceOrderDetail.h"

#include <QVariantMap>

// The lines of a maintenance order: one per maintenance concept, under a
// heading line per concept category, each with a mark, the rating the user
// gives it (0 to 100) and the assessment word that the rating scale gives,
// coloured red, yellow or green. The headings are no records: only the
// concept lines are saved with the order.
class FormMaintenanceOrderDetail : public NKComponentBase, public Ui::uiFormMaintenanceOrderDetail
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKComponentBasePlugin_iid)
    Q_INTERFACES(NKComponentBaseInterface)

public:
    // The columns of a line, in the table's order.
    enum Column {
        KeyColumn = 0,
        OrderColumn = 1,
        ConceptColumn = 2,
        CheckedColumn = 3,
        RatingColumn = 4,
        AssessmentColumn = 5,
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
    using NKComponentBase::addSetup;
    void addSetup(bool clear) override;
    void addSetupConf() override;
    void editSetupConf() override;
    bool enableDisableValidation(bool restore, bool fromOtherComponent) override;
    QStringList enableDisablePreCommitBlocks(bool restore) override;

public slots:
    // Gives a line whose rating changed the word and colour of its rating.
    void putNotes(QModelIndex index);

protected:
    void createUIPost() override;
    void fillModelPost() override;

private:
    // Whether a rating's change rates its line: only while an order is added.
    void setRatingConnected(bool connected);
    // Replaces the lines with the enabled concepts under their categories.
    void loadConcepts(const QVariant& argument);
    void appendHeading(const QString& category);
    void appendConcept(const QString& key, const QString& name);
    // A cell of the last line, replaced by a new one that is not edited.
    QStandardItem* fixedCell(int column);

    // Category name -> (concept key -> concept name), as last loaded.
    QVariantMap _concepts;
    bool _ratingConnected = false;
};

#endif // FORMMAINTENANCEORDERDETAIL_H
