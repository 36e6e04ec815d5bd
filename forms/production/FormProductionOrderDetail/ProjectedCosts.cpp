/*
 * Works out what an order's products cost under a production projection, one row per product and
 * concept, and shows the result in a tab. refresh() stores the quantities, sends one query over
 * five forms' tables and waits; the owning form passes the answer to takeAnswer(), which has
 * appendCost() turn each row into a grid row. The quantities must be stored before the query goes
 * out, because appendCost() multiplies by them. _complete is false from the sending until a good
 * answer, and after a failure or a product without an amount. concepts() reads the finished rows
 * back from the model.
 */
#include "ProjectedCosts.h"

#include "NKComponentBase.h"
#include "NKDecimalText.h"
#include "NKGridColumns.h"
#include "NKItemRoles.h"
#include "NKSaveValue.h"
#include "TKDouble.h"

#include <QHeaderView>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>

namespace {

enum Column { ItemColumn = 0, ConceptColumn = 1, CostColumn = 2 };
// Fields of a row of the answer.
enum Field { ItemField = 0, AmountField = 1, ShareField = 2, ConceptField = 3, ItemNameField = 4, ConceptNameField = 5 };
constexpr int costDecimals = 10;

// The cell shows the text and carries the value under ValueRole, and concepts() reads both. The
// item has no owner until it is appended to the model.
QStandardItem* shownItem(const QString& value, const QString& text)
{
    auto* item = new QStandardItem(text);
    item->setData(value, NKItemRoles::ValueRole);
    item->setEditable(false);
    return item;
}

} // namespace

QString ProjectedCosts::requestName()
{
    // Used both to send the query and to recognise its answer.
    return QStringLiteral("SELGetProjection");
}

ProjectedCosts::ProjectedCosts(NKComponentBase& lines)
    : QObject(&lines)
    , _lines(lines)
    , _model(new QStandardItemModel(0, 3, this))
{
    _model->setHorizontalHeaderLabels({tr("Item"), tr("Concepto"), tr("Costo")});
}

void ProjectedCosts::createTab(QTabWidget* tabs)
{
    // A second call does nothing, so there is one tab at most.
    if (!tabs || _view)
        return;
    _view = new QTableView(tabs);
    _view->setObjectName(QStringLiteral("tvwProjectedCosts"));
    // Set before the column widths, since the header has no columns to size until the view has a
    // model.
    _view->setModel(_model);
    _view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    _view->setGridStyle(Qt::DotLine);
    _view->verticalHeader()->setDefaultSectionSize(16);
    _view->setColumnWidth(ItemColumn, 200);
    _view->setColumnWidth(ConceptColumn, 160);
    _view->setColumnWidth(CostColumn, 160);
    // A grid made after the form was built fits its columns as the form's do.
    NKGridColumns::fit(_view);
    // The first position matters: fillConsolidated refreshes the costs for tab 0 and empties them
    // for the others.
    tabs->insertTab(0, _view, tr("Costos Proyectados"));
}

void ProjectedCosts::clear()
{
    // Removes the rows alone; the model's own clear() would take the header labels too.
    _model->removeRows(0, _model->rowCount());
    _complete = true;
}

QString ProjectedCosts::column(NKComponentBase* form, const char* request) const
{
    return form->processRequestExec(QLatin1String(request), QVariant()).toString();
}

