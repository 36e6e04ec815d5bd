#ifndef NKREPLYDOCUMENT_H
#define NKREPLYDOCUMENT_H

#include "DolvanClientBaseObjectsGlobal.h"

#include <QString>
#include <QVector>

// One server reply addressed to a form, read whole before anything of it is
// applied, so that a broken or cut-off document changes nothing: the name of
// its kind (the first element inside the root) and every element after that
// one, in document order, with its text and its depth below the root.
class DOLVAN_FRAMEWORK_EXPORT NKReplyDocument
{
public:
    struct Element
    {
        QString name;
        // The element's own text; empty for an element that holds others.
        QString text;
        // 1 for the kind element's siblings, 2 for its children, and so on.
        int depth = 0;
    };

    // False when the text is not a whole, well-formed document; the kind and
    // the elements are then empty and errorString() tells why.
    bool read(const QString& xml);

    QString kind() const { return _kind; }
    const QVector<Element>& elements() const { return _elements; }
    // What was wrong with a document that could not be read, and where.
    QString errorString() const { return _errorString; }
    qint64 errorLine() const { return _errorLine; }
    qint64 errorColumn() const { return _errorColumn; }

    // The index just after the element at index and everything inside it.
    int endOf(int index) const;

private:
    QString _kind;
    QVector<Element> _elements;
    QString _errorString;
    qint64 _errorLine = 0;
    qint64 _errorColumn = 0;
};

Q_DECLARE_TYPEINFO(NKReplyDocument::Element, Q_MOVABLE_TYPE);

#endif // NKREPLYDOCUMENT_H
