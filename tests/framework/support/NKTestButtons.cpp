/*
 * Finds a form's button through its command bar or function panel and clicks it. The public
 * methods only locate the button, passing null on when the form or the panel is missing; press
 * then makes the checks, reports the first obstacle and clicks.
 */
#include "NKTestButtons.h"

#include "NKComponentBase.h"
#include "NKComponentCommandBar.h"
#include "NKComponentFunctionPanel.h"

#include <QTest>

bool NKTestButtons::pressAccept(NKComponentBase* form)
{
    auto* bar = form ? form->findChild<NKComponentCommandBar*>() : nullptr;
    return press(bar ? bar->pbtAccept : nullptr, form, "accept");
}

bool NKTestButtons::pressAdd(NKComponentBase* form)
{
    auto* panel = form ? form->findChild<NKComponentFunctionPanel*>() : nullptr;
    return press(panel ? panel->pbtAdd : nullptr, form, "add");
}

bool NKTestButtons::pressAnnul(NKComponentBase* form)
{
    auto* panel = form ? form->findChild<NKComponentFunctionPanel*>() : nullptr;
    return press(panel ? panel->pbtDisable : nullptr, form, "annul");
}

bool NKTestButtons::press(QAbstractButton* button, NKComponentBase* form, const char* what)
{
    // Null form and button are ruled out before the button is queried. Visibility is judged
    // relative to the form, so the form itself need not be on screen.
    const char* problem = nullptr;
    if (!form)
        problem = "there is no form";
    else if (!button)
        problem = "the form has no such button";
    else if (!button->isEnabled())
        problem = "it is disabled";
    else if (!button->isVisibleTo(form))
        problem = "it is hidden";
    if (problem) {
        const QByteArray failure = QStringLiteral("The %1 button of %2 cannot be pressed: %3")
                                       .arg(QLatin1String(what),
                                            form ? form->componentName() : QStringLiteral("no form"),
                                            QLatin1String(problem))
                                       .toUtf8();
        // qFail records the failure but does not end the calling test function; the false result
        // lets the caller stop.
        QTest::qFail(failure.constData(), __FILE__, __LINE__);
        return false;
    }
    QTest::mouseClick(button, Qt::LeftButton);
    return true;
}
