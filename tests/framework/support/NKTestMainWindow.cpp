/*
 * Plays the host for forms under test. A form's request is recorded, its query numbers are noted
 * as unanswered, and only then is it passed on through requestSent; a reply given to deliver()
 * strikes its numbers off and goes to the form it names. Forms are found by name in one map, and
 * details are listed under their master's name. Rights come from one list of texts per form, read
 * by position. Much of the rest either records a call for the test to look at or returns a value
 * the test has set.
 */
#include "NKTestMainWindow.h"

#include "NKClientStartup.h"
#include "NKComponentBase.h"
#include "NKDesignedWidgets.h"
#include "NKDocumentHead.h"
#include "NKSearchPanel.h"
#include "NKTestComponent.h"

#include <QDir>
#include <QPluginLoader>
#include <QPointer>
#include <QStringMatcher>
#include <QXmlStreamReader>

NKTestMainWindow::NKTestMainWindow()
    : _searchPanel(new NKSearchPanel(this))
{
    NKClientStartup::prepareHost();
}

// Only this way of making a host checks for another one; constructing NKTestMainWindow directly
// does not. The caller must test the result for null.
std::unique_ptr<NKTestMainWindow> NKTestMainWindow::soleHost()
{
    if (mainWindowInstance())
        return nullptr;
    return std::make_unique<NKTestMainWindow>();
}

QString NKTestMainWindow::secondHostError()
{
    return QStringLiteral("another host of the forms lives in this program: its forms would talk to "
                          "this one's host; a second till runs as another process (NKOtherTill)");
}

NKTestMainWindow::~NKTestMainWindow()
{
    // The forms go here in the body, while the host's other members still exist, so a request or
    // log line sent by a dying form still finds its list. The plug-in instances are held in
    // QPointers, so one already deleted by its master is null below and deleting it does nothing.
    _testComponents.clear();
    // A built master form holds its detail forms: they go with it.
    for (const QPointer<QObject>& instance : qAsConst(_pluginInstances))
        delete instance;
}

// The host owns the form, and the pointer returned is only borrowed. It stays valid when more
// forms are added, because a growing vector moves the owning pointers and not the forms.
NKTestComponent* NKTestMainWindow::addTestComponent(const QString& name, int type,
                                                    const QString& table, const QString& master)
{
    _testComponents.push_back(std::make_unique<NKTestComponent>(name, type, table, master));
    addComponent(_testComponents.back().get());
    return _testComponents.back().get();
}

// The map entry goes first, while the form can still tell its name. A form that is not among the
// host's own test forms is only unregistered, not deleted.
void NKTestMainWindow::removeTestComponent(NKTestComponent* form)
{
    _componentMap.remove(form->componentName());
    for (auto it = _testComponents.begin(); it != _testComponents.end(); ++it) {
        if (it->get() == form) {
            // Erasing deletes the form and invalidates the iterator, so the loop has to end here.
            _testComponents.erase(it);
            return;
        }
    }
}

void NKTestMainWindow::addComponent(NKComponentBase* form)
{
    form->baseSetup();
    const QString name = form->componentName();
    _componentMap.insert(name, form);
    // The list is keyed by the master's name, so a detail may be registered before its master.
    if (form->componentType() == NKComponentBase::Detail)
        _details[form->masterComponent()].append(name);
    // The order inside matters: the query numbers are noted before requestSent goes out, so a
    // listener that answers at once through deliver() finds them there to strike off.
    connect(form, &NKComponentBase::actionRequest, this, [this](const QString& xml) {
        _sentRequests.append(xml);
        noteQueries(xml, true);
        emit requestSent(xml);
    });
    connect(form, &NKComponentBase::addLogEntry, this,
            [this](const QString& text, int type) { _logEntries.append({text, type}); });
}

