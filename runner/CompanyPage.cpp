/*
 * Builds the wizard page that asks for the company and its password, and publishes both inputs as
 * wizard fields for NKClientWizard::saveSettings to read.
 */
#include "CompanyPage.h"

#include "NKClientWizard.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

constexpr int CompanyMinimumWidth = 120;

} // namespace

CompanyPage::CompanyPage(QWidget* parent)
    : QWizardPage(parent)
    , m_explanation(NKClientWizard::createExplanation(tr("\nIntroduzca el nombre de la empresa y el password\n"),
                                                      this))
    , m_companyEdit(new QLineEdit(this))
    , m_passwordEdit(new QLineEdit(this))
{
    setTitle(tr("Empresa"));
    // On this page the company field, not the explanation, keeps the width.
    m_explanation->setMinimumWidth(0);
    m_companyEdit->setMinimumWidth(CompanyMinimumWidth);
    m_passwordEdit->setEchoMode(QLineEdit::Password);
    // saveSettings uses these same names as field names and as keys in the file, so rename them in
    // both places. Without a trailing asterisk the fields are optional, and Next works while they
    // are empty.
    registerField(QStringLiteral("Company"), m_companyEdit);
    registerField(QStringLiteral("CompanyPassword"), m_passwordEdit);
    setLayout(NKClientWizard::createFieldGrid(m_explanation, tr("Empresa : "), m_companyEdit,
                                              tr("Password : "), m_passwordEdit));
}

int CompanyPage::nextId() const
{
    return NKClientWizard::ParameterPageId;
}
