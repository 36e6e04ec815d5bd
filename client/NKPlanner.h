#ifndef NKPLANNER_H
#define NKPLANNER_H

#include "ui_uiPlanner.h"

#include <QStringList>
#include <QWidget>

class NKMainWindowBase;

// The task planner: a pop-up form in which the user schedules a message to
// a group of users (the moment, a period, a subject and the text) and the
// builder of the Schedule message that the server keeps and runs. The host
// sends the message as it is, outside any ActionRequest.
//
// The Command element of the message is one comma-joined list, so the texts
// that go into it arrive there without commas and apostrophes, whichever way
// the message is built.
class NKPlanner : public QWidget, public Ui::uiPlanner
{
    Q_OBJECT

public:
    // Positions of the value list of the list services.
    enum Value {
        GroupKey = 0,
        Year,
        Month,
        Day,
        Hour,
        Minute,
        Weekday,
        Period,
        RequestDate,
        Identifier,
        Subject,
        MessageText,
        GroupName,
        ValueCount
    };

    // A pop-up owned by the host, whose user and forms it asks.
    explicit NKPlanner(NKMainWindowBase* host);

    // The Schedule message of the values, without an XML declaration.
    QString plannerRequestXML(const QStringList& data);
    // Fills the group choice from FormGroup.
    void loadGroups();
    // A text as it may stand in the Command list: without separators.
    static QString commandText(const QString& text);

signals:
    void plannerRequest(QString xml);

public slots:
    // The accept button: the message of the form's fields.
    void sendPlannerRequest();
    // The message of the values.
    void sendPlannerRequest(QStringList data);

private:
    void setUpValidators();
    QStringList formValues() const;
    QString scheduleXML(const QStringList& data, bool withDeclaration);
    QString commandList(const QStringList& data);
    QString groupUsers(const QString& groupKey, const QString& groupName);

    NKMainWindowBase* _host;
};

#endif // NKPLANNER_H
