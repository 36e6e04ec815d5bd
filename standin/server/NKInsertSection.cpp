#include "NKInsertSection.h"

#include "NKActionContext.h"
#include "NKReplyWriter.h"
#include "NKServerDatabase.h"
#include "NKServerSession.h"
#include "NKTableBuilder.h"
#include "NKValueResolver.h"
#include "NKXmlElement.h"

#include <QCoreApplication>
#include <QSet>
#include <QSqlQuery>

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("NKInsertSection", text);
}

QList<int> lineNumbers(const QString& text)
{
    QList<int> lines;
    const QStringList parts = text.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        bool ok = false;
        const int line = part.trimmed().toInt(&ok);
        lines.append(ok ? line : -1);
    }
    return lines;
}

} // namespace

bool NKInsertSection::run(NKActionContext& context, const NKXmlElement& section)
{
    const NKTableInfo* table = writableTable(context, section);
    if (!table)
        return false;
    QString error;

    const QStringList fields = fieldNames(section.childText(QStringLiteral("Fields")));
    QVector<const NKColumnInfo*> columns;
    QStringList stored;
    QSet<QString> seen;
    for (const QString& field : fields) {
        const NKColumnInfo* column = table->column(field);
        if (!column || seen.contains(field))
            return context.fail(tr("El campo '%1' no existe o está repetido en '%2'").arg(field, table->alias));
        seen.insert(field);
        columns.append(column);
        if (!column->secret)
            stored.append(NKTableBuilder::quoted(field));
    }
    const int keyIndex = fields.indexOf(table->keyColumn().name);
    QString placeholders = QStringLiteral("?");
    for (int i = 1; i < stored.size(); ++i)
        placeholders += QLatin1String(", ?");
    const QString sql = stored.isEmpty()
        ? QStringLiteral("INSERT INTO main.%1 DEFAULT VALUES").arg(NKTableBuilder::quoted(table->name))
        : QStringLiteral("INSERT INTO main.%1 (%2) VALUES (%3)")
              .arg(NKTableBuilder::quoted(table->name), stored.join(QLatin1String(", ")), placeholders);
    QSqlQuery* insert = context.database()->cachedQuery(sql, &error);
    if (!insert)
        return context.fail(tr("No se pudo grabar en '%1': %2").arg(table->alias, error));

    const QList<int> lines = lineNumbers(section.childText(QStringLiteral("LineNumbers")));
    const bool log = logs(section);
    NKValueResolver resolver(context, *table);
    context.localIds().beginInsert(table->name);
    QVariantList keys;
    const QVector<const NKXmlElement*> rows = section.childrenNamed(QStringLiteral("Values"));
    for (int r = 0; r < rows.size(); ++r) {
        QStringList values;
        if (!rowValues(context, *table, *rows.at(r), r, fields.size(), &values))
            return false;
        QVariant key;
        int bound = 0;
        for (int i = 0; i < values.size(); ++i) {
            if (columns.at(i)->secret)
                continue;
            QVariant value;
            if (!resolver.resolve(values.at(i), *columns.at(i), QVariant(), &value, &error))
                return context.fail(error);
            if (i == keyIndex)
                key = value;
            insert->bindValue(bound++, value);
        }
        if (key.isNull() && !table->hasIntegerKey())
            return context.fail(tr("La fila %1 de '%2' no tiene código").arg(r + 1).arg(table->alias));
        if (!insert->exec())
            return context.fail(tr("No se pudo grabar en '%1': %2").arg(table->alias, NKServerDatabase::errorText(*insert)));
        if (key.isNull())
            key = insert->lastInsertId();
        if (!table->rowFilter.isEmpty() && !checkRecord(context, *table, key, RecordAccess::Exists, &error))
            return context.fail(tr("No puede grabar en '%1' registros que no le corresponden").arg(table->alias));
        context.localIds().add(table->name, r < lines.size() && lines.at(r) >= 0 ? lines.at(r) : r, key);
        keys.append(key);
        if (log && !logRecord(context, *table, key, QStringLiteral("I"), &error))
            return context.fail(error);
    }
    context.database()->noteWrite(table->name);
    NKServerDatabase::Counters added;
    added.inserts = keys.size();
    if (!context.database()->addToCounters(table->name, added, &error))
        return context.fail(error);

    NKReplyWriter reply(QStringLiteral("AppendRecords"), objectName(section), embeddedName(section));
    reply.add(QStringLiteral("Message"), keys.size() == 1
                  ? tr("Se agregó el registro '%1' en '%2'").arg(keys.first().toString(), table->alias)
                  : tr("Se agregaron %1 registros en '%2'").arg(keys.size()).arg(table->alias));
    reply.add(QStringLiteral("Login"), context.session()->login());
    if (section.hasChild(QStringLiteral("MainTransaction")))
        reply.add(QStringLiteral("MainTransaction"), section.childText(QStringLiteral("MainTransaction")));
    if (!addRecordRows(context, *table, keys, QStringList(), &reply, &error))
        return context.fail(error);
    context.addReply(reply.finish());
    return true;
}
