#include "NKRecordRows.h"

#include "DKDetailView.h"
#include "NKComponentBase.h"
#include "NKComponentProcessAction.h"
#include "NKFrameworkLog.h"
#include "NKItemRoles.h"
#include "NKRecordModifiers.h"
#include "NKSaveValue.h"
#include "NKVersion.h"

#include <QBrush>
#include <QColor>
#include <QSet>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>

#include <memory>
#include <unordered_map>
#include <vector>

namespace {

// Grid columns: the row's key, the master record's key and, under a detail
// master, the top record's key.
constexpr int masterColumn = 1;
constexpr int topColumn = 2;

const QString insertedState = QStringLiteral("I");
const QString editedState = QStringLiteral("E");
const QString deletedState = QStringLiteral("D");
const QString localRowMark = QStringLiteral("1");
// On a row's first item, beside the roles of NKItemRoles: "1" when the
// row is a save's own.
constexpr int generatedRole = Qt::UserRole + 23;
const QString generatedMark = QStringLiteral("1");

// The forms whose save hooks are running.
QSet<const NKComponentBase*>& generatingForms()
{
    static QSet<const NKComponentBase*> forms;
    return forms;
}

// The column's default as a cell starts with it: a quoted default loses its
// quotes; "NULL" and "CURRENT" are left for the server to fill.
QString startValue(const QStandardItem* header)
{
    QString value = header ? header->data(NKItemRoles::DefaultRole).toString() : QString();
    if (value.startsWith(QLatin1Char('\'')))
        value = value.size() >= 2 ? value.mid(1, value.size() - 2) : QString();
    return value;
}

bool filledByServer(const QString& value)
{
    return value == QLatin1String("NULL") || value == QLatin1String("CURRENT");
}

bool isLocalRow(const QModelIndex& record)
{
    return record.data(NKItemRoles::NotSavedRole).toString() == localRowMark;
}

// The cells every new row of a model starts with, worked out from its
// columns' headers for the first row and copied for the next: given up
// when a header or the columns change.
struct RowPrototype
{
    // Whether the cells were decorated as a detail form's are, and by
    // which reply interpreter.
    bool decorated = false;
    const NKComponentProcessAction* interpreter = nullptr;
    // The header item of each column when the cells were worked out: one
    // taken or put without a change told is seen so.
    QVector<const QStandardItem*> headers;
    std::vector<std::unique_ptr<QStandardItem>> cells;
    bool valid = false;
};

std::unordered_map<const QStandardItemModel*, RowPrototype>& rowPrototypes()
{
    static std::unordered_map<const QStandardItemModel*, RowPrototype> prototypes;
    return prototypes;
}

QVector<const QStandardItem*> headerItems(const QStandardItemModel& model)
{
    QVector<const QStandardItem*> headers;
    headers.reserve(model.columnCount());
    for (int column = 0; column < model.columnCount(); ++column)
        headers << model.horizontalHeaderItem(column);
    return headers;
}

// The prototype of the model's rows, watched from its first use: a
// change of a header or of the columns, or a reset, gives it up.
RowPrototype& rowPrototype(QStandardItemModel* model)
{
    auto found = rowPrototypes().find(model);
    if (found != rowPrototypes().end())
        return found->second;
    const auto giveUp = [model] { rowPrototypes()[model].valid = false; };
    QObject::connect(model, &QAbstractItemModel::headerDataChanged, model,
                     [giveUp](Qt::Orientation orientation) {
                         if (orientation == Qt::Horizontal)
                             giveUp();
                     });
    QObject::connect(model, &QAbstractItemModel::columnsInserted, model, giveUp);
    QObject::connect(model, &QAbstractItemModel::columnsRemoved, model, giveUp);
    QObject::connect(model, &QAbstractItemModel::columnsMoved, model, giveUp);
    QObject::connect(model, &QAbstractItemModel::modelReset, model, giveUp);
    QObject::connect(model, &QObject::destroyed, [model] { rowPrototypes().erase(model); });
    return rowPrototypes()[model];
}

// The modifiers' header item of a new row.
QStandardItem* newRowHeader()
{
    static const std::unique_ptr<QStandardItem> defaults(
        NKRecordModifiers::headerItem(NKVersion::defaultModifiers()));
    return defaults->clone();
}

} // namespace

NKRecordRows::NKRecordRows(NKComponentBase& form)
    : _form(form)
{
}

void NKRecordRows::append()
{
    add(Place::Last);
}

