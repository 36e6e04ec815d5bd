#ifndef STANDINDATABASECONFIG_H
#define STANDINDATABASECONFIG_H

#include "NKComponentBase.h"

// A stand-in of the database and transmission configuration form, enough for
// the framework: it answers "dbParameters" and "isComponentRealTime" from its
// single configuration record (row 0 of its set model, columns 1 to 14: the
// seven transmission policies, then the seven real-time switches, each in
// the order Config, Tool, Register, Transaction, Process, Parameter, Detail).
// It has no table, so it is ready at once; tests write the record.
class StandinDatabaseConfig : public NKComponentBase
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKComponentBasePlugin_iid)
    Q_INTERFACES(NKComponentBaseInterface)

public:
    StandinDatabaseConfig();

    int componentType() override;
    QIcon icon() override;
    QString title() override;
    QString componentName() override;
    QString dbTable() override;
    void uiSetup() override;
    QVariant processRequestExec(const QString& request, const QVariant& argument) override;
    bool validateFormRecord(QWidget** focusWidget) override;

private:
    QVariantMap databaseParameters() const;
    QVariant isComponentRealTime(const QString& componentName);
    QString configurationValue(int column) const;
};

#endif // STANDINDATABASECONFIG_H
