/*
 * Runs the grid of a price list's lines: it sets up the cells, answers the requests its master
 * sends by name, and rewrites discounts in the model without asking the server. A price question
 * does go to the server, as a custom request that waits for its answer; the slot connected in
 * baseSetup files each answer under its request number, where the waiting method picks it up. The
 * discount tools walk the proxy's rows, map each one to the source model and change the line
 * there.
 */
#include "FormPriceListDetail.h"

#include "DKDetailView.h"
#include "LKDouble.h"
#include "LKForeignText.h"
#include "NKComponentProcessAction.h"
#include "NKAccountingDecimals.h"
#include "NKItemRoles.h"
#include "NKSqlLiteral.h"
#include "TKDouble.h"

#include <QSortFilterProxyModel>
#include <QStandardItemModel>

namespace {

enum Column { KeyColumn = 0, ListColumn = 1, ItemColumn = 2, PriceColumn = 3, DiscountColumn = 4 };

const QString priceQuery = QStringLiteral("SELPrice");
const QString noDiscount = QStringLiteral("0.00");
constexpr quint64 highestPrice = 999999999999999ULL;
constexpr quint64 highestDiscount = 100;
constexpr int itemColumnWidth = 150;
constexpr int itemKeyWidth = 110;

} // namespace

FormPriceListDetail::FormPriceListDetail() = default;

int FormPriceListDetail::componentType()
{
    return Detail;
}

QIcon FormPriceListDetail::icon()
{
    return QIcon();
}

QString FormPriceListDetail::title()
{
    return tr("Detalle");
}

QString FormPriceListDetail::componentName()
{
    return QStringLiteral("FormPriceListDetail");
}

QString FormPriceListDetail::dbTable()
{
    return QStringLiteral("slsPriceListDetail");
}

QString FormPriceListDetail::masterComponent() const
{
    return QStringLiteral("FormPriceList");
}

void FormPriceListDetail::uiSetup()
{
    setupUi(this);
}

bool FormPriceListDetail::validateFormRecord(QWidget**)
{
    return true;
}

void FormPriceListDetail::createUIPost()
{
    // The lines in the order of their items' names.
    _orderBy = QStringLiteral("T2.fldName");
    xdvPriceListDetail->setColumnWidth(ItemColumn, itemColumnWidth);
    if (LKForeignText* items = _foreignTextDelegates.value(ItemColumn)) {
        items->setForeignKeyWidth(itemKeyWidth);
        // An item has one line per list.
        items->setUnique(true);
    }
    setUpDecimalCells(false);
    connect(tbtAdd, &QToolButton::clicked, this, &FormPriceListDetail::appRow);
    connect(tbtDelete, &QToolButton::clicked, this, &FormPriceListDetail::delRow);
}

// Other forms ask prices of lists whose window was never opened: the
// answers are taken as soon as the form can receive them.
void FormPriceListDetail::baseSetup()
{
    NKComponentBase::baseSetup();
    // The process action is tested only after the base set-up, since without one there is nothing
    // to connect to. The unique connection keeps a second run of this set-up from filing every
    // answer twice.
    if (processAction())
        connect(processAction(), &NKComponentProcessAction::customAnswerArrived, this,
                &FormPriceListDetail::keepPriceAnswer, Qt::UniqueConnection);
}

void FormPriceListDetail::fillModelPost()
{
    // The key and the list stay out of sight once the lines arrived.
    xdvPriceListDetail->hideColumn(KeyColumn);
    xdvPriceListDetail->hideColumn(ListColumn);
    setUpDecimalCells(false);
}

void FormPriceListDetail::addSetupConf()
{
    setUpDecimalCells(true);
}

void FormPriceListDetail::setUpDecimalCells(bool priceOnly)
{
    _priceDecimals = NKAccountingDecimals::of(*this);
    // A column without a delegate, or with one of another class, gives null here and keeps the
    // range it has.
    if (auto* prices = qobject_cast<LKDouble*>(xdvPriceListDetail->itemDelegateForColumn(PriceColumn)))
        prices->setRange(0, highestPrice, uint(_priceDecimals));
    if (priceOnly)
        return;
    if (auto* discounts = qobject_cast<LKDouble*>(xdvPriceListDetail->itemDelegateForColumn(DiscountColumn)))
        discounts->setRange(0, highestDiscount, uint(_priceDecimals));
}

void FormPriceListDetail::appRow()
{
    appendRow();
}

void FormPriceListDetail::delRow()
{
    deleteRow();
}

