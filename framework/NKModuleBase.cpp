/*
 * Gives modules an empty baseSetup(), so they override it only when needed.
 */
#include "NKModuleBase.h"

NKModuleBase::NKModuleBase(QObject* parent)
    : QObject(parent)
{
}

NKModuleBase::~NKModuleBase() = default;

void NKModuleBase::baseSetup()
{
}
