/*
 * Turns a query sent through a form into a call that waits and returns its answer, matched by
 * request number and not by name. ask() needs the form to pass arriving answers to take(), while
 * askThrough() listens to the form's process action itself.
 */
#include "NKQueryAnswers.h"

#include "NKComponentBase.h"
#include "NKComponentProcessAction.h"

#include <QObject>

NKQueryAnswers::NKQueryAnswers(NKComponentBase& form)
    : _form(form)
{
}

NKQueryAnswers::Answer NKQueryAnswers::ask(const QString& requestName, const QString& fields,
                                           const QString& from, const QString& where,
                                           const QString& groupBy, const QString& orderBy)
{
    _form.selectRecordsXML(requestName, fields, from, where, groupBy, orderBy, true);
    const int number = _form.customRequestNumber();
    _awaited.insert(number);
    _form.waitForCustomRequest(number);
    // From here take() refuses a late answer, which would otherwise stay in _answers with nobody
    // to collect it.
    _awaited.remove(number);
    // Removes the entry as well; when nothing arrived, a default-constructed Answer is returned.
    return _answers.take(number);
}

bool NKQueryAnswers::take(const QStringList& rows, int status)
{
    // Several queries can be awaited at once, each under its number; false tells the caller the
    // answer is not one of them.
    const int number = _form.customAnswerNumber();
    if (!_awaited.contains(number))
        return false;
    Answer& answer = _answers[number];
    answer.arrived = true;
    answer.status = status;
    answer.rows = rows;
    return true;
}

NKQueryAnswers::Answer NKQueryAnswers::askThrough(NKComponentBase& form, const QString& requestName,
                                                  const QString& fields, const QString& from, const QString& where)
{
    Answer answer;
    NKComponentProcessAction* reader = form.processAction();
    if (!reader)
        return answer;
    // Listening before the query goes, whatever ends the wait; the query's
    // number is known once it went.
    int number = -1;
    // Its destruction on return ends the connection. Declared after answer and number, it goes
    // before them, so the lambda never writes to dead locals.
    QObject listener;
    QObject::connect(reader, &NKComponentProcessAction::customAnswerArrived, &listener,
                     [&answer, &number](const QString&, int requestNumber, const QStringList& rows, int status) {
                         if (requestNumber != number)
                             return;
                         answer.arrived = true;
                         answer.status = status;
                         answer.rows = rows;
                     });
    form.selectRecordsXML(requestName, fields, from, where, QString(), QString(), true);
    number = form.customRequestNumber();
    form.waitForCustomRequest(number);
    return answer;
}
