#ifndef NKAREABASEINTERFACE_H
#define NKAREABASEINTERFACE_H

#include <QIcon>
#include <QString>
#include <QtPlugin>

// The plug-in interface of an area: one page of the host's navigation, which
// lists the modules that name the area.
//
// The declaration order is the binary contract between the host and every
// area plug-in: add new operations only after the last.
class NKAreaBaseInterface
{
public:
    virtual ~NKAreaBaseInterface() = default;

    virtual void baseSetup() = 0;
    // The page's icon; a null icon gets the host's default.
    virtual QIcon icon() = 0;
    // The area's object name, under which the host keeps it.
    virtual QString areaName() = 0;
    // The page's title.
    virtual QString title() = 0;
    // Called once right after baseSetup.
    virtual void initialize() = 0;
};

// Identifier of the interface, with its version. The leading qualifier is ours.
#define NKAreaBaseInterface_iid "org.dolvan.client.NKAreaBaseInterface/1.19.0"

Q_DECLARE_INTERFACE(NKAreaBaseInterface, NKAreaBaseInterface_iid)

#endif // NKAREABASEINTERFACE_H
