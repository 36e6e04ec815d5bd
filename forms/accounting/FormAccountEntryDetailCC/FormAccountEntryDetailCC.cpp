/*
 * Splits the lines of an accounting entry among cost centres by percentage, separately for each
 * cost-centre type the account allows. The lines form sends a line with "LoadCostCenters", a tree
 * of types and centres is built for it, and edits in the tree go into _sharesByLine under the
 * line's key. That map, not the tree, holds the work for the whole entry: stored records are read
 * into it after loading, and the save writes new records from it. setUp has to run before the
 * first line arrives, because it fills the look-ups and clears the previous entry's shares.
 */
#include "FormAccountEntryDetailCC.h"

#include "LKDouble.h"
#include "NKAccountEntryGenerator.h"
#include "NKAccountingDecimals.h"
#include "NKEntryAmounts.h"
#include "NKItemRoles.h"
#include "NKSaveValue.h"

#include <QFont>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTreeView>

namespace {

const QString costCenterForm = QStringLiteral("FormCostCenter");
const QString costCenterTypeForm = QStringLiteral("FormCostCenterType");
const QString accountTypesForm = QStringLiteral("FormAccountCostCenterType");
const QString linesTable = QStringLiteral("actAccountEntryDetail");
const QString typeMark = QStringLiteral("T");
const QString noShare = QStringLiteral("0.00");
const QString wholeShare = QStringLiteral("100.00");
const QColor typeColour(8, 92, 63);
const QColor shareColour(50, 55, 95);
const QColor incompleteColour(236, 220, 216);
constexpr int nameWidth = 140;
constexpr int shareWidth = 80;
constexpr int shareCapacity = 100;

// Gives the account of a line key: "1101-2" yields "1101", and a text without a dash comes back
// whole.
QString beforeDash(const QString& lineKey)
{
    return lineKey.section(QLatin1Char('-'), 0, 0);
}

} // namespace

FormAccountEntryDetailCC::FormAccountEntryDetailCC()
{
    _orderBy = QStringLiteral("codCostCenter");
}

int FormAccountEntryDetailCC::componentType()
{
    return Detail;
}

QIcon FormAccountEntryDetailCC::icon()
{
    return QIcon();
}

QString FormAccountEntryDetailCC::title()
{
    return tr("Centros de Costo");
}

QString FormAccountEntryDetailCC::componentName()
{
    return QStringLiteral("FormAccountEntryDetailCC");
}

QString FormAccountEntryDetailCC::dbTable()
{
    return QStringLiteral("actAccountEntryDetailCC");
}

QString FormAccountEntryDetailCC::masterComponent() const
{
    return NKAccountEntryGenerator::linesForm();
}

void FormAccountEntryDetailCC::uiSetup()
{
    setupUi(this);
}

bool FormAccountEntryDetailCC::validateFormRecord(QWidget**)
{
    // The records are built from the shares during the save, so there is nothing to test row by
    // row. The distribution is checked in validateForm.
    return true;
}

// ---- Set-up ---------------------------------------------------------------------

void FormAccountEntryDetailCC::createUIPost()
{
    _summary = new QStandardItemModel(0, 2, this);
    _summary->setHorizontalHeaderLabels({tr("Centro de Costo"), tr("Porcentaje")});
    tvwAccountEntryDetailCC->setModel(_summary);
    tvwAccountEntryDetailCC->setItemDelegateForColumn(1, new LKDouble(tvwAccountEntryDetailCC));
    tvwAccountEntryDetailCC->setColumnWidth(0, nameWidth);
    tvwAccountEntryDetailCC->setColumnWidth(1, shareWidth);
    // The user works in the tree, whose model is separate from the component's records. The view
    // of those records stays hidden.
    xdvAccountEntryDetailCC->hide();
    _validateCC = true;
    _createCC = true;
    _decimals = NKAccountingDecimals::fallback;
    connect(_summary, &QStandardItemModel::dataChanged, this,
            [this](const QModelIndex& topLeft) { formatItem(topLeft); });
}

void FormAccountEntryDetailCC::addSetupConf()
{
    setUp();
}

void FormAccountEntryDetailCC::editSetupConf()
{
    setUp();
}

