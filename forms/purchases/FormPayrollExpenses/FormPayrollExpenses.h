#ifndef FORMPAYROLLEXPENSES_H
#define FORMPAYROLLEXPENSES_H

#include "ExpenseSheetDocuments.h"
#include "NKComponentBase.h"
#include "SheetInvoiceRegistration.h"
#include "ui_uiFormPayrollExpenses.h"

#include <QStringList>

#include <memory>

class NKExchangeRatePage;
class SheetAnnulment;
class TKDouble;

// The purchase expense sheet: the expenses of a purchase owed to one
// supplier in one currency, optionally tied to a purchase order. Its lines
// (FormPayrollExpensesDetail) keep its total; receipts of goods spread the
// costs of the sheets still open over the goods they receive.
class FormPayrollExpenses : public NKComponentBase, public Ui::uiFormPayrollExpenses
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
    void addSetup(bool clear) override;
    void addSetupConf() override;
    void editSetup(const QVariant& values, const QVariant& displayValues, const QList<int>& modifiers) override;
    void editSetupConf() override;
    void setForeignKey(const QString& status, const QString& row, const QString& senderWidget,
                       const QString& key, const QString& role, const QString& rowModifiers) override;
    bool enableDisableValidation(bool restore, bool fromOtherComponent) override;
    QStringList enableDisablePreCommitBlocks(bool restore) override;
    void processCustomAnswerExec(const QString& requestName, const QStringList& rows, int status) override;

    // Whether the header changed since the sheet was last saved.
    bool sheetChanged() const { return _sheetChanged; }

public slots:
    void searchRecordXML(const QString& key, bool sendToServer = false, const QString& role = QStringLiteral("Label"),
                         DKForeignComponent* foreignComp = nullptr) override;
    void preShowSearchPanel(DKForeignTextField* foreignText) override;
    void currencyChanged();
    void exchangeRateChanged();
    void dataChanged();
    void checkTotal();
    void showPettyCash(bool enabled);
    void changeOrderStatus(bool checked);

    // A registration of later invoices that landed: the sheet is read again.
    void setComponentRowEditedPost() override;

protected slots:
    // Saves a new sheet; registers the later invoices of a stored one.
    void acceptForm() override;

protected:
    void createUIPost() override;
    bool validateForm(QWidget** focusWidget) override;
    void acceptFormPreCommit() override;
    void acceptFormPostCommit() override;

private:
    void connectCash(bool connected);
    void setTotal(const TKDouble& total);
    QString convert(const QString& from, const QString& to, const QString& amount) const;
    bool monthIsOpen();
    bool pettyCashSuffices();
    // Whether a receipt took the sheet's purchase order; asked of the server.
    bool orderReceived();
    QVariant askLines(const QString& request, const QVariant& argument = QVariant()) const;
    // What the records the save generates copy of the sheet.
    ExpenseSheetDocuments::Sheet currentSheet();
    void registerLaterInvoices();
    void stopRegistering();

    NKExchangeRatePage* _ratePage = nullptr;
    SheetAnnulment* _annulment = nullptr;
    int _decimalDigits = 2;
    bool _sheetChanged = false;
    bool _orderAnswered = false;
    bool _annulBlocked = true;
    QStringList _pettyCashBalance;
    std::unique_ptr<ExpenseSheetDocuments> _documents;
    std::unique_ptr<SheetInvoiceRegistration> _registration;
    bool _reopenAfterRegistering = false;
};

#endif // FORMPAYROLLEXPENSES_H
