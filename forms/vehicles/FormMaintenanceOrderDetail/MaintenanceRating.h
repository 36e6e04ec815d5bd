#ifndef MAINTENANCERATING_H
#define MAINTENANCERATING_H

#include <QColor>
#include <QString>

// The scale that turns a concept's rating (0 to 100) into the assessment of
// a maintenance order's line: a word and its colour, red for what needs
// repair, yellow for what needs watching, green for what is in order.
class MaintenanceRating
{
public:
    // The assessment of the rating given as decimal text: an empty word and
    // an invalid colour below 0.
    explicit MaintenanceRating(const QString& rating);

    QString word() const { return _word; }
    QColor colour() const { return _colour; }

private:
    QString _word;
    QColor _colour;
};

#endif // MAINTENANCERATING_H
