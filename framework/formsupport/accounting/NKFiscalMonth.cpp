/*
 * Asks the fiscal months form about a date's month and, when the answer is not true, moves the
 * focus and logs a warning.
 */
#include "NKFiscalMonth.h"

#include "NKComponentBase.h"
#include "NKMainWindowBase.h"

#include <QDate>
#include <QStringList>
#include <QWidget>

namespace {

const QString fiscalMonthForm = QStringLiteral("FormFiscalMonth");

} // namespace

bool NKFiscalMonth::isOpen(NKComponentBase& form, const QDate& date, QWidget* dateField,
                           WithoutMonths withoutMonths)
{
    NKMainWindowBase* host = form.mainWindow();
    const bool loaded = host && host->findComponent(fiscalMonthForm);
    // A missing main window counts as a form that is not loaded. Under Closed the request below is
    // still made, and a false or invalid answer leads to the warning.
    if (withoutMonths == WithoutMonths::Open && !loaded)
        return true;
    // The months answer for the month's first day.
    const QStringList month{QString::number(date.year()), QString::number(date.month()),
                            QStringLiteral("1")};
    if (form.processRequest(fiscalMonthForm, QStringLiteral("CheckMonthStatus"), month).toBool())
        return true;
    if (dateField)
        dateField->setFocus(Qt::OtherFocusReason);
    emit form.addLogEntry(NKComponentBase::tr("Fecha no autorizada"),
                          NKComponentBase::WarningMessage);
    return false;
}
