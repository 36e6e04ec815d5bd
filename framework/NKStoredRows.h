#ifndef NKSTOREDROWS_H
#define NKSTOREDROWS_H

#include "DolvanClientBaseObjectsGlobal.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>

class NKComponentBase;

// The rows that the line forms of a record keep on the server under its
// key, read there rather than taken from what the forms show (the lines of
// another record, or none while the record's own are on their way): what
// changes with the whole record when it is annulled or hidden. Each line
// form's table is asked for the keys of its rows whose link holds the
// record's key (a line form under another line form, such as an item
// line's batches, links its rows to the top record, as when they are
// loaded), and the answers are awaited with the framework's wait.
class DOLVAN_FRAMEWORK_EXPORT NKStoredRows : public QObject
{
    Q_OBJECT

public:
    // The keys of one line form's rows.
    struct Lines
    {
        QPointer<NKComponentBase> form;
        QStringList keys;
    };

    // The record's form, whose line forms (and theirs) are read.
    explicit NKStoredRows(NKComponentBase& recordForm);

    // Reads the rows under the record of that key that also meet condition
    // (a condition on the line tables' columns, or empty). False, with the
    // user told, when a line form could not be defined, a query failed or
    // the wait was given up (a dropped connection, a closed main window).
    bool read(const QString& key, const QString& condition);
    QList<Lines> lines() const { return _lines; }
    // The changes of modifiers that give every row read those modifiers,
    // not sent.
    QStringList modifierChanges(const QStringList& modifiers) const;

private:
    struct Query
    {
        int number = 0;
        bool answered = false;
    };

    // The set-model field name of a line form's column; empty when the
    // form has no such column.
    static QString fieldOf(NKComponentBase& lineForm, int column);
    bool ask(NKComponentBase& lineForm, const QString& key, const QString& condition);
    void take(int query, int requestNumber, const QStringList& rows, int status);
    bool allAnswered() const;
    bool refuse(const QString& reason);

    NKComponentBase& _recordForm;
    QList<Lines> _lines;
    QList<Query> _queries;
    bool _failed = false;
};

#endif // NKSTOREDROWS_H
