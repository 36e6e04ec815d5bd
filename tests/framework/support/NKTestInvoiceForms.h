#ifndef NKTESTINVOICEFORMS_H
#define NKTESTINVOICEFORMS_H

#include "NKTestLineForm.h"
#include "NKTestRecordForm.h"

#include <QPointer>

class NKTestMainWindow;

// An invoice form and its line form on a test host, their columns described
// as the server would describe them. build() constructs them as opening the
// invoice would: the lines first, then the invoice around them.
class NKTestInvoiceForms
{
public:
    static const QString invoiceName;
    static const QString linesName;

    explicit NKTestInvoiceForms(NKTestMainWindow& host,
                                int invoiceType = NKComponentBase::Transaction);
    ~NKTestInvoiceForms();
    NKTestInvoiceForms(const NKTestInvoiceForms&) = delete;
    NKTestInvoiceForms& operator=(const NKTestInvoiceForms&) = delete;

    // Columns: codInvoice, fldNumber, fldCustomerName, fldAmount, fldDate,
    // fldTime, fldCopies, fldPaid, codAccount, codCurrency, txtNotes,
    // codVoucher.
    static QList<NKTestColumn> invoiceColumns();
    // Columns: codInvoiceLine, codInvoice, codItem, fldDescription, fldQuantity.
    static QList<NKTestColumn> lineColumns();

    NKTestRecordForm* invoice() const { return _invoice; }
    NKTestLineForm* lines() const { return _lines; }
    void build();

    template <class Widget>
    Widget* field(const QString& name) const
    {
        return _invoice->findChild<Widget*>(name);
    }

private:
    QPointer<NKTestRecordForm> _invoice;
    QPointer<NKTestLineForm> _lines;
};

#endif // NKTESTINVOICEFORMS_H
