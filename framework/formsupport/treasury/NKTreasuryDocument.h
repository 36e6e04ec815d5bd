#ifndef NKTREASURYDOCUMENT_H
#define NKTREASURYDOCUMENT_H

#include "DolvanClientBaseObjectsGlobal.h"
#include "NKGeneratedDocument.h"

#include <QCoreApplication>
#include <QDate>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>

class DKForeignComponent;
class NKComponentBase;

// The treasury records that a document generates inside its own save: the
// receivable a sale on credit, an order or a received discount note leaves
// open, and, kind by kind, the petty-cash and bank movements and the checks
// through which the money of a sale or a collection comes in or goes out.
// Each record is put into its own form as a user would fill it: the form
// driven (its automatic browse off, the document booking the entry), the
// values written by column name (NKGeneratedRecord), the requests that
// complete it (its concepts, its description); then its save fragment joins
// the document's request, or the record is held for the user when its
// checks refuse it (NKGeneratedDocument). The document's next Accept takes
// the record again as it stands, or fills it anew when the document
// changed, so a retried save sends it once.
//
//     NKTreasuryDocument _treasury{*this};            // a member
//     NKTreasuryDocument::Receivable receivable;      // in the post-commit
//     receivable.documentNumber = ...;
//     if (!_treasury.append(changed, receivable)) ...  // held: veto the save
//
// The document keeps one for as long as it lives, whatever kinds it makes.
class DOLVAN_FRAMEWORK_EXPORT NKTreasuryDocument
{
    Q_DECLARE_TR_FUNCTIONS(NKTreasuryDocument)

public:
    // A receivable (FormAccountsReceivable): what a debtor owes under a
    // receivable concept (the account debited) and an income concept (the
    // account credited). It is created owing its whole total, not paid.
    struct Receivable
    {
        QString documentNumber;
        QDate date;
        // When it falls due; the date when not given.
        QDate collectionDate;
        QString concept;
        QString incomeConcept;
        // The debtor: a company or an employee, never both.
        QString client;
        QString employee;
        QString currency;
        QString exchangeRate;
        QString total;
        // The generating form, and its record: its local id when the record
        // is inserted in the same save.
        QString originForm;
        QString originKey;
        // Whether it is collected through a bank, under which contract ("0"
        // for none).
        bool banking = false;
        QString contract = QStringLiteral("0");
        QString description;
        // The record context, the fifth modifier.
        int context = 0;
    };

    // A petty-cash movement (FormPettyCashMovement): cash that comes into a
    // box ("1"), leaves it ("2") or passes to another box ("3"), under a
    // concept of that kind. The generator books the entry: the movement
    // brings its record and the box's balance.
    struct PettyCashMovement
    {
        QDate date;
        QString pettyCash;
        // The box a transfer goes to; empty otherwise.
        QString destinyPettyCash;
        QString currency;
        QString type;
        QString concept;
        QString total;
        QString exchangeRate;
        // The generating form, and its record: its local id when the record
        // is inserted in the same save.
        QString originForm;
        QString originKey;
        QString description;
        // The record modifiers of the movement.
        QList<int> modifiers;
    };

    // A check (FormCheck) in the status given: one the company issues from
    // one of its bank accounts to a company or an employee, or one it
    // receives from them (its bank and number are then the drawer's, for
    // the user to complete).
    struct Check
    {
        QDate date;
        QString bank;
        QString bankAccount;
        // The other side: a company or an employee, and the name the check
        // is made out to (issued) or drawn by (received).
        QString company;
        QString employee;
        QString payeeName;
        bool received = false;
        // The drawer's own account number, as a received check names it;
        // empty leaves it to the user.
        QString drawerAccount;
        QString currency;
        QString total;
        QString status;
        QString originForm;
        QString originKey;
        QString description;
        QList<int> modifiers;
    };

    // A bank movement (FormBankMovement): money paid into one of the
    // company's bank accounts ("1") or taken out of it ("2"), under a concept
    // of that type. The generator books the entry and any bank tax: the
    // movement brings its record and the account's balance.
    struct BankMovement
    {
        QDate date;
        QString bank;
        QString bankAccount;
        QString currency;
        QString type;
        QString concept;
        QString total;
        QString exchangeRate;
        // The generating form, and its record: its local id when the record
        // is inserted in the same save.
        QString originForm;
        QString originKey;
        QString description;
        // The record modifiers of the movement.
        QList<int> modifiers;
    };

    // Whether a freshly filled record goes with the save at once or is first
    // shown to the user, whose next Accept sends it as he left it.
    enum class Review { SendAtOnce, ShowFirst };

    // What each record of the money a collection or a payment moves takes
    // from that document, whatever the record's kind: the collecting and
    // paying documents hold one and add what is theirs (their way or route,
    // the drawer's details).
    struct Source
    {
        QDate date;
        // The company's bank and bank account the money goes through.
        QString bank;
        QString bankAccount;
        QString currency;
        QString exchangeRate;
        // What comes in or leaves, in the document's currency.
        QString amount;
        // The other side: a company or an employee, and the name a check is
        // made out to (issued) or drawn by (received).
        QString company;
        QString employee;
        QString payeeName;
        // The concepts of the petty-cash and bank movements.
        QString pettyCashConcept;
        QString bankConcept;
        // The generating form, and its record: its local id when the record
        // is inserted in the same save.
        QString originForm;
        QString originKey;
        QString description;
        // The record context, the fifth modifier of every record.
        int context = 0;
    };

