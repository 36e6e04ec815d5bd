/*
 * Opens the treasury documents for the tests, each after the forms it depends on, and offers tools
 * to type a movement, press the annul button and read save requests. The opening methods stop at
 * the first needed form that fails, name it in a warning and return null. They build on each
 * other: a currency exchange first opens everything a petty-cash movement needs, and that in turn
 * defines the concepts' detail form. The request readers work on the text alone and need no open
 * form.
 */
#include "NKTreasuryTestSession.h"

#include "FileTestSupport.h"
#include "NKComponentBase.h"
#include "NKComponentFunctionPanel.h"
#include "NKTestMainWindow.h"
#include "NKTestMessageBoxes.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

namespace {

constexpr int answerTimeoutMs = 20000;

// Splits a comma-separated list: "A,B" gives two names. Empty parts are dropped, so an empty list
// adds no nameless form to formNames().
QStringList names(const char* list)
{
    return QString::fromLatin1(list).split(QLatin1Char(','), Qt::SkipEmptyParts);
}

} // namespace

QStringList NKTreasuryTestSession::formNames()
{
    const QStringList forms{"FormCheck", "FormBankDetail", "FormCheckDeposit", "FormCheckDepositDetail",
                            "FormPettyCash", "FormPettyCashMovement", "FormPettyCashMovementTypeConcept",
                            "FormBankMovementTypeConcept", "FormCurrencyExchange", "FormBankMovement",
                            "FormAccountsPayable", "FormAccountsPayableDetail", "FormExpensesConcept", "FormPayment",
                            "FormPaymentDetail",
                            "FormSalesConfig", "FormCompany", "FormPerson", "FormAccountEntry",
                            "FormAccountEntryDetail", "FormAccountEntryDetailCC", "FormAccount",
                            "FormAccountStructure", "FormAccountingConfig", "FormAccountCostCenterType",
                            "FormCostCenter", "FormExchangeRate", "FormExchangeRateDetail",
                            "FormExchangeRateSalesDetail", "FormFiscalMonth", "FormDatabaseConfig",
                            "FormTransmissionPolicy", "FormUser"};
    return forms + names(STANDIN_TREASURY_FORMS) + names(STANDIN_OUTSIDE_FORMS) + names(STANDIN_ACCOUNTING_FORMS)
        + names(STANDIN_SALES_FORMS) + names(STANDIN_DOCUMENTS_FORMS) + names(STANDIN_SALESNOTE_FORMS);
}

// The names are asked while the base class is still being built; that works because formNames() is
// static and touches no member.
NKTreasuryTestSession::NKTreasuryTestSession()
    : NKFormTestSession({{QStringLiteral("DolvanComponents"), formNames()}},
                        {FileTestSupport::sourcePath("tests/forms/accounting/modules"),
                         FileTestSupport::sourcePath("tests/forms/accounting/entrymodules"),
                         FileTestSupport::sourcePath("tests/forms/treasury/modules")})
{
}

NKComponentBase* NKTreasuryTestSession::openDeposit()
{
    for (const char* name : {"FormAccountingConfig", "FormSalesConfig", "FormExchangeRate", "FormCheck"}) {
        if (!open(QLatin1String(name))) {
            qWarning("The deposit's form %s did not open", name);
            return nullptr;
        }
    }
    NKComponentBase* deposit = open(QStringLiteral("FormCheckDeposit"));
    NKComponentBase* lines = form(QStringLiteral("FormCheckDepositDetail"));
    // The null tests come first because the wait uses the lines at once. The lines are a form of
    // their own, so the deposit being open does not yet mean that they are complete.
    if (!deposit || !lines || !QTest::qWaitFor([lines] { return lines->initPartComplete(); }, answerTimeoutMs)) {
        qWarning("The deposit or its lines did not open");
        return nullptr;
    }
    return deposit;
}

NKComponentBase* NKTreasuryTestSession::openPettyCashMovement()
{
    // The logged-in user keeps boxes 1, 2 and 4 of the test records.
    host().setUserKey(QStringLiteral("1"));
    for (const char* name : {"FormAccountingConfig", "FormExchangeRate", "FormFiscalMonth", "FormPettyCash",
                             "FormPettyCashConfig", "FormPettyCashDetail", "FormAccountEntry"}) {
        if (!open(QLatin1String(name))) {
            qWarning("The movement's form %s did not open", name);
            return nullptr;
        }
    }
    // Only defined, not opened, and before the movement that uses its concepts.
    if (!prepareDetail(QStringLiteral("FormPettyCashMovementTypeConcept"))) {
        qWarning("The movement's concepts were not defined");
        return nullptr;
    }
    return open(QStringLiteral("FormPettyCashMovement"));
}

