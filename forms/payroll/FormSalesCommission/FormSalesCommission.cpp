/*
 * Fills and checks a grid of items with a commission each, and looks up single commissions.
 * Requests enter through processRequestExec: one reads a commission from the table, the other asks
 * the item form for its column names, queries the items and passes the rows to takeItems, which
 * reuses or appends grid rows. Both queries go through _queries, which is handed rows and status
 * by processCustomAnswerExec. The fill and the check before saving share the row state kept on
 * column 0 of _objectModel.
 */
#include "FormSalesCommission.h"

#include "LKDouble.h"
#include "LKForeignText.h"
#include "NKAccountingDecimals.h"
#include "NKGridCell.h"
#include "NKItemRoles.h"
#include "NKSaveValue.h"
#include "NKSqlLiteral.h"

#include <QSortFilterProxyModel>
#include <QStandardItemModel>

namespace {

const QString itemForm = QStringLiteral("FormItem");
const QString commissionQuery = QStringLiteral("SELCommission");
const QString itemsQuery = QStringLiteral("SELSelectItems");
const QString insertedState = QStringLiteral("I");

enum Column { ItemColumn = 2, CommissionColumn = 3 };
constexpr int itemKeyWidth = 140;

} // namespace

FormSalesCommission::FormSalesCommission()
    : _queries(*this)
{
}

int FormSalesCommission::componentType()
{
    return Detail;
}

QIcon FormSalesCommission::icon()
{
    return QIcon();
}

QString FormSalesCommission::title()
{
    return tr("Comisiones");
}

QString FormSalesCommission::componentName()
{
    return QStringLiteral("FormSalesCommission");
}

QString FormSalesCommission::masterComponent() const
{
    return QStringLiteral("FormPerson");
}

QString FormSalesCommission::dbTable()
{
    return QStringLiteral("hrsSalesCommission");
}

void FormSalesCommission::uiSetup()
{
    setupUi(this);
}

void FormSalesCommission::createUIPost()
{
    // The rows come by the item's name.
    _orderBy = QStringLiteral("T2.fldName");
    if (LKForeignText* items = foreignTextDelegates().value(ItemColumn)) {
        items->setForeignKeyWidth(itemKeyWidth);
        items->setUnique(true);
    }
    connect(tbtAdd, &QToolButton::clicked, this, &NKComponentBase::appendRow);
    connect(tbtDelete, &QToolButton::clicked, this, &NKComponentBase::deleteRow);
}

// Limits the commission's editor to 0 to 100, as it is a percentage, with the accounting decimals.
// It runs on each add and edit setup; when the column's delegate is not an LKDouble, nothing
// changes.
void FormSalesCommission::setDecimals()
{
    if (auto* editor = qobject_cast<LKDouble*>(xdvSalesCommission->itemDelegateForColumn(CommissionColumn)))
        editor->setRange(0, 100, uint(NKAccountingDecimals::of(*this)));
}

void FormSalesCommission::addSetupConf()
{
    setDecimals();
}

void FormSalesCommission::editSetupConf()
{
    setDecimals();
}

// ---- Named requests ------------------------------------------------------------------------

QVariant FormSalesCommission::processRequestExec(const QString& request, const QVariant& argument)
{
    // value() gives an invalid QVariant past the end of the list, so a missing argument arrives as
    // empty text; for the category that means every item.
    const QVariantList values = argument.toList();
    if (request == QLatin1String("Commission"))
        return commission(values.value(0).toString(), values.value(1).toString());
    if (request == QLatin1String("AddCommission"))
        addCommission(values.value(0).toString(), values.value(1).toString());
    return QVariant();
}

QString FormSalesCommission::commission(const QString& seller, const QString& item)
{
    const NKQueryAnswers::Answer answer =
        _queries.ask(commissionQuery, QStringLiteral("fldCommission"), dbTable(),
                     QStringLiteral("%1 = %2 AND %3 = %4")
                         .arg(QStringLiteral("codEmployee"), NKSqlLiteral::quoted(seller.trimmed()),
                              QStringLiteral("codItem"), NKSqlLiteral::quoted(item.trimmed())));
    // A failed query, no row and a blank value all give "0", so the caller gets a number's text in
    // each case and cannot tell them apart.
    if (!answer.succeeded() || answer.rows.isEmpty() || answer.rows.first().trimmed().isEmpty())
        return QStringLiteral("0");
    return answer.rows.first();
}

