#ifndef FIXEDASSETMOVEMENTPOSTINGS_H
#define FIXEDASSETMOVEMENTPOSTINGS_H

#include "NKGeneratedMovement.h"

#include <QCoreApplication>
#include <QDate>
#include <QString>
#include <QStringList>

class NKComponentBase;

// What a new asset movement books in its own save, after its own record:
// the stock egress of the item an acquisition takes out of stock (one unit,
// concept "804"), the accounting entry of an acquisition or a removal, and
// what the movement does to the asset register: the new asset of an
// acquisition, linked to the movement by its local id; the new branch and
// employee of a transfer; the annulment and removal date of a removal.
class FixedAssetMovementPostings
{
    Q_DECLARE_TR_FUNCTIONS(FixedAssetMovementPostings)

public:
    // The stock of the item an acquisition takes, as its first stock
    // record with at least one unit gives it.
    struct ItemStock {
        QString warehouse;
        QString unitCost;
        QDate date;
        QString account;
        QString accountName;
    };

    // The asset an acquisition creates, as the user typed it or the item
    // gave it.
    struct NewAsset {
        QString key;
        QString name;
        QStringList levels;
        QString brand;
        QString brandModel;
        QString factoryKey;
        QString alternativeKey;
        QString barcode;
        QString warranty;
        QString accumulatedDepreciation;
        QString updatedAccumulatedDepreciation;
        QString revaluationValue;
        QString originalValue;
        QDate incomingDate;
        QString description;
    };

    // What the postings copy of the movement.
    struct Movement {
        QString kind;
        QString documentNumber;
        QDate date;
        QString exchangeRate;
        int context = 0;
        QString description;
        QString value;
        QString asset;
        QString branch;
        QString person;
        QString item;
        QString itemText;
        ItemStock stock;
        NewAsset newAsset;
    };

    static QString movementConcept();
    // "la Alta", "la Baja", "el Traspaso": the kind as the descriptions name it.
    static QString kindText(const QString& kind);
    // A key that travels bare: a whole number, or nothing for an optional one.
    static bool isBareKey(const QString& key, bool optional);

    explicit FixedAssetMovementPostings(NKComponentBase& movement);

    // Takes the acquisition's stock egress into the save, filled anew when
    // regenerate is true or the movement form no longer holds it; false when
    // it could not be made, was refused or waits for the user's batches.
    bool appendStockEgress(bool regenerate, const Movement& movement);
    // Takes the movement's entry into the save; false when it could not be
    // made or the entry refused it (it is then shown).
    bool appendEntry(bool regenerate, const Movement& movement);
    // Appends what the movement does to the asset register; false, with the
    // user told and nothing appended, when a key would not travel safely or
    // the register is not loaded.
    bool appendAssetChanges(const Movement& movement);

private:
    bool fillEntry(const Movement& movement);
    NKGeneratedMovement::Movement stockEgress(const Movement& movement) const;
    // The asset's value, accumulated revaluation and depreciation as the
    // register holds them; false, with the user told, when it has none.
    bool storedValues(const QString& asset, QString* value, QString* revaluation, QString* depreciation);
    QString assetInsert(NKComponentBase& register_, const Movement& movement) const;

    NKComponentBase& _movement;
    NKGeneratedMovement _stockEgress;
};

#endif // FIXEDASSETMOVEMENTPOSTINGS_H
