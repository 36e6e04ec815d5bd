/*
 * Turns a Payable into a new record of the payable form and rows of its lines form, ready for the
 * generating form's save. fill() waits for both forms, gathers the header by column name in an
 * NKGeneratedRecord and hands it over, then empties the grid and has addLine() write the lines one
 * by one. The header goes in before the lines, and the lines' total is switched off from before
 * the old rows go until the last new one is written. When fill() returns false, neither header
 * values nor lines have been written.
 */
#include "NKGeneratedPayable.h"

#include "NKComponentBase.h"
#include "NKGeneratedRecord.h"
#include "NKGridCell.h"
#include "NKItemRoles.h"
#include "NKRecordModifiers.h"

#include <QPointer>
#include <QStandardItemModel>

namespace {

const QString dateFormat = QStringLiteral("yyyy-MM-dd");
const QString no = QStringLiteral("0");
// Also the mark that lastLine() looks for in the NotSavedRole of a row's first cell.
const QString yes = QStringLiteral("1");
// A payable of no production period.
const QDate noProductionPeriod(2000, 1, 1);

} // namespace

QString NKGeneratedPayable::payableForm()
{
    return QStringLiteral("FormAccountsPayable");
}

QString NKGeneratedPayable::linesForm()
{
    return QStringLiteral("FormAccountsPayableDetail");
}

bool NKGeneratedPayable::fill(NKComponentBase& generator, NKComponentBase& payable, const Payable& record)
{
    const QPointer<NKComponentBase> lines = generator.requiredComponent(linesForm());
    if (!lines)
        return false;
    // activate() and the waits may let a form be destroyed meanwhile; a guarded pointer turns null
    // then, where the plain reference would dangle.
    const QPointer<NKComponentBase> form(&payable);
    // A new payable, its lines down to their totals row.
    payable.activate();
    if (!form || !lines || !generator.waitComponentPartInit(form) || !generator.waitComponentPartInit(lines))
        return false;
    payable.processRequestExec(QStringLiteral("SetAutomaticBrowse"), false);
    const QString date = record.date.toString(dateFormat);
    // Dates not given are settled here: a record of 5 March 2024 without a payment date carries
    // "2024-03-05" in both date columns.
    const QDate paymentDate = record.paymentDate.isValid() ? record.paymentDate : record.date;
    const QDate productionPeriod = record.productionPeriod.isValid() ? record.productionPeriod : noProductionPeriod;
    NKGeneratedRecord header(payable);
    header.set(QStringLiteral("fldDocumentNumber"), record.documentNumber);
    header.set(QStringLiteral("fldDate"), date);
    header.set(QStringLiteral("fldPaymentDate"), paymentDate.toString(dateFormat));
    header.set(QStringLiteral("codConcept"), record.concept);
    header.set(QStringLiteral("codSupplier"), record.supplier);
    header.set(QStringLiteral("codEmployee"), record.employee);
    header.set(QStringLiteral("codCurrency"), record.currency);
    header.set(QStringLiteral("codExchangeRate"), record.exchangeRate);
    header.set(QStringLiteral("fldTotal"), record.total);
    // With a total of "150.00", an unpaid payable starts with the balance "150.00" and a paid one
    // with "0"; fldTotal is "150.00" either way.
    header.set(QStringLiteral("fldBalance"), record.paid ? QStringLiteral("0") : record.total);
    header.set(QStringLiteral("fldParentComponent"), record.originForm);
    header.set(QStringLiteral("cosComponentKey"), record.originKey);
    header.set(QStringLiteral("fldIsPayed"), record.paid ? yes : no);
    header.set(QStringLiteral("codProductionProjection"), record.productionProjection);
    header.set(QStringLiteral("fldBanking"), record.banking ? yes : no);
    header.set(QStringLiteral("fldContract"), record.contract);
    header.set(QStringLiteral("fldProductionPeriod"), productionPeriod.toString(dateFormat));
    header.set(QStringLiteral("txtDescription"), record.description);
    // Until here the values were only gathered; this puts them into the form. A column the form
    // lacks is logged and does not make fill() fail.
    header.addTo(NKRecordModifiers::inContext(record.context));
    payable.processRequestExec(QStringLiteral("SetDescription"), record.description);

    // The payable owes its own total (the gross less what is retained, say),
    // not the sum its lines give.
    lines->processRequestExec(QStringLiteral("ChangeTotal"), false);
    QStandardItemModel* model = lines->componentObjectModel();
    // Of four rows, rows 0 to 2 go and the totals row, row 3, stays. With one row or none there is
    // nothing to remove.
    if (model->rowCount() > 1)
        model->removeRows(0, model->rowCount() - 1);
    for (const Line& line : record.lines)
        addLine(*lines, line);
    lines->processRequestExec(QStringLiteral("ChangeTotal"), true);
    return true;
}

void NKGeneratedPayable::addLine(NKComponentBase& lines, const Line& line)
{
    lines.appendRow();
    QStandardItemModel* model = lines.componentObjectModel();
    // The row just added need not be the grid's last, since the totals row can stand below it, so
    // the row to write is looked up.
    const int row = lastLine(*model);
    if (row < 0)
        return;
    struct Cell
    {
        QString field;
        QString value;
        QString display;
    };
    const QList<Cell> cells{{QStringLiteral("codExpensesConcept"), line.concept, line.conceptLabel},
                            {QStringLiteral("codDocumentType"), line.documentType, QString()},
                            {QStringLiteral("codItem"), line.item, QString()},
                            {QStringLiteral("fldAmount"), line.amount, QString()}};
    // The amount goes last: the lines' total follows it.
    for (const Cell& cell : cells) {
        const int column = lines.headerFieldsMap(cell.field);
        // Column 0 is also the answer for an unknown field, so it counts as missing. Only this
        // cell is skipped; the line keeps its others.
        if (column <= 0) {
            emit lines.addLogEntry(tr("Las líneas de la cuenta por pagar no tienen la columna '%1'").arg(cell.field),
                                   NKComponentBase::FaultMessage);
            continue;
        }
        // An empty value leaves the cell as appendRow() made it.
        if (!cell.value.isEmpty())
            NKGridCell::write(model, row, column, cell.value, cell.display);
    }
}

int NKGeneratedPayable::lastLine(const QStandardItemModel& model)
{
    // Searched from the bottom: in a grid of two lines and a totals row, row 2 carries the mark
    // and row 1 is the answer. A row without a first item counts as a line.
    for (int row = model.rowCount() - 1; row >= 0; --row) {
        const QStandardItem* first = model.item(row, 0);
        if (!first || first->data(NKItemRoles::NotSavedRole).toString() != yes)
            return row;
    }
    return -1;
}
