#ifndef PROJECTIONFAMILYWEIGHTS_H
#define PROJECTIONFAMILYWEIGHTS_H

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantMap>

class NKComponentBase;
class QTabWidget;
class QTableWidget;

// The first tab of a production projection's lines ("Ponderación x
// Familia"): every enabled item family with the weight, in percent, the
// user gives it, above a total that must read 100 for the projection to be
// saved. The weights are stored in no table of their own: the item lines
// turn them into their shares when the projection is saved, and give them
// back from the stored shares when it is opened.
class ProjectionFamilyWeights : public QObject
{
    Q_OBJECT

public:
    static QString requestName();

    explicit ProjectionFamilyWeights(NKComponentBase& projection);

    // Puts the table in front of the projection's line tabs.
    void create(QTabWidget* tabs);
    // Whether the table lists families (and its total row).
    bool hasRows() const;

    // Lists the enabled families anew, their weights blank; weights of a
    // used projection are read only.
    void load(bool readOnly);
    // Keeps the answer of the families' query; false for another query's.
    bool takeAnswer(const QString& requestName, const QStringList& rows, int status);

    // Family key -> weight as typed, "0" for a blank one.
    QVariantMap weights() const { return _weights; }
    // Writes the weights; a family the map lacks gets a blank weight.
    void put(const QVariantMap& weights);
    // Whether the weights add up to exactly 100.
    bool totalsHundred() const;

public slots:
    void calculateTotals();

private:
    void clear();
    void appendFamily(const QString& key, const QString& name, bool readOnly);
    void appendTotalRow();
    int familyCount() const;

    NKComponentBase& _projection;
    QPointer<QTableWidget> _table;
    QVariantMap _weights;
    bool _readOnly = false;
};

#endif // PROJECTIONFAMILYWEIGHTS_H
