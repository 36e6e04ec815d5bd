#ifndef STYLECHANGES_H
#define STYLECHANGES_H

#include <QEvent>
#include <QWidget>

// Counts the times a widget is polished anew for a change of its style:
// the work a new style sheet costs it.
class StyleChanges : public QObject
{
public:
    explicit StyleChanges(QWidget* widget)
        : QObject(widget)
    {
        widget->installEventFilter(this);
    }

    int count() const { return m_count; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::StyleChange)
            ++m_count;
        return QObject::eventFilter(watched, event);
    }

private:
    int m_count = 0;
};

#endif // STYLECHANGES_H
