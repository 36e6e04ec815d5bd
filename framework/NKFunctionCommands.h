#ifndef NKFUNCTIONCOMMANDS_H
#define NKFUNCTIONCOMMANDS_H

#include "NKRecordRights.h"

#include <QCoreApplication>
#include <QList>
#include <QStringList>

class NKComponentBase;
class NKMainWindowBase;
class NKViewBase;

// What the buttons of a form's function panel do: the record's history and
// voucher, a new record or a copy of the current one, the planner, deleting,
// hiding and annulling the record with what depends on it. Every command
// asks the user's rights itself before it acts: a command started while its
// button should be off, or invoked by name, logs why and does nothing.
class NKFunctionCommands
{
    Q_DECLARE_TR_FUNCTIONS(NKFunctionCommands)

public:
    explicit NKFunctionCommands(NKComponentBase& form);

    void showLog();
    void addRecord();
    void copyRecord();
    void schedule();
    void print();
    void deleteRecord();
    void hide();
    // checked is the annul button's new state: true annuls, false enables again.
    void annul(bool checked);

private:
    // Whether the command may go on; logs the refusal when it may not.
    bool permitted(bool allowed, const QString& action);
    bool editingStoredRecord() const;
    QString recordKey() const;
    QList<int> recordModifiers() const;
    // The voucher view of that name, loaded when needed; null when there is none.
    NKViewBase* voucher(const QString& name);

    // The change-modifiers requests of the record and the records its
    // links name, each with the rows its line forms keep under it on the
    // server that meet rowCondition (whatever the forms show); false, with
    // the user told, when those rows could not be read.
    bool modifierChanges(const QStringList& modifiers, const QString& rowCondition, QStringList* changes);
    bool appendStoredRowChanges(NKComponentBase& owner, const QString& key, const QStringList& modifiers,
                                const QString& rowCondition, QStringList* changes);
    void keepTexts();
    void restoreTexts();
    // Puts the annul button back to its state before the user's click.
    void restoreAnnulButton(bool checked);

    NKComponentBase& _form;
    NKMainWindowBase* _host;
    NKRecordRights _rights;
};

#endif // NKFUNCTIONCOMMANDS_H
