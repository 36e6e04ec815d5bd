#ifndef NKITEMROLES_H
#define NKITEMROLES_H

#include <Qt>

// The item-data roles under which the client keeps values in the items of its
// record models. Header items (the horizontal headers of a form's models)
// describe a column; record items hold a row's values. Several roles share a
// number because they are read from different kinds of item.
namespace NKItemRoles {

enum Role : int {
    // Header items.
    FieldNameRole = Qt::UserRole, // database field name of the column
    NullRole = Qt::UserRole + 1,
    TypeRole = Qt::UserRole + 2,
    TypeModifierRole = Qt::UserRole + 3,
    DefaultRole = Qt::UserRole + 4,
    RegExpRole = Qt::UserRole + 5,
    FormatRole = Qt::UserRole + 6,
    ReadOnlyRole = Qt::UserRole + 7,
    UnquotedRole = Qt::UserRole + 8,
    NotSavedRole = Qt::UserRole + 9, // also on the first item of a local row
    LocalColumnRole = Qt::UserRole + 21,
    HiddenColumnRole = Qt::UserRole + 22,

    // Record items.
    ValueRole = Qt::UserRole, // the raw value, as text
    RowStateRole = Qt::UserRole + 1, // "I" inserted, "E" edited, "D" deleted
    HiddenRole = Qt::UserRole + 6, // "1": the row is hidden
    ModifierRole = Qt::UserRole + 10, // first of the six record modifiers
    ValidRole = Qt::UserRole + 20, // "1" valid, "0" invalid
    // On a row's first item: what the server last gave of the row's record
    // (a QStringList, see NKReadState).
    ReadValuesRole = Qt::UserRole + 33,
    FilterAcceptRole = Qt::UserRole + 300, // bool verdict of the custom filter

    // Vertical header item of an object-model row: the six record modifiers.
    VerticalModifierRole = Qt::UserRole,
};

} // namespace NKItemRoles

#endif // NKITEMROLES_H
