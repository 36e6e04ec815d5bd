/*
 * Declares the wizard's text-only first page, which takes no input and registers no fields.
 */
#ifndef INTROPAGE_H
#define INTROPAGE_H

#include <QWizardPage>

class QLabel;

// The wizard's welcome.
class IntroPage : public QWizardPage
{
    Q_OBJECT

public:
    explicit IntroPage(QWidget* parent = nullptr);

    int nextId() const override;

private:
    QLabel* m_explanation;
};

#endif // INTROPAGE_H
