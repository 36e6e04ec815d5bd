/*
 * Shows the closing text of the wizard and marks the end of the page chain.
 */
#include "EndPage.h"

#include "NKClientWizard.h"

#include <QGridLayout>
#include <QLabel>

EndPage::EndPage(QWidget* parent)
    : QWizardPage(parent)
    , m_explanation(NKClientWizard::createExplanation(
          tr("\nHa terminado de configurar su instacia de Dolvan Client con éxito.\n\nHaga click en "
             "Finalizar para guardar los cambios."),
          this))
{
    setTitle(tr("Felicidades !"));
    auto* layout = new QGridLayout(this);
    layout->addWidget(m_explanation, 0, 0);
}

int EndPage::nextId() const
{
    // -1 tells QWizard that no page follows, so it offers Finish instead of Next.
    return -1;
}
