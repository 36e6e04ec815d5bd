/*
 * Builds the wizard page for two transmission settings, prefilled with 100 and 5, and sends the
 * user on to the identification page. The values stay plain text, and the range in the caption is
 * not enforced here.
 */
#include "ParameterPage.h"

#include "NKClientWizard.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

ParameterPage::ParameterPage(QWidget* parent)
    : QWizardPage(parent)
    , m_explanation(NKClientWizard::createExplanation(
          tr("\nIntroduzca los parámetros correspondientes. En caso de duda deje los seleccionados por "
             "defecto\n"),
          this))
    , m_packMaxCountEdit(new QLineEdit(QStringLiteral("100"), this))
    , m_compressionEdit(new QLineEdit(QStringLiteral("5"), this))
{
    setTitle(tr("Parámetros"));
    // The wizard finds the values under these names, so a renamed field must be renamed wherever
    // it is read.
    registerField(QStringLiteral("PackMaxCount"), m_packMaxCountEdit);
    registerField(QStringLiteral("CompressionFactor"), m_compressionEdit);
    setLayout(NKClientWizard::createFieldGrid(m_explanation, tr("Reg. visibles (Max) : "), m_packMaxCountEdit,
                                              tr("Compresión (0-9) : "), m_compressionEdit));
}

int ParameterPage::nextId() const
{
    return NKClientWizard::IDPageId;
}
