#ifndef STANDINCATALOGDESCRIPTION_H
#define STANDINCATALOGDESCRIPTION_H

#include "NKComponentBase.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class QJsonObject;

// What one stand-in form is: its identity, its table's columns (the key
// first; a detail form's second column names its master's record), and the
// requests it answers. A form without columns offers no window of its own:
// the other forms only browse its records and ask it their columns' names.
// The descriptions are data: the catalogue files (catalog/*.json) built into
// the stand-in plug-in.
struct StandinCatalogDescription
{
    using Answers = QList<QPair<QString, QString>>;

    QString componentName;
    QString title;
    int type = NKComponentBase::Parameter;
    QString table;
    QString master;
    QStringList fields;
    // Request -> the name of one of its columns ("FLDKey" -> "pkyCity").
    Answers columnRequests;
    // Request -> the column whose value in the first record answers it.
    Answers valueRequests;
    // Request -> the column whose value and shown text in the first record
    // answer it ("OutstandingAccount" -> the account's key and name).
    Answers valuePairRequests;
    // Requests whose arguments the form passes on as its customData.
    QStringList notifiedRequests;
    // Request -> the column that names whose records it loads: the argument
    // is that record's key and the name of the form whose lists show them,
    // in either order ("BrowsePerClient" -> "codCompany"), or the key
    // alone, which refills every list of them ("BrowsePerBrand" -> "codBrand").
    Answers browseRequests;
    // Request -> a column of the record whose key is the argument: the
    // answer is that cell's value and shown text ("ConceptAccount" ->
    // "codPayableConceptAccount" gives the concept's account and its name);
    // nothing when the record or the cell's key is missing.
    Answers recordRequests;
    // Request -> columns of the record whose key is the argument: the answer
    // is the list of that record's values in those columns ("Warehouses" ->
    // the source and target warehouses of a production line); an empty
    // list when no record has the key.
    struct RecordValues {
        QString request;
        QStringList columns;
    };
    QList<RecordValues> recordValuesRequests;
    // Request -> columns of a new line of a detail form: the argument's
    // values go into those columns, in order, as if the user had typed them
    // ("SetDriver" -> a driver's name, licence and its expiry); the answer
    // is empty.
    QList<RecordValues> lineRequests;
    // Request -> lines of a detail form, one per whole number of the
    // argument's range [first, last]: the number goes into numberColumn and
    // the fixed values into the other columns ("AddOrderNotes" -> a book's
    // numbers, free). A new range replaces the lines an earlier one
    // prepared; a number the form's lines already hold gets no second line.
    struct RangeLines {
        QString request;
        QString numberColumn;
        QStringList columns;
        QStringList values;
    };
    QList<RangeLines> rangeLineRequests;
    // Request -> a column of the record shown: the argument is written
    // into it ("SetStatus" -> "codStatus"); the answer is empty.
    Answers currentRecordRequests;
    // Request -> the column whose value in the record shown answers it
    // ("Type" -> "pkyPettyCashMovementType": the kind of the type shown).
    Answers shownValueRequests;
    // A request answered true when the record shown holds one of the values
    // in the column ("IsRegistered": "codStatus" is "1" or "5").
    struct Match {
        QString request;
        QString column;
        QStringList values;
    };
    QList<Match> matchRequests;
    // A request answered true when the stored record whose key is the
    // argument holds one of the values in the column ("IsOwner": the
    // branch's "codCompany" is "1"); the server is asked, so the records
    // need not be loaded.
    QList<Match> keyMatchRequests;
    // Request -> the columns that the argument's values name a stored
    // record by, and the columns answered: the list of the first such
    // record's values in those ("Price": the catalogue line of
    // [supplier, item] gives [price, currency]); an empty list when none
    // matches. The server is asked, so the records need not be loaded.
    struct StoredValues {
        QString request;
        QStringList keyColumns;
        QStringList columns;
    };
    QList<StoredValues> storedValuesRequests;
    // Request -> a column of a detail form's lines: the answer is the list
    // of that column's values in every stored line of the master's record
    // shown (its "Key"), in key order ("AcpKeys" -> the payables a payroll
    // generated); an empty list when the master shows no stored record. The
    // server is asked, so what the grid shows does not count.
    Answers masterStoredRequests;
    // A record filter that keeps the records holding one of the values in
    // the column ("PurchaseOptions": "fldIsPurchaseOption" is "1"): the
    // lists a combo of that filter shows, and the filter's request, which
    // answers whether the record of the argument's key is kept.
    QList<Match> recordFilters;
    // A request that narrows the form's search to the records holding the
    // first value in the column, as the user opens its search panel from
    // another form ("SetToOwner": the company's own branches, "codCompany"
    // "1"); the answer is empty.
    QList<Match> searchFilterRequests;

    bool isValid() const { return !componentName.isEmpty(); }

    // The description of the form of that name in the catalogue files; an
    // empty one when no stand-in has the name.
    static StandinCatalogDescription find(const QString& componentName);
    // One form of a catalogue file.
    static StandinCatalogDescription fromJson(const QJsonObject& form);
};

#endif // STANDINCATALOGDESCRIPTION_H
