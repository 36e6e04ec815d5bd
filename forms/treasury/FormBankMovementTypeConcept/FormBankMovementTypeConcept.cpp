/*
 * Gives the shared concept form what it needs for bank movements: conceptStyle() names the master
 * form and two columns, the constructor passes that style to NKMovementTypeConceptForm, and the
 * overrides supply the component name, table and widgets.
 */
#include "FormBankMovementTypeConcept.h"

namespace {

NKMovementTypeConceptForm::Style conceptStyle()
{
    NKMovementTypeConceptForm::Style style;
    style.masterForm = QStringLiteral("FormBankMovementType");
    style.typeColumn = QStringLiteral("codBankMovementType");
    style.keyColumn = QStringLiteral("pkyBankMovementTypeConcept");
    style.accountFromServer = true;
    return style;
}

} // namespace

FormBankMovementTypeConcept::FormBankMovementTypeConcept()
    : NKMovementTypeConceptForm(conceptStyle())
{
}

QString FormBankMovementTypeConcept::componentName()
{
    return QStringLiteral("FormBankMovementTypeConcept");
}

QString FormBankMovementTypeConcept::dbTable()
{
    return QStringLiteral("tryBankMovementTypeConcept");
}

void FormBankMovementTypeConcept::uiSetup()
{
    setupUi(this);
}
