/*
 * Runs the sections of one request in order inside a single database transaction and gathers their
 * answers. Login and lock checks come first and need no rollback; then the user, the request's
 * documents and the read rights are set up before the transaction begins. Handlers are looked up
 * by section name and share one NKActionContext, whose first failure stops the loop. The access
 * control's closing checks run before the commit, and any failure swaps the gathered answers for
 * failure replies.
 */
#include "NKActionProcessor.h"

#include "NKActionContext.h"
#include "NKBrowseSection.h"
#include "NKChangeModifiersSection.h"
#include "NKDeleteSection.h"
#include "NKInsertSection.h"
#include "NKMetadataSection.h"
#include "NKScheduleService.h"
#include "NKSearchSection.h"
#include "NKSelectSection.h"
#include "NKServerDatabase.h"
#include "NKServerLog.h"
#include "NKServerSession.h"
#include "NKSqlFunctions.h"
#include "NKSqlGuard.h"
#include "NKUpdateSection.h"
#include "NKXmlElement.h"

#include <QCoreApplication>

namespace {

// Shared by the handler table and failureReplies(), which must recognise the same sections.
const QString SelectSection = QStringLiteral("RuradaDBSelect");

QString tr(const char* text)
{
    return QCoreApplication::translate("NKActionProcessor", text);
}

// Sections whose success is confirmed by a closing log message. RuradaDBChangeModifiers is left
// out, so writes() and savingForm() test for it separately.
bool endsWithLog(const QString& section)
{
    return section == QLatin1String("RuradaDBInsert") || section == QLatin1String("RuradaDBUpdate")
        || section == QLatin1String("RuradaDBDelete");
}

} // namespace

NKActionProcessor::NKActionProcessor(NKServerDatabase* database)
    : m_database(database)
{
    // One handler per name serves every request, so what belongs to a single request travels in
    // the NKActionContext passed to run(). Schedule and BroadcastUsers have no entry because
    // process() deals with them itself.
    m_sections.insert(QStringLiteral("RuradaDBMetadata"), std::make_shared<NKMetadataSection>());
    m_sections.insert(QStringLiteral("RuradaDBBrowse"), std::make_shared<NKBrowseSection>());
    m_sections.insert(SelectSection, std::make_shared<NKSelectSection>());
    m_sections.insert(QStringLiteral("RuradaDBSearch"), std::make_shared<NKSearchSection>());
    m_sections.insert(QStringLiteral("RuradaDBInsert"), std::make_shared<NKInsertSection>());
    m_sections.insert(QStringLiteral("RuradaDBUpdate"), std::make_shared<NKUpdateSection>());
    m_sections.insert(QStringLiteral("RuradaDBDelete"), std::make_shared<NKDeleteSection>());
    m_sections.insert(QStringLiteral("RuradaDBChangeModifiers"), std::make_shared<NKChangeModifiersSection>());
}

NKActionProcessor::~NKActionProcessor() = default;

NKReplies NKActionProcessor::process(NKServerSession* session, const NKXmlElement& request)
{
    const QVector<NKXmlElement>& sections = request.children();
    if (!session->isLoggedIn())
        return failureReplies(sections, tr("Debe iniciar sesión"));
    const QString lock = lockProblem(request);
    if (!lock.isEmpty())
        return failureReplies(sections, lock);

    // Set anew on each request, since the database object outlives the request and the next one
    // may come from another user's session.
    m_database->functions()->setUser(session->userKey(), session->userType());
    NKActionContext context(m_database, session);
    // Declared from all sections before the first one runs, because mayWrite() and mayChange() may
    // allow a write on the right of a document that appears only in a later section.
    context.access().setDocuments(savingForm(sections), writes(sections));
    // What the user's SQL reads is read as his rights allow.
    const NKSqlGuard::RightsScope rights(m_database->guard(), &context.access().readRights());
    QString error;
    if (!m_database->begin(&error))
        return failureReplies(sections, tr("La base de datos no está disponible: %1").arg(error));
    bool saves = false;
    for (const NKXmlElement& section : sections) {
        const QString name = section.name();
        saves = saves || endsWithLog(name);
        if (name == QLatin1String("Schedule")) {
            if (!NKScheduleService::store(m_database, *session, section, &error))
                context.fail(tr("No se pudo programar la tarea: %1").arg(error));
        } else if (name == QLatin1String("BroadcastUsers")) {
            qCDebug(lcServer) << "broadcast to" << section.attribute(QStringLiteral("Logins"));
        } else if (const auto handler = m_sections.value(name)) {
            // Reads are bounded by the guard; writes, however cheap each
            // statement, by the request's budget.
            if (!handler->writes() || context.withinBudget())
                handler->run(context, section);
        } else {
            context.fail(tr("La acción '%1' no existe en el servidor").arg(name));
        }
        // Later sections may depend on what this one did, and everything is rolled back anyway, so
        // none of them runs.
        if (context.hasFailed())
            break;
    }
    // The records a document generates land only with one of its own, the
    // balances it moves only as the records that move them do.
    if (!context.hasFailed()
        && (!context.access().writtenByDocuments(&error) || !context.access().relativeChangesBacked(&error)))
        context.fail(error);
    // A failed commit is recorded like any other failure, so it takes the rollback path below.
    if (!context.hasFailed() && !m_database->commit(&error))
        context.fail(tr("La base de datos no pudo confirmar los cambios: %1").arg(error));
    if (context.hasFailed()) {
        m_database->rollback();
        qCInfo(lcServer) << "request of" << session->login() << "rolled back:" << context.failure();
        // The answers gathered in the context are dropped here, as they may describe changes that
        // the rollback has undone.
        return failureReplies(sections, tr("No se grabaron los cambios: %1").arg(context.failure()));
    }
    // The sections' answers keep their order and the save confirmation comes last; a request of
    // reads alone gets none.
    NKReplies replies = context.replies();
    if (saves)
        replies.append(NKSection::logMessage(savingForm(sections), true, tr("Se grabaron los cambios")));
    return replies;
}

