/*
 * Serves maintenance concepts to other components through named requests. GetConcepts sends a
 * query, waits for its answer and returns the map that the answer handler has filled meanwhile.
 * The two sides share that map and the number of the awaited query.
 */
#include "FormMaintenanceConcept.h"

#include "NKMainWindowBase.h"

namespace {

const QString conceptsQuery = QStringLiteral("SELGetConcepts");
constexpr int conceptParts = 3;

} // namespace

int FormMaintenanceConcept::componentType()
{
    return Register;
}

QIcon FormMaintenanceConcept::icon()
{
    return QIcon();
}

QString FormMaintenanceConcept::title()
{
    return tr("Concepto de Mantenimiento");
}

QString FormMaintenanceConcept::componentName()
{
    return QStringLiteral("FormMaintenanceConcept");
}

QString FormMaintenanceConcept::dbTable()
{
    return QStringLiteral("vhcMaintenanceConcept");
}

void FormMaintenanceConcept::uiSetup()
{
    setupUi(this);
}

bool FormMaintenanceConcept::validateFormRecord(QWidget** focusWidget)
{
    Q_UNUSED(focusWidget)
    return true;
}

QVariant FormMaintenanceConcept::processRequestExec(const QString& request, const QVariant& argument)
{
    Q_UNUSED(argument)
    if (request == QLatin1String("FLDKey"))
        return QStringLiteral("pkyMaintenanceConcept");
    if (request == QLatin1String("GetConcepts"))
        return enabledConcepts();
    return QVariant();
}

QVariantMap FormMaintenanceConcept::enabledConcepts()
{
    NKMainWindowBase* host = mainWindow();
    // The form may be asked before it has been opened, so it is initialised first and the query
    // waits for that.
    if (!initComplete() || !host || !host->isComponentActive(componentName())) {
        activateInit();
        waitComponentInit(this);
    }
    _concepts.clear();
    // A concept is listed when it is enabled itself, whatever its category.
    selectRecordsXML(conceptsQuery,
                     QStringLiteral("pkyMaintenanceConcept,vhcMaintenanceConcept.fldName,"
                                    "vhcMaintenanceConceptCategory.fldName"),
                     QStringLiteral("vhcMaintenanceConcept, vhcMaintenanceConceptCategory"),
                     QStringLiteral("%1 = %2 AND vhcMaintenanceConcept.sysEnabled")
                         .arg(QStringLiteral("codCategory"), QStringLiteral("pkyMaintenanceConceptCategory")),
                     QString(), QString(), true);
    // The number must be stored before the wait, because the handler drops answers that do not
    // carry it.
    _conceptsRequest = customRequestNumber();
    const bool answered = waitForCustomRequest(_conceptsRequest);
    // Clearing the number keeps a late answer from refilling the map after the wait has ended.
    _conceptsRequest = 0;
    if (!answered)
        _concepts.clear();
    return _concepts;
}

void FormMaintenanceConcept::processCustomAnswerExec(const QString& requestName, const QStringList& rows, int status)
{
    if (requestName != conceptsQuery || customAnswerNumber() != _conceptsRequest)
        return;
    // Status 0 means the query failed; the map then stays empty and the error is logged.
    _concepts.clear();
    if (status == 0) {
        emit addLogEntry(tr("Error en el query FormMaintenanceConcept::SELGetConcepts!"), FaultMessage);
        return;
    }
    for (const QString& row : rows) {
        const QStringList parts = row.split(QLatin1Char('|'));
        if (parts.size() < conceptParts)
            continue;
        const QString& category = parts.at(2);
        // The value is a copy, empty for a new category, so it must be put back after the insert.
        // Rows "4|A|X" and "7|B|X" give X -> {4: A, 7: B}; a repeated key keeps its last name.
        QVariantMap concepts = _concepts.value(category).toMap();
        concepts.insert(parts.at(0), parts.at(1));
        _concepts.insert(category, concepts);
    }
}
