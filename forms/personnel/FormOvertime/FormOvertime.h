#ifndef FORMOVERTIME_H
#define FORMOVERTIME_H

#include "NKMonthlySheet.h"
#include "ui_uiFormOvertime.h"

// The overtime documents: their lines give employees' hours of five kinds
// (extra, charge, holiday, Sunday, extraordinary). The worked-time sheets
// ask an employee's hours of a month by kind, which the form answers from
// every enabled, authorized document of that month, of one context when
// asked so. A document another form generated is annulled there.
class FormOvertime : public NKMonthlySheet, public Ui::uiFormOvertime
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKComponentBasePlugin_iid)
    Q_INTERFACES(NKComponentBaseInterface)

public:
    FormOvertime();

    QString title() override;
    QString componentName() override;
    QString dbTable() override;
    void uiSetup() override;
    QVariant processRequestExec(const QString& request, const QVariant& argument) override;
    bool automaticBrowse() const override;
    void addSetupConf() override;

    // The hours of each kind, 1 to 5, that rows of (kind, hours) add up to;
    // other kinds, and hours that are not whole numbers, add nothing.
    static QStringList hoursByKind(const QStringList& rows);

public slots:
    void activateInit() override;

protected:
    void createUIPost() override;

private:
    QStringList employeeOvertime(const QVariantList& argument);

    bool _automaticBrowse = false;
};

#endif // FORMOVERTIME_H
