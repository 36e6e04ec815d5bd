/*
 * Describes the stnPerson table to the form framework as a Register form, and finds the people of
 * a country by asking the server and waiting for the reply. The query is sent under the name in
 * peopleQuery; processCustomAnswerExec() recognises that name and leaves the rows in _people,
 * which peopleOfCountry() then returns.
 */
#include "StandinPerson.h"

#include "NKSaveValue.h"

namespace {

const QString peopleQuery = QStringLiteral("PeopleOfCountry");

} // namespace

StandinPerson::StandinPerson()
{
    _orderBy = QStringLiteral("T0.fldName");
}

int StandinPerson::componentType()
{
    return Register;
}

QIcon StandinPerson::icon()
{
    return QIcon();
}

QString StandinPerson::title()
{
    return tr("Personas");
}

QString StandinPerson::componentName()
{
    return QStringLiteral("FormStandinPerson");
}

QString StandinPerson::dbTable()
{
    return QStringLiteral("stnPerson");
}

void StandinPerson::uiSetup()
{
    setupUi(this);
}

QVariant StandinPerson::processRequestExec(const QString& request, const QVariant& argument)
{
    if (request == QLatin1String("FLDKey"))
        return QStringLiteral("pkyPerson");
    if (request == QLatin1String("FLDCountry"))
        return QStringLiteral("codCountry");
    if (request == peopleQuery)
        return peopleOfCountry(argument.toString());
    return QVariant();
}

bool StandinPerson::validateFormRecord(QWidget** focusWidget)
{
    if (!xrfName->text().trimmed().isEmpty())
        return true;
    *focusWidget = xrfName;
    return false;
}

QStringList StandinPerson::peopleOfCountry(const QString& countryKey)
{
    // The key goes into the query text: only a whole record key does.
    if (!NKSaveValue::isRecordKey(countryKey))
        return {};
    // A failed answer leaves _people untouched, so without this the names of the country asked for
    // before could be returned.
    _people.clear();
    selectRecordsXML(peopleQuery, QStringLiteral("T0.fldName"), QStringLiteral("stnPerson AS T0"),
                     QStringLiteral("T0.codCountry = %1").arg(countryKey), QString(),
                     QStringLiteral("T0.fldName"), true);
    // The rows are read only after the wait succeeds; otherwise the list returned is empty.
    if (!waitForCustomRequest(customRequestNumber()))
        return {};
    return _people;
}

// Status 0 is treated as failure, and answers to other requests are ignored.
void StandinPerson::processCustomAnswerExec(const QString& requestName, const QStringList& rows,
                                            int status)
{
    if (requestName == peopleQuery && status != 0)
        _people = rows;
}
