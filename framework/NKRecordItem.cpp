/*
 * Keeps a cell's value and display outside the base item's role storage and builds their strings
 * late. Reads and writes of both go through ownValue, which turns a pending piece of row text into
 * a string of its own; other roles fall through to QStandardItem.
 */
#include "NKRecordItem.h"

#include "NKItemRoles.h"

#include <utility>

QVariant NKRecordItem::data(int role) const
{
    if (role == Qt::EditRole)
        role = Qt::DisplayRole;
    const QVariant* own = ownValue(role);
    // An unset value falls back to the base item, which may still answer for the role.
    if (own && own->isValid())
        return *own;
    return QStandardItem::data(role);
}

void NKRecordItem::setData(const QVariant& value, int role)
{
    QVariant* own = ownValue(role == Qt::EditRole ? int(Qt::DisplayRole) : role);
    if (!own) {
        QStandardItem::setData(value, role);
        return;
    }
    // The types are compared too, because QVariant can find the number 1 and the text 1 equal.
    if (own->userType() == value.userType() && *own == value)
        return;
    *own = value;
    emitDataChanged();
}

void NKRecordItem::setRecord(const QString& value, const QVariant& display)
{
    setRecord(value, Piece(), display, Piece());
}

void NKRecordItem::setRecord(const QStringRef& value, const QVariant& display)
{
    setRecord(QVariant(), pieceOf(value), display, Piece());
}

void NKRecordItem::setRecord(const QStringRef& value, const QStringRef& display)
{
    setRecord(QVariant(), pieceOf(value), QVariant(), pieceOf(display));
}

void NKRecordItem::setRecord(const QVariant& value, const Piece& valuePiece, const QVariant& display,
                             const Piece& displayPiece)
{
    _value = value;
    _valuePiece = valuePiece;
    _display = display;
    _displayPiece = displayPiece;
    if (model())
        emitDataChanged();
}

NKRecordItem::Piece NKRecordItem::pieceOf(const QStringRef& text)
{
    // A null reference has no string to share and gives the negative size that means no piece.
    return text.string() ? Piece{*text.string(), text.position(), text.size()} : Piece();
}

QVariant* NKRecordItem::ownValue(int role) const
{
    const auto made = [](QVariant& value, Piece& piece) {
        if (piece.size >= 0) {
            // Emptying the piece first ends its hold on the row's text. Position 3 and size 4 copy
            // characters 3 to 6.
            const Piece taken = std::exchange(piece, Piece());
            value = QString(taken.text.constData() + taken.position, taken.size);
        }
        return &value;
    };
    if (role == NKItemRoles::ValueRole)
        return made(_value, _valuePiece);
    if (role == Qt::DisplayRole)
        return made(_display, _displayPiece);
    return nullptr;
}

QStandardItem* NKRecordItem::clone() const
{
    return new NKRecordItem(*this);
}

int NKRecordItem::type() const
{
    return UserType + 1;
}
