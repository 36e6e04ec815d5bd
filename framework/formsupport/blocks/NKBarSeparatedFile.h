#ifndef NKBARSEPARATEDFILE_H
#define NKBARSEPARATEDFILE_H

#include "DolvanClientBaseObjectsGlobal.h"

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QStringList>

// A text file that a form imports: one record a line, a fixed number of
// fields separated by "|" (empty fields count), no header line. Its
// numbers travel into the server's statements as written, so the fields
// that hold numbers must be plain decimal numbers.
class DOLVAN_FRAMEWORK_EXPORT NKBarSeparatedFile
{
    Q_DECLARE_TR_FUNCTIONS(NKBarSeparatedFile)

public:
    explicit NKBarSeparatedFile(int fieldCount);

    // Reads the file in the named encoding (a codec name such as
    // "ISO-8859-1"; the system's 8-bit encoding when the name is empty or
    // unknown); false, with the reason for the user, when it cannot be
    // opened.
    bool read(const QString& fileName, const QString& encoding, QString* error);
    int lineCount() const { return _lines.size(); }
    // The fields of the line of that number (from 1), the numbers among
    // them without surrounding blanks; false, with the reason for the
    // user, when the line does not hold the file's number of fields or a
    // number is not one, or (AboveZero) is not above zero.
    enum class Numbers { Any, AboveZero };
    bool line(int number, const QList<int>& numberColumns, QStringList* fields, QString* error,
              Numbers numbers = Numbers::Any) const;

    // A plain decimal number: digits, an optional sign and decimal point.
    static bool isDecimal(const QString& text);

private:
    int _fieldCount;
    QString _fileName;
    QList<QStringList> _lines;
};

#endif // NKBARSEPARATEDFILE_H
