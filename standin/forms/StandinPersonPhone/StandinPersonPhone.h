#ifndef STANDINPERSONPHONE_H
#define STANDINPERSONPHONE_H

#include "NKComponentBase.h"
#include "ui_uiStandinPersonPhone.h"

// A stand-in Detail form for tests: the telephones of a person, shown as
// grid lines of the people's form.
class StandinPersonPhone : public NKComponentBase, public Ui::uiStandinPersonPhone
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKComponentBasePlugin_iid)
    Q_INTERFACES(NKComponentBaseInterface)

public:
    StandinPersonPhone();

    int componentType() override;
    QIcon icon() override;
    QString title() override;
    QString componentName() override;
    QString masterComponent() const override;
    QString dbTable() override;
    void uiSetup() override;
    QVariant processRequestExec(const QString& request, const QVariant& argument) override;
    bool validateFormRecord(QWidget** focusWidget) override;
};

#endif // STANDINPERSONPHONE_H