int NKTestMainWindow::loadComponentsFrom(const QString& directory)
{
    int loaded = 0;
    const QDir folder(directory);
    for (const QString& file : folder.entryList(QDir::Files, QDir::Name)) {
        // Destroying the loader at the end of each turn does not unload the library, so the
        // instance stays usable.
        QPluginLoader loader(folder.absoluteFilePath(file));
        QObject* instance = loader.instance();
        auto* form = qobject_cast<NKComponentBase*>(instance);
        // This catches both a file that did not load, where the instance is null, and a plug-in
        // whose object is not a form.
        if (!form) {
            qWarning("Not a form plug-in: %s (%s)", qPrintable(file),
                     qPrintable(loader.errorString()));
            continue;
        }
        _pluginInstances.append(instance);
        addComponent(form);
        ++loaded;
    }
    return loaded;
}

// A document whose root is not an ActionRequest for a Component is dropped without a trace.
void NKTestMainWindow::deliver(const QString& reply)
{
    const NKDocumentHead head(reply);
    if (head.rootName() != QLatin1String("ActionRequest"))
        return;
    const QXmlStreamAttributes& attributes = head.attributes();
    if (attributes.value(QLatin1String("ObjectType")) != QLatin1String("Component"))
        return;
    const QString name = attributes.value(QLatin1String("ObjectName")).toString();
    // Answered numbers are struck off before the form sees the reply, so a query it sends while
    // processing stays noted, even under the same number. They are struck off even when no form of
    // that name is registered.
    noteQueries(reply, false);
    if (NKComponentBase* form = findComponent(name))
        form->processXMLRequest(reply,
                                attributes.value(QLatin1String("ObjectNameEmbedded")).toString());
}

QList<int> NKTestMainWindow::unansweredQueries(const QString& componentName) const
{
    QList<int> numbers;
    for (auto it = _unansweredQueries.cbegin(); it != _unansweredQueries.cend(); ++it) {
        // The slash keeps similar names apart: asking for "Invoice" takes in "Invoice" and
        // "Invoice/Lines" but not "InvoiceExtra". Numbers of one key come in the order asked; the
        // order between keys is the hash's own.
        if (it.key() == componentName || it.key().startsWith(componentName + QLatin1Char('/')))
            numbers += it.value();
    }
    return numbers;
}

namespace {

// The value of an attribute in the start tag around `at`, as the host's
// and the server's writers write it (double quotes, markup escaped).
QString attributeOfTag(const QString& document, int at, QLatin1String name)
{
    const int tagStart = document.lastIndexOf(QLatin1Char('<'), at);
    const int tagEnd = document.indexOf(QLatin1Char('>'), at);
    const QStringRef tag = document.midRef(tagStart, tagEnd < 0 ? -1 : tagEnd - tagStart);
    // The leading space and the closing ="  make only the whole attribute name match, so
    // ObjectName is not found inside ObjectNameEmbedded.
    const QString marker = QLatin1Char(' ') + name + QLatin1String("=\"");
    const int found = tag.indexOf(marker);
    if (found < 0)
        return QString();
    // The match position counts from the tag's start, so that start is added back. In <a><Action
    // ObjectName="X"> the tag starts at 3, the match is at 7 and the marker has 13 characters,
    // which gives 23, the position of X.
    const int valueStart = tagStart + found + marker.size();
    return document.mid(valueStart, document.indexOf(QLatin1Char('"'), valueStart) - valueStart);
}

bool isInTag(const QString& document, int at)
{
    // Inside a tag the nearest bracket looking back is an opening one. With no bracket at all both
    // searches give -1 and the answer is false.
    return document.lastIndexOf(QLatin1Char('<'), at) > document.lastIndexOf(QLatin1Char('>'), at);
}

// The form asking for the query at `at`: the last element before it that
// names one.
QString askerBefore(const QString& document, int at)
{
    const QLatin1String marker(" ObjectName=\"");
    int named = document.lastIndexOf(marker, at);
    // Matches in plain text between tags are passed over. The check for zero is needed because
    // lastIndexOf takes -1 as the end of the string and would start the search over.
    while (named >= 0 && !isInTag(document, named))
        named = named > 0 ? document.lastIndexOf(marker, named - 1) : -1;
    if (named < 0)
        return QString();
    QString asker = attributeOfTag(document, named, QLatin1String("ObjectName"));
    // Both names come from the same tag and make a key such as "Invoice/Lines", the form
    // unansweredQueries() matches against.
    const QString subForm = attributeOfTag(document, named, QLatin1String("ObjectNameEmbedded"));
    if (!subForm.isEmpty())
        asker += QLatin1Char('/') + subForm;
    return asker;
}

} // namespace

