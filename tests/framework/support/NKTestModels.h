#ifndef NKTESTMODELS_H
#define NKTESTMODELS_H

#include <QStringList>

class NKComponentBase;
class QStandardItem;
class QStandardItemModel;

// Readers of the forms' record models, for the tests.
namespace NKTestModels {

// The data of every row's item in that column, under role, as text.
QStringList column(const QStandardItemModel* model, int column, int role = Qt::DisplayRole);
// The keys of the records the form's search shows, sorted.
QStringList searchKeys(NKComponentBase* form);
// The node of a tree reached from the top through the children whose
// value (raw value role) is each key in turn; null when there is none.
QStandardItem* treeNode(const QStandardItemModel* tree, const QStringList& keys);

} // namespace NKTestModels

#endif // NKTESTMODELS_H
