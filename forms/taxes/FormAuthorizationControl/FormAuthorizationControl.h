#ifndef FORMAUTHORIZATIONCONTROL_H
#define FORMAUTHORIZATIONCONTROL_H

#include "NKComponentBase.h"
#include "ui_uiFormAuthorizationControl.h"

// The invoice authorizations the tax authority grants the company: the
// authorization number, the branch, invoices or credit and debit notes, the
// bill type, the range of document numbers with the next one to issue, the
// control key and its algorithm, the dates and three switches. Once an
// assignment to a sales place has activated an authorization, its main
// fields no longer change. Other forms build their queries and updates of
// the authorizations from the column names it answers (the FLD requests).
//
// The control key is saved like any other text: the save writes it as one
// literal, escaped once for the server, so that it is stored exactly as
// typed, quotes and backslashes included.
class FormAuthorizationControl : public NKComponentBase, public Ui::uiFormAuthorizationControl
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKComponentBasePlugin_iid)
    Q_INTERFACES(NKComponentBaseInterface)

public:
    FormAuthorizationControl();

    int componentType() override;
    QIcon icon() override;
    QString title() override;
    QString componentName() override;
    QString dbTable() override;
    void uiSetup() override;
    QVariant processRequestExec(const QString& request, const QVariant& argument) override;
    bool validateFormRecord(QWidget** focusWidget) override;
    void addSetupConf() override;
    void editSetupConf() override;
    bool editCondition() override;
    void postFillForeignModel(const QString& foreignComponentName) override;

public slots:
    // Keeps the end number at or above the start number (and at the largest
    // number for computer-issued invoices); a new authorization starts
    // numbering at its start number.
    void changeEndNumber();
    // The end number the bill type at that index of its combo asks for.
    void setDefaultEndNumber(int index);
    void preShowSearchPanel(DKForeignTextField* foreignText) override;

protected:
    void createUIPost() override;

private:
    // The branch, kind, number, bill type, key, algorithm, date and range.
    void setLockedFieldsEnabled(bool enabled);
    void showAuthorizationCaption();
    bool isReadyToUse(const QString& key) const;
    void setReadyToUseFilter(const QString& activated);
};

#endif // FORMAUTHORIZATIONCONTROL_H
