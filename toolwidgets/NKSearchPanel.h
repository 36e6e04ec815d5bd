#ifndef NKSEARCHPANEL_H
#define NKSEARCHPANEL_H

#include "DolvanToolWidgetsGlobal.h"
#include "ui_uiSearchPanel.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

class NKSearchFilterDialog;
class QIntValidator;
class QKSortFilterProxyModel;
class QStandardItemModel;

// The browse-and-search panel of a form's records: a tree of the loaded
// block of records, paging through the blocks of the whole set, a filter of
// the loaded rows by their label, and a dialog of criteria from which a
// filtered browse is asked for. The panel never talks to the server: every
// reload it wants is emitted as requestBrowse(), and every record command as
// a signal for its owner to carry out.
//
// The record model carries the panel's counters as dynamic properties
// ("TotalPacks", "Pack", "PackMaxCount", "LoadedRecords", "Visibles",
// "TotalRecords", "ComponentName", "LabelField", "HideColumn", ...).
class DOLVAN_TOOLWIDGETS_EXPORT NKSearchPanel : public QWidget, public Ui::uiSearchPanel
{
    Q_OBJECT

public:
    // Ids of the tool buttons, as setButtonEnabled() takes them.
    enum ButtonId {
        NewButton = 1,
        EditButton = 2,
        CopyButton = 3,
        PrintButton = 4,
        ExportButton = 5,
        DisableButton = 6,
        DeleteButton = 7
    };

    explicit NKSearchPanel(QWidget* parent = nullptr);

    // Shows the records of a component through its filter proxy; a proxy
    // whose record model is not searchable changes nothing.
    void setModel(QKSortFilterProxyModel* proxy);
    // The object name of the record model shown; empty when none is shown.
    QString currentComponent() const;
    // The current index of the tree, an index of the proxy.
    QModelIndex currentIndex() const;
    // The keys (column 0) of the selected rows.
    QStringList currentKeys() const;
    // The six record modifiers of each selected row.
    QList<QList<int>> currentModifiers() const;
    void appendComponent(const QIcon& icon, const QString& name, const QString& text);
    // Enables one tool button by its id; an unknown id changes nothing.
    void setButtonEnabled(int id, bool on);
    void setInteractiveMode(bool on);
    void showLabelField(bool on);
    // Shows or hides the component list and the seven tool buttons.
    void showMainFunctions(bool on);
    void clearLabelField();

public slots:
    void clearComponentList();
    // Shows no form's records and no counters, as when no form was opened.
    void clearModel();
    void clearFilter();
    // Refreshes counters and columns when the named component is the one shown.
    void prepareView(const QString& componentName);
    void updateView(const QModelIndex& modifiedIndex);

signals:
    void componentChanged(const QString& componentName);
    // Emitted on a single click on a row; the index is an index of the proxy.
    void doubleClicked(const QModelIndex& index);
    // Asks the owner to browse "#<component>" (a block) or "##<component>"
    // (a filtered set) with the given block and condition.
    void requestBrowse(const QString& table, quint64 packNumber, bool resolveKeys, bool sendToServer,
                       QString whereCondition);
    void newClicked();
    void editClicked();
    void deleteClicked();

private slots:
    void showFilterFrame();
    void applyFilter();
    void applyIFilter();

private:
    enum class BlockMove { Typed, First, Previous, Next, Last };

    NKSearchFilterDialog* filterDialog();
    void prepareBrowseRequest(BlockMove move);
    int requestedBlock(BlockMove move) const;
    void resolveLabelColumn();
    void fitColumn(int column);
    void setSearchIcon(bool filtering);
    QModelIndexList selectedRows() const;
    QAbstractButton* buttonById(int id) const;

    // The tool buttons in the order of their ids.
    QList<QAbstractButton*> _buttonsById;
    QPointer<QStandardItemModel> _sourceModel;
    QPointer<QKSortFilterProxyModel> _proxy;
    int _hiddenColumn = -1;
    QIntValidator* _blockValidator = nullptr;
    // Built on first use.
    NKSearchFilterDialog* _filterDialog = nullptr;
};

#endif // NKSEARCHPANEL_H
