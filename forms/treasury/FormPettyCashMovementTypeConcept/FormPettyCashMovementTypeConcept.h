#ifndef FORMPETTYCASHMOVEMENTTYPECONCEPT_H
#define FORMPETTYCASHMOVEMENTTYPECONCEPT_H

#include "NKMovementTypeConceptForm.h"
#include "ui_uiFormPettyCashMovementTypeConcept.h"

// The concepts of a kind of petty-cash movement with their ledger accounts:
// the petty-cash movement lists a kind's concepts ("BrowsePerType") and
// reads a concept's account from them ("Account"). The system's concepts of
// a transfer (kind 3) may change their account.
class FormPettyCashMovementTypeConcept : public NKMovementTypeConceptForm, public Ui::uiFormPettyCashMovementTypeConcept
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKComponentBasePlugin_iid)
    Q_INTERFACES(NKComponentBaseInterface)

public:
    FormPettyCashMovementTypeConcept();

    QString componentName() override;
    QString dbTable() override;
    void uiSetup() override;
};

#endif // FORMPETTYCASHMOVEMENTTYPECONCEPT_H
