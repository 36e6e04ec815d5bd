#include "NKGridLists.h"

#include "LKForeignCombo.h"
#include "NKComponentBase.h"
#include "NKFormBuilder.h"
#include "NKMainWindowBase.h"

#include <QStandardItemModel>

NKGridLists::NKGridLists(NKComponentBase& grid, NKComponentBase& reporter)
    : _grid(&grid)
    , _reporter(&reporter)
    , _host(grid.mainWindow())
    , _master(grid.component(grid.masterComponent()))
    , _delegates(grid.delegates())
{
}

QString NKGridLists::chainTop(NKComponentBase& form)
{
    if (form.componentType() != NKComponentBase::Detail)
        return form.componentName();
    NKComponentBase* master = form.component(form.masterComponent());
    return master ? master->supremeMasterComponent() : form.supremeMasterComponent();
}

bool NKGridLists::prepare(const QString& requester)
{
    if (!_host)
        return false;
    _heldByWindow = _host->hasComponentWindow(chainTop(*_grid));
    for (int column : _grid->_foreignComboDelegates.keys()) {
        if (!giveList(column, requester))
            return false;
    }
    for (int column : _grid->_foreignTextDelegates.keys()) {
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
    if (!foreign)
        return true;
    foreign->createForeignModel(requester, entry.value(1), entry.value(2),
                                entry.value(3).toInt() != 0);
    QStandardItemModel* list = foreign->foreignModel(requester);
    if (!list) {
        report(tr("No se pudo crear modelo (ComboBox) del componente '%1' solicitado por '%2'")
                   .arg(name, requester),
               NKComponentBase::FaultMessage);
        return false;
    }
    if (LKForeignCombo* editor = _grid->_foreignComboDelegates.value(column))
        editor->setModel(list);
    return true;
}

void NKGridLists::report(const QString& text, int messageType)
{
    if (_reporter)
        emit _reporter->addLogEntry(text, messageType);
}

QPointer<NKComponentBase> NKGridLists::activate(const QString& name)
{
    QPointer<NKComponentBase> foreign = _grid->component(name);
    if (!foreign) {
        report(tr("Componente '%1' no se encuentra cargado").arg(name),
               NKComponentBase::WarningMessage);
        return foreign;
    }
    // A form that the master's own lists use is active already.
    if (!_activated.contains(name) && !(_master && _master->hasForeignComboComponent(name))) {
        _activated << name;
        foreign->activateInit();
    }
    if (!_heldByWindow)
        _host->updateComponentActivity(name, 1);
    return foreign;
}
