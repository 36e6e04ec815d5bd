/*
 * Answers requests about fiscal months in two ways. Whether a month is open is read from the
 * records already in the component's model, while the entry sequence is returned as SQL for the
 * caller to run. Other requests translate neutral names into column names.
 */
#include "StandinFiscalMonth.h"

#include "NKItemRoles.h"

#include <QStandardItemModel>

namespace {

// Positions in the component's model, which must keep this column order for the lookup below to
// work.
enum Column { KeyColumn = 0, FiscalYearColumn = 1, YearColumn = 2, MonthColumn = 3, SequenceColumn = 4, OpenColumn = 5 };

} // namespace

int StandinFiscalMonth::componentType()
{
    return Parameter;
}

QIcon StandinFiscalMonth::icon()
{
    return QIcon();
}

QString StandinFiscalMonth::title()
{
    return tr("Meses de Gestión");
}

QString StandinFiscalMonth::componentName()
{
    return QStringLiteral("FormFiscalMonth");
}

QString StandinFiscalMonth::dbTable()
{
    return QStringLiteral("actFiscalMonth");
}

void StandinFiscalMonth::uiSetup()
{
    setupUi(this);
}

bool StandinFiscalMonth::validateFormRecord(QWidget**)
{
    return true;
}

bool StandinFiscalMonth::monthIsOpen(int year, int month) const
{
    const QStandardItemModel* months = componentSetModel();
    // A missing item reads as an empty string, which toInt turns into 0 and which never equals
    // "1".
    const auto value = [months](int row, int column) {
        const QStandardItem* item = months->item(row, column);
        return item ? item->data(NKItemRoles::ValueRole).toString() : QString();
    };
    // The null test stands in the loop condition, so without a model the loop is skipped and the
    // month counts as not open.
    for (int row = 0; months && row < months->rowCount(); ++row) {
        // The first row with this year and month decides; later duplicates are not looked at.
        if (value(row, YearColumn).toInt() == year && value(row, MonthColumn).toInt() == month)
            return value(row, OpenColumn) == QLatin1String("1");
    }
    return false;
}

QVariant StandinFiscalMonth::processRequestExec(const QString& request, const QVariant& argument)
{
    if (request == QLatin1String("FLDKey"))
        return QStringLiteral("pkyFiscalMonth");
    if (request == QLatin1String("FLDFiscalYear"))
        return QStringLiteral("codFiscalYear");
    if (request == QLatin1String("FLDYear"))
        return QStringLiteral("fldYear");
    if (request == QLatin1String("FLDMonth"))
        return QStringLiteral("fldMonth");
    if (request == QLatin1String("FLDSequence"))
        return QStringLiteral("fldSequence");
    // For the list [2024, 3] both flags become true. With [2024] alone the missing month is an
    // invalid QVariant and monthRead stays false. Further elements are ignored.
    const QVariantList values = argument.toList();
    bool yearRead = false;
    bool monthRead = false;
    const int year = values.value(0).toInt(&yearRead);
    const int month = values.value(1).toInt(&monthRead);
    if (request == QLatin1String("CheckMonthStatus"))
        return yearRead && monthRead && monthIsOpen(year, month);
    // COALESCE turns the NULL that MAX gives for no rows into 0. Both values are integers by now,
    // so they need no quoting. Unreadable ones fall through to the invalid QVariant.
    if (request == QLatin1String("QRYSequence") && yearRead && monthRead)
        return QStringLiteral("SELECT COALESCE(MAX(fldSequence), 0) FROM actFiscalMonth "
                              "WHERE fldYear = %1 AND fldMonth = %2")
            .arg(year)
            .arg(month);
    return QVariant();
}
