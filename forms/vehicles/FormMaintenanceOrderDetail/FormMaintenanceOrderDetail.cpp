/*
 * Fills and rates the lines of a maintenance order as the detail form of FormMaintenanceOrder. The
 * master sends a request to load the concepts, and loadConcepts then rebuilds the model from a map
 * of categories and their concepts. While an order is added, a changed rating reaches putNotes
 * through the proxy model's dataChanged signal, and MaintenanceRating supplies the word and
 * colour. That signal is off while lines are written or a stored order is shown; fillModelPost
 * colours the stored lines itself.
 */
#include "FormMaintenanceOrderDetail.h"

#include "LKDouble.h"
#include "MaintenanceRating.h"
#include "NKGridCell.h"
#include "NKItemRoles.h"

#include <QSortFilterProxyModel>
#include <QStandardItemModel>

namespace {

const QString conceptForm = QStringLiteral("FormMaintenanceConcept");
const QColor headingColour(143, 62, 81);
const QColor conceptColour(8, 92, 63);
constexpr quint64 lowestRating = 0;
constexpr quint64 highestRating = 100;
constexpr uint ratingDecimals = 2;
constexpr int conceptWidth = 220;
constexpr int checkedWidth = 50;
constexpr int ratingWidth = 80;
constexpr int assessmentWidth = 200;

} // namespace

int FormMaintenanceOrderDetail::componentType()
{
    return Detail;
}

QIcon FormMaintenanceOrderDetail::icon()
{
    return QIcon();
}

QString FormMaintenanceOrderDetail::title()
{
    return tr("Detalle");
}

QString FormMaintenanceOrderDetail::componentName()
{
    return QStringLiteral("FormMaintenanceOrderDetail");
}

QString FormMaintenanceOrderDetail::dbTable()
{
    return QStringLiteral("vhcMaintenanceOrderDetail");
}

QString FormMaintenanceOrderDetail::masterComponent() const
{
    return QStringLiteral("FormMaintenanceOrder");
}

void FormMaintenanceOrderDetail::uiSetup()
{
    setupUi(this);
}

bool FormMaintenanceOrderDetail::validateFormRecord(QWidget** focusWidget)
{
    Q_UNUSED(focusWidget)
    return true;
}

// Agrees to an annulment and refuses a restore; the master calls it from its own check.
bool FormMaintenanceOrderDetail::enableDisableValidation(bool restore, bool fromOtherComponent)
{
    Q_UNUSED(fromOtherComponent)
    // The lines of an annulled order are never enabled again.
    return !restore;
}

QStringList FormMaintenanceOrderDetail::enableDisablePreCommitBlocks(bool restore)
{
    Q_UNUSED(restore)
    return {};
}

// ---- Set-ups ------------------------------------------------------------------------------

void FormMaintenanceOrderDetail::createUIPost()
{
    xdvMaintenanceOrderDetail->setColumnWidth(ConceptColumn, conceptWidth);
    xdvMaintenanceOrderDetail->setColumnWidth(CheckedColumn, checkedWidth);
    xdvMaintenanceOrderDetail->setColumnWidth(RatingColumn, ratingWidth);
    xdvMaintenanceOrderDetail->setColumnWidth(AssessmentColumn, assessmentWidth);
    // With a delegate of another type the cast gives null and no range is set here.
    if (auto* ratings = qobject_cast<LKDouble*>(xdvMaintenanceOrderDetail->itemDelegateForColumn(RatingColumn)))
        ratings->setRange(lowestRating, highestRating, ratingDecimals);
}

void FormMaintenanceOrderDetail::setRatingConnected(bool connected)
{
    // The state is noted even when there is no proxy model yet, because loadConcepts reads it to
    // put the same state back.
    _ratingConnected = connected;
    QSortFilterProxyModel* lines = componentProxyModel();
    if (!lines)
        return;
    // Disconnecting first keeps a repeated call from connecting twice, which would rate a line
    // twice for one change.
    disconnect(lines, &QAbstractItemModel::dataChanged, this, &FormMaintenanceOrderDetail::putNotes);
    if (connected)
        connect(lines, &QAbstractItemModel::dataChanged, this, &FormMaintenanceOrderDetail::putNotes);
}

void FormMaintenanceOrderDetail::addSetup(bool clear)
{
    // Turned off before the base sets the form up, so that cells changed on the way are not taken
    // for ratings. addSetupConf turns it on again.
    setRatingConnected(false);
    NKComponentBase::addSetup(clear);
}

void FormMaintenanceOrderDetail::addSetupConf()
{
    setRatingConnected(true);
}

void FormMaintenanceOrderDetail::editSetupConf()
{
    setRatingConnected(false);
}

void FormMaintenanceOrderDetail::fillModelPost()
{
    // The lines of a stored order are shown as they were rated, read-only.
    if (_currentAction == Adding)
        return;
    for (int row = 0; row < _objectModel->rowCount(); ++row) {
        for (int column = ConceptColumn; column <= AssessmentColumn; ++column) {
            // item() gives null for a cell that was never set, so each one is tested before it is
            // locked.
            if (QStandardItem* cell = _objectModel->item(row, column))
                cell->setEditable(false);
        }
        QStandardItem* assessment = _objectModel->item(row, AssessmentColumn);
        // A rating below 0 gives an invalid colour, and the assessment then keeps the one it has.
        const QColor colour = MaintenanceRating(NKGridCell::value(_objectModel->item(row, RatingColumn))).colour();
        if (assessment && colour.isValid())
            assessment->setForeground(QBrush(colour));
    }
}

