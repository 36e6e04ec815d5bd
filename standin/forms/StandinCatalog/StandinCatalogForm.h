#ifndef STANDINCATALOGFORM_H
#define STANDINCATALOGFORM_H

#include "NKComponentBase.h"
#include "StandinCatalogDescription.h"

#include <QSet>

class QLabel;

// A stand-in for a form that lives outside the client, or that another part
// of the client delivers, as far as the client's forms rely on it: a list of
// named records, lines of a master's record or a configuration record, with
// or without a window, which answers the column names and values asked of
// it. The plug-in is built once and staged under the name of each form of the
// catalogue; each copy is the form of the catalogue named as its file.
class StandinCatalogForm : public NKComponentBase
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKComponentBasePlugin_iid)
    Q_INTERFACES(NKComponentBaseInterface)

public:
    StandinCatalogForm();

    int componentType() override;
    QIcon icon() override;
    QString title() override;
    QString componentName() override;
    QString masterComponent() const override;
    QString dbTable() override;
    void uiSetup() override;
    QVariant processRequestExec(const QString& request, const QVariant& argument) override;
    bool validateFormRecord(QWidget** focusWidget) override;
    using NKComponentBase::processCustomRecordFilter;
    bool processCustomRecordFilter(const QString& filter, int row) override;

protected:
    void createUIPost() override;
    void fillModelPost() override;
    void processCustomAnswerExec(const QString& requestName, const QStringList& rows,
                                 int status) override;

private:
    void createRecordFields(QWidget* content);
    void createLinesGrid(QWidget* content);
    // Loads the records whose column holds the key, for the lists of the
    // caller; keyAndCaller holds both, in either order.
    void browseRecordsOf(const QString& column, const QStringList& keyAndCaller);
    // The value that the first record holds in that column.
    QString firstRecordValue(const QString& column) const;
    // The value and shown text of the first record's cell; none without records.
    QStringList firstRecordPair(const QString& column) const;
    // The value and shown text of a column of the record of that key; empty
    // when no record has the key.
    QStringList recordCell(const QString& key, const QString& column) const;
    // The values of those columns in the record of that key; empty when no
    // record has the key.
    QStringList recordValues(const QString& key, const QStringList& columns) const;
    // A new line holding the values in those columns.
    void appendLine(const QStringList& columns, const QStringList& values);
    // One line per number of the range [first, last] the caller asks; a
    // range that cannot be prepared leaves no line of an earlier one and
    // refuses the save with its reason until another range is asked.
    void appendRangeLines(const StandinCatalogDescription::RangeLines& range, const QVariantList& bounds);
    // The new lines an earlier range prepared go; the numbers of the stored
    // ones stay, returned.
    QSet<QString> dropPreparedLines(int numberColumn);

    // Whether the stored record of that key holds one of the match's
    // values; false for a key that is not a whole number.
    bool storedRecordMatches(const StandinCatalogDescription::Match& match, const QString& key);
    QStringList masterStoredValues(const QString& column);
    QStringList storedRecordValues(const StandinCatalogDescription::StoredValues& values,
                                   const QStringList& keys);

    // Narrows the search to the records of the filter's first value.
    void showOnly(const StandinCatalogDescription::Match& filter);
    // Whether the filter keeps the record in that row of the browse set.
    bool keeps(const StandinCatalogDescription::Match& filter, int row) const;
    // The record shown: the value in that column, and writing one there.
    QString currentValue(const QString& column) const;
    void setCurrentValue(const QString& column, const QString& value);

    StandinCatalogDescription _description;
    QList<QLabel*> _labels;
    // Why the last range asked could not be prepared; empty when it was.
    QString _rangeRefusal;
    // The request number of the last key match asked, and whether its
    // answer found the record.
    int _keyMatchAsked = 0;
    bool _keyMatched = false;
    int _storedValuesAsked = 0;
    QStringList _storedValues;
    int _masterStoredAsked = 0;
    QStringList _masterStored;
};

#endif // STANDINCATALOGFORM_H
