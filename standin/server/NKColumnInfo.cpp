#include "NKColumnInfo.h"

#include "NKVersion.h"
#include "NKWriteValue.h"

namespace {

const QStringList& integerTypes()
{
    static const QStringList types = {
        QStringLiteral("TINYINT"), QStringLiteral("SMALLINT"), QStringLiteral("MEDIUMINT"),
        QStringLiteral("INTEGER"), QStringLiteral("INT"), QStringLiteral("BIGINT"),
        QStringLiteral("BOOLEAN"), QStringLiteral("BIT"),
    };
    return types;
}

const QStringList& realTypes()
{
    static const QStringList types = {
        QStringLiteral("DECIMAL"), QStringLiteral("UDECIMAL"), QStringLiteral("DOUBLE"),
        QStringLiteral("FLOAT"),
    };
    return types;
}

const QStringList& textTypes()
{
    static const QStringList types = {
        QStringLiteral("VARCHAR"), QStringLiteral("CHAR"), QStringLiteral("TEXT"),
        QStringLiteral("LONGTEXT"), QStringLiteral("DATE"), QStringLiteral("TIME"),
        QStringLiteral("DATETIME"), QStringLiteral("BLOB"), QStringLiteral("LONGBLOB"),
    };
    return types;
}

} // namespace

NKColumnInfo NKColumnInfo::modifier(int index)
{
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
    const QString upper = type.toUpper();
    return integerTypes().contains(upper) || realTypes().contains(upper) || textTypes().contains(upper);
}

NKColumnInfo::Storage NKColumnInfo::storage() const
{
    const QString upper = type.toUpper();
    if (integerTypes().contains(upper))
        return Storage::Integer;
    if (realTypes().contains(upper))
        return Storage::Real;
    return Storage::Text;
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
    return ok && places >= 0 && places <= 30 ? places : -1;
}

int NKColumnInfo::maxLength() const
{
    const QString upper = type.toUpper();
    if (upper != QLatin1String("VARCHAR") && upper != QLatin1String("CHAR"))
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
    if (value.kind() == NKWriteValue::Kind::Number || value.kind() == NKWriteValue::Kind::Text) {
        if (storage() == Storage::Text || value.kind() == NKWriteValue::Kind::Number)
            return value.text();
    }
    if (storage() != Storage::Text)
        return QStringLiteral("0");
    return isNullable() ? QVariant() : QVariant(QStringLiteral(""));
}
