/*
 * Handles the heading of a reimbursement sheet and the panel that fills a whole column of its
 * lines at once. Setting up hands the widgets to NKMonthlySheet and pairs the radio buttons with
 * their columns in _kinds, which later shows the stored choices and writes them back on saving.
 * Saving and annulling first require the lines form to be present and then go on to the checks of
 * NKMonthlySheet. The lines form in turn asks this one for its choices through processRequestExec.
 */
#include "FormSalaryReimbursement.h"

#include "NKValidatorCreator.h"

namespace {

const QString linesForm = QStringLiteral("FormSalaryReimbursementDetail");

// Whether each kind of amount is a percentage: the sheet's columns.
enum KindColumn { BasicColumn = 7, SeniorityColumn = 8, ProductionColumn = 9 };

} // namespace

FormSalaryReimbursement::FormSalaryReimbursement() = default;

QString FormSalaryReimbursement::title()
{
    return tr("Planilla de Reintegro");
}

QString FormSalaryReimbursement::componentName()
{
    return QStringLiteral("FormSalaryReimbursement");
}

QString FormSalaryReimbursement::dbTable()
{
    return QStringLiteral("hrsSalaryReimbursement");
}

void FormSalaryReimbursement::uiSetup()
{
    setupUi(this);
    Parts sheet;
    sheet.date = xdfDate;
    sheet.exchangeRate = xftExchangeRate;
    sheet.usedSheet = UsedSheet::NotAsked;
    sheet.lines = linesForm;
    sheet.keyColumn = QStringLiteral("pkySalaryReimbursement");
    sheet.documentNumber = xrfDocumentNumber;
    sheet.description = xtfDescription;
    setParts(sheet);
    // Each column is tied to its percentage button first and its absolute button second; _kinds
    // must know all three before a record is shown or written.
    _kinds.add(BasicColumn, rbtPercentBasic, rbtAbsoluteBasic);
    _kinds.add(SeniorityColumn, rbtPercentSeniority, rbtAbsoluteSeniority);
    _kinds.add(ProductionColumn, rbtPercentProduction, rbtAbsoluteProduction);
}

void FormSalaryReimbursement::createUIPost()
{
    NKMonthlySheet::createUIPost();
    for (QLineEdit* amount : {ledAmountBasic, ledAmountSeniority, ledAmountProduction})
        amount->setValidator(NKValidatorCreator::createValidator(amount, QStringLiteral("UDECIMAL"), QString(), QString()));
    connect(pbtApplyBasic, &QPushButton::clicked, this, &FormSalaryReimbursement::fillBasic);
    connect(pbtApplySeniority, &QPushButton::clicked, this, &FormSalaryReimbursement::fillSeniority);
    connect(pbtApplyProduction, &QPushButton::clicked, this, &FormSalaryReimbursement::fillProduction);
}

void FormSalaryReimbursement::showPanel(bool shown)
{
    for (QWidget* widget : QList<QWidget*>{lblAmountBasic, lblAmountSeniority, lblAmountProduction, ledAmountBasic,
                                           ledAmountSeniority, ledAmountProduction, pbtApplyBasic, pbtApplySeniority,
                                           pbtApplyProduction})
        widget->setVisible(shown);
}

// A new sheet starts with all three kinds as plain amounts and with the panel open for filling.
void FormSalaryReimbursement::addSetupConf()
{
    NKMonthlySheet::addSetupConf();
    for (QRadioButton* absolute : {rbtAbsoluteBasic, rbtAbsoluteProduction, rbtAbsoluteSeniority})
        absolute->setChecked(true);
    showPanel(true);
    xfcAccountEntry->setGenerateRecord(false);
}

// The buttons follow the stored record, and the panel is hidden because a saved sheet's columns
// are not filled again.
void FormSalaryReimbursement::editSetupConf()
{
    NKMonthlySheet::editSetupConf();
    _kinds.show(_objectModel);
    showPanel(false);
}

bool FormSalaryReimbursement::editCondition()
{
    // A saved sheet is only shown, or annulled.
    return false;
}

// The argument is the verb set into the message, such as "grabar" or "anular", so one check serves
// both the save and the annulment.
bool FormSalaryReimbursement::linesPresent(const QString& doing)
{
    // The raises are made and taken back by the lines alone.
    if (component(linesForm))
        return true;
    emit addLogEntry(tr("No es posible %1 la planilla de reintegro: falta el formulario %2").arg(doing, linesForm),
                     WarningMessage);
    return false;
}

// Presence is tested first, so without the lines the sheet's own checks do not run.
bool FormSalaryReimbursement::validateFormRecord(QWidget** focusWidget)
{
    return linesPresent(tr("grabar")) && NKMonthlySheet::validateFormRecord(focusWidget);
}

bool FormSalaryReimbursement::enableDisableValidation(bool restore, bool fromOtherComponent)
{
    if (!restore && !linesPresent(tr("anular")))
        return false;
    return NKMonthlySheet::enableDisableValidation(restore, fromOtherComponent);
}

// Until this point the choices live only in the buttons; here they enter the record about to be
// saved.
void FormSalaryReimbursement::acceptFormPreCommit()
{
    _kinds.write(_objectModel);
}

// ---- The panel -----------------------------------------------------------------------------

void FormSalaryReimbursement::fill(const QString& request, const QLineEdit* amount)
{
    // Trimming serves only to spot a blank field. Applying a blank one sends "0.00", which sets
    // the whole column back to zero.
    const QString text = amount->text().trimmed();
    if (NKComponentBase* lines = component(linesForm))
        lines->processRequestExec(request, text.isEmpty() ? QStringLiteral("0.00") : amount->text());
}

void FormSalaryReimbursement::fillBasic()
{
    fill(QStringLiteral("FillBasic"), ledAmountBasic);
}

void FormSalaryReimbursement::fillSeniority()
{
    fill(QStringLiteral("FillSeniority"), ledAmountSeniority);
}

void FormSalaryReimbursement::fillProduction()
{
    fill(QStringLiteral("FillProduction"), ledAmountProduction);
}

// ---- Named requests ------------------------------------------------------------------------

QVariant FormSalaryReimbursement::processRequestExec(const QString& request, const QVariant& argument)
{
    // Asked by the lines form once its rows are loaded, so that the buttons match the record then
    // held.
    if (request == QLatin1String("SetButtons")) {
        _kinds.show(_objectModel);
        return QVariant();
    }
    // Answered from the button and not from the record, whose column is written only in
    // acceptFormPreCommit.
    if (request == QLatin1String("IsBasicPercent"))
        return rbtPercentBasic->isChecked();
    // The flag tells a request the sheet knows, even one with an empty answer, from one nobody
    // handles.
    bool answered = false;
    const QVariant answer = sheetAnswer(request, argument, &answered);
    return answered ? answer : QVariant();
}
