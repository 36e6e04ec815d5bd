#ifndef NKVEHICLEITEM_H
#define NKVEHICLEITEM_H

#include "DolvanClientBaseObjectsGlobal.h"

#include <QString>

class NKComponentBase;

// Vehicles are items of one item type. The detail forms that keep a
// vehicle's own records beside the item (its technical data, its equipment)
// keep them only while the item the item form holds is of that type.
class DOLVAN_FRAMEWORK_EXPORT NKVehicleItem
{
public:
    NKVehicleItem() = delete;

    // The item form, the master of those detail forms.
    static QString itemForm();
    // Whether the item being added or edited in the item form is a vehicle;
    // false when the item form is not loaded.
    static bool isShown(const NKComponentBase& asker);
};

#endif // NKVEHICLEITEM_H
