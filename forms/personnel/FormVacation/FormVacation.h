#ifndef FORMVACATION_H
#define FORMVACATION_H

#include "NKMonthlySheet.h"
#include "ui_uiFormVacation.h"

// A vacation: a start and an end date and, one per employee, the vacation
// days it costs each and how they fall on the calendar months it touches.
// The worked-time sheets ask it an employee's vacation days in a month,
// which it answers from every enabled, authorized vacation of that month,
// not from the one on screen. Its dates stay as they are while it has lines.
class FormVacation : public NKMonthlySheet, public Ui::uiFormVacation
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKComponentBasePlugin_iid)
    Q_INTERFACES(NKComponentBaseInterface)

public:
    FormVacation();

    QString title() override;
    QString componentName() override;
    QString dbTable() override;
    void uiSetup() override;
    QVariant processRequestExec(const QString& request, const QVariant& argument) override;
    bool addCondition() override;

    // The vacation days of the month from first to asked day that rows of
    // vacations (start, end, month split, first day, asked day) give: a
    // vacation starting in the month brings its first month's days, one
    // ending in it its last month's, one around it its second month's.
    static QString monthDays(const QStringList& rows);

protected:
    void createUIPost() override;

private:
    QString employeeVacation(const QVariantList& argument);
};

#endif // FORMVACATION_H
