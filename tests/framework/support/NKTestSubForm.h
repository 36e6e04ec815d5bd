#ifndef NKTESTSUBFORM_H
#define NKTESTSUBFORM_H

#include "NKComponentBaseEmbedded.h"

#include <functional>

// A sub-form for the framework's tests, made the way an owner form makes
// one: its class name, its design and its answers to named requests are
// given; it records its hooks, the answers of its queries and each time
// records arrived for its master's sub-forms, and lets the tests reach its
// members and checks.
class NKTestSubForm : public NKComponentBaseEmbedded
{
    Q_OBJECT

public:
    // Lays the sub-form's designed widget tree out on it.
    using Design = std::function<void(QWidget* subForm)>;
    using Handler = std::function<QVariant(const QString& request, const QVariant& argument)>;

    NKTestSubForm(const QString& className, NKComponentBase* owner, NKComponentBase* master,
                  QWidget* container, const Design& design = Design(),
                  const QString& title = QStringLiteral("Tipo de Cambio"), int row = 0,
                  int column = 0);

    // A content frame holding a grid with that delegate list.
    static Design gridDesign(const QStringList& delegates);
    // The designed record form of the tests, with every kind of field.
    static Design recordDesign();

    using NKComponentBaseEmbedded::validateForm;
    using NKComponentBaseEmbedded::waitForCustomRequest;

    DKDetailView* detailView() const { return _detailView; }
    QSortFilterProxyModel* proxyModel() const { return _proxyModel; }
    QDataWidgetMapper* widgetMapper() const { return _widgetMapper; }
    QFrame* centralFrame() const { return _centralFrame; }
    QStackedWidget* stackedWidget() const { return _stackedWidget; }
    QTabWidget* detailTab() const { return _detailTab; }
    QMap<int, LKForeignCombo*> comboEditors() const { return _foreignComboDelegates; }
    QMap<int, LKForeignText*> keyEditors() const { return _foreignTextDelegates; }
    QAbstractItemView::EditTriggers savedEditTriggers() const { return _savedEditTriggers; }
    QString saveFragment() const { return _saveFragment; }
    QList<int> pendingRequests() const { return _pendingRequests; }
    template <class Widget>
    Widget* field(const QString& name) const
    {
        return findChild<Widget*>(name);
    }

    Handler handler;
    // What the sub-form's own record check answers, and the widget it names.
    bool recordValid = true;
    QWidget* culprit = nullptr;
    // The reason it gives its master's save when it refuses the record.
    QString recordRefusal;
    // The hooks in the order they ran.
    QStringList hooks;
    QStringList answers;
    int fills = 0;

    QString embeddedTitle() override { return QStringLiteral("Tipo de cambio embedido"); }
    QString embeddedName() override { return _className; }
    void uiSetup() override;
    void createUIPost() override { hooks << QStringLiteral("createUIPost"); }
    void addSetupConf() override { hooks << QStringLiteral("addSetupConf"); }
    void editSetupConf() override { hooks << QStringLiteral("editSetupConf"); }
    QVariant processRequestExec(const QString& request, const QVariant& argument) override;

protected:
    bool validateFormRecord(QWidget** focusWidget) override;
    void processCustomAnswerExec(const QString& requestName, const QStringList& rows,
                                 int status) override;
    void acceptFormPreCommit() override { hooks << QStringLiteral("acceptFormPreCommit"); }
    void acceptFormPostCommit() override { hooks << QStringLiteral("acceptFormPostCommit"); }
    void acceptFormPost() override { hooks << QStringLiteral("acceptFormPost"); }
    void processFillModel() override { ++fills; }

private:
    QString _className;
    Design _design;
};

#endif // NKTESTSUBFORM_H
