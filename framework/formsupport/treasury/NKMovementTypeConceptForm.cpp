/*
 * Runs the grid of a movement type's concepts, where each row has a code, a name and an account
 * and low codes are reserved. createUIPost sets up the editors and connections, fillModelPost
 * locks cells of the loaded rows, and validateData marks codes and accounts as they change, with
 * _quiet holding back judgement of the form's own edits. validateFormRecord decides whether the
 * rows may be saved. The style given at construction separates the variants, mainly by where
 * accounts come from. View positions belong to the proxy and must be mapped before _objectModel is
 * read.
 */
#include "NKMovementTypeConceptForm.h"

#include "DKDetailView.h"
#include "LKForeignText.h"
#include "LKInteger.h"
#include "NKAccountRange.h"
#include "NKBrowseRecords.h"
#include "NKGridCell.h"
#include "NKItemRoles.h"
#include "NKRecordModifiers.h"
#include "NKRecordRights.h"
#include "NKSearchFilter.h"
#include "NKSqlLiteral.h"
#include "QKSortFilterProxyModel.h"

#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QToolButton>

namespace {

const QString accountQuery = QStringLiteral("SELAccount");
constexpr int codeWidth = 50;
constexpr int nameWidth = 150;
constexpr int accountWidth = 150;
constexpr int accountKeyWidth = 110;
// The record modifier a row needs to be deleted.
constexpr int deletableLevel = 2;

} // namespace

NKMovementTypeConceptForm::NKMovementTypeConceptForm(const Style& style)
    : _style(style)
{
}

int NKMovementTypeConceptForm::componentType()
{
    return Detail;
}

QIcon NKMovementTypeConceptForm::icon()
{
    return QIcon();
}

QString NKMovementTypeConceptForm::title()
{
    return tr("Concepto de Movimiento");
}

QString NKMovementTypeConceptForm::masterComponent() const
{
    return _style.masterForm;
}

// The rows keep what the framework gives them: nothing to set up.
void NKMovementTypeConceptForm::addSetupConf()
{
}

void NKMovementTypeConceptForm::editSetupConf()
{
}

// ---- Building the grid ------------------------------------------------------------------

void NKMovementTypeConceptForm::createUIPost()
{
    if (_detailView) {
        _detailView->setColumnWidth(CodeColumn, codeWidth);
        _detailView->setColumnWidth(NameColumn, nameWidth);
        _detailView->setColumnWidth(AccountColumn, accountWidth);
    }
    // The range limits the look-up, and its bounds are copied to members because validateAccount
    // tests typed accounts against them later.
    if (LKForeignText* accounts = _foreignTextDelegates.value(AccountColumn)) {
        accounts->setForeignKeyWidth(accountKeyWidth);
        const NKAccountRange range(*this);
        range.applyTo(accounts);
        _accountRangeKnown = range.isKnown();
        _lowestAccount = range.lowest();
        _highestAccount = range.highest();
    }
    // The editor gets the same limits that validateCode applies to the value already in the cell.
    if (auto* codes = _detailView ? qobject_cast<LKInteger*>(_detailView->itemDelegateForColumn(CodeColumn)) : nullptr)
        codes->setRange(firstUserCode, lastUserCode);
    // The buttons are found by object name, so renaming one would leave its click unhandled
    // without any error.
    if (auto* add = findChild<QToolButton*>(QStringLiteral("tbtAdd")))
        connect(add, &QToolButton::clicked, this, &NKMovementTypeConceptForm::prependRow);
    if (auto* remove = findChild<QToolButton*>(QStringLiteral("tbtDelete")))
        connect(remove, &QToolButton::clicked, this, &NKMovementTypeConceptForm::deleteRow);
    // The proxy is watched, not the source model, so validateData receives proxy indexes and has
    // to map them.
    if (QSortFilterProxyModel* grid = componentProxyModel())
        connect(grid, &QAbstractItemModel::dataChanged, this, &NKMovementTypeConceptForm::validateData);
}

// Changing a cell's flags makes the model report a data change, so callers raise _quiet first.
// Columns without a cell are passed over.
void NKMovementTypeConceptForm::setCellsEditable(int row, const QList<int>& columns, bool editable)
{
    for (int column : columns) {
        if (QStandardItem* cell = _objectModel->item(row, column))
            cell->setEditable(editable);
    }
}

