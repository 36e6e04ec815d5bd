/*
 * Edits the number ranges granted under an authorization and answers other forms about them. While
 * a record is filled in, changeEndNumber and setDefaultEndNumber together keep the end number in
 * line with the start number and the bill type. A record already marked as activated opens with
 * its main fields locked. Through processRequestExec other forms get column names, filter the
 * search records by activation or ask whether one record is still free to be activated.
 */
#include "FormAuthorizationControl.h"

#include "NKBrowseRecords.h"
#include "NKItemRoles.h"
#include "NKTaxCaptions.h"
#include "QKSortFilterProxyModel.h"

#include <QRegularExpressionValidator>

namespace {

const QString computerBillType = QStringLiteral("1");
const QString billTypeForm = QStringLiteral("FormBillType");
const QString branchForm = QStringLiteral("FormCompanyBranch");
const QString regionConfigForm = QStringLiteral("FormRegionConfig");
const QString activatedField = QStringLiteral("fldActivated");

// Columns read by position in the server's order of the table.
constexpr int activatedColumn = 11;

// The column names other forms build their queries from.
const QMap<QString, QString>& columnRequests()
{
    // The names go straight into the SQL of other forms. A request missing here is answered with
    // an empty variant, which would leave a gap in the column list that FormBillingSalesPlace
    // builds.
    static const QMap<QString, QString> columns{
        {QStringLiteral("FLDKey"), QStringLiteral("pkyAuthorizationControl")},
        {QStringLiteral("FLDAuthorization"), QStringLiteral("fldAuthorization")},
        {QStringLiteral("FLDBillType"), QStringLiteral("codBillType")},
        {QStringLiteral("FLDControlKey"), QStringLiteral("fldControlKey")},
        {QStringLiteral("FLDTaxAlgorithm"), QStringLiteral("codTaxAlgorithm")},
        {QStringLiteral("FLDEmissionDate"), QStringLiteral("fldEmissionDate")},
        {QStringLiteral("FLDEndNumber"), QStringLiteral("fldEndNumber")},
        {QStringLiteral("FLDNextNumber"), QStringLiteral("fldNextNumber")},
        {QStringLiteral("FLDActivated"), activatedField},
    };
    return columns;
}

} // namespace

FormAuthorizationControl::FormAuthorizationControl() = default;

int FormAuthorizationControl::componentType()
{
    return Register;
}

QIcon FormAuthorizationControl::icon()
{
    return QIcon();
}

QString FormAuthorizationControl::title()
{
    return tr("Dosificación");
}

QString FormAuthorizationControl::componentName()
{
    return QStringLiteral("FormAuthorizationControl");
}

QString FormAuthorizationControl::dbTable()
{
    return QStringLiteral("txsAuthorizationControl");
}

void FormAuthorizationControl::uiSetup()
{
    setupUi(this);
}

bool FormAuthorizationControl::validateFormRecord(QWidget**)
{
    return true;
}

// Activated records may be opened too: the protection lies in editSetupConf, which locks fields
// one group at a time instead of refusing the edit.
bool FormAuthorizationControl::editCondition()
{
    return true;
}

void FormAuthorizationControl::createUIPost()
{
    // editingFinished waits until the user is done typing. Reacting to each change would correct
    // the range halfway, for example at the 2 of an intended 250.
    connect(xifStartNumber, &QSpinBox::editingFinished, this,
            &FormAuthorizationControl::changeEndNumber);
    connect(xifEndNumber, &QSpinBox::editingFinished, this,
            &FormAuthorizationControl::changeEndNumber);
    // activated is emitted for a choice made by the user, not for an index set by code;
    // postFillForeignModel covers the filling of the combo.
    connect(xfcBillType, QOverload<int>::of(&QComboBox::activated), this,
            &FormAuthorizationControl::setDefaultEndNumber);
    // At least one digit and nothing but digits, over the whole text. The field is the validator's
    // parent and deletes it.
    xrfAuthorization->setCustomValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("^[0-9]+$")), xrfAuthorization));
}

void FormAuthorizationControl::addSetupConf()
{
    setLockedFieldsEnabled(true);
    showAuthorizationCaption();
}

void FormAuthorizationControl::editSetupConf()
{
    // Relies on the check box already showing the stored record when this is called.
    setLockedFieldsEnabled(!xbfActivated->isChecked());
    showAuthorizationCaption();
}

