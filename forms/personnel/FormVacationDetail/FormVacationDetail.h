#ifndef FORMVACATIONDETAIL_H
#define FORMVACATIONDETAIL_H

#include "NKComponentBase.h"
#include "NKQueryAnswers.h"
#include "ui_uiFormVacationDetail.h"

class QDate;

// The employees who take a vacation, one per line: when an employee is
// entered on a vacation being added, the line gets the vacation days it
// costs the employee (the weekdays the employee works, less the holidays of
// the employee's branch) and their split by calendar month; the user may
// change the days, and the split follows them before the vacation is
// saved. While the vacation has lines its dates stay as they are.
class FormVacationDetail : public NKComponentBase, public Ui::uiFormVacationDetail
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKComponentBasePlugin_iid)
    Q_INTERFACES(NKComponentBaseInterface)

public:
    FormVacationDetail();

    int componentType() override;
    QIcon icon() override;
    QString title() override;
    QString componentName() override;
    QString masterComponent() const override;
    QString dbTable() override;
    void uiSetup() override;
    QVariant processRequestExec(const QString& request, const QVariant& argument) override;
    bool validateFormRecord(QWidget** focusWidget) override;
    void addSetupConf() override;
    void setForeignKey(const QString& status, const QString& row, const QString& senderWidget,
                       const QString& key, const QString& role, const QString& rowModifiers) override;

public slots:
    void appendRow() override;
    void deleteRow() override;
    void preShowSearchPanel(DKForeignTextField* foreignText) override;

protected:
    void createUIPost() override;
    void processCustomAnswerExec(const QString& requestName, const QStringList& rows,
                                 int status) override;

private:
    // Counts the vacation days of the employee on that object-model row.
    void countDays(int row, const QString& employee);
    QDate vacationDate(const QString& request);
    void enableVacationDates(bool enabled);
    // Brings every line's month split in line with its days.
    void adjustSplits();

    NKQueryAnswers _queries;
};

#endif // FORMVACATIONDETAIL_H