void FormAccountEntryDetailCC::setUp()
{
    _decimals = NKAccountingDecimals::of(*this);
    if (auto* editor = qobject_cast<LKDouble*>(tvwAccountEntryDetailCC->itemDelegateForColumn(1)))
        editor->setRange(0, shareCapacity, uint(_decimals));
    // Without a form, its part of the look-ups stays empty.
    const auto browsed = [this](const QString& name) {
        // A form that has not been initialised is activated and waited for, because its names
        // cannot be read earlier. If the wait fails, the result is an empty map and the tree shows
        // its rows without names.
        NKComponentBase* form = component(name);
        if (form && !form->initComplete()) {
            form->activate();
            if (!waitComponentInit(form))
                return QVariantMap();
        }
        return form ? QVariantMap(form->dataBrowseFields(QString())) : QVariantMap();
    };
    _costCenterNames = browsed(costCenterForm);
    _typeNames = browsed(costCenterTypeForm);
    _costCentersByType = component(costCenterForm)
        ? processRequest(costCenterForm, QStringLiteral("Types"), QVariant()).toMap()
        : QVariantMap();
    _typesByAccount = component(accountTypesForm)
        ? processRequest(accountTypesForm, QStringLiteral("LoadCostCenterTypes"), QVariant()).toMap()
        : QVariantMap();
    // Line keys repeat between entries, for example "1101-0", so shares left from the previous
    // entry would be taken for this one's. The settings made by "CreateCC", "ForceCC" and
    // "ValidateForm" are not touched here and remain in force.
    _sharesByLine.clear();
    _lineRows.clear();
    _lineRecordKeys.clear();
    _incompleteRows.clear();
    _currentLineKey.clear();
    _summary->removeRows(0, _summary->rowCount());
}

// ---- Requests ----------------------------------------------------------------------

QVariant FormAccountEntryDetailCC::processRequestExec(const QString& request, const QVariant& argument)
{
    // "CreateCC" decides whether a save writes shares, "ForceCC" names the cost centre that starts
    // with the whole share, and "ValidateForm" decides whether an incomplete distribution blocks
    // the save.
    if (request == QLatin1String("CreateCC"))
        _createCC = argument.toBool();
    else if (request == QLatin1String("ForceCC"))
        _forcedCostCenter = argument.toString();
    else if (request == QLatin1String("ValidateForm"))
        _validateCC = argument.toBool();
    else if (request == QLatin1String("LoadCostCenters"))
        loadCostCenters(argument.toStringList());
    else if (request == QLatin1String("DeleteAccount"))
        deleteAccount(argument.toString());
    return QVariant();
}

QString FormAccountEntryDetailCC::masterAnswer(const QString& request, const QVariant& argument)
{
    return askComponent(masterComponent(), request, argument).toString();
}

QString FormAccountEntryDetailCC::rowNumberOf(const QString& lineKey) const
{
    // Takes all that follows the first dash: "1101-2" yields "2". A bare account has no number and
    // yields an empty text.
    return lineKey.contains(QLatin1Char('-')) ? lineKey.section(QLatin1Char('-'), 1) : QString();
}

// A line key drops that line's shares; an account alone, those of every
// line on the account.
void FormAccountEntryDetailCC::deleteAccount(const QString& lineKey)
{
    QStringList lineKeys{lineKey};
    if (!lineKey.contains(QLatin1Char('-'))) {
        // Both maps are searched because shares read from stored records are in _sharesByLine
        // before their line has been loaded into the tree, and so before it has an entry in
        // _lineRows.
        for (const QString& known : _lineRows.keys() + _sharesByLine.keys()) {
            if (beforeDash(known) == lineKey && known.contains(QLatin1Char('-')))
                lineKeys << known;
        }
        lineKeys.removeDuplicates();
    }
    for (const QString& key : qAsConst(lineKeys)) {
        _lineRows.remove(key);
        _lineRecordKeys.remove(key);
        _sharesByLine.remove(key);
        // The list of incomplete lines holds row numbers, not keys. A number left in it would go
        // on blocking the save for a line that is gone.
        if (key.contains(QLatin1Char('-')))
            _incompleteRows.removeAll(rowNumberOf(key));
    }
}

