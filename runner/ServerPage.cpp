/*
 * Builds the wizard page that asks for host and port, both empty at first, and leads on to the
 * company page.
 */
#include "ServerPage.h"

#include "NKClientWizard.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

ServerPage::ServerPage(QWidget* parent)
    : QWizardPage(parent)
    , m_explanation(NKClientWizard::createExplanation(
          tr("\nIntroduzca el nombre del host y el puerto del servidor al que desea conectarse\n"), this))
    , m_hostEdit(new QLineEdit(this))
    , m_portEdit(new QLineEdit(this))
{
    setTitle(tr("Servidor"));
    // A name without a trailing asterisk registers an optional field, so Next stays enabled while
    // the edit is empty.
    registerField(QStringLiteral("Host"), m_hostEdit);
    registerField(QStringLiteral("Port"), m_portEdit);
    setLayout(NKClientWizard::createFieldGrid(m_explanation, tr("Servidor : "), m_hostEdit,
                                              tr("Puerto : "), m_portEdit));
}

int ServerPage::nextId() const
{
    return NKClientWizard::CompanyPageId;
}
