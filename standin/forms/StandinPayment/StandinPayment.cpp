/*
 * Links a payment record to sub-forms that other forms make, talking to them through named
 * requests and one signal. Setup for adding or editing tells the sub-forms to start empty or to
 * show the keys held in the record. On save, a request for a new rate sheet is prepared where one
 * is needed, and the sub-forms' keys are copied into the record. A sub-form pointer stays null
 * when its form is not found, and ask() then gives an empty answer.
 */
#include "StandinPayment.h"

#include "NKComponentBaseEmbedded.h"
#include "NKItemRoles.h"
#include "NKSaveValue.h"
#include "NKSqlLiteral.h"
#include "NKVersion.h"

#include <QStandardItemModel>

namespace {

const QString rateForm = QStringLiteral("FormStandinRateDetail");
const QString sheetForm = QStringLiteral("FormStandinRate");
const QString accountForm = QStringLiteral("FormStandinAccount");
const QString sheetKeyRequest = QStringLiteral("SheetKey");

} // namespace

StandinPayment::StandinPayment()
{
    _orderBy = QStringLiteral("T0.fldDate, T0.pkyPayment");
}

int StandinPayment::componentType()
{
    return Register;
}

QIcon StandinPayment::icon()
{
    return QIcon();
}

QString StandinPayment::title()
{
    return tr("Pagos");
}

QString StandinPayment::componentName()
{
    return QStringLiteral("FormStandinPayment");
}

QString StandinPayment::dbTable()
{
    return QStringLiteral("stnPayment");
}

void StandinPayment::uiSetup()
{
    setupUi(this);
}

// Both rate sub-forms come from the same form and share one parent widget, in columns 0 and 1.
// Only the first one's rate is connected to the label.
void StandinPayment::createUIPost()
{
    if (NKComponentBase* rates = component(rateForm)) {
        _rates = rates->createEmbedded(0, 0, tr("Tipo de Cambio"), this, wgtRates);
        _officialRates = rates->createEmbedded(0, 1, tr("Tipo de Cambio Oficial"), this, wgtRates);
        // Makes this sub-form report its sheet with SetExchangeRateKey2; without it, both would
        // write codRate.
        ask(_officialRates, QStringLiteral("UseOfficialRates"), true);
        if (_rates)
            connect(_rates, &NKComponentBaseEmbedded::customData, this, &StandinPayment::showRate);
    }
    if (NKComponentBase* accounts = component(accountForm))
        _account = accounts->createEmbedded(0, 0, tr("Cuenta"), this, wgtAccount);
}

QVariant StandinPayment::ask(NKComponentBaseEmbedded* subForm, const QString& request,
                             const QVariant& argument)
{
    return subForm ? subForm->processRequestExec(request, argument) : QVariant();
}

QVariant StandinPayment::processRequestExec(const QString& request, const QVariant& argument)
{
    if (request == QLatin1String("FLDKey"))
        return QStringLiteral("pkyPayment");
    // The rate sub-forms send this and the next request from processFillModel() when lines of
    // another sheet arrive, so the record follows the sheet shown.
    if (request == QLatin1String("SetExchangeRateKey")) {
        setRecordValue(QStringLiteral("codRate"), argument.toString());
        return true;
    }
    if (request == QLatin1String("SetExchangeRateKey2")) {
        setRecordValue(QStringLiteral("codOfficialRate"), argument.toString());
        return true;
    }
    if (request == QLatin1String("Rate"))
        return _rate;
    return QVariant();
}

bool StandinPayment::validateFormRecord(QWidget**)
{
    return true;
}

// Keeps the rate for the "Rate" request as well as showing it; an empty rate blanks the label.
void StandinPayment::showRate(const QString& rate)
{
    _rate = rate;
    lblRate->setText(rate.isEmpty() ? QString() : tr("Tipo de cambio: %1").arg(rate));
}

void StandinPayment::addSetupConf()
{
    ask(_rates, QStringLiteral("NewRates"));
    ask(_officialRates, QStringLiteral("NewRates"));
    ask(_account, QStringLiteral("NewAccount"));
}

// The keys are read from row 0 of the object model, so the record must be there before this runs.
void StandinPayment::editSetupConf()
{
    const QString showRates = QStringLiteral("ShowRates");
    ask(_rates, showRates, recordValue(QStringLiteral("codRate")));
    ask(_officialRates, showRates, recordValue(QStringLiteral("codOfficialRate")));
    ask(_account, QStringLiteral("ShowAccount"), recordValue(QStringLiteral("codAccount")));
}

// One sub-form whose sheet key is a local id is enough.
bool StandinPayment::opensSheet() const
{
    for (NKComponentBaseEmbedded* subForm : {_rates, _officialRates}) {
        if (NKSaveValue::isLocalId(ask(subForm, sheetKeyRequest).toString()))
            return true;
    }
    return false;
}

// The new sheet comes first in the request, so that the lines of the rate
// sub-forms and the payment itself can refer to it.
QString StandinPayment::acceptFormInitialCommit()
{
    NKComponentBase* sheets = component(sheetForm);
    // An empty string means that there is no sheet to add: the payment is not new, the sheets'
    // form is not found, or neither sub-form has a local sheet key.
    if (_currentAction != Adding || !sheets || !opensSheet())
        return QString();
    // The order must match the field list passed below: key, date, notes. The sheet takes the
    // payment's own date.
    const QStringList values = {QStringLiteral("NULL"),
                                NKSqlLiteral::quoted(xdfDate->date().toString(Qt::ISODate)),
                                NKSqlLiteral::quoted(tr("Pago"))};
    return sheets->addRecord({values}, {NKVersion::defaultModifiers()},
                             {QStringLiteral("pkyRate"), QStringLiteral("fldDate"),
                              QStringLiteral("fldNotes")},
                             false);
}

// An empty answer leaves the field as it is, so a missing sub-form or one without a key does not
// wipe a key already in the record.
void StandinPayment::acceptFormPreCommit()
{
    const QString sheet = ask(_rates, sheetKeyRequest).toString();
    if (!sheet.isEmpty())
        setRecordValue(QStringLiteral("codRate"), sheet);
    const QString officialSheet = ask(_officialRates, sheetKeyRequest).toString();
    if (!officialSheet.isEmpty())
        setRecordValue(QStringLiteral("codOfficialRate"), officialSheet);
    const QString account = ask(_account, QStringLiteral("AccountKey")).toString();
    if (!account.isEmpty())
        setRecordValue(QStringLiteral("codAccount"), account);
}

QString StandinPayment::recordValue(const QString& fieldName) const
{
    const QStandardItem* item = componentObjectModel()->item(0, headerFieldsMap(fieldName));
    return item ? item->text() : QString();
}

// Writes both roles because recordValue() reads the display text, which would otherwise keep the
// former value. Does nothing when the record has no such item.
void StandinPayment::setRecordValue(const QString& fieldName, const QString& value)
{
    QStandardItem* item = componentObjectModel()->item(0, headerFieldsMap(fieldName));
    if (!item)
        return;
    item->setData(value, NKItemRoles::ValueRole);
    item->setData(value, Qt::DisplayRole);
}
