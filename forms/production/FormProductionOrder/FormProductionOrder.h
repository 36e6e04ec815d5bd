#ifndef FORMPRODUCTIONORDER_H
#define FORMPRODUCTIONORDER_H

#include "NKComponentBase.h"
#include "ProductionOrderStock.h"
#include "ui_uiFormProductionOrder.h"

#include <QDate>
#include <QPointer>

class NKComponentBaseEmbedded;

// The production order: on a date, on a production line, it turns raw
// materials taken from the line's source warehouse into products put into
// its target warehouse. Its product lines, with the raw materials of each,
// and its extra items are detail forms; the order answers them the line's
// warehouses, the projection whose indirect costs it absorbs and its date,
// and locks the line and the projection while they hold lines. An order is
// keyed once: a stored order is only shown, and annulled. Its save sends in
// one request its stock movements and its accounting entry.
class FormProductionOrder : public NKComponentBase, public Ui::uiFormProductionOrder
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKComponentBasePlugin_iid)
    Q_INTERFACES(NKComponentBaseInterface)

public:
    FormProductionOrder();

    int componentType() override;
    QIcon icon() override;
    QString title() override;
    QString componentName() override;
    QString dbTable() override;
    void uiSetup() override;
    QVariant processRequestExec(const QString& request, const QVariant& argument) override;
    bool validateFormRecord(QWidget** focusWidget) override;
    bool editCondition() override;
    void addSetupConf() override;
    void editSetupConf() override;
    void setForeignKey(const QString& status, const QString& row, const QString& senderWidget,
                       const QString& key, const QString& role, const QString& rowModifiers) override;
    bool enableDisableValidation(bool restore, bool fromOtherComponent) override;
    QStringList enableDisablePreCommitBlocks(bool restore) override;

public slots:
    void getExchangeRate(QDate date);
    void dataChanged();
    void searchRecordXML(const QString& key, bool sendToServer = false,
                         const QString& role = QStringLiteral("Label"),
                         DKForeignComponent* foreignComp = nullptr) override;

protected:
    void createUIPost() override;
    void acceptFormPostCommit() override;
    void processCustomAnswerExec(const QString& requestName, const QStringList& rows, int status) override;

private:
    QVariant askLines(const QString& request, const QVariant& argument = QVariant()) const;
    void setLineAndProjectionEnabled(bool enabled);
    void evaluateLocks();
    bool lineIsValid() const;
    void takeProductionLine(const QString& status, const QString& key);
    void takeProjection(const QString& status, const QString& row, const QString& rowModifiers);
    void activateNeighbours(const QStringList& names);
    bool documentFormsLoaded();
    ProductionOrderStock::Order stockOrder() const;
    QString orderLocalId() const;
    QString linkUpdate(const QString& field, const QString& movementTable);
    void appendProjectionUsed();
    void appendNotesUsed();
    bool appendStock(bool regenerate);
    bool appendEntry();
    bool loadMovement(DKForeignComponent* button, NKComponentBase& movements);
    bool reverseMovement(DKForeignComponent* button);
    bool askProjectionRelease();

    QPointer<NKComponentBaseEmbedded> _rateSubForm;
    ProductionOrderStock _stock;
    bool _firstActivation = true;
    bool _dataChanged = false;
    // What an annulment sends besides the order's own change: the stock
    // the movements give back and the projection released.
    QStringList _reversals;
    QStringList _projectionRelease;
    QString _sourceWarehouse;
    QString _targetWarehouse;
};

#endif // FORMPRODUCTIONORDER_H
