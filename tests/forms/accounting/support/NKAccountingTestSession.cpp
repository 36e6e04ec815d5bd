/*
 * Runs the whole client for tests of the accounting forms. A test calls enter() to set up the
 * working folder, then one of the logins, and after that fetches forms, which are handed out once
 * their records have come. Staging, login and database queries are passed on to the owned client
 * session; this class adds the list of forms, turns error texts into warnings, and does the
 * waiting.
 */
#include "NKAccountingTestSession.h"

#include "NKCentralWidget.h"
#include "NKClientMainPanel.h"
#include "NKComponentBase.h"
#include "NKFormWindow.h"
#include "NKItemRoles.h"
#include "QKSortFilterProxyModel.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSignalSpy>
#include <QStandardPaths>
#include "FileTestSupport.h"

namespace {

QList<NKClientTestSession::Form> accountingForms(const QStringList& otherForms)
{
    QStringList names = {"FormAccountStructure", "FormAccountingConfig", "FormAccount",
                         "FormAccountCostCenterType", "FormCostCenter", "FormCurrency",
                         "FormAccountUse", "FormCostCenterType", "FormAccountEntry",
                         "FormAccountEntryDetail", "FormAccountEntryDetailCC", "FormAccountEntryType",
                         "FormExchangeRate", "FormExchangeRateDetail", "FormExchangeRateSalesDetail",
                         "FormFiscalMonth", "FormFiscalYear", "FormContext"};
    // Another module's list may name accounting forms again: the session
    // stages each once.
    return NKClientTestSession::installedForms(names + otherForms);
}

} // namespace

NKAccountingTestSession::NKAccountingTestSession(const QStringList& otherForms)
    : _client(std::make_unique<NKClientTestSession>())
    , _otherForms(otherForms)
{
}

NKAccountingTestSession::~NKAccountingTestSession() = default;

bool NKAccountingTestSession::enter()
{
    // Comes before the client is set up, so that standard paths asked for from then on lead to
    // Qt's test locations and not to the user's own folders.
    QStandardPaths::setTestModeEnabled(true);
    QString error;
    if (_client->enterWorkingFolder(accountingForms(_otherForms), &error))
        return true;
    qWarning("%s", qPrintable(error));
    return false;
}

bool NKAccountingTestSession::logIn(bool withRecords)
{
    // The test records are read from the source tree; an empty list of folders leaves the new
    // server without them.
    return logIn(withRecords ? QStringList{FileTestSupport::sourcePath("tests/forms/accounting/modules")}
                             : QStringList());
}

bool NKAccountingTestSession::logInToDemo()
{
    // The setting is on for this one login only. The result is kept first so that the setting is
    // put back after a failed login too, and a later logIn() does not get demo records.
    _client->setDemoRecords(true);
    const bool loggedIn = logIn(QStringList());
    _client->setDemoRecords(false);
    return loggedIn;
}

bool NKAccountingTestSession::logIn(const QStringList& moduleFolders)
{
    QString error;
    if (_client->logIn(moduleFolders, &error))
        return true;
    qWarning("%s", qPrintable(error));
    return false;
}

void NKAccountingTestSession::finish()
{
    _client->finish();
}

NKClientMainPanel* NKAccountingTestSession::panel() const
{
    return _client->panel();
}

NKComponentBase* NKAccountingTestSession::form(const QString& name) const
{
    NKComponentBase* form = panel() ? panel()->findComponent(name) : nullptr;
    if (!form) {
        qWarning("No form %s", qPrintable(name));
        return nullptr;
    }
    // The form's start is triggered here, so the wait below has something to wait for.
    form->activateInit();
    // A detail form's records come with its master's record.
    const bool ready = form->componentType() == NKComponentBase::Detail
        ? form->waitComponentPartInit(form)
        : form->waitComponentInit(form);
    return ready ? form : nullptr;
}

NKComponentBase* NKAccountingTestSession::open(const QString& name)
{
    if (!panel())
        return nullptr;
    // The window is opened first; form() then finds the form by name, waits for it and warns when
    // it is missing.
    panel()->openComponent(name);
    return form(name);
}

QWidget* NKAccountingTestSession::window(NKComponentBase* form) const
{
    const auto* area = panel() ? panel()->desk()->findChild<QMdiArea*>() : nullptr;
    if (!area)
        return nullptr;
    for (QMdiSubWindow* window : area->subWindowList()) {
        if (NKFormWindow::formIn(window) == form)
            return window;
    }
    return nullptr;
}

// Compares the key as text with the value role of column 0. The first matching row decides: the
// result tells whether editing began there, and no later row is tried. Without a search model the
// loop does not run and the result is false.
bool NKAccountingTestSession::edit(NKComponentBase* form, const QString& key)
{
    QKSortFilterProxyModel* search = form->componentSearchModel();
    for (int row = 0; search && row < search->rowCount(); ++row) {
        const QModelIndex index = search->index(row, 0);
        if (index.data(NKItemRoles::ValueRole).toString() == key) {
            form->editSetupFromIndex(index);
            return form->componentCurrentAction() == NKComponentBase::Editing;
        }
    }
    return false;
}

bool NKAccountingTestSession::reload(NKComponentBase* form)
{
    QSignalSpy arrived(form, &NKComponentBase::dataArrived);
    form->browseRecordsXML(form->dbTable(), 0, true, true, QString(), true, false, true);
    // wait() is true only for a signal that arrives while its event loop runs, so this relies on
    // the answer coming after browseRecordsXML() has returned. It gives up after ReplyTimeoutMs.
    return arrived.wait(ReplyTimeoutMs);
}

QVariant NKAccountingTestSession::value(const QString& sql) const
{
    return _client->databaseValue(sql);
}

bool NKAccountingTestSession::changeDatabase(const QString& sql) const
{
    return _client->changeDatabase(sql);
}

QStringList NKAccountingTestSession::received(const QString& text) const
{
    return _client->received(text);
}
