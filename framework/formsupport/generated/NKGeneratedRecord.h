#ifndef NKGENERATEDRECORD_H
#define NKGENERATEDRECORD_H

#include "DolvanClientBaseObjectsGlobal.h"

#include <QList>
#include <QStringList>

class NKComponentBase;

// A record that one form (a document) generates in another (an item
// movement, a receivable) inside its own save. The values go to the
// generated form's columns by name, so that they land whatever the order
// of its table; the generated form is then put into adding with them, and
// its save fragment joins the document's request.
class DOLVAN_FRAMEWORK_EXPORT NKGeneratedRecord
{
public:
    // A text for the form's column of that name as the form's own save
    // writes it into a fragment built by hand: a quoted literal, in Base64
    // where the column travels so.
    static QString textLiteral(const NKComponentBase& form, const QString& field, const QString& text);

    // An empty record of the form's columns (its definition must have come).
    explicit NKGeneratedRecord(NKComponentBase& form);

    // The value of a column; a column the form does not have is noted.
    void set(const QString& field, const QString& value);
    QStringList values() const { return _values; }
    // The columns set() was given that the form does not have.
    QStringList missingFields() const { return _missing; }
    // Puts the form into adding this record, with those record modifiers;
    // columns the form lacks are named in its log.
    void addTo(const QList<int>& modifiers);

private:
    int column(const QString& field) const;

    NKComponentBase& _form;
    QStringList _values;
    QStringList _missing;
};

#endif // NKGENERATEDRECORD_H
