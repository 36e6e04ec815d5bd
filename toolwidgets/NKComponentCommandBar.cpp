#include "NKComponentCommandBar.h"

NKComponentCommandBar::NKComponentCommandBar(QWidget* parent)
    : QWidget(parent)
{
    setupUi(this);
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
    emit acceptClicked();
}

void NKComponentCommandBar::acceptProcessed()
{
    _acceptInProgress = false;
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
    switch (id) {
    case StateMessage:
        return lblState;
    case FirstButton:
        return tbtFirst;
    case PreviousButton:
        return tbtPrevious;
    case NextButton:
        return tbtNext;
    case LastButton:
        return tbtLast;
    case CancelButton:
        return pbtCancel;
    case AcceptButton:
        return pbtAccept;
    default:
        return nullptr;
    }
}