QVariant FormPriceListDetail::processRequestExec(const QString& request, const QVariant& argument)
{
    if (request == QLatin1String("PriceAndDiscount")) {
        const QVariantList keys = argument.toList();
        return priceAndDiscount(keys.value(0).toString(), keys.value(1).toString());
    }
    if (request == QLatin1String("SetDiscount")) {
        const QVariantList range = argument.toList();
        bool firstRead = false;
        bool lastRead = false;
        const quint64 first = range.value(1).toString().toULongLong(&firstRead);
        const quint64 last = range.value(2).toString().toULongLong(&lastRead);
        // The request needs exactly three values with both bounds whole numbers; otherwise no line
        // changes, and the caller gets the same invalid answer as after a success. For example
        // "5.00", "10", "20" puts 5.00 on the items from 10 to 20.
        if (range.size() == 3 && firstRead && lastRead)
            setDiscount(range.value(0).toString(), first, last);
        return QVariant();
    }
    if (request == QLatin1String("ResetDiscounts"))
        resetDiscounts();
    return QVariant();
}

QStringList FormPriceListDetail::priceAndDiscount(const QString& priceList, const QString& item)
{
    selectRecordsXML(priceQuery, QStringLiteral("fldPrice, fldDiscount"), dbTable(),
                     QStringLiteral("codPriceList = %1 AND codItem = %2")
                         .arg(NKSqlLiteral::quoted(priceList), NKSqlLiteral::quoted(item)),
                     QString(), QString(), true);
    // Other price queries may start and end while this one waits: each
    // answer stays under its own number.
    const int request = customRequestNumber();
    const bool answered = waitForCustomRequest(request);
    // Taking the answer out keeps the map from growing with every price asked. When the slot filed
    // nothing, the list is empty and the size test below falls back to zeros.
    const QStringList answer = _priceAnswers.take(request);
    if (!answered || answer.size() < 2)
        return {QStringLiteral("0"), QStringLiteral("0")};
    return answer;
}

void FormPriceListDetail::keepPriceAnswer(const QString& requestName, int requestNumber,
                                          const QStringList& rows, int status)
{
    if (requestName != priceQuery)
        return;
    // A failed query, or one without rows, still files two zeros under its number. A row
    // "12.50|5.00" files "12.50" and "5.00"; later rows are not read.
    QStringList answer{QStringLiteral("0"), QStringLiteral("0")};
    if (status != 0 && !rows.isEmpty()) {
        const QStringList values = rows.first().split(QLatin1Char('|'));
        if (values.size() >= 2)
            answer = values.mid(0, 2);
    }
    _priceAnswers.insert(requestNumber, answer);
}

void FormPriceListDetail::setDiscount(const QString& discount, quint64 firstItem, quint64 lastItem)
{
    QSortFilterProxyModel* lines = componentProxyModel();
    for (int row = 0; lines && row < lines->rowCount(); ++row) {
        // The proxy's row number need not be the source's, and changeDiscount writes to the source
        // model, so the row is mapped first. Both bounds belong to the range: with 10 and 20,
        // items 10 and 20 change and 21 does not.
        const QModelIndex line = lines->mapToSource(lines->index(row, ItemColumn));
        bool isKey = false;
        const quint64 item = line.data(NKItemRoles::ValueRole).toString().toULongLong(&isKey);
        if (isKey && firstItem <= item && item <= lastItem)
            changeDiscount(line.row(), discount);
    }
}

void FormPriceListDetail::resetDiscounts()
{
    QSortFilterProxyModel* lines = componentProxyModel();
    for (int row = 0; lines && row < lines->rowCount(); ++row) {
        const QModelIndex line = lines->mapToSource(lines->index(row, DiscountColumn));
        // Lines already at zero are left alone, so that they are not marked edited for nothing.
        if (TKDouble(line.data(NKItemRoles::ValueRole).toString()) > TKDouble(0.0))
            changeDiscount(line.row(), noDiscount);
    }
}

void FormPriceListDetail::changeDiscount(int row, const QString& discount)
{
    QStandardItem* discountCell = componentObjectModel()->item(row, DiscountColumn);
    QStandardItem* keyCell = componentObjectModel()->item(row, KeyColumn);
    // Both cells are fetched before anything is written: a line lacking either stays as it was,
    // instead of getting a discount without its edit mark.
    if (!discountCell || !keyCell)
        return;
    discountCell->setData(discount, NKItemRoles::ValueRole);
    discountCell->setData(discount, Qt::DisplayRole);
    if (keyCell->data(NKItemRoles::RowStateRole).toString() != QLatin1String("I"))
        keyCell->setData(QStringLiteral("E"), NKItemRoles::RowStateRole);
}
