/*
 * Edits the concepts that bonus and discount sheets refer to and answers lookups on them. Two
 * pairs of radio buttons stand for two columns of the record: they are filled from the object
 * model when a record is opened for editing and written back just before the commit. The fixed or
 * variable choice also drives whether the amount can be typed. Requests for a concept's account or
 * amount are served from the loaded record set, without a query of their own.
 */
#include "FormBonusDiscountConcept.h"

#include "NKAccountRange.h"
#include "NKBrowseRecords.h"

#include <QStandardItemModel>

FormBonusDiscountConcept::FormBonusDiscountConcept() = default;

QString FormBonusDiscountConcept::title()
{
    return tr("Concepto de Bono o Descuento");
}

QString FormBonusDiscountConcept::componentName()
{
    return QStringLiteral("FormBonusDiscountConcept");
}

QString FormBonusDiscountConcept::dbTable()
{
    return QStringLiteral("hrsBonusDiscountConcept");
}

int FormBonusDiscountConcept::componentType()
{
    return Parameter;
}

QIcon FormBonusDiscountConcept::icon()
{
    return QIcon();
}

bool FormBonusDiscountConcept::validateFormRecord(QWidget** focusWidget)
{
    Q_UNUSED(focusWidget)
    return true;
}

void FormBonusDiscountConcept::uiSetup()
{
    setupUi(this);
    // Binds a column to its two buttons. Both show and write work from these pairs, so they must
    // be registered before a record is opened or saved.
    _choices.add(FixedColumn, rbtFixed, rbtVariable);
    _choices.add(DiscountColumn, rbtDiscount, rbtBonus);
}

// ---- Life cycle ------------------------------------------------------------------------------

void FormBonusDiscountConcept::activateInit()
{
    // The concepts by name; the account's own name column is another table's.
    _orderBy = QStringLiteral("T0.fldName");
    NKComponentBase::activateInit();
}

void FormBonusDiscountConcept::createUIPost()
{
    NKAccountRange(*this).applyTo(xftAccount);
    // The clicked signal comes from the user's action and not from setChecked, which is why the
    // add and edit setups call changeAmountStatus themselves.
    connect(rbtFixed, &QRadioButton::clicked, this, &FormBonusDiscountConcept::changeAmountStatus);
    connect(rbtVariable, &QRadioButton::clicked, this, &FormBonusDiscountConcept::changeAmountStatus);
}

void FormBonusDiscountConcept::addSetupConf()
{
    NKRecordChoices::limitCodes(xpkBonusDiscountConcept, true);
    changeAmountStatus();
}

void FormBonusDiscountConcept::editSetupConf()
{
    NKRecordChoices::limitCodes(xpkBonusDiscountConcept, false);
    _choices.show(_objectModel);
    // Has to follow show, because it reads the button that show has just set from the record.
    changeAmountStatus();
}

void FormBonusDiscountConcept::changeAmountStatus()
{
    // Choosing variable overwrites the amount with 0, so going back to fixed enables the field but
    // does not bring the earlier amount back.
    const bool fixed = rbtFixed->isChecked();
    xrfAmount->setEnabled(fixed);
    if (!fixed)
        xrfAmount->setText(QStringLiteral("0"));
}

void FormBonusDiscountConcept::acceptFormPreCommit()
{
    _choices.write(_objectModel);
}

// ---- Named requests --------------------------------------------------------------------------

QVariant FormBonusDiscountConcept::processRequestExec(const QString& request, const QVariant& argument)
{
    if (request == QLatin1String("FLDKey"))
        return QStringLiteral("pkyBonusDiscountConcept");
    const bool account = request == QLatin1String("ConceptAccount");
    if (!account && request != QLatin1String("Amount"))
        return QVariant();
    // Only the concepts loaded are looked at.
    const NKBrowseRecords concepts(_setModel);
    // A negative row means the key is not among the loaded concepts; the account request then
    // gives an empty list and the amount request an empty text, which differs from an amount of
    // "0".
    const int row = concepts.rowOfKey(argument.toString());
    if (account) {
        if (row < 0)
            return QStringList();
        return QStringList{concepts.value(row, AccountColumn), concepts.text(row, AccountColumn)};
    }
    return row < 0 ? QString() : concepts.value(row, AmountColumn);
}
