#include "DKDetailView.h"
#include "FileTestSupport.h"
#include "NKComponentBase.h"
#include "NKComponentCommandBar.h"
#include "NKComponentFunctionPanel.h"
#include "NKComponentProcessAction.h"
#include "NKFormWindow.h"
#include "NKItemRoles.h"
#include "NKTestMainWindow.h"
#include "NKTestModels.h"
#include "NKTestMessageBoxes.h"
#include "NKTestServerSession.h"
#include "QKSortFilterProxyModel.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QHeaderView>
#include <QLayout>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QtTest>

#include <memory>

namespace {

using NKTestModels::column;

// Columns of the people's records and of their telephones.
enum PersonColumn { Key, Name };
enum PhoneColumn { PhoneKey, PhonePerson, PhoneNumber };

} // namespace

// Record editing, navigation, grid rows and the function panel's commands
// of the stand-in forms, loaded as plug-ins, against the stand-in server over
// real TCP: people with their telephones, and an invoice with its lines.
class tst_NKRecordEditingEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void navigationLoadsEachPersonWithTheirTelephones();
    void gridRowsTravelWithTheNextSave();
    void deleteRemovesThePersonWithTheirTelephones();
    void annulAndHideChangeTheModifiersOfTheInvoiceAndItsLines();
    void copyStartsANewRecordWithTheValues();
    void commandWithoutTheRightDoesNothing();
    void lateLinesOfTheRecordShownBeforeLeaveANewRecordsLinesAlone();
    void discardingTypedWorkAsksFirst_data();
    void discardingTypedWorkAsksFirst();
    void escapeOnAnOpenListClosesOnlyTheList();
    void tallFormFitsTheDeskScrollsAndClosesItsOwnWindow();
    void windowGrowsWithLateContent();
    void aFormOnTheDeskLeavesTheEventLoopIdle();

private:
    NKComponentBase* form(const QString& name) const;
    // Opens the people's form with every person browsed.
    void openPeople();
    QString currentPerson() const;
    // Loads the person of that row of the browsed set, once their telephones are in.
    void editPerson(int row, int phones);
    // Presses accept and waits until the server's answer is in.
    void save();
    // Shows the people's form in a window of a desk of that size, as the
    // host does.
    QMdiSubWindow* showOnDesk(QMdiArea& desk, const QSize& size = QSize(900, 700));
    // Discards what the form shows as the user does: by its cancel button.
    void discard();

    std::unique_ptr<NKTestMainWindow> _host;
    std::unique_ptr<NKTestServerSession> _session;
    std::unique_ptr<NKTestMessageBoxes> _boxes;
    NKComponentBase* _person = nullptr;
    NKComponentBase* _phones = nullptr;
};

void tst_NKRecordEditingEndToEnd::init()
{
    _host = std::make_unique<NKTestMainWindow>();
    // Every record of every kind of form in one answer.
    _session = std::make_unique<NKTestServerSession>(
        _host.get(),
        QStringList{FileTestSupport::standinModulesFolder(),
                    FileTestSupport::sourcePath("tests/framework/allrecords")});
    QString error;
    QVERIFY2(_session->start(&error), qPrintable(error));
    _boxes = std::make_unique<NKTestMessageBoxes>();

    QVERIFY(_session->loadForms() > 0);
    _host->grantFullAccess({"FormStandinPerson", "FormStandinPersonPhone", "FormStandinCountry",
                            "FormStandinInvoice", "FormStandinInvoiceLine"});
    _person = form("FormStandinPerson");
    _phones = form("FormStandinPersonPhone");
    QVERIFY(_person && _phones);
}

void tst_NKRecordEditingEndToEnd::cleanup()
{
    _person = nullptr;
    _phones = nullptr;
    _boxes.reset();
    _session.reset();
    _host.reset();
}

NKComponentBase* tst_NKRecordEditingEndToEnd::form(const QString& name) const
{
    return _host->findComponent(name);
}

void tst_NKRecordEditingEndToEnd::openPeople()
{
    _person->activate();
    QVERIFY(_person->initComplete());
    // In name order: Ana O'Brien, Jorge Díaz, Luis Pérez, Marta Núñez, Rosa Tapia.
    QCOMPARE(_person->componentSetModel()->rowCount(), 5);
}

QString tst_NKRecordEditingEndToEnd::currentPerson() const
{
    return _person->componentObjectModel()->item(0, Name)->text();
}

