/*
 * Describes the note page by constant names under ModuleAdministration; preparing it needs no
 * work.
 */
#include "StandinNoteVoucher.h"

QIcon StandinNoteVoucher::icon()
{
    return QIcon();
}

QString StandinNoteVoucher::description()
{
    return tr("Nota impresa");
}

QString StandinNoteVoucher::title()
{
    return tr("Nota");
}

QString StandinNoteVoucher::pageName()
{
    return QStringLiteral("note");
}

QString StandinNoteVoucher::directoryName()
{
    return QStringLiteral("vouchers");
}

void StandinNoteVoucher::prepare()
{
}

QString StandinNoteVoucher::viewName()
{
    return QStringLiteral("VoucherStandinNote");
}

QString StandinNoteVoucher::moduleName()
{
    return QStringLiteral("ModuleAdministration");
}

// Unlike the sales report, which keeps the inherited answer, this view overrides viewApp() to
// declare itself a Print view.
int StandinNoteVoucher::viewApp() const
{
    return Print;
}
