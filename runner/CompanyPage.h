#ifndef COMPANYPAGE_H
#define COMPANYPAGE_H

#include <QWizardPage>

class QLabel;
class QLineEdit;

// The company and its password (fields "Company" and "CompanyPassword").
class CompanyPage : public QWizardPage
{
    Q_OBJECT

public:
    explicit CompanyPage(QWidget* parent = nullptr);

    int nextId() const override;

private:
    QLabel* m_explanation;
    QLineEdit* m_companyEdit;
    QLineEdit* m_passwordEdit;
};

#endif // COMPANYPAGE_H
