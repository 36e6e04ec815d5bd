/*
 * Shows the welcome text and leads on to the server page.
 */
#include "IntroPage.h"

#include "NKClientWizard.h"

#include <QLabel>
#include <QVBoxLayout>

// The text names the configuration file literally, so it has to change along with
// NKClientWizard::configurationFileName.
IntroPage::IntroPage(QWidget* parent)
    : QWizardPage(parent)
    , m_explanation(NKClientWizard::createExplanation(
          tr("\nGracias por elegir nuestro producto !\n\nEl asistente le guiará en la configuración de "
             "Dolvan Client en su equipo.\n\nSi alguna vez desea ejecutar el tutorial nuevamente, borre "
             "el archivo de configuracion DolvanClient.cfg.\n"),
          this))
{
    setTitle(tr("Introducción"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_explanation);
}

int IntroPage::nextId() const
{
    return NKClientWizard::ServerPageId;
}
