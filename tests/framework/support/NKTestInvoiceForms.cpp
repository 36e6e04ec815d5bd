/*
 * Creates an invoice form and its line form, registers both with a test host and gives them their
 * column descriptions, all in the constructor. The forms are still unbuilt then, so a test can set
 * hooks and values on them before it calls build(). The column lists are static and put together
 * afresh on each call, so a test can also take one as a starting point and change its copy. The
 * host only registers the two forms; this object deletes them.
 */
#include "NKTestInvoiceForms.h"

#include "NKTestMainWindow.h"

// The invoice's name also serves as the line form's master name, which is what files the lines
// under the invoice in the host's list of details.
const QString NKTestInvoiceForms::invoiceName = QStringLiteral("FormTestInvoice");
const QString NKTestInvoiceForms::linesName = QStringLiteral("FormTestInvoiceLine");

namespace {

// Fills six of the description's eight fields; nullText stays "TRUE" and regExp stays empty. The
// fldAmount column, for example, gets type "DECIMAL", modifier "12,2", default "0.00" and format
// "4". A caller that needs another nullText sets it on the finished list.
NKTestColumn column(const QString& fieldName, const QString& alias, const QString& type,
                    const QString& modifier = QString(), const QString& defaultText = QString(),
                    const QString& format = QStringLiteral("1"))
{
    NKTestColumn described;
    described.fieldName = fieldName;
    described.alias = alias;
    described.type = type;
    described.modifier = modifier;
    described.defaultText = defaultText;
    described.format = format;
    return described;
}

} // namespace

NKTestInvoiceForms::NKTestInvoiceForms(NKTestMainWindow& host, int invoiceType)
    : _invoice(new NKTestRecordForm(invoiceName, invoiceType, QStringLiteral("tstInvoice")))
    , _lines(new NKTestLineForm(linesName, QStringLiteral("tstInvoiceLine"), invoiceName))
{
    // The casts give both pointers one type, without which the braced list could not be looped
    // over.
    for (NKTestHookedForm* form : {static_cast<NKTestHookedForm*>(_invoice),
                                   static_cast<NKTestHookedForm*>(_lines)}) {
        form->setAutomaticBrowse(false);
        host.addComponent(form);
    }
    _invoice->defineColumns(invoiceColumns());
    _lines->defineColumns(lineColumns());
}

NKTestInvoiceForms::~NKTestInvoiceForms()
{
    // The line form becomes a child of the invoice once it is built.
    delete _invoice;
    // After the invoice has deleted the lines as its child, this QPointer is null and the delete
    // does nothing. When the forms were never built, the line form is still alive and is deleted
    // here.
    delete _lines;
}

QList<NKTestColumn> NKTestInvoiceForms::invoiceColumns()
{
    QList<NKTestColumn> columns = {
        column(QStringLiteral("codInvoice"), QStringLiteral("Código"),
               QStringLiteral("INTEGER"), QStringLiteral("UNSIGNED")),
        column(QStringLiteral("fldNumber"), QStringLiteral("Número"), QStringLiteral("VARCHAR"),
               QStringLiteral("20"), QStringLiteral("''")),
        column(QStringLiteral("fldCustomerName"), QStringLiteral("Cliente"),
               QStringLiteral("VARCHAR"), QStringLiteral("45"), QStringLiteral("''"),
               QStringLiteral("3")),
        column(QStringLiteral("fldAmount"), QStringLiteral("Importe"), QStringLiteral("DECIMAL"),
               QStringLiteral("12,2"), QStringLiteral("0.00"), QStringLiteral("4")),
        column(QStringLiteral("fldDate"), QStringLiteral("Fecha"), QStringLiteral("DATE"),
               QString(), QStringLiteral("2024-02-29"), QStringLiteral("8")),
        column(QStringLiteral("fldTime"), QStringLiteral("Hora"), QStringLiteral("TIME"),
               QString(), QStringLiteral("08:30:00"), QStringLiteral("8")),
        column(QStringLiteral("fldCopies"), QStringLiteral("Copias"), QStringLiteral("INTEGER"),
               QString(), QStringLiteral("2"), QStringLiteral("6")),
        column(QStringLiteral("fldPaid"), QStringLiteral("Pagada"), QStringLiteral("TINYINT"),
               QString(), QStringLiteral("1"), QStringLiteral("12")),
        column(QStringLiteral("codAccount"), QStringLiteral("Cuenta"), QStringLiteral("INTEGER"),
               QStringLiteral("UNSIGNED"), QStringLiteral("NULL")),
        column(QStringLiteral("codCurrency"), QStringLiteral("Moneda"),
               QStringLiteral("INTEGER"), QStringLiteral("UNSIGNED"), QStringLiteral("1")),
        column(QStringLiteral("txtNotes"), QStringLiteral("Notas"), QStringLiteral("TEXT"),
               QStringLiteral("200"), QStringLiteral("''"), QStringLiteral("5")),
        column(QStringLiteral("codVoucher"), QStringLiteral("Comprobante"),
               QStringLiteral("INTEGER"), QStringLiteral("UNSIGNED"), QStringLiteral("NULL")),
    };
    // These two are picked by position, counted from zero: 1 is fldNumber and 8 is codAccount. A
    // column inserted before them shifts the positions, so the indexes must move with it.
    columns[1].nullText = QStringLiteral("FALSE");
    columns[8].nullText = QStringLiteral("FALSE");
    return columns;
}

// The codInvoice column carries the same field name as the first column of the invoice.
QList<NKTestColumn> NKTestInvoiceForms::lineColumns()
{
    QList<NKTestColumn> columns = {
        column(QStringLiteral("codInvoiceLine"), QStringLiteral("Código"),
               QStringLiteral("INTEGER"), QStringLiteral("UNSIGNED")),
        column(QStringLiteral("codInvoice"), QStringLiteral("Factura"),
               QStringLiteral("INTEGER"), QStringLiteral("UNSIGNED"), QStringLiteral("NULL")),
        column(QStringLiteral("codItem"), QStringLiteral("Artículo"), QStringLiteral("INTEGER"),
               QStringLiteral("UNSIGNED"), QStringLiteral("NULL")),
        column(QStringLiteral("fldDescription"), QStringLiteral("Descripción"),
               QStringLiteral("VARCHAR"), QStringLiteral("60"), QStringLiteral("''"),
               QStringLiteral("3")),
        column(QStringLiteral("fldQuantity"), QStringLiteral("Cantidad"),
               QStringLiteral("INTEGER"), QStringLiteral("UNSIGNED"), QStringLiteral("1"),
               QStringLiteral("6")),
    };
    // Position 2 is codItem, the one line column whose nullText is not "TRUE".
    columns[2].nullText = QStringLiteral("FALSE");
    return columns;
}

// Each form goes through both calls before the next one starts, so the line form is complete when
// the invoice begins its own construction.
void NKTestInvoiceForms::build()
{
    for (NKTestHookedForm* form : {static_cast<NKTestHookedForm*>(_lines),
                                   static_cast<NKTestHookedForm*>(_invoice)}) {
        form->activateInit();
        form->createUI();
    }
}
