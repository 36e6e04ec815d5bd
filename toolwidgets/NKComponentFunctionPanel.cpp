/*
 * Forwards the panel's buttons as signals and lets the form address them by id. Ids are turned
 * into buttons through one list, and the queries and the setter for checked states go through a
 * narrower lookup that admits two of the buttons. Setting a checked state from code is kept
 * silent, so that the form does not react to its own change.
 */
#include "NKComponentFunctionPanel.h"

#include "NKSharedIcons.h"

#include <QSignalBlocker>

NKComponentFunctionPanel::NKComponentFunctionPanel(QWidget* parent)
    : QFrame(parent)
{
    setupUi(this);
    NKSharedIcons::setIcons({{pbtLog, QStringLiteral("imgRecordLog")},
                             {pbtAdd, QStringLiteral("imgRecordAdd")},
                             {pbtDocs, QStringLiteral("imgRecordDocs")},
                             {pbtCopy, QStringLiteral("imgRecordCopy")},
                             {pbtSchedule, QStringLiteral("imgRecordSchedule")},
                             {pbtExport, QStringLiteral("imgRecordExport")},
                             {pbtPrint, QStringLiteral("imgRecordPrint")},
                             {pbtDelete, QStringLiteral("imgRecordDelete")},
                             {pbtAuthorize, QStringLiteral("imgRecordAuthorize")},
                             {pbtHide, QStringLiteral("imgRecordHide")},
                             {pbtDisable, QStringLiteral("imgRecordDisable")},
                             {pbtSetEditable, QStringLiteral("imgRecordEditable")}});
    // The order must follow ButtonId, since the lookup computes the position from the id; a button
    // out of place would answer to another button's id.
    _buttonsById = {pbtLog,    pbtAdd,    pbtDocs,      pbtCopy, pbtSchedule, pbtExport,
                    pbtPrint,  pbtDelete, pbtAuthorize, pbtHide, pbtDisable,  pbtSetEditable};
    connect(pbtLog, &QPushButton::clicked, this, &NKComponentFunctionPanel::logClicked);
    connect(pbtAdd, &QPushButton::clicked, this, &NKComponentFunctionPanel::addClicked);
    connect(pbtDocs, &QPushButton::clicked, this, &NKComponentFunctionPanel::docsClicked);
    connect(pbtCopy, &QPushButton::clicked, this, &NKComponentFunctionPanel::copyClicked);
    connect(pbtSchedule, &QPushButton::clicked, this, &NKComponentFunctionPanel::scheduleClicked);
    connect(pbtExport, &QPushButton::clicked, this, &NKComponentFunctionPanel::exportClicked);
    connect(pbtPrint, &QPushButton::clicked, this, &NKComponentFunctionPanel::printClicked);
    connect(pbtDelete, &QPushButton::clicked, this, &NKComponentFunctionPanel::deleteClicked);
    connect(pbtAuthorize, &QPushButton::clicked, this, &NKComponentFunctionPanel::authorizeClicked);
    connect(pbtHide, &QPushButton::clicked, this, &NKComponentFunctionPanel::hideClicked);
    // Connected to toggled, unlike the others, so the signal carries the new checked state. It
    // would also fire on a change made from code, which is why setButtonChecked() blocks it.
    connect(pbtDisable, &QPushButton::toggled, this, &NKComponentFunctionPanel::disableClicked);
    connect(pbtSetEditable, &QPushButton::clicked, this, &NKComponentFunctionPanel::setEditableClicked);
}

void NKComponentFunctionPanel::setButtonEnabled(int id, bool on)
{
    if (QAbstractButton* button = buttonById(id))
        button->setEnabled(on);
}

bool NKComponentFunctionPanel::buttonEnabled(int id) const
{
    const QAbstractButton* button = toggleButtonById(id);
    // Also false while the panel or a parent of it is disabled, as Qt then counts the button as
    // disabled too.
    return button && button->isEnabled();
}

bool NKComponentFunctionPanel::buttonChecked(int id) const
{
    const QAbstractButton* button = toggleButtonById(id);
    return button && button->isChecked();
}

void NKComponentFunctionPanel::setButtonChecked(int id, bool checked)
{
    QAbstractButton* button = toggleButtonById(id);
    if (!button)
        return;
    // Holds back the button's signals until the function returns, for every listener and not just
    // for this panel.
    const QSignalBlocker silence(button);
    button->setChecked(checked);
}

QAbstractButton* NKComponentFunctionPanel::buttonById(int id) const
{
    // Id 1 reads index 0 and id 12 index 11; for 0 or 13 value() gives null, which the callers
    // test.
    return _buttonsById.value(id - LogButton);
}

QAbstractButton* NKComponentFunctionPanel::toggleButtonById(int id) const
{
    return id == HideButton || id == DisableButton ? buttonById(id) : nullptr;
}
