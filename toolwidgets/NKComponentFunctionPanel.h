#ifndef NKCOMPONENTFUNCTIONPANEL_H
#define NKCOMPONENTFUNCTIONPANEL_H

#include "DolvanToolWidgetsGlobal.h"
#include "ui_uiComponentFunctionPanel.h"

#include <QFrame>
#include <QList>

class QAbstractButton;

// The row of function buttons of a form: history, new, documents, copy,
// planner, export, print, delete, authorize, hide, annul and editability.
// Each click is passed on as a signal; the form decides what it does and
// which buttons are enabled. The hide and annul buttons keep a checked state
// that the form may set without the panel signalling a click.
class DOLVAN_TOOLWIDGETS_EXPORT NKComponentFunctionPanel : public QFrame, public Ui::uiComponentFunctionPanel
{
    Q_OBJECT

public:
    // Ids of the buttons, as setButtonEnabled() and the others take them.
    enum ButtonId {
        LogButton = 1,
        AddButton = 2,
        DocsButton = 3,
        CopyButton = 4,
        ScheduleButton = 5,
        ExportButton = 6,
        PrintButton = 7,
        DeleteButton = 8,
        AuthorizeButton = 9,
        HideButton = 10,
        DisableButton = 11,
        SetEditableButton = 12
    };

    explicit NKComponentFunctionPanel(QWidget* parent = nullptr);

    // Enables one button by its id; an unknown id changes nothing.
    void setButtonEnabled(int id, bool on);
    // Whether the hide or annul button is enabled; false for any other id.
    bool buttonEnabled(int id) const;
    // Whether the hide or annul button is checked; false for any other id.
    bool buttonChecked(int id) const;
    // Checks or unchecks the hide or annul button without emitting
    // hideClicked() or disableClicked(); any other id changes nothing.
    void setButtonChecked(int id, bool checked);

signals:
    void logClicked();
    void addClicked();
    void docsClicked();
    void copyClicked();
    void scheduleClicked();
    void exportClicked();
    void printClicked();
    void deleteClicked();
    void authorizeClicked();
    void hideClicked();
    void disableClicked(bool status);
    void setEditableClicked();

private:
    QAbstractButton* buttonById(int id) const;
    // The hide or annul button of that id; null for any other id.
    QAbstractButton* toggleButtonById(int id) const;

    // The buttons in the order of their ids.
    QList<QAbstractButton*> _buttonsById;
};

#endif // NKCOMPONENTFUNCTIONPANEL_H
