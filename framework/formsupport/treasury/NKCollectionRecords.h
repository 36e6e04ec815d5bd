#ifndef NKCOLLECTIONRECORDS_H
#define NKCOLLECTIONRECORDS_H

#include "DolvanClientBaseObjectsGlobal.h"
#include "NKTreasuryDocument.h"

#include <QCoreApplication>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class DKForeignComponent;
class NKComponentBase;
class NKComponentBaseEmbedded;

// The record of the way through which the money of a collection or an
// early collection comes in, generated in the collecting document's own
// save (NKTreasuryDocument): a petty-cash movement (way "1"), a check
// received from the payer (way "2"), a bank movement into one of the
// company's accounts (way "3") or, for a card, a receivable against the
// card company (way "4"); ways above 100 have an account of their own and
// no record. It names the account the way debits in the document's entry,
// and on annulment brings the way's record back from the server as its
// stored link names it and gives what undoes it.
//
// The collecting form keeps one for as long as it lives.
class DOLVAN_FRAMEWORK_EXPORT NKCollectionRecords
{
    Q_DECLARE_TR_FUNCTIONS(NKCollectionRecords)

public:
    // The collection's values every record takes (the payer as the company
    // or the employee, and the name a company's check is drawn by, none for
    // an employee's), and what is its own.
    struct Collection : NKTreasuryDocument::Source
    {
        QString way;
        // The bank and the account number a received check is drawn on, as
        // the document names them; empty leaves them to the user.
        QString drawerBank;
        QString drawerAccount;
        // Whether a check made anew is shown to the user before it goes
        // (the movements always are).
        NKTreasuryDocument::Review checkReview = NKTreasuryDocument::Review::SendAtOnce;
    };

    // The record a way makes: its form, the document's column that names it
    // and the caption of the document's link button.
    struct Way
    {
        QString key;
        QString form;
        QString field;
        const char* caption;
    };

    static QString pettyCashWay();
    static QString checkWay();
    static QString bankWay();
    static QString cardWay();
    // The way's record; null for a way without one.
    static const Way* ofWay(const QString& way);
    // Ways above this one have an account of their own and no record.
    static constexpr int lastWayWithRecord = 100;

    // What the way's record is made of, to tell whether it must be made anew.
    static QString basis(const Collection& collection);
    explicit NKCollectionRecords(NKComponentBase& document);

    // Appends the record of the document's way, and what ties it to the
    // document, to the document's save: a new one when regenerate is true,
    // else the one the user was shown, as he left it. A petty-cash or bank
    // movement made anew is shown to the user first; a check or a card's
    // receivable goes at once when its form takes it. With newRate the
    // record takes the exchange rate inserted in the same save. True when it
    // joined the save or the way has none; false when it is shown to the
    // user first or could not be made (the document's save must then not
    // go).
    bool appendWay(bool regenerate, const Collection& collection, bool newRate);

    // The account [key, name] the way debits; empty when it has none (the
    // form asked told the user, or the way is unknown). Ways above the last
    // with a record are asked of routeForm.
    QStringList wayAccount(const QString& way, const QString& bankAccount, const QString& routeForm);

    // Whether the record of the way that button names may be annulled with
    // the document: brought back from the server as it is stored now, a
    // check must still be in the portfolio, a movement's or a receivable's
    // own form judges. False, with the user told, otherwise.
    bool wayAllowsAnnulment(DKForeignComponent& button, const QString& way);
    // What annuls the record judged last: a check is given the annulled
    // status, a movement's or a receivable's own form gives what undoes it.
    // The way form's window is closed.
    QStringList wayAnnulment(const QString& way, const QString& key);
    // Tells the way's movement form that the annulment was sent, so that it
    // reads its balance again; a check or a receivable needs nothing.
    void wayAnnulled(const QString& way, bool annul);
    // Whether the record that button names (the payable an advance left
    // owed), brought back from the server as it is stored now, may be
    // annulled with the document, as its own form judges. False, with the
    // user told, otherwise.
    bool recordAllowsAnnulment(DKForeignComponent& button);

private:
    bool appendRecord(bool regenerate, const Collection& collection);
    bool appendCardReceivable(bool regenerate, const Collection& collection);
    // Loads the stored record that button names into its form, waiting a
    // while for the server: false, with the user told, when it did not come.
    bool loadStored(DKForeignComponent& button);

    NKComponentBase& _document;
    NKTreasuryDocument _treasury;
};

#endif // NKCOLLECTIONRECORDS_H
