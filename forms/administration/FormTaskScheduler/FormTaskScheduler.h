#ifndef FORMTASKSCHEDULER_H
#define FORMTASKSCHEDULER_H

#include "NKComponentBase.h"
#include "ui_uiFormTaskScheduler.h"

// The tasks the server runs for a user and a group at a calendar pattern
// (year, month, day of the month, day of the week, hour, minute; 0, 24 and
// 60 mean every one) and a period in days. Tasks come from the planner and
// from other forms; here a user looks at them, changes their pattern and
// deletes them: his own, or any but those of user 1 when he is an
// administrator or a supervisor. Other forms delete tasks by the identifier
// they gave them.
class FormTaskScheduler : public NKComponentBase, public Ui::uiFormTaskScheduler
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKComponentBasePlugin_iid)
    Q_INTERFACES(NKComponentBaseInterface)

public:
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
    // Deletes the task of the first identifier; an identifier that names no
    // task gives an empty text and nothing is sent.
    QString deleteRecord(const QStringList& identifiers, bool send) override;

public slots:
    void activatePost() override;

protected:
    void createUIPost() override;
    void processCustomAnswerExec(const QString& requestName, const QStringList& rows,
                                 int status) override;

private:
    // Add, copy and the other commands a task never offers here.
    void disableCommands();
    void limitNumber(DKRegularField* field, quint64 largest);

    // The task found for the last identifier asked.
    QString _taskKey;
};

#endif // FORMTASKSCHEDULER_H
