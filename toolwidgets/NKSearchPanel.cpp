/*
 * Drives the record tree from a filter proxy and its source model. setModel() accepts the pair,
 * then prepareView() copies the model's dynamic properties into the counters and fits the columns,
 * so a changed property shows only after prepareView() runs again. The paging buttons and the
 * typed block number meet in prepareBrowseRequest(), which turns them into requestBrowse(); the
 * criteria dialog sends its condition through applyFilter(). Label typing stays local and only
 * refilters the proxy. Proxy and model are guarded pointers, so slots test them before use.
 */
#include "NKSearchPanel.h"

#include "NKCellMeasure.h"
#include "NKItemRoles.h"
#include "NKSearchFilterDialog.h"
#include "NKSharedIcons.h"
#include "NKToolWidgetsLog.h"
#include "QKSortFilterProxyModel.h"

#include <QHeaderView>
#include <QIntValidator>
#include <QStandardItemModel>

#include <functional>

namespace {

// Modifiers sit in consecutive item roles, from ModifierRole to ModifierRole + 5.
constexpr int ModifierCount = 6;
// Rows a column's width is measured on at most, and the widest it grows.
constexpr int measuredRows = 1000;
constexpr int widestColumn = 480;

QIcon searchIcon(bool filtering)
{
    return NKSharedIcons::icon(filtering ? QStringLiteral("imgSearchActive") : QStringLiteral("imgSearch"));
}

// Label texts are compared upper case and without dots, commas and blanks.
QString normalizedLabel(const QString& text)
{
    QString label = text.toUpper();
    // "St. Mary, A" becomes "STMARYA". Only the plain space is removed; tabs stay.
    label.remove(QLatin1Char('.')).remove(QLatin1Char(',')).remove(QLatin1Char(' '));
    return label;
}

} // namespace

NKSearchPanel::NKSearchPanel(QWidget* parent)
    : QWidget(parent)
{
    // Creates the child widgets, so it must precede every use of them below.
    setupUi(this);
    NKSharedIcons::setIcons({{tbtNew, QStringLiteral("imgRecordAdd")},
                             {tbtEdit, QStringLiteral("imgRecordEditable")},
                             {tbtCopy, QStringLiteral("imgRecordCopy")},
                             {tbtPrint, QStringLiteral("imgRecordPrint")},
                             {tbtExport, QStringLiteral("imgRecordExport")},
                             {tbtDisable, QStringLiteral("imgRecordDisable")},
                             {tbtDelete, QStringLiteral("imgActionCancel")},
                             {tbtSearch, QStringLiteral("imgSearch")},
                             {tbtFirst, QStringLiteral("imgRecordFirst")},
                             {tbtPrevious, QStringLiteral("imgRecordPrevious")},
                             {tbtNext, QStringLiteral("imgRecordForward")},
                             {tbtLast, QStringLiteral("imgRecordLast")}});
    // The order must follow ButtonId, because buttonById() turns an id into a position in this
    // list.
    _buttonsById = {tbtNew, tbtEdit, tbtCopy, tbtPrint, tbtExport, tbtDisable, tbtDelete};
    // Under the window's style sheet the headings would read in the
    // application's font, larger than the records'.
    tvwBrowse->header()->setFont(tvwBrowse->font());
    cbxComponent->hide();
    tbtDisable->hide();
    tbtDelete->hide();
    // The range is a placeholder until prepareView() sets the real number of blocks.
    _blockValidator = new QIntValidator(1, 1, this);
    ledBlock->setValidator(_blockValidator);

    connect(tbtFirst, &QToolButton::clicked, this, [this] { prepareBrowseRequest(BlockMove::First); });
    connect(tbtPrevious, &QToolButton::clicked, this, [this] { prepareBrowseRequest(BlockMove::Previous); });
    connect(tbtNext, &QToolButton::clicked, this, [this] { prepareBrowseRequest(BlockMove::Next); });
    connect(tbtLast, &QToolButton::clicked, this, [this] { prepareBrowseRequest(BlockMove::Last); });
    // textEdited fires for the user's typing but not for setText(), so prepareView() can write the
    // block number without asking for another browse.
    connect(ledBlock, &QLineEdit::textEdited, this, [this] { prepareBrowseRequest(BlockMove::Typed); });
    connect(tvwBrowse, &QTreeView::clicked, this, &NKSearchPanel::doubleClicked);
    connect(tbtNew, &QToolButton::clicked, this, &NKSearchPanel::newClicked);
    connect(tbtEdit, &QToolButton::clicked, this, &NKSearchPanel::editClicked);
    connect(tbtDelete, &QToolButton::clicked, this, &NKSearchPanel::deleteClicked);
    connect(tbtSearch, &QToolButton::clicked, this, &NKSearchPanel::showFilterFrame);
    connect(tvwBrowse, &QTreeView::collapsed, this, &NKSearchPanel::updateView);
    connect(tvwBrowse, &QTreeView::expanded, this, &NKSearchPanel::updateView);
    // textChanged also fires when the program changes the text, so clearLabelField() lifts the
    // label filter too.
    connect(ledLabelField, &QLineEdit::textChanged, this, &NKSearchPanel::applyIFilter);
}

