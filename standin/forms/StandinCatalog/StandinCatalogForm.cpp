/*
 * Runs one form entirely from its catalogue description, looked up in the constructor by the name
 * of the loaded plug-in file. Setup builds either labelled record fields or a lines grid, and
 * createUIPost later retitles the labels from the model's headers. Requests enter through
 * processRequestExec, which finds their name in the description's lists and answers from the
 * loaded records, the record shown or the server. Server lookups send a query, note its number and
 * wait, while processCustomAnswerExec fills the member the waiting method returns. A refused range
 * stays in _rangeRefusal and blocks saving until another range is accepted or fillModelPost runs.
 */
#include "StandinCatalogForm.h"

#include "DKDetailView.h"
#include "DKPrimaryKey.h"
#include "DKRegularField.h"
#include "NKBrowseRecords.h"
#include "NKGridCell.h"
#include "NKItemRoles.h"
#include "QKSortFilterProxyModel.h"
#include "NKSaveValue.h"
#include "NKSearchFilter.h"
#include "NKSqlLiteral.h"
#include "StandinCatalogLog.h"
#include "StandinPluginFile.h"

#include <QFormLayout>
#include <QLabel>
#include <QSet>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace {

// A caller asking more lines than a book ever holds is mistaken.
constexpr qint64 maximumRangeLines = 10000;

} // namespace

StandinCatalogForm::StandinCatalogForm()
    : _description(StandinCatalogDescription::find(StandinPluginFile::objectName()))
{
    if (!_description.isValid())
        qCWarning(lcStandinCatalog) << "No stand-in in the catalogue for" << StandinPluginFile::objectName();
    // A form without columns gets an empty order column here; value(0) tolerates the empty list,
    // which at(0) would not.
    _orderBy = _description.fields.value(0);
}

int StandinCatalogForm::componentType()
{
    return _description.type;
}

QIcon StandinCatalogForm::icon()
{
    return QIcon();
}

QString StandinCatalogForm::title()
{
    return _description.title;
}

QString StandinCatalogForm::componentName()
{
    return _description.componentName;
}

QString StandinCatalogForm::masterComponent() const
{
    return _description.master;
}

QString StandinCatalogForm::dbTable()
{
    return _description.table;
}

