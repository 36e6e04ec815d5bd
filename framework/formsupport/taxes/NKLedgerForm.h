#ifndef NKLEDGERFORM_H
#define NKLEDGERFORM_H

#include "NKComponentBase.h"

class QDateEdit;
class QLineEdit;

// What the tax ledgers' forms (purchases, sales, air tickets) share: their
// records are never added here but opened pre-filled by the form that books
// the document, which switches the automatic browse off and saves the
// record with its own save; a company look-up fills the name and the tax
// number; a record is annulled only by the form that generated it; after a
// save made while editing, the record is opened for editing again.
class DOLVAN_FRAMEWORK_EXPORT NKLedgerForm : public NKComponentBase
{
    Q_OBJECT

public:
    int componentType() override;
    QIcon icon() override;
    bool addCondition() override;
    bool automaticBrowse() const override;
    // A record pre-filled by the form that generates it: a new record, its
    // values, and the amounts computed from them.
    void addSetup(const QVariant& values, const QVariant& fields,
                  const QList<int>& modifiers) override;
    using NKComponentBase::addSetup;
    bool enableDisableValidation(bool restore, bool fromOtherComponent) override;
    QStringList enableDisablePreCommitBlocks(bool restore) override;
    void setForeignKey(const QString& status, const QString& row, const QString& senderWidget,
                       const QString& key, const QString& role,
                       const QString& rowModifiers) override;

public slots:
    void activateInit() override;
    virtual void calculateNet() = 0;

protected:
    // The widgets the shared behaviour works on, named by each form.
    struct Parts
    {
        DKForeignTextField* company = nullptr; // the supplier or client
        DKForeignComponent* lookup = nullptr; // the hidden button of the company look-up
        DKForeignComponent* source = nullptr; // opens the generating record
        QLineEdit* name = nullptr;
        QLineEdit* taxNumber = nullptr;
        QLineEdit* key = nullptr;
        QDateEdit* date = nullptr;
        // Column of the record model naming the generating form.
        int generatingColumn = 0;
        // Whether a record that no form generated may be annulled here.
        bool annulUngenerated = false;
        // Whether the date takes the focus after a look-up answer.
        bool focusDateAfterLookUp = false;
        // The query that looks for an enabled record with the same basic
        // data, and what the user is told when it finds one (%1: its key).
        QString existsQuery = QStringLiteral("SELInvoiceExists");
        QString duplicateText;
        // What the user is told when he annuls a generated record here.
        QString generatedElsewhereText;
        // Whether a save is refused when the look-up for a duplicate failed
        // (else the save goes on).
        bool refuseUncheckedDuplicates = false;
    };

    // The parts under the names the ledgers give them (xfcDummy,
    // xfcParentComponent, xrfName, xrfNIT, xdfDate), with the company
    // field, the key field and the column of the generating form.
    Parts namedParts(DKForeignTextField* company, QLineEdit* key, int generatingColumn) const;
    // Takes the parts; the look-up button is never shown.
    void setParts(const Parts& parts);
    bool validateForm(QWidget** focusWidget) override;
    void acceptFormPreCommit() override;
    void acceptFormPost() override;
    void processCustomAnswerExec(const QString& requestName, const QStringList& rows,
                                 int status) override;

    // Looks the typed company up while a record is added.
    void lookUpCompany();
    // Points the source button at the generating form of the record shown
    // and switches the annul button off when that form annuls the record
    // (always, unless the parts let this form annul ungenerated records).
    void showGeneratingForm();
    // Before the company field's search panel opens: the companies offer
    // their suppliers.
    void offerSuppliers(DKForeignTextField* field);
    // Whether the invoice's month is open; the date takes the focus when not.
    bool monthIsOpen();
    // Asks the server whether a record matching the condition exists and
    // waits for the answer; true also when no answer came, and when the
    // look-up failed while the parts refuse unchecked duplicates.
    bool invoiceExists(const QString& where);
    void setUpDecimalDigits();

    bool _automaticBrowse = true;
    int _decimalDigits = 2;

private:
    Parts _parts;
    bool _duplicateFound = false;
    bool _duplicateLookUpFailed = false;
};

#endif // NKLEDGERFORM_H
