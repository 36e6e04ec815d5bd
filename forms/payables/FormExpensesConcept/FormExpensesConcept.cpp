/*
 * Answers what other forms ask about a concept in two ways: its account comes from the records
 * already in the browse model, its item control from a query to the server. The query's answer
 * arrives separately, so controlsItem() notes the request's number, waits, and returns the flag
 * that processCustomAnswerExec() has left in _controlsItem. The limits of the exempt percentage
 * are set in createUIPost() and checked by validateFormRecord().
 */
#include "FormExpensesConcept.h"

#include "NKAccountRange.h"
#include "NKBrowseRecords.h"
#include "NKItemRoles.h"
#include "NKSqlLiteral.h"
#include "NKSystemCodes.h"

#include <QStandardItemModel>

namespace {

enum Column { CodeColumn = 0, AccountColumn = 2 };

const QString itemControlQuery = QStringLiteral("SELItemControl");
const QString userFilter = QStringLiteral("User");
// The concepts a user's lists offer start at this code.
constexpr qint64 firstUserCode = 20;

} // namespace

int FormExpensesConcept::componentType()
{
    return Parameter;
}

QIcon FormExpensesConcept::icon()
{
    return QIcon();
}

QString FormExpensesConcept::title()
{
    return tr("Concepto de Gasto");
}

QString FormExpensesConcept::componentName()
{
    return QStringLiteral("FormExpensesConcept");
}

QString FormExpensesConcept::dbTable()
{
    return QStringLiteral("payExpensesConcept");
}

void FormExpensesConcept::uiSetup()
{
    setupUi(this);
}

bool FormExpensesConcept::validateFormRecord(QWidget** focusWidget)
{
    return _bounds.check(focusWidget);
}

void FormExpensesConcept::activateInit()
{
    _orderBy = QStringLiteral("fldName");
    NKComponentBase::activateInit();
}

void FormExpensesConcept::createUIPost()
{
    NKAccountRange(*this).applyTo(xftAccount);
    _bounds.add(xrfExempt, QStringLiteral("0"), QStringLiteral("100"));
}

void FormExpensesConcept::addSetupConf()
{
    NKSystemCodes::prepareNew(xpkExpensesConcept, xftAccount);
}

void FormExpensesConcept::editSetupConf()
{
    NKSystemCodes::prepareStored(xpkExpensesConcept, xftAccount);
}

QVariant FormExpensesConcept::processRequestExec(const QString& request, const QVariant& argument)
{
    if (request == QLatin1String("ConceptAccount"))
        return conceptAccount(argument.toString());
    if (request == QLatin1String("ControlsItem"))
        return controlsItem(argument.toString());
    return QVariant();
}

QStringList FormExpensesConcept::conceptAccount(const QString& code) const
{
    const NKBrowseRecords records(componentSetModel());
    const int row = records.rowOfKey(code, NKItemRoles::ValueRole);
    if (row < 0)
        return QStringList();
    // The pair is the account cell's value and its text; an unknown code gives an empty list, not
    // a pair of blanks.
    return {records.value(row, AccountColumn), records.text(row, AccountColumn)};
}

bool FormExpensesConcept::controlsItem(const QString& code)
{
    // Cleared before asking, so that a failed or missing answer cannot return the flag of the
    // concept asked before.
    _controlsItem = false;
    selectRecordsXML(itemControlQuery, QStringLiteral("fldItemControl"), dbTable(),
                     QStringLiteral("%1 = %2").arg(QStringLiteral("pkyExpensesConcept"), NKSqlLiteral::quoted(code)),
                     QString(), QString(), true);
    _itemControlAsked = customRequestNumber();
    return waitForCustomRequest(_itemControlAsked) && _controlsItem;
}

void FormExpensesConcept::processCustomAnswerExec(const QString& requestName, const QStringList& rows, int status)
{
    // A late answer to an earlier question carries another number and is dropped.
    if (requestName != itemControlQuery || customAnswerNumber() != _itemControlAsked)
        return;
    bool readable = false;
    // Only the first field of the first row counts: "1|x" reads as 1 and sets the flag, while an
    // empty text is not readable and leaves it false.
    const int value = rows.value(0).section(QLatin1Char('|'), 0, 0).toInt(&readable);
    _controlsItem = status != 0 && !rows.isEmpty() && readable && value != 0;
}

bool FormExpensesConcept::processCustomRecordFilter(const QString& filter, int row)
{
    if (filter != userFilter)
        return false;
    const NKBrowseRecords records(componentSetModel());
    if (!records.hasCell(row, CodeColumn)) {
        emit addLogEntry(tr("No se encontró item para filtrar combo box en el modelo _componentSetModel (%1)")
                             .arg(componentName()),
                         FaultMessage);
        return true;
    }
    bool readable = false;
    const qint64 code = records.value(row, CodeColumn).toLongLong(&readable);
    // True hides the row: code 19 is hidden, code 20 is listed, and a code that is no number is
    // hidden too.
    return !readable || code < firstUserCode;
}
