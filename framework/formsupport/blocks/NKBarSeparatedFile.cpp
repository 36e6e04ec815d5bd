/*
 * Loads a text file into memory split at the bars, then checks and hands out its lines one at a
 * time. A call to read must come first, since line works only on the fields it stored. Reading
 * fails only when the file does not open; wrong field counts and bad numbers surface later, line
 * by line, with a message naming the file and the row.
 */
#include "NKBarSeparatedFile.h"

#include "NKDecimalText.h"
#include "TKDouble.h"

#include <QFile>
#include <QRegularExpression>
#include <QTextCodec>
#include <QTextStream>

NKBarSeparatedFile::NKBarSeparatedFile(int fieldCount)
    : _fieldCount(fieldCount)
{
}

bool NKBarSeparatedFile::isDecimal(const QString& text)
{
    // Anchored at both ends: "-12.50" passes, while "1,5", ".5", "5." and "1e3" do not.
    static const QRegularExpression decimal(QStringLiteral("^[+-]?[0-9]+(\\.[0-9]+)?$"));
    return decimal.match(text).hasMatch();
}

bool NKBarSeparatedFile::read(const QString& fileName, const QString& encoding, QString* error)
{
    _fileName = fileName;
    // Cleared before the opening, so a failed read leaves no lines of an earlier file.
    _lines.clear();
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        *error = tr("No se pudo abrir archivo '%1'").arg(fileName);
        return false;
    }
    QTextCodec* codec = encoding.isEmpty() ? nullptr : QTextCodec::codecForName(encoding.toLatin1());
    QTextStream stream(&file);
    stream.setCodec(codec ? codec : QTextCodec::codecForLocale());
    QString text;
    while (stream.readLineInto(&text))
        _lines << text.split(QLatin1Char('|'));
    return true;
}

bool NKBarSeparatedFile::line(int number, const QList<int>& numberColumns, QStringList* fields,
                              QString* error, Numbers numbers) const
{
    // The checks work on a copy, so the caller's fields stay untouched on failure. A number
    // outside the file gives an empty list, which fails the count check when fields are expected.
    QStringList values = _lines.value(number - 1);
    if (values.size() != _fieldCount) {
        *error = tr("El archivo '%1' tiene número de columnas incorrecto! Fila: '%2'").arg(_fileName).arg(number);
        return false;
    }
    for (const int column : numberColumns) {
        // Columns count from 0 here, but from 1 in the messages.
        values[column] = values.at(column).trimmed();
        if (!isDecimal(values.at(column))) {
            *error = tr("El archivo '%1' tiene un valor no numérico en la columna %2! Fila: '%3'")
                         .arg(_fileName)
                         .arg(column + 1)
                         .arg(number);
            return false;
        }
        if (numbers == Numbers::AboveZero && NKDecimalText::value(values.at(column)) <= TKDouble(0)) {
            *error = tr("El archivo '%1' tiene en la fila %2 el número %3 en la columna %4, que debe ser mayor que "
                        "cero. Corrija el archivo y vuelva a importarlo.")
                         .arg(_fileName)
                         .arg(number)
                         .arg(values.at(column))
                         .arg(column + 1);
            return false;
        }
    }
    *fields = values;
    return true;
}
