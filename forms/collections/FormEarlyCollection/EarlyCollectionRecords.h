#ifndef EARLYCOLLECTIONRECORDS_H
#define EARLYCOLLECTIONRECORDS_H

#include "NKCollectionRecords.h"
#include "NKGeneratedDocument.h"
#include "NKGeneratedPayable.h"

#include <QCoreApplication>
#include <QDate>
#include <QString>
#include <QStringList>

class NKComponentBase;
class NKDocumentRates;

// The records an early collection generates in its own save, in the order
// the server stores them after the advance: the payable that owes the
// advance back (to the client or the employee, for a card to the card
// company) with its expense line, the record of the way the money came in
// (a petty-cash movement, a check or a bank movement, shown to the user
// before it goes), the entry that debits the way's account and credits
// the payable concept's at the official rate and, for a bank movement
// outside the first currency, the bank tax with its payable, payment and
// entries. A save held for the user or refused by the server is taken
// again on the next Accept: every record once, filled anew only when the
// advance changed in between.
//
// The advance's form keeps one for as long as it lives.
class EarlyCollectionRecords
{
    Q_DECLARE_TR_FUNCTIONS(EarlyCollectionRecords)

public:
    // What the records copy of the advance.
    struct Advance
    {
        QString number;
        QDate date;
        // When the payable falls due.
        QDate paymentDate;
        QString way;
        // The payables concept owed under.
        QString concept;
        // The beneficiary: a client or an employee, with the names shown.
        QString client;
        QString clientName;
        QString employee;
        QString employeeName;
        QString currency;
        QString exchangeRate;
        QString total;
        bool banking = false;
        QString contract;
        // The bank and the company's account a bank movement comes into;
        // for a check, the bank and the account number it is drawn on.
        QString bank;
        QString bankAccount;
        QString checkAccount;
        // The user's own description.
        QString gloss;
        int context = 0;
    };

    static QString cardWay();
    // Whether the way leaves a record of its own (petty cash, a check, a
    // bank movement).
    static bool hasMeansRecord(const QString& way);
    // The description of the payable, the means record and the entry.
    static QString description(const Advance& advance);
    // The payable's expense line: an advance of a client or a loan of an
    // employee, for the whole total.
    static NKGeneratedPayable::Line payableLine(const Advance& advance);

    EarlyCollectionRecords(NKComponentBase& advance, const NKDocumentRates& rates);

    // Appends every record the advance generates, with what ties them to
    // it, to the advance's save being written; with newRate they take the
    // exchange rate inserted in the same save. False when one was held for
    // the user or could not be made (told why): the save must not go.
    bool append(const Advance& advance, bool newRate);
    // Whether the last append wrote the advance's own links to its payable,
    // entry and bank movement itself (the bank tax's records take their
    // local ids after them): the framework must then write none.
    bool linkedItself() const { return _linkedItself; }
    // The next save fills every record anew.
    void forget() { _generatedFrom.clear(); }

private:
    static QString basis(const Advance& advance);
    bool appendPayable(const Advance& advance, bool regenerate, bool newRate);
    bool fillPayable(NKComponentBase& form, const Advance& advance);
    bool appendMeans(const Advance& advance, bool regenerate, bool newRate);
    NKCollectionRecords::Collection meansRecord(const Advance& advance) const;
    bool appendEntry(const Advance& advance, bool regenerate);
    bool fillEntry(const Advance& advance);
    bool appendBankTax(const Advance& advance);
    // Tells the user; answers false.
    bool refuse(const QString& message) const;

    NKComponentBase& _advance;
    const NKDocumentRates& _rates;
    NKGeneratedDocument _payable;
    NKCollectionRecords _means;
    // What the generated records were last made of.
    QString _generatedFrom;
    // The entry form holds another entry than the advance's own (none yet,
    // or the bank tax's): the next attempt makes the advance's anew.
    bool _entryStale = true;
    bool _linkedItself = false;
};

#endif // EARLYCOLLECTIONRECORDS_H
