/*
 * Looks a rating up in a table of ascending bands and keeps the translated word and the colour of
 * the first band whose top it does not exceed.
 */
#include "MaintenanceRating.h"

#include "TKDouble.h"

#include <QCoreApplication>

namespace {

// The bands of the scale in order: each reaches up to its top, included;
// the last has none.
struct Band
{
    double top;
    const char* word;
    Qt::GlobalColor colour;
};

// The search stops at the first match, so the tops must ascend.
const Band bands[] = {
    {10, QT_TRANSLATE_NOOP("MaintenanceRating", "MAL ESTADO"), Qt::red},
    {20, QT_TRANSLATE_NOOP("MaintenanceRating", "REPARACION URGENTE"), Qt::red},
    {29, QT_TRANSLATE_NOOP("MaintenanceRating", "CAMBIO DE PARTES"), Qt::red},
    {44, QT_TRANSLATE_NOOP("MaintenanceRating", "PROGRAMAR CAMBIO"), Qt::yellow},
    {59, QT_TRANSLATE_NOOP("MaintenanceRating", "VERIFICAR PROXIMO MANTENIMIENTO"), Qt::yellow},
    {79, QT_TRANSLATE_NOOP("MaintenanceRating", "BUENO"), Qt::green},
    {89, QT_TRANSLATE_NOOP("MaintenanceRating", "OPTIMO"), Qt::green},
};
const char* const topWord = QT_TRANSLATE_NOOP("MaintenanceRating", "EXCELENTE");

} // namespace

MaintenanceRating::MaintenanceRating(const QString& rating)
{
    const TKDouble value(rating);
    if (value < TKDouble(0.0))
        return;
    for (const Band& band : bands) {
        // Fractions fall into the next band: 29 is still CAMBIO DE PARTES, while 29.5 passes it
        // and gets PROGRAMAR CAMBIO.
        if (value <= TKDouble(band.top)) {
            _word = QCoreApplication::translate("MaintenanceRating", band.word);
            _colour = QColor(band.colour);
            return;
        }
    }
    // Whatever lies above 89 ends here, ratings over 100 included: this class sets no upper limit.
    _word = QCoreApplication::translate("MaintenanceRating", topWord);
    _colour = QColor(Qt::green);
}
