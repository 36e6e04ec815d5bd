#ifndef PROJECTEDCOSTS_H
#define PROJECTEDCOSTS_H

#include <QMap>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantList>

class NKComponentBase;
class QStandardItemModel;
class QTabWidget;
class QTableView;

// The indirect costs a production order's projection foresees for the
// order's products ("Costos Proyectados"): for every product of the order
// the projection lists, and every expense of the projection, the quantity
// made times the product's share of the expense, over the amount the
// projection foresees of the product. The order's indirect cost lines take
// them up when it is saved.
class ProjectedCosts : public QObject
{
    Q_OBJECT

public:
    static QString requestName();

    explicit ProjectedCosts(NKComponentBase& lines);

    // Puts the costs in front of the order's tabs, once.
    void createTab(QTabWidget* tabs);
    bool hasTab() const { return !_view.isNull(); }

    void clear();
    // Asks the server the costs of the projection for the products (each
    // with the quantity of its last line) and waits for them.
    void refresh(const QString& projection, const QMap<QString, QString>& quantities);
    bool takeAnswer(const QString& requestName, const QStringList& rows, int status);
    // Whether the last refresh gave every cost: false when its query failed
    // or the projection foresees none of a product it lists.
    bool isComplete() const { return _complete; }
    // One entry per cost: [concept key, item key, concept name, item name,
    // cost].
    QVariantList concepts() const;

private:
    QString column(NKComponentBase* form, const char* request) const;
    void appendCost(const QStringList& fields);

    NKComponentBase& _lines;
    QStandardItemModel* _model;
    QPointer<QTableView> _view;
    QMap<QString, QString> _quantities;
    bool _complete = true;
};

#endif // PROJECTEDCOSTS_H
