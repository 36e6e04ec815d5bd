/*
 * Gives a generated record's window its two buttons and ties them to the generating form.
 * prepare() finds or makes them and points them at the current generator; close() closes the
 * window and may press the generator's Accept; the event filter hides them once the window is
 * hidden. Whether they are showing is part of how isReviewed() knows a review from an ordinary
 * window.
 */
#include "NKReviewButtons.h"

#include "NKComponentBase.h"
#include "NKComponentCommandBar.h"
#include "NKHeldDocument.h"
#include "NKUnsavedWork.h"

#include <QEvent>
#include <QGridLayout>
#include <QPushButton>

namespace {

// prepare() and isReviewed() find the buttons by this name among the form's direct children, which
// keeps them to one set per form.
const QString buttonsName = QStringLiteral("bbxReview");

} // namespace

NKReviewButtons::NKReviewButtons(NKComponentBase& document)
    : QDialogButtonBox(&document)
    , _document(document)
{
    setObjectName(buttonsName);
    QPushButton* accept = addButton(tr("Aceptar"), QDialogButtonBox::AcceptRole);
    accept->setObjectName(QStringLiteral("pbtReviewAccept"));
    accept->setDefault(true);
    addButton(tr("Cancelar"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("pbtReviewCancel"));
    connect(this, &QDialogButtonBox::accepted, this, [this] { close(true); });
    connect(this, &QDialogButtonBox::rejected, this, [this] { close(false); });
    // Below everything the frame holds, across it.
    if (auto* grid = qobject_cast<QGridLayout*>(document.layout()))
        grid->addWidget(this, grid->rowCount(), 0, 1, qMax(1, grid->columnCount()));
    else if (document.layout())
        document.layout()->addWidget(this);
    document.installEventFilter(this);
}

NKReviewButtons* NKReviewButtons::prepare(NKComponentBase& document, NKComponentBase& generator)
{
    auto* buttons = document.findChild<NKReviewButtons*>(buttonsName, Qt::FindDirectChildrenOnly);
    if (!buttons)
        buttons = new NKReviewButtons(document);
    buttons->_generator = &generator;
    // The buttons outlive a review, so the previous connection is dropped first: an earlier
    // generator's closing must not close this review, nor repeated calls pile up connections.
    QObject::disconnect(buttons->_generatorClosing);
    buttons->_generatorClosing = connect(&generator, &NKComponentBase::closeRequest, buttons,
                                         [buttons] { NKHeldDocument::giveBack(buttons->_document); });
    // Needed on reuse, since eventFilter() hid them when the last window went.
    buttons->show();
    return buttons;
}

bool NKReviewButtons::isReviewed(NKComponentBase& document)
{
    auto* buttons = document.findChild<NKReviewButtons*>(buttonsName, Qt::FindDirectChildrenOnly);
    return buttons && document.isWindow() && document.isVisible() && buttons->isVisibleTo(&document);
}

bool NKReviewButtons::eventFilter(QObject* watched, QEvent* event)
{
    // Shown next somewhere else (the desk), the form has its own bar again.
    if (watched == &_document && event->type() == QEvent::Hide && _document.isWindow())
        hide();
    return QDialogButtonBox::eventFilter(watched, event);
}

void NKReviewButtons::close(bool goOn)
{
    // Copied before closing, which may destroy these buttons; after it only locals are used.
    const QPointer<NKComponentBase> generator = _generator;
    // A form that checks its record on closing may keep its window open.
    if (!NKUnsavedWork::closeKeepingWork(_document, _document) || !goOn || !generator)
        return;
    // Direct children only, so that the bar of a form nested in the generator is not taken for its
    // own.
    auto* bar = generator->findChild<NKComponentCommandBar*>(QString(), Qt::FindDirectChildrenOnly);
    QPushButton* accept = bar ? bar->pbtAccept : nullptr;
    // The generating form's save starts once this click has been handled.
    if (accept && accept->isEnabled())
        QMetaObject::invokeMethod(accept, &QPushButton::click, Qt::QueuedConnection);
}
