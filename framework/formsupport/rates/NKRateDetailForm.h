#ifndef NKRATEDETAILFORM_H
#define NKRATEDETAILFORM_H

#include "NKComponentBase.h"

class NKRateMatrix;
class QTableView;

// A detail form of the exchange-rate record (FormExchangeRate) that keeps
// one set of its rates: the lines (key, record, base currency, target
// currency, rate) stay in a hidden grid while the user works in a
// currency-by-currency table that keeps the inverse of every typed rate.
// A new record writes a line for every ordered pair of currencies; an
// edited record writes the pairs the user changed.
class DOLVAN_FRAMEWORK_EXPORT NKRateDetailForm : public NKComponentBase
{
    Q_OBJECT

public:
    // How the forms of this kind differ.
    struct Style {
        QString viewName; // the table view of the rates
        QString gridName; // the hidden grid of the lines
        // Whether a new record starts from the rates designated for its
        // date (else from "1.00"), and its lines replace those present.
        bool startsFromLastRates = true;
        // Whether the column width follows the country, and the widths.
        bool widthByCountry = true;
        int minimumColumnWidth = 70;
        int defaultColumnWidth = 70;
        // Whether the view's height is fixed, and the margin under its rows.
        bool fixedHeight = true;
        int heightMargin = 4;
        // Whether the grid's rows are filtered again after the lines change.
        bool refilters = true;
    };

    explicit NKRateDetailForm(const Style& style);

    int componentType() override;
    QIcon icon() override;
    QString masterComponent() const override;
    QVariant processRequestExec(const QString& request, const QVariant& argument) override;
    bool validateFormRecord(QWidget** focusWidget) override;
    void addSetup() override;
    void addSetupConf() override;
    void editSetupConf() override;

    NKRateMatrix* rateMatrix() const { return _matrix; }

protected:
    void createUIPost() override;
    void fillModelPost() override;
    void acceptFormPreCommit() override;

    // Clears the lines and rebuilds the table at "1.00".
    void addInitialRecords();
    // Loads the lines of the record designated for the date.
    void loadLastRates(const QString& date);

private:
    void readDecimals();
    void applyCountryWidths();
    void refilter();

    Style _style;
    NKRateMatrix* _matrix;
    QTableView* _view = nullptr;
};

#endif // NKRATEDETAILFORM_H
