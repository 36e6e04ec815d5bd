/*
 * Forwards the buttons' clicks as signals and keeps accept from being passed on twice.
 * processAccept() closes the gate before it emits; acceptProcessed() or acceptNotSaved() opens it
 * again. A second flag, independent of the gate, remembers that a click still waits for the
 * outcome of its save.
 */
#include "NKComponentCommandBar.h"

#include "NKSharedIcons.h"

#include <utility>

NKComponentCommandBar::NKComponentCommandBar(QWidget* parent)
    : QWidget(parent)
{
    setupUi(this);
    NKSharedIcons::setIcons({{tbtFirst, QStringLiteral("imgRecordFirst")},
                             {tbtPrevious, QStringLiteral("imgRecordPrevious")},
                             {tbtNext, QStringLiteral("imgRecordForward")},
                             {tbtLast, QStringLiteral("imgRecordLast")},
                             {pbtCancel, QStringLiteral("imgActionCancel")},
                             {pbtAccept, QStringLiteral("imgActionAccept")}});
    _widgetsById = {lblState, tbtFirst, tbtPrevious, tbtNext, tbtLast, pbtCancel, pbtAccept};
    connect(tbtFirst, &QToolButton::clicked, this, &NKComponentCommandBar::toFirstClicked);
    connect(tbtPrevious, &QToolButton::clicked, this, &NKComponentCommandBar::toPreviousClicked);
    connect(tbtNext, &QToolButton::clicked, this, &NKComponentCommandBar::toNextClicked);
    connect(tbtLast, &QToolButton::clicked, this, &NKComponentCommandBar::toLastClicked);
    connect(pbtAccept, &QPushButton::clicked, this, &NKComponentCommandBar::processAccept);
    connect(pbtCancel, &QPushButton::clicked, this, &NKComponentCommandBar::cancelClicked);
}

void NKComponentCommandBar::processAccept()
{
    if (_acceptInProgress)
        return;
    _acceptInProgress = true;
    _clickAwaitsSave = true;
    // The flags and the button's state are recorded before the signal goes out, because a directly
    // connected slot may disable the button or report the outcome before the emit returns.
    _enabledAtClick = pbtAccept->isEnabled();
    emit acceptClicked();
}

void NKComponentCommandBar::acceptProcessed()
{
    _acceptInProgress = false;
}

void NKComponentCommandBar::acceptSaved()
{
    _clickAwaitsSave = false;
}

void NKComponentCommandBar::acceptNotSaved()
{
    // The exchange ends the wait even when the button was disabled at the click, so a repeated
    // report cannot enable accept a second time.
    const bool rearm = std::exchange(_clickAwaitsSave, false) && _enabledAtClick;
    _acceptInProgress = false;
    if (rearm)
        pbtAccept->setEnabled(true);
}

void NKComponentCommandBar::setMessage(const QString& message)
{
    lblState->setText(message);
    emit messageChanged(message);
}

void NKComponentCommandBar::setWidgetEnabled(int id, bool on)
{
    if (QWidget* widget = widgetById(id))
        widget->setEnabled(on);
}

QWidget* NKComponentCommandBar::widgetById(int id) const
{
    // Ids start at 1 and the list at 0: id 7 reads index 6, while 0 or 8 falls outside the list
    // and value() gives null.
    return _widgetsById.value(id - StateMessage);
}
