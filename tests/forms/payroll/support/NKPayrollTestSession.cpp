/*
 * Opens payroll and bonus documents with their line forms, fills in new ones or closes stored
 * ones, and reads back the logs and the requests sent. The open functions come first: the start
 * functions and closeStored only look up forms that are already there, and fail otherwise. Payroll
 * and bonus share the same steps and differ in form names and in a function that sets their dates.
 * These steps end by loading the lines, and accepting the document is left to the caller. After a
 * save, savedTables tells what the request carried.
 */
#include "NKPayrollTestSession.h"

#include "DKBooleanField.h"
#include "DKDateField.h"
#include "DKForeignTextField.h"
#include "DKRegularField.h"
#include "FileTestSupport.h"
#include "NKComponentBase.h"
#include "NKTestDocument.h"
#include "NKTestMainWindow.h"

#include <QPushButton>
#include <QStandardItemModel>
#include <QTest>

namespace {

constexpr int waitMs = 15000;

// An empty list gives no names, not one empty name.
QStringList names(const char* list)
{
    return QString::fromLatin1(list).split(QLatin1Char(','), Qt::SkipEmptyParts);
}

} // namespace

NKPayrollTestSession::NKPayrollTestSession(const QStringList& leftOut)
    : NKFormTestSession(
          {{QStringLiteral("DolvanComponents"),
            QStringList{"FormSalaryPayroll", "FormSalaryPayrollDetail", "FormTaxesForm", "FormBonusDiscount",
                        "FormBonusDiscountConcept", "FormFixedDiscounts", "FormDiscountException",
                        "FormHumanResourcesConfig", "FormEmployeeMovement", "FormWorkedTime", "FormWorkedTimeDetail",
                        "FormPerson", "FormCompany", "FormAccount", "FormAccountStructure", "FormAccountingConfig",
                        "FormAccountEntry", "FormAccountEntryDetail", "FormAccountEntryDetailCC",
                        "FormAccountCostCenterType", "FormCostCenter", "FormAccountsPayable",
                        "FormAccountsPayableDetail", "FormExpensesConcept", "FormRetentionDetail",
                        "FormRetentionType", "FormExchangeRate", "FormExchangeRateDetail", "FormFiscalMonth",
                        "FormDatabaseConfig", "FormTransmissionPolicy", "FormItemCategory", "FormItem",
                        "FormPriceList", "FormPriceListDetail", "FormBankMovement", "FormSpecialBonus",
                        "FormSpecialBonusDetail", "FormSalaryReimbursement", "FormSalaryReimbursementDetail"}
                + names(STANDIN_OUTSIDE_FORMS) + names(STANDIN_PERSONNEL_FORMS) + names(STANDIN_ACCOUNTING_FORMS)
                + names(STANDIN_PAYABLES_FORMS) + names(STANDIN_DOCUMENTS_FORMS) + names(STANDIN_SALESNOTE_FORMS)
                + names(STANDIN_SALES_FORMS) + names(STANDIN_PURCHASES_FORMS) + names(STANDIN_PRODUCTION_FORMS)
                + names(STANDIN_ADMINISTRATION_FORMS) + names(STANDIN_INVENTORY_FORMS)
                + names(STANDIN_PAYROLLSHEETS_FORMS) + names(STANDIN_PAYROLL_FORMS)}},
          {FileTestSupport::sourcePath("tests/forms/personnel/modules"),
           FileTestSupport::sourcePath("tests/forms/payroll/modules")},
          leftOut)
{
}

