#ifndef PURCHASEORDERDOCUMENTS_H
#define PURCHASEORDERDOCUMENTS_H

#include "NKAccountEntryGenerator.h"
#include "NKGeneratedDocument.h"

#include <QCoreApplication>
#include <QDate>
#include <QString>
#include <functional>

class NKComponentBase;
class TKDouble;

// The documents a purchase order that generates its payable books in its
// own save: the invoice expected in the purchases ledger (an invoice
// order only), the supplier's account payable with its expense line, and
// the accounting entry that puts the goods in transit against the payable.
// They are filled into their forms as a user would fill them and taken
// into the order's request. A freshly filled invoice is shown to the user
// first; the next Accept takes it as he left it. A save repeated after a
// refusal takes every document again once, filled anew only when the
// order changed meanwhile.
class PurchaseOrderDocuments
{
    Q_DECLARE_TR_FUNCTIONS(PurchaseOrderDocuments)

public:
    // An amount of the order's currency in the other currency.
    using Converter = std::function<QString(const QString& from, const QString& to, const QString& amount)>;

    // What the documents copy of the order.
    struct Order {
        QString number;
        QDate date;
        QString supplier;
        QString supplierName;
        QString description;
        QString currency;
        QString exchangeRate;
        QString documentType;
        QString documentTypeName;
        QString gross;
        QString net;
        bool promotional = false;
        bool banking = false;
        QString contract;
        int context = 0;

        // "PCO--" and the number: the documents' number.
        QString documentNumber() const;
    };
    static QString invoiceType();
    static QString pendingInvoiceType();

    PurchaseOrderDocuments(NKComponentBase& order, Converter convert);

    // The ledger's invoice, when the order expects one, then the payable;
    // false when one was held for the user or could not be made, and the
    // order's save must wait.
    bool appendInvoiceAndPayable(const Order& order, bool regenerate);
    // The entry; false when it was refused (it is then shown).
    bool appendEntry(const Order& order, bool regenerate);

    // The ledger's values of the order's invoice.
    struct InvoiceAmounts {
        QString net;
        QString taxCredit;
        QString discount;
    };
    InvoiceAmounts invoiceAmounts(const Order& order) const;
    // The entry's lines, top to bottom.
    QList<NKAccountEntryGenerator::Line> entryLines(const Order& order, QStringList* labels) const;

private:
    bool fillInvoice(NKComponentBase& ledger, const Order& order);
    bool fillPayable(NKComponentBase& payable, const Order& order);
    void fillEntry(const Order& order);
    QString ask(const QString& form, const QString& request) const;
    QString accountingCurrency() const;
    QString originKey() const;
    QString description(const Order& order) const;

    NKComponentBase& _order;
    Converter _convert;
    NKGeneratedDocument _invoice;
    NKGeneratedDocument _payable;
    // The entry in its form was filled for another state of the order.
    bool _entryStale = true;
};

#endif // PURCHASEORDERDOCUMENTS_H
