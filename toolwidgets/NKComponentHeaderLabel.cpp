/*
 * Sets up the designed widgets and switches the visibility of lblImage alone.
 */
#include "NKComponentHeaderLabel.h"

NKComponentHeaderLabel::NKComponentHeaderLabel(QWidget* parent)
    : QWidget(parent)
{
    setupUi(this);
}

void NKComponentHeaderLabel::showImage(bool on)
{
    lblImage->setVisible(on);
}
