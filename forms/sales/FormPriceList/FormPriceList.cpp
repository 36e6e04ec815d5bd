/*
 * Edits price lists and starts three operations on their lines: a discount over a range of items,
 * the removal of all discounts and the import of prices from a file. The lines belong to another
 * form, which each operation gets ready through readyForm. The import runs from importData into
 * importFragments, where every file line becomes a changed price or a new line, with a new item if
 * its code is unknown. Price, discount and currency are answered through processRequestExec.
 */
#include "FormPriceList.h"

#include "FormPriceListImport.h"
#include "NKBrowseRecords.h"
#include "NKDoubleValidator.h"
#include "NKItemRoles.h"
#include "NKSaveValue.h"
#include "NKSqlLiteral.h"
#include "NKValidatorCreator.h"
#include "NKVersion.h"
#include "QKSortFilterProxyModel.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QStandardItemModel>

namespace {

// Positions in this form's own models; they must follow the order of its columns.
enum Column { KeyColumn = 0, TypeColumn = 2, CurrencyColumn = 3 };
// Columns of the lines and of the items that the import reads.
enum LineColumn { LineKeyColumn = 0, LineItemColumn = 2 };
// The factory code is read by position, while newItem finds its columns by name, so a change in
// the item form's column order must be carried over here.
constexpr int itemFactoryCodeColumn = 12;

const QString linesForm = QStringLiteral("FormPriceListDetail");
const QString itemsForm = QStringLiteral("FormItem");
const QString typeForm = QStringLiteral("FormPriceListType");
const QString theOnlyType = QStringLiteral("1");
const QString messageStyle = QStringLiteral("* { font: 8pt \"Luxi Sans\" } \n");

// A new item of the import: every column at its default, then what the
// file tells and the marks of an item made by the import.
QStringList newItem(const NKComponentBase& items, int key, const FormPriceListImport::Line& line)
{
    QStringList values;
    // Without a model there are no columns, the row stays empty and the bounds test below drops
    // every given value.
    const QStandardItemModel* records = items.componentSetModel();
    const int columns = records ? records->columnCount() : 0;
    for (int column = 0; column < columns; ++column)
        values << items.defaultData(column);
    // Values are SQL text: names and codes are quoted, the key is a plain number. The file's code
    // serves as both factory key and barcode, and a later import finds the item again by the
    // factory key.
    const QMap<QString, QString> given{
        {QStringLiteral("pkyItem"), QString::number(key)},
        {QStringLiteral("fldName"), NKSqlLiteral::quoted(line.name)},
        {QStringLiteral("codType"), QStringLiteral("1")},
        {QStringLiteral("codFamily"), line.family},
        {QStringLiteral("codSubFamily"), line.subFamily},
        {QStringLiteral("fldFactoryKey"), NKSqlLiteral::quoted(line.code)},
        {QStringLiteral("fldBarcode"), NKSqlLiteral::quoted(line.code)},
        // Long texts travel in Base64.
        {QStringLiteral("txtDescription"),
         QString::fromLatin1(FormPriceList::tr("'Autogenerado'").toLatin1().toBase64())},
    };
    for (auto value = given.cbegin(); value != given.cend(); ++value) {
        const int column = items.headerFieldsMap(value.key());
        // Position 0 is accepted for the key alone, so another field that maps to 0 cannot
        // overwrite the key.
        if ((column > 0 || value.key() == QLatin1String("pkyItem")) && column < values.size())
            values[column] = value.value();
    }
    return values;
}

// The key of the first loaded item whose factory code is that code, in
// any letter case; -1 when none is.
int itemOfCode(const QStandardItemModel* items, const QString& code)
{
    // A plain scan in row order, so with equal codes the first row wins. Rows without a factory
    // code cell are passed over.
    for (int row = 0; row < items->rowCount(); ++row) {
        const QStandardItem* factoryCode = items->item(row, itemFactoryCodeColumn);
        if (factoryCode
            && factoryCode->data(NKItemRoles::ValueRole).toString().compare(code, Qt::CaseInsensitive) == 0)
            return items->item(row, 0)->data(NKItemRoles::ValueRole).toInt();
    }
    return -1;
}

// The key of the list's line of that item; empty when the list has none.
QString lineOfItem(const QStandardItemModel* lines, int item)
{
    for (int row = 0; row < lines->rowCount(); ++row) {
        // Keys are compared as text, in the decimal form that QString::number gives.
        const QStandardItem* lineItem = lines->item(row, LineItemColumn);
        if (lineItem && lineItem->data(NKItemRoles::ValueRole).toString() == QString::number(item))
            return lines->item(row, LineKeyColumn)->data(NKItemRoles::ValueRole).toString();
    }
    return QString();
}

} // namespace