void NKSearchPanel::setModel(QKSortFilterProxyModel* proxy)
{
    // A null proxy ends up here as a null source and is refused like an unsearchable model;
    // clearModel() is the way to empty the panel.
    auto* source = proxy ? qobject_cast<QStandardItemModel*>(proxy->sourceModel()) : nullptr;
    if (!source || !source->property("IsSearchable").toBool()) {
        qCDebug(lcToolWidgets) << "Search panel keeps its records: the model offered is not searchable";
        return;
    }
    _proxy = proxy;
    _sourceModel = source;
    proxy->setDynamicSortFilter(true);
    proxy->setIFilter(QString());

    // A view makes a new selection model for each new model and leaves the old one alive, so it is
    // deleted here. When the same proxy is set again the selection model stays the same, and the
    // comparison keeps the one in use from being deleted.
    QItemSelectionModel* previousSelection = tvwBrowse->selectionModel();
    tvwBrowse->setModel(proxy);
    if (previousSelection && previousSelection != tvwBrowse->selectionModel())
        previousSelection->deleteLater();

    // Has to follow tvwBrowse->setModel(), since hiding and measuring columns work on the model
    // the view holds.
    prepareView(source->objectName());
    resolveLabelColumn();
    emit componentChanged(source->objectName());
}

void NKSearchPanel::resolveLabelColumn()
{
    // A forced column wins over the search by field name. The test is on the text, so a forced
    // column 0 counts as set while a missing property does not.
    const QString forcedColumn = _sourceModel->property("LabelFieldColumnForce").toString();
    if (!forcedColumn.isEmpty()) {
        _sourceModel->setProperty("LabelFieldColumn", forcedColumn.toInt());
        return;
    }
    const QString labelField = _sourceModel->property("LabelField").toString();
    if (labelField.isEmpty())
        return;
    for (int column = 0; column < _sourceModel->columnCount(); ++column) {
        // The first column whose header carries the field name is taken; without a match
        // LabelFieldColumn keeps its earlier value.
        if (_sourceModel->headerData(column, Qt::Horizontal, NKItemRoles::FieldNameRole).toString() == labelField) {
            _sourceModel->setProperty("LabelFieldColumn", column);
            return;
        }
    }
}

QString NKSearchPanel::currentComponent() const
{
    return _sourceModel ? _sourceModel->objectName() : QString();
}

QModelIndex NKSearchPanel::currentIndex() const
{
    return tvwBrowse->currentIndex();
}

QModelIndexList NKSearchPanel::selectedRows() const
{
    if (!_sourceModel || !_proxy || !tvwBrowse->selectionModel())
        return {};
    // These are proxy indexes in column 0. currentKeys() and currentModifiers() both walk this
    // list, so their results match row by row.
    return tvwBrowse->selectionModel()->selectedRows(0);
}

QStringList NKSearchPanel::currentKeys() const
{
    QStringList keys;
    const QModelIndexList rows = selectedRows();
    for (const QModelIndex& row : rows)
        keys << row.data(NKItemRoles::ValueRole).toString();
    return keys;
}

QList<QList<int>> NKSearchPanel::currentModifiers() const
{
    QList<QList<int>> modifiers;
    const QModelIndexList rows = selectedRows();
    for (const QModelIndex& row : rows) {
        // The modifiers are read from the source model's column 0, hence the mapping out of the
        // proxy.
        const QModelIndex keyIndex = _proxy->mapToSource(row).siblingAtColumn(0);
        QList<int> rowModifiers;
        for (int modifier = 0; modifier < ModifierCount; ++modifier)
            rowModifiers << keyIndex.data(NKItemRoles::ModifierRole + modifier).toInt();
        modifiers << rowModifiers;
    }
    return modifiers;
}

void NKSearchPanel::appendComponent(const QIcon& icon, const QString& name, const QString& text)
{
    // The visible text comes first here and the name is stored as the item's data, the reverse of
    // the parameter order.
    cbxComponent->addItem(icon, text, name);
}

