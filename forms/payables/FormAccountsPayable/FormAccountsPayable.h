#ifndef FORMACCOUNTSPAYABLE_H
#define FORMACCOUNTSPAYABLE_H

#include "NKComponentBase.h"
#include "NKItemRoles.h"
#include "NKQueryAnswers.h"
#include "PayableDocuments.h"
#include "PayableEntries.h"
#include "TKDouble.h"
#include "ui_uiFormAccountsPayable.h"

#include <QDate>
#include <QPointer>

#include <functional>

class NKComponentBaseEmbedded;
class TKDouble;

// An account payable: what the company owes a company (its supplier) or a
// person (its employee) for a payables concept, in one currency at the
// exchange rate of its date, with its expense lines
// (FormAccountsPayableDetail). Its total is the lines' gross amount less
// their retentions plus an exchange adjustment typed while it is added. A
// stored payable no longer changes here: its identifying fields freeze and
// Accept stays off unless a line waits for a later document. Other forms
// generate payables through it and ask it its columns, options, totals and
// conversions by named requests.
//
// A new payable's save carries, in its one request, the purchase documents
// its lines name (invoices, import documents, air tickets) and its
// accounting entry; a stored payable's Accept posts the invoices of its
// later documents with the entry of their VAT. Annulling it annuls the
// records its save generated, as the server keeps their links.
class FormAccountsPayable : public NKComponentBase, public Ui::uiFormAccountsPayable
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKComponentBasePlugin_iid)
    Q_INTERFACES(NKComponentBaseInterface)

public:
    FormAccountsPayable();
    ~FormAccountsPayable() override;

    int componentType() override;
    QIcon icon() override;
    QString title() override;
    QString componentName() override;
    QString dbTable() override;
    void uiSetup() override;
    QVariant processRequestExec(const QString& request, const QVariant& argument) override;
    bool validateFormRecord(QWidget** focusWidget) override;
    bool automaticBrowse() const override;
    bool addCondition() override;
    bool editCondition() override;
    void addSetupConf() override;
    void editSetup(const QVariant& values, const QVariant& displayValues, const QList<int>& modifiers) override;
    void editSetupConf() override;
    void setForeignKey(const QString& status, const QString& row, const QString& senderWidget,
                       const QString& key, const QString& role, const QString& rowModifiers) override;
    bool enableDisableValidation(bool restore, bool fromOtherComponent) override;
    QStringList enableDisablePreCommitBlocks(bool restore) override;

public slots:
    void preShowSearchPanel(DKForeignTextField* foreignText) override;
    void verifyTotal();
    void verifyClientOrEmployee();
    void dataChanged();
    void getExchangeRate(QDate date);
    void verifyPaymentDate();
    void calculateTotal();
    void searchRecordXML(const QString& key, bool sendToServer, const QString& role,
                         DKForeignComponent* foreignComp) override;
    void activateInit() override;
    // The entries and documents the save takes, filled into their forms.
    void loadAccountEntry();
    void loadPayAccountEntry();
    void loadAccountEntryPost();
    void loadInvoice(int row);
    void loadImportDocument(int row);
    void loadTicket(int row);
    // A document's cancel button, pressed while the user corrects it: the
    // save is dropped.
    void cancelTransaction(QVariant event);
    // A posting that landed: the record is read again.
    void setComponentRowEditedPost() override;

protected slots:
    // Saves a new payable; posts a stored one's later documents.
    void acceptForm() override;

protected:
    void acceptFormPreCommit() override;
    QString acceptFormInitialCommit() override;
    void acceptFormPostCommit() override;
    void processCustomAnswerExec(const QString& requestName, const QStringList& rows, int status) override;
    void createUIPost() override;
    bool validateForm(QWidget** focusWidget) override;
    // While a generating form shows the payable for the user to mend, its
    // window closes only once the payable passes its checks.
    bool closeCondition() override;

