#ifndef LKFOREIGNTEXT_H
#define LKFOREIGNTEXT_H

#include "DKForeignTextField.h"
#include "LKCellEditor.h"

// Cell editor of a key column whose keys refer to another form's records: a
// foreign key field per edit. When the user leaves the key, the cell is
// stored and the owning form is asked to look the key up (searchRequested,
// with the cell's "row,column"); its answer later sets the cell. While the
// search panel is open from a cell, the editor stays open and nothing is
// looked up until the framework hands back the picked key.
class DOLVAN_TOOLS_EXPORT LKForeignText : public LKCellEditor
{
    Q_OBJECT

public:
    explicit LKForeignText(QObject* parent = nullptr);

    // The record filter handed to the lookups.
    void setFilter(const QString& filter);
    // The form whose records the keys refer to.
    void setForeignComponentName(const QString& name);
    void setForeignKeyWidth(int width);
    // Whether a key may occur only once in the column.
    void setUnique(bool unique);
    // The range of an unsigned key; it applies when min and max differ.
    void setRange(quint64 min, quint64 max);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

    // Stores the key the user picked in the search panel for the cell that
    // `editor` edits, looks it up and closes the editor.
    void commitAndCloseEditor(DKForeignTextField* editor);

signals:
    // The key of a cell changed; previousKey is the one it replaced.
    void dataChanged(const QString& previousKey);
    void searchRequested(const QString& filter, const QString& foreignComponentName, const QString& position,
                         const QString& key, bool sendToServer);
    void panelSearchRequestedOnModel(DKForeignTextField* foreignText);

public slots:
    // The editor asks for its key to be looked up.
    void addPosition(const QString& key, bool sendToServer);
    // The editor asks for the search panel.
    void panelSearchRequested(DKForeignTextField* foreignText);

protected slots:
    void commitAndCloseEditor() override;

private:
    void showStatus(QAbstractItemModel* model, const QModelIndex& index, int status, const QString& key) const;
    int repeatedRow(const QAbstractItemModel* model, const QModelIndex& index, const QString& key) const;

    bool m_unique = false;
    mutable bool m_panelSearchActive = false;
    mutable bool m_searchArmed = false;
    int m_foreignKeyWidth = 50;
    quint64 m_min = 0;
    quint64 m_max = 0;
    QString m_filter;
    QString m_foreignComponentName;
};

#endif // LKFOREIGNTEXT_H
