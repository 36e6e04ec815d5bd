#ifndef FORMRETENTIONTYPE_H
#define FORMRETENTIONTYPE_H

#include "NKComponentBase.h"
#include "ui_uiFormRetentionType.h"

// The catalogue of retention types: a code, a name, the percent retained and
// the account on which retained amounts are posted. The retention lines of
// payables and expense sheets take a type's percent and account from it
// ("Data"). Codes up to 100 are the system's own: they may have no account
// and cannot be given to a new type, which takes a code from 101 to 65535.
class FormRetentionType : public NKComponentBase, public Ui::uiFormRetentionType
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKComponentBasePlugin_iid)
    Q_INTERFACES(NKComponentBaseInterface)

public:
    FormRetentionType();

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

public slots:
    void activateInit() override;
    // Marks the percent invalid unless 0 < percent <= 100.
    void validatePercent();

protected:
    void createUIPost() override;

private:
    QVariant typeData(const QString& code) const;
    QVariant typePercent(const QString& code) const;
};

#endif // FORMRETENTIONTYPE_H