void FormSalesCommission::addCommission(const QString& category, const QString& commission)
{
    NKComponentBase* items = component(itemForm);
    if (!items) {
        emit addLogEntry(tr("No es posible añadir comisiones: falta el formulario %1").arg(itemForm), WarningMessage);
        return;
    }
    // The item form names its own columns, so the queries below hold no copy of them.
    const auto column = [items](const char* request) {
        return items->processRequestExec(QString::fromLatin1(request), QVariant()).toString();
    };
    const QString key = category.simplified();
    // With category 12 the condition looks for 12 in the family, subfamily, group and subgroup
    // columns, so the number matches at whichever level it stands. Without a category the
    // condition stays empty, and the grid's rows are first prepared according to the form's
    // current action.
    const bool byCategory = !key.isEmpty();
    QString where;
    if (byCategory) {
        // The category enters the query's text: only a whole key may.
        if (!NKSaveValue::isWholeNumber(key)) {
            emit addLogEntry(tr("La categoría '%1' no es válida").arg(key), WarningMessage);
            return;
        }
        where = QStringLiteral("%1 = %2 OR %3 = %2 OR %4 = %2 OR %5 = %2")
                    .arg(column("FLDFamily"), key, column("FLDSubFamily"), column("FLDGroup"), column("FLDSubGroup"));
    } else if (componentCurrentAction() == Adding) {
        // takeItems then finds no existing rows and appends one per item.
        _objectModel->removeRows(0, _objectModel->rowCount());
    } else if (componentCurrentAction() == Editing) {
        for (int row = 0; row < _objectModel->rowCount();) {
            const QStandardItem* first = _objectModel->item(row, 0);
            if (first && first->data(NKItemRoles::RowStateRole).toString() == insertedState) {
                _objectModel->removeRow(row);
                continue;
            }
            NKGridCell::write(_objectModel, row, CommissionColumn, commission);
            ++row;
        }
    }
    const QString name = column("FLDName");
    const NKQueryAnswers::Answer answer =
        _queries.ask(itemsQuery, column("FLDKey") + QLatin1Char(',') + name, items->dbTable(), where, QString(), name);
    if (!answer.succeeded()) {
        emit addLogEntry(QStringLiteral("Error en el query FormSalesCommission::processCustomAnswerExec!"),
                         FaultMessage);
        return;
    }
    if (answer.rows.isEmpty()) {
        emit addLogEntry(tr("No existen items que pertenezcan a la categoría seleccionada"), InformationMessage);
        return;
    }
    takeItems(answer.rows, byCategory, commission);
}

void FormSalesCommission::writeItem(int row, const QString& key, const QString& name, const QString& commission)
{
    NKGridCell::write(_objectModel, row, ItemColumn, key, name);
    NKGridCell::write(_objectModel, row, CommissionColumn, commission);
}

void FormSalesCommission::reviveRow(int row)
{
    // A stored row, or one marked for deletion, goes with the save again.
    QStandardItem* first = _objectModel->item(row, 0);
    const QString state = first ? first->data(NKItemRoles::RowStateRole).toString() : QString();
    if (first && (state.isEmpty() || state == QLatin1String("D")))
        first->setData(QStringLiteral("E"), NKItemRoles::RowStateRole);
}

// By category, an item already in the grid has its own row updated and a new one is appended, the
// other rows staying untouched. Otherwise rows are reused by position: with 3 existing rows and 5
// items, items 0 to 2 overwrite rows 0 to 2 and items 3 and 4 are appended.
void FormSalesCommission::takeItems(const QStringList& rows, bool byCategory, const QString& commission)
{
    // Counted before the loop, since appending rows makes rowCount grow.
    const int existing = _objectModel->rowCount();
    for (int index = 0; index < rows.size(); ++index) {
        const QString key = rows.at(index).section(QLatin1Char('|'), 0, 0);
        const QString name = rows.at(index).section(QLatin1Char('|'), 1, 1);
        int row = -1;
        if (byCategory) {
            // Rows appended earlier in this loop are searched too, so a key that comes twice lands
            // on one row.
            for (int candidate = 0; candidate < _objectModel->rowCount() && row < 0; ++candidate) {
                if (NKGridCell::value(_objectModel->item(candidate, ItemColumn)).trimmed() == key)
                    row = candidate;
            }
        } else if (index < existing) {
            row = index;
        }
        if (row >= 0) {
            reviveRow(row);
        } else {
            appendRow();
            row = _objectModel->rowCount() - 1;
        }
        writeItem(row, key, name, commission);
    }
}

// ---- The check before saving ---------------------------------------------------------------

void FormSalesCommission::showCell(int row)
{
    const QModelIndex cell = _objectModel->index(row, ItemColumn);
    // The view works with the proxy's indexes when there is one; an index of the model must be
    // mapped first, or the cell would not become current.
    xdvSalesCommission->setCurrentIndex(_proxyModel ? _proxyModel->mapFromSource(cell) : cell);
}

bool FormSalesCommission::validateFormRecord(QWidget** focusWidget)
{
    Q_UNUSED(focusWidget)
    QStringList seen;
    // Every row the grid shows (none marked deleted), the last one too.
    for (int row = 0; row < _objectModel->rowCount(); ++row) {
        const QStandardItem* first = _objectModel->item(row, 0);
        if (first && first->data(NKItemRoles::RowStateRole).toString() == QLatin1String("D"))
            continue;
        const QString key = NKGridCell::value(_objectModel->item(row, ItemColumn)).simplified();
        // Blank keys are left to the next test, so two empty rows are reported as empty, not as
        // repeated.
        if (!key.isEmpty() && seen.contains(key)) {
            emit addLogEntry(tr("No es posible grabar detalle con items repetidos"), WarningMessage);
            showCell(row);
            return false;
        }
        // Deleting lets empty rows pass, but repeated items still stop it.
        if (key.isEmpty() && componentCurrentAction() != Deleting) {
            emit addLogEntry(tr("No es posible grabar detalle con items vacíos"), WarningMessage);
            showCell(row);
            return false;
        }
        seen << key;
    }
    return true;
}

void FormSalesCommission::processCustomAnswerExec(const QString& requestName, const QStringList& rows, int status)
{
    Q_UNUSED(requestName)
    _queries.take(rows, status);
}
