/*
 * A plain text edit that checks its length before each key press and, once full, passes on only
 * the keys that delete or move back.
 */
#include "DKTextField.h"

#include "DKFieldStatus.h"

#include <QKeyEvent>

namespace {

// The keys that still work in a full field: they delete text or move back.
bool worksWhenFull(int key)
{
    switch (key) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Home:
    case Qt::Key_Left:
    case Qt::Key_Up:
        return true;
    default:
        return false;
    }
}

} // namespace

DKTextField::DKTextField(QWidget* parent)
    : QPlainTextEdit(parent)
{
    setStyleSheet(DKFieldStatus::validStyleSheet());
}

void DKTextField::setDefault()
{
    setPlainText(m_defaultData);
}

void DKTextField::keyPressEvent(QKeyEvent* event)
{
    if (isFull() && !worksWhenFull(event->key())) {
        // An ignored key press goes on to the parent widget.
        event->ignore();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

bool DKTextField::isFull() const
{
    // With a limit of 5, a text of 5 characters is already full; a limit of 0 or less never is.
    return m_maxLength > 0 && toPlainText().length() >= m_maxLength;
}
