/*
 * Company lookups take two routes. Questions about a loaded company are answered at once from
 * _setModel, by key and column position; the tax-number and next-key questions go out as queries,
 * and the asking method waits while processCustomAnswerExec stores the result in a member, which
 * the method then returns. These members are shared between calls, so each is cleared before its
 * query is sent. On the editing side, the setup methods enable fields and detail tabs by the
 * record's key, while the two check boxes drive the client and supplier options through their
 * slots.
 */
#include "FormCompany.h"

#include "NKBrowseRecords.h"
#include "NKDetailTabs.h"
#include "NKIntValidator.h"
#include "NKItemRoles.h"
#include "NKSearchFilter.h"
#include "NKSqlLiteral.h"
#include "NKUIntValidator.h"

#include <QMessageBox>

namespace {

const QString branchForm = QStringLiteral("FormCompanyBranch");
const QString reimbursementExceptionForm = QStringLiteral("FormSalaryReimbursementException");
const QString supplierCatalogForm = QStringLiteral("FormSupplierCatalog");
const QString regionConfigForm = QStringLiteral("FormRegionConfig");
const QString personForm = QStringLiteral("FormPerson");

// These names go out with the queries and come back with the answers; processCustomAnswerExec
// tells the answers apart by them alone, so the two must stay different.
const QString companyCodeQuery = QStringLiteral("SELCompanyCod");
const QString taxNumberQuery = QStringLiteral("SELCompanyNIT");
const QString supplierFilter = QStringLiteral("IsSupplier");

// The companies the enterprise treats apart: itself, and one whose name and
// tax number stay as they are.
const QString ownCompanyKey = QStringLiteral("1");
const QString fixedCompanyKey = QStringLiteral("2");

// Countries whose tax number has a caption of its own.
const QString nitCountry = QStringLiteral("1");
const QString rucCountry = QStringLiteral("176");
// A tax number that stands for none.
const QString noTaxNumber = QStringLiteral("0");

constexpr int acceptWidget = 7;
constexpr qint64 mostCreditDays = 36500;
constexpr quint64 lastReceptionDay = 28;

} // namespace

FormCompany::FormCompany()
    : _cityCostCenter(*this)
{
}

int FormCompany::componentType()
{
    return Register;
}

QIcon FormCompany::icon()
{
    return QIcon();
}

QString FormCompany::title()
{
    return tr("Empresa");
}

QString FormCompany::componentName()
{
    return QStringLiteral("FormCompany");
}

QString FormCompany::dbTable()
{
    return QStringLiteral("agnCompany");
}

void FormCompany::uiSetup()
{
    setupUi(this);
}

// ---- Life cycle ------------------------------------------------------------------

void FormCompany::activateInit()
{
    _orderBy = QStringLiteral("fldName");
    NKComponentBase::activateInit();
}

// Sets the starting state by hand, because toggled fires only when a box changes: one that starts
// unchecked would leave its options enabled until the first click.
void FormCompany::createUIPost()
{
    connect(xbfIsClient, &QCheckBox::toggled, this, &FormCompany::activateClientOptions);
    connect(xbfIsSupplier, &QCheckBox::toggled, this, &FormCompany::activateSupplierOptions);
    xfcPurchaseType->setEnabled(false);
    NKDetailTabs(*this).setEnabled(supplierCatalogForm, false);
    activateClientOptions(false);

    // The field is the validator's parent, so Qt deletes the validator together with the field.
    xrfCreditDays->setCustomValidator(new NKIntValidator(0, mostCreditDays, xrfCreditDays));
    // A validator of this type that is already on the field is kept and only gets the new range;
    // otherwise one is created. Either way the day runs from 1 to 28.
    if (auto* days = qobject_cast<NKUIntValidator*>(xrfMaxInvoiceReceptionDay->customValidator()))
        days->setRange(1, lastReceptionDay);
    else
        xrfMaxInvoiceReceptionDay->setCustomValidator(
            new NKUIntValidator(1, lastReceptionDay, xrfMaxInvoiceReceptionDay));

    // Visibility is separate from the enabled state: the two activate slots go on enabling and
    // disabling these boxes without bringing them back into view.
    xfcPurchaseType->hide();
    xfcSalesType->hide();
}

