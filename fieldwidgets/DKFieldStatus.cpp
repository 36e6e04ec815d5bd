/*
 * Holds the fixed colours of the field states, and turns a validator's verdict into a yes or no.
 */
#include "DKFieldStatus.h"

#include "NKFieldWidgetsLog.h"

#include <QValidator>

QString DKFieldStatus::validStyleSheet()
{
    return QStringLiteral("background-color: #D8E2EC");
}

QString DKFieldStatus::invalidStyleSheet()
{
    return QStringLiteral("background-color: #ECDCD8");
}

QString DKFieldStatus::searchingStyleSheet()
{
    return QStringLiteral("background-color: #C7B8CB");
}

QString DKFieldStatus::styleSheet(bool valid)
{
    return valid ? validStyleSheet() : invalidStyleSheet();
}

QColor DKFieldStatus::validCellColor()
{
    return QColor(255, 255, 255);
}

// The same colour as the invalid style sheet: 236, 220, 216 is #ECDCD8. Change both together.
QColor DKFieldStatus::invalidColor()
{
    return QColor(236, 220, 216);
}

QColor DKFieldStatus::searchingColor()
{
    return QColor(199, 184, 203);
}

bool DKFieldStatus::isAcceptable(const QValidator* validator, const QString& text)
{
    if (!validator) {
        qCDebug(lcFieldWidgets) << "no validator set, accepting" << text;
        return true;
    }
    // validate() takes its text by reference and may rewrite it, so it gets a copy. An
    // Intermediate verdict counts as not acceptable.
    QString input = text;
    int position = 0;
    return validator->validate(input, position) == QValidator::Acceptable;
}