// A query travels in an action under its form's name, a sub-form's under
// its master's with the sub-form's name beside it; its answer comes back
// the same way, the names on the answer's root, with the query's number.
// The documents are scanned, not parsed: every request and answer passes
// here, and the benchmarks count this thread's time.
void NKTestMainWindow::noteQueries(const QString& document, bool asked)
{
    static const QStringMatcher opening(QStringLiteral("<RequestNumber>"));
    // Every number in the document is handled, since one request may hold several queries. Text
    // that is not a whole number is skipped; surrounding spaces are allowed.
    for (int at = opening.indexIn(document); at >= 0; at = opening.indexIn(document, at + 1)) {
        const int textStart = at + opening.pattern().size();
        const int textEnd = document.indexOf(QLatin1Char('<'), textStart);
        bool isNumber = false;
        const int number = document.midRef(textStart, textEnd - textStart).trimmed().toInt(&isNumber);
        if (!isNumber)
            continue;
        const QString asker = askerBefore(document, at);
        // An answer removes one occurrence only, so a number asked twice under the same name needs
        // two answers. An answer to a number never noted changes nothing.
        if (asked)
            _unansweredQueries[asker].append(number);
        else
            _unansweredQueries[asker].removeOne(number);
    }
}

void NKTestMainWindow::setAccessList(const QString& name, const QStringList& access)
{
    _access.insert(name, access);
}

// Position 0 is the module, 1 the read-only fields, 2 to 10 the rights that the access methods
// below read, and 11 the key. A change of order here must be matched in setAccessFromLogin() and
// in those methods.
QStringList NKTestMainWindow::fullAccess()
{
    return {"ModuleTest", "", "1", "1", "1", "1", "1", "1", "1", "1", "1", "0"};
}

void NKTestMainWindow::grantFullAccess(const QStringList& names)
{
    for (const QString& name : names)
        setAccessList(name, fullAccess());
}

// One answered right can fill several positions: Read sets read, print and export (2, 8, 10), and
// Write sets add, copy, delete, edit and schedule (3, 4, 5, 7, 9). Forms the answer does not list
// keep the access they had.
void NKTestMainWindow::setAccessFromLogin(const QString& answer)
{
    // Where each answered right goes among a form's twelve access texts.
    static const QHash<QString, QList<int>> positions = {
        {QStringLiteral("Module"), {0}}, {QStringLiteral("ReadOnlyFields"), {1}},
        {QStringLiteral("Read"), {2, 8, 10}}, {QStringLiteral("Write"), {3, 4, 5, 7, 9}},
        {QStringLiteral("Disable"), {6}}, {QStringLiteral("Key"), {11}}};
    QXmlStreamReader reader(answer);
    if (!reader.readNextStartElement())
        return;
    while (reader.readNextStartElement()) {
        if (reader.name() != QLatin1String("Component")) {
            // Without this skip the next read would step into the element's children instead of on
            // to its sibling.
            reader.skipCurrentElement();
            continue;
        }
        QString name;
        QStringList access;
        // The list needs its full length before texts are assigned by index. A right the answer
        // leaves out stays empty and so counts as refused.
        for (int position = 0; position < fullAccess().size(); ++position)
            access << QString();
        while (reader.readNextStartElement()) {
            const QString child = reader.name().toString();
            // Reading the text also consumes the end tag, so the next turn starts at the following
            // child.
            const QString text = reader.readElementText();
            if (child == QLatin1String("Name"))
                name = text;
            for (int position : positions.value(child))
                access[position] = text;
        }
        setAccessList(name, access);
    }
}

