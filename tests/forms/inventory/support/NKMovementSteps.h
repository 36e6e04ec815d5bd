#ifndef NKMOVEMENTSTEPS_H
#define NKMOVEMENTSTEPS_H

#include <QString>

class NKComponentBase;
class NKFormTestSession;
class QDate;

// What a user does in a stock movement and its lines, for the tests.
class NKMovementSteps
{
public:
    NKMovementSteps(NKFormTestSession& session, NKComponentBase* movement, NKComponentBase* lines);

    // A new movement of that type between those warehouses (a blank key
    // leaves the field empty) on that date; false when a step failed.
    bool start(const QString& type, const QString& source, const QString& target, const QDate& date);
    // Types the key into a warehouse field of the movement and waits for it
    // to be looked up.
    bool setWarehouse(const char* field, const QString& key);
    // A new line at the top with the item, as documents make it, and its
    // quantity.
    bool addLine(const QString& item, const QString& quantity);
    // The value of a line's cell.
    QString cell(int row, int column) const;
    bool setCell(int row, int column, const QString& value, int role);

private:
    NKFormTestSession& _session;
    NKComponentBase* _movement;
    NKComponentBase* _lines;
};

#endif // NKMOVEMENTSTEPS_H
