#ifndef NKRECORDEDITOR_H
#define NKRECORDEDITOR_H

#include <QCoreApplication>
#include <QList>
#include <QStringList>

class DKForeignTextField;
class NKComponentBase;
class NKMainWindowBase;
class QVariant;

// Prepares a form for what the user does next with its records: a new
// record, an existing one, or deleting some of them; and the marks that the
// server's answers put on the record shown. Each preparation sets the
// current action on the form and on its detail forms, fills the object
// model, brings the widgets, command bar and function panel into the state
// that the action, the record's modifiers and the user's rights allow,
// makes sure that the forms behind the grid's lists are active, and ends
// with the form ready.
class NKRecordEditor
{
    Q_DECLARE_TR_FUNCTIONS(NKRecordEditor)

public:
    explicit NKRecordEditor(NKComponentBase& form);

    // A new record; clear false keeps the rows and turns row 0 into a new
    // record (a copy).
    void prepareAdd(bool clear);
    // A new record pre-filled with values, a list by column; the action,
    // state and buttons stay.
    void prepareAddWithValues(const QVariant& values, const QList<int>& modifiers);
    // Loads one record (two lists by column) with its six modifiers, and the
    // lines of its detail forms.
    void prepareEdit(const QVariant& rawValues, const QVariant& displayValues,
                     const QList<int>& modifiers);

    // Marks the records of those keys for deletion, asks when ask is true,
    // and saves. Records the user may only read are left out; a declined
    // question puts the form back as it was and sends nothing.
    void prepareDelete(const QStringList& keys, const QList<QList<int>>& modifiers, bool ask);

    // The server annulled or hid the record of that key: when it is the one
    // shown, its button shows it.
    void markDisabled(const QString& key);
    void markHidden(bool hidden, const QString& key);

    // A new record when the user may add one here.
    void startNewRecordIfAllowed();
    // Closes the form's window.
    void closeForm();

    // The set-model column of a line that holds the key of the record it
    // is loaded under: its master's key, or under a detail master (an item
    // line's batches) the top record's.
    static int masterColumn(NKComponentBase* master);

private:
    bool showsRecord(const QString& key) const;
    void setDetailActions(const QStringList& names, int action);
    void startAction(int action, const QStringList& detailNames);
    void holdExtraActiveForms();

    void enableButtonsForNewRecord();
    // On a detail form whose master prepares a new record.
    void keepNewRecordLines();
    void clearFieldsForNewRecord();
    void setDefaultContext();

    void fillRecordRow(const QVariant& rawValues, const QVariant& displayValues,
                       const QList<int>& modifiers);
    // The buttons and messages of the record's modifiers; whether the user
    // may edit it.
    bool showRecordState(const QList<int>& modifiers);
    void enableNavigation();
    void takeDescription();
    void showContext(const QList<int>& modifiers);
    // Browses the lines of each detail form under the record; false ends the set-up.
    bool loadDetails();
    bool loadDetail(NKComponentBase& detail);
    QString detailCondition(NKComponentBase& detail, NKComponentBase* master) const;
    void showTexts(const QString& text);
    DKForeignTextField* contextField() const;

    NKComponentBase& _form;
    NKMainWindowBase* _host;
};

#endif // NKRECORDEDITOR_H
