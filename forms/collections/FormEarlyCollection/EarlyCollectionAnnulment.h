#ifndef EARLYCOLLECTIONANNULMENT_H
#define EARLYCOLLECTIONANNULMENT_H

#include "NKCollectionRecords.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

class FormEarlyCollection;

// The annulment of an early collection. The advance's own records (the
// payable it left owed, its entry and the record of the way it came in by:
// a petty-cash movement, a check or a bank movement) are those its stored
// links name: each is brought back from the server by that key, waited for
// a while, and judged by its own form; whatever another window shows plays
// no part. The framework annuls the linked records with the advance; a
// check is also given the annulled status and a movement gives back what
// it added to its box or account. An annulled advance is never restored.
class EarlyCollectionAnnulment
{
    Q_DECLARE_TR_FUNCTIONS(EarlyCollectionAnnulment)

public:
    explicit EarlyCollectionAnnulment(FormEarlyCollection& advance);

    // Whether the advance shown may be annulled (or restored, never); the
    // user is told why not. fromOrigin: another form annuls the advance it
    // generated.
    bool allowed(bool restore, bool fromOrigin);
    // The fragments that go with the annulment.
    QStringList reversals(bool restore);
    // After the annulment was sent: the way's movement form reads its
    // balance again.
    void sent(bool annul);

private:
    QString way() const;
    // The way's record, when the way has one (petty cash, check, bank).
    bool wayHasRecord() const;
    QString meansKey() const;
    static bool namesRecord(const QString& key);
    void closeWindows();

    FormEarlyCollection& _advance;
    NKCollectionRecords _records;
};

#endif // EARLYCOLLECTIONANNULMENT_H
