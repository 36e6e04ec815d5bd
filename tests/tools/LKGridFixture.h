#ifndef LKGRIDFIXTURE_H
#define LKGRIDFIXTURE_H

#include "NKItemRoles.h"

#include <QApplication>
#include <QStandardItemModel>
#include <QTableView>
#include <QtTest>

#include <algorithm>
#include <memory>

// A detail grid for the cell editor tests: a standard item model whose
// columns are described by header items and whose rows carry their edit state
// on column 0, shown in a table view. Editors can be driven directly through
// the delegate or opened in the view as a user opens them.
class LKGridFixture
{
public:
    LKGridFixture(int rows, int columns)
        : model(rows, columns)
    {
        for (int column = 0; column < columns; ++column)
            model.setHorizontalHeaderItem(column, new QStandardItem(QStringLiteral("fld%1").arg(column)));
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < columns; ++column)
                model.setItem(row, column, new QStandardItem());
        }
        view.setModel(&model);
    }

    // Describes a column as the server's metadata does.
    void describeColumn(int column, const QString& type, const QString& modifier = QString(),
                        const QString& pattern = QString(), const QString& nullText = QStringLiteral("FALSE"))
    {
        QStandardItem* header = model.horizontalHeaderItem(column);
        header->setData(type, NKItemRoles::TypeRole);
        header->setData(modifier, NKItemRoles::TypeModifierRole);
        header->setData(pattern, NKItemRoles::RegExpRole);
        header->setData(nullText, NKItemRoles::NullRole);
    }

    QModelIndex cell(int row, int column) const { return model.index(row, column); }

    void setValue(int row, int column, const QString& value)
    {
        model.setData(cell(row, column), value, NKItemRoles::ValueRole);
        model.setData(cell(row, column), value, Qt::DisplayRole);
    }
    QString value(int row, int column) const { return cell(row, column).data(NKItemRoles::ValueRole).toString(); }
    QString display(int row, int column) const { return cell(row, column).data(Qt::DisplayRole).toString(); }
    QString validity(int row, int column) const { return cell(row, column).data(NKItemRoles::ValidRole).toString(); }
    QColor background(int row, int column) const
    {
        return cell(row, column).data(Qt::BackgroundRole).value<QBrush>().color();
    }

    void setRowState(int row, const QString& state)
    {
        model.setData(cell(row, 0), state, NKItemRoles::RowStateRole);
    }
    QString rowState(int row) const { return cell(row, 0).data(NKItemRoles::RowStateRole).toString(); }

    // Creates the delegate's editor for a cell, without a view, and loads the
    // cell's value into it.
    std::unique_ptr<QWidget> createEditor(QAbstractItemDelegate* delegate, int row, int column)
    {
        std::unique_ptr<QWidget> editor(delegate->createEditor(&editorParent, QStyleOptionViewItem(),
                                                               cell(row, column)));
        if (editor)
            delegate->setEditorData(editor.get(), cell(row, column));
        return editor;
    }

    // Shows the grid, active, with `delegate` on `column`.
    bool showWith(QAbstractItemDelegate* delegate, int column)
    {
        view.setItemDelegateForColumn(column, delegate);
        view.show();
        QApplication::setActiveWindow(&view);
        return QTest::qWaitForWindowActive(&view);
    }

    // Opens the editor of a cell in the view, as a user does; null when none
    // opened.
    template <class Editor>
    Editor* openEditor(int row, int column)
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        view.setCurrentIndex(cell(row, column));
        view.edit(cell(row, column));
        auto* editor = view.viewport()->findChild<Editor*>();
        if (editor)
            editor->setFocus();
        return editor;
    }

    // Whether the view still shows an editor (closed ones are hidden at once).
    bool editorOpen() const
    {
        const auto editors = view.viewport()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
        return std::any_of(editors.cbegin(), editors.cend(), [](const QWidget* editor) { return editor->isVisible(); });
    }

    QStandardItemModel model;
    QTableView view;
    QWidget editorParent;
};

#endif // LKGRIDFIXTURE_H