void FormAccountEntryDetailCC::loadCostCenters(const QStringList& line)
{
    _writing = true;
    _summary->removeRows(0, _summary->rowCount());
    const QString lineKey = line.value(0);
    // An empty key only empties the tree. The shares already entered stay in the map for when
    // their line is selected again.
    if (lineKey.isEmpty()) {
        _writing = false;
        return;
    }
    _currentLineKey = lineKey;
    // This has to be read before the next statement, whose operator[] creates the entry and would
    // make each line look known.
    const bool known = _sharesByLine.contains(lineKey);
    QMap<QString, QString>& shares = _sharesByLine[lineKey];
    // An account without cost-centre types leaves the tree empty, which calculateTotals takes as
    // complete, so such a line does not hold up the save.
    for (const QVariant& typeKey : _typesByAccount.value(beforeDash(lineKey)).toList()) {
        const QString type = typeKey.toString();
        auto* typeName = new QStandardItem(QIcon(QStringLiteral(":/Resources/Images/imgDarkCyanLed.png")),
                                           _typeNames.value(type).toString());
        typeName->setData(type, NKItemRoles::ValueRole);
        typeName->setEditable(false);
        typeName->setForeground(typeColour);
        QFont bold = typeName->font();
        bold.setBold(true);
        typeName->setFont(bold);
        auto* typeTotal = new QStandardItem();
        typeTotal->setData(typeMark, NKItemRoles::RowStateRole);
        typeTotal->setEditable(false);
        for (const QVariant& costCenterKey : _costCentersByType.value(type).toList()) {
            const QString costCenter = costCenterKey.toString();
            // On a first visit with centres A and B and B forced, A starts at 0.00 and B at
            // 100.00. If the user then changes them to 40 and 60, the next visit finds the line
            // known and shows 40 and 60 again.
            QString share = noShare;
            if (costCenter == _forcedCostCenter)
                share = known && shares.contains(costCenter) ? shares.value(costCenter) : wholeShare;
            else if (known)
                share = shares.value(costCenter, noShare);
            // The starting shares go into the map too, so a line that was loaded but not edited
            // still has its distribution at the save.
            shares.insert(costCenter, share);
            auto* name = new QStandardItem(QIcon(QStringLiteral(":/Resources/Images/imgBlueLed.png")),
                                           _costCenterNames.value(costCenter).toString());
            name->setData(costCenter, NKItemRoles::ValueRole);
            name->setEditable(false);
            auto* value = new QStandardItem(share);
            value->setData(share, NKItemRoles::ValueRole);
            typeName->appendRow({name, value});
        }
        _summary->appendRow({typeName, typeTotal});
    }
    // Kept for the save, which needs the record key of a stored line or the model row of a new one
    // to link the shares to it. Each load of the line refreshes both.
    _lineRows[lineKey] = line.value(1);
    _lineRecordKeys[lineKey] = line.value(2);
    tvwAccountEntryDetailCC->expandAll();
    _writing = false;
    calculateTotals();
}

void FormAccountEntryDetailCC::formatItem(const QModelIndex& topLeft)
{
    // Only the percentage of a cost centre passes: column 1 of a row that has a parent. The type
    // rows are at the top level and get their figures from calculateTotals.
    if (_writing || !topLeft.isValid() || topLeft.column() != 1 || !topLeft.parent().isValid())
        return;
    QStandardItem* item = _summary->itemFromIndex(topLeft);
    const QStandardItem* name = _summary->itemFromIndex(topLeft.siblingAtColumn(0));
    if (!item || !name)
        return;
    _writing = true;
    // The sign is taken off before the value is stored, so editing a cell that shows "40 %" stores
    // "40" and does not gather a second sign.
    const QString share = item->text().remove(QLatin1Char('%')).trimmed();
    item->setData(share, NKItemRoles::ValueRole);
    item->setText(share + QStringLiteral(" %"));
    item->setForeground(shareColour);
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The share is filed under the line last loaded, so _currentLineKey must match the line shown
    // in the tree.
    _sharesByLine[_currentLineKey][name->data(NKItemRoles::ValueRole).toString()] = share;
    _writing = false;
    calculateTotals();
}

void FormAccountEntryDetailCC::calculateTotals()
{
    _writing = true;
    bool allComplete = true;
    for (int type = 0; type < _summary->rowCount(); ++type) {
        QStandardItem* typeName = _summary->item(type, 0);
        QStandardItem* total = _summary->item(type, 1);
        QString sum = QStringLiteral("0");
        // Adds with 10 decimals, and the completeness test further down uses this sum, not the
        // shortened one shown in the cell.
        for (int child = 0; child < typeName->rowCount(); ++child)
            sum = NKEntryAmounts::sum(sum, typeName->child(child, 1)->data(NKItemRoles::ValueRole).toString(), 10);
        const QString shown = NKEntryAmounts::sum(sum, QStringLiteral("0"), _decimals);
        total->setData(shown, NKItemRoles::ValueRole);
        total->setText(shown + QStringLiteral(" %"));
        const bool complete = NKEntryAmounts::sharesComplete(sum);
        total->setBackground(complete ? QBrush(Qt::white) : QBrush(incompleteColour));
        total->setData(complete ? QStringLiteral("1") : QStringLiteral("0"), NKItemRoles::ValidRole);
        // Each type must be complete by itself. A line with one type complete and another not is
        // incomplete as a whole.
        allComplete = allComplete && complete;
    }
    const QString row = rowNumberOf(_currentLineKey);
    if (!row.isEmpty()) {
        // Removing the number first keeps it in the list at most once, however often the line is
        // recalculated. For "1101-2" the entry is "2", the form in which the lines form can find
        // the line.
        _incompleteRows.removeAll(row);
        if (!allComplete)
            _incompleteRows << row;
    }
    _writing = false;
}