// A stored concept keeps its code; a reserved one its name, and its account
// unless its type lets it change.
void NKMovementTypeConceptForm::fillModelPost()
{
    if (!_objectModel)
        return;
    // Stays up for the whole loop; otherwise each locked cell would set off validateData while the
    // rows are still being prepared.
    _quiet = true;
    const bool ownAccounts = reservedAccountsEditable();
    for (int row = 0; row < _objectModel->rowCount(); ++row) {
        if (!_objectModel->item(row, CodeColumn))
            continue;
        setCellsEditable(row, {CodeColumn}, false);
        // A stored code is valid: the bank concepts show it so.
        if (_style.accountFromServer)
            validateCode(row);
        // A blank or non-numeric code does not count as reserved: such a row has only its code
        // cell locked.
        bool known = false;
        const quint64 code = codeOf(row, &known);
        if (!known || code > lastReservedCode)
            continue;
        setCellsEditable(row, {NameColumn}, false);
        if (!ownAccounts)
            setCellsEditable(row, {AccountColumn}, false);
    }
    _quiet = false;
}

bool NKMovementTypeConceptForm::reservedAccountsEditable() const
{
    // Returning here keeps an empty answer from the master from matching a style that names no
    // kind.
    if (_style.kindWithOwnAccounts.isEmpty())
        return false;
    // Without its master the kind is unknown: reserved accounts stay.
    return askComponent(_style.masterForm, QStringLiteral("Type")).toString().trimmed() == _style.kindWithOwnAccounts;
}

void NKMovementTypeConceptForm::prependRow()
{
    // Both the insertion and the change of flags alter the model, so judgement waits until the row
    // is complete.
    _quiet = true;
    NKComponentBase::prependRow();
    const bool added = _objectModel && _objectModel->rowCount() > 0;
    // The base class puts the new row first, hence row 0 here and in the validation below.
    if (added)
        setCellsEditable(0, {CodeColumn, NameColumn, AccountColumn}, true);
    _quiet = false;
    // A new bank concept shows its missing account at once; a petty-cash
    // one is judged as its cells are typed.
    if (added && _style.accountFromServer)
        validateAccount(0);
}

void NKMovementTypeConceptForm::deleteRow()
{
    QSortFilterProxyModel* grid = componentProxyModel();
    if (!grid || !_objectModel || !NKRecordRights(*this).mayDelete())
        return;
    QModelIndex current = _detailView ? _detailView->currentIndex() : QModelIndex();
    // Without a current cell the last shown row is meant. In an empty grid that is row -1, whose
    // index is invalid, and the test on the mapped index ends the call.
    if (!current.isValid())
        current = grid->index(grid->rowCount() - 1, CodeColumn);
    const QModelIndex record = grid->mapToSource(current);
    if (!record.isValid())
        return;
    // The modifiers are read by source row. A list too short to have a second entry gives 0, which
    // is below deletableLevel, so the row stays.
    const QList<int> modifiers = NKRecordModifiers::ofRow(_objectModel, record.row());
    if (modifiers.value(1) >= deletableLevel)
        NKComponentBase::deleteRow();
}

// ---- Validity marks ---------------------------------------------------------------------

bool NKMovementTypeConceptForm::isNewRow(int row) const
{
    // A row is new while its code cell carries the state "I"; a row without a code cell counts as
    // stored.
    const QStandardItem* code = _objectModel->item(row, CodeColumn);
    return code && code->data(NKItemRoles::RowStateRole).toString() == QLatin1String("I");
}

// The flag tells a real 0 from a failure: " 102 " gives 102 and true, "abc" gives 0 and false. It
// is cleared first because a missing cell never reaches the conversion.
quint64 NKMovementTypeConceptForm::codeOf(int row, bool* known) const
{
    const QStandardItem* code = _objectModel->item(row, CodeColumn);
    *known = false;
    return code ? code->data(NKItemRoles::ValueRole).toString().trimmed().toULongLong(known, 10) : 0;
}

void NKMovementTypeConceptForm::mark(QStandardItem* cell, bool valid)
{
    if (!cell)
        return;
    // Marking changes the cell: the change is not judged again.
    const bool quiet = _quiet;
    _quiet = true;
    NKGridCell::mark(cell, valid);
    // The earlier value is restored instead of false, because fillModelPost marks codes with the
    // flag already up and needs it to stay up for the remaining rows.
    _quiet = quiet;
}

