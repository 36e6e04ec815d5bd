#ifndef SERVERPAGE_H
#define SERVERPAGE_H

#include <QWizardPage>

class QLabel;
class QLineEdit;

// The server's host and port (fields "Host" and "Port").
class ServerPage : public QWizardPage
{
    Q_OBJECT

public:
    explicit ServerPage(QWidget* parent = nullptr);

    int nextId() const override;

private:
    QLabel* m_explanation;
    QLineEdit* m_hostEdit;
    QLineEdit* m_portEdit;
};

#endif // SERVERPAGE_H
