#ifndef NKTESTMODELS_H
#define NKTESTMODELS_H

#include <QStringList>

class NKComponentBase;
class QStandardItemModel;

// Readers of the forms' record models, for the tests.
namespace NKTestModels {

// The data of every row's item in that column, under role, as text.
QStringList column(const QStandardItemModel* model, int column, int role = Qt::DisplayRole);
// The keys of the records the form's search shows, sorted.
QStringList searchKeys(NKComponentBase* form);

} // namespace NKTestModels

#endif // NKTESTMODELS_H
