#ifndef CONSOLIDATEDREQUESTS_H
#define CONSOLIDATEDREQUESTS_H

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class QStandardItem;
class QStandardItemModel;
class QTabWidget;
class QTableView;

// The consolidated view of an authorization's lines: one row per item, by
// the name the lines show, with the quantities requested and to buy and the
// cost summed over its lines in the order of their first line, and a totals
// row. It is read only and never saved: a tab beside the lines, rebuilt
// from them each time it is opened.
class ConsolidatedRequests : public QObject
{
    Q_OBJECT

public:
    // A line's item name and its figures as texts.
    struct Line
    {
        QString item;
        QString requested;
        QString toBuy;
        QString cost;
    };

    explicit ConsolidatedRequests(QObject* parent);

    QStandardItemModel* model() const { return _model; }
    // The view, as a tab "Detalle Consolidado" of those tabs; once.
    void createTab(QTabWidget* tabs);
    bool isTab(QWidget* page) const;
    // The rows of the lines, the sums written with decimals.
    void fill(const QList<Line>& lines, int decimals);

private:
    QList<QStandardItem*> itemRow(const Line& line) const;
    void appendRow(const QList<QStandardItem*>& items);

    QStandardItemModel* _model;
    QPointer<QTableView> _view;
};

#endif // CONSOLIDATEDREQUESTS_H