// Undoes what the previous record left behind: after a reserved company the identity fields may
// still be disabled. Unchecking a box that was checked also runs its slot, which disables the
// options of that side and, for clients, empties the price list.
void FormCompany::addSetupConf()
{
    setIdentityEnabled(true);
    showTaxNumberCaption();
    xbfIsSupplier->setChecked(false);
    xbfIsClient->setChecked(false);
    const NKDetailTabs tabs(*this);
    tabs.setEnabled(branchForm, false);
    tabs.setEnabled(reimbursementExceptionForm, false);
}

void FormCompany::editSetupConf()
{
    showTaxNumberCaption();
    applyReservedKeys();
}

// Asked anew on each call, not cached. Without an answer the result is an empty string, which
// matches no country, so the caption stays as it is and the tax number is not compared.
QString FormCompany::country()
{
    return processRequest(regionConfigForm, QStringLiteral("Country"), QVariant()).toString();
}

void FormCompany::showTaxNumberCaption()
{
    const QString countryCode = country();
    if (countryCode == nitCountry)
        lblNIT->setText(tr("NIT:"));
    else if (countryCode == rucCountry)
        lblNIT->setText(tr("RUC:"));
}

// Works from the key shown in xpkCompany, so the record must be loaded first. Key "1" disables all
// seven identity fields and both tabs. Key "2" keeps only name and tax number disabled and opens
// both tabs. Another key, say "57", enables all seven fields and closes both tabs.
void FormCompany::applyReservedKeys()
{
    const QString key = xpkCompany->text();
    const bool own = key == ownCompanyKey;
    const bool fixed = key == fixedCompanyKey;
    if (own || fixed)
        setWidgetEnabled(acceptWidget, true);
    // Has to come before the next step: for key "2" this disables all seven fields, and the loop
    // then reopens five of them. In the reverse order they would end up disabled.
    setIdentityEnabled(!own && !fixed);
    if (fixed) {
        for (QWidget* field : QList<QWidget*>{xfcHeading, xfcType, xrfPostalCode, xrfWebSite, xtfCity})
            field->setEnabled(true);
    }
    const NKDetailTabs tabs(*this);
    tabs.setEnabled(branchForm, fixed);
    tabs.setEnabled(reimbursementExceptionForm, fixed);
}

void FormCompany::setIdentityEnabled(bool enabled)
{
    for (QWidget* field : QList<QWidget*>{xrfName, xrfNIT, xfcHeading, xfcType, xrfPostalCode,
                                          xrfWebSite, xtfCity})
        field->setEnabled(enabled);
}

// Only the price list is emptied when the options go off; sales type, channel and seller keep
// their values while disabled.
void FormCompany::activateClientOptions(bool activate)
{
    for (QWidget* option : QList<QWidget*>{xfcSalesType, xtfPriceList, xfcChannel, xftSeller})
        option->setEnabled(activate);
    if (!activate)
        xtfPriceList->setCurrentValue(QString());
}

void FormCompany::activateSupplierOptions(bool activate)
{
    xfcPurchaseType->setEnabled(activate);
    NKDetailTabs(*this).setEnabled(supplierCatalogForm, activate);
}

// Narrows the person form's search to sellers just before the panel of the seller field opens;
// panels of other fields are left alone.
void FormCompany::preShowSearchPanel(DKForeignTextField* foreignText)
{
    if (foreignText != xftSeller)
        return;
    if (NKComponentBase* persons = component(personForm))
        persons->processRequestExec(QStringLiteral("SetSellerFilter"), QVariant());
}

// ---- Check before saving ---------------------------------------------------------------

