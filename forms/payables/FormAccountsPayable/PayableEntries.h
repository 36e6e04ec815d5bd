#ifndef PAYABLEENTRIES_H
#define PAYABLEENTRIES_H

#include "TKDouble.h"

#include <QCoreApplication>
#include <QDate>
#include <QString>

#include <functional>

class NKAccountEntryGenerator;
class NKComponentBase;
class QStandardItemModel;

// The accounting entries of an account payable, filled into the entry forms
// for the payable's save to take: the entry of a new payable (its expense
// accounts and taxes debited, its concept's account and retentions
// credited), the pending-VAT entry of a payable whose later documents are
// posted, and the entry of paying a payable at once from petty cash. Every
// amount is converted into the accounting currency. An account the
// configuration does not name stops the entry, the user told which.
class PayableEntries
{
    Q_DECLARE_TR_FUNCTIONS(PayableEntries)

public:
    // The payable as the entries read it.
    struct Payable
    {
        QString documentNumber;
        QDate date;
        QString exchangeRate;
        int context = 0;
        QString concept;
        QString creditor;
        QString description;
        QString total;
        QString retentions;
        QString adjustment;
        // The payable's key, or its local id while it is inserted.
        QString originKey;
        // The lines of one common invoice: the sum of their amounts, the
        // invoice's discount and the row of the last of them (-1: none).
        TKDouble commonInvoiceTotal{0.0};
        TKDouble commonInvoiceDiscount{0.0};
        int lastCommonInvoiceRow = -1;
    };

    // An amount of the payable's currency in the accounting currency; false
    // when there is no rate to convert it.
    using Convert = std::function<bool(const QString& amount, TKDouble* converted)>;

    static constexpr int payableEntryType = 2;
    static constexpr int postingEntryType = 4;

    PayableEntries(NKComponentBase& payable, Convert toAccounting);

    // The description the payable's entries and documents carry.
    static QString description(const Payable& payable);
    // Whether the entry form holds a new entry that this payable's entry of
    // that type prepared for the record originKey names.
    bool holdsOwnEntry(int type, const QString& originForm, const QString& originKey) const;

    // The entry of a new payable; lines: the expense lines' model (its last
    // row their totals), retentions: the retention lines' (null when not
    // loaded). Rewrites the discount share of the common invoice's lines.
    bool fillPayableEntry(const Payable& payable, QStandardItemModel& lines, const QStandardItemModel* retentions);
    // The VAT of the posted later documents, whose gross total is
    // laterTotal, and the expense concept whose account gives it where
    // the expense carried it; false when it could not be converted.
    bool postingVat(const QString& laterTotal, const QStandardItemModel& lines, TKDouble* vat,
                    QString* creditConcept) const;
    // The entry moving that VAT out of the pending-VAT account (or the
    // expense's) into the VAT account, dated on the posting date.
    bool fillPostingEntry(const Payable& payable, const QDate& postingDate, const TKDouble& vat,
                          const QString& creditConcept);
    // The entry of paying the payable at once from petty cash, for a payment
    // saved with it.
    bool fillPaymentEntry(const Payable& payable);

private:
    struct Account
    {
        QString key;
        QString name;
    };
    // The account of a two-element answer; false, the user told, when the
    // answer names none.
    bool account(const QVariant& answer, const QString& what, Account* found) const;
    bool account(const QString& keyRequest, const QString& nameRequest, const QString& what, Account* found) const;
    bool begin(NKAccountEntryGenerator& entry, const Payable& payable, int type, const QDate& date,
               const QString& documentNumber, const QString& originForm, const QString& originKey);
    bool convert(const QString& amount, TKDouble* converted) const;
    QString ask(const QString& form, const char* request, const QVariant& argument = QVariant()) const;
    void spreadCommonDiscount(const Payable& payable, QStandardItemModel& lines) const;
    bool addRetentionLines(NKAccountEntryGenerator& entry, const QStandardItemModel& retentions, int digits);

    NKComponentBase& _payable;
    Convert _toAccounting;
};

#endif // PAYABLEENTRIES_H
