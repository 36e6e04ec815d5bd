#include "NKQueryAnswers.h"

#include "NKComponentBase.h"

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
    _awaited.remove(number);
    return _answers.take(number);
}

bool NKQueryAnswers::take(const QStringList& rows, int status)
{
    const int number = _form.customAnswerNumber();
    if (!_awaited.contains(number))
        return false;
    Answer& answer = _answers[number];
    answer.arrived = true;
    answer.status = status;
    answer.rows = rows;
    return true;
}
