#ifndef NKTAKENRECORDS_H
#define NKTAKENRECORDS_H

#include "DolvanClientBaseObjectsGlobal.h"

#include <QString>
#include <QStringList>

class NKComponentBase;

// The records a new document takes up (the purchase requests that an
// authorization gathers, the authorization lines that an order buys) are
// marked used and pointed at the document in the document's own save, and
// released by its annulment. Both are updates that the taken records' form
// builds, so that they carry its name and the user's rights on it; the keys
// enter their condition only as whole numbers.
class DOLVAN_FRAMEWORK_EXPORT NKTakenRecords
{
public:
    // What a release does with the column that points at the document.
    enum class Pointer { Cleared, Kept };

    // The taken records' form and the names it answers for its key column
    // ("FLDKey"), its used mark ("FLDUsed") and, to pointerRequest, the
    // column that points at the document.
    NKTakenRecords(NKComponentBase& takenForm, const QString& pointerRequest);

    // Each key once, in the order given; false, with the first key that is
    // no whole number in *refused, when one is not.
    static bool wholeNumbers(const QStringList& keys, QStringList* unique, QString* refused);

    // The update marking the records of those keys used by the document
    // being added in the same request (the local id of its table's first
    // record): Fields [key, used, pointer], Values ["0", "1", local id],
    // Where "key IN (k1,k2)". Empty when no key is left or one is no whole
    // number: nothing may be marked then.
    QString markUsed(const QStringList& keys, const QString& documentTable) const;
    // The update releasing every record that points at the stored document
    // of that key: its used mark "0", and its pointer NULL or kept. Empty
    // when the key is no whole number.
    QString release(const QString& documentKey, Pointer pointer) const;

    QString keyColumn() const { return _keyColumn; }
    QString usedColumn() const { return _usedColumn; }
    QString pointerColumn() const { return _pointerColumn; }

private:
    NKComponentBase& _form;
    QString _keyColumn;
    QString _usedColumn;
    QString _pointerColumn;
};

#endif // NKTAKENRECORDS_H