bool NKTreasuryTestSession::prepareDetail(const QString& name)
{
    NKComponentBase* detail = form(name);
    if (!detail)
        return false;
    detail->activateInit();
    // The wait decides the result: a form that is staged but does not complete its start gives
    // false too.
    return detail->waitComponentPartInit(detail);
}

NKComponentBase* NKTreasuryTestSession::openCurrencyExchange()
{
    // This also leaves the host logged in as user 1 for the exchange.
    if (!openPettyCashMovement()) {
        qWarning("The exchange's petty-cash movement did not open");
        return nullptr;
    }
    return open(QStringLiteral("FormCurrencyExchange"));
}

QLineEdit* NKTreasuryTestSession::startTypingPettyCashMovement(const QString& total)
{
    NKComponentBase* movements = form(QStringLiteral("FormPettyCashMovement"));
    if (!movements)
        return nullptr;
    movements->show();
    if (!QMetaObject::invokeMethod(movements, "functionAddRecord")
        || movements->componentCurrentAction() != NKComponentBase::Adding)
        return nullptr;
    auto* field = movements->findChild<QLineEdit*>(QStringLiteral("xrfTotal"));
    if (!field)
        return nullptr;
    field->setFocus(Qt::MouseFocusReason);
    // With the old text selected the first key replaces it: a field showing 0 ends as "77", not
    // "770". No Enter follows, so the total stays in the middle of being typed.
    field->selectAll();
    QTest::keyClicks(field, total);
    return field;
}

bool NKTreasuryTestSession::pressAnnul(NKComponentBase* form)
{
    auto* panel = form ? form->findChild<NKComponentFunctionPanel*>() : nullptr;
    auto* annul = panel ? panel->findChild<QPushButton*>(QStringLiteral("pbtDisable")) : nullptr;
    // A button already checked is refused as well, since clicking a checkable button again would
    // uncheck it.
    if (!annul || !annul->isEnabled() || annul->isChecked())
        return false;
    NKTestMessageBoxes boxes;
    // The answer is set before the click, because click() runs its handlers before it returns and
    // the question comes up within them.
    boxes.answer(QMessageBox::Ok);
    annul->click();
    // Tells that the button was pressed, not that the record was annulled; callers wait for the
    // stored record to change.
    return true;
}

QStringList NKTreasuryTestSession::outline(const QString& request)
{
    // The \\1 ties the closing tag to the kind that opened the section, and the short matches keep
    // two neighbouring sections from being read as one. The dot also matches line breaks, so a
    // section may span several lines.
    static const QRegularExpression section(
        QStringLiteral("<RuradaDB(Insert|Update)\\b[^>]*>.*?<Table>([^<]*)</Table>(.*?)</RuradaDB\\1>"),
        QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression fields(QStringLiteral("<Fields>([^<]*)</Fields>"));
    static const QRegularExpression values(QStringLiteral("<Values>([^<]*)</Values>"));
    QStringList sections;
    auto match = section.globalMatch(request);
    while (match.hasNext()) {
        const QRegularExpressionMatch found = match.next();
        QString line = found.captured(1) + QLatin1Char(' ') + found.captured(2);
        // An insert gives only its kind and table, "Insert tryBankMovement". An update adds its
        // fields and values: "Update tryBankDetail fldBalance,fldBalance = 0|fldBalance + 150.5".
        // A missing tag leaves its place empty.
        if (found.captured(1) == QLatin1String("Update"))
            line += QLatin1Char(' ') + fields.match(found.captured(3)).captured(1) + QStringLiteral(" = ")
                + values.match(found.captured(3)).captured(1);
        sections << line;
    }
    return sections;
}

QString NKTreasuryTestSession::onlySave(const QStringList& requests, const QString& table)
{
    // The closing tag makes the table's name exact, so tryCheck does not find tryCheckDeposit. The
    // second filter drops requests that carry no insert or update, and a request with several
    // writes still counts once.
    const QStringList saves = requests.filter(QStringLiteral("<Table>%1</Table>").arg(table))
                                  .filter(QRegularExpression(QStringLiteral("<RuradaDB(Insert|Update)")));
    // Two saves give empty text just as none does, so a document saved twice cannot pass for one
    // saved once.
    return saves.size() == 1 ? saves.first() : QString();
}
