#ifndef PARAMETERPAGE_H
#define PARAMETERPAGE_H

#include <QWizardPage>

class QLabel;
class QLineEdit;

// The most records shown at once and the compression level (fields "PackMaxCount" and
// "CompressionFactor").
class ParameterPage : public QWizardPage
{
    Q_OBJECT

public:
    explicit ParameterPage(QWidget* parent = nullptr);

    int nextId() const override;

private:
    QLabel* m_explanation;
    QLineEdit* m_packMaxCountEdit;
    QLineEdit* m_compressionEdit;
};

#endif // PARAMETERPAGE_H
