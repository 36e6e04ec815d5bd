/*
 * Blanks confidential text in a copy of a received document and returns the copy as text. Password
 * elements are found by name at any depth, while column values are found by position: a section's
 * Table picks the catalog entry, its Fields give the columns, and its Values and Expected are
 * masked item by item.
 */
#include "NKDocumentRedactor.h"

#include "NKTableCatalog.h"
#include "NKWriteValue.h"
#include "NKXmlElement.h"

const QString NKDocumentRedactor::Mask = QStringLiteral("***");

namespace {

void maskSecretValues(NKXmlElement* section, const NKTableCatalog& catalog)
{
    const NKTableInfo* table = catalog.table(section->childText(QStringLiteral("Table")).trimmed());
    if (!table || !table->hasColumnsKeptFromLogs())
        return;
    const QStringList fields = section->childText(QStringLiteral("Fields")).split(QLatin1Char(','));
    for (NKXmlElement& child : section->mutableChildren()) {
        // What an update read of the record holds the same fields.
        if (child.name() != QLatin1String("Values") && child.name() != QLatin1String("Expected"))
            continue;
        QStringList values = NKWriteValue::split(child.text());
        // With Fields "Code,Token" and Token kept from logs, the values 'A'|'x' become 'A'|***;
        // the other items keep their place and text.
        for (int i = 0; i < fields.size() && i < values.size(); ++i) {
            const NKColumnInfo* column = table->column(fields.at(i).trimmed());
            if (column && column->keptFromLogs())
                values[i] = NKDocumentRedactor::Mask;
        }
        child.setText(values.join(QLatin1Char('|')));
    }
}

// Masks every password element, however deep.
void maskPasswords(NKXmlElement* element)
{
    static const QStringList secrets = {QStringLiteral("CompanyPassword"), QStringLiteral("Password"),
                                        QStringLiteral("NewPassword")};
    if (secrets.contains(element->name()))
        element->setText(NKDocumentRedactor::Mask);
    for (NKXmlElement& child : element->mutableChildren())
        maskPasswords(&child);
}

} // namespace

QString NKDocumentRedactor::redacted(const NKXmlElement& document, const NKTableCatalog& catalog)
{
    NKXmlElement copy = document;
    maskPasswords(&copy);
    // Only the root's direct children are taken as sections, each looked up by its own Table.
    for (NKXmlElement& section : copy.mutableChildren())
        maskSecretValues(&section, catalog);
    return copy.toDocument();
}
