#ifndef NKFOREIGNMODELS_H
#define NKFOREIGNMODELS_H

#include <QList>
#include <QString>
#include <QVariant>

class NKComponentBase;
class QStandardItem;
class QStandardItemModel;

// The lists a form serves to the forms that refer to its records: one
// one-column model per requesting form, built from the form's set model,
// refilled after every reload and patched when a record is appended,
// edited or deleted; and, on the requesting side, handing the lists to the
// form's foreign combos.
class NKForeignModels
{
public:
    explicit NKForeignModels(NKComponentBase& form);

    // A list item's text: the parts of format joined by "+", each a quoted
    // literal, KEY, LABEL or KEYLABEL; any other part adds nothing.
    static QString displayText(const QString& format, const QString& key, const QString& label);

    void create(const QString& requester, const QString& recordFilter,
                const QString& displayFormat, bool sortByKey);
    // Rebuilds requester's list; with a filter value, under that filter.
    void fill(const QString& requester);
    void fill(const QString& requester, const QString& recordFilter, const QVariant& filterValue);
    // After the form's records were reloaded.
    void fillAll(bool fillSetModelIfDetail, const QString& componentCaller);
    void appendRecord(const QList<QStandardItem*>& values);
    void editRecord(const QStringList& values);
    void deleteRecord(const QString& key);

    // On the requesting form: every foreign combo gets its list.
    void setForeignModels();
    // On the requesting form, once the list of listForm came again: the
    // combos of that list show the value the record holds. Every other field
    // keeps what it shows, typed or written by code and not yet in the
    // record, for the save to take.
    void showRecordInListsOf(const QString& listForm);

private:
    enum class FilterKind { Plain, WithValue };

    void rebuild(QStandardItemModel* model, FilterKind kind, const QVariant& filterValue);
    bool keepsRow(const QString& recordFilter, FilterKind kind, const QVariant& value, int row);
    QStandardItem* listItem(const QString& format, const QString& key, const QString& label) const;
    // The set-model column of the label field; -1 when the field is unknown.
    int labelColumn() const;
    QString setValue(int row, int column) const;
    void finishRefill(const QString& requester);
    void filterGridByMaster();

    NKComponentBase& _form;
};

#endif // NKFOREIGNMODELS_H
