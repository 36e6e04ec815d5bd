#ifndef FORMFIXEDASSETMOVEMENT_H
#define FORMFIXEDASSETMOVEMENT_H

#include "FixedAssetMovementPostings.h"
#include "NKComponentBase.h"
#include "NKQueryAnswers.h"
#include "ui_uiFormFixedAssetMovement.h"

#include <QDate>
#include <QPointer>

class NKCategoryLevels;
class NKComponentBaseEmbedded;

// The movement of one fixed asset: its acquisition, typed in or taken out
// of the stock of an inventory item, its removal or its transfer to another
// branch and responsible employee. Saving a new movement stores, in the
// same request, what it does to the asset register (the new asset, its new
// branch and employee, or its annulment), its accounting entry and, for an
// asset taken from stock, the item's stock egress. A saved movement is
// never changed, only annulled, which reverses what it did to the asset and
// annuls its stock egress.
class FormFixedAssetMovement : public NKComponentBase, public Ui::uiFormFixedAssetMovement
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKComponentBasePlugin_iid)
    Q_INTERFACES(NKComponentBaseInterface)

public:
    // The movement kinds, the keys of FormFixedAssetMovementType.
    static QString acquisition();
    static QString removal();
    static QString transfer();

    FormFixedAssetMovement();
    ~FormFixedAssetMovement() override;

    int componentType() override;
    QIcon icon() override;
    QString title() override;
    QString componentName() override;
    QString dbTable() override;
    void uiSetup() override;
    bool automaticBrowse() const override;
    bool editCondition() override;
    QVariant processRequestExec(const QString& request, const QVariant& argument) override;
    void addSetupConf() override;
    void editSetup(const QVariant& values, const QVariant& displayValues, const QList<int>& modifiers) override;
    void editSetupConf() override;
    void setForeignKey(const QString& status, const QString& row, const QString& senderWidget, const QString& key,
                       const QString& role, const QString& rowModifiers) override;
    bool validateFormRecord(QWidget** focusWidget) override;
    bool enableDisableValidation(bool restore, bool fromOtherComponent) override;
    QStringList enableDisablePreCommitBlocks(bool restore) override;

public slots:
    void activateInit() override;
    void dataChanged();
    void typeChanged(int index);
    void brandChanged();
    void getExchangeRate(QDate date);
    void preShowSearchPanel(DKForeignTextField* foreignText) override;

protected:
    bool validateForm(QWidget** focusWidget) override;
    void createUIPost() override;
    void searchRecordXML(const QString& key, bool sendToServer, const QString& role,
                         DKForeignComponent* foreignComp) override;
    void acceptFormPreCommit() override;
    void acceptFormPostCommit() override;
    void processCustomAnswerExec(const QString& requestName, const QStringList& rows, int status) override;

private:
    QString kind() const;
    void connectDate(bool connected);
    void connectType(bool connected);
    void askRate(const QString& request, const QVariant& argument);
    void applyKind();
    void showAssetGroup(bool typedIn);
    // The asset group of a movement that creates no asset: its checks pass.
    void fillPlaceholders();
    void takeAsset(const QStringList& row, bool accepted);
    void takeItem(const QStringList& row, bool accepted);
    // Asks the stock of the item chosen; true when it has a unit cost.
    bool readItemStock();
    bool monthIsOpen();
    // The asset keys that go into the checks' queries: whole numbers only.
    bool assetKeyIsSafe(const QString& key);
    bool noLaterMovement(const QString& asset);
    bool neitherDepreciatedNorRevalued(const QString& asset);
    bool isDuplicateAsset();
    QString itemMovementKey() const;
    FixedAssetMovementPostings::Movement currentMovement() const;

    QPointer<NKComponentBaseEmbedded> _rateSubForm;
    NKCategoryLevels* _levels = nullptr;
    NKQueryAnswers _queries;
    FixedAssetMovementPostings _postings;
    FixedAssetMovementPostings::ItemStock _itemStock;
    bool _automaticBrowse = true;
    bool _firstAdd = false;
    bool _changePending = false;
    bool _generateEntry = true;
    QString _assetBranch;
    QString _assetPerson;
};

#endif // FORMFIXEDASSETMOVEMENT_H
