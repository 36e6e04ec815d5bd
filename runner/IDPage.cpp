/*
 * Lets the user choose how to log in; the choice reaches saveSettings through a wizard field,
 * which picks the IDComponent value from it.
 */
#include "IDPage.h"

#include "NKClientWizard.h"

#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

IDPage::IDPage(QWidget* parent)
    : QWizardPage(parent)
    , m_explanation(NKClientWizard::createExplanation(
          tr("\nSeleccione la forma en que el servidor validará su identidad.\n"), this))
    , m_standardPasswordButton(new QRadioButton(tr("&Standard Password"), this))
    , m_fingerprintButton(new QRadioButton(tr("&Huella Digital"), this))
{
    setTitle(tr("Autenticación"));
    // The two buttons exclude each other because they share a parent. With the other one disabled,
    // this one stays checked and the field stays true.
    m_standardPasswordButton->setChecked(true);
    m_fingerprintButton->setEnabled(false);
    registerField(QStringLiteral("standardPassword"), m_standardPasswordButton);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_explanation);
    layout->addWidget(m_standardPasswordButton);
    layout->addWidget(m_fingerprintButton);
}

int IDPage::nextId() const
{
    return NKClientWizard::EndPageId;
}
