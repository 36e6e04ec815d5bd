/*
 * Tests the desk widget on its own, without server or main panel: each test function builds a desk
 * on the stack, drives it through its public methods and reads the result from its models, labels
 * and signals. The message tests follow one path: a count arrives, the envelope button asks for
 * the list, loadMessagesView() fills the table, and opening or removing a message works on a row
 * of it. The numbers of new and of loaded messages are kept apart, and both are checked along that
 * path.
 */
#include "NKCentralWidget.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QTabBar>
#include <QTableView>
#include <QtTest>

// The desk: its log, its unread-message counter and list, and its pages.
class tst_NKCentralWidget : public QObject
{
    Q_OBJECT

private slots:
    void logLineShowsTimeTextIconAndColour_data();
    void logLineShowsTimeTextIconAndColour();
    void messageCounterText_data();
    void messageCounterText();
    void envelopeAsksOnceThenShowsTheList();
    void answersDoNotRepeatRows();
    void doubleClickOpensTheMessageOfTheRow();
    void readMessageLowersCountsNeverBelowZero();
    void firstPageIsNeverClosed();
    void dateAndTimeShowWhole();
    void activeWindowIsReannounced();

private:
    QVariantMap twoMessages() const;
};

void tst_NKCentralWidget::logLineShowsTimeTextIconAndColour_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("error") << 0 << QColor(143, 62, 81);
    QTest::newRow("fault") << 1 << QColor(104, 72, 101);
    QTest::newRow("warning") << 2 << QColor(169, 145, 13);
    QTest::newRow("information") << 3 << QColor(50, 55, 95);
    QTest::newRow("success") << 4 << QColor(114, 152, 108);
    // A type outside 0 to 4. The invalid colour tells the test to expect a line with neither icon
    // nor colour.
    QTest::newRow("unknown") << 7 << QColor();
}

void tst_NKCentralWidget::logLineShowsTimeTextIconAndColour()
{
    QFETCH(int, type);
    QFETCH(QColor, colour);
    NKCentralWidget desk;
    // A first entry makes sure that new lines go to the end: the one under test must be in row 1.
    desk.addLogEntry(QStringLiteral("Componente cargado"), 3);
    desk.addLogEntry(QStringLiteral("Algo pasó"), type);

    QCOMPARE(desk.logModel()->rowCount(), 2);
    const QStandardItem* line = desk.logModel()->item(1);
    // Only the form of the time is checked, so the result does not depend on the clock.
    QVERIFY(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d - Algo pasó$"))
                .match(line->text())
                .hasMatch());
    QCOMPARE(line->toolTip(), line->text());
    QCOMPARE(line->icon().isNull(), !colour.isValid());
    // An invalid QVariant means that no colour was ever set, which leaves the line in the view's
    // own colour.
    if (colour.isValid())
        QCOMPARE(line->foreground().color(), colour);
    else
        QCOMPARE(line->data(Qt::ForegroundRole), QVariant());
}

void tst_NKCentralWidget::messageCounterText_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("envelopeEnabled");
    // Only 1 takes the singular; 0 is plural and also disables the envelope. A text that is not
    // empty replaces the built one, while the count still decides about the envelope.
    QTest::newRow("one") << 1 << QString() << QStringLiteral("1 Mensaje nuevo") << true;
    QTest::newRow("none") << 0 << QString() << QStringLiteral("0 Mensajes nuevos") << false;
    QTest::newRow("several") << 4 << QString() << QStringLiteral("4 Mensajes nuevos") << true;
    QTest::newRow("own text") << 2 << QStringLiteral("Hay correo") << QStringLiteral("Hay correo")
                              << true;
}

void tst_NKCentralWidget::messageCounterText()
{
    QFETCH(int, count);
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QFETCH(bool, envelopeEnabled);
    NKCentralWidget desk;
    desk.setMessageCount(count, text);
    QCOMPARE(desk.lblMessages->text(), shown);
    QCOMPARE(desk.pbtMessages->isEnabled(), envelopeEnabled);
    // Italics mark unread messages, so the style depends on the count and not on the text shown.
    QCOMPARE(desk.lblMessages->styleSheet().contains(QLatin1String("italic")), count != 0);
    QCOMPARE(desk.newMessageCount(), count);
}