FormPriceList::FormPriceList() = default;

int FormPriceList::componentType()
{
    return Register;
}

QIcon FormPriceList::icon()
{
    return QIcon();
}

QString FormPriceList::title()
{
    return tr("Lista de Precios");
}

QString FormPriceList::componentName()
{
    return QStringLiteral("FormPriceList");
}

QString FormPriceList::dbTable()
{
    return QStringLiteral("slsPriceList");
}

void FormPriceList::uiSetup()
{
    setupUi(this);
}

// This form adds no checks of its own to a save.
bool FormPriceList::validateFormRecord(QWidget**)
{
    return true;
}

void FormPriceList::activateInit()
{
    // Set before the base class activates the form, so that its start already finds the sort
    // field.
    _orderBy = QStringLiteral("fldName");
    NKComponentBase::activateInit();
}

void FormPriceList::createUIPost()
{
    // The user cannot change the type; postFillForeignModel and addSetupConf set it from code.
    xfcType->setEnabled(false);
    for (DKForeignTextField* range : {xftFromItem, xftToItem}) {
        // Bound to no column: the framework gives them no validator.
        QValidator* keys = NKValidatorCreator::createValidator(range, QStringLiteral("INTEGER"),
                                                               QStringLiteral("UNSIGNED"), QString());
        range->setCustomValidator(keys);
    }
    // The line edit is the validator's parent and deletes it.
    ledDiscount->setValidator(new NKDoubleValidator(0, 100, 2, ledDiscount));
    connect(pbtImportPrices, &QPushButton::clicked, this, &FormPriceList::importData);
    connect(pbtReset, &QPushButton::clicked, this, &FormPriceList::resetDiscounts);
    connect(pbtApply, &QPushButton::clicked, this, &FormPriceList::setDiscount);
}

void FormPriceList::postFillForeignModel(const QString& foreignComponentName)
{
    // The record shown takes its value in the list that arrived (its
    // currency among them).
    NKComponentBase::postFillForeignModel(foreignComponentName);
    // Has to follow the base call, which would otherwise put the record's own value over it.
    if (foreignComponentName == typeForm)
        xfcType->setCurrentValue(theOnlyType);
}

void FormPriceList::addSetupConf()
{
    // The type goes into the model as well as the combo box, so the new record and the field shown
    // agree. The model may have no such cell yet.
    if (QStandardItem* type = componentObjectModel()->item(0, TypeColumn))
        type->setData(theOnlyType, Qt::DisplayRole);
    xfcType->setCurrentValue(theOnlyType);
    clearItemRange();
    // Prices are imported only into a stored list.
    pbtImportPrices->setEnabled(false);
}

void FormPriceList::editSetupConf()
{
    clearItemRange();
    pbtImportPrices->setEnabled(true);
}

void FormPriceList::acceptFormPreCommit()
{
    // The range fields belong to no column and never stop a save.
    xftFromItem->setStatus(DKForeignTextField::Valid);
    // Until acceptFormPost resets them, the fields are Valid even when empty; rangeKey still
    // refuses an empty field, because it also wants a number.
    xftToItem->setStatus(DKForeignTextField::Valid);
}

void FormPriceList::acceptFormPost()
{
    // The lines keep their marks until the server took the save: the
    // framework clears them with its answer.
    clearItemRange();
}

void FormPriceList::clearItemRange()
{
    for (DKForeignTextField* range : {xftFromItem, xftToItem}) {
        range->setCurrentValue(QString());
        range->setLabel(QString());
        // Empty fields are marked Invalid, so rangeKey turns a discount down until an item is
        // chosen in both.
        range->setStatus(DKForeignTextField::Invalid);
    }
}

