#ifndef NKBANKTAX_H
#define NKBANKTAX_H

#include "DolvanClientBaseObjectsGlobal.h"
#include "NKColumnRecord.h"
#include "NKTreasuryDocument.h"

#include <QCoreApplication>
#include <QDate>
#include <QString>
#include <QStringList>

class NKComponentBase;
class NKComponentBaseEmbedded;

// The bank tax on a transaction (ITF) that a document moving money through
// a bank account in a currency other than the one keyed "1" bears, at the
// treasury's percentage. The document's save carries the records that
// account for it, in one request with the document itself:
// - the tax payable to the bank's company, already paid, with its expense
//   line, its entry and the link of the payable to that entry;
// - the bank movement that takes the tax out of the account, the lowering
//   of the account's balance, the payment settling the payable, with its
//   line, the link of the movement to the payment, the payment's entry and
//   the link of the payment to its entry.
// Records are written by column name; records of the same request are
// named by local ids, each naming the record of its table inserted last,
// so the document writes its own links to records of those tables (its
// entry, its movement) before the tax's records are appended.
//
//     NKBankTax tax(*this);                               // in the post-commit
//     const NKBankTax::Settings settings = tax.settings();
//     NKBankTax::Document document;  ... its values ...
//     if (!tax.appendPayable(document, settings, transactionXml())
//         || !tax.appendPayment(document, settings, transactionXml()))
//         ... refuse the save: the user was told why
class DOLVAN_FRAMEWORK_EXPORT NKBankTax
{
    Q_DECLARE_TR_FUNCTIONS(NKBankTax)

public:
    // The treasury's settings of the tax.
    struct Settings
    {
        // The percentage as the treasury answers it; empty reads as 0.
        QString percent;
        // The payables concept owed, the expense concept charged.
        QString concept;
        QString application;
    };

    // The document that bears the tax.
    struct Document
    {
        QDate date;
        QString bank;
        QString bankAccount;
        QString currency;
        QString exchangeRate;
        // The amount the tax is charged on, in the document's currency.
        QString total;
        // The decimals of the payable's amount and of the entries.
        int decimals = 2;
        // The context modifier of every record.
        int context = 0;
        // The tax payable: its document number ("BNK--2021-03-15",
        // "PAY--12"), the document that generates it (its form and its
        // key or local id, naming it where the payable is inserted), its
        // description, its entry's document number (empty: the payable's
        // own) and its entry's description.
        QString payableNumber;
        QString originForm;
        QString originKey;
        QString payableDescription;
        QString payableEntryNumber;
        QString payableEntryDescription;
        // The tax payment: its document number, the record it names as its
        // origin (a local id resolves where the payment is inserted, after
        // the tax movement), its description (also the tax movement's) and
        // its entry's document number and description.
        QString paymentNumber = QStringLiteral("BNK--");
        QString paymentOriginForm;
        QString paymentOriginKey;
        QString paymentDescription;
        QString paymentEntryNumber = QStringLiteral("PAY--");
        QString paymentEntryDescription;
        // The form the tax movement names as its origin.
        QString movementOriginForm = QStringLiteral("FormPayment");
        // The document's exchange-rate page: the entries take the tax into
        // the accounting currency at its rate. Null: the amount unchanged.
        NKComponentBaseEmbedded* rates = nullptr;
    };

    // One record's columns by name and their values as a request carries
    // them.
    using Record = NKColumnRecord;

    // What the tax takes of a collection or a payment: its date, bank
    // account, currency, rate, amount, context and origin, the decimals and
    // the exchange-rate page of its form, and the user's own description on
    // the tax's payment and its entry; the payable's number and texts are
    // the form's to add.
    static Document document(const NKTreasuryDocument::Source& source, int decimals, NKComponentBaseEmbedded* rates,
                             const QString& typedDescription);

    static QString treasuryForm();
    static QString payableForm();
    static QString payableLinesForm();
    static QString paymentForm();
    static QString paymentLinesForm();
    static QString movementForm();

