/*
 * Gives area plug-ins their common QObject base and an empty set-up step.
 */
#include "NKAreaBase.h"

NKAreaBase::NKAreaBase(QObject* parent)
    : QObject(parent)
{
}

NKAreaBase::~NKAreaBase() = default;

void NKAreaBase::baseSetup()
{
}
