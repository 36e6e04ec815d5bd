/*
 * Keeps what a detail grid is waiting for and whether it is held: each awaiting method overwrites
 * the expectation before it, and takesAnswers and belongs judge the answers by the latest one.
 */
#include "NKAwaitedLines.h"

#include <utility>

void NKAwaitedLines::awaitStoredRecord(int masterColumn, const QString& masterKey)
{
    _awaited = Awaited::StoredRecordLines;
    _masterColumn = masterColumn;
    _masterKey = masterKey;
    _storedLinesPending = true;
}

void NKAwaitedLines::keepNewRecordLines()
{
    _storedLinesPending = false;
    _awaited = Awaited::NewRecordLines;
    _masterColumn = -1;
    _masterKey.clear();
}

void NKAwaitedLines::linesRequested()
{
    _storedLinesPending = false;
    _awaited = Awaited::AnyLines;
    _masterColumn = -1;
    _masterKey.clear();
}

void NKAwaitedLines::linesTaken()
{
    _storedLinesPending = false;
}

bool NKAwaitedLines::holdGrid()
{
    // The old value comes back, so only the first of several holds answers true.
    return !std::exchange(_gridHeld, true);
}

bool NKAwaitedLines::releaseGrid()
{
    return std::exchange(_gridHeld, false);
}

bool NKAwaitedLines::takesAnswers() const
{
    return _awaited != Awaited::NewRecordLines;
}

bool NKAwaitedLines::belongs(const QVector<QStringRef>& values) const
{
    if (_awaited != Awaited::StoredRecordLines)
        return takesAnswers();
    // A line too short for the master column never belongs.
    return _masterColumn >= 0 && _masterColumn < values.size()
        && values.at(_masterColumn) == _masterKey;
}
