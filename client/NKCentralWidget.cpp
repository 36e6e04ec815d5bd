/*
 * Builds the desk: a log table, an unread-message counter with its own dialog, and tab pages whose
 * MDI area holds the form windows. Window calls go to the MDI area found in the current page, so
 * the page selected at that moment decides where a form lands. The counter and the dialog share
 * two numbers, the count announced and the count at the last load: while they agree the button
 * shows the list already held, otherwise it asks the host for a fresh one. Window state changes,
 * real or announced on purpose, leave through one signal.
 */
#include "NKCentralWidget.h"

#include "NKClientLog.h"
#include "NKFormWindow.h"

#include <QAction>
#include <QCursor>
#include <QHeaderView>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTableView>
#include <QTime>

#include <algorithm>
#include <iterator>

namespace {

// Text colour of the log lines, by message type.
const QColor logColours[] = {
    QColor(143, 62, 81), QColor(104, 72, 101), QColor(169, 145, 13),
    QColor(50, 55, 95), QColor(114, 152, 108),
};

// The upper bound comes from the table itself: with five colours, 0 to 4 pass while -1 and 5 do
// not. addLogEntry takes its type as a plain int, so this test keeps it inside the array.
bool isKnownLogType(int messageType)
{
    return messageType >= 0 && messageType < int(std::size(logColours));
}

const QString envelopeIcon = QStringLiteral(":/Resources/Images/imgEmail.png");

} // namespace

NKCentralWidget::NKCentralWidget(QWidget* parent)
    : QWidget(parent)
{
    // Comes first: it creates the tab widget, the log table and the message button that the rest
    // of the constructor uses.
    setupUi(this);
    _closeViewAction = new QAction(QIcon(QStringLiteral(":/Resources/Images/imgError.png")),
                                   tr("&Cerrar vista"), this);
    _closeViewAction->setStatusTip(tr("Cierra la vista del componente que está activo"));
    connect(_closeViewAction, &QAction::triggered, this, &NKCentralWidget::closeComponentView);

    _bugIcon = QIcon(QStringLiteral(":/Resources/Images/imgBug.png"));
    _errorIcon = QIcon(QStringLiteral(":/Resources/Images/imgError.png"));
    _infoIcon = QIcon(QStringLiteral(":/Resources/Images/imgInfo.png"));
    _okIcon = QIcon(QStringLiteral(":/Resources/Images/imgOk.png"));
    _warningIcon = QIcon(QStringLiteral(":/Resources/Images/imgWarning.png"));

    // The close action is reached from the desk pages' context menu; the
    // tabs' close buttons close their page, never the first one.
    _contextMenu = new QMenu(this);
    _contextMenu->addAction(_closeViewAction);
    // Qt emits this signal only while the tab widget's context menu policy is
    // Qt::CustomContextMenu.
    connect(twdComponentView, &QWidget::customContextMenuRequested, this,
            &NKCentralWidget::showContextMenu);
    connect(twdComponentView, &QTabWidget::tabCloseRequested, this,
            &NKCentralWidget::closeDeskPage);
    // The first desk page is never closed: it shows no close button.
    for (QTabBar::ButtonPosition side : {QTabBar::LeftSide, QTabBar::RightSide}) {
        // The style decides which side carries the close button, so both are tried; the side
        // without one gives null, which delete accepts. Setting a null button only hides the old
        // one, hence the explicit delete.
        QWidget* button = twdComponentView->tabBar()->tabButton(0, side);
        twdComponentView->tabBar()->setTabButton(0, side, nullptr);
        delete button;
    }

    setUpLog();
    setUpMessagesWindow();
    connect(pbtMessages, &QPushButton::clicked, this, &NKCentralWidget::messageProcessRequest);
}

NKCentralWidget::~NKCentralWidget()
{
    // The dialog has no parent, so nothing else would delete it. Its model is a child of this
    // widget and goes afterwards.
    delete _messagesWindow;
}

