#ifndef NKVIEWBASE_H
#define NKVIEWBASE_H

#include "DolvanClientBaseObjectsGlobal.h"
#include "NKViewBaseInterface.h"

#include <QObject>

class NKMainWindowBase;

// The base class of every view plug-in. It keeps the address of the server
// page that renders the view, "http://<server>/<company>/<directory>/<page>",
// the page's parameters, and whether the host shows the page or prints it.
//
// Callers add the login token to the parameters: a page's full address is a
// secret of the session and never goes to the log.
class DOLVAN_FRAMEWORK_EXPORT NKViewBase : public QObject, public NKViewBaseInterface
{
    Q_OBJECT
    Q_INTERFACES(NKViewBaseInterface)

public:
    // What the host does with the page.
    enum ViewApp { ShowInBrowser = 0, Print = 1 };

    explicit NKViewBase(QObject* parent = nullptr);
    ~NKViewBase() override;

    void baseSetup() override;
    QString baseUrl() const override;
    QString url() const override;
    QStringList parameters() const override;
    void setParameters(const QStringList& parameters) override;
    QString urlObject() const override;
    QString urlPrintObject() const override;
    void baseSetupPost() override;

    virtual int viewApp() const;

    // The page to open: "<url>/<urlObject>", then "?" and the parameters
    // joined by "&" when there are any.
    QString pageUrl(const QStringList& parameters) const;
    // One "name=value" parameter, the value escaped so that it can neither
    // end the parameter nor start another.
    static QString parameter(const QString& name, const QString& value);

    NKMainWindowBase* mainWindow() const;

private:
    QStringList _parameters;
    QString _baseUrl;
    QString _url;
};

#endif // NKVIEWBASE_H
