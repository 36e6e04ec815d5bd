#ifndef SCREENSHOTTESTSUPPORT_H
#define SCREENSHOTTESTSUPPORT_H

#include <QString>
#include <QStringList>

#include <memory>

class QMdiArea;
class QMdiSubWindow;
class QWidget;

// Pictures of the forms as the tests leave them, kept in the build's
// screenshots folder for whoever reviews the look of a change. A picture
// shows what the user sees once the form's answers have come.
namespace ScreenshotTestSupport {

// Lets the widget settle (settle), its window shown and laid out for it
// when it was hidden, then saves a picture of it under `fileName` in the
// screenshots folder (its sub-folder "clerk" in a clerk's run), creating
// the folder when needed. False, with a warning, when the widget did not
// settle or shows a key field not looked up (unverifiedKeys); false when
// the picture cannot be written.
bool save(QWidget* widget, const QString& fileName);
// A form as the client's desk shows it, while this lives: in a desk
// window of the desk's look, on the desk of the smallest screen the client
// is used on, its window fitted to it; the form goes back where it was
// after.
class OnTheDesk
{
public:
    explicit OnTheDesk(QWidget* form);
    ~OnTheDesk();
    OnTheDesk(const OnTheDesk&) = delete;
    OnTheDesk& operator=(const OnTheDesk&) = delete;

    // Saves a picture of the form's desk window (save()).
    bool save(const QString& fileName);

private:
    QWidget* _form;
    QWidget* _parent;
    bool _shown;
    std::unique_ptr<QMdiArea> _desk;
    QMdiSubWindow* _window = nullptr;
};
// Waits until nothing in the widget is awaited (NKAwaitedAnswers), also
// once the work the answers brought is done; false, with a warning, when
// something was still awaited after ten seconds of a round, or after ten
// rounds.
bool settle(QWidget* widget, const QString& purpose);

// Names of the key fields shown inside the widget that could not look
// their keys up because the session lacks their forms ("Sin verificar");
// empty when every key shown was looked up (a key still being looked up is
// awaited: settle).
QStringList unverifiedKeys(const QWidget* widget);

// Names of the widgets shown inside `form` whose text size is not the
// form's own; empty when the whole form reads in one size.
QStringList widgetsOfOtherFontSize(const QWidget* form);

} // namespace ScreenshotTestSupport

#endif // SCREENSHOTTESTSUPPORT_H
