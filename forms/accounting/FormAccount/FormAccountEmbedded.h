#ifndef FORMACCOUNTEMBEDDED_H
#define FORMACCOUNTEMBEDDED_H

#include "NKComponentBaseEmbedded.h"
#include "ui_uiFormAccountEmbedded.h"

// One missing parent account of the account being added, shown in the side
// panel of the chart of accounts, where the user names it; it is stored with
// the new account. The chart fills it by request: "EnableKey" (bool),
// "EnableUse" (bool), "SetKeyData" (the code), "SetParent" (the parent's
// code) and "DeleteAccountUse" (only a new top-level account has a use).
class FormAccountEmbedded : public NKComponentBaseEmbedded, public Ui::uiFormAccountEmbedded
{
    Q_OBJECT

public:
    FormAccountEmbedded(int row, int column, const QString& title, NKComponentBase* ownerComponent,
                        NKComponentBase* parentComponent, QWidget* parent);

    QString embeddedTitle() override;
    QString embeddedName() override;
    void uiSetup() override;
    void addSetupConf() override;
    void editSetupConf() override;
    QVariant processRequestExec(const QString& request, const QVariant& argument) override;

protected:
    bool validateFormRecord(QWidget** focusWidget) override;

private:
    void setCodeRange();
    void deleteAccountUse();
    // Takes a value the form wrote into a field into the sub-form's record.
    void submit();
};

#endif // FORMACCOUNTEMBEDDED_H
