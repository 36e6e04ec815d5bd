#ifndef NKLATERDOCUMENTS_H
#define NKLATERDOCUMENTS_H

#include "DolvanClientBaseObjectsGlobal.h"

#include <QString>
#include <QStringList>

class NKComponentBase;
class QDate;

// The date control of the stock documents: a document may not be saved
// while an enabled and authorized document of the same table, dated later,
// moves stock of its source or target warehouse. The form passes its
// custom answers on through takeAnswer.
class DOLVAN_FRAMEWORK_EXPORT NKLaterDocuments
{
public:
    static QString sourceQuery();
    static QString targetQuery();

    // keyField: the key column of the form's table.
    NKLaterDocuments(NKComponentBase& form, const QString& keyField);

    // Asks for later documents of the warehouses not blank and waits for the
    // answers; false, with the first later key told to the user, when there
    // is one, or when the answers did not come.
    bool noneLater(const QDate& date, const QString& sourceWarehouse, const QString& targetWarehouse);
    // Keeps the answer when it is one of the check's queries; false otherwise.
    bool takeAnswer(const QString& requestName, const QStringList& rows, int status);

private:
    NKComponentBase& _form;
    QString _keyField;
    QString _laterSource;
    QString _laterTarget;
};

#endif // NKLATERDOCUMENTS_H
