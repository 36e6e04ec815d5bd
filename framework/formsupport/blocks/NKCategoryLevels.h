#ifndef NKCATEGORYLEVELS_H
#define NKCATEGORYLEVELS_H

#include "DolvanClientBaseObjectsGlobal.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QVariant>

class DKForeignTextField;

// The four category levels of a record (family, sub-family, group,
// sub-group) in a form's key fields, each looked up in the category form:
// a level opens the next one only while it holds a valid key, and the
// user's own change of a level clears the next one. A level cleared by
// program leaves the levels below it as they are.
class DOLVAN_FRAMEWORK_EXPORT NKCategoryLevels : public QObject
{
    Q_OBJECT

public:
    // The fields top level first; the levels are chained while connected.
    NKCategoryLevels(const QList<DKForeignTextField*>& levels, QObject* parent);

    QList<DKForeignTextField*> fields() const { return _levels; }
    // The keys shown, top level first.
    QStringList keys() const;
    void setConnected(bool connected);
    // What the category form's search panel is restricted to for the
    // field ("SetFilterLevel"): its level number, then the keys of the
    // levels above it, an empty one as an empty text; empty for a field
    // that is no level.
    QVariantList searchFilter(const DKForeignTextField* field) const;
    // Forgets the keys the user chose: the next edit of a level clears the
    // level below it.
    void forget();

signals:
    // The user finished editing a level.
    void edited();

private slots:
    void levelEdited();
    void lookUpEnded();

private:
    DKForeignTextField* nextLevel(DKForeignTextField* level) const;
    static bool opensNext(const DKForeignTextField* level);

    QList<DKForeignTextField*> _levels;
    QMap<DKForeignTextField*, QString> _lastKeys;
};

#endif // NKCATEGORYLEVELS_H