void NKMovementTypeConceptForm::validateData(QModelIndex index)
{
    QSortFilterProxyModel* grid = componentProxyModel();
    if (_quiet || !index.isValid() || !grid || !_objectModel)
        return;
    const QModelIndex record = grid->mapToSource(index);
    if (!record.isValid())
        return;
    if (record.column() == CodeColumn)
        validateCode(record.row());
    else if (record.column() == AccountColumn)
        validateAccount(record.row());
}

// A stored code is valid; a new one lies between 101 and 60000.
void NKMovementTypeConceptForm::validateCode(int row)
{
    bool known = false;
    const quint64 code = codeOf(row, &known);
    // Code 5 is accepted on a stored row, where it is a reserved concept, but marked wrong on a
    // new one.
    mark(_objectModel->item(row, CodeColumn),
         !isNewRow(row) || (known && code >= firstUserCode && code <= lastUserCode));
}

// A concept of the users' needs an account of the chart; only a wrong one
// is marked, a good one keeps the mark of its look-up.
void NKMovementTypeConceptForm::validateAccount(int row)
{
    bool known = false;
    const quint64 code = codeOf(row, &known);
    // A stored reserved concept leaves here, so its empty account is not marked. A new row is
    // judged even before its code is typed.
    if (!isNewRow(row) && !(known && code > lastReservedCode))
        return;
    QStandardItem* cell = _objectModel->item(row, AccountColumn);
    const QString text = cell ? cell->data(NKItemRoles::ValueRole).toString().trimmed() : QString();
    bool number = false;
    const quint64 account = text.toULongLong(&number, 10);
    // With a chart from 1000 to 9999, the accounts 999 and "12a" are outside and 1000 is inside.
    // While the range is unknown, only an empty account is wrong.
    const bool outOfChart = _accountRangeKnown && (!number || account < _lowestAccount || account > _highestAccount);
    if (text.isEmpty() || outOfChart)
        mark(cell, false);
}

// Maps from source to proxy, the reverse of validateData, since the view takes proxy indexes. A
// row the proxy hides gives an invalid index.
QModelIndex NKMovementTypeConceptForm::gridIndex(int row, int column) const
{
    QSortFilterProxyModel* grid = componentProxyModel();
    return grid && _objectModel ? grid->mapFromSource(_objectModel->index(row, column)) : QModelIndex();
}

bool NKMovementTypeConceptForm::validateFormRecord(QWidget** focusWidget)
{
    Q_UNUSED(focusWidget)
    QSortFilterProxyModel* grid = componentProxyModel();
    if (!_objectModel || !grid || _objectModel->rowCount() == 0) {
        emit addLogEntry(tr("No es posible grabar. No existe ningún concepto introducido."), WarningMessage);
        return false;
    }
    // Accounts are required only of the rows shown, while repeated codes are searched for in the
    // whole source model, hidden rows included.
    for (int shown = 0; shown < grid->rowCount(); ++shown) {
        const int row = grid->mapToSource(grid->index(shown, CodeColumn)).row();
        const QString account = NKGridCell::value(_objectModel->item(row, AccountColumn)).simplified();
        const QString code = NKGridCell::value(_objectModel->item(row, CodeColumn));
        bool number = false;
        const quint64 codeNumber = code.trimmed().toULongLong(&number, 10);
        if (account.isEmpty() && number && codeNumber > lastReservedCode) {
            emit addLogEntry(tr("No es posible grabar concepto con cuentas vacías"), WarningMessage);
            if (_detailView)
                _detailView->setCurrentIndex(gridIndex(row, AccountColumn));
            return false;
        }
        // Rows deleted in the grid still hold their code until saved.
        int holders = 0;
        // The row being tested counts itself, so 1 is the normal result. Two rows with code 105
        // give 2, and the first one shown stops the save and gets the cursor.
        for (int other = 0; other < _objectModel->rowCount(); ++other)
            holders += NKGridCell::value(_objectModel->item(other, CodeColumn)) == code ? 1 : 0;
        if (holders > 1) {
            emit addLogEntry(tr("Código de concepto repetido"), WarningMessage);
            if (_detailView)
                _detailView->setCurrentIndex(gridIndex(row, CodeColumn));
            return false;
        }
    }
    return true;
}

// ---- Requests ---------------------------------------------------------------------------