void NKSearchPanel::setButtonEnabled(int id, bool on)
{
    if (QAbstractButton* button = buttonById(id))
        button->setEnabled(on);
}

QAbstractButton* NKSearchPanel::buttonById(int id) const
{
    // NewButton (1) gives position 0 and DeleteButton (7) position 6. Any id outside 1 to 7 falls
    // outside the list, for which value() returns null.
    return _buttonsById.value(id - NewButton);
}

void NKSearchPanel::setInteractiveMode(bool on)
{
    if (_proxy)
        _proxy->setInteractiveMode(on);
}

void NKSearchPanel::showLabelField(bool on)
{
    ledLabelField->setVisible(on);
}

void NKSearchPanel::showMainFunctions(bool on)
{
    cbxComponent->setVisible(on);
    // This includes the disable and delete buttons, which the constructor hides.
    for (QAbstractButton* button : qAsConst(_buttonsById))
        button->setVisible(on);
}

void NKSearchPanel::clearLabelField()
{
    ledLabelField->clear();
}

void NKSearchPanel::clearComponentList()
{
    cbxComponent->clear();
}

void NKSearchPanel::clearModel()
{
    _proxy = nullptr;
    _sourceModel = nullptr;
    // A column number left from the old model would make the next prepareView() show and resize a
    // column of an unrelated model.
    _hiddenColumn = -1;
    QItemSelectionModel* previousSelection = tvwBrowse->selectionModel();
    tvwBrowse->setModel(nullptr);
    if (previousSelection)
        previousSelection->deleteLater();
    for (QLabel* counter : {lblTotalReg, lblPackMaxCount, lblRecords, lblVisible})
        counter->clear();
    ledBlock->clear();
    ledTotalBlocks->clear();
}

void NKSearchPanel::prepareView(const QString& componentName)
{
    if (!_sourceModel || _sourceModel->objectName() != componentName)
        return;

    // The column hidden last time is shown again first, since the model may now name another one
    // or none.
    if (_hiddenColumn != -1) {
        tvwBrowse->showColumn(_hiddenColumn);
        tvwBrowse->resizeColumnToContents(_hiddenColumn);
    }
    // A missing property reads as 0, so 0 means that nothing is hidden and column 0 cannot be
    // hidden this way.
    const int hideColumn = _sourceModel->property("HideColumn").toInt();
    _hiddenColumn = hideColumn != 0 ? hideColumn : -1;
    if (_hiddenColumn != -1)
        tvwBrowse->hideColumn(_hiddenColumn);
    tvwBrowse->setColumnWidth(0, 100);
    // Runs after the hiding above because fitColumn() skips hidden columns. Column 0 has its set
    // width and is left out.
    for (int column = 1; column < _sourceModel->columnCount(); ++column)
        fitColumn(column);

    const QVariant packMaxCount = _sourceModel->property("PackMaxCount");
    lblTotalReg->setText(_sourceModel->property("TotalRecords").toString());
    // The whole set in one block: an infinity sign, not two letters.
    lblPackMaxCount->setText(packMaxCount.toInt() == -1 ? QStringLiteral("\u221E") : packMaxCount.toString());
    lblRecords->setText(_sourceModel->property("LoadedRecords").toString());
    lblVisible->setText(_sourceModel->property("Visibles").toString());
    ledBlock->setText(_sourceModel->property("Pack").toString());
    ledTotalBlocks->setText(_sourceModel->property("TotalPacks").toString());
    _blockValidator->setRange(1, _sourceModel->property("TotalPacks").toInt());
}

void NKSearchPanel::updateView(const QModelIndex& modifiedIndex)
{
    // Column 0 is not fitted to its contents, as in prepareView().
    if (modifiedIndex.column() != 0)
        fitColumn(modifiedIndex.column());
}

// The records' names and the other columns read whole, up to a width, the
// panel scrolling sideways when they are wider than it: the column takes
// its heading's width or its widest cell's among the rows shown.
void NKSearchPanel::fitColumn(int column)
{
    const QAbstractItemModel* model = tvwBrowse->model();
    if (!model || tvwBrowse->isColumnHidden(column))
        return;
    int widest = tvwBrowse->header()->sectionSizeHint(column);
    int measured = 0;
    // Visits expanded rows depth first. The lambda calls itself, which needs the named
    // std::function, and all levels share one counter, so a deep tree does not start a new
    // allowance of rows under each parent.
    std::function<void(const QModelIndex&)> measure = [&](const QModelIndex& parent) {
        for (int row = 0; row < model->rowCount(parent) && measured < measuredRows; ++row, ++measured) {
            const QModelIndex cell = model->index(row, column, parent);
            widest = qMax(widest, NKCellMeasure::width(tvwBrowse, cell));
            // Expansion state and child rows belong to the row's first column, whichever column is
            // being measured.
            const QModelIndex first = cell.siblingAtColumn(0);
            if (tvwBrowse->isExpanded(first))
                measure(first);
        }
    };
    measure(QModelIndex());
    // A heading of 90 over cells of at most 70 gives 90; a cell of 600 gives 480.
    tvwBrowse->setColumnWidth(column, qMin(widest, widestColumn));
}

