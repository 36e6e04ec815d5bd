/*
 * Reads from the server the keys of the stored lines that the loaded detail forms hold for one
 * record, and builds modifier changes for them. read must succeed before modifierChanges is
 * called: it sends one query per line form through ask, waits, and lets take collect the keys as
 * answers arrive. _queries and _lines run in parallel, one entry each per query under the same
 * index. The first failure goes through refuse, which ends the wait and makes the whole read fail.
 */
#include "NKStoredRows.h"

#include "NKComponentBase.h"
#include "NKComponentProcessAction.h"
#include "NKComponentWait.h"
#include "NKFrameworkLog.h"
#include "NKItemRoles.h"
#include "NKMainWindowBase.h"
#include "NKRecordEditor.h"
#include "NKSqlLiteral.h"

#include <QStandardItemModel>

namespace {

// Tells these answers apart from other custom answers that reach the same line form's interpreter.
const QString storedRowsQuery = QStringLiteral("SELStoredRows");

} // namespace

NKStoredRows::NKStoredRows(NKComponentBase& recordForm)
    : _recordForm(recordForm)
{
}

// Gives one change per key that the last read collected; a line form gone since then is skipped. A
// failed read can leave part of the keys behind, so its result must be checked first.
QStringList NKStoredRows::modifierChanges(const QStringList& modifiers) const
{
    QStringList changes;
    for (const Lines& lines : _lines) {
        for (const QString& rowKey : lines.keys) {
            if (lines.form)
                changes << lines.form->changeModifiersXML(rowKey, modifiers, false);
        }
    }
    return changes;
}

bool NKStoredRows::read(const QString& key, const QString& condition)
{
    // Each read starts afresh, so keys of an earlier record never mix with those of this one.
    _lines.clear();
    _queries.clear();
    _failed = false;
    NKMainWindowBase* host = _recordForm.mainWindow();
    if (!host)
        return true;
    for (const QString& name : host->allDetailComponents(_recordForm.componentName())) {
        NKComponentBase* lineForm = host->findComponent(name);
        // A line form that is not loaded has no rows this client could change.
        if (lineForm && !ask(*lineForm, key, condition))
            return false;
    }
    NKComponentWait::until([this] { return _failed || allAnswered(); });
    if (_failed)
        return false;
    // allAnswered stops waiting for a line form that has gone, so a query may still be open here.
    // Its keys are unknown, and going on would silently leave those lines out.
    for (const Query& query : qAsConst(_queries)) {
        if (!query.answered)
            return refuse(tr("no llegaron sus líneas guardadas"));
    }
    return true;
}

// Gives an empty text when the form has no set model or no such column, which ask takes as a
// reason to refuse.
QString NKStoredRows::fieldOf(NKComponentBase& lineForm, int column)
{
    const QStandardItemModel* set = lineForm.componentSetModel();
    const QStandardItem* header = set ? set->horizontalHeaderItem(column) : nullptr;
    return header ? header->data(NKItemRoles::FieldNameRole).toString() : QString();
}

bool NKStoredRows::ask(NKComponentBase& lineForm, const QString& key, const QString& condition)
{
    // Its columns come with its definition.
    if (!lineForm.initPartComplete())
        lineForm.activateInit();
    NKMainWindowBase* host = _recordForm.mainWindow();
    NKComponentBase* master = host ? host->findComponent(lineForm.masterComponent()) : nullptr;
    const QString keyField = fieldOf(lineForm, 0);
    const QString linkField = fieldOf(lineForm, NKRecordEditor::masterColumn(master));
    NKComponentProcessAction* interpreter = lineForm.processAction();
    if (!lineForm.initPartComplete() || keyField.isEmpty() || linkField.isEmpty() || !interpreter)
        return refuse(tr("no se conocen las columnas de '%1'").arg(lineForm.title()));
    // The key is quoted, while the condition enters as SQL and must come from code. Its
    // parentheses matter: with "a = 1 OR b = 2" and none around it, AND would bind first and b = 2
    // would match lines of other records.
    QString where = QStringLiteral("%1 = %2").arg(linkField, NKSqlLiteral::quoted(key));
    if (!condition.isEmpty())
        where += QStringLiteral(" AND (%1)").arg(condition);
    // The index is taken before both lists grow together, and the lambda keeps this index because
    // a reference into a growing list could become invalid.
    const int query = _queries.size();
    _queries << Query();
    _lines << Lines{&lineForm, QStringList()};
    // The answer goes to the line form, whose own answers keep their names.
    connect(interpreter, &NKComponentProcessAction::customAnswerArrived, this,
            [this, query](const QString& requestName, int requestNumber, const QStringList& rows, int status) {
                if (requestName == storedRowsQuery)
                    take(query, requestNumber, rows, status);
            });
    lineForm.selectRecordsXML(storedRowsQuery, keyField, lineForm.dbTable(), where, QString(), keyField, true);
    // take drops an answer whose number differs, so the number must be stored before read starts
    // waiting.
    _queries[query].number = lineForm.customRequestNumber();
    return true;
}

void NKStoredRows::take(int query, int requestNumber, const QStringList& rows, int status)
{
    // Connections of an earlier read stay in place, so one answer can arrive here more than once;
    // the number and the answered mark let it count a single time.
    if (_failed || query >= _queries.size() || _queries.at(query).number != requestNumber
        || _queries.at(query).answered)
        return;
    _queries[query].answered = true;
    // Status 0 is a failed query and fails the whole read. An empty list with another status is a
    // good answer: the record has no such lines.
    if (status == 0) {
        refuse(tr("falló la consulta de las líneas de '%1'")
                   .arg(_lines.at(query).form ? _lines.at(query).form->title() : QString()));
        return;
    }
    for (const QString& row : rows) {
        // The key is the text before the first "|": "15|x" gives 15.
        const QString rowKey = row.section(QLatin1Char('|'), 0, 0).trimmed();
        if (!rowKey.isEmpty())
            _lines[query].keys << rowKey;
    }
}

bool NKStoredRows::allAnswered() const
{
    for (int query = 0; query < _queries.size(); ++query) {
        // A line form gone sends no more answers: nothing more is awaited.
        if (!_queries.at(query).answered && _lines.at(query).form)
            return false;
    }
    return true;
}

// Returns false in every case, so that callers can refuse and return in one statement. Setting
// _failed also makes take ignore answers that are still to come.
bool NKStoredRows::refuse(const QString& reason)
{
    _failed = true;
    qCWarning(lcFramework) << _recordForm.componentName() << "could not read its stored rows:" << reason;
    emit _recordForm.addLogEntry(tr("No se pudieron leer las líneas del registro en el servidor (%1); no se "
                                    "cambió nada")
                                     .arg(reason),
                                 NKComponentBase::WarningMessage);
    return false;
}