QStringList NKTestMainWindow::logTexts() const
{
    QStringList texts;
    for (const auto& entry : _logEntries)
        texts << entry.first;
    return texts;
}

// Unanswered queries, activity and the other records are kept, so a query sent before this call is
// still waited for afterwards.
void NKTestMainWindow::clearRecords()
{
    _sentRequests.clear();
    _logEntries.clear();
}

// An unknown form, a missing position and a text that is not a number all convert to 0 and refuse;
// any other whole number, such as "1", allows.
bool NKTestMainWindow::hasAccess(const QString& componentName, int position) const
{
    return _access.value(componentName).value(position).toInt() != 0;
}

NKSearchPanel* NKTestMainWindow::searchPanel() { return _searchPanel; }

// The widget set-up runs on every successful lookup, including those made by deliver() and
// showComponent(), so it has to bear being repeated on one form. An unregistered name gives null.
NKComponentBase* NKTestMainWindow::findComponent(const QString& componentName)
{
    NKComponentBase* form = _componentMap.value(componentName);
    if (form)
        NKDesignedWidgets::setUp(*form);
    return form;
}

NKViewBase* NKTestMainWindow::findReport(const QString&) { return nullptr; }
NKViewBase* NKTestMainWindow::findVoucher(const QString& name)
{
    return _vouchers.value(name);
}
QTabWidget* NKTestMainWindow::centralTabWidget() { return nullptr; }

QStringList NKTestMainWindow::detailComponents(const QString& componentName)
{
    return _details.value(componentName);
}

// Goes two levels down, each detail followed by its own details: if A has B and B has C, asking
// for A gives B, C.
QStringList NKTestMainWindow::allDetailComponents(const QString& componentName)
{
    QStringList all;
    for (const QString& detail : _details.value(componentName))
        all << detail << _details.value(detail);
    return all;
}

QString NKTestMainWindow::serverHost() { return _serverHost; }
QString NKTestMainWindow::company() { return _company; }
void NKTestMainWindow::loadAuthenticationPlugin(const QString&, const QString&) {}
void NKTestMainWindow::loadConfiguration(const QString&) {}
void NKTestMainWindow::loadAreas(const QString&, const QString&) {}

// The object and component names are ignored; every form plug-in in the folder is loaded.
void NKTestMainWindow::loadComponents(const QString& directory, const QString&, const QString&)
{
    loadComponentsFrom(directory);
}

void NKTestMainWindow::loadReports(const QString&, const QString&, const QString&) {}
// Only the path asked for is recorded. The views that findVoucher() returns come from
// addVoucher().
void NKTestMainWindow::loadVouchers(const QString& directory, const QString& objectName)
{
    _voucherLoads << directory + QLatin1Char('/') + objectName;
}
void NKTestMainWindow::loadModules(const QString&, const QString&) {}
void NKTestMainWindow::showVoucher(const QString& voucherName)
{
    _shownVouchers << voucherName;
}
int NKTestMainWindow::configPackMaxCount() { return _packMaxCount; }
int NKTestMainWindow::userType() { return _userType; }
QString NKTestMainWindow::userKey() { return _userKey; }
QString NKTestMainWindow::userLogin() { return _userLogin; }
QString NKTestMainWindow::userWarehouse() { return QString(); }
QStringList NKTestMainWindow::userWarehouses() { return _userWarehouses; }
QString NKTestMainWindow::userSalesPlace() { return QString(); }
QString NKTestMainWindow::userPriceList() { return QString(); }
QString NKTestMainWindow::userSeller() { return QString(); }
QString NKTestMainWindow::userPettyCash() { return QString(); }
QString NKTestMainWindow::sessionToken() { return _sessionToken; }

// The changes add up from zero, and a form is active while its sum is above zero: +1, +1, -1
// leaves 1 and active, and one more -1 makes it inactive.
void NKTestMainWindow::updateComponentActivity(const QString& componentName, int delta)
{
    _activity[componentName] += delta;
}

