/*
 * Reads a price file and hands its lines out as named fields, positions 0, 1 and 4 being the ones
 * that hold numbers.
 */
#include "FormPriceListImport.h"

bool FormPriceListImport::read(const QString& fileName, const QString& encoding, QString* error)
{
    return _file.read(fileName, encoding, error);
}

bool FormPriceListImport::line(int number, Line* line, QString* error) const
{
    QStringList fields;
    if (!_file.line(number, {0, 1, 4}, &fields, error))
        return false;
    *line = {fields.at(0), fields.at(1), fields.at(2), fields.at(3), fields.at(4)};
    return true;
}
