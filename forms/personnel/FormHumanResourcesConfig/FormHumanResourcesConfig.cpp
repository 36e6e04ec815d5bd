/*
 * Serves the stored payroll settings to other forms by request name and edits them through its
 * widgets. A request first needs a stored record, then is matched against a table that maps its
 * name to a column of the browse set's first row. The completeness check and the VAT account name
 * are worked out from the same row. On the editing side, the payment modality is carried by hand:
 * it is read into the radio buttons when an edit starts and written back just before the save.
 * Bounds set up with the widgets are checked on validation, while the overtime surcharge is
 * corrected as soon as its field is left.
 */
#include "FormHumanResourcesConfig.h"

#include "NKBrowseRecords.h"
#include "NKDecimalText.h"
#include "TKDouble.h"

#include <QStandardItemModel>

namespace {

// The columns of the configuration record, in the server's order.
enum Column {
    // These numbers are positions in the browse set, so a change in the server's column order must
    // be repeated here. The gaps, 11 to 13 and 16, are columns this code does not read by
    // position.
    WagesPayableConcept = 1,
    WagesExpenseConcept = 2,
    SecondBonusPayableConcept = 3,
    SecondBonusExpenseConcept = 4,
    BonusPayableConcept = 5,
    CompensationForecastConcept = 6,
    BonusExpenseConcept = 7,
    CompensationExpenseConcept = 8,
    RetirementPayments = 9,
    EmployerContributionsExpenseConcept = 10,
    CurrencyColumn = 14,
    IndividualPayment = 15,
    MinimumWage = 17,
    TaxableWage = 18,
    SalaryReimbursementConcept = 19,
    SalaryReimbursementExpenseConcept = 20,
    ManWorkingHours = 21,
    WomanWorkingHours = 22,
    ManWorkingDays = 23,
    WomanWorkingDays = 24,
    HourCharge = 25,
    ExtraHoursMultiplier = 26,
    SeniorityBonusApportion = 27,
    VATAccount = 28,
    SpecialPayableConcept = 29,
    PrimaPayableConcept = 30,
    SpecialExpenseConcept = 31,
    PrimaExpenseConcept = 32,
    AccumulatedVAT = 33,
    SundayMultiplier = 34,
};

// Only the first record is read or written; further rows in the set would have no effect.
constexpr int configurationRow = 0;

// Requests answered with a column's stored value, in the order they are compared.
const QList<QPair<QString, int>>& valueRequests()
{
    // The names on the left are what callers send and may differ from the column's name:
    // "CompensationConcept" reads CompensationForecastConcept, and "PrimaConcept" reads
    // PrimaPayableConcept. Renaming an enumerator is harmless, but changing a string leaves its
    // callers with an empty answer.
    static const QList<QPair<QString, int>> requests{
        {QStringLiteral("SecondBonusPayableConcept"), SecondBonusPayableConcept},
        {QStringLiteral("BonusPayableConcept"), BonusPayableConcept},
        {QStringLiteral("CompensationConcept"), CompensationForecastConcept},
        {QStringLiteral("MinimumWage"), MinimumWage},
        {QStringLiteral("TaxableWage"), TaxableWage},
        {QStringLiteral("Currency"), CurrencyColumn},
        {QStringLiteral("ManWorkingHours"), ManWorkingHours},
        {QStringLiteral("WomanWorkingHours"), WomanWorkingHours},
        {QStringLiteral("ManWorkingDays"), ManWorkingDays},
        {QStringLiteral("WomanWorkingDays"), WomanWorkingDays},
        {QStringLiteral("HourCharge"), HourCharge},
        {QStringLiteral("ExtraHoursMultiplier"), ExtraHoursMultiplier},
        {QStringLiteral("WagesExpenseConcept"), WagesExpenseConcept},
        {QStringLiteral("WagesPayableConcept"), WagesPayableConcept},
        {QStringLiteral("SecondBonusExpenseConcept"), SecondBonusExpenseConcept},
        {QStringLiteral("BonusExpenseConcept"), BonusExpenseConcept},
        {QStringLiteral("CompensationExpenseConcept"), CompensationExpenseConcept},
        {QStringLiteral("EmployerContributionsExpenseConcept"), EmployerContributionsExpenseConcept},
        {QStringLiteral("SalaryReimbursementExpenseConcept"), SalaryReimbursementExpenseConcept},
        {QStringLiteral("SeniorityBonusApportion"), SeniorityBonusApportion},
        {QStringLiteral("VATAccount"), VATAccount},
        {QStringLiteral("SpecialConcept"), SpecialPayableConcept},
        {QStringLiteral("PrimaConcept"), PrimaPayableConcept},
        {QStringLiteral("SpecialExpenseConcept"), SpecialExpenseConcept},
        {QStringLiteral("PrimaExpenseConcept"), PrimaExpenseConcept},
        {QStringLiteral("AccumulatedVAT"), AccumulatedVAT},
        {QStringLiteral("SundayMultiplier"), SundayMultiplier},
    };
    return requests;
}

// The settings a payroll cannot do without.
const QList<int>& requiredColumns()
{
    // The wages, the hours and days, the multipliers and the VAT account are not in this list, so
    // a configuration lacking them still counts as complete.
    static const QList<int> columns{WagesPayableConcept,
                                    WagesExpenseConcept,
                                    SecondBonusPayableConcept,
                                    SecondBonusExpenseConcept,
                                    BonusPayableConcept,
                                    CompensationForecastConcept,
                                    BonusExpenseConcept,
                                    CompensationExpenseConcept,
                                    RetirementPayments,
                                    EmployerContributionsExpenseConcept,
                                    CurrencyColumn,
                                    SalaryReimbursementConcept,
                                    SalaryReimbursementExpenseConcept};
    return columns;
}

// The limits are kept as text because they are passed to the bounds as text, written into the
// field as they stand, and turned into decimals only for a comparison.
const QString highestCharge = QStringLiteral("100");
const QString highestMultiplier = QStringLiteral("10");
// A working period is at most a month.
const QString monthDays = QStringLiteral("31");
// 31 days of 24 hours make 744.
const QString monthHours = QStringLiteral("744");
const QString lowestCharge = QStringLiteral("0");

} // namespace

