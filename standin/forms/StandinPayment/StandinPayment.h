#ifndef STANDINPAYMENT_H
#define STANDINPAYMENT_H

#include "NKComponentBase.h"
#include "ui_uiStandinPayment.h"

// A stand-in Register form for tests: payments from an account at the rates
// of two sheets, shown in sub-forms that other forms make for it: "Tipo de
// Cambio" and "Tipo de Cambio Oficial" of the rates' detail form and
// "Cuenta" of the accounts' form. A new payment opens a new sheet for the
// rates entered with it; its save carries the changes of its sub-forms.
class StandinPayment : public NKComponentBase, public Ui::uiStandinPayment
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKComponentBasePlugin_iid)
    Q_INTERFACES(NKComponentBaseInterface)

public:
    StandinPayment();

    int componentType() override;
    QIcon icon() override;
    QString title() override;
    QString componentName() override;
    QString dbTable() override;
    void uiSetup() override;
    QVariant processRequestExec(const QString& request, const QVariant& argument) override;
    bool validateFormRecord(QWidget** focusWidget) override;
    void addSetupConf() override;
    void editSetupConf() override;

protected:
    void createUIPost() override;
    QString acceptFormInitialCommit() override;
    void acceptFormPreCommit() override;

private:
    // The sub-form's answer to a named request; empty without the sub-form.
    static QVariant ask(NKComponentBaseEmbedded* subForm, const QString& request,
                        const QVariant& argument = QVariant());
    void showRate(const QString& rate);
    // The payment's value of that field, and a new one.
    QString recordValue(const QString& fieldName) const;
    void setRecordValue(const QString& fieldName, const QString& value);
    // Whether one of the rate sub-forms holds lines of a new sheet.
    bool opensSheet() const;

    NKComponentBaseEmbedded* _rates = nullptr;
    NKComponentBaseEmbedded* _officialRates = nullptr;
    NKComponentBaseEmbedded* _account = nullptr;
    QString _rate;
};

#endif // STANDINPAYMENT_H
