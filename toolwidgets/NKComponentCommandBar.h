#ifndef NKCOMPONENTCOMMANDBAR_H
#define NKCOMPONENTCOMMANDBAR_H

#include "DolvanToolWidgetsGlobal.h"
#include "ui_uiComponentCommandBar.h"

#include <QList>
#include <QWidget>

// The bar at the foot of a form: the state message, the four record
// navigation buttons and the accept and cancel buttons. Every click is passed
// on as a signal; the form decides what it means. A click on accept is passed
// on once: further clicks are swallowed until the form reports with
// acceptProcessed() that the save it started has ended.
class DOLVAN_TOOLWIDGETS_EXPORT NKComponentCommandBar : public QWidget, public Ui::uiComponentCommandBar
{
    Q_OBJECT

public:
    // Ids of setWidgetEnabled().
    enum WidgetId {
        StateMessage = 1,
        FirstButton = 2,
        PreviousButton = 3,
        NextButton = 4,
        LastButton = 5,
        CancelButton = 6,
        AcceptButton = 7
    };

    explicit NKComponentCommandBar(QWidget* parent = nullptr);

    // Lets the next click on accept through again.
    void acceptProcessed();
    void setMessage(const QString& message);
    // Enables one widget by its id; an unknown id changes nothing.
    void setWidgetEnabled(int id, bool on);

public slots:
    void processAccept();

signals:
    void acceptClicked();
    void cancelClicked();
    void messageChanged(QString message);
    void toFirstClicked();
    void toLastClicked();
    void toNextClicked();
    void toPreviousClicked();

private:
    QWidget* widgetById(int id) const;

    // The widgets in the order of their ids.
    QList<QWidget*> _widgetsById;
    bool _acceptInProgress = false;
};

#endif // NKCOMPONENTCOMMANDBAR_H
