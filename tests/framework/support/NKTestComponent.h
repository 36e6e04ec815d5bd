#ifndef NKTESTCOMPONENT_H
#define NKTESTCOMPONENT_H

#include "NKComponentBase.h"
#include "NKForeignKeys.h"

#include <functional>

class QSortFilterProxyModel;

// A form for the framework's tests: its name, kind, table and master are
// given, its named requests are answered by a function the test sets, the
// tests can move it through the states a server would, and it records the
// set-up operations of the life cycle that the framework runs on it.
class NKTestComponent : public NKComponentBase
{
    Q_OBJECT

public:
    using Handler = std::function<QVariant(const QString& request, const QVariant& argument)>;

    NKTestComponent(const QString& name, int type, const QString& table = QString(),
                    const QString& master = QString());

    void setHandler(Handler handler) { _handler = std::move(handler); }
    void setOrderBy(const QString& orderBy) { _orderBy = orderBy; }
    void setAutomaticBrowse(bool on) { _automaticBrowse = on; }
    // Its metadata and records have arrived, as the server's replies would say.
    void markDefined() { _defined = true; }
    void markDataReceived() { _dataReceived = true; }
    bool isDefined() const { return _defined; }
    bool dataReceived() const { return _dataReceived; }
    // Columns named by field, in the header of both models.
    void setColumns(const QStringList& fieldNames);
    void setGridProxy(QSortFilterProxyModel* proxy) { _proxyModel = proxy; }
    void setCommandBar(NKComponentCommandBar* bar) { _commandBar = bar; }
    void setFunctionPanel(NKComponentFunctionPanel* panel) { _functionPanel = panel; }
    // The form's pop-up search panel, built now if it was not yet.
    NKSearchPanel* ownSearchPanel() { return NKForeignKeys(*this).searchPanel(); }
    bool searchPanelBuilt() const { return _searchPanel != nullptr; }
    void addForeignComboField(DKForeignComboField* field) { _foreignComboFields << field; }
    void addForeignTextField(DKForeignTextField* field) { _foreignTextFields << field; }
    void addTextField(DKTextField* field) { _textFields << field; }
    void setDetailView(DKDetailView* view) { _detailView = view; }
    // Grid columns with a combo or a foreign-key cell editor.
    void setGridDelegateColumns(const QList<int>& comboColumns, const QList<int>& textColumns);
    void addExtraActiveComponent(const QString& name) { _extraActiveComponents << name; }
    QString printMarker() const { return _printMarker; }
    void setPrintMarker(const QString& marker) { _printMarker = marker; }
    QModelIndex currentIndex() const { return _currentIndex; }
    // The instance names of the sub-forms shown in this form.
    QStringList embeddedNames() const { return _embeddedComponents.keys(); }
    QList<int> pendingRequests() const { return _pendingRequests; }
    QString lastWhere() const { return _lastWhere; }
    void answerCustomRequest(const QString& name, int number, const QStringList& rows, int status)
    {
        processCustomAnswer(name, number, rows, status);
    }

    int uiSetupCalls = 0;
    // createUI, addSetup, editSetup and activatePost, in the order they ran.
    QStringList calls;
    // The values and modifiers of the last editSetup.
    QVariant editedValues;
    QList<int> editedModifiers;
    // The arguments of every setForeignKey.
    QList<QStringList> foreignKeys;
    QStringList notifications;
    QStringList requestsAsked;
    QStringList customAnswers;

    int componentType() override { return _type; }
    QIcon icon() override { return QIcon(); }
    QString title() override { return _name + QStringLiteral(" title"); }
    QString componentName() override { return _name; }
    QString masterComponent() const override { return _master; }
    QString dbTable() override { return _table; }
    void uiSetup() override { ++uiSetupCalls; }
    QVariant processRequestExec(const QString& request, const QVariant& argument) override;
    bool validateFormRecord(QWidget**) override { return true; }
    bool automaticBrowse() const override { return _automaticBrowse; }
    void createUI() override { calls << QStringLiteral("createUI"); }
    using NKComponentBase::addSetup;
    void addSetup(bool) override { calls << QStringLiteral("addSetup"); }
    void editSetup(const QVariant& values, const QVariant& displayValues,
                   const QList<int>& modifiers) override;
    void activatePost() override { calls << QStringLiteral("activatePost"); }
    void setForeignKey(const QString& status, const QString& row, const QString& senderWidget,
                       const QString& key, const QString& role,
                       const QString& rowModifiers) override
    {
        foreignKeys << QStringList{status, row, senderWidget, key, role, rowModifiers};
    }

    void setComponentRowAddedPost() override { notifications << QStringLiteral("added"); }
    void setComponentRowEditedPost() override { notifications << QStringLiteral("edited"); }
    void setComponentRowDeletedPost(QString key) override
    {
        notifications << QStringLiteral("deleted ") + key;
    }

protected:
    void processCustomAnswerExec(const QString& requestName, const QStringList& rows,
                                 int status) override;

private:
    QString _name;
    int _type;
    QString _table;
    QString _master;
    bool _automaticBrowse = true;
    Handler _handler;
};

#endif // NKTESTCOMPONENT_H
