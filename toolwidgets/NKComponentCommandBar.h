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
// acceptProcessed() that they may come again. The form also reports how the
// save the click started ended: acceptSaved() when it stored the record (the
// form lets clicks through once it has taken the answer), acceptNotSaved()
// when it stored nothing (a check held it or the server refused it), which
// lets them through at once and gives the accept button back the state the
// click found it in, whatever the save did to it meanwhile.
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
    // The save the last click started stored the record.
    void acceptSaved();
    // The save the last click started stored nothing: the next click goes
    // through, and the accept button is enabled again when the click found
    // it enabled. Without a click waiting for its save, only the former.
    void acceptNotSaved();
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
    // A click waits for the end of its save, and whether accept was enabled then.
    bool _clickAwaitsSave = false;
    bool _enabledAtClick = false;
};

#endif // NKCOMPONENTCOMMANDBAR_H
