#ifndef NKSHOWNKEYS_H
#define NKSHOWNKEYS_H

#include <QStringList>

class QWidget;

// What a form's key fields show beside their keys, as its picture shows
// them: the name of each record found.
class NKShownKeys
{
public:
    NKShownKeys() = delete;

    // For each named key field of the widget, the text beside its key when
    // the key was found; "<field>: <text> (status <n>)" when it was not, and
    // "<field>: missing" when the widget has no such field.
    static QStringList of(const QWidget* widget, const QStringList& fields);
};

#endif // NKSHOWNKEYS_H
