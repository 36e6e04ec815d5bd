#ifndef STANDINACCOUNTEMBEDDED_H
#define STANDINACCOUNTEMBEDDED_H

#include "NKComponentBaseEmbedded.h"
#include "ui_uiStandinAccountEmbedded.h"

// One account shown in another form (its master) to be opened or changed
// there, saved with the master's record. The master asks it by name:
// "ShowAccount" (a key) asks the server for that account and shows it for
// editing, "NewAccount" starts a new one, and "AccountKey" answers the key
// the master's record refers to it by (a local id for a new account).
class StandinAccountEmbedded : public NKComponentBaseEmbedded, public Ui::uiStandinAccountEmbedded
{
    Q_OBJECT

public:
    StandinAccountEmbedded(int row, int column, const QString& title,
                           NKComponentBase* ownerComponent, NKComponentBase* parentComponent,
                           QWidget* parent);

    QString embeddedTitle() override;
    QString embeddedName() override;
    void uiSetup() override;
    QVariant processRequestExec(const QString& request, const QVariant& argument) override;

protected:
    void processCustomAnswerExec(const QString& requestName, const QStringList& rows,
                                 int status) override;

private:
    // False when the key is not a record key or no such account came.
    bool showAccount(const QString& key);
    QString accountKey() const;

    QStringList _accountAnswer;
};

#endif // STANDINACCOUNTEMBEDDED_H