void NKCentralWidget::setUpLog()
{
    _logModel = new QStandardItemModel(0, 1, this);
    tvwLog->setModel(_logModel);
    tvwLog->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
}

void NKCentralWidget::setUpMessagesWindow()
{
    _messagesModel = new QStandardItemModel(this);
    _messagesModel->setHorizontalHeaderLabels(
        {QStringLiteral("Cod.Mensaje Usuario"), QStringLiteral("Cod.Mensaje"),
         QStringLiteral("Usuario"), QStringLiteral("Fecha"), QStringLiteral("Hora"),
         QStringLiteral("Asunto")});

    _messagesWindow = new QTableView;
    _messagesWindow->setWindowFlags(Qt::Dialog);
    _messagesWindow->setWindowModality(Qt::ApplicationModal);
    _messagesWindow->setWindowTitle(tr("Mensajes Sin Leer"));
    _messagesWindow->resize(600, 300);
    _messagesWindow->setFont(QFont(QStringLiteral("Luxi Sans"), 8));
    _messagesWindow->setEditTriggers(QAbstractItemView::NoEditTriggers);
    _messagesWindow->setShowGrid(false);
    _messagesWindow->setSelectionBehavior(QAbstractItemView::SelectRows);
    _messagesWindow->verticalHeader()->hide();
    _messagesWindow->verticalHeader()->setDefaultSectionSize(16);
    // Set before the column calls below: hidden flags and widths only take hold on columns the
    // header already knows from the model.
    _messagesWindow->setModel(_messagesModel);
    // The two key columns are hidden, not dropped: removeNewMessage searches the first and
    // loadMessage reads the second.
    _messagesWindow->setColumnHidden(MessageUserKeyColumn, true);
    _messagesWindow->setColumnHidden(MessageKeyColumn, true);
    _messagesWindow->setColumnWidth(SenderColumn, 80);
    _messagesWindow->setColumnWidth(DateColumn, DateTimeWidth);
    _messagesWindow->setColumnWidth(TimeColumn, DateTimeWidth);
    _messagesWindow->horizontalHeader()->setStretchLastSection(true);
    connect(_messagesWindow, &QTableView::doubleClicked, this, &NKCentralWidget::loadMessage);
}

// Null both when there is no page and when the page holds no MDI area; every caller has to check.
QMdiArea* NKCentralWidget::currentMdiArea() const
{
    QWidget* page = twdComponentView->currentWidget();
    return page ? page->findChild<QMdiArea*>() : nullptr;
}

QMdiSubWindow* NKCentralWidget::activeSubWindow() const
{
    QMdiArea* area = currentMdiArea();
    return area ? area->activeSubWindow() : nullptr;
}

// Answers null, leaving the widget where it was, when the current page has no MDI area. Otherwise
// the new window takes the widget over.
QMdiSubWindow* NKCentralWidget::addSubWindow(QWidget* widget)
{
    QMdiArea* area = currentMdiArea();
    if (!area)
        return nullptr;
    QMdiSubWindow* window = area->addSubWindow(
        widget, Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                    | Qt::CustomizeWindowHint);
    // Closing destroys the window, so whoever keeps the returned pointer needs a guarded one.
    window->setAttribute(Qt::WA_DeleteOnClose);
    NKFormWindow::styleForDesk(*window);
    window->setWindowTitle(widget->objectName());
    // Connected before show(), so that the window's first state changes already reach the host.
    connect(window, &QMdiSubWindow::windowStateChanged, this,
            &NKCentralWidget::emitNewWindowState);
    if (window->layout())
        window->layout()->setSizeConstraint(QLayout::SetMinimumSize);
    window->show();
    // A form's window opens within the desk, its form scrolling.
    NKFormWindow::fitToDesk(*window, NKFormWindow::roomOf(*area));
    area->setActiveSubWindow(window);
    return window;
}

