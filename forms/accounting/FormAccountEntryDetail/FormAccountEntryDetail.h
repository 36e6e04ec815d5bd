#ifndef FORMACCOUNTENTRYDETAIL_H
#define FORMACCOUNTENTRYDETAIL_H

#include "NKComponentBase.h"
#include "ui_uiFormAccountEntryDetail.h"

#include <QMap>

// The debit and credit lines of an accounting entry, with a totals row
// under them that turns red while debit and credit differ (the entry then
// cannot be saved). Each line carries a row number, so that its cost-centre
// shares (FormAccountEntryDetailCC) name it by account and number before it
// has a key. Forms that generate entries fill it and balance it with
// "AdjustTotal".
class FormAccountEntryDetail : public NKComponentBase, public Ui::uiFormAccountEntryDetail
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKComponentBasePlugin_iid)
    Q_INTERFACES(NKComponentBaseInterface)

public:
    enum Column {
        KeyColumn = 0,
        EntryColumn = 1,
        AccountColumn = 2,
        DebitColumn = 3,
        CreditColumn = 4,
    };
    // The line's row number, on its key cell.
    static constexpr int RowNumberRole = Qt::UserRole + 501;

    FormAccountEntryDetail();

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

public slots:
    void deleteRow() override;
    void prependRow() override;
    void formatItemAndLoadCC(const QModelIndex& index);
    void appendTotalRow();
    void calculateTotals(const QModelIndex& index);
    void loadCostCenters(const QModelIndex& index);

protected:
    bool validateForm(QWidget** focusWidget) override;
    void createUIPost() override;
    void fillModelPost() override;

private:
    // The model rows of the lines (the totals row and deleted lines left out).
    QList<int> lineRows() const;
    int totalRow() const;
    QString text(int row, int column) const;
    QString lineKey(int row) const;
    void setAmount(int row, int column, const QString& amount);
    void markValid(int row, int column, bool valid);
    void readDecimals();
    void setEditorRanges();
    void adjustTotal();
    void selectCell(int row, int column);
    void sendLoadCostCenters(const QStringList& line);
    QVariant vatDebits();
    void onDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QVector<int>& roles);
    static bool changesTotals(int firstColumn, int lastColumn, const QVector<int>& roles);

    int _decimals = 2;
    bool _loadCC = true;
    bool _allowRepeat = false;
    bool _tracking = false;
    bool _writing = false;
    int _rowCounter = 0;
    QMap<int, QString> _lineKeys;
};

#endif // FORMACCOUNTENTRYDETAIL_H
