#include "NKTestModels.h"

#include <QStandardItemModel>

QStringList NKTestModels::column(const QStandardItemModel* model, int column, int role)
{
    QStringList values;
    for (int row = 0; row < model->rowCount(); ++row) {
        const QStandardItem* item = model->item(row, column);
        values << (item ? item->data(role).toString() : QString());
    }
    return values;
}
