#ifndef FORMPRICELISTIMPORT_H
#define FORMPRICELISTIMPORT_H

#include "NKBarSeparatedFile.h"

#include <QList>
#include <QString>
#include <QStringList>

// The lines of a price file: one price a line, five fields separated by
// "|" (two numbers that classify a new item, the item's code, its name and
// the price), no header. The numbers travel into the server's statements as
// they are written, so each must be a plain decimal number.
class FormPriceListImport
{
public:
    struct Line
    {
        QString family;
        QString subFamily;
        QString code;
        QString name;
        QString price;
    };

    // Reads the file in the named encoding (the system's 8-bit encoding
    // when the name is empty or unknown); false, with the reason for the
    // user, when it cannot be opened.
    bool read(const QString& fileName, const QString& encoding, QString* error);
    int lineCount() const { return _file.lineCount(); }
    // The line of that number (from 1); false, with the reason for the
    // user, when it does not hold five fields or a number is not one.
    bool line(int number, Line* line, QString* error) const;

private:
    NKBarSeparatedFile _file{5};
};

#endif // FORMPRICELISTIMPORT_H