void tst_NKRecordEditingEndToEnd::editPerson(int row, int phones)
{
    openPeople();
    _person->editSetupFromIndex(_person->componentSearchModel()->index(row, 0));
    QTRY_COMPARE(_phones->componentObjectModel()->rowCount(), phones);
}

void tst_NKRecordEditingEndToEnd::save()
{
    QVERIFY(QMetaObject::invokeMethod(_person, "acceptForm"));
    QVERIFY2(_host->windowsLocked(), qPrintable(_host->logTexts().join('\n')));
    QTRY_VERIFY(!_host->windowsLocked());
}

QMdiSubWindow* tst_NKRecordEditingEndToEnd::showOnDesk(QMdiArea& desk, const QSize& size)
{
    desk.resize(size);
    desk.show();
    QMdiSubWindow* window = desk.addSubWindow(NKFormWindow::deskContent(*_person));
    window->show();
    NKFormWindow::fitToDesk(*window, desk.viewport()->size());
    desk.activateWindow();
    if (!QTest::qWaitForWindowActive(&desk))
        qWarning() << "the desk did not become the active window";
    return window;
}

void tst_NKRecordEditingEndToEnd::discard()
{
    auto* cancel = _person->findChild<QAbstractButton*>(QStringLiteral("pbtCancel"));
    QVERIFY(cancel);
    QTest::mouseClick(cancel, Qt::LeftButton);
}

void tst_NKRecordEditingEndToEnd::navigationLoadsEachPersonWithTheirTelephones()
{
    openPeople();
    QVERIFY(QMetaObject::invokeMethod(_person, "editFirstSetup"));
    QCOMPARE(currentPerson(), QStringLiteral("Ana O'Brien"));
    QCOMPARE(_person->componentCurrentAction(), int(NKComponentBase::Editing));
    QTRY_COMPARE(column(_phones->componentObjectModel(), PhoneNumber),
                 (QStringList{"+56 2 2345 6789", "+56 9 8765 4321"}));

    QVERIFY(QMetaObject::invokeMethod(_person, "editNextSetup"));
    QCOMPARE(currentPerson(), QStringLiteral("Jorge Díaz"));
    QTRY_COMPARE(_phones->componentObjectModel()->rowCount(), 0);
    QVERIFY(QMetaObject::invokeMethod(_person, "editLastSetup"));
    QVERIFY(QMetaObject::invokeMethod(_person, "editPreviousSetup"));
    QCOMPARE(currentPerson(), QStringLiteral("Marta Núñez"));
}

void tst_NKRecordEditingEndToEnd::gridRowsTravelWithTheNextSave()
{
    editPerson(2, 1);
    QCOMPARE(currentPerson(), QStringLiteral("Luis Pérez"));
    QStandardItemModel* lines = _phones->componentObjectModel();
    DKDetailView* grid = _phones->detailView();
    QVERIFY(grid);

    // A new telephone of Luis's, and his old one deleted.
    _phones->appendRow();
    QCOMPARE(lines->item(1, PhonePerson)->data(NKItemRoles::ValueRole).toString(),
             QStringLiteral("2"));
    QStandardItem* number = lines->item(1, PhoneNumber);
    number->setData(QStringLiteral("+56 9 1111 2222"), NKItemRoles::ValueRole);
    number->setData(QStringLiteral("+56 9 1111 2222"), Qt::DisplayRole);
    number->setData(QStringLiteral("1"), NKItemRoles::ValidRole);
    grid->setCurrentIndex(grid->model()->index(0, PhoneNumber));
    _phones->deleteRow();
    QCOMPARE(lines->item(0, 0)->data(NKItemRoles::RowStateRole).toString(), QStringLiteral("D"));
    QCOMPARE(grid->model()->rowCount(), 1);

    save();
    const QString sent = _host->sentRequests().last();
    QVERIFY2(sent.contains("<RuradaDBInsert") && sent.contains("<RuradaDBDelete"), qPrintable(sent));
    QCOMPARE(_session->rows("SELECT fldNumber FROM stnPersonPhone WHERE codPerson = 2"),
             QStringList{"+56 9 1111 2222"});
}

