#ifndef FORMDISCOUNTSDEVOLUTIONS_H
#define FORMDISCOUNTSDEVOLUTIONS_H

#include "DiscountsDevolutionsRecords.h"
#include "NKComponentBase.h"
#include "ui_uiFormDiscountsDevolutions.h"

#include <QDate>
#include <QPointer>

#include <memory>

class NKComponentBaseEmbedded;

// Discount and return notes (credit notes) made against an invoice. An
// issued note grants a customer a discount or takes goods back against one
// of the company's sales invoices: it copies the invoice, takes the lines
// of its sales note and is numbered from the sales place's active note
// authorization. A received note records a supplier's discount against a
// purchase invoice. Saving a new note books it in the same request: an
// account payable to the customer (issued) or receivable from the supplier
// (received), an accounting entry and, for an issued note, the
// authorization's next number. A stored note is never edited, only
// annulled.
class FormDiscountsDevolutions : public NKComponentBase, public Ui::uiFormDiscountsDevolutions
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKComponentBasePlugin_iid)
    Q_INTERFACES(NKComponentBaseInterface)

public:
    FormDiscountsDevolutions();
    ~FormDiscountsDevolutions() override;

    int componentType() override;
    QIcon icon() override;
    QString title() override;
    QString componentName() override;
    QString dbTable() override;
    void uiSetup() override;
    QVariant processRequestExec(const QString& request, const QVariant& argument) override;
    void addSetup() override;
    void addSetupConf() override;
    void editSetup(const QVariant& values, const QVariant& displayValues,
                   const QList<int>& modifiers) override;
    void editSetupConf() override;
    bool addCondition() override;
    bool editCondition() override;
    bool enableDisableValidation(bool restore, bool fromOtherComponent) override;
    QStringList enableDisablePreCommitBlocks(bool restore) override;
    bool validateFormRecord(QWidget** focusWidget) override;
    void setForeignKey(const QString& status, const QString& row, const QString& senderWidget,
                       const QString& key, const QString& role,
                       const QString& rowModifiers) override;

public slots:
    void fillDetail();
    void dataChanged();
    void enableMov();
    void loadAccountEntry();
    void getExchangeRate(QDate date);
    void calculateTotal();
    void saveCurrentDesc();
    void searchRecordXML(const QString& key, bool sendToServer = false,
                         const QString& role = QStringLiteral("Label"),
                         DKForeignComponent* foreignComp = nullptr) override;

protected:
    void createUIPost() override;
    void acceptFormPreCommit() override;
    void acceptFormPostCommit() override;
    void processCustomAnswerExec(const QString& requestName, const QStringList& rows,
                                 int status) override;

private:
    void connectDate(bool connected);
    void connectKind(bool connected);
    void connectTotals(bool connected);
    // The country's captions and which amounts it uses; the control code
    // typed only where the country has one and the note is new.
    void applyCountry(bool adding);
    // The link to the generated payable (issued) or receivable (received).
    void targetMovement(bool received);
    // The amount fields marked valid or not by what they hold.
    void markAmounts();
    bool monthIsOpen();
    // The invoice's whole record, as a sales or a purchase invoice.
    void takeInvoice(DKForeignTextField* field, const QString& status, const QString& row,
                     const QString& rowModifiers);
    void takeAuthorization(const QStringList& rows, int status);
    void takeSalesLines(const QStringList& rows, int status);
    // The form of the generated payable or receivable of the note's kind.
    QString movementForm() const;
    QString recordValue(const QString& fieldName) const;
    // What the generated records copy of the note being added.
    DiscountsDevolutionsRecords::Note currentNote() const;

    std::unique_ptr<DiscountsDevolutionsRecords> _records;
    QPointer<NKComponentBaseEmbedded> _exchangeRatePage;
    int _decimalDigits = 2;
    bool _changed = false;
    bool _firstAdd = true;
    QString _salesPlace;
    QString _salesNote;
    QString _authorizationKey;
    QString _payableAmount;
};

#endif // FORMDISCOUNTSDEVOLUTIONS_H
