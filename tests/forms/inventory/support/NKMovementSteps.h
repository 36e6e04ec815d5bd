#ifndef NKMOVEMENTSTEPS_H
#define NKMOVEMENTSTEPS_H

#include <QDate>
#include <QStringList>

#include <memory>

class NKComponentBase;
class NKInventoryTestSession;

// What a user does on a stock movement in the tests: a new movement of a
// type with its warehouses and concept, lines keyed on top, the stored
// movement opened again.
class NKMovementSteps
{
public:
    // The inventory's forms with the accounting forms, over the inventory's
    // and the accounting's test records, the entries' records and the
    // folders given; null, with error set, when it does not start.
    static std::unique_ptr<NKInventoryTestSession> accountingSession(const QStringList& extraForms,
                                                                     const QStringList& extraFolders,
                                                                     QString* error);

    // Opens the forms a movement reads (stock, items, warehouses) and the
    // movement; null, with error set, when one does not open.
    static NKComponentBase* openMovement(NKInventoryTestSession& session, QString* error);

    NKMovementSteps(NKInventoryTestSession& session, NKComponentBase* movement, NKComponentBase* lines);

    // A new movement; an empty concept leaves the concept as the type gives
    // it, a null date today's.
    bool start(const QString& type, const QString& source, const QString& target, const QString& concept,
               const QDate& date = QDate());
    bool setWarehouse(const char* name, const QString& key);
    // A line on top with the item, its quantity and, when given, its unit cost.
    bool addLine(const QString& item, const QString& quantity, const QString& unitCost = QString());
    QString lastMovement() const;
    // The value of a line's cell, and a role of it set as the lines' form
    // would set it.
    QString cell(int row, int column) const;
    bool setCell(int row, int column, const QString& value, int role);
    // Opens the stored movement of that key with its lines.
    bool open(const QString& key, int lineCount);

private:
    NKInventoryTestSession& _session;
    NKComponentBase* _movement;
    NKComponentBase* _lines;
};

#endif // NKMOVEMENTSTEPS_H
