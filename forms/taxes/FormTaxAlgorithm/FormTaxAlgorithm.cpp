/*
 * Works out the control code of an invoice from seven text values. Other forms reach it through
 * the "GenerateControlCode" request, and the button of the test panel builds the same list from
 * the typed fields and sends it down the same path. controlCode() checks the list and passes it to
 * NKControlCode, which does the arithmetic. Nothing is kept between calls, and a code that can't
 * be computed comes back as empty text.
 */
#include "FormTaxAlgorithm.h"

#include "NKControlCode.h"
#include "NKUIntValidator.h"

#include <QDate>
#include <QRegularExpressionValidator>

#include <limits>

namespace {

// Compared as text with the first value of the request, so "01" or "1 " does not match.
const QString controlCodeAlgorithm = QStringLiteral("1");
const QString regionConfigForm = QStringLiteral("FormRegionConfig");
const QString nitCountry = QStringLiteral("1");
const QString rucCountry = QStringLiteral("176");

// Positions in the request's list, from Algorithm at 0 to Key at 6. ValueCount must stay last: it
// is then 7, the least size controlCode() accepts. A change of order here has to be made in every
// caller that builds the list.
enum Value { Algorithm, Authorization, Number, TaxNumber, Date, Amount, Key, ValueCount };

} // namespace

FormTaxAlgorithm::FormTaxAlgorithm() = default;

int FormTaxAlgorithm::componentType()
{
    return Parameter;
}

QIcon FormTaxAlgorithm::icon()
{
    return QIcon();
}

QString FormTaxAlgorithm::title()
{
    return tr("Algoritmo Impositivo");
}

QString FormTaxAlgorithm::componentName()
{
    return QStringLiteral("FormTaxAlgorithm");
}

QString FormTaxAlgorithm::dbTable()
{
    return QStringLiteral("txsTaxAlgorithm");
}

void FormTaxAlgorithm::uiSetup()
{
    setupUi(this);
}

bool FormTaxAlgorithm::validateFormRecord(QWidget**)
{
    return true;
}

bool FormTaxAlgorithm::isWriteRead() const
{
    return false;
}

void FormTaxAlgorithm::createUIPost()
{
    ledControlCode->setEnabled(true);
    dedDate->setDate(QDate::currentDate());
    // Takes an optional plus, digits and an optional decimal part after a dot: "1250.50" and
    // "+1250" pass, "-5" and "1,250" do not. The field owns the validator as its parent.
    ledNetTotal->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("^[+]?\\d+(\\.\\d+)?$")), ledNetTotal));
    // The lower bound of 1 rules out zero as an invoice number.
    ledNumber->setValidator(
        new NKUIntValidator(1, std::numeric_limits<quint64>::max(), ledNumber));
    connect(pbtGenerate, &QPushButton::clicked, this, &FormTaxAlgorithm::generateControlCode);
}

void FormTaxAlgorithm::editSetupConf()
{
    const QString country =
        processRequest(regionConfigForm, QStringLiteral("Country"), QVariant()).toString();
    // Any other country code, or an empty answer, leaves the caption as it stands.
    if (country == nitCountry)
        lblNIT->setText(tr("NIT:"));
    else if (country == rucCountry)
        lblNIT->setText(tr("RUC:"));
}

QVariant FormTaxAlgorithm::processRequestExec(const QString& request, const QVariant& argument)
{
    // An argument that is no list converts to a list with too few entries, which controlCode()
    // turns down with a warning.
    if (request == QLatin1String("GenerateControlCode"))
        return controlCode(argument.toStringList());
    return QVariant();
}

QString FormTaxAlgorithm::controlCode(const QStringList& values)
{
    // Must come before the at() calls below, which need an index within the list. Extra entries
    // are ignored.
    if (values.size() < ValueCount) {
        emit addLogEntry(tr("Faltan datos de la factura para generar el código de control"),
                         WarningMessage);
        return QString();
    }
    // Another algorithm is no error here, so the caller gets empty text without a warning.
    if (values.at(Algorithm) != controlCodeAlgorithm)
        return QString();
    const NKControlCode::Invoice invoice{values.at(Authorization), values.at(Number),
                                         values.at(TaxNumber),     values.at(Date),
                                         values.at(Amount),        values.at(Key)};
    NKControlCode::Steps steps;
    // The code is read from the steps in the Computed case alone. The other results each log their
    // reason and leave the switch for the shared empty return.
    switch (NKControlCode::compute(invoice, &steps)) {
    case NKControlCode::Computed:
        return steps.code;
    case NKControlCode::NotDigits:
        emit addLogEntry(tr("No se puede generar el código de control: la autorización, el "
                            "número, el NIT, la fecha y el monto deben ser números"),
                         WarningMessage);
        break;
    case NKControlCode::TooLarge:
        emit addLogEntry(tr("No se puede generar el código de control: los números de la "
                            "factura son demasiado grandes"),
                         WarningMessage);
        break;
    case NKControlCode::KeyNotLatin1:
        emit addLogEntry(tr("No se puede generar el código de control: la llave de control "
                            "tiene caracteres no válidos"),
                         WarningMessage);
        break;
    }
    return QString();
}

void FormTaxAlgorithm::generateControlCode()
{
    const QString algorithm = xpkTaxAlgorithm->text();
    // Caught here because controlCode() would answer an empty algorithm with empty text and no
    // message.
    if (algorithm.isEmpty()) {
        emit addLogEntry(tr("Debe escoger un algoritmo para poder generar el código de control"),
                         WarningMessage);
        return;
    }
    // The amount's validator admits a leading "+"; the amount is the number.
    QString amount = ledNetTotal->text().simplified();
    // simplified() has already dropped leading blanks, so a sign can stand only in first place: "
    // +1250.50" ends as "1250.50".
    if (amount.startsWith(QLatin1Char('+')))
        amount.remove(0, 1);
    // Follows the order of the Value enum. The date 5 March 2024 goes in as "20240305". The key is
    // passed exactly as typed, inner and outer spaces included.
    const QStringList values{algorithm,
                             ledAuthorization->text().simplified(),
                             ledNumber->text().simplified(),
                             ledNIT->text().simplified(),
                             dedDate->date().toString(QStringLiteral("yyyyMMdd")),
                             amount,
                             ledControlKey->text()};
    // A failed computation writes empty text, so the code of an earlier invoice does not stay on
    // show beside the new values.
    ledControlCode->setText(
        processRequestExec(QStringLiteral("GenerateControlCode"), values).toString());
}
