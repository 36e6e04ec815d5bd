#ifndef FORMACCOUNTSPAYABLE_H
#define FORMACCOUNTSPAYABLE_H

#include "NKComponentBase.h"
#include "ui_uiFormAccountsPayable.h"

#include <QDate>
#include <QPointer>

class NKComponentBaseEmbedded;
class TKDouble;

// An account payable: what the company owes a company (its supplier) or a
// person (its employee) for a payables concept, in one currency at the
// exchange rate of its date, with its expense lines
// (FormAccountsPayableDetail). Its total is the lines' gross amount less
// their retentions plus an exchange adjustment typed while it is added. A
// stored payable no longer changes here: its identifying fields freeze and
// Accept stays off unless a line waits for a later document. Other forms
// generate payables through it and ask it its columns, options, totals and
// conversions by named requests.
class FormAccountsPayable : public NKComponentBase, public Ui::uiFormAccountsPayable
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
    bool automaticBrowse() const override;
    bool addCondition() override;
    bool editCondition() override;
    void addSetupConf() override;
    void editSetup(const QVariant& values, const QVariant& displayValues, const QList<int>& modifiers) override;
    void editSetupConf() override;
    void setForeignKey(const QString& status, const QString& row, const QString& senderWidget,
                       const QString& key, const QString& role, const QString& rowModifiers) override;

public slots:
    void preShowSearchPanel(DKForeignTextField* foreignText) override;
    void verifyTotal();
    void verifyClientOrEmployee();
    void dataChanged();
    void getExchangeRate(QDate date);
    void verifyPaymentDate();
    void calculateTotal();
    void searchRecordXML(const QString& key, bool sendToServer, const QString& role,
                         DKForeignComponent* foreignComp) override;
    void activateInit() override;

protected:
    void createUIPost() override;
    bool validateForm(QWidget** focusWidget) override;
    // While a generating form shows the payable for the user to mend, its
    // window closes only once the payable passes its checks.
    bool closeCondition() override;

private:
    // Requests answered with the name of one of the payable's columns.
    static const QList<QPair<QString, QString>>& columnNames();
    QVariant setRequest(const QString& request, const QVariant& argument);
    QVariant widgetRequest(const QString& request, const QVariant& argument);
    // The gross amount g of the lines: the total becomes g - retentions +
    // adjustment while the payable is added.
    void setTotal(const QString& gross);
    void setRetentions(const QString& retentions);
    void showBanking(bool shown);
    void enableEdit();
    QVariant convert(const QStringList& fromToAmount) const;
    // The city cost centre of the employee or else the company owed.
    QVariant creditorCostCenter();
    // Each set-up connects the two creditor fields once to the check that
    // only one of them holds a key.
    void reconnectCreditors();
    void takeProjection(const QString& status, const QString& row);
    bool refuse(QWidget* focus, const QString& text);
    TKDouble adjustment() const;
    QString amountText(const TKDouble& amount) const;
    bool totalIsPositive() const;

    QPointer<NKComponentBaseEmbedded> _rateSubForm;
    bool _automaticBrowse = true;
    int _decimalDigits = 2;
    bool _dataChanged = false;
    // The save creates the payable's documents and entry.
    bool _generateAccounting = true;
    // The grossing-up option applies to the save.
    bool _grossingUpOffered = false;
    // "SetTotal" and "SetRetentions" recompute the total.
    bool _calcTotal = true;
    // "SetVerifyOnClose": closing checks the payable first.
    bool _verifyOnClose = false;
    // The adjustment contained in the total.
    QString _previousAdjustment = QStringLiteral("0");
    QDate _projectionStart;
    QDate _projectionEnd;
};

#endif // FORMACCOUNTSPAYABLE_H
