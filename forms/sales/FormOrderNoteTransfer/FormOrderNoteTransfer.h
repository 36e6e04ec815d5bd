#ifndef FORMORDERNOTETRANSFER_H
#define FORMORDERNOTETRANSFER_H

#include "NKComponentBase.h"
#include "ui_uiFormOrderNoteTransfer.h"

// The transfer of one order-note number out of its counterfoil book: the
// status "3" moves the number to another book, where it may be used out of
// sequence; any other status retires it in its own book. The transfer's
// save rewrites the number's lines and marks the books involved used, in
// the one request that stores the transfer. A saved transfer is final.
class FormOrderNoteTransfer : public NKComponentBase, public Ui::uiFormOrderNoteTransfer
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKComponentBasePlugin_iid)
    Q_INTERFACES(NKComponentBaseInterface)

public:
    FormOrderNoteTransfer();

    int componentType() override;
    QIcon icon() override;
    QString title() override;
    QString componentName() override;
    QString dbTable() override;
    void uiSetup() override;
    QVariant processRequestExec(const QString& request, const QVariant& argument) override;
    bool validateFormRecord(QWidget** focusWidget) override;
    bool editCondition() override;

public slots:
    // Only a move needs, and may name, a target book; a new status empties it.
    void targetCounterfoilChangeStatus();

protected:
    void createUIPost() override;
    void acceptFormPostCommit() override;
    void processCustomAnswerExec(const QString& requestName, const QStringList& rows,
                                 int status) override;

private:
    bool isMove() const;
    QString numberText() const;
    // The books' keys are written into the save's fragments: only whole
    // numbers may.
    bool booksAreWholeNumbers();
    void checkNumberInSourceBook();
    QString numberLineUpdate(NKComponentBase& numbers) const;
    QString movedNumberLine(NKComponentBase& numbers) const;
    QString booksUsedUpdate(NKComponentBase& books) const;

    bool _transferAllowed = false;
};

#endif // FORMORDERNOTETRANSFER_H
