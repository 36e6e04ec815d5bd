/*
 * Works form fields through simulated focus and key presses, so their own signals and checks run
 * as they do for a user. Where a key has to be looked up, the functions wait for the outcome, up
 * to the session's ReplyTimeoutMs. The grid functions build on editCell(), which opens the editor
 * in row 0. A failed check returns only from the function it stands in, so a caller that must stop
 * has to ask QTest whether the test has failed.
 */
#include "NKDeskInput.h"

#include "DKForeignComboField.h"
#include "DKForeignTextField.h"
#include "NKClientTestSession.h"
#include "NKComponentBase.h"
#include "NKItemRoles.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTableView>
#include <QtTest>

void NKDeskInput::type(QWidget* field, const QString& text)
{
    QVERIFY(field);
    // A composite field may hand its focus to an inner widget, and the keys must go there.
    QWidget* target = field->focusProxy() ? field->focusProxy() : field;
    target->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(target, text);
    QTest::keyClick(target, Qt::Key_Tab);
}

void NKDeskInput::typeKey(NKComponentBase* owner, const char* field, const QString& key)
{
    auto* keyField = owner->findChild<DKForeignTextField*>(QLatin1String(field));
    QVERIFY2(keyField, field);
    auto* edit = keyField->findChild<QLineEdit*>();
    edit->setFocus(Qt::MouseFocusReason);
    edit->selectAll();
    // Set up before typing, so that it catches the request. The status alone could still be Valid
    // from an earlier key; the spy shows that this key was searched for.
    QSignalSpy asked(keyField, &DKForeignTextField::searchRequested);
    QTest::keyClicks(edit, key);
    QTest::keyClick(edit, Qt::Key_Tab);
    QVERIFY2(!asked.isEmpty(), field);
    QTRY_COMPARE_WITH_TIMEOUT(keyField->status(), int(DKForeignTextField::Valid), NKClientTestSession::ReplyTimeoutMs);
}

void NKDeskInput::choose(NKComponentBase* owner, const char* list, const QString& key)
{
    auto* combo = owner->findChild<DKForeignComboField*>(QLatin1String(list));
    QVERIFY2(combo, list);
    QTRY_VERIFY_WITH_TIMEOUT(combo->findData(key, NKItemRoles::ValueRole) >= 0, NKClientTestSession::ReplyTimeoutMs);
    combo->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(combo, Qt::Key_Home);
    // From the first item, a key at index 3 takes three steps down. The count limits the loop, so
    // an unreachable item ends in the comparison below.
    for (int step = 0; step < combo->count() && combo->currentData(NKItemRoles::ValueRole).toString() != key; ++step)
        QTest::keyClick(combo, Qt::Key_Down);
    QCOMPARE(combo->currentData(NKItemRoles::ValueRole).toString(), key);
}

QWidget* NKDeskInput::editCell(QTableView* grid, int column)
{
    const QModelIndex cell = grid->model()->index(0, column);
    grid->scrollTo(cell);
    grid->setCurrentIndex(cell);
    grid->setFocus(Qt::MouseFocusReason);
    grid->edit(cell);
    return grid->indexWidget(cell) ? grid->indexWidget(cell) : grid->focusWidget();
}

void NKDeskInput::addLineWithKey(NKComponentBase* detail, QTableView* grid, int column, const QString& key)
{
    QVERIFY(detail && grid);
    auto* add = detail->findChild<QAbstractButton*>(QStringLiteral("tbtAdd"));
    QVERIFY(add && add->isEnabled());
    // A grid that shows no empty line before gets one.
    const int rows = grid->model()->rowCount();
    QTest::mouseClick(add, Qt::LeftButton);
    QTRY_VERIFY(grid->model()->rowCount() > rows);
    QVERIFY(editCell(grid, column));
    // Searched for by type, because editCell() may return a widget inside the key field.
    auto* editor = grid->viewport()->findChild<DKForeignTextField*>();
    QVERIFY2(editor, "the key cell opened no editor");
    auto* edit = editor->findChild<QLineEdit*>();
    QVERIFY(edit);
    QTest::keyClicks(edit, key);
    QTest::keyClick(edit, Qt::Key_Tab);
    QTRY_COMPARE_WITH_TIMEOUT(grid->model()->index(0, column).data(NKItemRoles::ValidRole).toString(), QString("1"),
                              NKClientTestSession::ReplyTimeoutMs);
}

void NKDeskInput::typeIntoCell(QTableView* grid, int column, const QString& text)
{
    // Null both when no editor opened and when it is not a plain line edit, as with a key field.
    auto* edit = qobject_cast<QLineEdit*>(editCell(grid, column));
    QVERIFY2(edit, "the cell opened no editor");
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}
