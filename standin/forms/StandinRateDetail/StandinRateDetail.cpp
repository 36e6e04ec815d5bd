/*
 * Describes the stnRateDetail table to the form framework as a Detail form of the rate sheets, and
 * makes the sub-forms in which other forms show those rates. It tells its key column and its sheet
 * column on request.
 */
#include "StandinRateDetail.h"

#include "StandinRateDetailEmbedded.h"

StandinRateDetail::StandinRateDetail()
{
    _orderBy = QStringLiteral("T0.codBaseCountry, T0.codTargetCountry");
}

int StandinRateDetail::componentType()
{
    return Detail;
}

QIcon StandinRateDetail::icon()
{
    return QIcon();
}

QString StandinRateDetail::title()
{
    return tr("Detalle de tipos de cambio");
}

QString StandinRateDetail::componentName()
{
    return QStringLiteral("FormStandinRateDetail");
}

QString StandinRateDetail::masterComponent() const
{
    return QStringLiteral("FormStandinRate");
}

QString StandinRateDetail::dbTable()
{
    return QStringLiteral("stnRateDetail");
}

void StandinRateDetail::uiSetup()
{
    setupUi(this);
}

QVariant StandinRateDetail::processRequestExec(const QString& request, const QVariant&)
{
    if (request == QLatin1String("FLDKey"))
        return QStringLiteral("pkyRateDetail");
    if (request == QLatin1String("FLDRate"))
        return QStringLiteral("codRate");
    return QVariant();
}

bool StandinRateDetail::validateFormRecord(QWidget**)
{
    return true;
}

// This form becomes the sub-form's owner component, and the form that asked becomes its parent
// component.
NKComponentBaseEmbedded* StandinRateDetail::createEmbedded(int row, int column,
                                                           const QString& title,
                                                           NKComponentBase* master,
                                                           QWidget* parent)
{
    auto* subForm = new StandinRateDetailEmbedded(row, column, title, this, master, parent);
    // Called once the object is fully built, so that virtual calls made during setup reach the
    // sub-form's own overrides.
    subForm->baseSetup();
    return subForm;
}