void NKSearchPanel::prepareBrowseRequest(BlockMove move)
{
    if (!_sourceModel)
        return;
    // The number is clamped before the cast, as a negative int would turn into a huge unsigned
    // block number.
    emit requestBrowse(QStringLiteral("#") + _sourceModel->property("ComponentName").toString(),
                       static_cast<quint64>(qMax(0, requestedBlock(move))), true, true, QString());
}

int NKSearchPanel::requestedBlock(BlockMove move) const
{
    // An empty field reads as 0. The caller has already checked _sourceModel, which is used here
    // without a test.
    const int shown = ledBlock->text().toInt();
    const int total = _sourceModel->property("TotalPacks").toInt();
    switch (move) {
    case BlockMove::Typed:
        return shown;
    case BlockMove::First:
        return 1;
    case BlockMove::Previous:
        // With block 3 of 5 shown, Previous gives 2 and Next 4. At either end the number stays as
        // it is, and the caller still sends the request, which asks for the same block again.
        return shown > 1 ? shown - 1 : shown;
    case BlockMove::Next:
        return shown < total ? shown + 1 : shown;
    case BlockMove::Last:
        return total;
    }
    // Reached only by a value outside the enumeration, as each case above returns.
    return shown;
}

void NKSearchPanel::applyIFilter()
{
    if (_sourceModel && _proxy)
        _proxy->setIFilter(normalizedLabel(ledLabelField->text()));
}

// Built when the search button is first pressed: most panels never show it.
NKSearchFilterDialog* NKSearchPanel::filterDialog()
{
    if (!_filterDialog) {
        // The panel is the parent and owns the dialog. It is kept after closing, so the signals
        // are connected once.
        _filterDialog = new NKSearchFilterDialog(this);
        connect(_filterDialog, &NKSearchFilterDialog::applyRequested, this, &NKSearchPanel::applyFilter);
        connect(_filterDialog, &NKSearchFilterDialog::clearRequested, this, &NKSearchPanel::clearFilter);
    }
    return _filterDialog;
}

void NKSearchPanel::showFilterFrame()
{
    if (!_sourceModel)
        return;
    NKSearchFilterDialog* dialog = filterDialog();
    // Fields are rebuilt only for another component, so criteria typed earlier are still there
    // when the dialog is reopened for the same one.
    if (dialog->componentName() != _sourceModel->objectName())
        dialog->rebuildFields(_sourceModel->objectName(), _sourceModel);
    dialog->showBeside(tbtSearch);
}

void NKSearchPanel::applyFilter()
{
    if (!_sourceModel || !_filterDialog)
        return;
    const QString whereCondition = _filterDialog->whereCondition();
    // With no criteria the condition is empty: the icon turns plain, yet the browse is still
    // requested, now unfiltered by the dialog.
    setSearchIcon(!whereCondition.isEmpty());
    emit requestBrowse(QStringLiteral("##") + _sourceModel->objectName(), 0, true, true, whereCondition);
    _filterDialog->close();
}

void NKSearchPanel::clearFilter()
{
    // This slot is public and may run before the dialog was ever built.
    if (_filterDialog)
        _filterDialog->clearFields();
    setSearchIcon(false);
    if (_proxy)
        _proxy->setFilter({});
    if (_sourceModel) {
        // Asks for the block numbered TotalPacks, as the last-block button does, with an empty
        // condition.
        emit requestBrowse(QStringLiteral("#") + _sourceModel->property("ComponentName").toString(),
                           static_cast<quint64>(qMax(0, _sourceModel->property("TotalPacks").toInt())), true, true,
                           QString());
    }
    // Closing a window looks at every window of the program: a hidden one
    // has nothing to close.
    if (_filterDialog && _filterDialog->isVisible())
        _filterDialog->close();
}

void NKSearchPanel::setSearchIcon(bool filtering)
{
    tbtSearch->setIcon(searchIcon(filtering));
}
