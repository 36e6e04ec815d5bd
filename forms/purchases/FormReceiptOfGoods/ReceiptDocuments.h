#ifndef RECEIPTDOCUMENTS_H
#define RECEIPTDOCUMENTS_H

#include "NKAccountEntryGenerator.h"
#include "NKGeneratedDocument.h"
#include "NKGeneratedEntry.h"
#include "NKGeneratedMovement.h"

#include <QCoreApplication>
#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>

class NKComponentBase;
class TKDouble;

// The documents a receipt of goods books in its own save, in the order
// its request carries them: the invoice in the purchases ledger, the
// supplier's account payable with its retentions, the stock entry of the
// goods, the receipt's accounting entry and, for a receipt paid at once
// from petty cash, the cash payment with its own entry. Each is filled
// into its form as a user would fill it and taken into the receipt's
// request; one its checks refuse is shown to the user, and the next Accept
// takes it as he left it. A save repeated after a refusal takes every
// document once, filled anew only when the receipt changed meanwhile; the
// two entries of a cash receipt are kept each on its own.
class ReceiptDocuments
{
    Q_DECLARE_TR_FUNCTIONS(ReceiptDocuments)

public:
    // An amount of the receipt's currency in the other currency.
    using Converter = std::function<QString(const QString& from, const QString& to, const QString& amount)>;

    // What the documents copy of the receipt.
    struct Receipt {
        QString number;
        QDate date;
        QString supplier;
        QString supplierName;
        QString description;
        QString currency;
        QString exchangeRate;
        QString documentType;
        QString documentTypeName;
        QString warehouse;
        QString order;
        QString gross;
        QString net;
        QString retentions;
        // The adjustment as typed; only a document with retentions has one.
        QString adjustment;
        QString exempt;
        QString earlyPayment;
        bool banking = false;
        QString contract;
        bool cash = false;
        QString pettyCash;
        // The receipt owes the supplier itself: its order made no payable.
        bool createsDocuments = false;
        int context = 0;

        // "ROG--" and the number: the documents' number.
        QString documentNumber() const;
        bool hasRetentions() const;
    };

    ReceiptDocuments(NKComponentBase& receipt, Converter convert);

    // Whether the concepts the receipt's movements go under are stored (the
    // stock's, and the box's when it is paid in cash), asked before anything
    // is filled; false, with the user told which is missing, otherwise.
    bool conceptsPresent(const Receipt& receipt) const;

    // The ledger's invoice (an invoice with something to pay), the payable
    // and the retention records; false when one was held for the user or
    // could not be made.
    bool appendInvoiceAndPayable(const Receipt& receipt, bool regenerate);
    // The stock entry of the receipt's lines.
    bool appendMovement(const Receipt& receipt, bool regenerate);
    // The receipt's entry, its link when paid in cash, and the order used.
    bool appendEntry(const Receipt& receipt, bool regenerate);
    // The cash payment and its entry with its link.
    bool appendCashPayment(const Receipt& receipt, bool regenerate);
    // A new receipt: nothing of an earlier one is taken again.
    void forget();
    // The user dropped the invoice held for him (its cancel button): its
    // window closes and the next Accept fills it anew.
    void dropInvoice();

    // The ledger's tax credit of the gross total in the accounting currency.
    QString taxCredit(const Receipt& receipt) const;
    // The entries' lines, top to bottom, with the names of their accounts.
    QList<NKAccountEntryGenerator::Line> entryLines(const Receipt& receipt, QStringList* labels) const;
    QList<NKAccountEntryGenerator::Line> paymentEntryLines(const Receipt& receipt, QStringList* labels) const;
    // The stock movement's lines from the receipt's lines.
    QList<NKGeneratedMovement::Line> movementLines() const;

private:
    bool appendInvoice(const Receipt& receipt, bool regenerate);
    bool fillInvoice(NKComponentBase& ledger, const Receipt& receipt);
    NKComponentBase* ledger() const;
    // While the user completes the invoice held for him, it must lie in
    // the receipt's period and offers its cancel button; the review ends
    // when it joins a save or is dropped.
    void reviewInvoice(NKComponentBase& ledger, const Receipt& receipt);
    void endInvoiceReview(NKComponentBase& ledger);
    bool fillPayable(NKComponentBase& payable, const Receipt& receipt);
    bool appendRetentions(const Receipt& receipt);
    NKGeneratedMovement::Movement movementOf(const Receipt& receipt) const;
    bool fillEntry(NKAccountEntryGenerator& entry, const Receipt& receipt, bool payment);
    QString ask(const QString& form, const QString& request, const QVariant& argument = QVariant()) const;
    QStringList askList(const QString& form, const QString& request, const QVariant& argument = QVariant()) const;
    QString accountingCurrency() const;
    TKDouble converted(const Receipt& receipt, const QString& amount) const;
    QString originKey() const;
    QString description(const Receipt& receipt) const;
    QString orderUpdate(const Receipt& receipt) const;

    NKComponentBase& _receipt;
    Converter _convert;
    NKGeneratedDocument _invoice;
    NKGeneratedDocument _payable;
    NKGeneratedMovement _movement;
    NKGeneratedEntry _entry;
    NKGeneratedEntry _paymentEntry;
};

#endif // RECEIPTDOCUMENTS_H
