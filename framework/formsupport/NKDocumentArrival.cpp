#include "NKDocumentArrival.h"

#include "NKComponentBase.h"
#include "NKComponentWait.h"

#include <QElapsedTimer>

NKDocumentArrival::NKDocumentArrival(NKComponentBase& form)
{
    connect(&form, &NKComponentBase::dataArrived, this, &NKDocumentArrival::arrived);
}

void NKDocumentArrival::expect(const QString& documentForm)
{
    if (!_arrived.contains(documentForm))
        _order << documentForm;
    _arrived.insert(documentForm, false);
}

void NKDocumentArrival::expectLines(NKComponentBase& lineForm)
{
    expect(lineForm.componentName());
    connect(&lineForm, &NKComponentBase::dataArrived, this, &NKDocumentArrival::arrived, Qt::UniqueConnection);
}

bool NKDocumentArrival::expects(const QString& formName) const
{
    return _arrived.contains(formName);
}

QStringList NKDocumentArrival::expected() const
{
    return _order;
}

bool NKDocumentArrival::wait(int timeLimitMs)
{
    QElapsedTimer waited;
    waited.start();
    NKComponentWait::until([this, &waited, timeLimitMs] { return allArrived() || waited.elapsed() > timeLimitMs; });
    return allArrived();
}

void NKDocumentArrival::arrived(const QString& componentName)
{
    if (_arrived.contains(componentName))
        _arrived[componentName] = true;
}

bool NKDocumentArrival::allArrived() const
{
    return !_arrived.values().contains(false);
}