FormHumanResourcesConfig::FormHumanResourcesConfig() = default;

int FormHumanResourcesConfig::componentType()
{
    return Config;
}

QIcon FormHumanResourcesConfig::icon()
{
    return QIcon();
}

QString FormHumanResourcesConfig::title()
{
    return tr("Configuración Recursos Humanos");
}

QString FormHumanResourcesConfig::componentName()
{
    return QStringLiteral("FormHumanResourcesConfig");
}

QString FormHumanResourcesConfig::dbTable()
{
    return QStringLiteral("hrsHumanResourcesConfig");
}

void FormHumanResourcesConfig::uiSetup()
{
    setupUi(this);
}

bool FormHumanResourcesConfig::validateFormRecord(QWidget** focusWidget)
{
    // Checks the limits that createUIPost registered, so that has to have run before. The overtime
    // surcharge is not among them; hourChargeChanged keeps it in range instead.
    return _bounds.check(focusWidget);
}

// ---- Set-ups --------------------------------------------------------------------------

void FormHumanResourcesConfig::createUIPost()
{
    // Kept in the record and answered, but set elsewhere.
    lblContributionsPayableConcept->hide();
    xfcContributionsPayableConcept->hide();
    gbxPaymentModality->hide();
    lblSpecialExpenseConcept->hide();
    xfcSpecialExpenseConcept->hide();
    // editingFinished comes when Return is pressed or the field loses focus, so a half-typed
    // number is not corrected under the user's hands.
    connect(xrfHourCharge, &QLineEdit::editingFinished, this,
            &FormHumanResourcesConfig::hourChargeChanged);
    using Lowest = NKFieldBounds::Lowest;
    // A lowest value is itself accepted unless it is marked as excluded: a taxable wage of 0 or a
    // multiplier of 1 passes, but a minimum wage of 0 or a period of 0 hours does not.
    _bounds.add(xrfMinimumWage, QStringLiteral("0"), QString(), Lowest::Excluded);
    _bounds.add(xrfTaxableWage, QStringLiteral("0"), QString());
    _bounds.add(xrfExtraHoursMultiplier, QStringLiteral("1"), highestMultiplier);
    _bounds.add(xrfSundayMultiplier, QStringLiteral("1"), highestMultiplier);
    _bounds.add(xrfManWorkingHours, QStringLiteral("0"), monthHours, Lowest::Excluded);
    _bounds.add(xrfWomanWorkingHours, QStringLiteral("0"), monthHours, Lowest::Excluded);
    _bounds.add(xrfManWorkingDays, QStringLiteral("1"), monthDays);
    _bounds.add(xrfWomanWorkingDays, QStringLiteral("1"), monthDays);
}

void FormHumanResourcesConfig::editSetupConf()
{
    // A text converts to false when it is empty, "0" or "false", and to true otherwise. An empty
    // modality therefore shows as global payment.
    const bool individual = QVariant(value(IndividualPayment)).toBool();
    (individual ? rbtPaymentIndividual : rbtPaymentGlobal)->setChecked(true);
}