// Writes the text to the logging category and, with the time in front, to the table. An unknown
// type still gives a line, without colour or icon.
void NKCentralWidget::addLogEntry(QString text, int messageType)
{
    qCInfo(lcClient).noquote() << "Log:" << text;
    const QString line = QTime::currentTime().toString(QStringLiteral("hh:mm:ss"))
        + QStringLiteral(" - ") + text;
    auto* item = new QStandardItem(line);
    item->setToolTip(line);
    if (isKnownLogType(messageType)) {
        item->setForeground(QBrush(logColours[messageType], Qt::SolidPattern));
        item->setIcon(logIcon(messageType));
    }
    _logModel->appendRow(item);
    tvwLog->verticalScrollBar()->setValue(tvwLog->verticalScrollBar()->maximum());
    tvwLog->scrollToBottom();
}

// These cases and logColours go by the same numbers: a new type also needs a colour at its
// position, or isKnownLogType turns it down before its icon is asked for.
QIcon NKCentralWidget::logIcon(int messageType) const
{
    switch (messageType) {
    case Error:
        return _errorIcon;
    case Fault:
        return _bugIcon;
    case Warning:
        return _warningIcon;
    case Information:
        return _infoIcon;
    case Success:
        return _okIcon;
    default:
        return QIcon();
    }
}

void NKCentralWidget::clearLog()
{
    _logModel->removeRows(0, _logModel->rowCount());
}

// A null window is allowed: the MDI area then deactivates the one that is active.
void NKCentralWidget::setActiveSubWindow(QMdiSubWindow* window)
{
    if (QMdiArea* area = currentMdiArea())
        area->setActiveSubWindow(window);
}

void NKCentralWidget::showComponent()
{
}

void NKCentralWidget::setMessageCount(int count, const QString& text)
{
    pbtMessages->setEnabled(count != 0);
    lblMessages->setStyleSheet(
        count != 0 ? QStringLiteral("font: italic 8pt \"Sans Serif\"; color: rgb(0, 50, 0);")
                   : QStringLiteral("font: 7pt \"Sans Serif\"; color: rgb(0, 30, 30);"));
    // A given text wins over the count. Without one, only 1 takes the singular; 0 reads as plural.
    if (!text.isEmpty())
        lblMessages->setText(text);
    else if (count == 1)
        lblMessages->setText(tr("%1 Mensaje nuevo").arg(count));
    else
        lblMessages->setText(tr("%1 Mensajes nuevos").arg(count));
    // Only this count moves. The loaded count stays behind, which makes the next click on the
    // button ask for a new list.
    _newMessageCount = count;
}

void NKCentralWidget::setUserIcon(const QPixmap& picture)
{
    lblIcon->setPixmap(picture);
}

// Announces a change from no state to active although nothing changed, so that the host goes
// through its usual placing of the window.
void NKCentralWidget::emitActiveWindowState()
{
    if (QMdiSubWindow* window = activeSubWindow())
        emit windowStateChanged(window, Qt::WindowNoState, Qt::WindowActive);
}

// With 3 new and 3 loaded the list at hand is shown. After messageArrived() it is 4 against 3, so
// the host is asked and answers through loadMessagesView().
void NKCentralWidget::messageProcessRequest()
{
    if (_newMessageCount != _loadedMessageCount) {
        emit getMessagesRequested();
        return;
    }
    showMessagesWindow();
}

// Shows exactly the unread messages of the answer: every answer lists all of
// them, so rows of an earlier answer are replaced rather than repeated.
void NKCentralWidget::loadMessagesView(QVariantMap messages)
{
    _loadedMessageCount = _newMessageCount;
    _messagesModel->removeRows(0, _messagesModel->rowCount());
    for (auto it = messages.constBegin(); it != messages.constEnd(); ++it)
        appendMessageRow(it.key(), it.value().toStringList());
    fitDateAndTime();
    showMessagesWindow();
}

