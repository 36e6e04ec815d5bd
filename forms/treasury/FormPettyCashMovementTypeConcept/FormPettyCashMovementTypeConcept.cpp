/*
 * Hands the shared movement-type concept form a style holding its petty-cash settings, while the
 * overrides supply the component name, the table and the widgets.
 */
#include "FormPettyCashMovementTypeConcept.h"

namespace {

NKMovementTypeConceptForm::Style conceptStyle()
{
    NKMovementTypeConceptForm::Style style;
    style.masterForm = QStringLiteral("FormPettyCashMovementType");
    style.typeColumn = QStringLiteral("codPettyCashMovementType");
    style.keyColumn = QStringLiteral("pkyPettyCashMovementTypeConcept");
    style.accountFromServer = false;
    style.kindWithOwnAccounts = QStringLiteral("3");
    return style;
}

} // namespace

// The style comes from a free function because the base is constructed before any member of this
// class exists.
FormPettyCashMovementTypeConcept::FormPettyCashMovementTypeConcept()
    : NKMovementTypeConceptForm(conceptStyle())
{
}

QString FormPettyCashMovementTypeConcept::componentName()
{
    return QStringLiteral("FormPettyCashMovementTypeConcept");
}

QString FormPettyCashMovementTypeConcept::dbTable()
{
    return QStringLiteral("ptcPettyCashMovementTypeConcept");
}

void FormPettyCashMovementTypeConcept::uiSetup()
{
    setupUi(this);
}
