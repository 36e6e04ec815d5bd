#ifndef NKACCOUNTENTRYGENERATOR_H
#define NKACCOUNTENTRYGENERATOR_H

#include <functional>

#include "DolvanClientBaseObjectsGlobal.h"

#include <QCoreApplication>
#include <QDate>
#include <QPointer>
#include <QString>

class NKComponentBase;

// Generates an accounting entry inside the save of another form (the
// generator: a document or a period process) by filling the entry forms
// as a user would: the entry (FormAccountEntry), its lines
// (FormAccountEntryDetail) and their cost-centre shares
// (FormAccountEntryDetailCC). The entry's fragments join the generator's
// save transaction, so the entry, its lines and shares and the generator's
// record are stored in one request, linked by local ids.
//
//     NKAccountEntryGenerator entry(*this);           // in a save hook
//     if (!entry.begin(withCostCenters)) ...          // the forms are missing
//     entry.setHead(head);
//     entry.addLine({"1110", "100", "0"}); ...
//     entry.adjustTotal();
//     if (!entry.appendTo(transactionXml())) ...      // veto the own save
//
// The entry forms are set back (automatic browse on, repeated accounts off,
// shares loaded for the lines) when the object goes.
class DOLVAN_FRAMEWORK_EXPORT NKAccountEntryGenerator
{
    Q_DECLARE_TR_FUNCTIONS(NKAccountEntryGenerator)

public:
    // The entry type of the entries egress tickets and removals generate
    // (a movement's takes its own type): the installation reserves entry
    // types 1 to 9 for generated entries, and 3 for those other modules
    // generate.
    static constexpr int stockDocumentEntryType = 3;

    // The entry's header, in the entry's column order.
    struct Head {
        // Empty: the server numbers the entry in the save.
        QString number;
        QString documentNumber;
        QDate date;
        // 1 to 9: the types of generated entries.
        int type = 9;
        QString exchangeRate;
        // The generator's name, and the key of its record: its local id
        // (localId(table)) when the record is inserted in the same save.
        QString originForm;
        QString originKey;
        QString description;
        // The context of the generator's record: the entry's context modifier.
        int context = 0;
    };
    struct Line {
        QString account;
        QString debit;
        QString credit;
        // The decimals of its amounts; below 0: the accounting decimals.
        int decimals = -1;
    };
    // How the lines' cost-centre shares are made.
    struct CostCenters {
        bool load = false;
        bool create = true;
        bool validate = true;
        // A cost centre that takes 100 % of every line that needs its type.
        QString forced;
        // The form whose cost-centre apportionment rules the shares follow
        // ("LoadApportionRules"); empty: no rules are asked for.
        QString rulesOf;

        // The shares of the entries a form generates: loaded for every line
        // whose account needs a cost centre, under that form's rules,
        // written and checked, so that an entry whose shares are incomplete
        // is held for the user to complete.
        static CostCenters apportionedFor(const QString& formName);
        // Lines without shares.
        static CostCenters none();
    };

    static QString entryForm();
    static QString linesForm();
    static QString sharesForm();
    // The chart of accounts, which names the accounts an entry may use.
    static QString chartForm();
    // The local id "LID - <table> - <n>" of a record inserted in the save.
    static QString localId(const QString& table, int number = 0);
    // The generated entry's local id, for the generator's entry field.
    static QString entryLocalId();

    // Appends the generator's entry to its save being written: filled anew
    // by fill (its window closed first) when regenerate is true or the
    // entry form no longer holds it, else taken as it stands, as a save
    // repeated after a refusal takes it. False when fill could not make it
    // (fill answers false), when it could not be taken or was refused (it
    // is then shown): the generator's save must then fail.
    static bool appendToSave(NKComponentBase& generator, bool regenerate, const std::function<bool()>& fill);
    // The same for an entry whose lines carry their cost-centre shares as
    // costCenters says (fill begins the entry with them): shares the user
    // completed in an entry held for him are kept for the next attempt.
    static bool appendToSave(NKComponentBase& generator, bool regenerate, const CostCenters& costCenters,
                             const std::function<bool()>& fill);

    // entryName tells apart the entries one save of the generator carries
    // (NKGeneratedEntry): the entry a generator fills is its own, and
    // resume() takes only an entry filled under the same name.
    explicit NKAccountEntryGenerator(NKComponentBase& generator, const QString& entryName = QString());
    ~NKAccountEntryGenerator();
    NKAccountEntryGenerator(const NKAccountEntryGenerator&) = delete;
    NKAccountEntryGenerator& operator=(const NKAccountEntryGenerator&) = delete;

    // Activates the entry forms and switches the entry to generated
    // entries; false, logged, when the entry or its lines are not loaded.
    // Without cost centres the lines carry no shares.
    bool begin();
    bool begin(const CostCenters& costCenters);
    // The entry forms as an earlier generation left them, to take the same
    // entry again (a save repeated after a refusal): false, and nothing
    // changed, when the entry form no longer holds the new entry this
    // generator filled under this name (another entry of the same save,
    // another generator's, or one the user started there himself).
    bool resume();
    bool resume(const CostCenters& costCenters);
    // A new entry with that header (the lines emptied).
    void setHead(const Head& head);
    // A line on top of the others, numbered after them; amounts with the
    // accounting decimals, "0" on an empty side (shown "0.00"). The account
    // shows as accountLabel, or as its key without one.
    void addLine(const Line& line, const QString& accountLabel = QString());
    // Makes the line on that account the current one, as the user clicking
    // it: the shares shown are its own.
    void selectLine(const QString& account);
    // Puts the difference of debit and credit on the first line of the
    // smaller side.
    void adjustTotal();
    // Builds the entry's fragments and appends them to transaction; false
    // when the entry refused them: the entry is then shown to the user with
    // what is missing, and the generator's save must fail. A line on an
    // account the chart does not hold (none, say, when the configuration
    // names no account) refuses the entry before that, the user told which
    // document and which account; the entry is then filled anew by the
    // next attempt, once the configuration is mended.
    bool appendTo(QString& transaction);
    // The entry's fragments as appendTo writes them; empty when refused.
    QString fragments() const { return _fragments; }
    // Keeps the entry's checks on its window closing while the user
    // reviews a shown entry.
    void setVerifyOnClose(bool verify);

private:
    bool takeForms(const CostCenters& costCenters, bool newEntry);
    // What marks the entry record as this generator's entry of that name.
    QString ownerMark() const;
    bool holdsOwnEntry() const;
    // The entry form's entry is no longer this generator's: the next
    // attempt fills it anew.
    void disown();
    // The first account of the lines that the chart of accounts does not
    // hold; empty when the chart holds them all or there is no chart to ask.
    QString accountOutsideTheChart() const;
    // How the shares form treats the lines' cost centres.
    void useShares(const CostCenters& costCenters);
    void restore();
    void showEntry();
    QString amount(const QString& text, int decimals) const;

    NKComponentBase& _generator;
    QString _entryName;
    QPointer<NKComponentBase> _entry;
    QPointer<NKComponentBase> _lines;
    QPointer<NKComponentBase> _shares;
    QString _fragments;
    // The document the entry books, as the user knows it; a resumed entry
    // leaves it empty, and the form's title names it.
    QString _document;
    int _decimals = 2;
    bool _begun = false;
    bool _verifyOnClose = false;
};

#endif // NKACCOUNTENTRYGENERATOR_H
