#ifndef NKDETAILTABS_H
#define NKDETAILTABS_H

#include "DolvanClientBaseObjectsGlobal.h"

#include <QString>

class NKComponentBase;
class QTabWidget;

// The tabs that form construction gives the detail forms of a master form.
// A master switches a detail's tab on and off by the detail's name; a detail
// form that is not loaded, or that has no tab under this master, is left
// alone.
class DOLVAN_FRAMEWORK_EXPORT NKDetailTabs
{
public:
    explicit NKDetailTabs(NKComponentBase& master);

    void setEnabled(const QString& detailName, bool enabled) const;
    // Brings the detail's tab to the front.
    void setCurrent(const QString& detailName) const;

private:
    // The detail's tab index, -1 when it has none.
    int indexOf(const QString& detailName) const;

    NKComponentBase& _master;
};

#endif // NKDETAILTABS_H
