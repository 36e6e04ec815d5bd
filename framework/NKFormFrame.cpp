#include "NKFormFrame.h"

#include "DKDetailView.h"
#include "NKComponentBase.h"
#include "NKFormBody.h"
#include "NKGridRowsProxy.h"
#include "NKItemRoles.h"

#include <QFrame>
#include <QGridLayout>
#include <QSortFilterProxyModel>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Puts widget into the grid at (row, column) over the given span; no widget, no cell.
void place(QGridLayout* grid, QWidget* widget, int row, int column, int columnSpan = 1)
{
    if (widget)
        grid->addWidget(widget, row, column, 1, columnSpan);
}

// The designed content beside the panel stack, the detail forms' frame
// below both.
void placeBody(QGridLayout* grid, int row, const NKFormFrame::Parts& parts)
{
    place(grid, parts.content, row, 0);
    place(grid, parts.stackedWidget, row, 1);
    place(grid, parts.centralFrame, row + 1, 0, 2);
}

} // namespace

QWidget* NKFormFrame::takeDesignedContent(QWidget& form)
{
    QLayout* designed = form.layout();
    if (!designed)
        return nullptr;
    QList<QWidget*> parts;
    for (int item = 0; item < designed->count(); ++item) {
        if (QWidget* part = designed->itemAt(item)->widget())
            parts << part;
    }
    // What a design lays out below its first part (a frame of settings
    // under the header's fields) stays below it.
    if (parts.size() < 2 || !qobject_cast<QVBoxLayout*>(designed)) {
        QLayoutItem* first = designed->itemAt(0);
        QWidget* content = first ? first->widget() : nullptr;
        delete designed;
        return content;
    }
    auto* content = new QWidget(&form);
    content->setObjectName(QStringLiteral("wdgDesignedContent"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(designed->contentsMargins());
    column->setSpacing(designed->spacing());
    delete designed;
    for (QWidget* part : qAsConst(parts))
        column->addWidget(part);
    return content;
}

NKFormFrame::Parts NKFormFrame::createContainers(QWidget& form)
{
    Parts parts;
    parts.content = takeDesignedContent(form);
    parts.centralFrame = new QFrame(&form);
    parts.centralFrame->setObjectName(QStringLiteral("frmDetail"));
    parts.stackedWidget = new QStackedWidget(&form);
    parts.stackedWidget->setObjectName(QStringLiteral("stwExtra"));
    parts.stackedWidget->setFrameShape(QFrame::Box);
    parts.stackedWidget->setFrameShadow(QFrame::Sunken);
    parts.stackedWidget->setMaximumWidth(0);
    return parts;
}

NKFormFrame::Parts NKFormFrame::frameDetail(QWidget& form)
{
    const Parts parts = createContainers(form);
    auto* grid = new QGridLayout;
    place(grid, parts.content, 0, 0);
    place(grid, parts.stackedWidget, 0, 1);
    place(grid, parts.centralFrame, 0, 2);
    grid->setSizeConstraint(QLayout::SetMinimumSize);
    form.setLayout(grid);
    return parts;
}

NKFormFrame::Parts NKFormFrame::frameRecord(QWidget& form, QWidget* headerLabel,
                                            QWidget* functionPanel, QWidget* commandBar)
{
    const Parts parts = createContainers(form);
    parts.centralFrame->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    new QVBoxLayout(parts.centralFrame);
    auto* grid = new QGridLayout;
    place(grid, headerLabel, 0, 0, 2);
    place(grid, functionPanel, 1, 0, 2);
    if (commandBar) {
        // The bar stays in view below what scrolls.
        auto* body = new NKFormBody(form);
        // The form's own widgets come first among its children, as they did
        // before the body held them: a search by name finds a designed
        // button before the command bar's namesake.
        body->lower();
        auto* bodyGrid = new QGridLayout(body->widget());
        bodyGrid->setContentsMargins(0, 0, 0, 0);
        placeBody(bodyGrid, 0, parts);
        place(grid, body, 2, 0, 2);
        place(grid, commandBar, 3, 0, 2);
    } else {
        placeBody(grid, 2, parts);
    }
    grid->setSizeConstraint(QLayout::SetMinimumSize);
    form.setLayout(grid);
    return parts;
}

QTabWidget* NKFormFrame::addDetailTabs(QFrame* centralFrame,
                                       const QList<NKComponentBase*>& details)
{
    if (details.isEmpty())
        return nullptr;
    auto* tabs = new QTabWidget(centralFrame);
    tabs->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    centralFrame->layout()->addWidget(tabs);
    for (NKComponentBase* detail : details)
        tabs->addTab(detail, QIcon(), detail->title());
    return tabs;
}

QSortFilterProxyModel* NKFormFrame::gridProxy(QWidget& form, QStandardItemModel* records,
                                              DKDetailView* grid)
{
    auto* proxy = new NKGridRowsProxy(&form);
    proxy->setSourceModel(records);
    proxy->setFilterRole(NKItemRoles::ValueRole);
    proxy->setFilterKeyColumn(1);
    proxy->setDynamicSortFilter(true);
    grid->setModel(proxy);
    return proxy;
}
