/*
 * Fills a grid with one line per employee and works out, line by line, what is withheld from the
 * bonus, what is left and what has to be posted. Loading replaces the lines and ends by running
 * that calculation. The requests for the total, the accounts and the fixed discounts run it again
 * before they answer, so they may come in any order. The calculation reads the grid and asks other
 * forms, then leaves its results in the grid, in the postings and in the total. It finds each
 * wages account in a map that loading alone fills.
 */
#include "StandinSpecialBonusDetail.h"

#include "NKEmployeeLines.h"
#include "NKGridCell.h"
#include "NKItemRoles.h"
#include "NKSalaryLine.h"
#include "TKDouble.h"

#include <QStandardItemModel>

namespace {

const QString personForm = QStringLiteral("FormPerson");
const QString contributionsForm = QStringLiteral("FormDiscountException");

// The places come from the shared payroll layout, except the contributions' 32, which is written
// out here and has to be checked by hand if that layout moves.
enum Column {
    EmployeeColumn = NKSalaryLine::EmployeeColumn,
    BasicSalaryColumn = NKSalaryLine::BasicSalaryColumn,
    BonusColumn = NKSalaryLine::TotalEarnedColumn,
    ContributionsColumn = 32,
    BroughtForwardColumn = NKSalaryLine::BroughtForwardColumn,
    CarriedForwardColumn = NKSalaryLine::CarriedForwardColumn,
    NetColumn = NKSalaryLine::NetPayColumn
};

// The employee's values as the person form gives them, the full name first.
enum Position { FullName = 0, BasicSalary = 14, VatBalance = 15, WagesAccount = 17, WagesAccountName = 18 };

// Blank text gives a default TKDouble, so the text constructor never receives an empty string.
TKDouble amount(const QString& text)
{
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? TKDouble() : TKDouble(trimmed);
}

} // namespace

int StandinSpecialBonusDetail::componentType()
{
    return Detail;
}

QIcon StandinSpecialBonusDetail::icon()
{
    return QIcon();
}

QString StandinSpecialBonusDetail::title()
{
    return tr("Detalle");
}

QString StandinSpecialBonusDetail::componentName()
{
    return QStringLiteral("FormSpecialBonusDetail");
}

QString StandinSpecialBonusDetail::masterComponent() const
{
    return QStringLiteral("FormSpecialBonus");
}

QString StandinSpecialBonusDetail::dbTable()
{
    return QStringLiteral("hrsSpecialBonusDetail");
}

void StandinSpecialBonusDetail::uiSetup()
{
    setupUi(this);
}

// The answer depends on the direction alone: restoring is refused, the opposite is allowed,
// whoever asks.
bool StandinSpecialBonusDetail::enableDisableValidation(bool restore, bool fromOtherComponent)
{
    Q_UNUSED(fromOtherComponent)
    return !restore;
}

QStringList StandinSpecialBonusDetail::enableDisablePreCommitBlocks(bool restore)
{
    Q_UNUSED(restore)
    return QStringList();
}

bool StandinSpecialBonusDetail::validateFormRecord(QWidget** focusWidget)
{
    Q_UNUSED(focusWidget)
    return NKEmployeeLines(*this, EmployeeColumn).valid();
}

// The postings are kept as text by text; the values are wrapped one by one because a request is
// answered with a QVariantMap.
QVariantMap StandinSpecialBonusDetail::variants(const QMap<QString, QString>& map)
{
    QVariantMap answer;
    for (auto entry = map.constBegin(); entry != map.constEnd(); ++entry)
        answer.insert(entry.key(), entry.value());
    return answer;
}

QVariant StandinSpecialBonusDetail::processRequestExec(const QString& request, const QVariant& argument)
{
    if (request == QLatin1String("FLDKey"))
        return QStringLiteral("pkySpecialBonusDetail");
    // The lines are loaded whole: the bonus may be saved.
    if (request == QLatin1String("LoadEmployees")) {
        loadEmployees(argument.toString());
        return true;
    }
    if (request == QLatin1String("TotalWage")) {
        // Worked out anew here, since the user may have typed over a bonus after the last
        // calculation.
        post();
        return _totalWage;
    }
    if (request == QLatin1String("AccountData")) {
        post();
        return variants(_postings.accounts);
    }
    if (request == QLatin1String("FixedDiscountsData")) {
        post();
        return variants(_postings.fixedDiscounts);
    }
    return QVariant();
}

// Sets the editable flag on every write, so a cell written without the last argument becomes
// locked, even if it was open before.
void StandinSpecialBonusDetail::writeCell(int row, int column, const QString& value, const QString& display,
                                          bool editable)
{
    NKGridCell::write(_objectModel, row, column, value, display);
    if (QStandardItem* cell = _objectModel->item(row, column))
        cell->setEditable(editable);
}