QVariant FormPriceList::processRequestExec(const QString& request, const QVariant& argument)
{
    if (request == QLatin1String("PriceAndCurrency"))
        return priceAndCurrency(argument);
    return QVariant();
}

// Takes a list that starts with the price list's key and hands the whole of it on to the lines
// form. The answer is price, discount and currency, in that order.
QVariant FormPriceList::priceAndCurrency(const QVariant& argument)
{
    const QString priceList = argument.toList().value(0).toString();
    const NKBrowseRecords records(componentSetModel());
    const int row = records.rowOfKey(priceList, NKItemRoles::ValueRole);
    // A price list that is not loaded gives an invalid QVariant, which a caller can tell from a
    // price of zero.
    if (row < 0)
        return QVariant();
    const QStringList price = askComponent(linesForm, QStringLiteral("PriceAndDiscount"), argument).toStringList();
    // Price and discount fall back to "0" when the lines form has no answer for the item; the
    // currency comes from the list itself.
    return QStringList{price.value(0, QStringLiteral("0")), price.value(1, QStringLiteral("0")),
                       records.value(row, CurrencyColumn)};
}

void FormPriceList::warn(const QString& text)
{
    QMessageBox box(QMessageBox::Warning, title(), text, QMessageBox::Cancel, this);
    box.setStyleSheet(messageStyle);
    box.exec();
}

// Needs both a number in the field and the Valid status. On refusal it logs the reason and moves
// the focus to the field; the key is then not to be used, though it has been written.
bool FormPriceList::rangeKey(DKForeignTextField* field, quint64* key)
{
    bool isKey = false;
    *key = field->currentValue().toULongLong(&isKey);
    if (isKey && field->status() == DKForeignTextField::Valid)
        return true;
    emit addLogEntry(tr("Debe escoger un item válido !"), WarningMessage);
    field->setFocus();
    return false;
}

void FormPriceList::setDiscount()
{
    // An empty discount field counts as 0.00, so applying it sets the range to no discount.
    const QString discount = ledDiscount->text().isEmpty() ? QStringLiteral("0.00") : ledDiscount->text();
    quint64 first = 0;
    quint64 last = 0;
    // The test stops at the first bad field, so only one message appears and the focus stays
    // there.
    if (!rangeKey(xftFromItem, &first) || !rangeKey(xftToItem, &last))
        return;
    // The ends are compared as numbers, since as text "9" would come after "10". Equal ends are
    // allowed and name a single item.
    if (last < first) {
        emit addLogEntry(tr("Rango de items no válido !"), WarningMessage);
        xftToItem->setFocus();
        return;
    }
    NKComponentBase* lines = readyForm(linesForm);
    if (!lines)
        return;
    // The lines form gets the keys as typed text; the parsed numbers served only for the checks.
    lines->processRequestExec(QStringLiteral("SetDiscount"),
                              QVariantList{discount, xftFromItem->currentValue(), xftToItem->currentValue()});
}

void FormPriceList::resetDiscounts()
{
    QMessageBox question(QMessageBox::Warning, title(),
                         tr("Está seguro que desea remover todos los descuentos ?"),
                         QMessageBox::Ok | QMessageBox::Cancel, this);
    question.setStyleSheet(messageStyle);
    // Closing the box counts as Cancel, so only a click on Ok goes on.
    if (question.exec() != QMessageBox::Ok)
        return;
    if (NKComponentBase* lines = readyForm(linesForm))
        lines->processRequestExec(QStringLiteral("ResetDiscounts"), QVariant());
}

// Returns the named form with its data loaded, or null when it is missing or its loading did not
// finish. A form already loaded is handed back at once; callers must test for null before using
// its models.
NKComponentBase* FormPriceList::readyForm(const QString& name)
{
    NKComponentBase* form = requiredComponent(name);
    if (!form)
        return nullptr;
    if (!form->initComplete()) {
        form->activateInit();
        if (!waitComponentInit(form))
            return nullptr;
    }
    return form;
}

