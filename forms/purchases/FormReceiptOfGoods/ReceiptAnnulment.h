#ifndef RECEIPTANNULMENT_H
#define RECEIPTANNULMENT_H

#include <QMap>
#include <QObject>
#include <QStringList>

class DKForeignComponent;
class FormReceiptOfGoods;
class NKComponentBase;

// The annulment of a receipt of goods: the documents it generated (the
// payable, the petty-cash movement and the item movement its links name)
// are loaded into their forms through the document-arrival loader (the
// payable and the movement of cash must show that very record), each form
// agreeing to its own annulment; the invoices the receipt put into the
// purchases ledger and the payment of a receipt paid in cash, with the
// payment's entry (those naming the receipt as their origin), are found on
// the server. The reversal then annuls those records, adds what the
// movements give back, and opens the purchase order again.
class ReceiptAnnulment : public QObject
{
    Q_OBJECT

public:
    explicit ReceiptAnnulment(FormReceiptOfGoods& receipt);

    // Whether the receipt shown may be annulled; the user is told why not.
    bool allowed(bool restore);
    // The fragments that go with the annulment.
    QStringList reversals(bool restore);
    // Takes the answer of the annulment's query; false for other queries.
    bool takeAnswer(const QString& requestName, const QStringList& rows, int status);

private:
    struct Document {
        DKForeignComponent* button;
        QString form;
    };
    QList<Document> heldDocuments() const;
    static QString keyOf(const DKForeignComponent* button);
    bool formsLoaded();
    bool documentsAgree();
    // The records of the table that name the receipt as their origin: the
    // keys in each column asked, the first column first. False, the user
    // told, when the server gave no answer.
    bool findOwnRecords(const QString& query, const QString& table, const QStringList& columns);
    QStringList ownRecords(const QString& query, int column) const;
    QString orderReopening();

    FormReceiptOfGoods& _receipt;
    // By query: the keys answered, a list per column asked.
    QMap<QString, QList<QStringList>> _ownRecords;
    QString _pendingQuery;
    bool _answered = false;
};

#endif // RECEIPTANNULMENT_H