// ---- Requests -----------------------------------------------------------------------------

QVariant FormMaintenanceOrderDetail::processRequestExec(const QString& request, const QVariant& argument)
{
    if (request == QLatin1String("FLDKey"))
        return QStringLiteral("pkyMaintenanceOrderDetail");
    if (request == QLatin1String("LoadMaintenanceConcepts"))
        loadConcepts(argument);
    return QVariant();
}

void FormMaintenanceOrderDetail::loadConcepts(const QVariant& argument)
{
    // Writing the new lines rates none of them: a line's word follows the
    // rating the user gives it.
    const bool rating = _ratingConnected;
    // The earlier state is put back at the end instead of simply turning the signal on, so a load
    // leaves the connection as it found it.
    setRatingConnected(false);
    // A load replaces the lines and does not add to them: ratings already given are lost.
    _objectModel->removeRows(0, _objectModel->rowCount());
    // If no answer comes, the conversion gives an empty map and the detail is left without lines.
    _concepts = processRequest(conceptForm, QStringLiteral("GetConcepts"), argument).toMap();
    // QVariantMap runs in ascending key order: headings come sorted by category name and lines by
    // concept key. Keys compare as text, so 10 comes before 9.
    for (auto category = _concepts.cbegin(); category != _concepts.cend(); ++category) {
        appendHeading(category.key());
        const QVariantMap concepts = category.value().toMap();
        for (auto concept = concepts.cbegin(); concept != concepts.cend(); ++concept)
            appendConcept(concept.key(), concept.value().toString());
    }
    setRatingConnected(rating);
}

QStandardItem* FormMaintenanceOrderDetail::fixedCell(int column)
{
    auto* cell = new QStandardItem;
    cell->setEditable(false);
    // The model takes ownership of the new cell and deletes the one it replaces, so pointers to
    // the old cell must not be used afterwards. It works on the last row, hence after appendRow.
    _objectModel->setItem(_objectModel->rowCount() - 1, column, cell);
    return cell;
}

void FormMaintenanceOrderDetail::appendHeading(const QString& category)
{
    appendRow();
    const int row = _objectModel->rowCount() - 1;
    // A row of -1 means that the model is still empty after appendRow, and there is no cell to
    // write.
    if (row < 0)
        return;
    // A heading is no record: it is neither saved nor deleted.
    if (QStandardItem* first = _objectModel->item(row, KeyColumn))
        first->setData(QStringLiteral("1"), NKItemRoles::NotSavedRole);
    QStandardItem* name = fixedCell(ConceptColumn);
    name->setText(category);
    name->setForeground(QBrush(headingColour));
    QFont font = name->font();
    font.setBold(true);
    font.setItalic(true);
    name->setFont(font);
    // The other columns get locked cells as well, so a heading can be neither marked nor rated.
    for (int column : {CheckedColumn, RatingColumn, AssessmentColumn})
        fixedCell(column);
}

void FormMaintenanceOrderDetail::appendConcept(const QString& key, const QString& name)
{
    appendRow();
    const int row = _objectModel->rowCount() - 1;
    if (row < 0)
        return;
    // The key is written along with the name, which is indented by two spaces to stand under its
    // heading.
    NKGridCell::write(_objectModel, row, ConceptColumn, key, QStringLiteral("  %1").arg(name));
    QStandardItem* concept = _objectModel->item(row, ConceptColumn);
    // Only the concept is locked: the mark and the rating are left for the user to fill in.
    concept->setEditable(false);
    concept->setForeground(QBrush(conceptColour));
    QFont font = concept->font();
    font.setBold(true);
    concept->setFont(font);
}

// ---- The rating scale ---------------------------------------------------------------------

void FormMaintenanceOrderDetail::putNotes(QModelIndex index)
{
    // Writing the assessment below changes the model and calls this slot again. The column test
    // ends that second call, so the slot does not loop.
    if (!index.isValid() || index.column() != RatingColumn || !componentProxyModel())
        return;
    // The index is the proxy's, whose rows may be sorted or filtered differently, so it is mapped
    // before _objectModel is read.
    const QModelIndex line = componentProxyModel()->mapToSource(index);
    const QStandardItem* rating = _objectModel->item(line.row(), RatingColumn);
    QStandardItem* assessment = _objectModel->item(line.row(), AssessmentColumn);
    if (!rating || !assessment)
        return;
    const MaintenanceRating scale(NKGridCell::value(rating));
    NKGridCell::set(assessment, scale.word());
    // An invalid QVariant removes the foreground, so a line whose rating drops below 0 loses its
    // earlier colour.
    assessment->setData(scale.colour().isValid() ? QVariant(QBrush(scale.colour())) : QVariant(),
                        Qt::ForegroundRole);
}
