#ifndef FORMACCOUNTSPAYABLEDETAIL_H
#define FORMACCOUNTSPAYABLEDETAIL_H

#include "NKComponentBase.h"
#include "ui_uiFormAccountsPayableDetail.h"

class QStandardItem;
class TKDouble;

// The expense lines of an account payable, closed by a totals row: each
// line names an expense concept, a document type and an amount. The lines'
// total goes to the payable with every change, and tells it whether the
// payable must be banked; the first line locks the payable's currency. A
// line of type 3 carries retentions, which FormRetentionDetail keeps and
// shows for the current line; the lines of the documents the payable's
// save generates are linked to them by local ids written before the save.
// A stored payable's lines are read-only.
class FormAccountsPayableDetail : public NKComponentBase, public Ui::uiFormAccountsPayableDetail
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKComponentBasePlugin_iid)
    Q_INTERFACES(NKComponentBaseInterface)

public:
    int componentType() override;
    QIcon icon() override;
    QString title() override;
    QString componentName() override;
    QString dbTable() override;
    QString masterComponent() const override;
    void uiSetup() override;
    QVariant processRequestExec(const QString& request, const QVariant& argument) override;
    bool validateFormRecord(QWidget** focusWidget) override;
    void addSetupConf() override;
    void editSetupConf() override;
    void setForeignKey(const QString& status, const QString& row, const QString& senderWidget,
                       const QString& key, const QString& role, const QString& rowModifiers) override;

public slots:
    void appendRow() override;
    void deleteRow() override;
    void searchRecordXMLDelegate(const QString& filter, const QString& foreignComponentName,
                                 const QString& position, const QString& key, bool sendToServer = false) override;
    void validateData(const QModelIndex& index);
    void loadRetentions(const QModelIndex& index);

protected:
    void createUIPost() override;
    void fillModelPost() override;
    void acceptFormPreCommit() override;

private:
    QVariant askPayable(const QString& request, const QVariant& argument = QVariant()) const;
    // The grid's rows: its lines, then the totals row.
    int shownLines() const;
    QStandardItem* shownCell(int line, int column) const;
    bool isShownLine(const QModelIndex& index) const;
    // The record model's rows: its lines (none marked deleted), then the
    // totals row.
    QList<int> recordLines() const;
    QStandardItem* cell(int row, int column) const;
    QString value(int row, int column) const;
    QString lineType(int row) const;
    // "LID - payAccountsPayableDetail - <sequence>" of a record row.
    QString localId(int row) const;
    // The stored key of a record row, or its local id while it is new.
    QString lineReference(int row) const;
    QString amountText(const TKDouble& amount) const;

    void appendTotalsRow();
    void follow(bool following);
    void setAmountEditors();
    // Writes the lines' total under them, tells the payable and decides
    // whether it must be banked.
    void refreshTotal();
    void tellBanking(const TKDouble& total);
    void renumberDocuments();
    // Each new line names the document the payable's save inserted for it
    // (its local id), none when the save inserted none.
    void nameInsertedDocuments(const QVariantList& ids);
    bool refuse(const QString& text);
    QString lineChecks(int row, const QString& country, bool* laterSeen, QStringList* documents);
    void fillCommonInvoice(int firstRow);
    void setCurrentAmountEditable(bool editable);
    QVariant expense(const QString& sequence) const;
    QVariant grossUpRetentions();
    QString totalPost() const;
    void selectRow(int row);

    int _decimals = 2;
    bool _totalToMaster = true;
    // The local ids of the documents the payable's save being written
    // inserts for the lines, by row: invoices and tickets, import
    // documents. Empty: the lines number the documents themselves (a form
    // that generates the payable inserts them).
    QVariantList _documentIds;
};

#endif // FORMACCOUNTSPAYABLEDETAIL_H