void tst_NKRecordEditingEndToEnd::deleteRemovesThePersonWithTheirTelephones()
{
    editPerson(0, 2);
    QCOMPARE(currentPerson(), QStringLiteral("Ana O'Brien"));
    _boxes->answer(QMessageBox::Ok);

    QVERIFY(QMetaObject::invokeMethod(_person, "functionDelete"));
    QCOMPARE(_boxes->shown().size(), 1);
    // The lines leave the form before the request goes.
    QCOMPARE(_phones->componentObjectModel()->rowCount(), 0);
    QTRY_VERIFY(!_host->windowsLocked());
    QCOMPARE(_session->rows("SELECT COUNT(*) FROM stnPerson WHERE pkyPerson = 1"),
             QStringList{"0"});
    QCOMPARE(_session->rows("SELECT COUNT(*) FROM stnPersonPhone WHERE codPerson = 1"),
             QStringList{"0"});
    QCOMPARE(_session->rows("SELECT COUNT(*) FROM stnPerson"), QStringList{"4"});
}

void tst_NKRecordEditingEndToEnd::annulAndHideChangeTheModifiersOfTheInvoiceAndItsLines()
{
    NKComponentBase* invoice = form("FormStandinInvoice");
    NKComponentBase* lines = form("FormStandinInvoiceLine");
    invoice->activate();
    QVERIFY(invoice->initComplete());
    invoice->editSetupFromIndex(invoice->componentSearchModel()->index(0, 0));
    QTRY_COMPARE(lines->componentObjectModel()->rowCount(), 2);
    auto* panel = invoice->findChild<NKComponentFunctionPanel*>();
    QVERIFY(panel);
    QVERIFY(panel->buttonEnabled(NKComponentFunctionPanel::DisableButton));
    _boxes->answer(QMessageBox::Ok);

    QVERIFY(_session->pressAnnul(invoice));
    // The server's answer marks the invoice shown.
    QTRY_VERIFY(!invoice->findChild<NKComponentCommandBar*>()->pbtAccept->isEnabled());
    QVERIFY(panel->buttonChecked(NKComponentFunctionPanel::DisableButton));
    QCOMPARE(_session->rows("SELECT sysEnabled FROM stnInvoice WHERE pkyInvoice = 1"),
             QStringList{"0"});
    QCOMPARE(_session->rows("SELECT sysEnabled FROM stnInvoiceLine ORDER BY pkyInvoiceLine"),
             (QStringList{"0", "0"}));

    panel->pbtHide->click();
    QTRY_COMPARE(_session->rows("SELECT sysVisible FROM stnInvoiceLine ORDER BY pkyInvoiceLine"),
                 (QStringList{"1", "1"}));
    QCOMPARE(_session->rows("SELECT sysVisible, sysEnabled FROM stnInvoice WHERE pkyInvoice = 1"),
             QStringList{"1|0"});
}

void tst_NKRecordEditingEndToEnd::copyStartsANewRecordWithTheValues()
{
    editPerson(2, 1);
    QVERIFY(QMetaObject::invokeMethod(_person, "functionCopyRecord"));
    QCOMPARE(_person->componentCurrentAction(), int(NKComponentBase::Adding));
    QStandardItemModel* record = _person->componentObjectModel();
    QCOMPARE(record->item(0, Key)->text(), QString());
    QCOMPARE(record->item(0, 0)->data(NKItemRoles::RowStateRole).toString(), QStringLiteral("I"));
    QCOMPARE(currentPerson(), QStringLiteral("Luis Pérez"));
    QCOMPARE(_phones->componentObjectModel()->item(0, PhonePerson)->data(NKItemRoles::ValueRole)
                 .toString(),
             QStringLiteral("LID - stnPerson - 0"));

    save();
    QCOMPARE(_session->rows("SELECT pkyPerson FROM stnPerson WHERE fldName = 'Luis Pérez' "
                            "ORDER BY pkyPerson"),
             (QStringList{"2", "6"}));
    QCOMPARE(_session->rows("SELECT codPerson, fldNumber FROM stnPersonPhone "
                            "WHERE fldNumber = '+51 1 234 5678' ORDER BY codPerson"),
             (QStringList{"2|+51 1 234 5678", "6|+51 1 234 5678"}));
}

