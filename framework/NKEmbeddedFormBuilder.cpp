/*
 * Turns a sub-form's designed widgets into a working form in one pass from build(): the field
 * widgets are found, a frame is chosen by the owner's component type, the fields are bound to
 * columns and the sub-form's own createUIPost() runs on the result. What is made on the way is
 * stored straight in the sub-form's members, so the builder keeps two references and no state of
 * its own. A grid whose delegate list disagrees with its columns ends the pass early.
 */
#include "NKEmbeddedFormBuilder.h"

#include "LKBool.h"
#include "LKForeignCombo.h"
#include "LKForeignText.h"
#include "LKInteger.h"
#include "NKComponentBase.h"
#include "NKComponentBaseEmbedded.h"
#include "NKComponentProcessAction.h"
#include "NKFieldBinding.h"
#include "NKFieldWidgets.h"
#include "NKFormFont.h"
#include "NKFormFrame.h"
#include "NKFrameworkLog.h"
#include "NKGridColumns.h"
#include "NKItemRoles.h"
#include "NKMainWindowBase.h"

#include <QDataWidgetMapper>
#include <QStandardItemModel>

// The owner is bound to a reference here, so the sub-form must have its owner component before a
// builder is made for it.
NKEmbeddedFormBuilder::NKEmbeddedFormBuilder(NKComponentBaseEmbedded& subForm)
    : _subForm(subForm)
    , _owner(*subForm._ownerComponent)
{
}

void NKEmbeddedFormBuilder::build()
{
    NKFormFont::holdThroughout(_subForm);
    NKFieldWidgets::find(_subForm);
    const int type = _owner.componentType();
    // Three ways to go on: a Detail owner gets a grid, Tool and Process owners get no frame from
    // here, and the remaining types get a record frame. Fields are bound in all three.
    if (type == NKComponentBase::Detail) {
        if (!frameGrid())
            return;
    } else if (type != NKComponentBase::Tool && type != NKComponentBase::Process) {
        frameRecord();
    }
    bindFields();
    // Every edited grid cell is decorated again, as the owner's are.
    if (type == NKComponentBase::Detail && _owner.processAction())
        QObject::connect(_subForm._objectModel, &QStandardItemModel::dataChanged,
                         _owner.processAction(), &NKComponentProcessAction::formatItemFromIndex);
    _subForm.createUIPost();
    NKGridColumns::fitGridsOf(&_subForm);
}

// Stores the frame parts first, so they are in place even when false is returned. A sub-form
// without a grid view returns true: there are no columns to check and build() goes on to its
// fields.
bool NKEmbeddedFormBuilder::frameGrid()
{
    const NKFormFrame::Parts parts = NKFormFrame::frameDetail(_subForm);
    _subForm._centralFrame = parts.centralFrame;
    _subForm._stackedWidget = parts.stackedWidget;
    DKDetailView* grid = _subForm._detailView;
    if (!grid)
        return true;
    QStandardItemModel* records = _subForm._objectModel;
    _subForm._proxyModel = NKFormFrame::gridProxy(_subForm, records, grid);
    const QStringList entries = grid->delegates();
    // Entries belong to columns by position alone, so the counts must agree: with 5 entries for 6
    // columns an editor could land on the wrong column. Returning false makes build() skip the
    // binding, createUIPost() and the fitting of the grids.
    if (entries.size() != records->columnCount()) {
        qCWarning(lcFramework) << "Sub-form" << _subForm.embeddedName() << "has"
                               << entries.size() << "grid delegates for"
                               << records->columnCount() << "columns: it is left unbound";
        return false;
    }
    for (int column = 0; column < entries.size(); ++column) {
        if (entries.at(column) == QLatin1String("Hide"))
            grid->keepColumnHidden(column);
        else if (QAbstractItemDelegate* editor = gridEditor(column, entries.at(column)))
            grid->setItemDelegateForColumn(column, editor);
    }
    return true;
}

