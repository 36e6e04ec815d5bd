#ifndef NKDESKINPUT_H
#define NKDESKINPUT_H

#include <QString>

class NKComponentBase;
class QTableView;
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
    // Opens the editor of the first line's cell in the grid, as a double
    // click does; null when none opened.
    static QWidget* editCell(QTableView* grid, int column);
    // Adds a line to the detail form with its tool button, types the key
    // into the first line's cell of that column and waits until the server
    // found it.
    static void addLineWithKey(NKComponentBase* detail, QTableView* grid, int column, const QString& key);
    // Types the text into the first line's cell of that column in place of
    // what it holds, and leaves it with Return.
    static void typeIntoCell(QTableView* grid, int column, const QString& text);
};

#endif // NKDESKINPUT_H