    // Whether a percentage bears a payable (above 0) and a payment (above
    // 0.0001) in that currency: never in the currency "1".
    static bool chargesPayable(const QString& percent, const QString& currency);
    static bool chargesPayment(const QString& percent, const QString& currency);
    // The tax of the total: the payable's, at the decimals given (rounded,
    // no trailing zeros), and the payment's, unrounded (10 decimals).
    // Empty when the total or the percentage is no number.
    static QString payableAmount(const QString& total, const QString& percent, int decimals);
    static QString paymentAmount(const QString& total, const QString& percent);

    // The records, for the amount given (payableAmount or paymentAmount)
    // and the keys of the bank's company and of the concepts.
    static Record payable(const Document& document, const Settings& settings, const QString& company,
                          const QString& amount);
    static Record payableLine(const Settings& settings, const QString& amount);
    static Record movement(const Document& document, const QString& amount);
    static Record payment(const Document& document, const QString& company);
    static Record paymentLine(const QString& amount);
    // The petty-cash movement's record, its keys given as whole numbers
    // (an empty one travels as NULL); its origin's key, when not empty, is
    // a key or a local id.
    static Record pettyCashMovement(const NKTreasuryDocument::PettyCashMovement& movement);
    // The description of a record as it travels.
    static QString descriptionValue(const QString& text);

    // The insert of a record through its form, not sent.
    static QString insert(NKComponentBase& form, const Record& record, int context);
    // The update naming the payment inserted last in the same request as
    // the origin of the movement inserted last, whose key column is given.
    static QString movementPaidBy(NKComponentBase& movements, const QString& keyColumn);
    // The update linking the payment inserted last in the same request to
    // the entry inserted last.
    static QString paymentEntryLink(NKComponentBase& payments);

    explicit NKBankTax(NKComponentBase& generator);

    // The treasury's settings, asked now.
    Settings settings() const;

    // Appends the payable, its line, its entry and the payable's link to
    // the entry. True when the tax bears no payable (nothing appended) or
    // when everything was appended; false, the user told why, when a form,
    // an account or a key is missing or the entry was refused: the
    // document's save must not go then.
    bool appendPayable(const Document& document, const Settings& settings, QString& transaction);
    // Appends the tax movement, the balance change, the payment with its
    // line, the movement's link to the payment, the payment's entry and the
    // payment's link to it; true and nothing appended when the tax bears no
    // payment. Run after appendPayable, whose payable it settles.
    bool appendPayment(const Document& document, const Settings& settings, QString& transaction);

private:
    // The form, loaded; null (the user told) when it is not.
    NKComponentBase* required(const QString& name) const;
    // Tells the user; answers false.
    bool refuse(const QString& message) const;
    // Whether each text is a key a request may carry; the user told of the
    // first that is not.
    bool keysValid(const QList<QPair<QString, QString>>& keys) const;
    // The bank's company, which the tax is owed and paid to: as the bank's
    // form holds it, or read from the server when the form has not loaded
    // the bank's record (only a key field opened it); empty when neither
    // knows one.
    QString company(const Document& document) const;
    QString storedCompany(NKComponentBase& bank, const QString& key) const;
    // The account of a concept ("ConceptAccount"), of a bank account
    // ("Account"): empty when the answer holds none.
    QString answeredAccount(const QString& form, const QString& request, const QString& key) const;
    // The amount in the accounting currency at the document's rate, at its
    // decimals; empty when it cannot be converted.
    QString entryAmount(const Document& document, const QString& amount) const;
    // An entry of two lines, the first written on top.
    struct EntryLine
    {
        QString account;
        QString debit;
        QString credit;
    };
    bool appendEntry(const Document& document, const QString& number, const QString& originForm,
                     const QString& originKey, const QString& description, const EntryLine& top,
                     const EntryLine& bottom, QString& transaction) const;

    NKComponentBase& _generator;
};

#endif // NKBANKTAX_H
