#ifndef STANDINACCOUNT_H
#define STANDINACCOUNT_H

#include "NKComponentBase.h"
#include "ui_uiStandinAccount.h"

// A stand-in Register form for tests: accounts, each with its number in the
// plan, a name, a country, an opening date and a limit. Other forms show or
// open an account in a sub-form of their own, which this form makes for them.
class StandinAccount : public NKComponentBase, public Ui::uiStandinAccount
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKComponentBasePlugin_iid)
    Q_INTERFACES(NKComponentBaseInterface)

public:
    StandinAccount();

    int componentType() override;
    QIcon icon() override;
    QString title() override;
    QString componentName() override;
    QString dbTable() override;
    void uiSetup() override;
    QVariant processRequestExec(const QString& request, const QVariant& argument) override;
    bool validateFormRecord(QWidget** focusWidget) override;
    NKComponentBaseEmbedded* createEmbedded(int row, int column, const QString& title,
                                            NKComponentBase* master, QWidget* parent) override;
};

#endif // STANDINACCOUNT_H
