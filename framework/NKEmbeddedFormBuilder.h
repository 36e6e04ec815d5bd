#ifndef NKEMBEDDEDFORMBUILDER_H
#define NKEMBEDDEDFORMBUILDER_H

class NKComponentBase;
class NKComponentBaseEmbedded;
class QAbstractItemDelegate;
class QString;

// Turns a sub-form's designed widget tree into a working sub-form, shaped
// by the kind of the form that offers it (its owner): a Detail owner's
// sub-form is a grid of records with its cell editors, the others a record
// of fields with the sub-form's own detail forms in tabs below. Its fields
// are bound to the owner's columns without defaults of their own, save the
// dates, times and numbers they show at once; it has no header strip,
// function panel or command bar.
class NKEmbeddedFormBuilder
{
public:
    explicit NKEmbeddedFormBuilder(NKComponentBaseEmbedded& subForm);

    void build();

private:
    // False when the grid's delegate list does not describe every column:
    // nothing is bound then.
    bool frameGrid();
    void frameRecord();
    void applyReadOnlyFields();
    void bindFields();
    QAbstractItemDelegate* gridEditor(int column, const QString& entry);

    NKComponentBaseEmbedded& _subForm;
    NKComponentBase& _owner;
};

#endif // NKEMBEDDEDFORMBUILDER_H