void NKRecordRows::prepend(const Preparation& prepare)
{
    add(Place::First, prepare);
}

void NKRecordRows::add(Place place, const Preparation& prepare)
{
    QStandardItemModel* model = _form._objectModel;
    if (!model)
        return;
    // The row goes into the model whole, its cells filled, linked and
    // decorated before: the model then tells the grid and the form's slots
    // of one new row, not of every cell written into it.
    const bool detail = _form.componentType() == NKComponentBase::Detail;
    const QList<QStandardItem*> cells = startCells(*model, detail);
    if (QStandardItem* first = cells.value(0)) {
        first->setData(insertedState, NKItemRoles::RowStateRole);
        if (generatingForms().contains(&_form))
            first->setData(generatedMark, generatedRole);
    }
    if (detail) {
        linkToMaster(cells);
        formatCells(cells, {masterColumn, topColumn});
    }
    if (prepare)
        prepare(cells);
    const int row = place == Place::First ? 0 : model->rowCount();
    model->insertRow(row, cells);
    model->setVerticalHeaderItem(row, newRowHeader());
}

QList<QStandardItem*> NKRecordRows::startCells(QStandardItemModel& model, bool decorated)
{
    RowPrototype& prototype = rowPrototype(&model);
    const QVector<const QStandardItem*> headers = headerItems(model);
    if (!prototype.valid || prototype.decorated != decorated
        || prototype.interpreter != _form._processAction || prototype.headers != headers) {
        prototype.cells.clear();
        const QList<QStandardItem*> built = newRowItems(model);
        for (QStandardItem* cell : built)
            prototype.cells.emplace_back(cell);
        if (decorated) {
            markRequiredCells(built);
            // The master's links are written into each row: those cells
            // are formatted with them.
            QList<int> unlinked;
            for (int column = 0; column < built.size(); ++column)
                if (column != masterColumn && column != topColumn)
                    unlinked << column;
            formatCells(built, unlinked);
        }
        prototype.decorated = decorated;
        prototype.interpreter = _form._processAction;
        prototype.headers = headers;
        prototype.valid = true;
    }
    QList<QStandardItem*> cells;
    cells.reserve(int(prototype.cells.size()));
    for (const auto& cell : prototype.cells)
        cells << cell->clone();
    return cells;
}

QList<QStandardItem*> NKRecordRows::newRowItems(const QStandardItemModel& records)
{
    QList<QStandardItem*> items;
    for (int column = 0; column < records.columnCount(); ++column) {
        const QStandardItem* header = records.horizontalHeaderItem(column);
        auto* item = new QStandardItem;
        const QString value = startValue(header);
        if (!filledByServer(value)) {
            item->setData(value, NKItemRoles::ValueRole);
            item->setData(value, Qt::DisplayRole);
        }
        if (header && header->data(NKItemRoles::ReadOnlyRole).toString() == QLatin1String("1"))
            item->setEditable(false);
        items << item;
    }
    return items;
}

void NKRecordRows::linkToMaster(const QList<QStandardItem*>& cells)
{
    NKComponentBase* master = _form.component(_form.masterComponent());
    if (!master) {
        qCWarning(lcFramework) << _form.componentName() << "added a row without its master form"
                               << _form.masterComponent() << "loaded: the row has no master key";
        return;
    }
    if (_form._currentAction == NKComponentBase::Adding) {
        // The master is new as well: the row points at the record the same
        // save creates.
        if (master->componentType() == NKComponentBase::Detail) {
            NKComponentBase* top = _form.component(_form.supremeMasterComponent());
            if (QStandardItem* cell = cells.value(topColumn))
                cell->setData(NKSaveValue::localId(top ? top->dbTable() : QString(), 0),
                              NKItemRoles::ValueRole);
        } else if (QStandardItem* cell = cells.value(masterColumn)) {
            cell->setData(NKSaveValue::localId(master->dbTable(), 0), NKItemRoles::ValueRole);
        }
        return;
    }
    // The master is stored: the row points at its key, and under a detail
    // master also at the top record's.
    _form._masterDepth = 1;
    _form._masterKeys = master->currentMasterKeys(_form._masterDepth);
    const QString first = _form._masterKeys.value(0);
    const QString second = _form._masterKeys.value(1);
    QStandardItem* link = cells.value(masterColumn);
    QStandardItem* top = cells.value(topColumn);
    if (first.isEmpty()) {
        if (link)
            link->setData(second, NKItemRoles::ValueRole);
    } else {
        if (link)
            link->setData(first, NKItemRoles::ValueRole);
        if (top)
            top->setData(second, NKItemRoles::ValueRole);
    }
}