// Two messages by key, each with its values in the order second key, sender, subject, date, time.
// The map sorts by key, so "11" becomes row 0 and "12" row 1. The second message has only two of
// the five values, to show how a short list is handled.
QVariantMap tst_NKCentralWidget::twoMessages() const
{
    return {
        {QStringLiteral("11"),
         QStringList{QStringLiteral("501"), QStringLiteral("ana"), QStringLiteral("Cierre"),
                     QStringLiteral("2026-12-01"), QStringLiteral("09:15:00")}},
        {QStringLiteral("12"), QStringList{QStringLiteral("502"), QStringLiteral("luis")}},
    };
}

void tst_NKCentralWidget::envelopeAsksOnceThenShowsTheList()
{
    NKCentralWidget desk;
    QSignalSpy asked(&desk, &NKCentralWidget::getMessagesRequested);
    desk.setMessageCount(2, QString());
    // With nothing loaded yet, the click only emits the request. The window opens when the answer
    // is handed to loadMessagesView().
    desk.pbtMessages->click();
    QCOMPARE(asked.count(), 1);
    QVERIFY(!desk.messagesWindow()->isVisible());

    desk.loadMessagesView(twoMessages());
    QVERIFY(desk.messagesWindow()->isVisible());
    QCOMPARE(desk.loadedMessageCount(), 2);
    // Once the list is loaded, a click shows it again without a new request, so the spy stays at
    // 1.
    desk.messagesWindow()->hide();
    desk.pbtMessages->click();
    QCOMPARE(asked.count(), 1);
    QVERIFY(desk.messagesWindow()->isVisible());

    const QStandardItemModel* model = desk.messagesModel();
    QCOMPARE(model->rowCount(), 2);
    // The columns do not follow the order of the values: the map's key comes first and the
    // subject, third in the list, moves to the last column.
    const QStringList first = {model->item(0, 0)->text(), model->item(0, 1)->text(),
                               model->item(0, 2)->text(), model->item(0, 3)->text(),
                               model->item(0, 4)->text(), model->item(0, 5)->text()};
    QCOMPARE(first, (QStringList{"11", "501", "ana", "2026-12-01", "09:15:00", "Cierre"}));
    // A message with fewer values shows empty columns.
    QCOMPARE(model->item(1, 5)->text(), QString());
    // The two key columns are hidden from the user but still needed: removeNewMessage() goes by
    // the first, and loadMessage() hands on the second.
    QVERIFY(desk.messagesWindow()->isColumnHidden(0));
    QVERIFY(desk.messagesWindow()->isColumnHidden(1));
}

// Every answer replaces the rows: two messages followed by three give 3 rows, not 5.
void tst_NKCentralWidget::answersDoNotRepeatRows()
{
    NKCentralWidget desk;
    desk.setMessageCount(2, QString());
    desk.loadMessagesView(twoMessages());
    desk.setMessageCount(3, QString());
    QVariantMap three = twoMessages();
    three.insert(QStringLiteral("13"), QStringList{QStringLiteral("503"), QStringLiteral("eva")});
    desk.loadMessagesView(three);
    QCOMPARE(desk.messagesModel()->rowCount(), 3);

    // An empty answer clears the table and brings both counts to the same number, although three
    // messages had been announced. The window stays open.
    desk.loadMessagesView(QVariantMap());
    QCOMPARE(desk.messagesModel()->rowCount(), 0);
    QCOMPARE(desk.loadedMessageCount(), desk.newMessageCount());
    QVERIFY(desk.messagesWindow()->isVisible());
}

void tst_NKCentralWidget::doubleClickOpensTheMessageOfTheRow()
{
    NKCentralWidget desk;
    desk.setMessageCount(2, QString());
    desk.loadMessagesView(twoMessages());
    QSignalSpy opened(&desk, &NKCentralWidget::loadMessageRequested);

    // Neither a hidden key column nor an invalid index opens a message, and the list stays
    // visible.
    desk.loadMessage(desk.messagesModel()->index(1, 1));
    desk.loadMessage(QModelIndex());
    QCOMPARE(opened.count(), 0);
    QVERIFY(desk.messagesWindow()->isVisible());

    // The signal carries the value of column 1 in the clicked row, 502, and not the map's key 12.
    // The list then hides.
    desk.loadMessage(desk.messagesModel()->index(1, 4));
    QCOMPARE(opened.count(), 1);
    QCOMPARE(opened.first().first().toString(), QStringLiteral("502"));
    QVERIFY(!desk.messagesWindow()->isVisible());
}

