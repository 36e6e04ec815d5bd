#ifndef FORMIMPORTDOCUMENT_H
#define FORMIMPORTDOCUMENT_H

#include "NKLedgerForm.h"
#include "ui_uiFormImportDocument.h"

#include <QStringList>

// The customs document of an import: its number, supplier, period, payment
// date, import value, GAC, other expenses and taxes, with the total of
// value, GAC and other expenses. The payable whose expense line the import
// documents opens it here pre-filled, drives it through named requests and
// saves it with its own save; it is checked against an enabled document
// with the same number, total and tax number before it is saved or closed.
class FormImportDocument : public NKLedgerForm, public Ui::uiFormImportDocument
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKComponentBasePlugin_iid)
    Q_INTERFACES(NKComponentBaseInterface)

public:
    FormImportDocument();

    QString title() override;
    QString componentName() override;
    QString dbTable() override;
    void uiSetup() override;
    QVariant processRequestExec(const QString& request, const QVariant& argument) override;
    bool validateFormRecord(QWidget** focusWidget) override;
    void addSetup(const QVariant& values, const QVariant& fields,
                  const QList<int>& modifiers) override;
    using NKLedgerForm::addSetup;
    void addSetupConf() override;
    void editSetupConf() override;
    bool enableDisableValidation(bool restore, bool fromOtherComponent) override;

public slots:
    void calculateNet() override;
    void getClientInfo();
    void preShowSearchPanel(DKForeignTextField* foreignText) override;

protected:
    void createUIPost() override;
    bool closeCondition() override;

private:
    void showTaxNumberCaption();
    void setDescription(const QString& text);
    // Number, total and tax number joined with "-", as the payable lists
    // the documents it already holds.
    QString repeatKey() const;

    bool _verifyOnClose = false;
    QStringList _repeatKeys;
};

#endif // FORMIMPORTDOCUMENT_H
