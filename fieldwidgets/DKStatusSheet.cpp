#include "DKStatusSheet.h"

#include <QEvent>
#include <QWidget>

DKStatusSheet::DKStatusSheet(QWidget* field)
    : QObject(field)
    , m_field(field)
{
}

void DKStatusSheet::apply(const QString& sheet)
{
    if (waitsForShow(sheet)) {
        awaitShow(sheet);
        return;
    }
    stopAwaiting();
    if (m_field->styleSheet() != sheet)
        m_field->setStyleSheet(sheet);
}

// A field polished polishes anew on every sheet it is given; one that
// nobody sees can wait.
bool DKStatusSheet::waitsForShow(const QString& sheet) const
{
    return !m_field->isVisible() && m_field->testAttribute(Qt::WA_WState_Polished)
        && m_field->styleSheet() != sheet;
}

void DKStatusSheet::awaitShow(const QString& sheet)
{
    m_awaited = sheet;
    if (m_awaiting)
        return;
    m_awaiting = true;
    m_field->installEventFilter(this);
}

void DKStatusSheet::stopAwaiting()
{
    if (!m_awaiting)
        return;
    m_awaiting = false;
    m_field->removeEventFilter(this);
}

// The field is shown before it is painted: it shows the sheet from its
// first picture on.
bool DKStatusSheet::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_field && event->type() == QEvent::Show && m_awaiting)
        apply(m_awaited);
    return QObject::eventFilter(watched, event);
}
