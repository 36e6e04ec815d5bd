/*
 * Enters values into forms for tests, by key events for a plain field and through the widgets'
 * models or setters elsewhere. The helpers find their target by title, object name or stored value
 * and return false when it is missing. Only the key cell waits, because its result arrives as an
 * answer to a look-up.
 */
#include "NKTestTyping.h"

#include "NKComponentBase.h"
#include "NKComponentBaseEmbedded.h"
#include "NKItemRoles.h"
#include "NKRateMatrix.h"

#include <QLineEdit>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTest>
#include <QTreeView>

#include <algorithm>

namespace {

// Every wait ends on its answer; this only bounds a broken exchange.
constexpr int answerTimeoutMs = 10000;

} // namespace

void NKTestTyping::typeText(QLineEdit& field, const QString& text)
{
    // The selection makes the first key replace the old content. With an empty text no key is
    // typed, so the old content stays.
    field.selectAll();
    QTest::keyClicks(&field, text);
    QTest::keyClick(&field, Qt::Key_Return);
}

bool NKTestTyping::typeDocumentRate(NKComponentBase& document, const QString& base, const QString& target,
                                    const QString& rate)
{
    const QList<NKComponentBaseEmbedded*> pages = document.findChildren<NKComponentBaseEmbedded*>();
    const auto page = std::find_if(pages.cbegin(), pages.cend(), [](const NKComponentBaseEmbedded* found) {
        return found->title() == QLatin1String("Tipo de Cambio");
    });
    // The end iterator is checked before it is dereferenced, so a document without such a page
    // ends in false.
    NKRateMatrix* rates = page == pages.cend() ? nullptr : (*page)->findChild<NKRateMatrix*>();
    return rates && rates->setRate(base, target, rate);
}

bool NKTestTyping::typeShare(NKComponentBase& shares, const QString& costCenter, const QString& share)
{
    auto* tree = shares.findChild<QTreeView*>(QStringLiteral("tvwAccountEntryDetailCC"));
    auto* model = tree ? qobject_cast<QStandardItemModel*>(tree->model()) : nullptr;
    // The tree has two levels: types at the top and cost centres below them, with the cost
    // centre's value in column 0 and its share in column 1. Without a model the loop does not
    // start.
    for (int type = 0; model && type < model->rowCount(); ++type) {
        QStandardItem* typeName = model->item(type, 0);
        for (int child = 0; child < typeName->rowCount(); ++child) {
            if (typeName->child(child, 0)->data(NKItemRoles::ValueRole).toString() == costCenter) {
                typeName->child(child, 1)->setText(share);
                return true;
            }
        }
    }
    return false;
}

bool NKTestTyping::typeKeyCell(NKComponentBase& lines, int row, int column, const QString& foreignForm,
                               const QString& key)
{
    const QSortFilterProxyModel* grid = lines.componentProxyModel();
    // Row and column count in the proxy, whose sorting or filtering can place a record elsewhere
    // than in the source model, so the index is mapped first.
    QStandardItem* cell = grid ? lines.componentObjectModel()->itemFromIndex(grid->mapToSource(grid->index(row, column)))
                               : nullptr;
    if (!cell)
        return false;
    cell->setData(key, NKItemRoles::ValueRole);
    cell->setText(key);
    // An empty ValidRole marks the look-up as unanswered. It must be cleared before the request,
    // or a "1" left by an earlier key would end the wait at once.
    cell->setData(QString(), NKItemRoles::ValidRole);
    // The cell is named as "row,column" in proxy terms: row 2 and column 3 give "2,3".
    lines.searchRecordXMLDelegate(QString(), foreignForm, QStringLiteral("%1,%2").arg(row).arg(column), key, true);
    QTest::qWaitFor([cell] { return !cell->data(NKItemRoles::ValidRole).toString().isEmpty(); }, answerTimeoutMs);
    // After a timeout the role is still empty, so silence counts as not found, like any answer
    // other than "1".
    return cell->data(NKItemRoles::ValidRole).toString() == QLatin1String("1");
}
