/*
 * Keeps two date fields in order and asks the server whether their period is free. isFree() sends
 * the query and waits; the answer has to be handed to takeAnswer() during that wait, which leaves
 * its verdict in _free for isFree() to return.
 */
#include "NKPeriodDates.h"

#include "NKComponentBase.h"
#include "NKSqlLiteral.h"

#include <QDateEdit>

namespace {

QString dayLiteral(const QDateEdit* field)
{
    return NKSqlLiteral::quoted(field ? field->date().toString(Qt::ISODate) : QString());
}

} // namespace

// The form is the parent and deletes this object, which holds it by reference.
NKPeriodDates::NKPeriodDates(NKComponentBase& form, QDateEdit* first, QDateEdit* last)
    : QObject(&form)
    , _form(form)
    , _first(first)
    , _last(last)
{
}

void NKPeriodDates::follow(bool following)
{
    for (QDateEdit* field : {_first.data(), _last.data()}) {
        if (!field)
            continue;
        // Disconnecting first keeps repeated calls from stacking up connections.
        disconnect(field, &QDateEdit::dateChanged, this, &NKPeriodDates::keepOrder);
        if (following)
            connect(field, &QDateEdit::dateChanged, this, &NKPeriodDates::keepOrder);
    }
}

void NKPeriodDates::keepOrder()
{
    if (!_first || !_last || _last->date() >= _first->date())
        return;
    // The correction is silent: no listener of the last field's dateChanged hears of it.
    const QSignalBlocker blocker(_last);
    _last->setDate(_first->date());
}

QString NKPeriodDates::firstDay() const
{
    return dayLiteral(_first);
}

QString NKPeriodDates::lastDay() const
{
    return dayLiteral(_last);
}

bool NKPeriodDates::isFree(const QString& requestName, const QString& keyColumn, const QString& where)
{
    _requestName = requestName;
    // False until an answer says otherwise, so an earlier query's verdict cannot stand for this
    // one.
    _free = false;
    _form.selectRecordsXML(requestName, keyColumn, _form.dbTable(), where, QString(), QString(), true);
    if (!_form.waitForCustomRequest(_form.customRequestNumber()))
        return false;
    return _free;
}

bool NKPeriodDates::takeAnswer(const QString& requestName, const QStringList& rows, int status)
{
    // Before the first isFree() the kept name is empty, and no answer matches.
    if (requestName != _requestName || _requestName.isEmpty())
        return false;
    if (status == 0) {
        emit _form.addLogEntry(QStringLiteral("Error en el query %1::%2").arg(_form.componentName(), requestName),
                               NKComponentBase::FaultMessage);
        _free = false;
    } else if (!rows.isEmpty()) {
        // Only the first row is told, by its text before the first bar: "12|5" shows 12.
        emit _form.addLogEntry(tr("La proyección con código : '%1' se cruza con las fechas dadas")
                                   .arg(rows.first().section(QLatin1Char('|'), 0, 0)),
                               NKComponentBase::WarningMessage);
        _free = false;
    } else {
        _free = true;
    }
    return true;
}