void FormAuthorizationControl::setLockedFieldsEnabled(bool enabled)
{
    // The element type is spelled out because the fields are of different widget classes, from
    // which no common type could be deduced.
    for (QWidget* field : std::initializer_list<QWidget*>{
             xftCompanyBranch, xbfIsBill, xrfAuthorization, xfcBillType, xrfControlKey,
             xfcTaxAlgorithm, xdfDate, xifStartNumber, xifEndNumber})
        field->setEnabled(enabled);
    // Set by the assignments and the forms that issue documents, never here.
    xbfActivated->setEnabled(false);
    xifNextNumber->setEnabled(false);
}

void FormAuthorizationControl::showAuthorizationCaption()
{
    const QString country =
        processRequest(regionConfigForm, QStringLiteral("Country"), QVariant()).toString();
    // For an unknown country the label keeps the text it had.
    if (NKTaxCaptions::known(country))
        lblAuthorization->setText(tr("%1:").arg(NKTaxCaptions::authorization(country)));
}

void FormAuthorizationControl::postFillForeignModel(const QString& foreignComponentName)
{
    // The base method goes first, so that the default end number is worked out on the combo as it
    // stands after the filling.
    NKComponentBase::postFillForeignModel(foreignComponentName);
    if (foreignComponentName == billTypeForm)
        setDefaultEndNumber(xfcBillType->currentIndex());
}

void FormAuthorizationControl::preShowSearchPanel(DKForeignTextField* foreignText)
{
    if (foreignText != xftCompanyBranch)
        return;
    if (NKComponentBase* branches = component(branchForm))
        branches->processRequestExec(QStringLiteral("SetToOwner"), QVariant());
}

void FormAuthorizationControl::changeEndNumber()
{
    // Taken off while the values are set, so that an editingFinished of the end number raised
    // meanwhile does not enter this slot again.
    disconnect(xifEndNumber, &QSpinBox::editingFinished, this,
               &FormAuthorizationControl::changeEndNumber);
    // With start 500 and end 200 the end becomes 500. For the computer bill type the next call
    // then raises it to the field's maximum.
    if (xifEndNumber->value() < xifStartNumber->value())
        xifEndNumber->setValue(xifStartNumber->value());
    setDefaultEndNumber(xfcBillType->currentIndex());
    connect(xifEndNumber, &QSpinBox::editingFinished, this,
            &FormAuthorizationControl::changeEndNumber);
    // An existing record keeps its next number, since documents may already have been issued from
    // it.
    if (componentCurrentAction() == Adding)
        xifNextNumber->setValue(xifStartNumber->value());
}

void FormAuthorizationControl::setDefaultEndNumber(int index)
{
    // An index of -1 (nothing chosen) gives empty text, so just the rule that the end is not below
    // the start applies.
    const QString billType = xfcBillType->itemData(index, Qt::UserRole).toString();
    if (billType == computerBillType)
        xifEndNumber->setValue(xifEndNumber->maximum());
    else if (xifEndNumber->value() < xifStartNumber->value())
        xifEndNumber->setValue(xifStartNumber->value());
}

QVariant FormAuthorizationControl::processRequestExec(const QString& request,
                                                      const QVariant& argument)
{
    if (columnRequests().contains(request))
        return columnRequests().value(request);
    if (request == QLatin1String("SetReadyToUseFilter")) {
        setReadyToUseFilter(argument.toString());
        return QVariant();
    }
    if (request == QLatin1String("ReadyToUse"))
        return isReadyToUse(argument.toString());
    return QVariant();
}

void FormAuthorizationControl::setReadyToUseFilter(const QString& activated)
{
    // This narrows the search records, while isReadyToUse looks in the form's own record set; the
    // two do not affect each other.
    if (QKSortFilterProxyModel* records = componentSearchModel())
        records->setFilter({{activatedField, activated}});
}

bool FormAuthorizationControl::isReadyToUse(const QString& key) const
{
    const NKBrowseRecords records(componentSetModel());
    const int row = records.rowOfKey(key, NKItemRoles::ValueRole);
    // Ready means found and not yet activated. A key that is not among the loaded records gives a
    // negative row and counts as not ready.
    return row >= 0 && !records.flag(row, activatedColumn);
}
