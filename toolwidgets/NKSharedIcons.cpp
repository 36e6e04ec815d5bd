/*
 * Keeps one icon per image name in a hash shared by all callers, filled on first request;
 * setIcons() goes through icon() and so uses the same entries.
 */
#include "NKSharedIcons.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QHash>

namespace {

QHash<QString, QIcon>& decodedIcons()
{
    static QHash<QString, QIcon> icons;
    return icons;
}

// The images go with the application that drew them.
void forgetDecodedIcons()
{
    decodedIcons().clear();
}

} // namespace

QIcon NKSharedIcons::icon(const QString& name)
{
    QHash<QString, QIcon>& icons = decodedIcons();
    // An empty hash means first use, or first use after a cleanup, so the cleanup is registered
    // before anything is stored.
    if (icons.isEmpty())
        qAddPostRoutine(forgetDecodedIcons);
    auto found = icons.find(name);
    if (found == icons.end())
        found = icons.insert(name, QIcon(QStringLiteral(":/Resources/Images/%1.png").arg(name)));
    return found.value();
}

void NKSharedIcons::setIcons(const QVector<QPair<QAbstractButton*, QString>>& buttons)
{
    for (const auto& button : buttons)
        button.first->setIcon(icon(button.second));
}
