/*
 * Maintains the fixed discounts that the contribution calculation reads from the database. Radio
 * button pairs carry the fixed or percentage and the labour or employer choices between screen and
 * record: shown on edit, written back before the commit. Before the company search opens, the
 * company form is asked to narrow its records to suppliers.
 */
#include "FormFixedDiscounts.h"

#include "NKKeyRange.h"

FormFixedDiscounts::FormFixedDiscounts() = default;

QString FormFixedDiscounts::title()
{
    return tr("Descuentos Fijos");
}

QString FormFixedDiscounts::componentName()
{
    return QStringLiteral("FormFixedDiscounts");
}

QString FormFixedDiscounts::dbTable()
{
    return QStringLiteral("hrsFixedDiscounts");
}

int FormFixedDiscounts::componentType()
{
    return Parameter;
}

QIcon FormFixedDiscounts::icon()
{
    return QIcon();
}

bool FormFixedDiscounts::validateFormRecord(QWidget** focusWidget)
{
    Q_UNUSED(focusWidget)
    return true;
}

void FormFixedDiscounts::uiSetup()
{
    setupUi(this);
    // Registered once here; editSetupConf and acceptFormPreCommit rely on these pairs to find the
    // column behind a choice.
    _choices.add(FixedColumn, rbtFixed, rbtPercent);
    _choices.add(LaboralColumn, rbtLaboral, rbtPatronal);
}

void FormFixedDiscounts::createUIPost()
{
    NKKeyRange::applyFromZero(xrfFormat, lastFormat);
}

void FormFixedDiscounts::addSetupConf()
{
    NKRecordChoices::limitCodes(xpkFixedDiscounts, true);
}

void FormFixedDiscounts::editSetupConf()
{
    NKRecordChoices::limitCodes(xpkFixedDiscounts, false);
    _choices.show(_objectModel);
}

void FormFixedDiscounts::acceptFormPreCommit()
{
    _choices.write(_objectModel);
}

void FormFixedDiscounts::preShowSearchPanel(DKForeignTextField* foreignText)
{
    // Compared by pointer, so searches opened from other fields leave the company form's filter
    // untouched.
    if (foreignText != xftCompany)
        return;
    // If the company form cannot be obtained, the request is skipped and no supplier filter is
    // set.
    if (NKComponentBase* companies = requiredComponent(QStringLiteral("FormCompany")))
        companies->processRequestExec(QStringLiteral("SetSupplierFilter"), QVariant());
}

QVariant FormFixedDiscounts::processRequestExec(const QString& request, const QVariant& argument)
{
    Q_UNUSED(argument)
    if (request == QLatin1String("FLDKey"))
        return QStringLiteral("pkyFixedDiscounts");
    return QVariant();
}