// Opens the neighbouring forms before the document itself and gives up with null at the first that
// fails. The document is returned only once its line forms report that their setup is complete.
NKComponentBase* NKPayrollTestSession::openDocument(const QString& name, const QStringList& lineForms)
{
    for (const char* neighbour : {"FormFiscalMonth", "FormHumanResourcesConfig", "FormPerson", "FormAccountingConfig",
                                  "FormWorkedTime", "FormAccountsPayableConcept", "FormSeniorityBonus"}) {
        if (!open(QString::fromLatin1(neighbour)))
            return nullptr;
    }
    // Only the first line form is required, so the main detail form has to head the list. The
    // others may be absent, and the wait below passes over those it does not find.
    NKComponentBase* document = open(name);
    if (!document || !form(lineForms.value(0)))
        return nullptr;
    // The line forms it has are ready.
    const bool ready = QTest::qWaitFor(
        [this, &lineForms] {
            for (const QString& lineName : lineForms) {
                const NKComponentBase* lineForm = form(lineName);
                if (lineForm && !lineForm->initPartComplete())
                    return false;
            }
            return true;
        },
        waitMs);
    if (!ready)
        qWarning("the line forms of %s did not get ready", qPrintable(name));
    return ready ? document : nullptr;
}

NKComponentBase* NKPayrollTestSession::openPayroll()
{
    return openDocument(QStringLiteral("FormSalaryPayroll"),
                        {QStringLiteral("FormSalaryPayrollDetail"), QStringLiteral("FormSalaryPayrollAccountsPayable"),
                         QStringLiteral("FormSalaryPayrollFixedDiscounts"), QStringLiteral("FormSalaryPayrollSheets")});
}

NKComponentBase* NKPayrollTestSession::openBonus()
{
    return openDocument(QStringLiteral("FormSpecialBonus"),
                        {QStringLiteral("FormSpecialBonusDetail"), QStringLiteral("FormSpecialBonusAccountsPayable")});
}

// Fills in a new payroll and loads its lines. The result is true only when exactly the given
// number of employees was loaded.
bool NKPayrollTestSession::startPayroll(const QString& number, bool closed, const QDate& period, int employees)
{
    return startDocument(
        QStringLiteral("FormSalaryPayroll"), QStringLiteral("FormSalaryPayrollDetail"), number, closed,
        [period](NKComponentBase& payroll) {
            payroll.findChild<DKDateField*>(QStringLiteral("xdfPeriod"))->setDate(period);
        },
        employees);
}

bool NKPayrollTestSession::startBonus(const QString& number, bool closed, const QDate& start, const QDate& end)
{
    // The number of employees is not passed, so startDocument's default applies to a bonus.
    return startDocument(QStringLiteral("FormSpecialBonus"), QStringLiteral("FormSpecialBonusDetail"), number, closed,
                         [start, end](NKComponentBase& bonus) {
                             bonus.findChild<DKDateField*>(QStringLiteral("xdfStartPeriod"))->setDate(start);
                             bonus.findChild<DKDateField*>(QStringLiteral("xdfEndPeriod"))->setDate(end);
                         });
}

// The line form's name is the document's with "Detail" added, as FormSalaryPayroll and
// FormSalaryPayrollDetail. True means that both buttons were clicked, and the lines loaded are
// left for the caller to check.
bool NKPayrollTestSession::closeStored(const QString& name, const QString& key)
{
    NKComponentBase* document = form(name);
    NKComponentBase* lines = form(name + QStringLiteral("Detail"));
    // The stored lines come after the record; loaded before them, the
    // employees would be there twice.
    if (!document || !lines || !edit(document, key)
        || !QTest::qWaitFor([lines] { return lines->componentObjectModel()->rowCount() > 0; }, waitMs))
        return false;
    // The click toggles the box, so the stored document has to be one that is still open.
    document->findChild<DKBooleanField*>(QStringLiteral("xbfClosed"))->click();
    document->findChild<QPushButton*>(QStringLiteral("pbtLoad"))->click();
    return true;
}

