#ifndef FORMBANKMOVEMENTTYPECONCEPT_H
#define FORMBANKMOVEMENTTYPECONCEPT_H

#include "NKMovementTypeConceptForm.h"
#include "ui_uiFormBankMovementTypeConcept.h"

// The concepts of a kind of bank movement with their ledger accounts: the
// bank movement narrows its list to one kind ("SetFilterType") and asks the
// server a concept's account ("Account").
class FormBankMovementTypeConcept : public NKMovementTypeConceptForm, public Ui::uiFormBankMovementTypeConcept
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKComponentBasePlugin_iid)
    Q_INTERFACES(NKComponentBaseInterface)

public:
    FormBankMovementTypeConcept();

    QString componentName() override;
    QString dbTable() override;
    void uiSetup() override;
};

#endif // FORMBANKMOVEMENTTYPECONCEPT_H
