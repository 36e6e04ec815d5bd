/*
 * Serves other forms by named requests, answered from two sources. The user and city of a box are
 * read from the rows this form has loaded, so those requests need its browse to have run; a
 * balance is asked of the server on each request. That question and the cost centre's come back
 * through one custom-answer handler, while the method that asked for a balance waits for it. The
 * rest keeps the register's delete, hide and disable buttons off.
 */
#include "FormPettyCash.h"

#include "NKBrowseRecords.h"
#include "NKComponentFunctionPanel.h"
#include "NKItemRoles.h"
#include "NKMainWindowBase.h"
#include "NKSaveValue.h"
#include "NKSearchFilter.h"
#include "NKSqlLiteral.h"
#include "QKSortFilterProxyModel.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcPettyCash, "dolvan.forms.pettycash", QtInfoMsg)

namespace {

const QString balancesForm = QStringLiteral("FormPettyCashDetail");
const QString balanceQuery = QStringLiteral("SELBalance");
const QString userField = QStringLiteral("codUser");

using Panel = NKComponentFunctionPanel;
// The search panel's buttons that would annul or delete a box.
enum SearchPanelButton { DisableSearchButton = 6, DeleteSearchButton = 7 };

// The answer of a box and currency without a balance: no detail row, and a
// balance that no positive amount fits in.
QStringList noBalance()
{
    return {QStringLiteral("0"), QStringLiteral("-1")};
}

} // namespace

QString FormPettyCash::balanceRequestName()
{
    return balanceQuery;
}

int FormPettyCash::componentType()
{
    return Register;
}

QIcon FormPettyCash::icon()
{
    return QIcon();
}

QString FormPettyCash::title()
{
    return tr("Caja Chica");
}

QString FormPettyCash::componentName()
{
    return QStringLiteral("FormPettyCash");
}

QString FormPettyCash::dbTable()
{
    return QStringLiteral("ptcPettyCash");
}

void FormPettyCash::uiSetup()
{
    setupUi(this);
}

bool FormPettyCash::automaticBrowse() const
{
    return _automaticBrowse;
}

void FormPettyCash::activateInit()
{
    // The order and the browse flag are set before the base call, so that they are in place when
    // it runs.
    _orderBy = QStringLiteral("fldName");
    _automaticBrowse = true;
    NKComponentBase::activateInit();
}

void FormPettyCash::createUIPost()
{
}

bool FormPettyCash::validateFormRecord(QWidget** focusWidget)
{
    Q_UNUSED(focusWidget)
    return true;
}

void FormPettyCash::disableRecordCommands()
{
    // The form's own panel and the host's search panel number their buttons separately, so each is
    // switched off through its own call. Without a main window just the form's own buttons are
    // handled.
    for (int button : {Panel::DeleteButton, Panel::HideButton, Panel::DisableButton})
        setButtonEnabled(button, false);
    if (NKMainWindowBase* host = mainWindow()) {
        for (int button : {DisableSearchButton, DeleteSearchButton})
            host->setSearchPanelButtonEnabled(button, false);
    }
}

void FormPettyCash::addSetupConf()
{
    // The base set-up goes first: whatever it does to the buttons, they end up disabled.
    NKComponentBase::addSetupConf();
    disableRecordCommands();
}

void FormPettyCash::editSetupConf()
{
    NKComponentBase::editSetupConf();
    disableRecordCommands();
}

// ---- Requests ---------------------------------------------------------------------------

QVariant FormPettyCash::processRequestExec(const QString& request, const QVariant& argument)
{
    // The FLD requests hand out column names, so that callers can build conditions without writing
    // them down themselves. The two Set requests, and a name not handled here, answer an invalid
    // QVariant.
    if (request == QLatin1String("FLDKey"))
        return QStringLiteral("pkyPettyCash");
    if (request == QLatin1String("FLDUser"))
        return userField;
    if (request == QLatin1String("SetAutomaticBrowse"))
        _automaticBrowse = argument.toBool();
    else if (request == QLatin1String("SetFilterUser"))
        setFilterUser(argument.toString());
    else if (request == QLatin1String("BelongsToUser"))
        return belongsToUser(argument.toString());
    else if (request == QLatin1String("CityCostCenter"))
        return cityCostCenter(argument.toString());
    else if (request == QLatin1String("Balance"))
        return balance(argument);
    else if (request == QLatin1String("City"))
        return boxValue(argument.toString(), CityColumn);
    return QVariant();
}