void FormPriceList::importData()
{
    pbrImportProgress->setValue(0);
    QFileDialog dialog(this, tr("Archivo a importar"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setOptions(QFileDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    FormPriceListImport file;
    QString error;
    // The file is read before any form is loaded, so an unreadable one ends the import early.
    if (!file.read(dialog.selectedFiles().first(), _importEncoding, &error)) {
        warn(error);
        return;
    }
    NKComponentBase* items = readyForm(itemsForm);
    // The lines form is asked for only once the items are ready, so the one test below covers
    // both.
    NKComponentBase* lines = items ? readyForm(linesForm) : nullptr;
    if (!lines)
        return;
    const QStringList fragments = importFragments(file, items, lines);
    // Empty either because a line was refused, after its warning, or because the file held no
    // lines; nothing is sent in both cases.
    if (fragments.isEmpty())
        return;
    // One request: the server takes every price of the file or none.
    addHeaderToRequestSet(fragments, true);
    pbrImportProgress->setValue(100);
    QApplication::processEvents();
    // Opens the same record again so that the form sets itself up anew after the import.
    // _currentIndex belongs to the source model and must be mapped to the search model first.
    editSetupFromIndex(componentSearchModel()->mapFromSource(_currentIndex));
}

QStringList FormPriceList::importFragments(const FormPriceListImport& file, NKComponentBase* items,
                                           NKComponentBase* lines)
{
    const QString priceList = xpkPriceList->text();
    // The key goes unquoted into each new line, and a list not yet stored has none to give.
    if (!NKSaveValue::isRecordKey(priceList)) {
        warn(tr("Guarde la lista de precios antes de importar precios."));
        return {};
    }
    const QStandardItemModel* knownItems = items->componentSetModel();
    int highestItem = 0;
    // New items are numbered on from the highest loaded key: with keys 3, 8 and 5, the first two
    // unknown codes get 9 and 10. The key is fixed here because the new price line must name it in
    // the same request.
    for (int row = 0; row < knownItems->rowCount(); ++row)
        highestItem = qMax(highestItem, knownItems->item(row, 0)->data(NKItemRoles::ValueRole).toInt());
    const QStandardItemModel* listLines = lines->componentObjectModel();
    QList<QStringList> newItems;
    QList<QStringList> changedPrices;
    QList<QStringList> newLines;
    for (int number = 1; number <= file.lineCount(); ++number) {
        FormPriceListImport::Line line;
        QString error;
        // One bad line drops the whole import; the rows gathered so far are local and nothing has
        // been sent.
        if (!file.line(number, &line, &error)) {
            warn(error);
            return {};
        }
        int item = itemOfCode(knownItems, line.code);
        if (item < 0) {
            item = ++highestItem;
            newItems << newItem(*items, item, line);
        }
        const QString lineKey = lineOfItem(listLines, item);
        // An item already in the list keeps its line and gets only the new price; any other item,
        // new ones included, gets a new line.
        if (NKSaveValue::isRecordKey(lineKey))
            changedPrices << QStringList{lineKey, line.price};
        else
            newLines << QStringList{QStringLiteral("NULL"), priceList, QString::number(item), line.price,
                                    QStringLiteral("0")};
        pbrImportProgress->setValue(100 * number / (2 * file.lineCount()));
        QApplication::processEvents();
    }
    // addRecord takes one set of modifiers for each row, so the default set is repeated as often
    // as there are rows.
    const auto modifiers = [](int count) {
        return QList<QList<int>>(QVector<QList<int>>(count, NKVersion::defaultModifiers()).toList());
    };
    QStringList fragments;
    // Items come first in the request, ahead of the new lines that refer to their keys. Empty
    // groups add no fragment.
    if (!newItems.isEmpty())
        fragments << items->addRecord(newItems, modifiers(newItems.size()), {}, false);
    pbrImportProgress->setValue(75);
    if (!changedPrices.isEmpty())
        fragments << lines->editRecord(changedPrices,
                                       {QStringLiteral("pkyPriceListDetail"), QStringLiteral("fldPrice")},
                                       QString(), false);
    pbrImportProgress->setValue(90);
    if (!newLines.isEmpty())
        fragments << lines->addRecord(newLines, modifiers(newLines.size()), {}, false);
    return fragments;
}
