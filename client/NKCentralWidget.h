#ifndef NKCENTRALWIDGET_H
#define NKCENTRALWIDGET_H

#include "ui_uiCentralWidget.h"

#include <QIcon>
#include <QVariant>
#include <QWidget>

class QAction;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QStandardItem;
class QStandardItemModel;
class QTableView;

// The desk: the central widget of the main window. Its header strip shows
// the user's picture, the log of the run and the counters (unread messages,
// scheduled activities, pending authorisations, received objects); below it
// the desk pages, the first of which holds the MDI area where forms open.
//
// The desk never talks to the server: it asks the host for the unread
// messages through getMessagesRequested() and receives them as a map.
class NKCentralWidget : public QWidget, public Ui::uiCentralWidget
{
    Q_OBJECT

public:
    // Second argument of addLogEntry: selects the line's icon and colour.
    enum LogMessageType { Error = 0, Fault = 1, Warning = 2, Information = 3, Success = 4 };

    // Columns of the unread-messages window.
    // Least width of the date and time columns of the unread messages.
    static constexpr int DateTimeWidth = 60;

    enum MessageColumn {
        MessageUserKeyColumn = 0,
        MessageKeyColumn = 1,
        SenderColumn = 2,
        DateColumn = 3,
        TimeColumn = 4,
        SubjectColumn = 5
    };

    explicit NKCentralWidget(QWidget* parent = nullptr);
    ~NKCentralWidget() override;

    // The active form window of the current desk page; null when none.
    QMdiSubWindow* activeSubWindow() const;
    // Shows a form in a new window of the current desk page.
    QMdiSubWindow* addSubWindow(QWidget* widget);
    // Sets the unread-message counter; an empty text shows the count.
    void setMessageCount(int count, const QString& text);
    void setUserIcon(const QPixmap& picture);
    // Re-announces the active form window so that its panels are placed again.
    void emitActiveWindowState();

    QStandardItemModel* logModel() const { return _logModel; }
    QStandardItemModel* messagesModel() const { return _messagesModel; }
    QTableView* messagesWindow() const { return _messagesWindow; }
    int newMessageCount() const { return _newMessageCount; }
    int loadedMessageCount() const { return _loadedMessageCount; }
    // Empties the log (a new login starts a new one).
    void clearLog();

public slots:
    void addLogEntry(QString text, int messageType);
    void setActiveSubWindow(QMdiSubWindow* window);
    void showComponent();
    void loadMessagesView(QVariantMap messages);
    void removeNewMessage(QVariant key);
    void showContextMenu(QPoint pos);
    void closeComponentView();
    void emitNewWindowState(Qt::WindowStates oldState, Qt::WindowStates newState);
    void messageProcessRequest();
    void loadMessage(QModelIndex index);
    void messageArrived();

signals:
    void windowStateChanged(QMdiSubWindow* subWindow, Qt::WindowStates oldState,
                            Qt::WindowStates newState);
    void getMessagesRequested();
    void loadMessageRequested(QString messageKey);

private:
    QMdiArea* currentMdiArea() const;
    // Removes a desk page other than the first and deletes it.
    void closeDeskPage(int index);
    void setUpLog();
    void setUpMessagesWindow();
    void appendMessageRow(const QString& key, const QStringList& values);
    void fitDateAndTime();
    QStandardItem* messageItem(const QString& text, const QColor& colour) const;
    void showMessagesWindow();
    QIcon logIcon(int messageType) const;

    QAction* _closeViewAction = nullptr;
    QIcon _bugIcon;
    QIcon _errorIcon;
    QIcon _infoIcon;
    QIcon _okIcon;
    QIcon _warningIcon;
    QMenu* _contextMenu = nullptr;
    QStandardItemModel* _logModel = nullptr;
    QStandardItemModel* _messagesModel = nullptr;
    QTableView* _messagesWindow = nullptr;
    int _newMessageCount = 0;
    int _loadedMessageCount = 0;
};

#endif // NKCENTRALWIDGET_H
