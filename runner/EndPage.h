#ifndef ENDPAGE_H
#define ENDPAGE_H

#include <QWizardPage>

class QLabel;

// The last page: Finish saves the configuration.
class EndPage : public QWizardPage
{
    Q_OBJECT

public:
    explicit EndPage(QWidget* parent = nullptr);

    int nextId() const override;

private:
    QLabel* m_explanation;
};

#endif // ENDPAGE_H