void StandinCatalogForm::uiSetup()
{
    // Without columns no widget is made, so _labels stays empty and the loop in createUIPost does
    // nothing.
    if (_description.fields.isEmpty())
        return;
    // Form construction frames the first item of the form's layout.
    auto* content = new QWidget(this);
    content->setObjectName(QStringLiteral("wgtContent"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content);
    if (_description.type == Detail)
        createLinesGrid(content);
    else
        createRecordFields(content);
}

void StandinCatalogForm::createRecordFields(QWidget* content)
{
    auto* fields = new QFormLayout(content);
    // Labels are appended in the order of the columns, so _labels.at(n) belongs to fields.at(n);
    // createUIPost relies on that pairing. Only column 0, the key, numbers itself.
    for (int column = 0; column < _description.fields.size(); ++column) {
        const QString& name = _description.fields.at(column);
        DKLineField* field = nullptr;
        if (column == 0) {
            auto* key = new DKPrimaryKey(content);
            key->setAutoIncrement(true);
            field = key;
        } else {
            field = new DKRegularField(content);
        }
        // setCurrentValue finds the field again by this object name, so the prefix must be the
        // same in both places.
        field->setObjectName(QStringLiteral("xrf") + name);
        field->setFieldName(name);
        auto* label = new QLabel(name, content);
        _labels << label;
        fields->addRow(label, field);
    }
}

void StandinCatalogForm::createLinesGrid(QWidget* content)
{
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* grid = new DKDetailView(content);
    grid->setObjectName(QStringLiteral("xdvLines"));
    grid->setEditOnPlace(true);
    // The key and the master's key stay out of sight.
    QStringList delegates{QStringLiteral("Hide"), QStringLiteral("Hide")};
    // Pads the list to one delegate per column: four columns give Hide, Hide, String, String.
    while (delegates.size() < _description.fields.size())
        delegates << QStringLiteral("String");
    grid->setDelegates(delegates);
    layout->addWidget(grid);
}

void StandinCatalogForm::createUIPost()
{
    // The columns' names as the server describes them.
    for (int column = 0; column < _labels.size(); ++column) {
        // The model may hold the columns in another order than the description, so the header is
        // looked up by the field's name. Where it has no text, the label keeps the raw column name
        // given at creation.
        const int modelColumn = headerFieldsMap(_description.fields.at(column));
        const QString alias = _setModel->headerData(modelColumn, Qt::Horizontal).toString();
        if (!alias.isEmpty())
            _labels.at(column)->setText(alias + QStringLiteral(" :"));
    }
}

// The lists are tried in a fixed order and the first one holding the name answers, so a name in
// two lists normally reaches only the earlier. Browse requests are the exception: they return
// nothing and let the search go on. A name found nowhere gets an invalid QVariant, just like the
// requests that only act, so callers cannot tell the two apart.
QVariant StandinCatalogForm::processRequestExec(const QString& request, const QVariant& argument)
{
    for (const auto& answer : qAsConst(_description.columnRequests)) {
        if (answer.first == request)
            return answer.second;
    }
    for (const auto& answer : qAsConst(_description.valueRequests)) {
        if (answer.first == request)
            return firstRecordValue(answer.second);
    }
    for (const auto& answer : qAsConst(_description.valuePairRequests)) {
        if (answer.first == request)
            return firstRecordPair(answer.second);
    }
    for (const auto& answer : qAsConst(_description.recordRequests)) {
        if (answer.first == request)
            return recordCell(argument.toString(), answer.second);
    }
    for (const auto& values : qAsConst(_description.recordValuesRequests)) {
        if (values.request == request)
            return recordValues(argument.toString(), values.columns);
    }
    for (const auto& line : qAsConst(_description.lineRequests)) {
        if (line.request == request) {
            appendLine(line.columns, argument.toStringList());
            return QVariant();
        }
    }
    for (const auto& range : qAsConst(_description.rangeLineRequests)) {
        if (range.request == request) {
            appendRangeLines(range, argument.toList());
            return QVariant();
        }
    }
    // No return here: after the records are asked for, the same name can still match a later list,
    // for example notifiedRequests, and so also be announced through customData.
    for (const auto& browse : qAsConst(_description.browseRequests)) {
        if (browse.first == request)
            browseRecordsOf(browse.second, argument.toStringList());
    }
    for (const auto& written : qAsConst(_description.currentRecordRequests)) {
        if (written.first == request) {
            setCurrentValue(written.second, argument.toString());
            return QVariant();
        }
    }
    for (const auto& shown : qAsConst(_description.shownValueRequests)) {
        if (shown.first == request)
            return currentValue(shown.second).trimmed();
    }
    for (const auto& match : qAsConst(_description.matchRequests)) {
        if (match.request == request)
            return match.values.contains(currentValue(match.column).trimmed());
    }
    for (const auto& match : qAsConst(_description.keyMatchRequests)) {
        if (match.request == request)
            return storedRecordMatches(match, argument.toString().trimmed());
    }
    for (const auto& stored : qAsConst(_description.storedValuesRequests)) {
        if (stored.request == request)
            return storedRecordValues(stored, argument.toStringList());
    }
    for (const auto& stored : qAsConst(_description.masterStoredRequests)) {
        if (stored.first == request)
            return masterStoredValues(stored.second);
    }
    for (const auto& filter : qAsConst(_description.recordFilters)) {
        if (filter.request == request) {
            // A blank key is answered false before any lookup, and a key without a record gives a
            // negative row, which keeps() turns into false as well.
            const QString key = argument.toString().trimmed();
            return !key.isEmpty() && keeps(filter, NKBrowseRecords(_setModel).rowOfKey(key, NKItemRoles::ValueRole));
        }
    }
    for (const auto& filter : qAsConst(_description.searchFilterRequests)) {
        if (filter.request == request) {
            showOnly(filter);
            return QVariant();
        }
    }
    // Listeners receive the request's name first and its argument second, unchanged; the caller
    // still gets an empty answer.
    if (_description.notifiedRequests.contains(request))
        emit customData(QVariantList{request, argument});
    return QVariant();
}

void StandinCatalogForm::browseRecordsOf(const QString& column, const QStringList& keyAndCaller)
{
    if (keyAndCaller.isEmpty() || keyAndCaller.size() > 2)
        return;
    // Callers name the form first or last: the form is the one loaded. A
    // key alone refills the lists of every form that shows the records.
    const bool callerFirst = keyAndCaller.size() == 2 && component(keyAndCaller.first()) != nullptr;
    // With ["7", "FormA"] and no form called "7", callerFirst is false, so the caller is "FormA"
    // and the key "7". With ["FormA", "7"] and FormA loaded, the roles swap. If neither entry
    // names a loaded form, the first is taken as the key.
    const QString caller =
        keyAndCaller.size() == 1 ? QString() : callerFirst ? keyAndCaller.first() : keyAndCaller.last();
    const QString key = callerFirst ? keyAndCaller.last() : keyAndCaller.first();
    // The key is written as a quoted literal, so unlike in storedRecordMatches it need not be a
    // whole number.
    browseRecordsXML(dbTable(), 0, true, true,
                     QStringLiteral("%1 = %2").arg(column, NKSqlLiteral::quoted(key)), true, true, true,
                     false, caller);
}

namespace {

// Each name goes out with its query and comes back with the answer, where processCustomAnswerExec
// uses it to choose which member to fill. The three must therefore stay different from one
// another.
const QString keyMatchQuery = QStringLiteral("SELKeyMatch");
const QString storedValuesQuery = QStringLiteral("SELStoredValues");
const QString masterStoredQuery = QStringLiteral("SELMasterStored");

} // namespace

bool StandinCatalogForm::storedRecordMatches(const StandinCatalogDescription::Match& match,
                                             const QString& key)
{
    // The key enters the query's text: only a whole number may.
    if (!NKSaveValue::isWholeNumber(key) || match.values.isEmpty())
        return false;
    // The accepted values become a quoted list: key 12 with values 1 and 5 asks for the record
    // whose key column is 12 and whose match column is IN those two. One returned row is enough
    // for a match.
    QStringList values;
    for (const QString& value : match.values)
        values << NKSqlLiteral::quoted(value);
    const QString keyColumn = _description.fields.value(0);
    // Reset before asking, so that a result left by an earlier match cannot be taken for this one.
    _keyMatched = false;
    selectRecordsXML(keyMatchQuery, keyColumn, dbTable(),
                     QStringLiteral("%1 = %2 AND %3 IN (%4)")
                         .arg(keyColumn, key, match.column, values.join(QLatin1Char(','))),
                     QString(), QString(), true);
    // The number is read straight after the query is sent, because it identifies that query;
    // another request in between would make processCustomAnswerExec compare against the wrong one.
    // The result counts only if the wait succeeds and the answer has set _keyMatched.
    _keyMatchAsked = customRequestNumber();
    return waitForCustomRequest(_keyMatchAsked) && _keyMatched;
}

QStringList StandinCatalogForm::storedRecordValues(const StandinCatalogDescription::StoredValues& values,
                                                  const QStringList& keys)
{
    // Keys and key columns are paired by position below, so their counts must agree or at(index)
    // would run past the end of a list.
    if (keys.size() != values.keyColumns.size() || values.columns.isEmpty())
        return {};
    QStringList conditions;
    // Keys are quoted and may be any text. Two key columns with the keys 5 and 20 give two
    // equalities joined by AND, so a record must match both.
    for (int index = 0; index < keys.size(); ++index)
        conditions << QStringLiteral("%1 = %2").arg(values.keyColumns.at(index), NKSqlLiteral::quoted(keys.at(index)));
    _storedValues.clear();
    selectRecordsXML(storedValuesQuery, values.columns.join(QLatin1Char(',')), dbTable(),
                     conditions.join(QLatin1String(" AND ")), QString(), QString(), true);
    _storedValuesAsked = customRequestNumber();
    // A wait that fails gives an empty list, the same answer as when no record matches.
    if (!waitForCustomRequest(_storedValuesAsked))
        return {};
    return _storedValues;
}

QStringList StandinCatalogForm::masterStoredValues(const QString& column)
{
    // The master is asked for its key through its own "Key" request. When it is not loaded the key
    // stays empty, fails the whole-number test, and no query is sent.
    NKComponentBase* master = component(_description.master);
    const QString key =
        master ? master->processRequestExec(QStringLiteral("Key"), QVariant()).toString().trimmed() : QString();
    // The master's key enters the query's text: only a whole number may.
    if (!NKSaveValue::isWholeNumber(key) || _description.fields.size() < 2)
        return {};
    _masterStored.clear();
    // The second column of a detail form holds its master's key, hence fields.at(1) in the
    // condition; ordering by the first column returns the values in key order.
    selectRecordsXML(masterStoredQuery, column, dbTable(), QStringLiteral("%1 = %2").arg(_description.fields.at(1), key),
                     QString(), _description.fields.first(), true);
    _masterStoredAsked = customRequestNumber();
    if (!waitForCustomRequest(_masterStoredAsked))
        return {};
    return _masterStored;
}

// Runs while one of the lookups above is waiting. An answer is accepted only if both its name and
// its number are those of the last query of that kind, so a late answer to an earlier query
// changes nothing. Status 0 is a failure and leaves the result false or empty.
void StandinCatalogForm::processCustomAnswerExec(const QString& requestName, const QStringList& rows,
                                                 int status)
{
    if (requestName == keyMatchQuery && customAnswerNumber() == _keyMatchAsked)
        _keyMatched = status != 0 && !rows.isEmpty();
    // Only the first row is used, and its columns are separated by bars: "12.5|USD" becomes the
    // list "12.5", "USD", in the order the columns were selected.
    if (requestName == storedValuesQuery && customAnswerNumber() == _storedValuesAsked)
        _storedValues = status != 0 && !rows.isEmpty() ? rows.first().split(QLatin1Char('|')) : QStringList();
    // This query selects a single column, so each row is already one value and needs no splitting.
    if (requestName == masterStoredQuery && customAnswerNumber() == _masterStoredAsked)
        _masterStored = status != 0 ? rows : QStringList();
}

// The result is the reverse of keeps(): true means that the row is left out. Filters the
// description does not list go to the base class.
bool StandinCatalogForm::processCustomRecordFilter(const QString& filter, int row)
{
    for (const auto& kept : qAsConst(_description.recordFilters)) {
        if (kept.request == filter)
            return !keeps(kept, row);
    }
    return NKComponentBase::processCustomRecordFilter(filter, row);
}

// Only the first of the filter's values narrows the search; any further ones are ignored. Without
// a search model or a value, nothing changes.
void StandinCatalogForm::showOnly(const StandinCatalogDescription::Match& filter)
{
    QKSortFilterProxyModel* search = componentSearchModel();
    if (!search || filter.values.isEmpty())
        return;
    search->setProcessHidingRows(true);
    NKSearchFilter::showOnly(search, {{filter.column, filter.values.first()}});
}

// A negative row, an unknown column and a missing cell all count as not kept. The comparison is of
// text after trimming, so " 1 " matches "1" but "01" does not.
bool StandinCatalogForm::keeps(const StandinCatalogDescription::Match& filter, int row) const
{
    const int modelColumn = _headerFieldsMap.value(filter.column, -1);
    const NKBrowseRecords records(_setModel);
    return row >= 0 && modelColumn >= 0 && records.hasCell(row, modelColumn)
        && filter.values.contains(records.value(row, modelColumn).trimmed());
}

QString StandinCatalogForm::firstRecordValue(const QString& column) const
{
    // The default of -1 marks a column the model lacks; a plain lookup would give 0, which is a
    // real column.
    const int modelColumn = _headerFieldsMap.value(column, -1);
    return modelColumn < 0 ? QString() : NKBrowseRecords(_setModel).value(0, modelColumn);
}

QStringList StandinCatalogForm::firstRecordPair(const QString& column) const
{
    const int modelColumn = _headerFieldsMap.value(column, -1);
    const NKBrowseRecords records(_setModel);
    // The cell is checked first so that, with no records loaded, the answer is an empty list and
    // not a pair of empty strings.
    if (modelColumn < 0 || !records.hasCell(0, modelColumn))
        return QStringList();
    return {records.value(0, modelColumn), records.text(0, modelColumn)};
}

QString StandinCatalogForm::currentValue(const QString& column) const
{
    const int modelColumn = _headerFieldsMap.value(column, -1);
    const QStandardItem* cell = modelColumn < 0 || !_objectModel ? nullptr : _objectModel->item(0, modelColumn);
    if (!cell)
        return QString();
    // A record being added holds its values in the value role; a stored
    // record loaded for viewing shows them as its cells' text.
    const QVariant value = cell->data(NKItemRoles::ValueRole);
    // A valid value wins even when it is an empty string; the shown text is used only if the value
    // role was never set.
    return value.isValid() ? value.toString() : cell->data(Qt::DisplayRole).toString();
}

void StandinCatalogForm::setCurrentValue(const QString& column, const QString& value)
{
    const int modelColumn = _headerFieldsMap.value(column, -1);
    QStandardItem* cell = modelColumn < 0 || !_objectModel ? nullptr : _objectModel->item(0, modelColumn);
    if (!cell)
        return;
    // Value role and text are both written, so currentValue reads the new value and the cell shows
    // it. The field on the window is updated separately; a detail form has no such field, and then
    // only the model changes.
    cell->setData(value, NKItemRoles::ValueRole);
    cell->setText(value);
    if (auto* field = findChild<DKLineField*>(QStringLiteral("xrf") + column))
        field->setText(value);
}

QStringList StandinCatalogForm::recordCell(const QString& key, const QString& column) const
{
    const NKBrowseRecords records(_setModel);
    // A blank key skips the search and is treated like a key that no record has.
    const int row = key.trimmed().isEmpty() ? -1 : records.rowOfKey(key, NKItemRoles::ValueRole);
    const int modelColumn = _headerFieldsMap.value(column, -1);
    if (row < 0 || modelColumn < 0)
        return QStringList();
    // A record that names nothing in that column (no key, or key 0) answers nothing.
    const QString value = records.value(row, modelColumn).trimmed();
    if (value.isEmpty() || value == QLatin1String("0"))
        return QStringList();
    return {value, records.text(row, modelColumn)};
}

QStringList StandinCatalogForm::recordValues(const QString& key, const QStringList& columns) const
{
    const NKBrowseRecords records(_setModel);
    const int row = key.trimmed().isEmpty() ? -1 : records.rowOfKey(key, NKItemRoles::ValueRole);
    if (row < 0)
        return QStringList();
    QStringList values;
    // Each requested column adds exactly one entry, so callers can rely on positions: the third
    // entry belongs to the third column.
    for (const QString& column : columns)
        values << records.value(row, _headerFieldsMap.value(column, -1));
    return values;
}

void StandinCatalogForm::appendLine(const QStringList& columns, const QStringList& values)
{
    appendRow();
    // The new line is expected at the end of the model. If the model is still empty after
    // appendRow, row is -1 and the loop writes nothing.
    const int row = _objectModel->rowCount() - 1;
    // Columns and values pair up by position. A missing value is written as an empty string,
    // surplus values are ignored, and a column the model lacks is skipped without shifting the
    // others.
    for (int index = 0; row >= 0 && index < columns.size(); ++index) {
        const int modelColumn = _headerFieldsMap.value(columns.at(index), -1);
        if (modelColumn >= 0)
            NKGridCell::write(_objectModel, row, modelColumn, values.value(index));
    }
}

void StandinCatalogForm::appendRangeLines(const StandinCatalogDescription::RangeLines& range,
                                          const QVariantList& bounds)
{
    bool firstIsNumber = false;
    bool lastIsNumber = false;
    // A missing bound reads as an invalid QVariant, which fails the conversion, so a short list is
    // refused below without being indexed out of range.
    const qint64 first = bounds.value(0).toLongLong(&firstIsNumber);
    const qint64 last = bounds.value(1).toLongLong(&lastIsNumber);
    const int numberColumn = _headerFieldsMap.value(range.numberColumn, -1);
    _rangeRefusal.clear();
    // Both bounds are included, so [1, 10000] has a difference of 9999 and is accepted, while [1,
    // 10001] reaches 10000 and is refused. One number alone, such as [7, 7], is a valid range.
    if (bounds.size() != 2 || !firstIsNumber || !lastIsNumber || first > last || numberColumn < 0)
        _rangeRefusal = tr("'%1' pide un rango de números inválido.").arg(range.request);
    else if (last - first >= maximumRangeLines)
        _rangeRefusal = tr("'%1' pide %2 líneas; se preparan a lo sumo %3.")
                            .arg(range.request)
                            .arg(last - first + 1)
                            .arg(maximumRangeLines);
    if (!_rangeRefusal.isEmpty()) {
        // The lines of the previous range are removed here too, so the grid does not go on showing
        // numbers the caller has since replaced. _rangeRefusal stays set, and validateFormRecord
        // refuses the save because of it.
        emit addLogEntry(_rangeRefusal, WarningMessage);
        if (numberColumn >= 0)
            dropPreparedLines(numberColumn);
        return;
    }
    // Earlier lines go before new ones are added. If a stored line already holds 102, the range
    // [101, 103] adds only 101 and 103.
    const QSet<QString> held = dropPreparedLines(numberColumn);
    // The number column is put first because the number is also first in the values passed to
    // appendLine; the fixed values then line up with range.columns.
    const QStringList columns = QStringList{range.numberColumn} + range.columns;
    for (qint64 number = first; number <= last; ++number) {
        if (!held.contains(QString::number(number)))
            appendLine(columns, QStringList{QString::number(number)} + range.values);
    }
}

QSet<QString> StandinCatalogForm::dropPreparedLines(int numberColumn)
{
    // The lines an earlier range prepared are not saved yet.
    const int keyColumn = _headerFieldsMap.value(_description.fields.value(0), 0);
    QSet<QString> held;
    // Goes from the last row up, since removing a row shifts those below it; counting upwards
    // would skip the line after each removal.
    for (int row = _objectModel->rowCount() - 1; row >= 0; --row) {
        const QString key = NKGridCell::value(_objectModel->item(row, keyColumn));
        // A record key in the key column marks a line as stored: it stays and its number is
        // reported back. A line without one is removed.
        if (NKSaveValue::isRecordKey(key))
            held.insert(NKGridCell::value(_objectModel->item(row, numberColumn)));
        else
            _objectModel->removeRow(row);
    }
    return held;
}

// Clearing the refusal here keeps a range refused on one record from blocking the save of the next
// one loaded.
void StandinCatalogForm::fillModelPost()
{
    // The lines of a stored record: no range is pending.
    _rangeRefusal.clear();
}

// Only a pending range refusal is checked here. It is not cleared, so each further attempt to save
// fails with the same reason until appendRangeLines or fillModelPost resets it.
bool StandinCatalogForm::validateFormRecord(QWidget** focusWidget)
{
    Q_UNUSED(focusWidget)
    if (_rangeRefusal.isEmpty())
        return true;
    emit addLogEntry(tr("%1 No se grabó nada: elija un rango que se pueda preparar.").arg(_rangeRefusal),
                     WarningMessage);
    return false;
}
