#ifndef STANDINCOUNTRY_H
#define STANDINCOUNTRY_H

#include "NKComponentBase.h"
#include "ui_uiStandinCountry.h"

// A stand-in Parameter form for tests: the countries that people live in.
// Other forms list its records in their combos and ask it for a country's
// name by key.
class StandinCountry : public NKComponentBase, public Ui::uiStandinCountry
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKComponentBasePlugin_iid)
    Q_INTERFACES(NKComponentBaseInterface)

public:
    StandinCountry();

    int componentType() override;
    QIcon icon() override;
    QString title() override;
    QString componentName() override;
    QString dbTable() override;
    void uiSetup() override;
    QVariant processRequestExec(const QString& request, const QVariant& argument) override;
    bool validateFormRecord(QWidget** focusWidget) override;

private:
    // The name of the country with that key among the records held; empty
    // when none has it.
    QString countryName(const QString& key) const;
};

#endif // STANDINCOUNTRY_H
