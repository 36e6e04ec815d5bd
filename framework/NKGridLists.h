#ifndef NKGRIDLISTS_H
#define NKGRIDLISTS_H

#include <QCoreApplication>
#include <QPointer>
#include <QStringList>

class NKComponentBase;
class NKMainWindowBase;

// The lists behind a detail grid's columns. Each list column's cell editor
// gets the list that the column's form serves to a requesting form; the
// forms behind the list and key columns are made active and held active
// while the grid is edited, unless the grid's window holds them already.
class NKGridLists
{
    Q_DECLARE_TR_FUNCTIONS(NKGridLists)

public:
    // What goes wrong is logged by reporter, the form being set up.
    NKGridLists(NKComponentBase& grid, NKComponentBase& reporter);

    // Gives every list column its list, asked for under requester's name.
    // False when a form made no list (logged) or the grid went away.
    bool prepare(const QString& requester);

    // The form at the top of a detail form's chain of masters; any other
    // form is its own top.
    static QString chainTop(NKComponentBase& form);

private:
    // The column's form, active; null when it is not loaded (logged).
    QPointer<NKComponentBase> activate(const QString& name);
    bool giveList(int column, const QString& requester);
    void report(const QString& text, int messageType);

    QPointer<NKComponentBase> _grid;
    QPointer<NKComponentBase> _reporter;
    NKMainWindowBase* _host;
    QPointer<NKComponentBase> _master;
    QStringList _delegates;
    QStringList _activated;
    bool _heldByWindow = false;
};

#endif // NKGRIDLISTS_H