QVariant NKMovementTypeConceptForm::processRequestExec(const QString& request, const QVariant& argument)
{
    // Requests that only act, and those without a branch here, answer with a null QVariant.
    if (request == QLatin1String("FLDKey"))
        return _style.keyColumn;
    if (request == QLatin1String("FLDType"))
        return _style.typeColumn;
    if (request == QLatin1String("BrowsePerType")) {
        browsePerType(argument);
    } else if (request == QLatin1String("Account")) {
        // The style decides the source: a query to the server, or the concepts already loaded in
        // this form.
        return _style.accountFromServer ? accountFromServer(argument.toString())
                                        : accountOfLoadedConcept(argument.toString());
    } else if (request == QLatin1String("SetFilterType") && _style.accountFromServer) {
        setFilterType(argument.toString());
    }
    return QVariant();
}

// The argument is the type's key, or the key and the form whose lists show
// the concepts, in either order.
void NKMovementTypeConceptForm::browsePerType(const QVariant& argument)
{
    QStringList keyAndCaller = argument.type() == QVariant::StringList || argument.type() == QVariant::List
        ? argument.toStringList()
        : QStringList{argument.toString()};
    // When the first of two values names a component it is the caller, so [form, "3"] becomes
    // ["3", form]. A lone key leaves the caller empty.
    if (keyAndCaller.size() == 2 && component(keyAndCaller.first()))
        keyAndCaller.swapItemsAt(0, 1);
    const QString type = keyAndCaller.value(0).trimmed();
    const QString condition = QStringLiteral("%1 = %2").arg(_style.typeColumn, NKSqlLiteral::quoted(type));
    browseRecordsXML(dbTable(), 0, true, true, condition, true, true, false, false, keyAndCaller.value(1));
}

void NKMovementTypeConceptForm::setFilterType(const QString& type)
{
    QKSortFilterProxyModel* records = componentSearchModel();
    if (!records)
        return;
    // A blank type adds no condition, so showOnly receives an empty filter.
    QMap<QString, QString> filter;
    if (!type.trimmed().isEmpty())
        filter.insert(_style.typeColumn, type.trimmed());
    records->setProcessHidingRows(true);
    NKSearchFilter::showOnly(records, filter);
}

QStringList NKMovementTypeConceptForm::accountFromServer(const QString& concept)
{
    // The reply is at hand when ask returns; it is fed in through processCustomAnswerExec, which
    // must keep passing answers to _queries. The join brings the account's name along with its
    // key.
    const NKQueryAnswers::Answer answer =
        _queries.ask(accountQuery, QStringLiteral("T0.codAccount, T1.fldName"),
                     QStringLiteral("%1 T0, actAccount T1").arg(dbTable()),
                     QStringLiteral("T0.%1 = %2 and T0.codAccount = T1.pkyAccount")
                         .arg(_style.keyColumn, NKSqlLiteral::quoted(concept.trimmed())));
    QStringList account;
    if (!answer.succeeded()) {
        emit addLogEntry(tr("Error en el query! ( %1 )").arg(componentName()), FaultMessage);
    } else if (answer.rows.isEmpty()) {
        emit addLogEntry(tr("No se encontro la cuenta configurada! ( %1 )").arg(componentName()), FaultMessage);
    } else {
        for (const QString& row : answer.rows) {
            // A row "1105|Caja" adds "1105" and "Caja"; further rows would add further pairs to
            // the same list.
            const QStringList values = row.split(QLatin1Char('|'));
            account << values.value(0) << values.value(1);
        }
    }
    return account;
}

QStringList NKMovementTypeConceptForm::accountOfLoadedConcept(const QString& concept) const
{
    const NKBrowseRecords concepts(_setModel);
    const int row = concepts.rowOfKey(concept.trimmed(), NKItemRoles::ValueRole);
    // A concept not found gives two empty strings, so both positions can still be read, whereas
    // accountFromServer returns an empty list when it fails.
    if (row < 0 || !concepts.hasCell(row, AccountColumn))
        return {QString(), QString()};
    return {concepts.value(row, AccountColumn), concepts.text(row, AccountColumn)};
}

// Answers are not sorted by request name here: each one that arrives is handed to _queries, where
// ask picks it up.
void NKMovementTypeConceptForm::processCustomAnswerExec(const QString& requestName, const QStringList& rows,
                                                        int status)
{
    Q_UNUSED(requestName)
    _queries.take(rows, status);
}
