#ifndef NKDESKINPUT_H
#define NKDESKINPUT_H

#include <QString>

class NKComponentBase;
class QWidget;

// What a user types into a form on the desk, key by key, as the whole
// client's tests type it. Each function fails the running test when the
// field is missing or the server's answer does not come.
class NKDeskInput
{
public:
    NKDeskInput() = delete;

    // Types into the line edit that holds the focus in the field, key by
    // key, then leaves it with Tab.
    static void type(QWidget* field, const QString& text);
    // Types a key into the form's key field of that name and waits until
    // the server found it.
    static void typeKey(NKComponentBase* owner, const char* field, const QString& key);
    // Chooses the item of that key in the form's list of that name as a
    // user does, with the keys.
    static void choose(NKComponentBase* owner, const char* list, const QString& key);
};

#endif // NKDESKINPUT_H
