#ifndef FORMITEMMOVEMENTTYPECONCEPT_H
#define FORMITEMMOVEMENTTYPECONCEPT_H

#include "NKComponentBase.h"
#include "ui_uiFormItemMovementTypeConcept.h"

// The concepts of one stock movement type, each with the account that a
// movement's entry posts to. The movement document loads the concepts of
// its type here and asks a concept's account and whether it controls items.
class FormItemMovementTypeConcept : public NKComponentBase, public Ui::uiFormItemMovementTypeConcept
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKComponentBasePlugin_iid)
    Q_INTERFACES(NKComponentBaseInterface)

public:
    // Columns of the concept's table that the form reads by position.
    enum Column {
        CodeColumn = 0,
        NameColumn = 2,
        AccountColumn = 3,
        ItemControlColumn = 4,
    };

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

protected:
    void createUIPost() override;
    void fillModelPost() override;
    void processCustomAnswerExec(const QString& requestName, const QStringList& rows,
                                 int status) override;

private:
    void browsePerType(const QVariantList& argument);
    QVariantList account(const QString& code) const;
    bool controlsItem(const QString& code);
    // Whether the code of that grid row stands in more than one row.
    bool isRepeated(int proxyRow) const;
    void refuse(const QString& text, int proxyRow, int column);

    bool _itemControl = false;
    bool _conceptsLoaded = false;
};

#endif // FORMITEMMOVEMENTTYPECONCEPT_H
