/*
 * Works out, from the words of a column's metadata, how its values are stored, bounded and
 * defaulted. One table of type names backs both the test for a known type and storage(), which in
 * turn steers scale(), declaredType() and defaultValue(), so a type added to that table changes
 * them all. Digit and length limits are parsed from typeModifier on each call, and nothing is
 * cached in the column.
 */
#include "NKColumnInfo.h"

#include "NKVersion.h"
#include "NKWriteValue.h"

#include <QHash>

namespace {

// How SQLite stores each type the metadata may name.
const QHash<QString, NKColumnInfo::Storage>& storageOfTypes()
{
    // Built once, on first use. The lookup is case-sensitive, so a lowercase "decimal" is not
    // found.
    static const QHash<QString, NKColumnInfo::Storage> storage = [] {
        QHash<QString, NKColumnInfo::Storage> types;
        for (const char* type : {"TINYINT", "SMALLINT", "MEDIUMINT", "INTEGER", "INT", "BIGINT", "BOOLEAN", "BIT"})
            types.insert(QLatin1String(type), NKColumnInfo::Storage::Integer);
        for (const char* type : {"DECIMAL", "UDECIMAL", "DOUBLE", "FLOAT"})
            types.insert(QLatin1String(type), NKColumnInfo::Storage::Real);
        for (const char* type : {"VARCHAR", "CHAR", "TEXT", "LONGTEXT", "DATE", "TIME", "DATETIME", "BLOB", "LONGBLOB"})
            types.insert(QLatin1String(type), NKColumnInfo::Storage::Text);
        return types;
    }();
    return storage;
}

} // namespace

NKColumnInfo NKColumnInfo::modifier(int index)
{
    // The index must lie between 0 and 5, as at() does not accept others, and the order of
    // modifierNames() must match that of the default modifiers.
    NKColumnInfo column;
    column.name = modifierNames().at(index);
    column.alias = column.name;
    column.nullText = QStringLiteral("FALSE");
    column.type = QStringLiteral("TINYINT");
    column.defaultText = QString::number(NKVersion::defaultModifiers().value(index));
    column.format = 4;
    return column;
}

const QStringList& NKColumnInfo::modifierNames()
{
    static const QStringList names = {
        QStringLiteral("sysEnabled"), QStringLiteral("sysEditable"), QStringLiteral("sysAuthorized"),
        QStringLiteral("sysVisible"), QStringLiteral("sysContext"), QStringLiteral("sysAuthorizationGroup"),
    };
    return names;
}

bool NKColumnInfo::isKnownType(const QString& type)
{
    return storageOfTypes().contains(type);
}

NKColumnInfo::Storage NKColumnInfo::storage() const
{
    // A type outside the table counts as text.
    return storageOfTypes().value(type, Storage::Text);
}

bool NKColumnInfo::isDate() const
{
    return type.compare(QLatin1String("DATE"), Qt::CaseInsensitive) == 0;
}

bool NKColumnInfo::isTime() const
{
    return type.compare(QLatin1String("TIME"), Qt::CaseInsensitive) == 0;
}

int NKColumnInfo::scale() const
{
    if (storage() != Storage::Real)
        return -1;
    const int comma = typeModifier.indexOf(QLatin1Char(','));
    if (comma < 0)
        return -1;
    bool ok = false;
    const int places = typeModifier.mid(comma + 1).trimmed().toInt(&ok);
    // "10,3" gives 3; "10", "10,x" and "10,31" all give -1, so callers must treat a negative
    // result as no limit known.
    return ok && places >= 0 && places <= 30 ? places : -1;
}

int NKColumnInfo::integerDigits() const
{
    const int places = scale();
    if (places < 0)
        return -1;
    bool ok = false;
    const int precision = typeModifier.section(QLatin1Char(','), 0, 0).trimmed().toInt(&ok);
    // "10,3" leaves 10 - 3 = 7 digits before the point, while "2,5" gives -1 because the precision
    // is smaller than the places.
    return ok && precision >= places ? precision - places : -1;
}

bool NKColumnInfo::isUnsigned() const
{
    return type == QLatin1String("UDECIMAL")
        || typeModifier.trimmed().compare(QLatin1String("UNSIGNED"), Qt::CaseInsensitive) == 0;
}

int NKColumnInfo::maxLength() const
{
    if (type != QLatin1String("VARCHAR") && type != QLatin1String("CHAR"))
        return 0;
    bool ok = false;
    const int length = typeModifier.trimmed().toInt(&ok);
    return ok && length > 0 ? length : 0;
}

QString NKColumnInfo::declaredType() const
{
    switch (storage()) {
    case Storage::Integer:
        return QStringLiteral("INTEGER");
    case Storage::Real:
        return QStringLiteral("REAL");
    case Storage::Text:
        break;
    }
    return QStringLiteral("TEXT");
}

QVariant NKColumnInfo::defaultValue() const
{
    const NKWriteValue value = NKWriteValue::parse(defaultText);
    // A number literal is taken for every storage, a text literal only for a text column: a text
    // default on an INTEGER column falls through to "0" below.
    if (value.kind() == NKWriteValue::Kind::Number || value.kind() == NKWriteValue::Kind::Text) {
        if (storage() == Storage::Text || value.kind() == NKWriteValue::Kind::Number)
            return value.text();
    }
    if (storage() != Storage::Text)
        return QStringLiteral("0");
    return isNullable() ? QVariant() : QVariant(QStringLiteral(""));
}
