#ifndef NKASSETACCUMULATORS_H
#define NKASSETACCUMULATORS_H

#include "DolvanClientBaseObjectsGlobal.h"

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QStringList>

class NKComponentBase;

// The accumulated values that the depreciation and value-update runs keep
// in the fixed-asset register (fasFixedAsset): a run raises them by its
// amounts when it is saved ("column + amount") and lowers them by the same
// amounts when it is annulled ("column - amount"); the server evaluates the
// expressions over the stored values. An amount enters an expression only
// as one plain decimal number, an asset key only as a whole number: any
// other value refuses the whole update, the user told which asset.
class DOLVAN_FRAMEWORK_EXPORT NKAssetAccumulators
{
    Q_DECLARE_TR_FUNCTIONS(NKAssetAccumulators)

public:
    enum class Direction { Raise, Lower };

    // One asset's amounts, one for each accumulator column.
    struct Row {
        QString asset;
        QStringList amounts;
    };

    static QString registerForm();
    // "column + amount" or "column - amount".
    static QString expression(const QString& column, Direction direction, const QString& amount);

    // columns: the register's accumulator columns the rows' amounts go to.
    NKAssetAccumulators(NKComponentBase& run, const QStringList& columns);

    // The register's update of the rows into fragment; false, with the user
    // told and fragment left empty, when the register is not loaded or a
    // row holds a key or an amount that may not enter the update. No rows:
    // true and an empty fragment.
    bool update(const QList<Row>& rows, Direction direction, QString* fragment) const;

private:
    bool refuse(const QString& asset) const;

    NKComponentBase& _run;
    QStringList _columns;
};

#endif // NKASSETACCUMULATORS_H