// Returns the first problem found, or an empty string when there is none or the request is not a
// LockRequest. Names and modes are trimmed and modes compared in upper case, so "read, Write"
// passes while "read,all" is refused for "all".
QString NKActionProcessor::lockProblem(const NKXmlElement& request) const
{
    if (request.name() != QLatin1String("LockRequest"))
        return QString();
    const QStringList tables = request.attribute(QStringLiteral("Tables")).split(QLatin1Char(','), Qt::SkipEmptyParts);
    const QStringList modes = request.attribute(QStringLiteral("Modes")).split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString& table : tables) {
        if (!m_database->catalog().table(table.trimmed()))
            return tr("No se puede bloquear la tabla '%1': no existe").arg(table.trimmed());
    }
    for (const QString& mode : modes) {
        const QString upper = mode.trimmed().toUpper();
        if (upper != QLatin1String("READ") && upper != QLatin1String("WRITE"))
            return tr("El modo de bloqueo '%1' no existe").arg(mode.trimmed());
    }
    return QString();
}

// Lists form and table pairs for setDocuments(), in section order and with repeats kept.
QVector<QPair<QString, QString>> NKActionProcessor::writes(const QVector<NKXmlElement>& sections)
{
    QVector<QPair<QString, QString>> found;
    for (const NKXmlElement& section : sections) {
        if (endsWithLog(section.name()) || section.name() == QLatin1String("RuradaDBChangeModifiers"))
            found.append({section.attribute(QStringLiteral("ObjectName")),
                          section.childText(QStringLiteral("Table")).trimmed()});
    }
    return found;
}

// Picks the form by priority, not by position alone: a section with MainTransaction, then the
// first write, then any section naming a form. A select for form A followed by an insert for form
// B therefore gives B, unless the select carries MainTransaction.
QString NKActionProcessor::savingForm(const QVector<NKXmlElement>& sections)
{
    for (const NKXmlElement& section : sections) {
        if (section.hasChild(QStringLiteral("MainTransaction")))
            return section.attribute(QStringLiteral("ObjectName"));
    }
    for (const NKXmlElement& section : sections) {
        if (endsWithLog(section.name()) || section.name() == QLatin1String("RuradaDBChangeModifiers"))
            return section.attribute(QStringLiteral("ObjectName"));
    }
    for (const NKXmlElement& section : sections) {
        if (section.hasAttribute(QStringLiteral("ObjectName")))
            return section.attribute(QStringLiteral("ObjectName"));
    }
    return QString();
}

// Answers each select on its own, then adds one log message for the whole request if a form is
// known. Two selects and an insert that names its form give both select failures followed by a
// single message; other sections get no answer of their own.
NKReplies NKActionProcessor::failureReplies(const QVector<NKXmlElement>& sections, const QString& message)
{
    NKReplies replies;
    for (const NKXmlElement& section : sections) {
        if (section.name() == SelectSection)
            replies.append(NKSelectSection::failure(section, message));
    }
    const QString form = savingForm(sections);
    if (!form.isEmpty())
        replies.append(NKSection::logMessage(form, false, message));
    return replies;
}