    // What the records made from the source are made of, to tell whether
    // they must be made anew.
    static QStringList basis(const Source& source);
    // The source's petty-cash movement, or bank movement, of the type given
    // ("1" money in, "2" money out), under the source's concept of its kind.
    static PettyCashMovement pettyCashMovement(const Source& source, const QString& type);
    static BankMovement bankMovement(const Source& source, const QString& type);
    // The source's check issued from its bank account to the other side.
    static Check issuedCheck(const Source& source);
    // The source's check received from the other side, in the portfolio
    // until it is deposited, drawn on the drawer's bank and account given
    // (empty leaves them to the user).
    static Check receivedCheck(const Source& source, const QString& drawerBank, const QString& drawerAccount);
    // What the other side owes for the source's amount; its number,
    // concepts and debtor are the caller's.
    static Receivable receivable(const Source& source);

    static QString receivableFormName();
    static QString pettyCashMovementFormName();

    explicit NKTreasuryDocument(NKComponentBase& generator);
    ~NKTreasuryDocument();
    NKTreasuryDocument(const NKTreasuryDocument&) = delete;
    NKTreasuryDocument& operator=(const NKTreasuryDocument&) = delete;

    // Takes the receivable into the generator's save: filled anew when
    // regenerate is true (the document changed) or when its form no longer
    // holds it, else taken as the user left it. True when its fragment
    // joined the save; false when it was held for the user or could not be
    // made (the generating save must then not go).
    bool append(bool regenerate, const Receivable& receivable);
    // The loaded receivable form; null, with the user told, when it is not
    // loaded.
    NKComponentBase* receivableForm();
    // Puts the receivable into its form as a new record, for a generator
    // that takes the form's fragment itself; false when the form could not
    // be made ready or the generator holds no record.
    bool fill(NKComponentBase& form, const Receivable& receivable);

    // Takes the petty-cash movement into the generator's save, as append()
    // takes a receivable; the movement books no entry of its own.
    bool append(bool regenerate, const PettyCashMovement& movement, Review review = Review::SendAtOnce);
    // Puts the movement into its form as a new record driven by the
    // generator (its concept set, its balance asked), for a generator that
    // takes the form's fragment itself; false when the form could not be
    // made ready or the generator holds no record.
    bool fill(NKComponentBase& form, const PettyCashMovement& movement);

    // Takes the check, or the bank movement, into the generator's save, as
    // append() takes a petty-cash movement.
    bool append(bool regenerate, const Check& check, Review review = Review::SendAtOnce);
    bool append(bool regenerate, const BankMovement& movement, Review review = Review::SendAtOnce);
    // Puts the bank movement into its form as a new record driven by the
    // generator (no entry and no bank tax of its own), for a generator that
    // takes the form's fragment itself; false when the form could not be
    // made ready or the generator holds no record.
    bool fill(NKComponentBase& form, const BankMovement& movement);
    // Puts the check into its form as a new record, as fill() does a
    // movement.
    bool fill(NKComponentBase& form, const Check& check);
    // The update that completes a bank movement inserted earlier in the
    // same save, named by its local id: its concept and bank account.
    static QString bankMovementKind(NKComponentBase& form, const QString& concept, const QString& bankAccount);
    // The loaded form of the record's kind; null, with the user told, when
    // it is not loaded.
    NKComponentBase* form(const QString& formName);

    // Loads the stored record of that key (the generator's stored link to
    // it) into form through the generator's button that names it, waiting a
    // while for the server: false, with the user told, when it did not come.
    bool loadStored(DKForeignComponent& button, NKComponentBase& form, const QString& key);
    // Whether that stored record may be annulled with the generator, as its
    // own form judges once it has it (balances asked first where the form
    // keeps them).
    bool storedAllowsAnnulment(DKForeignComponent& button, NKComponentBase& form, const QString& key);
    // The same for the record that button names, in the button's form:
    // false, with the user told, when that form is not loaded.
    bool linkedAllowsAnnulment(DKForeignComponent& button);

private:
    // The check's values shared by an issued and a received one.
    static Check check(const Source& source, const QString& status);
    NKGeneratedDocument& document(const QString& formName);
    // Appends a record of a form that books no entry of its own for it.
    bool appendWithoutEntry(const QString& formName, bool regenerate, const NKGeneratedDocument::Fill& fill,
                            Review review);
    // Activates the form for a new record, driven by the document; false
    // when it could not be made ready.
    bool prepare(NKComponentBase& form);
    // Starts the forms the record's checks ask, and waits for them.
    void startForms(const QStringList& names);

    NKComponentBase& _generator;
    // One generated document per form the generator has filled.
    std::map<QString, std::unique_ptr<NKGeneratedDocument>> _documents;
};

#endif // NKTREASURYDOCUMENT_H
