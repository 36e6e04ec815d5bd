/*
 * Turns a table, its fields and its rows into the children of one section and lets
 * NKTestClient::section() write the markup. The section functions return fragments, which
 * NKTestClient::actionRequest() puts together into the document to send, and rowsOf() reads the
 * Row texts back from an answer. Values pass through as given, so quoting, base64 and the bars
 * between values are the caller's work.
 */
#include "NKTestSections.h"

#include "NKTestClient.h"

using Pairs = NKTestClient::Pairs;

QString insertSection(const QString& form, const QString& table, const QString& fields, const QStringList& rows,
                      bool mainTransaction)
{
    Pairs children{{QStringLiteral("Table"), table}, {QStringLiteral("Fields"), fields}};
    if (mainTransaction)
        children.append({QStringLiteral("MainTransaction"), QStringLiteral("1")});
    // Rows are numbered from 0, so three rows give "0,1,2" and no rows give an empty text. A value
    // such as "LID - comMessage - 0" names a row by this number.
    QStringList lines;
    for (int i = 0; i < rows.size(); ++i)
        lines.append(QString::number(i));
    children.append({QStringLiteral("LineNumbers"), lines.join(QLatin1Char(','))});
    children.append({QStringLiteral("Log"), QStringLiteral("1")});
    for (const QString& row : rows)
        children.append({QStringLiteral("Values"), row});
    return NKTestClient::section(QStringLiteral("RuradaDBInsert"), form, children);
}

QString updateSection(const QString& form, const QString& table, const QString& fields, const QStringList& rows,
                      const QString& where)
{
    // Where is written even when it is empty.
    Pairs children{{QStringLiteral("Table"), table}, {QStringLiteral("Fields"), fields},
                   {QStringLiteral("Log"), QStringLiteral("1")}, {QStringLiteral("Where"), where}};
    for (const QString& row : rows)
        children.append({QStringLiteral("Values"), row});
    return NKTestClient::section(QStringLiteral("RuradaDBUpdate"), form, children);
}

QString selectSection(const QString& form, const QString& name, const QString& fields, const QString& from,
                      const QString& where, const QString& groupBy, const QString& orderBy)
{
    // Conditions left out are sent as empty children, so the section has the same seven children
    // whatever the caller gives.
    return NKTestClient::section(QStringLiteral("RuradaDBSelect"), form,
                                 {{QStringLiteral("RequestNumber"), QStringLiteral("7")},
                                  {QStringLiteral("RequestName"), name},
                                  {QStringLiteral("Fields"), fields},
                                  {QStringLiteral("From"), from},
                                  {QStringLiteral("Where"), where},
                                  {QStringLiteral("GroupBy"), groupBy},
                                  {QStringLiteral("OrderBy"), orderBy}});
}

QString deleteSection(const QString& form, const QString& table, const QStringList& keys)
{
    Pairs children{{QStringLiteral("Table"), table}, {QStringLiteral("Log"), QStringLiteral("1")}};
    // Each key gets a Values child of its own, joined to its modifiers by commas, not bars as in
    // an insert: key 5 gives "5,1,2,1,2,0,0".
    for (const QString& key : keys)
        children.append({QStringLiteral("Values"), key + QStringLiteral(",1,2,1,2,0,0")});
    // Sent without text, so no detail table is named.
    children.append({QStringLiteral("DetailTables"), QString()});
    return NKTestClient::section(QStringLiteral("RuradaDBDelete"), form, children);
}

QString modifiersSection(const QString& form, const QString& table, const QString& key, const QString& modifiers)
{
    return NKTestClient::section(QStringLiteral("RuradaDBChangeModifiers"), form,
                                 {{QStringLiteral("Table"), table},
                                  {QStringLiteral("Key"), key},
                                  {QStringLiteral("Log"), QStringLiteral("1")},
                                  {QStringLiteral("Modifiers"), modifiers}});
}

QString annulSection(const QString& form, const QString& table, const QString& key)
{
    return modifiersSection(form, table, key, QStringLiteral("0,-1,-1,-1,-1,-1"));
}

QStringList rowsOf(const NKXmlElement& answer)
{
    return NKTestClient::texts(answer, QStringLiteral("Row"));
}
