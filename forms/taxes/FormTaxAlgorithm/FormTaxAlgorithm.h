#ifndef FORMTAXALGORITHM_H
#define FORMTAXALGORITHM_H

#include "NKComponentBase.h"
#include "ui_uiFormTaxAlgorithm.h"

// The register of tax algorithms. The record of key "1" is the invoice
// control-code algorithm: "GenerateControlCode" computes an invoice's
// control code for any caller (the sales invoice asks it for every invoice
// it issues), and the form's test panel computes one from typed values.
class FormTaxAlgorithm : public NKComponentBase, public Ui::uiFormTaxAlgorithm
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKComponentBasePlugin_iid)
    Q_INTERFACES(NKComponentBaseInterface)

public:
    FormTaxAlgorithm();

    int componentType() override;
    QIcon icon() override;
    QString title() override;
    QString componentName() override;
    QString dbTable() override;
    void uiSetup() override;
    QVariant processRequestExec(const QString& request, const QVariant& argument) override;
    bool validateFormRecord(QWidget** focusWidget) override;
    void editSetupConf() override;
    bool isWriteRead() const override;

public slots:
    // The test panel: the code of the typed invoice into ledControlCode.
    void generateControlCode();

protected:
    void createUIPost() override;

private:
    // [algorithm, authorization, number, tax number, "yyyyMMdd", amount, key]
    // gives the invoice's code; empty text, with a warning when the values
    // cannot give one, and for any algorithm but the control code's.
    QString controlCode(const QStringList& values);
};

#endif // FORMTAXALGORITHM_H
