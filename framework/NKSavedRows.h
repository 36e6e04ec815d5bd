#ifndef NKSAVEDROWS_H
#define NKSAVEDROWS_H

#include "DolvanClientBaseObjectsGlobal.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

class NKComponentBase;
class QStandardItemModel;

// The rows a save carries, from the moment its sections are written until
// the server's final answer (the LogMessage that ends it). When that answer
// reports success, every saved row ends as the server left its record, in
// the form, its sub-forms and its detail forms alike:
// - a new row takes the key the server gave it, and the keys of the records
//   created with it in place of their local ids ("LID - ...");
// - a deleted row leaves its model;
// - a line of a grid loses its mark, so that accepting again sends nothing
//   of it; the record a form shows keeps the mark "E" (edited), so that
//   accepting again saves what the user changes in it, and a form that
//   added that record goes on editing it.
// Every saved row then holds as read (NKReadState) what the server
// answered of its record, so that the next save of the same window expects
// the record as this one left it.
// When the answer reports a failure, or none comes, every mark stays:
// accepting again sends the same changes.
//
// The sections' writers note their rows while a Recording lives (the
// form's accept); the reply interpreters hand over the rows that the server
// answered each insert with, and the final answer. The form windows stay
// locked while a save waits, so one save is answered at a time.
class DOLVAN_FRAMEWORK_EXPORT NKSavedRows
{
public:
    // Lines of a grid, or the record a form shows in its fields.
    enum RowKind { GridRows, RecordRows };
    // The kinds of section a save writes.
    enum Section { Insert, Update, Delete };

    // Rows of one section: the model, its rows in the order of the
    // section's values, and the role of the text their cells are saved from.
    struct Rows
    {
        QStandardItemModel* model = nullptr;
        QList<int> rows;
        RowKind kind = GridRows;
        int textRole = 0;
    };

    // A record of an insert's answer: its raw and its display values.
    struct AnsweredRow
    {
        QStringList values;
        QStringList displays;
    };

    // Notes the rows of the sections written while it lives; what it noted
    // is forgotten unless the request is sent.
    class DOLVAN_FRAMEWORK_EXPORT Recording
    {
    public:
        Recording();
        ~Recording();
        Recording(const Recording&) = delete;
        Recording& operator=(const Recording&) = delete;

        // The request went out: the rows of the sections it holds wait for
        // the server's answers. Sections written but left out of the request
        // keep their marks.
        void sent(const QString& request, NKComponentBase& savingForm);
    };

    // A section written under objectName with these values, one per row.
    static void noteSection(Section section, const QString& objectName, const Rows& rows,
                            const QStringList& values);
    // The records the server created for the next insert of objectName.
    static void answerInsert(const QString& objectName, const QVector<AnsweredRow>& records);
    // A record an update under objectName changed: the fields answered and
    // the record's values in them, its key first.
    static void answerUpdate(const QString& objectName, const QStringList& fields,
                             const QStringList& values);
    // The final answer of a save, addressed to objectName.
    static void answerSave(const QString& objectName, bool succeeded);
};

#endif // NKSAVEDROWS_H
