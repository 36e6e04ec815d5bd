#ifndef DISCOUNTSDEVOLUTIONSRECORDS_H
#define DISCOUNTSDEVOLUTIONSRECORDS_H

#include "NKAccountEntryGenerator.h"
#include "NKGeneratedDocument.h"
#include "NKTreasuryDocument.h"

#include <QCoreApplication>
#include <QDate>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

class DKForeignComponent;
class NKComponentBase;
class NKComponentBaseEmbedded;

// The records that book a new discount or return note, filled into their
// own forms as a user would fill them and taken into the note's save: the
// account payable to the customer with its line and the authorization's
// next number (issued note), the account receivable from the supplier
// (received note), and the accounting entry of either. A save repeated
// after a refusal takes the records filled the first time again, unless
// the note changed meanwhile.
class DiscountsDevolutionsRecords
{
    Q_DECLARE_TR_FUNCTIONS(DiscountsDevolutionsRecords)

public:
    // What the records copy of the note.
    struct Note {
        bool received = false;
        QString number;
        QDate date;
        QString company;
        QString companyName;
        QString description;
        QString currency;
        QString exchangeRate;
        QString gross;
        QString taxCredit;
        QString taxCreditAlternative;
        // The sales note's net total: what an issued note owes the customer.
        QString payableAmount;
        QString salesPlace;
        QString salesNote;
        QString authorizationKey;
        int context = 0;
        int decimals = 2;

        // "DDS--" and the number: the document number of the records.
        QString keyText() const;
    };
    // The note's links to its generated payable or receivable and entry.
    struct Links {
        DKForeignComponent* movement = nullptr;
        DKForeignComponent* entry = nullptr;
    };

    static QString salesEntryQuery();

    DiscountsDevolutionsRecords(NKComponentBase& note, NKComponentBaseEmbedded* rates,
                                const Links& links);

    // Appends the records to the note's save being written; regenerate
    // fills them again from the note. False when a record was refused: its
    // form is then shown for the user to see why, and the save must fail.
    bool append(const Note& note, bool regenerate);
    // Fills the entry form with the note's entry.
    void fillEntry(const Note& note);
    // The answer of the sales entry's credits; false for another query.
    bool processAnswer(const QString& requestName, const QStringList& rows, int status);

private:
    bool appendMovement(const Note& note, bool regenerate);
    bool fillPayable(NKComponentBase& payable, const Note& note);
    NKTreasuryDocument::Receivable receivable(const Note& note);
    void appendAuthorizationCounter(const Note& note);
    bool appendEntry(const Note& note, bool regenerate);
    QList<NKAccountEntryGenerator::Line> receivedLines(const Note& note);
    QList<NKAccountEntryGenerator::Line> issuedLines(const Note& note);
    void readSalesEntry(const QStringList& rows, int status);
    QString taxesConfig(const QString& request);
    QString converted(const Note& note, const QString& accountingCurrency,
                      const QString& amount) const;
    QString parentKey() const;

    NKComponentBase& _note;
    NKGeneratedDocument _payable;
    NKTreasuryDocument _treasury;
    QPointer<NKComponentBaseEmbedded> _rates;
    Links _links;
    // The credits of the sales note's entry: account and amount.
    QList<NKAccountEntryGenerator::Line> _salesCredits;
    QString _salesEntryTotal;
    // The name of the counter line's account, as its concept gives it.
    QString _counterAccountLabel;
};

#endif // DISCOUNTSDEVOLUTIONSRECORDS_H
