#ifndef NKSAVECHANGES_H
#define NKSAVECHANGES_H

#include "NKSavedRows.h"

#include <QList>
#include <QString>
#include <QStringList>

class NKRequestWriter;
class QStandardItemModel;
struct NKSaveColumn;

// What a save sends of one record model, read from the marks of its rows:
// the names of the saved columns, the values of the edited and the new rows
// and the keys of the deleted ones; and the sections (update, insert,
// delete) that carry them under a form's name. An edited row whose record
// the server gave carries beside its values what was read of it
// (NKReadState), so that the server refuses the update when another user
// changed the record meanwhile. A value that cannot travel refuses all of
// it, with the reason for the user.
class NKSaveChanges
{
public:
    // Where the sections go and whose changes they are: the form they are
    // written under, its table and log flag, and the title that messages
    // name it by.
    struct Target
    {
        QString objectName;
        QString table;
        QString logFlag;
        QString title;
        // The rows are lines of a grid, rather than the record a form shows.
        bool gridRows = false;
    };
    // The text of a cell that is saved: what it shows, or its raw value.
    enum CellText { DisplayText, ValueText };
    // Whether a column the form marked as holding expressions sends them
    // bare, or quoted like any other text.
    enum Expressions { BareExpressions, QuotedExpressions };

    // recordTree, when given, holds the records whose descendants go with a
    // deleted row's record.
    NKSaveChanges(QStandardItemModel* model, const Target& target, CellText cellText,
                  Expressions expressions, const QStandardItemModel* recordTree = nullptr);

    bool isEmpty() const;
    // Why the changes cannot be sent; empty when they can.
    QString refusal() const { return _refusal; }

    // Each writes its section only when it has rows.
    void writeUpdate(NKRequestWriter& writer) const;
    void writeInsert(NKRequestWriter& writer, bool mainTransaction) const;
    void writeDelete(NKRequestWriter& writer) const;
    // The delete also names the tables of the detail forms the server
    // deletes from with the records.
    void writeDelete(NKRequestWriter& writer, const QString& detailTables) const;

    // An update section of the given rows under target, each row's values
    // joined by "|", each followed by the state it expects of its record
    // when expected holds one for it (an empty text expects nothing).
    static void writeUpdate(NKRequestWriter& writer, const Target& target,
                            const QStringList& fields, const QStringList& rows,
                            const QStringList& expected = QStringList());

private:
    void collect(const QStandardItemModel* recordTree);
    bool isSavedColumn(int column) const;
    NKSaveColumn saveColumn(int column) const;
    // The row's saved values, the saved columns travelling as columns
    // says; sets the refusal when one cannot travel.
    QStringList rowValues(int row, const QList<NKSaveColumn>& columns);
    QString cellText(int row, int column) const;
    QList<int> rowModifiers(int row) const;
    // The row's record and its child records, children first; false when a
    // key cannot travel.
    bool addDeleteValues(int row, const QStandardItemModel* recordTree);
    bool refuseInvalidKey(const QString& key);
    // The start of a delete section, up to its values.
    void startDelete(NKRequestWriter& writer) const;
    // Tells the save that these rows travel in a section of these values.
    void noteRows(NKSavedRows::Section section, const QList<int>& rows,
                  const QStringList& values) const;

    QStandardItemModel* _model;
    Target _target;
    CellText _cellText;
    Expressions _expressions;
    QStringList _fields;
    QList<int> _savedColumns;
    QStringList _updateRows;
    QStringList _updateExpected;
    QStringList _insertRows;
    QStringList _lineNumbers;
    QStringList _deleteValues;
    QList<int> _updatedRows;
    QList<int> _insertedRows;
    QList<int> _deletedRows;
    QString _refusal;
};

#endif // NKSAVECHANGES_H
