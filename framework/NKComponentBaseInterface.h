#ifndef NKCOMPONENTBASEINTERFACE_H
#define NKCOMPONENTBASEINTERFACE_H

#include <QIcon>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtPlugin>

class QWidget;

// The plug-in interface of a form: what the host and the other forms ask of
// every form. NKComponentBase implements most of it; each form implements the
// rest (its type, icon, title, name, table, designer set-up, named-request
// handler and record check).
//
// The declaration order is the binary contract between the host, the
// framework and every form plug-in: never reorder, insert or remove an
// operation without raising the interface version below.
class NKComponentBaseInterface
{
public:
    virtual ~NKComponentBaseInterface() = default;

    virtual void baseSetup() = 0;
    virtual QString key() = 0;
    virtual void setKey(const QString& key) = 0;
    virtual bool isSearchable() const = 0;
    virtual int componentCurrentAction() const = 0;
    virtual int componentState() const = 0;
    virtual int componentType() = 0;
    virtual qint64 inserts() const = 0;
    virtual qint64 deletes() const = 0;
    virtual qint64 edits() const = 0;
    virtual qint64 totalRecords() const = 0;
    virtual int packMaxCount() const = 0;
    virtual QIcon icon() = 0;
    virtual QMap<QString, QVariant> dataBrowseFields(const QString& componentName) = 0;
    virtual QMap<QString, QVariant> dataLabelFields(const QString& componentName) = 0;
    virtual QString title() = 0;
    // The form's object name: key of the host's form map and ObjectName of
    // every request the form sends.
    virtual QString componentName() = 0;
    virtual QString masterComponent() const = 0;
    virtual QString dbTable() = 0;
    virtual void uiSetup() = 0;
    virtual QVariant processRequest(const QString& componentName, const QString& request,
                                    const QVariant& argument) = 0;
    // The form's handler of named requests; an empty QVariant for a request
    // it does not handle.
    virtual QVariant processRequestExec(const QString& request, const QVariant& argument) = 0;
    virtual void processXMLRequest(const QString& xml, const QString& objectNameEmbedded) = 0;
    virtual void addSetup(bool clear) = 0;
    virtual void addSetup() = 0;
    virtual void addSetupConf() = 0;
    virtual QString addRecord(const QList<QStringList>& rows, const QList<QList<int>>& modifiers,
                              QStringList fields, bool send) = 0;
    virtual void copySetup(const QVariant& values, const QVariant& displayValues) = 0;
    virtual void copySetupConf() = 0;
    virtual QString copyRecord(const QList<QStringList>& rows, QStringList fields, bool send) = 0;
    virtual void deleteSetup(const QStringList& keys, const QList<QList<int>>& modifiers,
                             bool ask) = 0;
    virtual void deleteSetupConf() = 0;
    virtual QString deleteRecord(const QStringList& keys, bool send) = 0;
    virtual void editSetup(const QVariant& values, const QVariant& displayValues,
                           const QList<int>& modifiers) = 0;
    virtual void editSetupConf() = 0;
    virtual QString editRecord(const QList<QStringList>& rows, QStringList fields, QString where,
                               bool send) = 0;
    virtual bool validateForm(QWidget** focusWidget) = 0;
    // The form's own check before a save; false stops the save.
    virtual bool validateFormRecord(QWidget** focusWidget) = 0;
};

// Identifier of the interface, with its version. The leading qualifier is ours.
#define NKComponentBaseInterface_iid "org.dolvan.client.NKComponentBaseInterface/1.19.0"

// What a form plug-in names in its metadata:
//     Q_PLUGIN_METADATA(IID NKComponentBasePlugin_iid)
#define NKComponentBasePlugin_iid "org.dolvan.client.NKComponentBaseInterface"

Q_DECLARE_INTERFACE(NKComponentBaseInterface, NKComponentBaseInterface_iid)

#endif // NKCOMPONENTBASEINTERFACE_H