void FormPettyCash::setFilterUser(const QString& user)
{
    QKSortFilterProxyModel* boxes = componentSearchModel();
    if (!boxes)
        return;
    // An empty user leaves the filter without conditions, which is how a caller drops the filter
    // left by an earlier search.
    QMap<QString, QString> filter;
    if (!user.isEmpty())
        filter.insert(userField, user);
    boxes->setProcessHidingRows(true);
    NKSearchFilter::showOnly(boxes, filter);
}

// Requests about a box the form has not loaded get an empty answer.
QVariant FormPettyCash::boxValue(const QString& box, int column) const
{
    const NKBrowseRecords boxes(componentSetModel());
    const int row = boxes.rowOfKey(box, NKItemRoles::ValueRole);
    return row < 0 ? QVariant() : QVariant(boxes.value(row, column));
}

bool FormPettyCash::belongsToUser(const QString& box)
{
    const NKBrowseRecords boxes(componentSetModel());
    const int row = boxes.rowOfKey(box, NKItemRoles::ValueRole);
    NKMainWindowBase* host = mainWindow();
    if (row < 0 || !host)
        return false;
    // A box that is not loaded, or a form without a main window, has already counted as not the
    // user's own.
    return boxes.value(row, UserColumn) == host->userKey();
}

QVariant FormPettyCash::cityCostCenter(const QString& box)
{
    // An invalid city means that the box is not loaded; the server is then not asked for a cost
    // centre.
    const QVariant city = boxValue(box, CityColumn);
    return city.isValid() ? QVariant(_cityCostCenter.ask(city.toString())) : QVariant();
}

// The detail row and the balance of a box in a currency, as the server has
// them: [key, balance], or ["0", "-1"] when it has none. The box key goes
// into the condition only as a whole number, the currency as a literal.
QStringList FormPettyCash::balance(const QVariant& boxAndCurrency)
{
    const QStringList keys = boxAndCurrency.toStringList();
    const QString box = keys.value(0).trimmed();
    const QString currency = keys.value(1).trimmed();
    NKComponentBase* balances = component(balancesForm);
    if (!balances) {
        qCWarning(lcPettyCash) << "The balance of box" << box << "was not asked: the form" << balancesForm
                               << "is not loaded";
        return noBalance();
    }
    if (!NKSaveValue::isWholeNumber(box) || currency.isEmpty())
        return noBalance();
    // The detail form names its own columns and table, so this query holds none of them.
    const auto field = [balances](const char* request) {
        return balances->processRequestExec(QLatin1String(request), QVariant()).toString();
    };
    // The field is filled by processCustomAnswerExec during the wait below. Presetting it keeps
    // the balance of an earlier box from being returned if no answer fills it. The condition is
    // built by one arg call with four texts, so a percent sign inside the currency is not taken
    // for a place marker.
    _balance = noBalance();
    selectRecordsXML(balanceQuery, QStringLiteral("%1,%2").arg(field("FLDKey"), field("FLDBalance")),
                     balances->dbTable(),
                     QStringLiteral("%1 = %2 AND %3 = %4")
                         .arg(field("FLDPettyCash"), box, field("FLDCurrency"), NKSqlLiteral::quoted(currency)),
                     QString(), QString(), true);
    if (!waitForCustomRequest(customRequestNumber()))
        return noBalance();
    return _balance;
}

void FormPettyCash::processCustomAnswerExec(const QString& requestName, const QStringList& rows, int status)
{
    // The cost centre's helper sees each answer first, because its requests come back through this
    // same handler.
    if (_cityCostCenter.takeAnswer(requestName, rows, status))
        return;
    if (requestName != balanceQuery)
        return;
    _balance.clear();
    if (status != 0 && !rows.isEmpty()) {
        // Just the first row counts: "15|250.00" becomes the key "15" and the balance "250.00". A
        // row without a separator gives an empty balance, as value() returns an empty text past
        // the end.
        const QStringList parts = rows.first().split(QLatin1Char('|'));
        _balance << parts.value(0) << parts.value(1);
    } else {
        _balance = noBalance();
    }
}
