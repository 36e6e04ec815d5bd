#ifndef IDPAGE_H
#define IDPAGE_H

#include <QWizardPage>

class QLabel;
class QRadioButton;

// How the server identifies the user (field "standardPassword", true for the
// password login; the fingerprint login is not offered yet).
class IDPage : public QWizardPage
{
    Q_OBJECT

public:
    explicit IDPage(QWidget* parent = nullptr);

    int nextId() const override;

private:
    QLabel* m_explanation;
    QRadioButton* m_standardPasswordButton;
    QRadioButton* m_fingerprintButton;
};

#endif // IDPAGE_H
