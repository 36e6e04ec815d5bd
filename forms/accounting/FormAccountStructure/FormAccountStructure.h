#ifndef FORMACCOUNTSTRUCTURE_H
#define FORMACCOUNTSTRUCTURE_H

#include "NKComponentBase.h"
#include "ui_uiFormAccountStructure.h"

class QStandardItemModel;

// The shape of every account code: an ordered list of levels, each a number
// of digits, at most 16 digits in all, stored as one record whose format
// joins the levels' digits with "." (1.1.2.3). The chart of accounts asks
// it "LevelDigits" and "TotalDigits". Once the chart holds accounts the
// structure can no longer change.
class FormAccountStructure : public NKComponentBase, public Ui::uiFormAccountStructure
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKComponentBasePlugin_iid)
    Q_INTERFACES(NKComponentBaseInterface)

public:
    FormAccountStructure();

    int componentType() override;
    QIcon icon() override;
    QString title() override;
    QString componentName() override;
    QString dbTable() override;
    bool isSearchable() const override;
    void uiSetup() override;
    QVariant processRequestExec(const QString& request, const QVariant& argument) override;
    bool validateFormRecord(QWidget** focusWidget) override;
    bool editCondition() override;
    void addSetupConf() override;
    void editSetupConf() override;

protected slots:
    void acceptForm() override;

public slots:
    void calculateDigits();
    void addLevel();
    void removeLevel();

private:
    // The format of the stored structure: the first record of the browse set.
    QString storedFormat() const;
    // Whether the structure may change: the chart of accounts is not loaded
    // or holds no account. Shows the lock message when it may not.
    bool checkUnlocked();
    void showWarning(const QString& message);
    void clearWarning();
    void appendLevel(const QString& digits);
    // The level rows built again from a format.
    void showLevels(const QString& format);
    // Whether the user may add, remove and change levels.
    void setLevelsEditable(bool editable);
    void editStoredStructure();
    void submitFields();

    QStandardItemModel* _levels = nullptr;
    bool _editable = false;
};

#endif // FORMACCOUNTSTRUCTURE_H
