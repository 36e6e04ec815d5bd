#ifndef FORMSALESNOTEDETAIL_H
#define FORMSALESNOTEDETAIL_H

#include "NKComponentBase.h"
#include "TKDouble.h"
#include "ui_uiFormSalesNoteDetail.h"

#include <QHash>
#include <QMap>

#include <functional>
#include <memory>
#include <optional>

// The lines of a sales note, closed by a totals row. A line names an item by
// key or barcode; the form then brings the item's taxes, its stock in the
// note's warehouse, its price from the note's price list in the note's
// currency and the seller's commission, and keeps each line's discount, net
// amount and taxes and the note's totals up to date. Before a save it
// refuses an empty detail, lines without item, repeated items that are not
// bonus lines and quantities above the stock.
class FormSalesNoteDetail : public NKComponentBase, public Ui::uiFormSalesNoteDetail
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
        BonusColumn = 4,
        QuantityColumn = 5,
        PriceColumn = 6,
        DiscountPercentColumn = 7,
        DiscountColumn = 8,
        NetColumn = 9,
        CommissionColumn = 10,
        StockColumn = 11,
        ExemptColumn = 12,
        VatColumn = 13,
        IceColumn = 14,
    };
    // Cell roles of a line (and of the totals row's tax cells).
    static constexpr int UnitIceRole = Qt::UserRole + 39;
    static constexpr int CommissionPercentRole = Qt::UserRole + 51;
    static constexpr int ListPriceRole = Qt::UserRole + 66;
    static constexpr int CategoryRole = Qt::UserRole + 85;
    static constexpr int ItemTypeRole = Qt::UserRole + 86;
    static constexpr int LineVatRole = Qt::UserRole + 200;
    static constexpr int Line87Role = Qt::UserRole + 201;
    static constexpr int DiscountVatRole = Qt::UserRole + 202;
    static constexpr int Discount87Role = Qt::UserRole + 203;
    static constexpr int ItTotalRole = Qt::UserRole + 210;

    FormSalesNoteDetail();
    ~FormSalesNoteDetail() override;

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
    void searchRecordXMLDelegate(const QString& filter, const QString& foreignComponentName,
                                 const QString& position, const QString& key, bool sendToServer = false) override;
    void loadPriceAndQuantity(int row, bool putPrice);
    void loadCommission(int row);
    void formatItem(const QModelIndex& index);
    void appendTotalRow();
    void calculateTotals(const QModelIndex& index);

protected:
    void createUIPost() override;
    void acceptFormPostCommit() override;
    void fillModelPost() override;

