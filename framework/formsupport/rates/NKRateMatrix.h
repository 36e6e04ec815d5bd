#ifndef NKRATEMATRIX_H
#define NKRATEMATRIX_H

#include "DolvanClientBaseObjectsGlobal.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <functional>

class QModelIndex;
class QStandardItem;
class QStandardItemModel;
class QTableView;

// The exchange rates of one exchange-rate record as a currency-by-currency
// table: row 0 and column 0 name the currencies (the currency key under
// ValueRole), cell (A, B) holds how many units of currency A one unit of
// currency B is worth, and cell (B, A) its inverse, which the matrix keeps
// by itself when the user types a rate. A rate is a number above zero: a
// cell holding anything else is marked invalid, keeps no inverse, converts
// nothing and refuses the save. Only the cell above the diagonal of a pair
// converts amounts. The rate lines of the record (key, record,
// base currency, target currency, rate) fill the matrix and are written
// back from it.
class DOLVAN_FRAMEWORK_EXPORT NKRateMatrix : public QObject
{
    Q_OBJECT

public:
    // One ordered pair of currencies and its rate.
    struct Pair {
        QString baseKey;
        QString baseName;
        QString targetKey;
        QString targetName;
        QString rate;
    };

    // Positions of a rate line.
    enum LineColumn {
        LineKeyColumn = 0,
        LineRecordColumn = 1,
        LineBaseColumn = 2,
        LineTargetColumn = 3,
        LineRateColumn = 4,
    };

    explicit NKRateMatrix(QObject* parent = nullptr);

    QStandardItemModel* model() const { return _model; }

    // Decimals of rates and of converted amounts.
    int decimals() const { return _decimals; }
    void setDecimals(int decimals);
    // Whether a typed rate marks its cell and the inverse's as changed
    // ("E"); the inverse is kept either way.
    void setMarkingChanges(bool marking) { _markingChanges = marking; }
    // While tracking, a typed rate keeps its inverse and emits rateTyped.
    void setTracking(bool tracking) { _tracking = tracking; }

    // Rebuilds the table for the currencies (key -> name), in the order of
    // their keys as text, every rate at "1.00" and nothing marked.
    void build(const QMap<QString, QVariant>& currencies);
    int currencyCount() const;
    // Shows the matrix in the view with a decimal cell editor of the rate
    // decimals (0 to 9999999); rows 16 pixels high, each column as wide as
    // its widest text (currency name or rate) and never narrower than
    // defaultColumnWidth, widening again as names and rates change.
    void showIn(QTableView* view, int minimumColumnWidth, int defaultColumnWidth);
    // Height of the view's rows (and width of its columns) plus margin.
    static int rowsHeight(const QTableView* view);
    static int columnsWidth(const QTableView* view);

    // Puts the rate of every line into its cell, with the rate decimals;
    // the names (base and target
    // keys as text) of the lines whose currencies are not in the table.
    QStringList fill(const QStandardItemModel& lines);
    // Why those rates cannot be saved: the first that is no number above
    // zero, named by its currencies; empty when every one is a rate.
    static QString refusal(const QList<Pair>& pairs);
    // Whether the text is a rate: a number above zero.
    static bool isRate(const QString& text);
    // The rate of a pair as text; empty when a currency is not in the table.
    QString rate(const QString& baseKey, const QString& targetKey) const;
    // Types a rate as the user does (the inverse follows while tracking).
    bool setRate(const QString& baseKey, const QString& targetKey, const QString& rate);

    // The amount in source currency converted to the target currency: the
    // amount unchanged between equal keys, else divided by the pair's rate
    // when the source comes first in the table, multiplied otherwise, with
    // the rate decimals. Invalid, with problem set, for a currency not in
    // the table, a cell whose rate nobody gave (neither the record's lines
    // nor the user: never the "1.00" a new table starts with) or a cell
    // that holds no rate.
    QVariant convert(const QString& sourceKey, const QString& targetKey, const QString& amount,
                     QString* problem = nullptr) const;

    // Every ordered pair of distinct currencies, row after row.
    QList<Pair> allPairs() const;
    // The pairs whose cell is marked changed, row after row.
    QList<Pair> changedPairs() const;
    bool hasChanges() const;

    // Appends one line per ordered pair to lines through appendLine (which
    // adds an empty line at the end of lines), with the currencies (key and
    // name) and the rate.
    void appendAllPairs(QStandardItemModel& lines, const std::function<void()>& appendLine) const;
    // For each changed pair: the line of that pair (found by the currencies'
    // keys) takes the rate and is marked edited; a pair without a line gets
    // a new line of the record the lines belong to (recordKey when there
    // are none).
    void writeChangedPairs(QStandardItemModel& lines, const std::function<void()>& appendLine,
                           const QString& recordKey) const;

signals:
    // A rate cell changed while tracking, before its inverse is written.
    void rateTyped(const QString& text);
    // The inverse of a typed rate has been written.
    void inverseKept();

private:
    void fitColumns();
    void keepInverse(const QModelIndex& index);
    // Marks a rate cell as holding a rate or not, saying why not.
    void markRate(QStandardItem* cell, bool isRate);
    static QString notARate(const Pair& pair);
    int rowOfKey(const QString& key) const;
    QStandardItem* rateItem(int row, int column) const;
    Pair pairAt(int row, int column) const;
    static void setLineCell(QStandardItemModel& lines, int row, int column, const QString& value,
                            const QString& text);

    QStandardItemModel* _model;
    QPointer<QTableView> _view;
    int _columnWidth = 0;
    int _decimals = 2;
    bool _markingChanges = true;
    bool _tracking = false;
    bool _writing = false;
    // While the table is built or filled: its columns fit once it is.
    bool _fittingHeld = false;
};

#endif // NKRATEMATRIX_H
