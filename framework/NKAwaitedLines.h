#ifndef NKAWAITEDLINES_H
#define NKAWAITEDLINES_H

#include "DolvanClientBaseObjectsGlobal.h"

#include <QString>
#include <QStringRef>
#include <QVector>

// Whose lines a detail form's grid is waiting for. Once its master shows a
// stored record, the grid takes the lines of that record only (their master
// column holds its key); once the master prepares a new record, the grid
// holds that record's lines, and an answer for a record shown before,
// arriving late, replaces none of them. After a request for lines of the
// form's own (the last rates, say), answers are taken as they come.
class DOLVAN_FRAMEWORK_EXPORT NKAwaitedLines
{
public:
    // The lines of the stored master record of masterKey, which a line
    // holds in the set-model column masterColumn.
    void awaitStoredRecord(int masterColumn, const QString& masterKey);
    // The master prepares a new record: its lines are the user's.
    void keepNewRecordLines();
    // A request for lines went out: answers are taken as they come until a
    // stored or new record is awaited again.
    void linesRequested();
    // An answer's lines were taken into the grid.
    void linesTaken();
    // Whether the lines of the stored record awaited have not come yet.
    bool storedLinesPending() const { return _storedLinesPending; }

    // The grid is read-only while lines are awaited: true when it was not
    // held yet, and its edit triggers are to be put aside.
    bool holdGrid();
    // True when the grid was held, and its edit triggers are to come back.
    bool releaseGrid();

    // Whether an answer with lines replaces the grid's lines at all.
    bool takesAnswers() const;
    // Whether a line of an answer, given by its values in set-model order,
    // is one of the awaited record's.
    bool belongs(const QVector<QStringRef>& values) const;

private:
    enum class Awaited { AnyLines, StoredRecordLines, NewRecordLines };

    Awaited _awaited = Awaited::AnyLines;
    int _masterColumn = -1;
    QString _masterKey;
    bool _gridHeld = false;
    bool _storedLinesPending = false;
};

#endif // NKAWAITEDLINES_H
