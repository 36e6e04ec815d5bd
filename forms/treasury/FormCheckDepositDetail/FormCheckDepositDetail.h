#ifndef FORMCHECKDEPOSITDETAIL_H
#define FORMCHECKDEPOSITDETAIL_H

#include "NKComponentBase.h"
#include "ui_uiFormCheckDepositDetail.h"

class QStandardItem;

// The checks of a check deposit (FormCheckDeposit), one line each: the
// check of the register (FormCheck) with its currency and amount. The
// search of a check cell lists the checks that may be deposited (received
// and waiting in the portfolio), and a check that may not is marked on its
// line while a deposit is prepared. Every change of the lines sends the
// deposit its total in its own currency, at its own rate and at the
// official one. The deposit's save moves each check of its lines to the
// deposited state; the checks are asked again right before the save, so
// that a check deposited meanwhile by another till is refused.
class FormCheckDepositDetail : public NKComponentBase, public Ui::uiFormCheckDepositDetail
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKComponentBasePlugin_iid)
    Q_INTERFACES(NKComponentBaseInterface)

public:
    enum Column { CheckColumn = 2, CurrencyColumn = 3, AmountColumn = 4 };
    // Positions in a check's record as its search answers it.
    enum CheckValue { CheckLabel = 1, CheckReceived = 8, CheckCurrency = 10, CheckAmount = 11, CheckStatusValue = 14 };

    int componentType() override;
    QIcon icon() override;
    QString title() override;
    QString componentName() override;
    QString dbTable() override;
    QString masterComponent() const override;
    void uiSetup() override;
    QVariant processRequestExec(const QString& request, const QVariant& argument) override;
    bool validateFormRecord(QWidget** focusWidget) override;
    void setForeignKey(const QString& status, const QString& row, const QString& senderWidget, const QString& key,
                       const QString& role, const QString& rowModifiers) override;

public slots:
    void searchRecordXMLDelegate(const QString& filter, const QString& foreignComponentName, const QString& position,
                                 const QString& key, bool sendToServer = false) override;
    void deleteRow() override;
    void preShowSearchPanel(DKForeignTextField* foreignText) override;

protected:
    void createUIPost() override;
    void fillModelPost() override;
    void acceptFormPostCommit() override;
    void processCustomAnswerExec(const QString& requestName, const QStringList& rows, int status) override;

private:
    QStandardItem* cell(int row, int column) const;
    QString value(int row, int column) const;
    int lines() const;
    // The currency and amount are the check's: shown, never typed or saved.
    void markCheckColumns();
    void refuse(int row, const QString& display);
    void takeCheck(int row, const QStringList& check);
    void calculateTotals();
    // The lines' checks that may still be deposited, as the server says
    // now; false, told, when it cannot say.
    bool checksStillDepositable();

    QStringList _depositable;
    bool _depositableAnswered = false;
};

#endif // FORMCHECKDEPOSITDETAIL_H
