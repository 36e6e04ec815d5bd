#ifndef NKFOREIGNKEYS_H
#define NKFOREIGNKEYS_H

#include "DolvanClientBaseObjectsGlobal.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

class DKForeignComponent;
class DKForeignTextField;
class NKComponentBase;
class NKSearchPanel;
class QModelIndex;
class QObject;
class QStandardItem;
class QWidget;

// The keys a form holds of other forms' records: the server's answers to
// key lookups, the search panel opened beside a key field and the key picked
// in it, the button that opens the linked record's form, and the maps and
// master keys that other forms read from this form's records.
class DOLVAN_FRAMEWORK_EXPORT NKForeignKeys
{
public:
    // Beyond this many forms a chain of masters is taken to loop.
    static constexpr int deepestMasterChain = 32;

    explicit NKForeignKeys(NKComponentBase& form);

    // The answer to a key lookup (RowData) of that key; an answer about a
    // key that a field no longer holds is dropped.
    void setForeignKey(const QString& status, const QString& row, const QString& senderWidget,
                       const QString& key, const QString& role, const QString& rowModifiers);
    void showForeignComponent(DKForeignComponent* button);
    // requester is the cell editor that asked, if one did.
    void showSearchPanel(DKForeignTextField* field, QObject* requester);
    void pasteForeignCode(const QModelIndex& index);
    // The form's pop-up search panel, built on first use.
    NKSearchPanel* searchPanel();

    // Each record's key mapped to the value of the field the set model's
    // property names ("BrowseField", "LabelField").
    QMap<QString, QVariant> fieldMap(const char* fieldProperty);
    QStringList currentMasterKeys(int& depth);

    // The object-model item of the grid cell at "row,column" of the grid's
    // proxy; null when there is none.
    QStandardItem* gridCell(const QString& position) const;
    // Shows whether a key cell holds a known key, with the text given.
    static void markKeyCell(QStandardItem* cell, bool valid, const QString& text);
    // Whether the server answered that it no longer keeps the record the
    // link button asked for last; forgotten before the record is asked
    // again.
    static bool linkedRecordMissing(const DKForeignComponent& button);
    static void forgetMissingRecord(DKForeignComponent& button);

private:
    void setCellKey(bool found, const QString& row, const QString& position);
    void setFieldKey(const QString& status, const QString& row, const QString& fieldName,
                     const QString& key);
    void openRecord(const QString& row, const QString& buttonName, const QString& rowModifiers);
    void markMissingRecord(const QString& buttonName, const QString& key);
    void placeSearchPanel(const QWidget* field);
    void logMissingField(const QString& senderWidget);

    NKComponentBase& _form;
};

#endif // NKFOREIGNKEYS_H
