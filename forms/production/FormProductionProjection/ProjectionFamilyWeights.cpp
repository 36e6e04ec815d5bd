/*
 * Shows an editable percentage for each item family in a tab of the projection and keeps their
 * total up to date. load asks the server for the families and waits; takeAnswer builds one row per
 * family and a closing total row. Any change of a weight, typed or set by put, runs
 * calculateTotals, which rebuilds the _weights map and marks the total as being a hundred or not.
 * The total must stay the last row, since the family count and its position are both derived from
 * that.
 */
#include "ProjectionFamilyWeights.h"

#include "NKComponentBase.h"
#include "NKDecimalText.h"
#include "NKValidatorCreator.h"
#include "TKDouble.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>

namespace {

constexpr int familyColumn = 0;
constexpr int weightColumn = 1;
// In a family cell this role holds the family's key; in the total cell it holds "1" or "0" for
// whether the weights add up to a hundred.
constexpr int valueRole = Qt::UserRole;
const QColor familyColour(216, 243, 196);
const QColor totalColour(216, 226, 236);
const QColor wrongTotalColour(236, 220, 216);

// The flags leave out ItemIsEditable, so these cells cannot be typed over; input goes only into
// the line edits of the weight column.
QTableWidgetItem* shownItem(const QString& text, const QColor& background)
{
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    item->setBackground(background);
    return item;
}

} // namespace

QString ProjectionFamilyWeights::requestName()
{
    return QStringLiteral("SELFamilies");
}

// The projection is the QObject parent and deletes this object, so the reference stays valid for
// the object's lifetime.
ProjectionFamilyWeights::ProjectionFamilyWeights(NKComponentBase& projection)
    : QObject(&projection)
    , _projection(projection)
{
}

void ProjectionFamilyWeights::create(QTabWidget* tabs)
{
    // Without tabs no table is created, and load, hasRows and takeAnswer then find none and do
    // nothing with it.
    if (!tabs)
        return;
    _table = new QTableWidget(0, 2, tabs);
    _table->setObjectName(QStringLiteral("tblFamilyWeights"));
    _table->verticalHeader()->hide();
    _table->horizontalHeader()->setStretchLastSection(true);
    tabs->insertTab(0, _table, tr("Ponderación x Familia"));
    tabs->setCurrentIndex(0);
}

bool ProjectionFamilyWeights::hasRows() const
{
    return _table && _table->rowCount() > 0;
}

int ProjectionFamilyWeights::familyCount() const
{
    // The last row is the total. With three families there are four rows, and the result 3 is both
    // the number of families and the row of the total.
    return hasRows() ? _table->rowCount() - 1 : 0;
}

// Needs the table to exist, which both callers check first.
void ProjectionFamilyWeights::clear()
{
    _table->setRowCount(0);
    _table->setHorizontalHeaderLabels({tr("Familia"), tr("Ponderación (%)")});
    _weights.clear();
}

void ProjectionFamilyWeights::load(bool readOnly)
{
    if (!_table)
        return;
    clear();
    // Must be set before the request, because takeAnswer reads it when it builds the rows during
    // the wait below.
    _readOnly = readOnly;
    _projection.selectRecordsXML(requestName(), QStringLiteral("pkyItemCategory, fldName"),
                                 QStringLiteral("invItemCategory"), QStringLiteral("sysEnabled = 1"), QString(),
                                 QString(), true);
    _projection.waitForCustomRequest(_projection.customRequestNumber());
}

