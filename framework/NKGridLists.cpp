/*
 * Fills the cell editors of a grid's list columns with models made by other forms, and activates
 * the forms that its list and key columns name. Both public constructors feed one private
 * constructor; prepare() then handles the list columns first and the key columns after them,
 * reaching each form through activate(). The grid can vanish while a form is being activated, so
 * it is held by a QPointer and tested again after each activation.
 */
#include "NKGridLists.h"

#include "LKForeignCombo.h"
#include "NKComponentBase.h"
#include "NKComponentBaseEmbedded.h"
#include "NKFormBuilder.h"
#include "NKMainWindowBase.h"

#include <QStandardItemModel>

NKGridLists::NKGridLists(QObject* grid, const QStringList& delegates,
                         const QMap<int, LKForeignCombo*>& comboEditors,
                         const QList<int>& keyColumns, NKComponentBase* master, Report report)
    : _grid(grid)
    , _delegates(delegates)
    , _comboEditors(comboEditors)
    , _keyColumns(keyColumns)
    , _report(std::move(report))
    , _host(NKMainWindowBase::mainWindowInstance())
    , _master(master)
{
}

NKGridLists::NKGridLists(NKComponentBase& grid, NKComponentBase& reporter)
    : NKGridLists(&grid, grid.delegates(), grid._foreignComboDelegates,
                  grid._foreignTextDelegates.keys(), grid.component(grid.masterComponent()),
                  [reporter = QPointer<NKComponentBase>(&reporter)](const QString& text,
                                                                     int messageType) {
                      // The reporter is captured weakly, so a message that comes after its form is
                      // gone is dropped.
                      if (reporter)
                          emit reporter->addLogEntry(text, messageType);
                  })
{
    // Set in the body because a delegating constructor cannot initialise members itself. The
    // window looked for is that of the top form in the chain.
    _heldByWindow = _host && _host->hasComponentWindow(chainTop(grid));
}

NKGridLists::NKGridLists(NKComponentBaseEmbedded& subForm)
    : NKGridLists(&subForm, subForm.delegates(), subForm._foreignComboDelegates,
                  subForm._foreignTextDelegates.keys(),
                  subForm._ownerComponent
                      ? subForm.component(subForm._ownerComponent->masterComponent())
                      : nullptr,
                  [reporter = QPointer<NKComponentBaseEmbedded>(&subForm)](const QString& text,
                                                                           int messageType) {
                      if (reporter)
                          emit reporter->addLogEntry(text, messageType);
                  })
{
}

// A detail form whose master is not loaded answers for itself through its own
// supremeMasterComponent().
QString NKGridLists::chainTop(NKComponentBase& form)
{
    if (form.componentType() != NKComponentBase::Detail)
        return form.componentName();
    NKComponentBase* master = form.component(form.masterComponent());
    return master ? master->supremeMasterComponent() : form.supremeMasterComponent();
}

// Stops at the first failure; columns handled before it keep their new lists and the activity
// already counted for their forms.
bool NKGridLists::prepare(const QString& requester)
{
    if (!_host)
        return false;
    for (int column : _comboEditors.keys()) {
        if (!giveList(column, requester))
            return false;
    }
    // Key columns need their form active but take no list from it, so a form that is not loaded is
    // logged and the loop goes on.
    for (int column : qAsConst(_keyColumns)) {
        activate(NKFormBuilder::delegateArguments(_delegates.value(column)).value(0));
        if (!_grid)
            return false;
    }
    return true;
}

bool NKGridLists::giveList(int column, const QString& requester)
{
    // "ForeignCombo : <form>, <record filter>, <display format>, <sorted by key>"
    const QStringList entry = NKFormBuilder::delegateArguments(_delegates.value(column));
    const QString name = entry.value(0);
    const QPointer<NKComponentBase> foreign = activate(name);
    if (!_grid)
        return false;
    // A form that is not loaded does not fail the grid: activate() has logged it, and this
    // column's editor keeps the model it had.
    if (!foreign)
        return true;
    // The list is made and fetched under the same requester name. A missing fourth argument reads
    // as 0, so sorting by key is off unless a nonzero number is given.
    foreign->createForeignModel(requester, entry.value(1), entry.value(2),
                                entry.value(3).toInt() != 0);
    QStandardItemModel* list = foreign->foreignModel(requester);
    if (!list) {
        _report(tr("No se pudo crear modelo (ComboBox) del componente '%1' solicitado por '%2'")
                    .arg(name, requester),
                NKComponentBase::FaultMessage);
        return false;
    }
    // The editors are the grid's: they went with it, had it gone.
    if (LKForeignCombo* editor = _comboEditors.value(column))
        editor->setModel(list);
    return true;
}

QPointer<NKComponentBase> NKGridLists::activate(const QString& name)
{
    QPointer<NKComponentBase> foreign = _host->findComponent(name);
    if (!foreign) {
        _report(tr("Componente '%1' no se encuentra cargado").arg(name),
                NKComponentBase::WarningMessage);
        return foreign;
    }
    // A form that the master's own lists use is active already.
    if (!_activated.contains(name) && !(_master && _master->hasForeignComboComponent(name))) {
        // Remembered by name, so two columns that share a form run activateInit() once, while the
        // activity count below still rises by 2, one for each column.
        _activated << name;
        foreign->activateInit();
    }
    if (!_heldByWindow)
        _host->updateComponentActivity(name, 1);
    return foreign;
}
