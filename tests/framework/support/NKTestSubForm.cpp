/*
 * Lays a given widget tree out on a sub-form and logs what happens to it as strings that a test
 * can compare. The design is kept from construction and runs in uiSetup; requests go to the test's
 * handler and answers land in a list. The record check reports the outcome that the test has set
 * in the public members.
 */
#include "NKTestSubForm.h"

#include "DKDetailView.h"
#include "NKSaveRefusal.h"
#include "ui_uiTestRecordForm.h"

#include <QFrame>
#include <QVBoxLayout>

NKTestSubForm::NKTestSubForm(const QString& className, NKComponentBase* owner,
                             NKComponentBase* master, QWidget* container, const Design& design,
                             const QString& title, int row, int column)
    : NKComponentBaseEmbedded(row, column, title, owner, master, container)
    , _className(className)
    , _design(design)
{
}

NKTestSubForm::Design NKTestSubForm::gridDesign(const QStringList& delegates)
{
    // The list is captured by value because the design runs later, in uiSetup, when the caller's
    // list may be gone.
    return [delegates](QWidget* subForm) {
        auto* layout = new QVBoxLayout(subForm);
        auto* content = new QFrame(subForm);
        content->setObjectName(QStringLiteral("frmContent"));
        layout->addWidget(content);
        auto* grid = new DKDetailView(content);
        grid->setObjectName(QStringLiteral("dvwLines"));
        grid->setDelegates(delegates);
        (new QVBoxLayout(content))->addWidget(grid);
    };
}

NKTestSubForm::Design NKTestSubForm::recordDesign()
{
    // The Ui object can be a temporary: the widgets it creates belong to subForm, not to it.
    return [](QWidget* subForm) { Ui::uiTestRecordForm().setupUi(subForm); };
}

void NKTestSubForm::uiSetup()
{
    hooks << QStringLiteral("uiSetup");
    if (_design)
        _design(this);
}

QVariant NKTestSubForm::processRequestExec(const QString& request, const QVariant& argument)
{
    return handler ? handler(request, argument) : QVariant();
}

bool NKTestSubForm::validateFormRecord(QWidget** focusWidget)
{
    // The focus widget is written only on a refusal; a valid record leaves the caller's pointer as
    // it was.
    if (!recordValid)
        *focusWidget = culprit;
    if (!recordValid && !recordRefusal.isEmpty() && _parentComponent)
        NKSaveRefusal::give(*_parentComponent, recordRefusal);
    return recordValid;
}

void NKTestSubForm::processCustomAnswerExec(const QString& requestName, const QStringList& rows,
                                            int status)
{
    // Name "rates", rows "a" and "b" and status 0 are logged as "rates:a;b:0".
    answers << QStringLiteral("%1:%2:%3").arg(requestName, rows.join(';')).arg(status);
}
