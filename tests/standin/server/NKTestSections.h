#ifndef NKTESTSECTIONS_H
#define NKTESTSECTIONS_H

#include "NKXmlElement.h"

#include <QString>
#include <QStringList>

// The sections of an ActionRequest as the client's forms write them, for
// the server's tests.

// An insert of rows (values and modifiers joined with "|") into a table.
QString insertSection(const QString& form, const QString& table, const QString& fields, const QStringList& rows,
                      bool mainTransaction = false);
// An update of rows; with an empty condition the first field is the key.
QString updateSection(const QString& form, const QString& table, const QString& fields, const QStringList& rows,
                      const QString& where = QString());
// A custom query, numbered 7.
QString selectSection(const QString& form, const QString& name, const QString& fields, const QString& from,
                      const QString& where = QString(), const QString& groupBy = QString(),
                      const QString& orderBy = QString());
// The deletion of the records of those keys, with the default modifiers.
QString deleteSection(const QString& form, const QString& table, const QStringList& keys);
// A change of a record's modifiers, logged ("0,-1,-1,-1,-1,-1" annuls it).
QString modifiersSection(const QString& form, const QString& table, const QString& key, const QString& modifiers);
// The annulment of the record of that key (modifiers 0,-1,-1,-1,-1,-1).
QString annulSection(const QString& form, const QString& table, const QString& key);
// The Row texts of an answer.
QStringList rowsOf(const NKXmlElement& answer);

#endif // NKTESTSECTIONS_H