// The values arrive as message key, sender, subject, date, time, while the table shows the subject
// last, where it stretches. A short list gives empty cells, since value() answers an empty string
// past the end.
void NKCentralWidget::appendMessageRow(const QString& key, const QStringList& values)
{
    QList<QStandardItem*> row;
    row << new QStandardItem(key) << new QStandardItem(values.value(0));
    QStandardItem* sender = messageItem(values.value(1), QColor(104, 72, 101));
    sender->setIcon(QIcon(envelopeIcon));
    row << sender << messageItem(values.value(3), QColor(215, 145, 35))
        << messageItem(values.value(4), QColor(215, 145, 35));
    QStandardItem* subject = messageItem(values.value(2), QColor(12, 116, 49));
    QFont italic = subject->font();
    italic.setItalic(true);
    subject->setFont(italic);
    row << subject;
    _messagesModel->appendRow(row);
}

// Date and time are shown whole: their columns widen to what they hold.
void NKCentralWidget::fitDateAndTime()
{
    for (int column : {DateColumn, TimeColumn}) {
        _messagesWindow->resizeColumnToContents(column);
        // Content sets the width but 60 is the floor: 48 pixels become 60, 72 stay 72.
        _messagesWindow->setColumnWidth(column, std::max(_messagesWindow->columnWidth(column), DateTimeWidth));
    }
}

QStandardItem* NKCentralWidget::messageItem(const QString& text, const QColor& colour) const
{
    auto* item = new QStandardItem(text);
    item->setForeground(QBrush(colour, Qt::SolidPattern));
    return item;
}

void NKCentralWidget::showMessagesWindow()
{
    // The dialog is a top-level window, so the tab widget's corner is converted to screen
    // coordinates.
    _messagesWindow->move(twdComponentView->mapToGlobal(QPoint(0, 0)));
    _messagesWindow->show();
}

void NKCentralWidget::loadMessage(QModelIndex index)
{
    if (!index.isValid() || index.column() < SenderColumn || index.column() > SubjectColumn)
        return;
    const QString messageKey =
        _messagesModel->index(index.row(), MessageKeyColumn).data(Qt::DisplayRole).toString();
    // Slots of the same thread run inside this emit, so the dialog closes only after the host has
    // dealt with the request.
    emit loadMessageRequested(messageKey);
    _messagesWindow->close();
}

// One message was read. The counts never go below zero, whatever key arrives.
void NKCentralWidget::removeNewMessage(QVariant key)
{
    // Both counts drop together, so a list that was current stays current: 4 and 4 become 3 and 3.
    _newMessageCount = qMax(0, _newMessageCount - 1);
    _loadedMessageCount = qMax(0, _loadedMessageCount - 1);
    const QList<QStandardItem*> matches =
        _messagesModel->findItems(key.toString(), Qt::MatchExactly, MessageUserKeyColumn);
    // An unknown key lowers the counts but removes no row.
    if (!matches.isEmpty())
        _messagesModel->removeRow(matches.first()->row());
    setMessageCount(_newMessageCount, QString());
}

void NKCentralWidget::messageArrived()
{
    setMessageCount(_newMessageCount + 1, QString());
}

void NKCentralWidget::showContextMenu(QPoint pos)
{
    // The signal's position is relative to the tab widget, while popup() needs a screen position;
    // the cursor gives that directly.
    Q_UNUSED(pos)
    _contextMenu->popup(QCursor::pos());
}

void NKCentralWidget::closeComponentView()
{
    closeDeskPage(twdComponentView->currentIndex());
}

void NKCentralWidget::closeDeskPage(int index)
{
    // Covers the fixed first page and also -1, the index of a tab widget without pages.
    if (index <= 0)
        return;
    // Fetched before the tab goes, since the index then means another page. removeTab() does not
    // delete the page, and deleteLater() lets the running signal finish first.
    QWidget* page = twdComponentView->widget(index);
    twdComponentView->removeTab(index);
    if (page)
        page->deleteLater();
}

void NKCentralWidget::emitNewWindowState(Qt::WindowStates oldState, Qt::WindowStates newState)
{
    // sender() is null when the slot is called directly; the signal then carries a null window,
    // which receivers must allow for.
    emit windowStateChanged(qobject_cast<QMdiSubWindow*>(sender()), oldState, newState);
}
