#ifndef FORMORDERNOTECOUNTERFOIL_H
#define FORMORDERNOTECOUNTERFOIL_H

#include "NKComponentBase.h"
#include "ui_uiFormOrderNoteCounterfoil.h"

// The counterfoil books of order notes: a numbered range of order-note
// numbers handed to a seller, with the warehouse and sales place that the
// notes written from it take by default. A new book starts after the
// highest number of every book; its number lines are kept by the detail
// form of the numbers, which prepares one line per number of the range and
// saves them with the book. A book that documents have used is read-only.
class FormOrderNoteCounterfoil : public NKComponentBase, public Ui::uiFormOrderNoteCounterfoil
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKComponentBasePlugin_iid)
    Q_INTERFACES(NKComponentBaseInterface)

public:
    FormOrderNoteCounterfoil();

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

public slots:
    // The end follows the start and the quantity of an unused book.
    void changeEndNumber();
    void preShowSearchPanel(DKForeignTextField* foreignText) override;

protected:
    void createUIPost() override;
    void processCustomAnswerExec(const QString& requestName, const QStringList& rows,
                                 int status) override;

private:
    // The first number after the highest number of every book; 1 without books.
    int nextStartNumber();
    void showUsed(bool used);
    // Sets the end and has the number lines prepared for the range.
    void prepareNumbers();

    bool _endNumberGuard = false;
    int _nextStart = 1;
};

#endif // FORMORDERNOTECOUNTERFOIL_H
