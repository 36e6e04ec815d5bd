#include "NKAgendaTestSession.h"

#include "NKComponentBase.h"
#include "NKItemRoles.h"
#include "NKTestMainWindow.h"
#include "NKTestServerSession.h"
#include "NKVersion.h"
#include "QKSortFilterProxyModel.h"

#include <QDir>
#include <QFile>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTest>


namespace {

QStringList names(const char* list)
{
    return QString::fromLatin1(list).split(QLatin1Char(','));
}

// Stage folder -> the forms taken from it.
const QList<QPair<QString, QStringList>> stagedForms = {
    {QStringLiteral("DolvanComponents"),
     QStringList{QStringLiteral("FormPerson"), QStringLiteral("FormCompany"),
                 QStringLiteral("FormDatabaseConfig"), QStringLiteral("FormTransmissionPolicy"),
                 QStringLiteral("FormAccount")}
         + names(STANDIN_OUTSIDE_FORMS)},
    {QStringLiteral("StandinAgendaComponents"), names(STANDIN_NEIGHBOUR_FORMS)},
};

} // namespace

NKAgendaTestSession::NKAgendaTestSession(const QStringList& leftOut)
    : _leftOut(leftOut)
    , _host(std::make_unique<NKTestMainWindow>())
{
}

NKAgendaTestSession::~NKAgendaTestSession()
{
    _server.reset();
    _host.reset();
}

bool NKAgendaTestSession::stagePlugins(QString* error)
{
    const QString stage = qEnvironmentVariable("DOLVAN_STAGE_DIR");
    for (const auto& folder : stagedForms) {
        const QDir from(stage + QLatin1Char('/') + folder.first);
        for (const QString& name : folder.second) {
            if (_leftOut.contains(name))
                continue;
            const QString file =
                from.entryList({NKVersion::pluginObject2File(name, 0)}, QDir::Files).value(0);
            if (file.isEmpty() || !QFile::copy(from.filePath(file), _plugins.filePath(file))) {
                *error = QStringLiteral("No plug-in of %1 in %2").arg(name, from.path());
                return false;
            }
        }
    }
    return true;
}

bool NKAgendaTestSession::start(QString* error)
{
    if (!_plugins.isValid() || !stagePlugins(error))
        return false;
    _server = std::make_unique<NKTestServerSession>(
        _host.get(), QStringList{QStringLiteral(STANDIN_MODULES_DIR), QStringLiteral(AGENDA_RECORDS_DIR)});
    if (!_server->start(error))
        return false;
    _host->loadComponentsFrom(_plugins.path());
    // The administrator's rights on every form.
    for (const auto& folder : stagedForms) {
        for (const QString& name : folder.second)
            _host->setAccessList(name, NKTestMainWindow::fullAccess());
    }
    return true;
}

NKComponentBase* NKAgendaTestSession::form(const QString& name) const
{
    return _host->findComponent(name);
}

QStringList NKAgendaTestSession::takeSentRequests()
{
    const QStringList sent = _host->sentRequests();
    const QStringList fresh = sent.mid(_requestsTaken);
    _requestsTaken = sent.size();
    return fresh;
}

QString NKAgendaTestSession::takeLastSelect()
{
    const QStringList sent = takeSentRequests();
    for (auto it = sent.crbegin(); it != sent.crend(); ++it) {
        if (it->contains(QLatin1String("RuradaDBSelect")))
            return *it;
    }
    return QString();
}

void NKAgendaTestSession::clearRecords()
{
    _host->clearRecords();
    _requestsTaken = 0;
}

bool NKAgendaTestSession::tabEnabled(NKComponentBase* form, const QString& title)
{
    const QTabWidget* tabs = form->detailTab();
    for (int index = 0; tabs && index < tabs->count(); ++index) {
        if (tabs->tabText(index) == title)
            return tabs->isTabEnabled(index);
    }
    qWarning("No tab %s", qPrintable(title));
    return false;
}

bool NKAgendaTestSession::edit(NKComponentBase* form, const QString& key)
{
    return NKTestServerSession::edit(form, key);
}

QStringList NKAgendaTestSession::keysKept(NKComponentBase* form, const QString& filter)
{
    const QStandardItemModel* records = form->componentSetModel();
    QStringList kept;
    for (int row = 0; row < records->rowCount(); ++row) {
        if (!form->processCustomRecordFilter(filter, row))
            kept << records->item(row, 0)->data(NKItemRoles::ValueRole).toString();
    }
    return kept;
}

QStringList NKAgendaTestSession::logTexts(int messageType) const
{
    QStringList texts;
    for (const auto& entry : _host->logEntries()) {
        if (entry.second == messageType)
            texts << entry.first;
    }
    return texts;
}

QStringList NKAgendaTestSession::rows(const QString& sql) const
{
    return _server->rows(sql);
}

bool NKAgendaTestSession::accept(NKComponentBase* form)
{
    return _server->accept(form);
}