// The key of the entry shown, as its record holds it: shown as its text in
// a record loaded for editing or stored by the form's own save.
QString FormAccountEntryDetailCC::storedEntryKey() const
{
    NKComponentBase* entry = component(NKAccountEntryGenerator::entryForm());
    const QStandardItem* key = entry ? entry->componentObjectModel()->item(0, 0) : nullptr;
    if (!key)
        return QString();
    const QString value = key->data(NKItemRoles::ValueRole).toString();
    return value.isEmpty() ? key->text() : value;
}

// ---- Save ------------------------------------------------------------------------------

bool FormAccountEntryDetailCC::validateForm(QWidget**)
{
    if (!_validateCC || _incompleteRows.isEmpty())
        return true;
    // Moves the cursor of the lines form to the first incomplete line. That selection loads the
    // line's shares here again, so the user sees the distribution to be finished.
    masterAnswer(QStringLiteral("SelectAccountCellRowNumber"), _incompleteRows.first());
    emit addLogEntry(tr("Falta completar distribución de centros de costo!"), WarningMessage);
    return false;
}

void FormAccountEntryDetailCC::appendShare(const QString& line, const QString& entry,
                                           const QString& costCenter, const QString& share)
{
    appendRow();
    QStandardItemModel* records = componentObjectModel();
    const int row = records->rowCount() - 1;
    // The order must match the columns from LineColumn to ShareColumn, as the loop pairs them by
    // position.
    const QStringList values = {line, entry, costCenter, share};
    for (int column = LineColumn; column <= ShareColumn; ++column) {
        QStandardItem* item = records->item(row, column);
        if (!item) {
            item = new QStandardItem();
            records->setItem(row, column, item);
        }
        item->setData(values.at(column - LineColumn), NKItemRoles::ValueRole);
        item->setText(values.at(column - LineColumn));
    }
}

void FormAccountEntryDetailCC::acceptFormPreCommit()
{
    QStandardItemModel* records = componentObjectModel();
    const bool adding = componentCurrentAction() != Editing;
    // Every save replaces the entry's stored shares by the current ones.
    if (adding) {
        records->removeRows(0, records->rowCount());
    } else {
        // The stored rows are marked as deleted before the new ones are appended. The other way
        // round, the new shares would be marked as well.
        for (int row = 0; row < records->rowCount(); ++row) {
            if (QStandardItem* key = records->item(row, KeyColumn))
                key->setData(QStringLiteral("D"), NKItemRoles::RowStateRole);
        }
    }
    // With "CreateCC" off the save ends here: the earlier shares are dropped and none are written.
    if (!_createCC)
        return;
    // An entry being added has no key of its own yet, so its shares refer to it by a local id. An
    // edited one already has its key.
    const QString entry = adding ? NKAccountEntryGenerator::entryLocalId() : storedEntryKey();
    for (auto line = _sharesByLine.cbegin(); line != _sharesByLine.cend(); ++line) {
        NKComponentBase* lines = component(masterComponent());
        if (!lines || !lines->processRequestExec(QStringLiteral("AccountRowNumberExists"), line.key()).toBool())
            continue;
        const QString recordKey = _lineRecordKeys.value(line.key());
        // A stored line is named by its record key, a new one by a local id made from its model
        // row. That row must be the current one, which is why the lines form sends its lines again
        // in its own check.
        const QString lineId = recordKey.isEmpty()
            ? NKSaveValue::localId(linesTable, _lineRows.value(line.key()).toLongLong())
            : recordKey;
        for (auto share = line.value().cbegin(); share != line.value().cend(); ++share) {
            if (NKEntryAmounts::shareCounts(share.value()))
                appendShare(lineId, entry, share.key(), share.value());
        }
    }
}

void FormAccountEntryDetailCC::fillModelPost()
{
    const QStandardItemModel* records = componentObjectModel();
    for (int row = 0; row < records->rowCount(); ++row) {
        const auto value = [records, row](int column) {
            const QStandardItem* item = records->item(row, column);
            return item ? item->data(NKItemRoles::ValueRole).toString() : QString();
        };
        // The record knows its line by record key, while the map needs the line key, so the lines
        // form is asked to translate. Its lines must be loaded and numbered by then; a record it
        // finds no line for is passed over.
        const QString lineKey = masterAnswer(QStringLiteral("AccountRowNumber"), value(LineColumn));
        // An entry in the map makes the line known, so loadCostCenters shows these stored shares
        // in place of the starting ones.
        if (!lineKey.isEmpty())
            _sharesByLine[lineKey][value(CostCenterColumn)] = value(ShareColumn);
    }
}
