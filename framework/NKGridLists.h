#ifndef NKGRIDLISTS_H
#define NKGRIDLISTS_H

#include <QCoreApplication>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QStringList>

#include <functional>

class LKForeignCombo;
class NKComponentBase;
class NKComponentBaseEmbedded;
class NKMainWindowBase;

// The lists behind a detail grid's columns. Each list column's cell editor
// gets the list that the column's form serves to a requesting form; the
// forms behind the list and key columns are made active and held active
// while the grid is edited, unless the grid's window holds them already.
class NKGridLists
{
    Q_DECLARE_TR_FUNCTIONS(NKGridLists)

public:
    // A form's grid; what goes wrong is logged by reporter, the form being
    // set up.
    NKGridLists(NKComponentBase& grid, NKComponentBase& reporter);
    // A sub-form's grid, under its owner's master; the sub-form has no
    // window of its own, so its forms are always held, and it logs what
    // goes wrong itself.
    explicit NKGridLists(NKComponentBaseEmbedded& subForm);

    // Gives every list column its list, asked for under requester's name.
    // False when a form made no list (logged) or the grid went away.
    bool prepare(const QString& requester);

    // The form at the top of a detail form's chain of masters; any other
    // form is its own top.
    static QString chainTop(NKComponentBase& form);

private:
    using Report = std::function<void(const QString& text, int messageType)>;

    NKGridLists(QObject* grid, const QStringList& delegates,
                const QMap<int, LKForeignCombo*>& comboEditors, const QList<int>& keyColumns,
                NKComponentBase* master, Report report);

    // The column's form, active; null when it is not loaded (logged).
    QPointer<NKComponentBase> activate(const QString& name);
    bool giveList(int column, const QString& requester);

    QPointer<QObject> _grid;
    QStringList _delegates;
    QMap<int, LKForeignCombo*> _comboEditors;
    QList<int> _keyColumns;
    Report _report;
    NKMainWindowBase* _host;
    QPointer<NKComponentBase> _master;
    QStringList _activated;
    bool _heldByWindow = false;
};

#endif // NKGRIDLISTS_H
