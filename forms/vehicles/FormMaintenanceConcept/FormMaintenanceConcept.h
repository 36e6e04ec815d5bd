#ifndef FORMMAINTENANCECONCEPT_H
#define FORMMAINTENANCECONCEPT_H

#include "NKComponentBase.h"
#include "ui_uiFormMaintenanceConcept.h"

#include <QVariantMap>

// The maintenance concepts: the points of a vehicle that a maintenance order
// rates (parts to inspect, fluids, tyres), each typed by its code and kept
// in a concept category. The maintenance order's lines ask it for every
// enabled concept, grouped by the name of its category.
class FormMaintenanceConcept : public NKComponentBase, public Ui::uiFormMaintenanceConcept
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

protected:
    void processCustomAnswerExec(const QString& requestName, const QStringList& rows, int status) override;

private:
    // Category name -> (concept key -> concept name) of every enabled
    // concept, names and keys in ascending order as texts; empty when the
    // server could not be asked.
    QVariantMap enabledConcepts();

    QVariantMap _concepts;
    // The number of the query whose answer fills the concepts.
    int _conceptsRequest = 0;
};

#endif // FORMMAINTENANCECONCEPT_H
