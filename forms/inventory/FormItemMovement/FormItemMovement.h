#ifndef FORMITEMMOVEMENT_H
#define FORMITEMMOVEMENT_H

#include "NKAccountEntryGenerator.h"
#include "NKComponentBase.h"
#include "NKGeneratedEntry.h"
#include "ui_uiFormItemMovement.h"

#include <memory>

class NKStockDocument;

// A stock movement: an ingress into a target warehouse, an egress out of a
// source warehouse or a transfer between the two. The header chooses the
// type, warehouses, currency and concept; its line form posts the lines to
// the consolidated stock in the movement's own save. The form answers the
// questions of its lines and of the documents that create movements, and
// checks dates and warehouses before a save and before an annulment.
class FormItemMovement : public NKComponentBase, public Ui::uiFormItemMovement
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKComponentBasePlugin_iid)
    Q_INTERFACES(NKComponentBaseInterface)

public:
    FormItemMovement();
    ~FormItemMovement() override;

    // Positions of the movement's record that the form reads.
    enum Column {
        TypeConceptColumn = 4,
        ParentComponentColumn = 12,
    };

    int componentType() override;
    QIcon icon() override;
    QString title() override;
    QString componentName() override;
    QString dbTable() override;
    bool automaticBrowse() const override;
    void uiSetup() override;
    QVariant processRequestExec(const QString& request, const QVariant& argument) override;
    bool validateFormRecord(QWidget** focusWidget) override;
    bool addCondition() override;
    void addSetupConf() override;
    void editSetup(const QVariant& values, const QVariant& displayValues, const QList<int>& modifiers) override;
    void editSetupConf() override;
    void postFillForeignModel(const QString& foreignComponentName) override;
    void setForeignKey(const QString& status, const QString& row, const QString& senderWidget,
                       const QString& key, const QString& role, const QString& rowModifiers) override;
    bool enableDisableValidation(bool restore, bool fromOtherComponent) override;
    QStringList enableDisablePreCommitBlocks(bool restore) override;

public slots:
    void activateInit() override;
    void getExchangeRate(QDate date);
    void typeChanged(int index);
    void currencyChanged();
    void itemControl();
    // The second entry of a transfer between two cost centres of one
    // account, for a part that takes it into the movement's save right
    // after the movement's own entry: that entry turned round onto the
    // target side, its shares made anew. Nothing for any other movement,
    // nor a second time in one save; an entry that cannot be made stops
    // the save.
    void createSecondAccEntry();
    void enableTransferExp();
    void dataChanged();
    // Hands the lines of a stored ingress or egress to the maintenance
    // service, through the host; once per opening of the movement.
    void sendToFracctal();
    void preShowSearchPanel(DKForeignTextField* foreignText) override;

protected:
    void createUIPost() override;
    bool validateForm(QWidget** focusWidget) override;
    void acceptFormPreCommit() override;
    void acceptFormPostCommit() override;
    void acceptFormPost() override;
    void processCustomAnswerExec(const QString& requestName, const QStringList& rows,
                                 int status) override;
    bool closeCondition() override;

private:
    QString currentType() const;
    void setWarehouseRequired(DKForeignTextField* field, bool required);
    void selectInventoryCurrency();
    void takeUserWarehouse();
    QString convert(const QString& from, const QString& to, const QString& amount) const;
    QString costCenter(const DKForeignTextField* field) const;
    bool monthIsOpen();
    bool checkLaterMovements();
    void putLabels(const QVariantList& labels);
    // What the movement's entry is made of, read at each save.
    struct EntryMakings {
        NKAccountEntryGenerator::Head head;
        // Top first, with the names of their accounts.
        QList<NKAccountEntryGenerator::Line> lines;
        QStringList labels;
        bool transfer = false;
    };
    // The movement's accounting entry, appended to its own save; false,
    // logged, when the entry cannot be made or is held for the user and
    // the save must stop.
    bool appendAccountEntry();
    // False, logged, when an account or an amount is missing; *none when
    // the movement changes no account and no cost centre.
    bool entryMakings(EntryMakings* makings, bool* none);
    bool fillAccountEntry(NKAccountEntryGenerator& entry, const EntryMakings& makings);
    // [code, name] of the account that form answers for the key.
    QStringList accountOf(const QString& form, const QString& key) const;
    QStringList transitAccount();
    QString inAccountingCurrency(const QString& amount);
    bool readWarehouseSides();

    bool _autoBrowse = true;
    bool _verifyOnClose = false;
    std::unique_ptr<NKStockDocument> _stock;
    QString _conceptKey;
    bool _dataChangedFlag = false;
    bool _sourceSideEntry = true;
    bool _generateAccount = true;
    // The warehouses' cost centres and accounts as the last save read them.
    QString _sourceCostCenter;
    QString _targetCostCenter;
    QString _sourceAccount;
    QString _targetAccount;
    // The entry: kept as the user left it while what it is made of stays.
    NKGeneratedEntry _accountEntry;
    QString _entryBasis;
    // The entry joined the save being written.
    bool _entryInSave = false;
    QString _laterSourceMovement;
    QString _laterTargetMovement;
};

#endif // FORMITEMMOVEMENT_H
