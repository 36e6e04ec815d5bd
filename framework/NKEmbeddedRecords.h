#ifndef NKEMBEDDEDRECORDS_H
#define NKEMBEDDEDRECORDS_H

#include <QList>

class NKComponentBase;
class NKComponentBaseEmbedded;
class QVariant;

// The record set-ups of a sub-form. Under a Detail owner it is a grid of
// new lines, or of a record's lines to be read, no longer edited; under any
// other owner it holds one record, new or to be edited, in its fields. Each
// set-up holds active the forms its lists come from, and the sub-form's
// class itself.
class NKEmbeddedRecords
{
public:
    explicit NKEmbeddedRecords(NKComponentBaseEmbedded& subForm);

    void addSetup();
    // values holds the record's values by column; modifiers its six modifiers.
    void editSetup(const QVariant& values, const QList<int>& modifiers);
    void appendRow();

private:
    bool isGrid() const;
    // The lists of the grid's columns; false when the set-up must end.
    bool prepareGridLists();
    void clearRecords();
    void showNow();

    NKComponentBaseEmbedded& _subForm;
    NKComponentBase* _owner;
};

#endif // NKEMBEDDEDRECORDS_H
