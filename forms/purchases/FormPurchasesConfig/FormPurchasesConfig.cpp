/*
 * Answers other forms' questions about the purchasing settings. Four tables map a request name to
 * a column of the stored record, or to a concept's form and the column that holds the concept;
 * processRequestExec looks through them and reads the cell through NKBrowseRecords. For the
 * account of a concept a second step asks the concept's own form. The screen itself only restricts
 * its two account fields, once, when a record is first set up for editing.
 */
#include "FormPurchasesConfig.h"

#include "NKAccountRange.h"
#include "NKBrowseRecords.h"

#include <QMap>

namespace {

// The columns of the configuration record, in the server's order.
enum Column {
    // These are positions, not names. If the order of the server's columns changes, the numbers
    // must change with it, or a request would be answered from a neighbouring column.
    PurchaseConcept = 1,
    PurchaseExpensesConcept = 2,
    ImportConcept = 3,
    ImportExpensesConcept = 4,
    GoodsInTransitAccount = 5,
    DiscountAccount = 6,
};

constexpr int configurationRow = 0;

const QString payableConceptForm = QStringLiteral("FormAccountsPayableConcept");
const QString expensesConceptForm = QStringLiteral("FormExpensesConcept");

// Requests answered with a column's raw value.
const QMap<QString, int>& valueRequests()
{
    static const QMap<QString, int> requests{
        {QStringLiteral("ImportConcept"), ImportConcept},
        {QStringLiteral("ImportExpensesConcept"), ImportExpensesConcept},
        {QStringLiteral("PurchaseConcept"), PurchaseConcept},
        {QStringLiteral("PurchaseExpensesConcept"), PurchaseExpensesConcept},
    };
    return requests;
}

// Requests answered with a column's shown text.
const QMap<QString, int>& textRequests()
{
    // Only the two expenses concepts can be asked for by name; the other two answer with their
    // value alone.
    static const QMap<QString, int> requests{
        {QStringLiteral("ImportExpensesConceptName"), ImportExpensesConcept},
        {QStringLiteral("PurchaseExpensesConceptName"), PurchaseExpensesConcept},
    };
    return requests;
}

// Requests answered with a column's value and shown text.
const QMap<QString, int>& accountRequests()
{
    static const QMap<QString, int> requests{
        {QStringLiteral("TransitAccount"), GoodsInTransitAccount},
        {QStringLiteral("DiscountAccount"), DiscountAccount},
    };
    return requests;
}

// Requests answered with the account of a concept: the concept's form and
// the column of the concept.
const QMap<QString, QPair<QString, int>>& conceptAccountRequests()
{
    // ImportAccount, for example, reads the concept in column 3 and asks
    // FormAccountsPayableConcept for the account of that concept.
    static const QMap<QString, QPair<QString, int>> requests{
        {QStringLiteral("PurchaseAccount"), {payableConceptForm, PurchaseConcept}},
        {QStringLiteral("PurchaseExpensesAccount"), {expensesConceptForm, PurchaseExpensesConcept}},
        {QStringLiteral("ImportAccount"), {payableConceptForm, ImportConcept}},
        {QStringLiteral("ImportExpensesAccount"), {expensesConceptForm, ImportExpensesConcept}},
    };
    return requests;
}

} // namespace

int FormPurchasesConfig::componentType()
{
    return Config;
}

QIcon FormPurchasesConfig::icon()
{
    return QIcon();
}

QString FormPurchasesConfig::title()
{
    return tr("Configuración de Compras");
}

QString FormPurchasesConfig::componentName()
{
    return QStringLiteral("FormPurchasesConfig");
}

QString FormPurchasesConfig::dbTable()
{
    return QStringLiteral("pchPurchasesConfig");
}

void FormPurchasesConfig::uiSetup()
{
    setupUi(this);
}

bool FormPurchasesConfig::validateFormRecord(QWidget**)
{
    return true;
}

void FormPurchasesConfig::createUIPost()
{
    // The range is left to the first editSetupConf; this flag makes that happen once for each
    // screen created.
    _accountRangePending = true;
    xftGoodsInTransitAccount->setNull(false);
    xftDiscountAccount->setNull(false);
}

void FormPurchasesConfig::editSetupConf()
{
    if (!_accountRangePending)
        return;
    // Cleared before the call, so that a set-up started from within applyTo would already return
    // above.
    _accountRangePending = false;
    NKAccountRange(*this).applyTo({xftGoodsInTransitAccount, xftDiscountAccount});
}

QVariant FormPurchasesConfig::processRequestExec(const QString& request, const QVariant&)
{
    // No name stands in two of the tables, so the order of these tests does not affect the answer.
    // A name in none of them gets an invalid QVariant.
    if (valueRequests().contains(request))
        return value(valueRequests().value(request));
    if (textRequests().contains(request))
        return text(textRequests().value(request));
    if (accountRequests().contains(request))
        return valueAndText(accountRequests().value(request));
    if (conceptAccountRequests().contains(request)) {
        const QPair<QString, int> concept = conceptAccountRequests().value(request);
        return conceptAccount(concept.first, concept.second);
    }
    return QVariant();
}

bool FormPurchasesConfig::hasConfiguration() const
{
    // A cell in the first column of the first row is taken as the sign that a configuration was
    // stored.
    return NKBrowseRecords(componentSetModel()).hasCell(configurationRow, 0);
}

QString FormPurchasesConfig::value(int column) const
{
    return NKBrowseRecords(componentSetModel()).value(configurationRow, column);
}

QString FormPurchasesConfig::text(int column) const
{
    return NKBrowseRecords(componentSetModel()).text(configurationRow, column);
}

QStringList FormPurchasesConfig::valueAndText(int column) const
{
    // Without this test the answer would always have two entries, and a caller that goes by the
    // size of the list would take them for an account.
    if (!hasConfiguration())
        return QStringList();
    return {value(column), text(column)};
}

QStringList FormPurchasesConfig::conceptAccount(const QString& conceptForm, int column)
{
    // With no record there is no concept to ask about, so the concept's form is not called.
    if (!hasConfiguration())
        return QStringList();
    const QStringList answer = processRequest(conceptForm, QStringLiteral("ConceptAccount"), value(column)).toStringList();
    // The callers read the account's key and name: an answer without both
    // names no account.
    if (answer.size() < 2)
        return QStringList();
    // Further fields are cut off, which gives the answer the same shape as valueAndText: key
    // first, then name.
    return answer.mid(0, 2);
}