void tst_NKCentralWidget::readMessageLowersCountsNeverBelowZero()
{
    NKCentralWidget desk;
    desk.setMessageCount(2, QString());
    desk.loadMessagesView(twoMessages());
    desk.removeNewMessage(QStringLiteral("11"));
    QCOMPARE(desk.messagesModel()->rowCount(), 1);
    QCOMPARE(desk.messagesModel()->item(0, 0)->text(), QStringLiteral("12"));
    QCOMPARE(desk.lblMessages->text(), QStringLiteral("1 Mensaje nuevo"));

    // Keys without a row still lower the count. It stands at 1 here, so two calls would lead to
    // -1, but it stops at 0.
    desk.removeNewMessage(QStringLiteral("99"));
    desk.removeNewMessage(QStringLiteral("98"));
    QCOMPARE(desk.newMessageCount(), 0);
    QCOMPARE(desk.loadedMessageCount(), 0);
    QCOMPARE(desk.lblMessages->text(), QStringLiteral("0 Mensajes nuevos"));
    // Had the count gone below zero unseen, this message would bring it to 0 and the label would
    // not show 1.
    desk.messageArrived();
    QCOMPARE(desk.lblMessages->text(), QStringLiteral("1 Mensaje nuevo"));
}

void tst_NKCentralWidget::firstPageIsNeverClosed()
{
    NKCentralWidget desk;
    // With only the first page left, closing does nothing. Below, an added page is closed while
    // the first one remains.
    desk.closeComponentView();
    QCOMPARE(desk.twdComponentView->count(), 1);
    desk.twdComponentView->addTab(new QWidget, QStringLiteral("Escritorio 2"));
    desk.twdComponentView->setCurrentIndex(1);
    desk.closeComponentView();
    QCOMPARE(desk.twdComponentView->count(), 1);
    QCOMPARE(desk.twdComponentView->tabText(0), QStringLiteral("Escritorio &1"));
    // Its tab offers no close button that would do nothing; others do.
    QTabBar* tabs = desk.twdComponentView->tabBar();
    // The style decides on which side a tab has its close button, so both sides are looked at:
    // none for the first page, one for an added page.
    QVERIFY(!tabs->tabButton(0, QTabBar::LeftSide) && !tabs->tabButton(0, QTabBar::RightSide));
    desk.twdComponentView->addTab(new QWidget, QStringLiteral("Escritorio 2"));
    QVERIFY(tabs->tabButton(1, QTabBar::LeftSide) || tabs->tabButton(1, QTabBar::RightSide));
}

void tst_NKCentralWidget::dateAndTimeShowWhole()
{
    NKCentralWidget desk;
    desk.loadMessagesView(twoMessages());
    // QTableView makes sizeHintForColumn() protected, while QAbstractItemView has it public; the
    // cast below makes the call possible and, being virtual, it still reaches the table's own
    // version.
    QTableView* view = desk.messagesWindow();
    // Each column is as wide as its cells ask, to hold them uncut.
    for (int column : {NKCentralWidget::DateColumn, NKCentralWidget::TimeColumn})
        QVERIFY(view->columnWidth(column) >= static_cast<QAbstractItemView*>(view)->sizeHintForColumn(column));
    QVERIFY(view->columnWidth(NKCentralWidget::TimeColumn) >= 60);
}

void tst_NKCentralWidget::activeWindowIsReannounced()
{
    // Declared before the desk and so destroyed after it: the lambda keeps a reference to this
    // list, and a signal emitted while the desk is being destroyed must still find it.
    QList<QPair<QMdiSubWindow*, Qt::WindowStates>> states;
    NKCentralWidget desk;
    desk.show();
    connect(&desk, &NKCentralWidget::windowStateChanged, &desk,
            [&states](QMdiSubWindow* window, Qt::WindowStates, Qt::WindowStates newState) {
                states.append({window, newState});
            });
    // Without an active window there is nothing to announce.
    desk.emitActiveWindowState();
    QCOMPARE(states.count(), 0);

    auto* form = new QWidget;
    form->setObjectName(QStringLiteral("Personas"));
    // The desk takes the window's title from the form's object name and has the window deleted
    // when it closes.
    QMdiSubWindow* window = desk.addSubWindow(form);
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), QStringLiteral("Personas"));
    QVERIFY(window->testAttribute(Qt::WA_DeleteOnClose));
    QCOMPARE(desk.activeSubWindow(), window);
    // Adding the window may already have reported state changes; clearing the list leaves only the
    // repeated announcement to count.
    states.clear();
    desk.emitActiveWindowState();
    QCOMPARE(states.count(), 1);
    QCOMPARE(states.first().first, window);
    QCOMPARE(states.first().second, Qt::WindowStates(Qt::WindowActive));
}

QTEST_MAIN(tst_NKCentralWidget)
#include "tst_nkcentralwidget.moc"
