#include "NKDeskInput.h"

#include "DKForeignComboField.h"
#include "DKForeignTextField.h"
#include "NKClientTestSession.h"
#include "NKComponentBase.h"
#include "NKItemRoles.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

void NKDeskInput::type(QWidget* field, const QString& text)
{
    QVERIFY(field);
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
    for (int step = 0; step < combo->count() && combo->currentData(NKItemRoles::ValueRole).toString() != key; ++step)
        QTest::keyClick(combo, Qt::Key_Down);
    QCOMPARE(combo->currentData(NKItemRoles::ValueRole).toString(), key);
}