bool ProjectionFamilyWeights::takeAnswer(const QString& name, const QStringList& rows, int status)
{
    // The result tells whether the answer belonged to this query, not whether it succeeded; false
    // lets the caller offer it elsewhere.
    if (name != requestName())
        return false;
    if (!_table)
        return true;
    if (status == 0 || rows.isEmpty()) {
        emit _projection.addLogEntry(tr("No se encontró ninguna familia"), NKComponentBase::FaultMessage);
        return true;
    }
    clear();
    for (const QString& row : rows) {
        // A row is the key and the name split by a bar: "7|Pan" is shown as "7 - Pan" and stored
        // under the key 7.
        const QStringList fields = row.split(QLatin1Char('|'));
        appendFamily(fields.value(0), fields.value(1), _readOnly);
    }
    appendTotalRow();
    _table->resizeColumnToContents(familyColumn);
    _table->resizeRowsToContents();
    // The boxes are still empty and have emitted nothing, so the first total, 0, has to be worked
    // out here.
    calculateTotals();
    return true;
}

void ProjectionFamilyWeights::appendFamily(const QString& key, const QString& name, bool readOnly)
{
    const int row = _table->rowCount();
    _table->insertRow(row);
    QTableWidgetItem* family = shownItem(QStringLiteral("%1 - %2").arg(key, name), familyColour);
    family->setData(valueRole, key);
    _table->setItem(row, familyColumn, family);
    auto* weight = new QLineEdit(_table);
    weight->setFrame(false);
    weight->setValidator(NKValidatorCreator::createValidator(weight, QStringLiteral("UDECIMAL"), QString(), QString()));
    weight->setReadOnly(readOnly);
    // textChanged also fires when the text is set by code, which is how put gets the total
    // recalculated.
    connect(weight, &QLineEdit::textChanged, this, &ProjectionFamilyWeights::calculateTotals);
    _table->setCellWidget(row, weightColumn, weight);
}

void ProjectionFamilyWeights::appendTotalRow()
{
    const int row = _table->rowCount();
    _table->insertRow(row);
    QTableWidgetItem* label = shownItem(tr("TOTAL:   "), totalColour);
    label->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    _table->setItem(row, familyColumn, label);
    _table->setItem(row, weightColumn, shownItem(QString(), totalColour));
}

void ProjectionFamilyWeights::calculateTotals()
{
    if (!hasRows())
        return;
    TKDouble sum(0.0);
    _weights.clear();
    for (int row = 0; row < familyCount(); ++row) {
        const QString key = _table->item(row, familyColumn)->data(valueRole).toString();
        auto* edit = qobject_cast<QLineEdit*>(_table->cellWidget(row, weightColumn));
        if (!edit)
            continue;
        const QString typed = edit->text().simplified();
        // A blank box counts as 0 and its family still gets an entry in the map.
        const QString weight = typed.isEmpty() ? QStringLiteral("0") : typed;
        _weights.insert(key, weight);
        sum = sum + NKDecimalText::value(weight);
    }
    QTableWidgetItem* total = _table->item(familyCount(), weightColumn);
    // Before the total row is appended, the last row is a family whose weight cell has a line edit
    // but no item, so there is nowhere to write the sum.
    if (!total)
        return;
    // 60, 25 and 15 give "1"; 60, 25 and 10 give 95, "0" and the other colour. The mark comes from
    // the sum itself, not from the text shown with two decimals.
    const bool hundred = sum == TKDouble(100.0);
    total->setText(sum.toQString(2));
    total->setData(valueRole, hundred ? QStringLiteral("1") : QStringLiteral("0"));
    total->setBackground(hundred ? totalColour : wrongTotalColour);
}

// Families missing from the map get an empty text and so count as 0; keys in the map that have no
// row are ignored.
void ProjectionFamilyWeights::put(const QVariantMap& weights)
{
    for (int row = 0; row < familyCount(); ++row) {
        const QString key = _table->item(row, familyColumn)->data(valueRole).toString();
        if (auto* edit = qobject_cast<QLineEdit*>(_table->cellWidget(row, weightColumn)))
            edit->setText(weights.value(key).toString());
    }
}

bool ProjectionFamilyWeights::totalsHundred() const
{
    const QTableWidgetItem* total = hasRows() ? _table->item(familyCount(), weightColumn) : nullptr;
    return total && total->data(valueRole).toString() == QLatin1String("1");
}
