#include "DKForeignComponent.h"

namespace {

// The key a save gives a record inserted in the same request, which names
// the record's table ("LID - <table> - <n>"): the user knows no such key.
bool isLocalId(const QString& value)
{
    return value.startsWith(QLatin1String("LID - "));
}

} // namespace

DKForeignComponent::DKForeignComponent(QWidget* parent)
    : QPushButton(parent)
{
}

void DKForeignComponent::setCurrentValue(const QString& value)
{
    m_currentValue = value;
    setText(isLocalId(value) ? tr("Nuevo") : value);
}
