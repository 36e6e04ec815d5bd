#ifndef FORMREQUESTAUTHORIZATION_H
#define FORMREQUESTAUTHORIZATION_H

#include "NKComponentBase.h"
#include "ui_uiFormRequestAuthorization.h"

class NKExchangeRatePage;

// The request authorization: its lines (FormRequestAuthorizationDetail)
// take up every pending line of the enabled, authorized material requests
// and fix the quantity to buy, the supplier and the price of each. Its first
// save stores it, its lines and the marking of the requests it took (used,
// pointing at it) in one request; its annulment releases those requests.
// Ticking "Autorizada  ?" accepts it for the purchase orders: every line to
// buy then names its supplier and its price, and it no longer changes. Once
// an order used one of its lines it is neither saved nor annulled.
class FormRequestAuthorization : public NKComponentBase, public Ui::uiFormRequestAuthorization
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKComponentBasePlugin_iid)
    Q_INTERFACES(NKComponentBaseInterface)

public:
    int componentType() override;
    QIcon icon() override;
    QString title() override;
    QString componentName() override;
    QString dbTable() override;
    void uiSetup() override;
    QVariant processRequestExec(const QString& request, const QVariant& argument) override;
    bool validateFormRecord(QWidget** focusWidget) override;
    bool addCondition() override;
    bool editCondition() override;
    void addSetupConf() override;
    void editSetup(const QVariant& values, const QVariant& displayValues, const QList<int>& modifiers) override;
    void editSetupConf() override;
    bool enableDisableValidation(bool restore, bool fromOtherComponent) override;
    QStringList enableDisablePreCommitBlocks(bool restore) override;

protected:
    void createUIPost() override;
    bool validateForm(QWidget** focusWidget) override;
    void acceptFormPostCommit() override;

private:
    bool annulled() const;
    bool monthIsOpen();
    // The answer of the lines to request; empty, with the user told, when
    // the lines' form is not loaded.
    QVariant askLines(const QString& request);
    bool linesWereUsed();
    // Whether the requests whose lines were taken can be marked used: their
    // form is loaded and every key is a whole number.
    bool requestsCanBeMarked();

    NKExchangeRatePage* _ratePage = nullptr;
};

#endif // FORMREQUESTAUTHORIZATION_H
