#ifndef NKTESTFORMFIELD_H
#define NKTESTFORMFIELD_H

#include <QObject>
#include <QString>

// The widget of that name on the form; null, with a warning, when it has none.
template <class Widget>
Widget* formField(const QObject* form, const QString& name)
{
    auto* widget = form ? form->findChild<Widget*>(name) : nullptr;
    if (!widget)
        qWarning("No widget %s", qPrintable(name));
    return widget;
}

#endif // NKTESTFORMFIELD_H