void tst_NKRecordEditingEndToEnd::commandWithoutTheRightDoesNothing()
{
    QStringList noDelete = NKTestMainWindow::fullAccess();
    noDelete[5] = "0";
    _host->setAccessList("FormStandinPerson", noDelete);
    editPerson(0, 2);
    const int sent = _host->sentRequests().size();

    QVERIFY(QMetaObject::invokeMethod(_person, "functionDelete"));
    QVERIFY(_boxes->shown().isEmpty());
    QCOMPARE(_host->sentRequests().size(), sent);
    QCOMPARE(_phones->componentObjectModel()->rowCount(), 2);
    QCOMPARE(_session->rows("SELECT COUNT(*) FROM stnPerson"), QStringList{"5"});
}

void tst_NKRecordEditingEndToEnd::lateLinesOfTheRecordShownBeforeLeaveANewRecordsLinesAlone()
{
    openPeople();
    // Ana's two telephones are still on their way when the user starts a
    // new person and keys in a telephone of theirs.
    _session->setReplyDelay(300);
    QSignalSpy answered(_phones->processAction(), &NKComponentProcessAction::processFinished);
    _person->editSetupFromIndex(_person->componentSearchModel()->index(0, 0));
    QCOMPARE(currentPerson(), QStringLiteral("Ana O'Brien"));
    QCOMPARE(answered.count(), 0);
    _person->addSetup();
    QCOMPARE(_person->componentCurrentAction(), int(NKComponentBase::Adding));
    QStandardItemModel* lines = _phones->componentObjectModel();
    DKDetailView* grid = _phones->detailView();
    QVERIFY(grid);
    QCOMPARE(lines->rowCount(), 0);
    _phones->appendRow();
    QStandardItem* number = lines->item(0, PhoneNumber);
    number->setData(QStringLiteral("+56 9 1111 2222"), NKItemRoles::ValueRole);
    number->setData(QStringLiteral("+56 9 1111 2222"), Qt::DisplayRole);
    number->setData(QStringLiteral("1"), NKItemRoles::ValidRole);

    QTRY_VERIFY_WITH_TIMEOUT(answered.count() > 0, 5000);
    QCOMPARE(column(lines, PhoneNumber), QStringList{"+56 9 1111 2222"});
    QCOMPARE(grid->model()->rowCount(), 1);
    QCOMPARE(grid->model()->index(0, PhoneNumber).data().toString(),
             QStringLiteral("+56 9 1111 2222"));
    QVERIFY(grid->editTriggers() != QAbstractItemView::NoEditTriggers);
}

// Closing a form by its cancel button (Esc clicks it) asks before it discards
// what the user typed (in a field, in a line), and a declined question
// keeps the window and every typed value; a form nobody typed into closes
// without a word, also when it filled a list again after his first click,
// the same entry chosen at another row of it.
void tst_NKRecordEditingEndToEnd::discardingTypedWorkAsksFirst_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("typed");
    QTest::newRow("untouched person") << QString() << false;
    QTest::newRow("country list filled again") << "country list" << false;
    QTest::newRow("name typed") << "name" << true;
    QTest::newRow("country chosen") << "country" << true;
    QTest::newRow("telephone typed") << "telephone" << true;
}

