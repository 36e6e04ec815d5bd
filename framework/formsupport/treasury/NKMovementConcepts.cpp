/*
 * Asks the server whether a concept is stored under a movement type and holds the caller until the
 * reply comes. The kind selects the form, the columns and the wording; the query goes out through
 * that form, and a handler records the reply in local flags that the wait watches. Those flags
 * then separate success, a missing concept and a question that failed.
 */
#include "NKMovementConcepts.h"

#include "NKComponentBase.h"
#include "NKComponentProcessAction.h"
#include "NKComponentWait.h"
#include "NKMainWindowBase.h"
#include "NKSqlLiteral.h"

#include <QPointer>

namespace {

const QString conceptQuery = QStringLiteral("SELMovementConcept");

struct Concepts
{
    const char* form;
    const char* keyColumn;
    const char* typeColumn;
    const char* movements;
};

// Bank leaves the switch for the last return, so every path gives a value.
Concepts conceptsOf(NKMovementConcepts::Kind kind)
{
    switch (kind) {
    case NKMovementConcepts::Kind::Stock:
        return {"FormItemMovementTypeConcept", "pkyItemMovementTypeConcept", "codItemMovementType",
                QT_TRANSLATE_NOOP("NKMovementConcepts", "los movimientos de mercadería")};
    case NKMovementConcepts::Kind::PettyCash:
        return {"FormPettyCashMovementTypeConcept", "pkyPettyCashMovementTypeConcept", "codPettyCashMovementType",
                QT_TRANSLATE_NOOP("NKMovementConcepts", "los movimientos de caja")};
    case NKMovementConcepts::Kind::Bank:
        break;
    }
    return {"FormBankMovementTypeConcept", "pkyBankMovementTypeConcept", "codBankMovementType",
            QT_TRANSLATE_NOOP("NKMovementConcepts", "los movimientos bancarios")};
}

} // namespace

bool NKMovementConcepts::present(NKComponentBase& asker, Kind kind, const QString& type, const QString& concept)
{
    const Concepts concepts = conceptsOf(kind);
    NKMainWindowBase* host = asker.mainWindow();
    // The pointer turns null if the form is destroyed while events run, which is why it is tested
    // again after each step that may wait.
    QPointer<NKComponentBase> form = host ? host->findComponent(QLatin1String(concepts.form)) : nullptr;
    if (!form)
        return true;
    if (!form->initPartComplete())
        form->activateInit();
    NKComponentProcessAction* interpreter = form ? form->processAction() : nullptr;
    bool arrived = false;
    bool answered = false;
    bool stored = false;
    if (interpreter && asker.waitComponentPartInit(form) && form) {
        const QString keyColumn = QLatin1String(concepts.keyColumn);
        const QString where = QStringLiteral("%1 = %2 AND %3 = %4")
                                  .arg(keyColumn, NKSqlLiteral::quoted(concept.trimmed()),
                                       QLatin1String(concepts.typeColumn), NKSqlLiteral::quoted(type.trimmed()));
        // The handler captures these locals by reference. Destroying context at the end of the
        // block cuts the connection, so a late answer cannot reach variables that are gone.
        int number = -1;
        QObject context;
        QObject::connect(interpreter, &NKComponentProcessAction::customAnswerArrived, &context,
                         [&](const QString& requestName, int requestNumber, const QStringList& rows, int status) {
                             if (requestName != conceptQuery || requestNumber != number)
                                 return;
                             arrived = true;
                             // Status 0 means the question failed; another status without rows
                             // means the concept is missing. Both return false, with different
                             // messages.
                             answered = status != 0;
                             stored = answered && !rows.isEmpty();
                         });
        form->selectRecordsXML(conceptQuery, keyColumn, form->dbTable(), where, QString(), QString(), true);
        number = form->customRequestNumber();
        // Ends with the answer, or when the connection or the window goes.
        NKComponentWait::until([&arrived, &form] { return arrived || !form; });
    }
    if (stored)
        return true;
    const QString title = form ? form->title() : QString::fromLatin1(concepts.form);
    emit asker.addLogEntry(
        answered ? tr("Falta el concepto %1 de %2 de tipo %3 que necesita '%4': créelo en '%5'. No se grabó nada.")
                       .arg(concept, tr(concepts.movements), type, asker.title(), title)
                 : tr("No se pudo consultar el concepto %1 de %2 que necesita '%3'. No se grabó nada.")
                       .arg(concept, tr(concepts.movements), asker.title()),
        NKComponentBase::WarningMessage);
    return false;
}
