#ifndef NKREVIEWCANCEL_H
#define NKREVIEWCANCEL_H

#include "DolvanClientBaseObjectsGlobal.h"

class NKComponentBase;

// A generated document shown to the user for review that he drops with
// its own cancel button ("ShowCancel"; pressed, the document emits
// customData): the save that generated it does not go, and its window
// closes without the checks it makes on closing while reviewed.
class DOLVAN_FRAMEWORK_EXPORT NKReviewCancel
{
public:
    NKReviewCancel() = delete;

    // Closes the document's window, unchecked.
    static void dismiss(NKComponentBase& document);
};

#endif // NKREVIEWCANCEL_H