void StandinSpecialBonusDetail::loadEmployees(const QString& branch)
{
    if (_objectModel->rowCount() > 0)
        _objectModel->removeRows(0, _objectModel->rowCount());
    // Emptied together with the rows, so that no account of an earlier branch stays behind.
    _wagesAccounts.clear();
    NKComponentBase* persons = component(personForm);
    if (!persons)
        return;
    const QList<NKEmployeeLines::Employee> employees =
        NKEmployeeLines::byName(persons->processRequestExec(QStringLiteral("GetEmployeesInfo"), branch).toMap());
    for (const NKEmployeeLines::Employee& employee : employees) {
        appendRow();
        const int row = _objectModel->rowCount() - 1;
        // Both amounts become text with two decimals before they reach the grid, where the
        // calculation later reads the bonus back.
        const QString basic = amount(employee.values.value(BasicSalary)).toQString(2);
        const QString balance = amount(employee.values.value(VatBalance)).toQString(2);
        writeCell(row, EmployeeColumn, employee.key, employee.values.value(FullName));
        writeCell(row, BasicSalaryColumn, basic);
        // The one cell of the line left open to typing; it starts out equal to the basic salary.
        writeCell(row, BonusColumn, basic, QString(), true);
        writeCell(row, BroughtForwardColumn, balance);
        writeCell(row, CarriedForwardColumn, balance);
        // Kept by employee key, which is how the calculation finds it again from the line. A code
        // 5105 named Sueldos is stored as "5105-Sueldos".
        _wagesAccounts.insert(employee.key, employee.values.value(WagesAccount) + QLatin1Char('-')
                                                + employee.values.value(WagesAccountName));
    }
    // Runs once all the lines are in, because it goes through the whole grid and fills the
    // contributions and net cells left out above.
    post();
}

// Goes once through the shown lines, adding to the postings as it goes, and posts the sum of the
// nets at the end. For a bonus of 1000.00 with 28.70 withheld, the wages account gets +1000.00,
// the contributions' accounts their amounts with a minus sign and the payable account -971.30. The
// three cancel out when the contributions' accounts add up to 28.70.
void StandinSpecialBonusDetail::post()
{
    // The sums below are added to what is already there, so a second run without this would double
    // them.
    _postings.clear();
    TKDouble total;
    NKComponentBase* contributions = component(contributionsForm);
    for (int row : NKEmployeeLines(*this, EmployeeColumn).shownRows()) {
        const QString employee = NKGridCell::value(_objectModel->item(row, EmployeeColumn)).trimmed();
        // Rounded before any use, so that the posting, the contributions and the net all start
        // from the same figure.
        const TKDouble bonus = NKPayrollPostings::rounded(amount(NKGridCell::value(_objectModel->item(row, BonusColumn))));
        const QString bonusText = bonus.toQString(2);
        NKPayrollPostings::add(_postings.accounts, _wagesAccounts.value(employee), bonus);
        TKDouble withheld;
        if (contributions) {
            // The order matters: clean, compute for this employee, then read the accounts and
            // concepts. What is read is added to sums that run over all lines, so it has to belong
            // to this employee alone.
            contributions->processRequestExec(QStringLiteral("CleanConcepts"), QString());
            // An empty answer gives an empty text here, and so counts as a blank amount. The bonus
            // is passed twice, in both amount places of the request.
            withheld = amount(contributions
                                  ->processRequestExec(QStringLiteral("EmployeeAFP"),
                                                       QStringList{employee, bonusText, bonusText})
                                  .toStringList()
                                  .value(0));
            const QVariantMap accounts =
                contributions->processRequestExec(QStringLiteral("AFPAccounts"), QString()).toMap();
            for (auto entry = accounts.constBegin(); entry != accounts.constEnd(); ++entry)
                NKPayrollPostings::subtract(_postings.accounts, entry.key(), amount(entry.value().toString()));
            const QVariantMap concepts =
                contributions->processRequestExec(QStringLiteral("AFPConcepts"), QString()).toMap();
            for (auto entry = concepts.constBegin(); entry != concepts.constEnd(); ++entry)
                NKPayrollPostings::add(_postings.fixedDiscounts, entry.key(), amount(entry.value().toString()));
        }
        // Uses the withheld amount rounded as it is shown in its cell, so the line adds up for the
        // reader: 1000.00 - 28.70 = 971.30.
        const TKDouble net = bonus - NKPayrollPostings::rounded(withheld);
        writeCell(row, ContributionsColumn, NKPayrollPostings::rounded(withheld).toQString(2));
        writeCell(row, NetColumn, net.toQString(2));
        total = total + net;
    }
    // Two questions in a chain: the configuration names the concept for wages payable, and that
    // concept leads to the account that takes the nets.
    const QString concept =
        processRequest(QStringLiteral("FormHumanResourcesConfig"), QStringLiteral("WagesPayableConcept"), QVariant())
            .toString();
    const QString payable = NKSalaryLine::payableAccountKey(
        processRequest(QStringLiteral("FormAccountsPayableConcept"), QStringLiteral("ConceptAccount"), concept)
            .toStringList());
    // One posting for all lines together, unlike the wages accounts, which are posted line by
    // line.
    NKPayrollPostings::subtract(_postings.accounts, payable, total);
    _totalWage = total.toQString(2);
}
