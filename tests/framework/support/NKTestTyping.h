#ifndef NKTESTTYPING_H
#define NKTESTTYPING_H

#include <QString>

class NKComponentBase;
class QLineEdit;

// What a user types, as the user does: a field's text, a rate on a
// document's own rate page, a share of an entry line's cost centre in the
// shares' tree, a key in a grid's cell.
class NKTestTyping
{
public:
    NKTestTyping() = delete;

    // Types the rate from base into target currency on the document's own
    // rate page ("Tipo de Cambio", not the official one); false when the
    // page or the pair is missing.
    // Selects what the field holds, types the text key by key over it (what
    // the field's validator refuses is not typed) and presses Return.
    static void typeText(QLineEdit& field, const QString& text);
    static bool typeDocumentRate(NKComponentBase& document, const QString& base, const QString& target,
                                 const QString& rate);
    // Types the share of the cost centre in the tree of the shares form,
    // which shows the entry line chosen last; false when the tree does not
    // list that cost centre.
    static bool typeShare(NKComponentBase& shares, const QString& costCenter, const QString& share);
    // Keys the record of that key of the foreign form into the grid's cell
    // (row and column of the grid's proxy) as its key editor does: the key
    // set, then looked up on the server. True once found, the cell showing
    // what the look-up answered.
    static bool typeKeyCell(NKComponentBase& lines, int row, int column, const QString& foreignForm,
                            const QString& key);
};

#endif // NKTESTTYPING_H
