#ifndef NKRECORDITEM_H
#define NKRECORDITEM_H

#include "DolvanClientBaseObjectsGlobal.h"

#include <QStandardItem>
#include <QString>
#include <QStringRef>
#include <QVariant>

// A cell of a record as a browse answer brings it: its raw value and its
// display are kept beside the item's other roles, which the cells of a
// column share with the column's first cell until one of them changes. A
// large set is made of many such cells: a value or display that is a piece
// of the text its row came in keeps that text (shared by the row's cells)
// and becomes a text of its own only when it is first asked for.
// Otherwise a QStandardItem like any other.
class DOLVAN_FRAMEWORK_EXPORT NKRecordItem : public QStandardItem
{
public:
    NKRecordItem() = default;

    QVariant data(int role = Qt::UserRole + 1) const override;
    void setData(const QVariant& value, int role = Qt::UserRole + 1) override;
    QStandardItem* clone() const override;
    int type() const override;

    // The value and the display of a cell being made, before it joins a
    // model: set as they are, with nothing told.
    void setRecord(const QString& value, const QVariant& display);
    // The same, as pieces of the texts the record's row came in.
    void setRecord(const QStringRef& value, const QVariant& display);
    void setRecord(const QStringRef& value, const QStringRef& display);

protected:
    NKRecordItem(const NKRecordItem& other) = default;

private:
    // A piece of a row's text; none when its size is negative.
    struct Piece
    {
        QString text;
        int position = 0;
        int size = -1;
    };
    static Piece pieceOf(const QStringRef& text);
    void setRecord(const QVariant& value, const Piece& valuePiece, const QVariant& display,
                   const Piece& displayPiece);
    // The value kept beside the other roles for role, made from its piece
    // if it still is one; null for other roles.
    QVariant* ownValue(int role) const;

    mutable QVariant _value;
    mutable QVariant _display;
    mutable Piece _valuePiece;
    mutable Piece _displayPiece;
};

#endif // NKRECORDITEM_H
