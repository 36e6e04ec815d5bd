#ifndef NKLOGINFORMWIDGET_H
#define NKLOGINFORMWIDGET_H

#include <QWidget>

// The login form's widget of that object name and kind. A form without it
// ends the test run at once, naming what is missing.
template<typename T>
T* loginFormWidget(const QWidget* login, const char* name)
{
    T* found = login->findChild<T*>(QLatin1String(name));
    if (!found)
        qFatal("The login form has no %s named %s", T::staticMetaObject.className(), name);
    return found;
}

#endif // NKLOGINFORMWIDGET_H