// The keys enter the query only as whole numbers.
void ProjectedCosts::refresh(const QString& projection, const QMap<QString, QString>& quantities)
{
    // Also marks the table complete, so having nothing to ask for counts as a complete, empty
    // result.
    clear();
    _quantities = quantities;
    QStringList items;
    for (auto entry = quantities.constBegin(); entry != quantities.constEnd(); ++entry) {
        // A key that is not a whole number is left out, and the remaining products are still
        // queried.
        if (NKSaveValue::isWholeNumber(entry.key()))
            items << entry.key();
    }
    if (items.isEmpty() || !NKSaveValue::isWholeNumber(projection))
        return;
    NKComponentBase* projections = _lines.requiredComponent(QStringLiteral("FormProductionProjection"));
    NKComponentBase* projected = _lines.requiredComponent(QStringLiteral("FormProductionProjectionItem"));
    NKComponentBase* expenses = _lines.requiredComponent(QStringLiteral("FormProductionProjectionItemExpense"));
    NKComponentBase* itemForm = _lines.requiredComponent(QStringLiteral("FormItem"));
    NKComponentBase* concepts = _lines.requiredComponent(QStringLiteral("FormProductionConcept"));
    if (!projections || !projected || !expenses || !itemForm || !concepts) {
        _complete = false;
        return;
    }
    // The order of these fields must match the Field enum. The third is multiplied by the
    // database: the product's percent times the expense amount, read later as the share.
    const QString fields =
        QStringLiteral("T1.%1,T1.%2,T1.%3 * T2.%4, T2.%5, T3.%6, T4.%7")
            .arg(column(projected, "FLDItem"), column(projected, "FLDAmount"), column(projected, "FLDPercent"),
                 column(expenses, "FLDAmount"), column(expenses, "FLDProductionConcept"), column(itemForm, "FLDName"),
                 column(concepts, "FLDName"));
    const QString from = QStringList{projections->dbTable() + QStringLiteral(" AS T0"),
                                     projected->dbTable() + QStringLiteral(" AS T1"),
                                     expenses->dbTable() + QStringLiteral(" AS T2"),
                                     itemForm->dbTable() + QStringLiteral(" AS T3"),
                                     concepts->dbTable() + QStringLiteral(" AS T4")}
                             .join(QLatin1Char(','));
    // Products and expenses are tied just by the projection, so each product pairs with each
    // expense: two products and three expenses give six rows. "%2", the projection key, fills
    // three places.
    const QString where =
        QStringLiteral("T0.%1 = %2 AND T1.%3 = %2 AND T2.%4 = %2 AND T1.%5 IN (%6) AND T1.%5 = T3.%7 AND T2.%8 = T4.%9")
            .arg(column(projections, "FLDKey"), projection, column(projected, "FLDProductionProjection"),
                 column(expenses, "FLDProductionProjection"), column(projected, "FLDItem"),
                 items.join(QLatin1Char(',')), column(itemForm, "FLDKey"), column(expenses, "FLDProductionConcept"),
                 column(concepts, "FLDKey"));
    // Set before sending, so a wait that ends without an answer leaves the costs incomplete.
    _complete = false;
    _lines.selectRecordsXML(requestName(), fields, from, where, QString(),
                            QStringLiteral("T3.%1").arg(column(itemForm, "FLDName")), true);
    _lines.waitForCustomRequest(_lines.customRequestNumber());
}

bool ProjectedCosts::takeAnswer(const QString& name, const QStringList& rows, int status)
{
    // False tells the form that the answer is not for this object and still needs handling.
    if (name != requestName())
        return false;
    _model->removeRows(0, _model->rowCount());
    if (status == 0) {
        emit _lines.addLogEntry(tr("Error en query de proyección de producción"), NKComponentBase::FaultMessage);
        _complete = false;
        return true;
    }
    // Must come before the loop, as appendCost() sets it back to false for a product without an
    // amount.
    _complete = true;
    for (const QString& row : rows)
        appendCost(row.split(QLatin1Char('|')));
    return true;
}

// Quantity × share of the expense ÷ the amount the projection foresees; a
// product foreseen without an amount gives no cost and is told.
void ProjectedCosts::appendCost(const QStringList& fields)
{
    const TKDouble amount = NKDecimalText::value(fields.value(AmountField));
    // Catches zero and negative amounts before the division. The row is skipped, while the other
    // rows still get their costs.
    if (!(amount > TKDouble(0.0))) {
        emit _lines.addLogEntry(tr("La proyección no tiene cantidad para el item '%1'").arg(fields.value(ItemNameField)),
                                NKComponentBase::WarningMessage);
        _complete = false;
        return;
    }
    const TKDouble quantity = NKDecimalText::value(_quantities.value(fields.value(ItemField)));
    // With quantity 20, a share of 300 and a foreseen amount of 50, the cost is 20 × 300 ÷ 50 =
    // 120.
    const QString cost = (quantity * NKDecimalText::value(fields.value(ShareField)) / amount).toQString(costDecimals);
    QStandardItem* costItem = shownItem(cost, cost);
    costItem->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The order follows the Column enum, and the model takes ownership of the three items.
    _model->appendRow({shownItem(fields.value(ItemField), fields.value(ItemNameField)),
                       shownItem(fields.value(ConceptField), fields.value(ConceptNameField)), costItem});
}

QVariantList ProjectedCosts::concepts() const
{
    QVariantList entries;
    for (int row = 0; row < _model->rowCount(); ++row) {
        const QStandardItem* item = _model->item(row, ItemColumn);
        const QStandardItem* concept = _model->item(row, ConceptColumn);
        // Readers go by position: concept key, product key, concept name, product name, cost. The
        // concept comes before the product here, unlike in the grid.
        entries << QVariant(QStringList{concept->data(NKItemRoles::ValueRole).toString(),
                                        item->data(NKItemRoles::ValueRole).toString(), concept->text(), item->text(),
                                        _model->item(row, CostColumn)->data(NKItemRoles::ValueRole).toString()});
    }
    return entries;
}
