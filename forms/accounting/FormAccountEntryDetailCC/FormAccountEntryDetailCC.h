#ifndef FORMACCOUNTENTRYDETAILCC_H
#define FORMACCOUNTENTRYDETAILCC_H

#include "NKComponentBase.h"
#include "ui_uiFormAccountEntryDetailCC.h"

#include <QMap>
#include <QVariantMap>

// The shares of an entry's lines over cost centres, in percent: for every
// cost-centre type that a line's account requires, the line's shares over
// the cost centres of that type add up to 100 %. The tree shows the line
// the entry lines name ("LoadCostCenters"); the shares of all lines stay in
// memory while the entry is edited and are written again at each save,
// tied to their lines by key or, for new lines, by their local ids.
class FormAccountEntryDetailCC : public NKComponentBase, public Ui::uiFormAccountEntryDetailCC
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKComponentBasePlugin_iid)
    Q_INTERFACES(NKComponentBaseInterface)

public:
    enum Column {
        KeyColumn = 0,
        LineColumn = 1,
        EntryColumn = 2,
        CostCenterColumn = 3,
        ShareColumn = 4,
    };

    FormAccountEntryDetailCC();

    int componentType() override;
    QIcon icon() override;
    QString title() override;
    QString componentName() override;
    QString dbTable() override;
    QString masterComponent() const override;
    void uiSetup() override;
    QVariant processRequestExec(const QString& request, const QVariant& argument) override;
    bool validateFormRecord(QWidget** focusWidget) override;
    void addSetupConf() override;
    void editSetupConf() override;

    // The shares kept for a line (cost centre -> share).
    QMap<QString, QString> shares(const QString& lineKey) const { return _sharesByLine.value(lineKey); }
    QStandardItemModel* summaryModel() const { return _summary; }

public slots:
    void formatItem(const QModelIndex& topLeft);
    void calculateTotals();

protected:
    bool validateForm(QWidget** focusWidget) override;
    void createUIPost() override;
    void acceptFormPreCommit() override;
    void fillModelPost() override;

private:
    void setUp();
    void loadCostCenters(const QStringList& line);
    void deleteAccount(const QString& lineKey);
    QString rowNumberOf(const QString& lineKey) const;
    // The key of the stored entry being edited.
    QString storedEntryKey() const;
    QString masterAnswer(const QString& request, const QVariant& argument);
    void appendShare(const QString& line, const QString& entry, const QString& costCenter,
                     const QString& share);

    QStandardItemModel* _summary = nullptr;
    int _decimals = 2;
    bool _validateCC = true;
    bool _createCC = true;
    bool _writing = false;
    QString _forcedCostCenter;
    QString _currentLineKey;
    QVariantMap _costCenterNames;
    QVariantMap _costCentersByType;
    QVariantMap _typesByAccount;
    QVariantMap _typeNames;
    QMap<QString, QMap<QString, QString>> _sharesByLine;
    QMap<QString, QString> _lineRows;
    QMap<QString, QString> _lineRecordKeys;
    QStringList _incompleteRows;
};

#endif // FORMACCOUNTENTRYDETAILCC_H
