/*
 * Runs Qt's own file dialogs and a replacement question, each blocking until the user answers. An
 * export calls saveFileName first and hands the name it gets to mayWrite.
 */
#include "NKFilePrompt.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

namespace {

const QString messageStyle = QStringLiteral("* { font: 8pt \"Luxi Sans\" } \n");

} // namespace

QString NKFilePrompt::saveFileName(QWidget* parent, const QString& caption)
{
    QFileDialog dialog(parent, caption);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // AnyFile accepts a name that does not exist yet, which an export needs.
    dialog.setFileMode(QFileDialog::AnyFile);
    // The replacement is asked by mayWrite, in the client's own words.
    dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite);
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return dialog.selectedFiles().value(0);
}

QString NKFilePrompt::openFileName(QWidget* parent, const QString& caption)
{
    QFileDialog dialog(parent, caption);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setOptions(QFileDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return dialog.selectedFiles().value(0);
}

bool NKFilePrompt::mayWrite(QWidget* parent, const QString& title, const QString& fileName)
{
    // The empty name of a cancelled dialog does not exist either and gives true, so a caller has
    // to stop at an empty name before asking here.
    if (!QFileInfo::exists(fileName))
        return true;
    QMessageBox question(QMessageBox::Warning, title,
                         tr("El archivo '%1' ya existe. ¿Desea reemplazarlo?").arg(fileName),
                         QMessageBox::Ok | QMessageBox::Cancel, parent);
    // Enter pressed without a choice keeps the existing file.
    question.setDefaultButton(QMessageBox::Cancel);
    question.setStyleSheet(messageStyle);
    return question.exec() == QMessageBox::Ok;
}
