#ifndef FORMITEMMOVEMENTDETAILBATCH_H
#define FORMITEMMOVEMENTDETAILBATCH_H

#include "NKComponentBase.h"
#include "ui_uiFormItemMovementDetailBatch.h"

#include <QPointer>

class NKFilterModel;
class QStandardItem;
class QStandardItemModel;

// The batches of the lines of a stock movement. An ingress keys the new
// batches of each line; an egress or a transfer spreads each line's
// quantity over the batches the source warehouse holds, by priority and
// expiration, after the stock no batch accounts for. The grid shows the
// rows of the line current in the line form, with a total row that
// compares them with the line's quantity. On save the rows become batch
// lines, and the batch register gets the new batches and the quantities
// taken, in the movement's own request; an annulment gives them back.
class FormItemMovementDetailBatch : public NKComponentBase, public Ui::uiFormItemMovementDetailBatch
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKComponentBasePlugin_iid)
    Q_INTERFACES(NKComponentBaseInterface)

public:
    // Positions of a stored batch line.
    enum Column {
        LineColumn = 1,
        MovementColumn = 2,
        BatchColumn = 3,
        QuantityColumn = 4,
        IdColumn = 5,
        ExpirationColumn = 6,
        PriorityColumn = 7,
        TypeColumn = 8,
    };
    // Columns of the batch grid.
    enum GridColumn { GridId, GridQuantity, GridExpiration, GridPriority };
    // Roles of the batch grid's cells.
    enum Role {
        NotBatchRole = Qt::UserRole + 9,
        LineTotalRole = Qt::UserRole + 15,
        LineKeyRole = Qt::UserRole + 80,
        BatchRole = Qt::UserRole + 90,
        TotalStockRole = Qt::UserRole + 95,
        AvailableSumRole = Qt::UserRole + 100,
        TotalRowRole = Qt::UserRole + 105,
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
    bool enableDisableValidation(bool restore, bool fromOtherComponent) override;
    QStringList enableDisablePreCommitBlocks(bool restore) override;
    void addSetup() override;
    void addSetupConf() override;
    void editSetupConf() override;

    // The grid's rows of every line, as the grid's proxy filters them.
    QStandardItemModel* batchModel() const { return _batchModel; }

public slots:
    void deleteModelRow();
    void prependModelRow();
    void appendTotalRow(const QString& lineKey);
    void calculateTotals(const QModelIndex& index);

protected:
    void createUIPost() override;
    void fillModelPost() override;
    void acceptFormPreCommit() override;
    void processCustomAnswerExec(const QString& requestName, const QStringList& rows, int status) override;

private:
    QString movementText(const QString& request) const;
    QString registerName(const QString& request) const;
    bool readUseBatches();
    void readDecimals();
    QStandardItem* gridCell(int proxyRow, int column) const;
    void calculateFirstRow();
    void removeLine(const QString& lineKey);
    void prependBatchRow(const QString& lineKey, bool withAvailable);
    void changeTotal(const QString& quantity);
    void loadBatches(const QVariantList& argument);
    void fillBatches(const QStringList& rows);
    void setTotalStock(const QVariantList& argument);
    void showLine(const QString& lineKey);
    void setButtonsFor(const QString& lineKey);
    // The checks before a save.
    bool rowsAreValid(bool ingressMovement);
    bool everyLineHasItsBatches(const QStringList& lineKeys);
    bool batchesStillHold();
    // The batch register's sections of the save.
    bool writeBatchRecords();
    void fillRecord(int row, const QStringList& values);
    bool usedBatchesAllowAnnulment();

    bool _useBatches = false;
    bool _writing = false;
    int _decimals = 2;
    QString _currentLineKey;
    QStandardItemModel* _batchModel = nullptr;
    NKFilterModel* _batchProxy = nullptr;
    QStringList _usedBatches;
    bool _quantitiesAvailable = false;
};

#endif // FORMITEMMOVEMENTDETAILBATCH_H
