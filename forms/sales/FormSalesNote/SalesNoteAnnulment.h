#ifndef SALESNOTEANNULMENT_H
#define SALESNOTEANNULMENT_H

#include <QObject>
#include <QString>
#include <QStringList>

class DKForeignComponent;
class FormSalesNote;
class NKComponentBase;

// The annulment of a stored sales note. The framework disables the note, its
// lines and the records behind its document buttons (the invoice, the
// entry, the item movement and the payment document) in one request; this
// class decides whether the note may be annulled and writes what else that
// request undoes of the note's save: the order note and its counterfoil
// number open again, the billed vehicle contracts, the client's total sold,
// the invoice's status, the check's status, and the item movement's and the
// payment document's own reversals (the stock comes back).
class SalesNoteAnnulment : public QObject
{
    Q_OBJECT

public:
    explicit SalesNoteAnnulment(FormSalesNote& note);

    // Whether the note shown may be annulled: an annulled note is never
    // enabled again, its month must be open, every form its reversal writes
    // must be loaded, its documents must arrive and agree to their own
    // annulment, and a check must still be registered. A refusal sends
    // nothing.
    bool allowed(bool restore);
    // The fragments of the annulling request, after the modifiers' changes.
    QStringList reversals();
    // Keeps the answer when it is the order note's number; false otherwise.
    bool takeAnswer(const QString& requestName, const QStringList& rows, int status);

private:
    static bool holds(const DKForeignComponent* button);
    QString orderNoteKey() const;
    QString contractKey() const;
    bool hasContractLines() const;
    QString paymentForm() const;
    QString netAmount(int decimals) const;
    bool formsLoaded();
    bool readOrderNoteNumber();
    void closeDocumentWindows();
    bool documentsArrived();
    bool documentsAgree();
    bool checkFormReady();
    bool checkRegistered();
    QStringList orderNoteReversal();
    QString headerContractReversal();
    QString contractLinesReversal();
    QString totalSoldReversal();
    QString invoiceReversal();
    QStringList itemMovementReversal();
    QStringList paymentReversal();

    FormSalesNote& _note;
    QString _orderNoteNumber;
};

#endif // SALESNOTEANNULMENT_H