void NKTestMainWindow::registerComponentTab(const QString&) {}

bool NKTestMainWindow::isComponentActive(const QString& componentName)
{
    return _activity.value(componentName) > 0;
}

void NKTestMainWindow::setComponentWindow(const QString& name, bool open)
{
    // Removing the name first keeps it from being listed twice when a window is reported open
    // again.
    _componentWindows.removeAll(name);
    if (open)
        _componentWindows << name;
}

bool NKTestMainWindow::hasComponentWindow(const QString& componentName)
{
    return _componentWindows.contains(componentName);
}
void NKTestMainWindow::setSearchPanelButtonEnabled(int, bool) {}
void NKTestMainWindow::setSearchPanelEnabled(bool) {}
void NKTestMainWindow::setNavigationEnabled(bool) {}
void NKTestMainWindow::setPlannerSubject(const QString& text)
{
    _plannerSubject = text;
}
QString NKTestMainWindow::plannerRequestXML(const QStringList&) { return QString(); }
void NKTestMainWindow::sendPlannerRequest(const QStringList&) {}
void NKTestMainWindow::showBrowserWindow(const QString& url)
{
    _browserUrls << url;
}

void NKTestMainWindow::showPlanner()
{
    ++_plannerShown;
}

void NKTestMainWindow::setComponentWindowsLocked(bool locked)
{
    _windowsLocked = locked;
}

bool NKTestMainWindow::isSoapEnabled() { return false; }
QString NKTestMainWindow::hawkId() { return _maintenanceId; }
QString NKTestMainWindow::hawkKey() { return QString(); }
QString NKTestMainWindow::hawkHost() { return QString(); }
QString NKTestMainWindow::hawkPort() { return QString(); }
bool NKTestMainWindow::postMaintenanceItem(int kind, const QStringList& item)
{
    // With no service set this returns false before the call, since calling an empty std::function
    // throws.
    return _maintenancePost && _maintenancePost(kind, item);
}
bool NKTestMainWindow::hasReadAccess(const QString& name) { return hasAccess(name, 2); }
bool NKTestMainWindow::hasAddAccess(const QString& name) { return hasAccess(name, 3); }
bool NKTestMainWindow::hasCopyAccess(const QString& name) { return hasAccess(name, 4); }
bool NKTestMainWindow::hasDeleteAccess(const QString& name) { return hasAccess(name, 5); }
bool NKTestMainWindow::hasDisableAccess(const QString& name) { return hasAccess(name, 6); }
bool NKTestMainWindow::hasEditAccess(const QString& name) { return hasAccess(name, 7); }
bool NKTestMainWindow::hasPrintAccess(const QString& name) { return hasAccess(name, 8); }
bool NKTestMainWindow::hasScheduleAccess(const QString& name) { return hasAccess(name, 9); }
bool NKTestMainWindow::hasExportAccess(const QString& name) { return hasAccess(name, 10); }

// Returns the text at position 1 of the form's access list, empty for a form without one.
QString NKTestMainWindow::readOnlyFields(const QString& componentName)
{
    return _access.value(componentName).value(1);
}

void NKTestMainWindow::openComponent(const QString&) {}
void NKTestMainWindow::showComponent(QString componentName, bool)
{
    // The form is looked up only when showing is switched on, so by default the lookup's widget
    // set-up does not run from here either.
    NKComponentBase* form = _showingComponents ? findComponent(componentName) : nullptr;
    if (form)
        form->show();
}
// The form itself is not touched: the request is recorded, its window entry is dropped, and the
// answer is true even for an unknown name.
bool NKTestMainWindow::closeComponent(QString componentName)
{
    _closedComponents << componentName;
    _componentWindows.removeAll(componentName);
    return true;
}
void NKTestMainWindow::updateComponentPanel(QMdiSubWindow*, Qt::WindowStates, Qt::WindowStates) {}