// Picks the editor from the entry's text. "UInteger" and "Bool" must match whole, while the two
// foreign kinds match by prefix, so more text may follow them. A null result makes frameGrid()
// leave the column with the grid's usual delegate.
QAbstractItemDelegate* NKEmbeddedFormBuilder::gridEditor(int column, const QString& entry)
{
    NKComponentBaseEmbedded* subForm = &_subForm;
    if (entry == QLatin1String("UInteger")) {
        const QStandardItemModel* records = _subForm._objectModel;
        // Reads the column's type, modifier and pattern from the header of the record model, so
        // that header must be filled before the grid is framed.
        auto header = [records, column](int role) {
            return records->headerData(column, Qt::Horizontal, role).toString();
        };
        auto* editor = new LKInteger(subForm);
        editor->setParameters(header(NKItemRoles::TypeRole), header(NKItemRoles::TypeModifierRole),
                              header(NKItemRoles::RegExpRole));
        return editor;
    }
    if (entry.startsWith(QLatin1String("ForeignCombo"))) {
        auto* editor = new LKForeignCombo(subForm);
        // Also kept under its column number, so that the editor can be reached by column once the
        // grid is built.
        _subForm._foreignComboDelegates.insert(column, editor);
        return editor;
    }
    if (entry.startsWith(QLatin1String("ForeignText"))) {
        auto* editor = new LKForeignText(subForm);
        _subForm._foreignTextDelegates.insert(column, editor);
        return editor;
    }
    if (entry == QLatin1String("Bool"))
        return new LKBool(subForm);
    return nullptr;
}

// The frame has to exist before the tabs, as addDetailTabs() puts them into the central frame
// stored here.
void NKEmbeddedFormBuilder::frameRecord()
{
    applyReadOnlyFields();
    const NKFormFrame::Parts parts = NKFormFrame::frameRecord(_subForm, nullptr, nullptr, nullptr);
    _subForm._centralFrame = parts.centralFrame;
    _subForm._stackedWidget = parts.stackedWidget;

    // The sub-form's own detail forms: those whose master is its class.
    NKMainWindowBase* host = _subForm.mainWindow();
    QList<NKComponentBase*> details;
    // Without a main window the list of names is empty, and the tabs are asked for with no detail
    // forms.
    for (const QString& name : host ? host->detailComponents(_subForm.embeddedName())
                                    : QStringList()) {
        // Names for which no form is found are passed over; the others are activated before they
        // are handed to the tabs.
        if (NKComponentBase* detail = _subForm.component(name)) {
            detail->activate();
            details << detail;
        }
    }
    _subForm._detailTab = NKFormFrame::addDetailTabs(_subForm._centralFrame, details);
}

void NKEmbeddedFormBuilder::applyReadOnlyFields()
{
    NKMainWindowBase* host = _subForm.mainWindow();
    // The list is asked for under the owner's component name, not under the sub-form's class name
    // as the detail forms are.
    const QString list = host ? host->readOnlyFields(_owner.componentName()) : QString();
    NKFieldWidgets::switchOffReadOnly(_subForm, list, NKFieldWidgets::DatesAndTimes::ReadOnly);
}

void NKEmbeddedFormBuilder::bindFields()
{
    // Two objects meet here: the column descriptions come from the owner, while the mapper that
    // moves the values is the sub-form's. A field name is therefore looked up among the owner's
    // columns.
    const NKFieldBinding binding(_owner, _subForm._widgetMapper, NKFieldBinding::WithoutDefaults);
    if (_subForm._primaryKey)
        binding.bind(_subForm._primaryKey);
    binding.bindEach(_subForm._booleanFields);
    binding.bindEach(_subForm._foreignComboFields);
    binding.bindEach(_subForm._foreignTextFields);
    binding.bindEach(_subForm._dateFields);
    binding.bindEach(_subForm._integerFields);
    binding.bindEach(_subForm._timeFields);
    binding.bindEach(_subForm._regularFields);
    binding.bindEach(_subForm._textFields);
}
