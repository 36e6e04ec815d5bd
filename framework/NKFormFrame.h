#ifndef NKFORMFRAME_H
#define NKFORMFRAME_H

#include <QList>

class DKDetailView;
class NKComponentBase;
class QFrame;
class QSortFilterProxyModel;
class QStackedWidget;
class QStandardItemModel;
class QTabWidget;
class QWidget;

// The frame that construction builds around a form's designed content: the
// content itself, taken out of the designed layout, beside an extra panel
// stack ("stwExtra") and above or beside a frame for detail forms
// ("frmDetail"), in a new grid layout of the form.
class NKFormFrame
{
public:
    NKFormFrame() = delete;

    struct Parts
    {
        QWidget* content = nullptr;
        QFrame* centralFrame = nullptr;
        QStackedWidget* stackedWidget = nullptr;
    };

    // A detail form's frame: content, panel stack and frame in one row.
    static Parts frameDetail(QWidget& form);
    // A record form's frame: header strip, function panel, then content and
    // panel stack, the frame for detail forms (expanding, with a vertical
    // layout) and the command bar, each in a row of its own; the strips a
    // form has not are left out, their rows empty. With a command bar, what
    // lies between the function panel and the bar scrolls in a body of its
    // own (NKFormBody), the bar staying in view.
    static Parts frameRecord(QWidget& form, QWidget* headerLabel, QWidget* functionPanel,
                             QWidget* commandBar);
    // A tab in the frame's layout for each detail form, in order; the tab
    // widget, null when there are none.
    static QTabWidget* addDetailTabs(QFrame* centralFrame, const QList<NKComponentBase*>& details);
    // The filtering proxy between a grid and its records: by raw value, on
    // column 1 (the master record's key).
    static QSortFilterProxyModel* gridProxy(QWidget& form, QStandardItemModel* records,
                                            DKDetailView* grid);

private:
    // The designed content: the widget of item 0 of the form's layout,
    // which is deleted, or a column holding the widgets of a vertical
    // layout of several, in order. Null when the design has no such widget.
    static QWidget* takeDesignedContent(QWidget& form);
    static Parts createContainers(QWidget& form);
};

#endif // NKFORMFRAME_H
