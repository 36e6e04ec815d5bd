#ifndef NKVIEWBASEINTERFACE_H
#define NKVIEWBASEINTERFACE_H

#include <QIcon>
#include <QString>
#include <QStringList>
#include <QtPlugin>

// The plug-in interface of a view: a report or a voucher (a record's print or
// history) that a page of the server renders; the host shows the page in its
// browser window or prints it.
//
// The declaration order is the binary contract between the host and every
// view plug-in: add new operations only after the last.
class NKViewBaseInterface
{
public:
    virtual ~NKViewBaseInterface() = default;

    // Builds the view's addresses from the host's settings.
    virtual void baseSetup() = 0;
    virtual QIcon icon() = 0;
    // One line that tells what the view shows.
    virtual QString description() = 0;
    virtual QString title() = 0;
    // Last segment of the view's address.
    virtual QString pageName() = 0;
    virtual QString baseUrl() const = 0;
    virtual QString url() const = 0;
    // Middle segment of the view's address.
    virtual QString directoryName() = 0;
    virtual QStringList parameters() const = 0;
    virtual void setParameters(const QStringList& parameters) = 0;
    // Called before the parameters are read for showing the view.
    virtual void prepare() = 0;
    virtual QString urlObject() const = 0;
    virtual QString urlPrintObject() const = 0;
    // The view's object name: the host keeps the view under it.
    virtual QString viewName() = 0;
    // The name of the module the view belongs to, as the access list names it.
    virtual QString moduleName() = 0;
    // Called once right after baseSetup.
    virtual void baseSetupPost() = 0;
};

// Identifier of the interface, with its version. The leading qualifier is ours.
#define NKViewBaseInterface_iid "org.dolvan.client.NKViewBaseInterface/1.0"

Q_DECLARE_INTERFACE(NKViewBaseInterface, NKViewBaseInterface_iid)

#endif // NKVIEWBASEINTERFACE_H