private:
    // Requests answered with the name of one of the payable's columns.
    static const QList<QPair<QString, QString>>& columnNames();
    QVariant setRequest(const QString& request, const QVariant& argument);
    QVariant widgetRequest(const QString& request, const QVariant& argument);
    // The gross amount g of the lines: the total becomes g - retentions +
    // adjustment while the payable is added.
    void setTotal(const QString& gross);
    void setRetentions(const QString& retentions);
    void showBanking(bool shown);
    void enableEdit();
    QVariant convert(const QStringList& fromToAmount) const;
    // The city cost centre of the employee or else the company owed.
    QVariant creditorCostCenter();
    // Each set-up connects the two creditor fields once to the check that
    // only one of them holds a key.
    void reconnectCreditors();
    void takeProjection(const QString& status, const QString& row);
    bool refuse(QWidget* focus, const QString& text);
    TKDouble adjustment() const;
    QString amountText(const TKDouble& amount) const;
    bool totalIsPositive() const;

    // ---- Save and posting ----
    NKComponentBase* linesForm();
    QStandardItemModel* linesModel();
    QString lineValue(int row, int column, int role = NKItemRoles::ValueRole);
    void writeLine(int row, int column, int role, const QString& value);
    // What the documents and the entry are made of: the payable's fields,
    // and with a row that line's.
    QString payableBasis() const;
    QString lineBasis(int row);
    // The line's lasting name among the payable's lines.
    QString lineName(int row);
    QString payableReference() const;
    QString creditor() const;
    PayableEntries::Payable entryPayable() const;
    bool toAccounting(const QString& amount, TKDouble* converted);
    // An amount of the accounting currency in the payable's, where the
    // invoices carry accounting-currency amounts.
    QString inPayableCurrency(const QString& amount);
    bool fillInvoice(int row);
    bool fillTicket(int row);
    bool fillImportDocument(int row);
    // Puts a new record of those values into the document form, which shows
    // the description; false when the form went meanwhile.
    bool putRecord(NKComponentBase* document, const QVariantList& values, const QString& description);
    // Each appends its documents to the save and names the local id of
    // each line's document in ids (by row); false when the save must not go.
    bool appendInvoices(QMap<int, QString>* ids);
    bool appendTickets(QMap<int, QString>* ids);
    bool appendImportDocuments(QMap<int, QString>* ids);
    // The documents of one form as one insert, each line naming its own.
    bool appendDocuments(const QStringList& fragments);
    bool appendEntry(int type, const QString& basis, const std::function<bool()>& fill);
    QString entryBasis();
    bool fillPayableEntry();
    bool hasLineOfType(const QStringList& types);
    void post();
    // Posts the invoices of the later documents; the local ids of the lines
    // whose invoice is added, by row, and the date of the last one.
    bool postInvoices(QMap<int, QString>* ids, QDate* postingDate);
    QStringList postingUpdates(const QMap<int, QString>& ids, bool withEntry);
    void stopPosting();
    void reopen();
    // ---- Annulment ----
    // The stored record's value of that column, found by its name.
    QString storedValue(const QString& column) const;
    QString entryKey() const;
    bool paymentsExist(bool fromOrigin, bool* exist);
    // Finds the documents the payable's save generated, as the server keeps
    // their links; false, the user told, when they could not be found.
    bool findGeneratedDocuments();
    QStringList annulment(const QString& formName, const QStringList& keys);

    NKQueryAnswers _queries;
    PayableDocuments _documents;
    PayableEntries _entries;
    // The common invoice of the lines of type 7 (for the entry).
    TKDouble _commonInvoiceTotal{0.0};
    TKDouble _commonInvoiceDiscount{0.0};
    int _lastCommonInvoiceRow = -1;
    // What the entry last generated was made of.
    QString _entryBasis;
    QString _postingEntryBasis;
    // The date of the last later document posted: the pending-VAT entry's.
    QDate _postingDate;
    // The lines were grossed up by an earlier attempt of this save.
    bool _grossedUp = false;
    // A posting was sent: the record is read again once it landed.
    bool _reopenAfterPosting = false;
    // What the annulment's checks found to annul with the payable.
    QStringList _annulledInvoices;
    QStringList _annulledTickets;
    QStringList _annulledImports;

    QPointer<NKComponentBaseEmbedded> _rateSubForm;
    bool _automaticBrowse = true;
    int _decimalDigits = 2;
    bool _dataChanged = false;
    // The save creates the payable's documents and entry.
    bool _generateAccounting = true;
    // The grossing-up option applies to the save.
    bool _grossingUpOffered = false;
    // "SetTotal" and "SetRetentions" recompute the total.
    bool _calcTotal = true;
    // "SetVerifyOnClose": closing checks the payable first.
    bool _verifyOnClose = false;
    // The adjustment contained in the total.
    QString _previousAdjustment = QStringLiteral("0");
    QDate _projectionStart;
    QDate _projectionEnd;
};

#endif // FORMACCOUNTSPAYABLE_H
