#include "FormPriceListImport.h"

#include <QFile>
#include <QRegularExpression>
#include <QTextCodec>
#include <QTextStream>

namespace {

constexpr int fieldCount = 5;

bool isDecimal(const QString& text)
{
    static const QRegularExpression decimal(QStringLiteral("^[+-]?[0-9]+(\\.[0-9]+)?$"));
    return decimal.match(text).hasMatch();
}

} // namespace

bool FormPriceListImport::read(const QString& fileName, const QString& encoding, QString* error)
{
    _fileName = fileName;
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

bool FormPriceListImport::line(int number, Line* line, QString* error) const
{
    const QStringList fields = _lines.value(number - 1);
    if (fields.size() != fieldCount) {
        *error = tr("El archivo '%1' tiene número de columnas incorrecto! Fila: '%2'")
                     .arg(_fileName)
                     .arg(number);
        return false;
    }
    for (const int column : {0, 1, 4}) {
        if (!isDecimal(fields.at(column).trimmed())) {
            *error = tr("El archivo '%1' tiene un valor no numérico en la columna %2! Fila: '%3'")
                         .arg(_fileName)
                         .arg(column + 1)
                         .arg(number);
            return false;
        }
    }
    *line = {fields.at(0).trimmed(), fields.at(1).trimmed(), fields.at(2), fields.at(3),
             fields.at(4).trimmed()};
    return true;
}