void tst_NKRecordEditingEndToEnd::discardingTypedWorkAsksFirst()
{
    QFETCH(QString, change);
    QFETCH(bool, typed);
    // Luis Pérez, with his one telephone.
    editPerson(2, 1);
    QMdiArea desk;
    QMdiSubWindow* window = showOnDesk(desk);
    auto* name = _person->findChild<QLineEdit*>(QStringLiteral("xrfName"));
    QVERIFY(name);
    QTest::mouseClick(name, Qt::LeftButton);
    QString typedText;
    if (change == QLatin1String("country list")) {
        // Another country comes first in the list now; the person's own
        // stays chosen, one row lower.
        auto* country = _person->findChild<QComboBox*>(QStringLiteral("xfcCountry"));
        QVERIFY(country && country->currentIndex() >= 0);
        const QString chosen = country->currentText();
        const int row = country->currentIndex();
        QVERIFY(country->model()->insertRow(0));
        QVERIFY(country->model()->setData(country->model()->index(0, country->modelColumn()), QStringLiteral("Andorra")));
        QCOMPARE(country->currentIndex(), row + 1);
        QCOMPARE(country->currentText(), chosen);
    } else if (change == QLatin1String("country")) {
        auto* country = _person->findChild<QComboBox*>(QStringLiteral("xfcCountry"));
        QVERIFY(country && country->count() > 1);
        const QString before = country->currentText();
        QTest::mouseClick(country, Qt::LeftButton);
        QTRY_VERIFY(country->view()->isVisible());
        QTest::keyClick(country->view(), country->currentIndex() > 0 ? Qt::Key_Up : Qt::Key_Down);
        QTest::keyClick(country->view(), Qt::Key_Return);
        QTRY_VERIFY(!country->view()->isVisible());
        typedText = country->currentText();
        QVERIFY(typedText != before);
    } else if (change == QLatin1String("name")) {
        QTest::keyClick(name, Qt::Key_End);
        QTest::keyClicks(name, QStringLiteral(" Soto"));
        typedText = QStringLiteral("Luis Pérez Soto");
        QCOMPARE(name->text(), typedText);
    } else if (change == QLatin1String("telephone")) {
        DKDetailView* grid = _phones->detailView();
        QVERIFY(grid);
        const QModelIndex cell = grid->model()->index(0, PhoneNumber);
        grid->scrollTo(cell);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
        // The cell takes the new number as the grid's editor leaves it.
        typedText = QStringLiteral("+51 1 999 8888");
        QStandardItem* number = _phones->componentObjectModel()->item(0, PhoneNumber);
        number->setData(typedText, NKItemRoles::ValueRole);
        number->setData(typedText, Qt::DisplayRole);
        QCOMPARE(grid->model()->index(0, PhoneNumber).data().toString(), typedText);
        QTest::mouseClick(name, Qt::LeftButton);
    }
    const int asked = _boxes->shown().size();
    if (!typed) {
        discard();
        QCOMPARE(_boxes->shown().size(), asked);
        QTRY_VERIFY(!window->isVisible());
        return;
    }

    // Declined: the window and what was typed stay.
    _boxes->answer(QMessageBox::Cancel);
    discard();
    QTRY_COMPARE(_boxes->shown().size(), asked + 1);
    QCOMPARE(_boxes->shown().last().text, QStringLiteral("¿Descartar los cambios?"));
    QVERIFY(window->isVisible());
    if (change == QLatin1String("name"))
        QCOMPARE(name->text(), typedText);
    else if (change == QLatin1String("country"))
        QCOMPARE(_person->findChild<QComboBox*>(QStringLiteral("xfcCountry"))->currentText(), typedText);
    else
        QCOMPARE(_phones->detailView()->model()->index(0, PhoneNumber).data().toString(), typedText);

    // Agreed: the window closes.
    _boxes->answer(QMessageBox::Ok);
    discard();
    QTRY_COMPARE(_boxes->shown().size(), asked + 2);
    QTRY_VERIFY(!window->isVisible());
    QCOMPARE(_boxes->unexpected(), 0);
}

// Esc on an open drop-down closes the drop-down, not the form around it.
void tst_NKRecordEditingEndToEnd::escapeOnAnOpenListClosesOnlyTheList()
{
    editPerson(2, 1);
    QMdiArea desk;
    QMdiSubWindow* window = showOnDesk(desk);
    auto* country = _person->findChild<QComboBox*>(QStringLiteral("xfcCountry"));
    QVERIFY(country);
    QTest::mouseClick(country, Qt::LeftButton);
    QTRY_VERIFY(country->view()->isVisible());
    QWidget* popup = QApplication::activePopupWidget();
    QVERIFY(popup);
    QTest::keyClick(popup, Qt::Key_Escape);
    QTRY_VERIFY(!country->view()->isVisible());
    QVERIFY(window->isVisible());
    QCOMPARE(_boxes->unexpected(), 0);
}