private:
    // What one line adds to the totals, and what the lines add up to.
    struct Sums;
    // What each line adds, by row, and their sum: a change to one line
    // recomputes that line alone and corrects the sum.
    // Kept while nothing else changes the lines behind the totals' back
    // (totals disconnected, lines removed, the model reset, another action
    // or configuration); then the next recomputation goes over every line.
    struct LineCache;
    // What a change to a line has its recomputation do besides adding it
    // up, and the changes of a batch to one line, computed once.
    struct LineChange;
    struct PendingLine;
    // The changed row that has every line recomputed as changed.
    static constexpr int AllLines = -2;

    QVariant askNote(const QString& request, const QVariant& argument = QVariant()) const;
    QString noteText(const QString& request) const;
    // Grid rows: every row the grid shows; the last is the totals row.
    int gridRows() const;
    int lineCount() const;
    bool isLine(int row) const;
    QStandardItem* cell(int row, int column) const;
    QString value(int row, int column) const;
    QString cellData(int row, int column, int role) const;
    QString text(int row, int column) const;
    TKDouble amount(int row, int column) const;
    void write(int row, int column, const QString& text);
    // Writes the amount's text; returns the amount the cell holds then.
    TKDouble writeAmount(int row, int column, const TKDouble& amount);
    void markCell(int row, int column, bool valid);
    bool cellValid(int row, int column) const;
    void connectTotals(bool connected);
    // Recomputes the line of a change of what its figures are computed from.
    void lineChanged(const QModelIndex& first, const QModelIndex& last, const QVector<int>& roles);
    // A change of that cell's roles (none: of its value).
    void cellChanged(const QModelIndex& index, const QVector<int>& roles);
    LineChange changeOf(int column, const QVector<int>& roles) const;
    LineChange commissionFromNet(LineChange change) const;
    // Recomputes the line after that change; within a batch of changes the
    // line's changes are kept and computed together, when another line
    // changes, when the lines behind the totals change, or at the batch's
    // end. A typed discount is computed at once: its capping and percent
    // take the line's amounts as they are.
    void changeLine(int row, const LineChange& change);
    void computePendingLine();
    // Holds the cells' formatting (connected false) or lets it follow
    // their changes again.
    void connectFormatting(bool connected);
    void formatChanged(const QModelIndex& index, const QModelIndex& last, const QVector<int>& roles);
    // What a change of a line's cell has it show; the quantity checked
    // against the stock (checkQuantity), or formatted alone.
    void formatLineCell(const QModelIndex& index, bool checkQuantity);
    // What a change gives a line's cell to show: its column's format, and
    // the commission's mark.
    void formatCell(QStandardItem* changed, int column);
    void setDelegateRanges();
    void hideStoredColumns();
    void readConfiguration();
    // The line's discount amount from its percent, while the totals wait.
    TKDouble discountFromPercent(int row, const TKDouble& quantity, const TKDouble& price);
    // Recomputes after a change to that line (every line when the cache
    // does not hold the others, or for AllLines) and shows the totals.
    void recalculate(int changedRow, const LineChange& change);
    void recalculateAll(int changedRow, const LineChange& change, const QString& country);
    void forgetLineSums();
    void addLine(int row, const LineChange& change, const QString& country, Sums& sums);
    // Which sums to show, or'ed.
    enum TotalsShown { StockTotal = 0x1, CommissionTotal = 0x2, LineTotals = 0x4 };
    // A change to the stock shows its sum alone; to the commission, its sum
    // alone; any other change every sum but the stock's.
    static int totalsShownBy(int changedColumn);
    // Shows those sums; within a batch of changes, once at its end.
    void writeTotals(int shown, const Sums& sums);
    void showTotals(int shown, const Sums& sums);
    // A totals cell's role shows the sum; its text is worked out and
    // written again (put among the roles written) only when the sum, the
    // precision or the text there changed since.
    void showSum(QStandardItem* total, int role, const TKDouble& sum, QMap<int, QVariant>& written);
    // Runs changes that write several cells (an item's record put on its
    // line, a new line, lines copied), each recomputing its line as it is
    // written, and shows the totals once after them.
    void inTotalsBatch(const std::function<void()>& changes);
    // The region's country, asked once a batch.
    QString country();
    void putItem(const QString& status, const QString& row, const QString& senderWidget, const QString& key);
    // What a line of a valid item takes from the warehouse and the price
    // list; none without warehouse.
    struct Supply;
    std::optional<Supply> askSupply(int row, bool withPrice);
    void putSupply(int row, const Supply& supply);
    void putUnsupplied(int row);
    void prependLine();
    // A new line's looks and first texts, given before it goes into the
    // grid; true when it is to be computed once it is in.
    bool prepareLine(const QList<QStandardItem*>& cells);
    // Its flags, colours and alignment.
    void giveNewLineLooks(const QList<QStandardItem*>& cells);
    // Its zero texts and empty item; true when its stock showed otherwise.
    bool giveNewLineTexts(const QList<QStandardItem*>& cells);
    bool addsNothing(const QList<QStandardItem*>& cells) const;
    void typedDiscount(int row, const TKDouble& gross, TKDouble& discount, TKDouble& net, Sums& sums);
    void bonusChanged(int row);
    void barcodeTyped(int row);
    void quantityTyped(int row);
    bool quantityAccepted(int row, const TKDouble& quantity);
    void putLines(const QStringList& lines);
    void putLine(const QString& line);
    void clearLines();
    QVariantMap itemInfo();
    QVariantMap serviceQuantities() const;
    bool refuseSave(const QString& text, int row);
    bool checkLines();
    bool checkStock(const QMap<QString, QString>& stockOf);

    int _decimals = 2;
    bool _totalsGuard = false;
    bool _totalsConnected = false;
    // Until the grid is set up, and while a change is worked out.
    bool _formattingHeld = true;
    // A recomputation is running: writes of its own that notify a change
    // (whether the value changed or not) do not start another.
    bool _calculating = false;
    bool _blockPrice = false;
    bool _disableDetailDiscount = false;
    bool _priceListLimit = false;
    QString _vatPercent;
    QString _itPercent;
    QString _iceRate;
    QMap<QString, QString> _itemQuantities;
    std::unique_ptr<LineCache> _lineCache;
    std::unique_ptr<PendingLine> _pendingLine;
    // Batches of changes open, one inside the other, and what their end shows.
    int _totalsBatch = 0;
    int _pendingTotals = 0;
    std::unique_ptr<Sums> _batchSums;
    std::optional<QString> _batchCountry;
    struct ShownSum
    {
        TKDouble sum;
        int decimals;
        QString text;
    };
    QHash<int, ShownSum> _shownSums;
};

#endif // FORMSALESNOTEDETAIL_H
