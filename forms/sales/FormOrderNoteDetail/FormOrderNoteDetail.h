#ifndef FORMORDERNOTEDETAIL_H
#define FORMORDERNOTEDETAIL_H

#include "NKComponentBase.h"
#include "ui_uiFormOrderNoteDetail.h"

#include <QMap>

class TKDouble;

// The lines of an order note, closed by a totals row. Choosing an item
// fills its price from the client's price list and its stock in the note's
// warehouse; the lines compute their discount and net amounts and report
// the gross total and the sum of their discounts to the note. Orders (type
// "2") may not take more of an item than its stock. The lines of a saved
// note are read back by the sales note that copies them ("GetLines").
class FormOrderNoteDetail : public NKComponentBase, public Ui::uiFormOrderNoteDetail
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKComponentBasePlugin_iid)
    Q_INTERFACES(NKComponentBaseInterface)

public:
    enum Column {
        KeyColumn = 0,
        NoteColumn = 1,
        ItemColumn = 2,
        BarcodeColumn = 3,
        QuantityColumn = 4,
        PriceColumn = 5,
        PercentColumn = 6,
        DiscountColumn = 7,
        NetColumn = 8,
        StockColumn = 9,
    };

    int componentType() override;
    QIcon icon() override;
    QString title() override;
    QString componentName() override;
    QString dbTable() override;
    QString masterComponent() const override;
    void uiSetup() override;
    QVariant processRequestExec(const QString& request, const QVariant& argument) override;
    bool validateFormRecord(QWidget** focusWidget) override;
    void addSetup() override;
    void addSetupConf() override;
    void editSetupConf() override;
    QStringList enableDisablePreCommitBlocks(bool restore) override;
    void setForeignKey(const QString& status, const QString& row, const QString& senderWidget,
                       const QString& key, const QString& role, const QString& rowModifiers) override;

public slots:
    void deleteRow() override;
    void prependRow() override;
    void preShowSearchPanel(DKForeignTextField* foreignText) override;
    void formatItem(const QModelIndex& index);
    void appendTotalRow();
    void calculateTotals(const QModelIndex& index);
    void setComponentRowAddedPost() override;
    void setComponentRowEditedPost() override;

protected:
    void createUIPost() override;
    void fillModelPost() override;
    void processCustomAnswerExec(const QString& requestName, const QStringList& rows,
                                 int status) override;

private:
    QVariant askNote(const QString& request, const QVariant& argument = QVariant()) const;
    int lineCount() const;
    // Rows are those of the object model; the last one is the totals row.
    QStandardItem* cell(int row, int column) const;
    // The object-model row of a grid index; -1 for none.
    int lineOf(const QModelIndex& index) const;
    QString cellValue(int row, int column) const;
    QString cellText(int row, int column) const;
    void setCell(int row, int column, const QString& text);
    void setCellText(int row, int column, const QString& text);
    void markCell(int row, int column, bool valid);
    bool quantityFits(int row, bool againstStock) const;
    QString amountText(const TKDouble& amount) const;
    void setDelegateRanges();
    void connectTotals(bool connected);
    void connectFormatting(bool connected);
    void loadPriceAndStock(int row);
    void itemFromBarcode(int row);
    // A typed discount amount: the percent follows it, capped at the gross.
    void takeTypedDiscount(int row, TKDouble* discount, TKDouble* net);
    // Sums the lines into the totals row and reports them to the note; the
    // changed line's discount follows its quantity or price.
    void refreshTotals(const QModelIndex& changed);
    void refreshStock(const QString& request);
    QVariant lines(const QString& orderNote);
    bool refuse(const QString& text, int row);

    int _decimals = 2;
    bool _totalsGuard = false;
    QString _noteType;
    QMap<QString, QString> _itemQuantities;
    QVariant _linesAnswer;
};

#endif // FORMORDERNOTEDETAIL_H
