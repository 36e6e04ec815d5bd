#ifndef FORMSERVICEPRODUCTREMOVAL_H
#define FORMSERVICEPRODUCTREMOVAL_H

#include "NKComponentBase.h"
#include "ServiceProductRemovalDocuments.h"
#include "ui_uiFormServiceProductRemoval.h"

#include <QDate>
#include <QPointer>

class NKComponentBaseEmbedded;

// Removal from a warehouse's stock of the products that the services sold
// from it consume: the recipe lines of the enabled sales notes of the
// warehouse dated after its previous removal and up to the removal's date,
// summed per product (the lines form). Saving a new removal books, in the
// same request, the stock egress of those products and its accounting
// entry. A saved removal is never edited, only annulled, which reverses its
// stock egress.
class FormServiceProductRemoval : public NKComponentBase, public Ui::uiFormServiceProductRemoval
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKComponentBasePlugin_iid)
    Q_INTERFACES(NKComponentBaseInterface)

public:
    FormServiceProductRemoval();
    ~FormServiceProductRemoval() override;

    int componentType() override;
    QIcon icon() override;
    QString title() override;
    QString componentName() override;
    QString dbTable() override;
    void uiSetup() override;
    QVariant processRequestExec(const QString& request, const QVariant& argument) override;
    void addSetupConf() override;
    void editSetupConf() override;
    bool addCondition() override;
    bool editCondition() override;
    bool validateFormRecord(QWidget** focusWidget) override;
    bool enableDisableValidation(bool restore, bool fromOtherComponent) override;
    QStringList enableDisablePreCommitBlocks(bool restore) override;

    // The start of the range of sales a new removal gathers: the date of
    // the warehouse's latest enabled removal, or the first date of all.
    static QString firstDate();

public slots:
    void getExchangeRate(QDate date);
    void loadItems();
    void dataChanged();

protected:
    bool validateForm(QWidget** focusWidget) override;
    void createUIPost() override;
    void acceptFormPostCommit() override;
    void processCustomAnswerExec(const QString& requestName, const QStringList& rows, int status) override;

private:
    void connectDate(bool connected);
    void askRate(const QString& request, const QString& argument);
    bool monthIsOpen();
    // Asks for the date of the warehouse's latest enabled removal and waits
    // for it; false when the wait was given up.
    bool readLastRemovalDate(const QString& warehouse);
    void takeLastRemovalDate(const QStringList& rows, int status);
    // The key of the removal's item movement; empty when it has none ("0" is none).
    QString itemMovementKey() const;
    ServiceProductRemovalDocuments::Removal currentRemoval() const;

    QPointer<NKComponentBaseEmbedded> _rateSubForm;
    ServiceProductRemovalDocuments _documents;
    bool _changePending = false;
    int _amountDigits = 2;
    QString _lastRemovalDate;
};

#endif // FORMSERVICEPRODUCTREMOVAL_H