// A form taller than the desk a 1366×768 screen leaves opens in a window
// within the desk: what lies above its command bar scrolls, its grid
// squeezed to its least still shows five lines, and its accept button shows
// whole without scrolling; its cancel button closes that window alone, the
// form living on to be shown again. A form that fits opens at its own size.
void tst_NKRecordEditingEndToEnd::tallFormFitsTheDeskScrollsAndClosesItsOwnWindow()
{
    editPerson(2, 1);
    const QSize deskSize(1366, 640);
    // A block of fields as tall as the sales note's makes the form taller
    // than the desk.
    auto* body = _person->findChild<QScrollArea*>(QStringLiteral("scaFormBody"));
    QVERIFY(body && body->widget()->layout());
    auto* block = new QWidget;
    block->setMinimumHeight(900);
    body->widget()->layout()->addWidget(block);
    QMdiArea desk;
    QPointer<QMdiSubWindow> window = showOnDesk(desk, deskSize);
    QVERIFY(QRect(QPoint(0, 0), desk.viewport()->size()).contains(window->geometry()));
    auto* content = qobject_cast<NKFormWindow*>(window->widget());
    QVERIFY(content);
    QTRY_VERIFY(body->verticalScrollBar()->maximum() > 0);
    QCOMPARE(content->verticalScrollBar()->maximum(), 0);
    QCOMPARE(body->horizontalScrollBar()->maximum(), 0);
    auto* accept = _person->findChild<QAbstractButton*>(QStringLiteral("pbtAccept"));
    QVERIFY(accept);
    QVERIFY(!body->isAncestorOf(accept));
    const QRect acceptOnDesk(accept->mapTo(desk.viewport(), QPoint(0, 0)), accept->size());
    QVERIFY(QRect(QPoint(0, 0), desk.viewport()->size()).contains(acceptOnDesk));
    QVERIFY(content->viewport()->rect().contains(QRect(accept->mapTo(content->viewport(), QPoint(0, 0)), accept->size())));
    DKDetailView* grid = _phones->detailView();
    QVERIFY(grid);
    QVERIFY2(grid->viewport()->height() >= DKDetailView::shownLines * grid->verticalHeader()->defaultSectionSize(),
             qPrintable(QString::number(grid->viewport()->height())));

    QPointer<NKComponentBase> person = _person;
    discard();
    QTRY_VERIFY(!window);
    QVERIFY(desk.isVisible());
    QVERIFY(person);
    QVERIFY(!person->parentWidget());

    // Shown again without the block, at the size it asks.
    delete block;
    QMdiSubWindow* again = showOnDesk(desk, deskSize);
    QVERIFY(again->isVisible());
    QVERIFY(_person->isVisible());
    QVERIFY(again->height() < desk.viewport()->height());
    QCOMPARE(qobject_cast<NKFormWindow*>(again->widget())->verticalScrollBar()->maximum(), 0);
    QTRY_COMPARE(body->verticalScrollBar()->maximum(), 0);
    QCOMPARE(_boxes->unexpected(), 0);
}

// Content that arrives after the window opened (a block of fields built
// late) grows the window to show it, within the desk.
void tst_NKRecordEditingEndToEnd::windowGrowsWithLateContent()
{
    editPerson(2, 1);
    QMdiArea desk;
    QMdiSubWindow* window = showOnDesk(desk, QSize(1366, 640));
    const QSize opened = window->size();
    auto* body = _person->findChild<QScrollArea*>(QStringLiteral("scaFormBody"));
    QVERIFY(body);
    auto* block = new QWidget;
    block->setMinimumSize(opened.width() + 200, 150);
    body->widget()->layout()->addWidget(block);
    QTRY_VERIFY(window->width() >= opened.width() + 200);
    QTRY_VERIFY(window->height() >= opened.height() + 150);
    QVERIFY(QRect(QPoint(0, 0), desk.viewport()->size()).contains(window->geometry()));
    QTRY_COMPARE(body->horizontalScrollBar()->maximum(), 0);
    QTRY_COMPARE(body->verticalScrollBar()->maximum(), 0);
    delete block;
    QCOMPARE(_boxes->unexpected(), 0);
}

namespace {

// Counts the layout requests a widget receives.
class LayoutRequests : public QObject
{
public:
    explicit LayoutRequests(QWidget& watched)
    {
        watched.installEventFilter(this);
    }
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::LayoutRequest)
            ++count;
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

// A form shown in its desk window, once laid out, asks nothing more of the
// event loop: its window fitting it does not make it lay itself out again
// (once it did, every pass of the loop, keeping a processor busy while the
// user only looked at the form).
void tst_NKRecordEditingEndToEnd::aFormOnTheDeskLeavesTheEventLoopIdle()
{
    editPerson(2, 1);
    QMdiArea desk;
    showOnDesk(desk, QSize(1366, 640));
    QTest::qWait(200);
    LayoutRequests requests(*_person);
    QTest::qWait(300);
    QCOMPARE(requests.count, 0);
    QCOMPARE(_boxes->unexpected(), 0);
}

QTEST_MAIN(tst_NKRecordEditingEndToEnd)
#include "tst_nkrecordeditingendtoend.moc"