bool FormCompany::validateFormRecord(QWidget** focusWidget)
{
    Q_UNUSED(focusWidget)
    if (_currentAction != Adding)
        return true;
    // Only a company being added gets this far; an edit has already passed. The tests on the text
    // come first because the country is asked of another form and the search for the number waits
    // for a query. A tax number of "0" therefore passes without either.
    const QString taxNumber = xrfNIT->text();
    // A company without a tax number shares nothing with another.
    if (taxNumber == noTaxNumber || taxNumber.trimmed().isEmpty() || country() != nitCountry)
        return true;
    return confirmTakenTaxNumber();
}

bool FormCompany::confirmTakenTaxNumber()
{
    // Waits for the query's answer. An empty owner means that no company has the number or that
    // the query failed; in both cases the save goes on without a question.
    const QString owner =
        processRequestExec(QStringLiteral("NITExist"), xrfNIT->text()).toString();
    if (owner.isEmpty())
        return true;
    QMessageBox question(QMessageBox::Warning, title(),
                         tr("El NIT seleccionado ya fue usado por la empresa con código '%1'. "
                            "¿Está seguro que quiere introducir la empresa?")
                             .arg(owner),
                         QMessageBox::Ok | QMessageBox::Cancel);
    question.setObjectName(QStringLiteral("msgTakenTaxNumber"));
    question.setStyleSheet(QStringLiteral("* { font-family: \"Luxi Sans\"; font-size: 8pt; }"));
    // Closing the box with Escape or its close button also returns Cancel, so only a deliberate OK
    // lets the save go on.
    return question.exec() != QMessageBox::Cancel;
}

// ---- Record filter -------------------------------------------------------------------

bool FormCompany::processCustomRecordFilter(const QString& filter, int row)
{
    if (filter != supplierFilter)
        return false;
    // True marks a row that does not pass. A supplier flag of 1 gives false; a flag of 0 gives
    // true, except for company "2", which passes without the flag. A row lacking the flag's cell
    // is logged and does not pass.
    const NKBrowseRecords records(_setModel);
    if (!records.hasCell(row, IsSupplierColumn)) {
        emit addLogEntry(tr("No se encontró item para filtrar combo box en el modelo "
                            "_componentSetModel (%1)")
                             .arg(title()),
                         FaultMessage);
        return true;
    }
    if (records.value(row, IsSupplierColumn).toInt() != 0)
        return false;
    return records.value(row, KeyColumn) != fixedCompanyKey;
}

// ---- Named requests ----------------------------------------------------------------------

QVariant FormCompany::processRequestExec(const QString& request, const QVariant& argument)
{
    // Requests that take no argument simply get an empty text here. The three filter requests act
    // on the search model and return an invalid QVariant, the same as an unknown request name
    // does.
    const QString text = argument.toString();
    if (request == QLatin1String("IsSupplierOrClient"))
        return isSupplierOrClient(text);
    if (request == QLatin1String("ClientExist"))
        return clientExist(text);
    if (request == QLatin1String("NITExist"))
        return companyOfTaxNumber(text);
    if (request == QLatin1String("IsClient"))
        return flagOfCompany(text, IsClientColumn);
    if (request == QLatin1String("PriceList"))
        return priceList(text);
    if (request == QLatin1String("IsSupplier"))
        return flagOfCompany(text, IsSupplierColumn);
    if (request == QLatin1String("SetAllFilter")) {
        NKSearchFilter::showAll(componentSearchModel());
        return QVariant();
    }
    if (request == QLatin1String("SetClientFilter")) {
        NKSearchFilter::showOnly(componentSearchModel(), {{QStringLiteral("fldIsClient"), QStringLiteral("1")}});
        return QVariant();
    }
    if (request == QLatin1String("SetSupplierFilter")) {
        NKSearchFilter::showOnly(componentSearchModel(), {{QStringLiteral("fldIsSupplier"), QStringLiteral("1")}});
        return QVariant();
    }
    if (request == QLatin1String("CityCostCenter"))
        return cityCostCenter(text);
    return QVariant();
}

