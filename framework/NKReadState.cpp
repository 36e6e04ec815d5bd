/*
 * Stores a record's last known server values on the first item of its row and turns them into the
 * text a save sends as its expectation. keep() and takeAnswer() write the list, forget() drops it
 * and expected() reads it. Positions in the list count server columns, not model columns, so
 * reading and writing both translate through serverColumns(). takeAnswer() decodes Base64 texts
 * and expected() encodes them again.
 */
#include "NKReadState.h"

#include "NKItemRoles.h"
#include "NKSaveValue.h"
#include "NKSqlLiteral.h"

#include <QStandardItemModel>

namespace {

const QString marked = QStringLiteral("1");

int headerFormat(const QStandardItemModel* model, int column)
{
    const QStandardItem* header = model->horizontalHeaderItem(column);
    return header ? header->data(NKItemRoles::FormatRole).toInt() : 0;
}

QString headerField(const QStandardItemModel* model, int column)
{
    const QStandardItem* header = model->horizontalHeaderItem(column);
    return header ? header->data(NKItemRoles::FieldNameRole).toString() : QString();
}

// A Base64 text column's value as the models keep it, and as it travels.
QString decoded(const QString& text)
{
    // Text that is not valid Base64 is kept as it came instead of being cut at the first bad
    // character.
    const auto result = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    return result ? QString::fromUtf8(*result) : text;
}

QString encoded(const QString& text)
{
    return QString::fromLatin1(text.toUtf8().toBase64());
}

} // namespace

void NKReadState::keep(QStandardItem* first, const QStringList& values)
{
    if (first)
        first->setData(values, NKItemRoles::ReadValuesRole);
}

void NKReadState::takeAnswer(QStandardItem* first, const QStringList& fields, const QStringList& texts)
{
    const QStandardItemModel* model = first ? first->model() : nullptr;
    if (!model)
        return;
    const QList<int> columns = serverColumns(model);
    // An answer names its record's key first: one of another table's
    // records tells nothing of this one.
    if (columns.isEmpty() || (!fields.isEmpty() && fields.first() != headerField(model, columns.first())))
        return;
    QStringList values = first->data(NKItemRoles::ReadValuesRole).toStringList();
    const bool whole = fields.isEmpty();
    // A partial answer cannot start a read state, since the columns it leaves out would then count
    // as known to be empty.
    if (values.isEmpty() && !whole)
        return;
    if (whole)
        values = QStringList();
    // Pads the list to one entry per server column, so the assignments below stay in range.
    while (values.size() < columns.size())
        values.append(QString());
    for (int server = 0; server < columns.size(); ++server) {
        // With server columns 0, 2 and 3 and an answer naming the fields of 0 and 3, column 3 is
        // server index 2 and takes texts[1]; column 2 is not named and keeps its earlier value.
        const int answered = whole ? server : fields.indexOf(headerField(model, columns.at(server)));
        if (answered < 0 || answered >= texts.size())
            continue;
        const QString& text = texts.at(answered);
        values[server] = headerFormat(model, columns.at(server)) == NKSaveValue::Base64TextFormat ? decoded(text)
                                                                                                  : text;
    }
    keep(first, values);
}

void NKReadState::forget(QStandardItem* first)
{
    // The check spares rows without a read state a needless item change signal from the model.
    if (first && first->data(NKItemRoles::ReadValuesRole).isValid())
        first->setData(QVariant(), NKItemRoles::ReadValuesRole);
}

QString NKReadState::expected(const QStandardItemModel* model, int row, const QList<int>& columns)
{
    const QStandardItem* first = model ? model->item(row, 0) : nullptr;
    const QStringList values = first ? first->data(NKItemRoles::ReadValuesRole).toStringList() : QStringList();
    if (values.isEmpty())
        return QString();
    const QList<int> server = serverColumns(model);
    QStringList texts;
    for (int column : columns) {
        const int index = server.indexOf(column);
        if (index < 0 || index >= values.size()) {
            // The empty entry holds the column's place: three columns with a local one in the
            // middle give first||third, still in step with the values sent.
            texts.append(QString());
            continue;
        }
        const QString& value = values.at(index);
        texts.append(NKSqlLiteral::quoted(headerFormat(model, column) == NKSaveValue::Base64TextFormat
                                               ? encoded(value)
                                               : value));
    }
    return texts.join(QLatin1Char('|'));
}

// Columns without a header item count as the server's. The local marks must be the same when a
// list is written and when it is read, or its positions would shift.
QList<int> NKReadState::serverColumns(const QStandardItemModel* model)
{
    QList<int> columns;
    for (int column = 0; column < model->columnCount(); ++column) {
        const QStandardItem* header = model->horizontalHeaderItem(column);
        if (!header || header->data(NKItemRoles::LocalColumnRole).toString() != marked)
            columns.append(column);
    }
    return columns;
}
