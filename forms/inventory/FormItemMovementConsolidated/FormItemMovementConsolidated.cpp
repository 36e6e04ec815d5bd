/*
 * Presents the consolidated stock, looked up by warehouse and item, to the user and to other
 * components. Questions arrive by name in processRequestExec, which answers with field names or
 * with cost and quantity lists read from the loaded records or from the row last added or edited.
 * Records hold a total cost, so a unit cost is worked out at each question, with the decimals that
 * the set-up methods must have read into _costDecimals beforehand. The export writes the loaded
 * records as comma-separated lines, with the total cost as stored.
 */
#include "FormItemMovementConsolidated.h"

#include "NKBrowseRecords.h"
#include "NKComponentProcessAction.h"
#include "NKAccountingDecimals.h"
#include "NKFilePrompt.h"
#include "NKRecordLookup.h"
#include "NKItemRoles.h"
#include "TKDouble.h"

#include <QFile>
#include <QMessageBox>
#include <QStandardItemModel>
#include <QTextStream>

namespace {

// Callers receive these names both from the single FLD requests and inside the
// TotalCostAndQuantity answer; sharing the constants keeps the two in step.
const QString keyField = QStringLiteral("pkyItemMovementConsolidated");
const QString costField = QStringLiteral("fldCost");
const QString quantityField = QStringLiteral("fldQuantity");
const QString dateField = QStringLiteral("fldDate");
const QString messageStyle = QStringLiteral("* { font: 8pt \"Luxi Sans\" } \n");
// Decimals of a cost exported from exponent notation: enough to keep it.
constexpr int exportedCostDecimals = 10;

// One field of a comma-separated line: quoted, with its quotes doubled,
// when it holds a comma, a quote or a line break.
QString csvField(const QString& text)
{
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"'))
        && !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
        return text;
    QString quoted = text;
    // Inner quotes are doubled before the outer pair is added, or the outer pair would be doubled
    // too. The text 5" pipe, steel leaves as "5"" pipe, steel".
    quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// A stored cost in fixed notation, as it is or from exponent notation.
QString fixedCost(const QString& cost)
{
    // Only a text with an e or E is converted: 1.5E3 goes through TKDouble, while 1500.25 is
    // returned character for character, with no rounding.
    if (!cost.contains(QLatin1Char('e'), Qt::CaseInsensitive))
        return cost;
    return TKDouble(cost).toQString(exportedCostDecimals);
}

} // namespace

FormItemMovementConsolidated::FormItemMovementConsolidated() = default;

// Destroying the unique_ptr in _stockRows needs the complete NKRecordLookup type, which this file
// includes.
FormItemMovementConsolidated::~FormItemMovementConsolidated() = default;

int FormItemMovementConsolidated::componentType()
{
    return Transaction;
}

QIcon FormItemMovementConsolidated::icon()
{
    return QIcon();
}

QString FormItemMovementConsolidated::title()
{
    return tr("Stock Consolidado");
}

QString FormItemMovementConsolidated::componentName()
{
    return QStringLiteral("FormItemMovementConsolidated");
}

QString FormItemMovementConsolidated::dbTable()
{
    return QStringLiteral("invItemMovementConsolidated");
}

bool FormItemMovementConsolidated::isWriteRead() const
{
    return false;
}

void FormItemMovementConsolidated::uiSetup()
{
    setupUi(this);
}

bool FormItemMovementConsolidated::validateFormRecord(QWidget** focusWidget)
{
    // Accepts the record without a check and leaves the caller's focus pointer as it was.
    Q_UNUSED(focusWidget)
    return true;
}

void FormItemMovementConsolidated::createUIPost()
{
    _costDecimals = NKAccountingDecimals::of(*this);
}

void FormItemMovementConsolidated::addSetupConf()
{
    // Read again at each set-up, so that unitCost doesn't go on rounding with the count taken when
    // the form was created.
    _costDecimals = NKAccountingDecimals::of(*this);
}

void FormItemMovementConsolidated::editSetupConf()
{
    addSetupConf();
}

QString FormItemMovementConsolidated::browseRecordsXML(const QString& tableName, quint64 packNumber,
                                                       bool resolveKeys, bool sendToServer,
                                                       const QString& whereCondition,
                                                       bool forceRetrieveIfDetail,
                                                       bool fillSetModelIfDetail,
                                                       bool forceRetrieveIfNotDetail, bool retrieveAll,
                                                       const QString& callerComponent)
{
    // The caller's choice is dropped and true is passed in its place. rowOf and writeStock see
    // only what _setModel holds, so a record left out of it would look like stock that doesn't
    // exist.
    Q_UNUSED(retrieveAll)
    return NKComponentBase::browseRecordsXML(tableName, packNumber, resolveKeys, sendToServer,
                                             whereCondition, forceRetrieveIfDetail,
                                             fillSetModelIfDetail, forceRetrieveIfNotDetail, true,
                                             callerComponent);
}

void FormItemMovementConsolidated::addSetup()
{
    // Stock records come from movements: "New" opens the first loaded one.
    if (_setModel->rowCount() > 0)
        editFirstSetup();
    else
        NKComponentBase::addSetup();
}

// ---- Requests ---------------------------------------------------------------------------

QVariant FormItemMovementConsolidated::processRequestExec(const QString& request, const QVariant& argument)
{
    if (request == QLatin1String("FLDKey"))
        return keyField;
    if (request == QLatin1String("FLDItem"))
        return QStringLiteral("codItem");
    if (request == QLatin1String("FLDWarehouse"))
        return QStringLiteral("codWarehouse");
    if (request == QLatin1String("FLDQuantity"))
        return quantityField;
    if (request == QLatin1String("FLDCost"))
        return costField;
    if (request == QLatin1String("FLDDate"))
        return dateField;
    if (request == QLatin1String("CurrentCostAndQuantity"))
        return currentCostAndQuantity(argument.toList());
    if (request == QLatin1String("TotalCostAndQuantity"))
        return totalCostAndQuantity(argument.toList());
    // Without a process action an invalid index is passed on, which costAndQuantityOf answers with
    // four empty strings.
    if (request == QLatin1String("LastAddedCostAndQuantity"))
        return costAndQuantityOf(_processAction ? _processAction->lastAppendedIndex() : QModelIndex());
    if (request == QLatin1String("LastEditedCostAndQuantity"))
        return costAndQuantityOf(_processAction ? _processAction->lastEditedIndex() : QModelIndex());
    // An unknown request gets an invalid QVariant; it is not handed on to the base class.
    return QVariant();
}

int FormItemMovementConsolidated::rowOf(const QVariantList& warehouseAndItem) const
{
    // A question without both keys names no record.
    if (warehouseAndItem.size() < 2)
        return -1;
    // Asked once a line of every document that moves stock: the whole
    // table is indexed, not walked.
    if (!_stockRows || !_stockRows->looksIn(_setModel))
        _stockRows = std::make_unique<NKRecordLookup>(_setModel, QList<int>{WarehouseColumn, ItemColumn});
    // The keys must follow the column order given when the lookup was built, warehouse first and
    // then item. Callers treat a negative row as no record.
    return _stockRows->rowOf({warehouseAndItem.at(0).toString(), warehouseAndItem.at(1).toString()});
}

// Divides the total cost by the quantity: 100 for 8 units gives 12.5, then rounded to
// _costDecimals. A quantity of zero skips the division and yields a cost of zero.
QString FormItemMovementConsolidated::unitCost(const QString& cost, const QString& quantity) const
{
    TKDouble unit(0.0);
    const TKDouble onHand(quantity);
    if (onHand != TKDouble(QStringLiteral("0")))
        unit = TKDouble(cost) / onHand;
    return unit.toQString(_costDecimals);
}

QVariantList FormItemMovementConsolidated::currentCostAndQuantity(const QVariantList& argument) const
{
    const int row = rowOf(argument);
    // Two null values mean that no record was found, which a caller can tell apart from a record
    // whose quantity is zero.
    if (row < 0)
        return QVariantList{QVariant(), QVariant()};
    const NKBrowseRecords records(_setModel);
    const QString quantity = records.value(row, QuantityColumn);
    return QVariantList{unitCost(records.value(row, CostColumn), quantity), quantity};
}

QVariantList FormItemMovementConsolidated::totalCostAndQuantity(const QVariantList& argument) const
{
    const int row = rowOf(argument);
    if (row < 0)
        return QVariantList{QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant()};
    const NKBrowseRecords records(_setModel);
    // Unlike currentCostAndQuantity, this gives the total cost undivided, with the record's key
    // and the field names. Callers read by position, so the order must stay, and the answer for no
    // record keeps the same seven places.
    return QVariantList{records.value(row, CostColumn), records.value(row, QuantityColumn),
                        records.value(row, KeyColumn), costField, quantityField, keyField, dateField};
}

QVariantList FormItemMovementConsolidated::costAndQuantityOf(const QModelIndex& index) const
{
    if (!index.isValid())
        return QVariantList{QString(), QString(), QString(), QString()};
    const auto value = [&index](int column) {
        // Reads through the index's own model and row, so the index may point at any column and
        // need not belong to _setModel.
        return index.sibling(index.row(), column).data(NKItemRoles::ValueRole).toString();
    };
    const QString quantity = value(QuantityColumn);
    return QVariantList{unitCost(value(CostColumn), quantity), quantity, value(WarehouseColumn),
                        value(ItemColumn)};
}

// ---- Export -------------------------------------------------------------------------------

void FormItemMovementConsolidated::functionExport()
{
    const QString fileName = NKFilePrompt::saveFileName(this, tr("Archivo a grabar"));
    // An existing file stays as it is unless the user replaces it.
    if (!fileName.isEmpty() && !NKFilePrompt::mayWrite(this, title(), fileName))
        return;
    QFile file(fileName);
    // Truncate empties an existing file on opening, so the question about replacing it has to come
    // first. The empty name is tested before open is tried.
    if (fileName.isEmpty() || !file.open(QIODevice::WriteOnly | QIODevice::Text | QIODevice::Truncate)) {
        warnNotSaved(fileName);
        return;
    }
    QTextStream out(&file);
    out.setCodec("UTF-8");
    writeStock(out);
    out.flush();
    // The stream buffers its text, so a failed write may show only once stream and file are
    // flushed; checking earlier could miss a full disk.
    if (out.status() != QTextStream::Ok || !file.flush())
        warnNotSaved(fileName);
}

void FormItemMovementConsolidated::writeStock(QTextStream& out) const
{
    const NKBrowseRecords records(_setModel);
    for (int row = 0; row < _setModel->rowCount(); ++row) {
        // The column order is the file's format, and no heading line is written. Item 7 shown as
        // Bolt, with cost 100 and quantity 8 in warehouse 3, becomes 7,Bolt,UNID,100,8,3,, where
        // the two closing commas come from the empty last fields.
        const QStringList fields{records.value(row, ItemColumn),
                                 records.text(row, ItemColumn),
                                 QStringLiteral("UNID"),
                                 fixedCost(records.value(row, CostColumn)),
                                 records.value(row, QuantityColumn),
                                 records.value(row, WarehouseColumn),
                                 QString(),
                                 QString()};
        QStringList line;
        // Fields are quoted one by one before joining, so the separating commas stay outside the
        // quotes.
        for (const QString& field : fields)
            line << csvField(field);
        out << line.join(QLatin1Char(',')) << '\n';
    }
}

void FormItemMovementConsolidated::warnNotSaved(const QString& fileName)
{
    QMessageBox warning(QMessageBox::Warning, title(), tr("No se pudo guardar archivo '%1'").arg(fileName),
                        QMessageBox::Cancel, this);
    warning.setStyleSheet(messageStyle);
    // Blocks until the user closes the box, so functionExport returns only after that.
    warning.exec();
}
