/*
 * Keeps the raw materials of all products of a pre-production note in one model and shows one
 * product's group at a time through the proxy's filter. Work arrives as named requests, which
 * processRequestExec passes on to an NKRecipeLines built over the model. While a note is being
 * added, a raw material knows its product by the row number kept in a role of its stock column;
 * acceptFormPreCommit turns that number into references just before the save.
 */
#include "FormPreproductionNoteDetailRecipe.h"

#include "DKDetailView.h"
#include "LKForeignText.h"
#include "NKAccountingDecimals.h"
#include "NKGridCell.h"
#include "NKItemRoles.h"
#include "NKRecipeLines.h"
#include "NKSaveValue.h"

#include <QSortFilterProxyModel>
#include <QStandardItemModel>

namespace {

const QString noteForm = QStringLiteral("FormPreproductionNote");
const QString productLinesForm = QStringLiteral("FormPreproductionNoteDetail");
const QString noGroup = QStringLiteral("N");
// A right-aligned quantity.
const QString quantityFormat = QStringLiteral("4");
const QColor shortStock(236, 221, 198);

using Lines = NKRecipeLines;

} // namespace

int FormPreproductionNoteDetailRecipe::componentType()
{
    return Detail;
}

QIcon FormPreproductionNoteDetailRecipe::icon()
{
    return QIcon();
}

QString FormPreproductionNoteDetailRecipe::title()
{
    return tr("Detalle");
}

QString FormPreproductionNoteDetailRecipe::componentName()
{
    return QStringLiteral("FormPreproductionNoteDetailRecipe");
}

QString FormPreproductionNoteDetailRecipe::dbTable()
{
    return QStringLiteral("prdPreproductionNoteDetailRecipe");
}

QString FormPreproductionNoteDetailRecipe::masterComponent() const
{
    return productLinesForm;
}

void FormPreproductionNoteDetailRecipe::uiSetup()
{
    setupUi(this);
}

// Built anew for each use, so it works with the decimals known at that moment; one kept across a
// set-up could carry old ones.
NKRecipeLines FormPreproductionNoteDetailRecipe::lines() const
{
    NKRecipeLines recipeLines(_objectModel, _decimals);
    recipeLines.markShortWith(shortStock);
    return recipeLines;
}

// ---- Set-ups ------------------------------------------------------------------------------

void FormPreproductionNoteDetailRecipe::createUIPost()
{
    // Holds until a set-up asks for the decimals in force.
    _decimals = NKAccountingDecimals::fallback;
    if (LKForeignText* items = _foreignTextDelegates.value(Lines::ItemColumn))
        items->setUnique(true);
    if (QStandardItem* header = _objectModel->horizontalHeaderItem(Lines::StockColumn))
        header->setData(quantityFormat, NKItemRoles::FormatRole);
    const QList<QPair<int, int>> widths{{Lines::ItemColumn, 120}, {Lines::QuantityColumn, 60}, {Lines::StockColumn, 70}};
    for (const auto& width : widths)
        xdvPreproductionNoteDetailRecipe->setColumnWidth(width.first, width.second);
}

// The same key means different things by action: while adding, "2" is the product in grid row 2,
// found in a role of the stock column; otherwise it is the product line whose stored key is 2.
void FormPreproductionNoteDetailRecipe::showGroup(const QString& key)
{
    if (_currentAction == Adding)
        Lines::showGroup(_proxyModel, Lines::StockColumn, Lines::SecondValueRole, key);
    else
        Lines::showGroup(_proxyModel, Lines::ProductLineColumn, NKItemRoles::ValueRole, key);
}

void FormPreproductionNoteDetailRecipe::addSetupConf()
{
    // Shown again explicitly, because viewing a stored note hides this column.
    xdvPreproductionNoteDetailRecipe->setColumnHidden(Lines::StockColumn, false);
    _decimals = NKAccountingDecimals::of(*this);
    showGroup(noGroup);
}

// A stored note's stock is that of another day: it is not shown.
void FormPreproductionNoteDetailRecipe::fillModelPost()
{
    xdvPreproductionNoteDetailRecipe->setColumnHidden(Lines::StockColumn, true);
    _decimals = NKAccountingDecimals::of(*this);
    showGroup(noGroup);
}

// ---- Requests -----------------------------------------------------------------------------

void FormPreproductionNoteDetailRecipe::prependLine(const QVariantList& fields)
{
    QStringList texts;
    for (const QVariant& field : fields)
        texts << field.toString();
    // The row has to exist before fillNewLine can write the texts into it.
    NKComponentBase::prependRow();
    lines().fillNewLine(texts);
}

QVariant FormPreproductionNoteDetailRecipe::processRequestExec(const QString& request, const QVariant& argument)
{
    if (request == QLatin1String("PrependRow")) {
        prependLine(argument.toList());
    } else if (request == QLatin1String("ReMultiply")) {
        const QVariantList values = argument.toList();
        // A false answer tells the product-line form that the raw materials could not be scaled,
        // and it looks the recipe up again. A list that is too short gives empty texts, not an
        // error.
        return lines().rescale(values.value(0).toString(), values.value(1).toString());
    } else if (request == QLatin1String("ClearRow")) {
        // Empties a product whose line stays in the grid, so the other row numbers keep their
        // meaning.
        lines().removeGroup(argument.toString());
    } else if (request == QLatin1String("RemoveRow")) {
        // Follows the deletion of the product line itself, after which the later lines have moved
        // up one row.
        lines().removeIndexedGroup(argument.toString());
    } else if (request == QLatin1String("SetFilter")) {
        showGroup(argument.toString());
    }
    return QVariant();
}

// ---- Save ---------------------------------------------------------------------------------

// Each raw material points at the note and at its product line, created by
// the same save: the product line by its index among the note's lines.
void FormPreproductionNoteDetailRecipe::acceptFormPreCommit()
{
    // References are filled in for a new note alone; a stored one already has them.
    if (_currentAction != Adding)
        return;
    NKComponentBase* note = requiredComponent(noteForm);
    NKComponentBase* productLines = requiredComponent(productLinesForm);
    if (!note || !productLines) {
        // Both forms supply the table names the references are built from, so without either the
        // save is held.
        _validationStatus = false;
        return;
    }
    for (int row = 0; row < _objectModel->rowCount(); ++row) {
        const QString index = _objectModel->item(row, Lines::StockColumn)->data(Lines::SecondValueRole).toString();
        NKGridCell::set(_objectModel->item(row, Lines::DocumentColumn), NKSaveValue::localId(note->dbTable(), 0));
        NKGridCell::set(_objectModel->item(row, Lines::ProductLineColumn),
                        NKSaveValue::localId(productLines->dbTable(), index.toLongLong()));
    }
}

bool FormPreproductionNoteDetailRecipe::validateFormRecord(QWidget** focusWidget)
{
    // Deleting needs no raw materials; a save needs at least one in the whole note, whichever
    // product it belongs to.
    Q_UNUSED(focusWidget)
    if (_currentAction == Deleting || _objectModel->rowCount() > 0)
        return true;
    emit addLogEntry(tr("No es posible grabar sin receta"), WarningMessage);
    return false;
}