void FormHumanResourcesConfig::acceptFormPreCommit()
{
    // The modality goes into the record's cell here, before the commit, so that it is saved with
    // the rest: "0" for global and "1" for individual, the same values editSetupConf reads back.
    // Without a model or that cell, nothing is written.
    QStandardItem* modality = _objectModel ? _objectModel->item(configurationRow, IndividualPayment) : nullptr;
    if (!modality)
        return;
    modality->setData(rbtPaymentGlobal->isChecked() ? QStringLiteral("0") : QStringLiteral("1"),
                      Qt::DisplayRole);
}

bool FormHumanResourcesConfig::currentCondition()
{
    // Asks through the request path, where a missing configuration gives an invalid QVariant. That
    // converts to false, so having no record and having an incomplete one both fail the condition.
    return processRequest(componentName(), QStringLiteral("CurrentCondition"), QVariant()).toBool();
}

// ---- Overtime surcharge ----------------------------------------------------------------

void FormHumanResourcesConfig::hourChargeChanged()
{
    // Compared as decimals, not as text, by which "9" would rank above "100". A value outside the
    // range moves to the nearest limit: 120 becomes 100 and -5 becomes 0. A value inside it stays
    // exactly as typed.
    const TKDouble charge = NKDecimalText::value(xrfHourCharge->text());
    if (charge > NKDecimalText::value(highestCharge))
        setHourCharge(highestCharge);
    else if (charge < NKDecimalText::value(lowestCharge))
        setHourCharge(lowestCharge);
}

void FormHumanResourcesConfig::setHourCharge(const QString& text)
{
    // The slot is detached while the text is replaced, so the correction cannot set itself off
    // again. The connect below must name the same signal and slot: without it later edits would go
    // uncorrected, and without this disconnect each correction would add another connection.
    disconnect(xrfHourCharge, &QLineEdit::editingFinished, this,
               &FormHumanResourcesConfig::hourChargeChanged);
    xrfHourCharge->setText(text);
    connect(xrfHourCharge, &QLineEdit::editingFinished, this,
            &FormHumanResourcesConfig::hourChargeChanged);
}

// ---- Named requests ---------------------------------------------------------------------

bool FormHumanResourcesConfig::hasRecord() const
{
    // The first cell of the first row stands for the whole record: if it is there, a configuration
    // exists.
    return NKBrowseRecords(componentSetModel()).hasCell(configurationRow, 0);
}

QString FormHumanResourcesConfig::value(int column) const
{
    // Reads the browse set anew on each call and keeps no copy, so an answer follows whatever the
    // set holds at that moment.
    return NKBrowseRecords(componentSetModel()).value(configurationRow, column);
}

bool FormHumanResourcesConfig::complete() const
{
    for (int column : requiredColumns()) {
        // Spaces alone count as empty, but a stored "0" counts as a value.
        if (value(column).simplified().isEmpty())
            return false;
    }
    return true;
}

QString FormHumanResourcesConfig::vatAccountName() const
{
    const NKBrowseRecords records(componentSetModel());
    // The same cell is read twice, once for the stored key and once for the text it shows. When
    // there is no separate name, the key alone is the answer, without a "-".
    const QString key = records.value(configurationRow, VATAccount).trimmed();
    const QString name = records.text(configurationRow, VATAccount).trimmed();
    // The record shows the account's name: the key is "code-name", the name
    // up to a further "-" of its own.
    if (name.isEmpty() || name == key)
        return key;
    // With key "133" and name "IVA - Compras" the joined text is "133 - IVA - Compras", its first
    // two parts are "133" and "IVA", and the answer is "133-IVA". The "-" in the pattern
    // guarantees at least two parts, so at(1) is always in range.
    const QStringList parts = QStringLiteral("%1 - %2").arg(key, name).split(QLatin1Char('-'));
    return parts.at(0).trimmed() + QLatin1Char('-') + parts.at(1).trimmed();
}

QVariant FormHumanResourcesConfig::processRequestExec(const QString& request, const QVariant&)
{
    // Without a stored configuration there is nothing to answer.
    if (!hasRecord())
        return QVariant();
    if (request == QLatin1String("CurrentCondition"))
        return complete();
    // Names must match exactly, including case. The answer is the stored text, so a caller that
    // needs a number converts it.
    for (const auto& valueRequest : valueRequests()) {
        if (request == valueRequest.first)
            return value(valueRequest.second);
    }
    if (request == QLatin1String("VATAccountName"))
        return vatAccountName();
    // An unknown name gets the same invalid QVariant as a missing configuration; a caller cannot
    // tell the two apart.
    return QVariant();
}
