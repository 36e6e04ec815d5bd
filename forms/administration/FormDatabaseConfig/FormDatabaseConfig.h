#ifndef FORMDATABASECONFIG_H
#define FORMDATABASECONFIG_H

#include "NKComponentBase.h"
#include "ui_uiFormDatabaseConfig.h"

// The database and transmission configuration: one record that says, for
// each kind of form, how its records travel (all at once, in packs of the
// client's size or of the form's own, or unpaged) and whether the host tells
// the server when a form of that kind is in use. Every form's browse request
// asks it "dbParameters"; the host asks it "isComponentRealTime".
//
// The answers are read by position from the first record of the loaded set:
// columns 1 to 7 hold the policies and columns 8 to 14 the real-time flags,
// each group in the order of the component types.
class FormDatabaseConfig : public NKComponentBase, public Ui::uiFormDatabaseConfig
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKComponentBasePlugin_iid)
    Q_INTERFACES(NKComponentBaseInterface)

public:
    FormDatabaseConfig();

    int componentType() override;
    QIcon icon() override;
    QString title() override;
    QString componentName() override;
    QString dbTable() override;
    void uiSetup() override;
    QVariant processRequestExec(const QString& request, const QVariant& argument) override;
    bool validateFormRecord(QWidget** focusWidget) override;

protected:
    void createUIPost() override;

private:
    QVariantMap databaseParameters() const;
    QVariant isComponentRealTime(const QString& componentName);
    // The value of that column of the first record; invalid when there is none.
    QVariant configurationValue(int column) const;
};

#endif // FORMDATABASECONFIG_H
