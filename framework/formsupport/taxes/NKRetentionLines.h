#ifndef NKRETENTIONLINES_H
#define NKRETENTIONLINES_H

#include "NKComponentBase.h"

class DKDetailView;
class QToolButton;
class TKDouble;

// The retention lines of a document whose expense lines retain taxes (a
// payable, an expense sheet): one set of lines for the whole document, the
// grid showing those of the expense line the line form made current and a
// total row under them. A line names a retention type; its percent and its
// amount (the expense line's amount times the percent over 100) follow the
// type. The grand total of the document's retentions goes to the document
// form with every change.
//
// The two retention forms are this form with their names: the document
// form, its line form, the key column, and whether the line form may gross
// an expense up through the lines ("TotalPercent", "Recalculate").
class DOLVAN_FRAMEWORK_EXPORT NKRetentionLines : public NKComponentBase
{
    Q_OBJECT

public:
    struct Names
    {
        QString documentForm;
        QString lineForm;
        QString keyField;
        bool grossUp = false;
    };

    // Grid columns, in the server's order of the retention table.
    enum Column { KeyColumn = 0, LineColumn = 1, TypeColumn = 3, PercentColumn = 4,
                  AmountColumn = 5 };
    // Item roles of the type cell: the account of the type, key and label.
    enum Role { AccountKeyRole = 354, AccountLabelRole = 355 };

    explicit NKRetentionLines(Names names);

    int componentType() override;
    QIcon icon() override;
    QVariant processRequestExec(const QString& request, const QVariant& argument) override;
    bool validateFormRecord(QWidget** focusWidget) override;
    void addSetupConf() override;
    void editSetupConf() override;
    void setForeignKey(const QString& status, const QString& row, const QString& senderWidget,
                       const QString& key, const QString& role,
                       const QString& rowModifiers) override;

public slots:
    void deleteRow() override;
    void prependRow() override;
    void appendTotalRow();
    void calculateTotals(const QModelIndex& index);

protected:
    void createUIPost() override;
    void fillModelPost() override;

private:
    DKDetailView* grid() const;
    QToolButton* button(const char* name) const;
    void setEditorRanges();
    bool hasTotalRow() const;
    void connectTotals();
    void disconnectTotals();
    // The sum of a column over the rows shown, the total row left out.
    TKDouble visibleSum(int column) const;
    // The sum of the amounts of the document's first rows (all its lines).
    TKDouble amountOfRows(int rows) const;
    // Tells the document form the total of its lines: every row but the
    // total row, or every row before the total row exists.
    void reportGrandTotal(bool totalRowAppended = true);
    void tellLineForm(const QString& request);
    void setCurrentLine(const QString& key);
    void replaceLineKey(const QStringList& keys);
    void deleteLines(const QString& key);
    QString recalculate(const QString& base);
    // Fills the line of that visible row from its retention type; false,
    // with the type cleared and the user told, when the type gives no data.
    bool fillFromType(int visibleRow, const QString& type);
    QModelIndex firstVisibleAmount() const;
    QString amountText(const TKDouble& value) const;

    Names _names;
    QString _currentLineKey;
    int _decimalDigits = 2;
    QMetaObject::Connection _totalsConnection;
};

#endif // NKRETENTIONLINES_H
