#ifndef NKCAUTHCOMBASE_H
#define NKCAUTHCOMBASE_H

#include "DolvanClientBaseObjectsGlobal.h"
#include "NKCAuthcomBaseInterface.h"

#include <QWidget>

class QStandardItemModel;

// The base class of every authentication plug-in: a login window that never
// touches the connection itself. It writes the NegotiateConnection and
// Authenticate documents and hands them to the host through its signals;
// the host sends them, reads the replies and feeds what they say back
// through the interface's setters and setDataModel.
//
// The order of the virtual operations below (those of the interface first,
// then the class's own) and of the Qt slots is part of the binary contract
// with every authentication plug-in. Add new ones only after the last.
class DOLVAN_FRAMEWORK_EXPORT NKCAuthcomBase : public QWidget, public NKCAuthcomBaseInterface
{
    Q_OBJECT
    Q_INTERFACES(NKCAuthcomBaseInterface)

public:
    explicit NKCAuthcomBase(QWidget* parent = nullptr);
    ~NKCAuthcomBase() override;

    QString authenticateXML(const QString& login, const QString& password,
                            const QString& newPassword) const override;
    QString compressionFactor() const override;
    QString connectToServerXML(const QString& company, const QString& companyPassword,
                               const QString& packMaxCount,
                               const QString& compressionFactor) const override;
    QString packMaxCount() const override;
    void authenticate(const QString& login, const QString& password,
                      const QString& newPassword) override;
    // Creates an empty user model and sets the defaults: compression "0",
    // pack size "300".
    void baseSetup() override;
    void connectToServer(const QString& server, const QString& port, const QString& company,
                         const QString& companyPassword, const QString& packMaxCount,
                         const QString& compressionFactor) override;
    void setCompressionFactor(const QString& factor) override;
    void setPackMaxCount(const QString& count) override;

    // Takes the users that the server offers (text: login; role 257: the
    // user's key), deletes the previous model and emits dataModelChanged.
    virtual void setDataModel(QStandardItemModel* model);
    virtual void setPassword(const QString& password) = 0;
    // "1": log in as soon as the server has answered the negotiation.
    virtual void setAutoLogin(const QString& autoLogin) = 0;

    QStandardItemModel* dataModel() const { return _dataModel; }

public slots:
    virtual void authenticateFromUI() {}
    virtual void connectToServerFromUI() {}
    virtual void showAdvanced(bool visible) { Q_UNUSED(visible) }

signals:
    void authenticateRequested(QString authXML);
    void connectToServerRequested(QString server, QString port, QString negotiateXML);
    void dataModelChanged();

private:
    // The interface declares the plug-in's getters without const although
    // they only read the form; the const document writers reach them here.
    NKCAuthcomBase* mutableSelf() const;

    QStandardItemModel* _dataModel = nullptr;
    QString _compressionFactor;
    QString _packMaxCount;
};

#endif // NKCAUTHCOMBASE_H