void NKRecordRows::markRequiredCells(const QList<QStandardItem*>& cells)
{
    const QStandardItemModel* model = _form._objectModel;
    for (int column = topColumn; column < cells.size(); ++column) {
        const QStandardItem* header = model->horizontalHeaderItem(column);
        if (!header || header->data(NKItemRoles::HiddenColumnRole).toBool())
            continue;
        const QString value = startValue(header);
        const bool required = header->data(NKItemRoles::NullRole).toString()
            == QLatin1String("FALSE");
        const bool date = header->data(NKItemRoles::TypeRole).toString() == QLatin1String("DATE");
        if ((value.isEmpty() || value == QLatin1String("NULL")) && required && !date) {
            QStandardItem* cell = cells.at(column);
            cell->setBackground(QBrush(QColor(236, 220, 216)));
            cell->setData(QStringLiteral("0"), NKItemRoles::ValidRole);
        }
    }
}

void NKRecordRows::formatCells(const QList<QStandardItem*>& cells, const QList<int>& columns)
{
    NKComponentProcessAction* interpreter = _form._processAction;
    if (!interpreter)
        return;
    // The cells know no column yet: each is given its column's format.
    const QStandardItemModel* model = _form._objectModel;
    for (int column : columns) {
        if (column >= cells.size())
            continue;
        const QStandardItem* header = model->horizontalHeaderItem(column);
        interpreter->formatItem(cells.at(column), false,
                                header ? header->data(NKItemRoles::FormatRole).toInt() : 0);
    }
}

void NKRecordRows::removeCurrent()
{
    const QSortFilterProxyModel* grid = _form._proxyModel;
    if (!grid || !_form._objectModel)
        return;
    const QModelIndex current = _form._detailView ? _form._detailView->currentIndex()
                                                  : QModelIndex();
    if (current.isValid() && current.model() == grid) {
        remove(current.row());
        return;
    }
    // Without a current row the last one goes, leaving a local row in place.
    int row = grid->rowCount() - 1;
    if (row < 0)
        return;
    if (isLocalRow(gridRecord(row)))
        --row;
    if (row >= 0)
        remove(row);
}

void NKRecordRows::removeRecord(int modelRow)
{
    const QSortFilterProxyModel* grid = _form._proxyModel;
    if (!grid || !_form._objectModel)
        return;
    const QModelIndex shown = grid->mapFromSource(_form._objectModel->index(modelRow, 0));
    if (shown.isValid())
        remove(shown.row());
}

void NKRecordRows::dropUnsavedGeneratedRows()
{
    QStandardItemModel* model = _form._objectModel;
    for (int row = model ? model->rowCount() - 1 : -1; row >= 0; --row) {
        const QStandardItem* first = model->item(row, 0);
        if (first && first->data(generatedRole).toString() == generatedMark
            && first->data(NKItemRoles::RowStateRole).toString() == insertedState)
            model->removeRow(row);
    }
}

NKRecordRows::Generating::Generating(const NKComponentBase& form)
    : _form(form)
    , _outer(generatingForms().contains(&form))
{
    generatingForms().insert(&form);
}

NKRecordRows::Generating::~Generating()
{
    if (!_outer)
        generatingForms().remove(&_form);
}

QModelIndex NKRecordRows::gridRecord(int proxyRow) const
{
    const QSortFilterProxyModel* grid = _form._proxyModel;
    return grid->mapToSource(grid->index(proxyRow, 0));
}

void NKRecordRows::remove(int proxyRow)
{
    const QModelIndex record = gridRecord(proxyRow);
    if (!record.isValid() || isLocalRow(record))
        return;
    const QString state = record.data(NKItemRoles::RowStateRole).toString();
    if (state.isEmpty() || state == editedState) {
        QStandardItemModel* model = _form._objectModel;
        model->setData(record, deletedState, NKItemRoles::RowStateRole);
        // The grid shows the rows of the master's key: a row without it leaves
        // the grid and stays in the model for the save.
        const QModelIndex link = record.sibling(record.row(), masterColumn);
        model->setData(link, QString(), Qt::DisplayRole);
        model->setData(link, QString(), NKItemRoles::ValueRole);
        return;
    }
    _form._proxyModel->removeRow(proxyRow);
}