bool NKPayrollTestSession::startDocument(const QString& name, const QString& linesName, const QString& number,
                                         bool closed, const std::function<void(NKComponentBase&)>& dates,
                                         int employees)
{
    NKComponentBase* document = form(name);
    NKComponentBase* lines = form(linesName);
    // The form is asked whether it can take a new record before anything in it is changed.
    if (!document || !lines || !document->addCondition()) {
        qWarning("%s refused a new record", qPrintable(name));
        return false;
    }
    // Finds a widget by name only. The callers cast it without a check, so each name has to belong
    // to a widget of the class they cast to.
    const auto field = [document](const char* widget) {
        return document->findChild<QWidget*>(QString::fromLatin1(widget));
    };
    // The setup for a new record runs before the fields are filled in, so that it cannot replace
    // what the test has typed.
    document->addSetup();
    static_cast<DKRegularField*>(field("xrfDocumentNumber"))->setText(number);
    // The dates are set before the branch and the context are typed and before the exchange rate
    // is waited for.
    dates(*document);
    if (!typeKey(document, QStringLiteral("xftCompanyBranch"), QStringLiteral("2"))
        || !typeKey(document, QStringLiteral("xftContext"), QStringLiteral("1"))) {
        qWarning("the branch or the context was not found");
        return false;
    }
    auto* closedBox = static_cast<DKBooleanField*>(field("xbfClosed"));
    // Clicked only when the box differs from what is wanted, because a click on a box already
    // right would turn it over. Clicking also sets off what the form does on a user's click.
    if (closedBox->isChecked() != closed)
        closedBox->click();
    auto* rate = static_cast<DKForeignTextField*>(field("xftExchangeRate"));
    // The rate is not typed here: the form has to arrive at rate 1 by itself. The value alone is
    // not enough, since its lookup may still be running, so the wait also asks that the field has
    // stopped searching.
    if (!QTest::qWaitFor([rate] { return rate->currentValue() == QLatin1String("1")
                                      && rate->status() != DKForeignTextField::Searching; },
                         waitMs)) {
        qWarning("the exchange rate is '%s'", qPrintable(rate->currentValue()));
        return false;
    }
    static_cast<QPushButton*>(field("pbtLoad"))->click();
    // The rows are counted directly after the click with no wait, so the load has to be finished
    // by the time click() returns.
    const int loaded = lines->componentObjectModel()->rowCount();
    if (loaded != employees) {
        // The warning gives the document's date and the logged warnings and faults, which help to
        // explain why employees are missing.
        qWarning("%d lines loaded (date %s): %s", loaded,
                 qPrintable(document->processRequestExec(QStringLiteral("Date"), QVariant()).toString()),
                 qPrintable((logTexts(NKComponentBase::WarningMessage) + logTexts(NKComponentBase::FaultMessage))
                                .join(QLatin1String("; "))));
    }
    return loaded == employees;
}

bool NKPayrollTestSession::logged(int type, const QString& text) const
{
    // Looks for the text anywhere within a line, with case counting, so a part of a message is
    // enough. With no lines of that type the answer is false.
    const QStringList texts = logTexts(type);
    return std::any_of(texts.cbegin(), texts.cend(), [&text](const QString& line) { return line.contains(text); });
}

QString NKPayrollTestSession::allLogs() const
{
    QStringList texts;
    // The cast lets this const function call host(); the entries are only read.
    for (const auto& entry : const_cast<NKPayrollTestSession*>(this)->host().logEntries())
        texts << entry.first;
    return texts.join(QLatin1String("\n"));
}

QStringList NKPayrollTestSession::savedTables(QString* request)
{
    // Only the first request that holds an insert is used. With none, the text is empty, and that
    // is also what the caller's request receives.
    const QString sent = takeSentRequests().filter(QStringLiteral("<RuradaDBInsert")).value(0);
    if (request)
        *request = sent;
    QStringList tables;
    const QStringList sections = NKTestDocument::sections(sent);
    const QStringList named = NKTestDocument::elementTexts(sent, "Table");
    // Sections and table names are paired by position, and the loop stops at the shorter list. The
    // first eight characters of the section's name are dropped, so "RuradaDBInsert" would be
    // written as "Insert" before its table.
    for (int section = 0; section < sections.size() && section < named.size(); ++section)
        tables << QStringLiteral("%1 %2").arg(sections.at(section).mid(8), named.at(section));
    return tables;
}
