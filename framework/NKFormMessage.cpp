/*
 * Shows modal warning boxes through one helper, ask(), and turns the button pressed into a yes or
 * no for the caller.
 */
#include "NKFormMessage.h"

#include <QCoreApplication>
#include <QDate>
#include <QMessageBox>

namespace {

int ask(const QString& title, const QString& text, QMessageBox::StandardButtons buttons)
{
    QMessageBox box(QMessageBox::Warning, title, text, buttons);
    box.setStyleSheet(QStringLiteral("* { font: 8pt \"Luxi Sans\" } \n"));
    return box.exec();
}

} // namespace

bool NKFormMessage::confirmed(const QString& title, const QString& text)
{
    // Closing the box or pressing Escape counts as Cancel, so only a pressed Ok gives true.
    return ask(title, text, QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
}

void NKFormMessage::warn(const QString& title, const QString& text)
{
    ask(title, text, QMessageBox::Cancel);
}

bool NKFormMessage::futureDateAccepted(const QString& title, const QDate& date)
{
    // A date up to today returns true without showing a box.
    return date <= QDate::currentDate()
        || confirmed(title, QCoreApplication::translate(
                                "NKFormMessage",
                                "Está intentando grabar una transacción al futuro, está seguro que desea continuar?"));
}