// Searches the loaded records only: a key that is not among them counts as neither client nor
// supplier.
bool FormCompany::isSupplierOrClient(const QString& key) const
{
    const NKBrowseRecords records(_setModel);
    const int row = records.rowOfKey(key);
    return row >= 0 && (records.flag(row, IsClientColumn) || records.flag(row, IsSupplierColumn));
}

// An unknown key yields false, not an invalid value, so callers can't tell it from a company whose
// flag is off.
QVariant FormCompany::flagOfCompany(const QString& key, int column) const
{
    const NKBrowseRecords records(_setModel);
    const int row = records.rowOfKey(key);
    return row >= 0 && records.flag(row, column);
}

QString FormCompany::priceList(const QString& key) const
{
    const NKBrowseRecords records(_setModel);
    const int row = records.rowOfKey(key, NKItemRoles::ValueRole);
    return records.value(row, PriceListColumn).simplified();
}

// Gets two answers from one query. With 57 as the highest key and no match the rows are "58",
// giving {false, "58"}; if company 12 has the number they are "58", "12", giving {true, "12"}. A
// failed query gives an empty list.
QVariantList FormCompany::clientExist(const QString& taxNumber)
{
    _companyCode.clear();
    // The next free key comes first, then any company that has the tax
    // number: UNION ALL keeps the rows in that order.
    const QString table = dbTable();
    // The second SELECT travels inside the condition argument: "1 = 1" lets the first one cover
    // the whole table, and the UNION ALL follows it. The aggregate yields a row even for an empty
    // table, where COALESCE makes the key 1.
    selectRecordsXML(companyCodeQuery, QStringLiteral("COALESCE(MAX(pkyCompany), 0) + 1"), table,
                     QStringLiteral("1 = 1 UNION ALL SELECT pkyCompany FROM %1 WHERE fldNIT = %2")
                         .arg(table, NKSqlLiteral::quoted(taxNumber)),
                     QString(), QString(), true);
    // The list is filled by processCustomAnswerExec during this wait; returning earlier would hand
    // back the cleared list.
    waitForCustomRequest(customRequestNumber());
    return _companyCode;
}

QString FormCompany::companyOfTaxNumber(const QString& taxNumber)
{
    // Cleared so that a query without an answer gives an empty string and not the company found by
    // the previous call.
    _companyOfTaxNumber.clear();
    selectRecordsXML(taxNumberQuery, QStringLiteral("pkyCompany"), dbTable(),
                     QStringLiteral("fldNIT = %1").arg(NKSqlLiteral::quoted(taxNumber)), QString(),
                     QString(), true);
    waitForCustomRequest(customRequestNumber());
    return _companyOfTaxNumber;
}

QVariant FormCompany::cityCostCenter(const QString& key)
{
    const NKBrowseRecords records(_setModel);
    const int row = records.rowOfKey(key, NKItemRoles::ValueRole);
    // An unknown key has no city to ask about, so no query is sent and the result is invalid.
    if (row < 0)
        return QVariant();
    return _cityCostCenter.ask(records.value(row, CityColumn));
}

// ---- Answers of the form's queries ---------------------------------------------------

void FormCompany::processCustomAnswerExec(const QString& requestName, const QStringList& rows,
                                          int status)
{
    // The city helper sends queries of its own through this form, so it is offered each answer
    // first and returns true for those it has taken.
    if (_cityCostCenter.takeAnswer(requestName, rows, status))
        return;
    if (requestName == companyCodeQuery) {
        _companyCode.clear();
        // One row is just the next free key; a second row means the tax number is in use, and its
        // key replaces the free one. If several companies share the number, the first of them
        // counts.
        if (status != 0 && rows.size() == 1)
            _companyCode = {false, rows.at(0)};
        else if (status != 0 && rows.size() > 1)
            _companyCode = {true, rows.at(1)};
    } else if (requestName == taxNumberQuery) {
        // value(0) gives an empty string for an empty list, where at(0) would fail; no rows simply
        // means that nobody has the number.
        _companyOfTaxNumber = status != 0 ? rows.value(0) : QString();
    }
}
