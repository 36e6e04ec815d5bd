/*
 * Chains key fields so that each level enables the one below it. Two signals drive this: the end
 * of an edit sets whether the next level is enabled and clears it if the key changed, while a
 * status change only renews the enabling. The clearing depends on the last key recorded for each
 * level, which forget drops.
 */
#include "NKCategoryLevels.h"

#include "DKForeignTextField.h"

NKCategoryLevels::NKCategoryLevels(const QList<DKForeignTextField*>& levels, QObject* parent)
    : QObject(parent)
    , _levels(levels)
{
    setConnected(true);
}

QStringList NKCategoryLevels::keys() const
{
    QStringList keys;
    for (const DKForeignTextField* level : _levels)
        keys << level->currentValue();
    return keys;
}

void NKCategoryLevels::setConnected(bool connected)
{
    // The look-up of a typed key ends after the editing: its verdict chains
    // the levels again.
    for (DKForeignTextField* level : qAsConst(_levels)) {
        if (connected) {
            // Unique connections keep a repeated setConnected(true) from running the slots twice
            // for one signal.
            connect(level, &DKForeignTextField::editingFinished, this, &NKCategoryLevels::levelEdited,
                    Qt::UniqueConnection);
            connect(level, &DKForeignTextField::statusChanged, this, &NKCategoryLevels::lookUpEnded,
                    Qt::UniqueConnection);
        } else {
            disconnect(level, &DKForeignTextField::editingFinished, this, &NKCategoryLevels::levelEdited);
            disconnect(level, &DKForeignTextField::statusChanged, this, &NKCategoryLevels::lookUpEnded);
        }
    }
}

QVariantList NKCategoryLevels::searchFilter(const DKForeignTextField* field) const
{
    const int index = _levels.indexOf(const_cast<DKForeignTextField*>(field));
    if (index < 0)
        return {};
    // For the third field, with "A" and "B" in the levels above, this gives "3", "A", "B".
    QVariantList filter{QString::number(index + 1)};
    for (int above = 0; above < index; ++above)
        filter << _levels.at(above)->currentValue();
    return filter;
}

void NKCategoryLevels::forget()
{
    _lastKeys.clear();
}

DKForeignTextField* NKCategoryLevels::nextLevel(DKForeignTextField* level) const
{
    const int index = _levels.indexOf(level);
    return index >= 0 && index + 1 < _levels.size() ? _levels.at(index + 1) : nullptr;
}

bool NKCategoryLevels::opensNext(const DKForeignTextField* level)
{
    return level->status() == DKForeignTextField::Valid && !level->currentValue().isEmpty();
}

void NKCategoryLevels::levelEdited()
{
    auto* level = qobject_cast<DKForeignTextField*>(sender());
    // Sent before the next level changes, so a directly connected listener still sees its old key;
    // the last level sends it too.
    emit edited();
    DKForeignTextField* next = nextLevel(level);
    if (!next)
        return;
    const QString key = level->currentValue();
    next->setEnabled(opensNext(level));
    // An edit that ends with the same key must not wipe the level below. A level with no recorded
    // key compares as empty.
    if (_lastKeys.value(level) != key) {
        _lastKeys.insert(level, key);
        next->setCurrentValue(QString());
    }
}

void NKCategoryLevels::lookUpEnded()
{
    auto* level = qobject_cast<DKForeignTextField*>(sender());
    if (DKForeignTextField* next = nextLevel(level))
        next->setEnabled(opensNext(level));
}
