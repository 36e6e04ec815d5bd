#ifndef NKPERIODDATES_H
#define NKPERIODDATES_H

#include "DolvanClientBaseObjectsGlobal.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class NKComponentBase;
class QDateEdit;

// The period of a record that runs from a first to a last day (a production
// projection, a period of production factors). While the user dates it, the
// last day follows the first so that it never comes before it; before it is
// saved, the server is asked whether another enabled period shares days
// with it, the form's own query telling what sharing means.
class DOLVAN_FRAMEWORK_EXPORT NKPeriodDates : public QObject
{
    Q_OBJECT

public:
    NKPeriodDates(NKComponentBase& form, QDateEdit* first, QDateEdit* last);

    // Whether changing either date keeps the last day from coming before
    // the first; off while the form fills the fields with a stored record.
    void follow(bool following);

    // The first and last days as quoted literals of a query's condition.
    QString firstDay() const;
    QString lastDay() const;

    // Sends the form's query of that name for the keys of the other periods
    // the condition finds and waits for its answer. True when it found
    // none; otherwise the user is told the first one's key and the answer
    // is false, as it is when the query failed or the wait ended without
    // an answer.
    bool isFree(const QString& requestName, const QString& keyColumn, const QString& where);
    // Keeps the answer of the query; false for an answer of another query.
    bool takeAnswer(const QString& requestName, const QStringList& rows, int status);

public slots:
    // The last day becomes the first when it came before it.
    void keepOrder();

private:
    NKComponentBase& _form;
    QPointer<QDateEdit> _first;
    QPointer<QDateEdit> _last;
    QString _requestName;
    bool _free = false;
};

#endif // NKPERIODDATES_H
