#ifndef DKPANEPAGES_H
#define DKPANEPAGES_H

#include "DolvanQtPluginsGlobal.h"

#include <QList>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QRect>

class QPaintEvent;
class QStackedWidget;
class QTabWidget;

// The pages of a tab widget made opaque over its pane. A page paints
// nothing of its own under its fields, so that on every change of one of
// them the tab widget paints its pane there again, and everything under
// the tab widget too, down from its nearest opaque parent. While the
// picture of the pane the frame style last laid (paneLaid) is opaque under
// the tab widget's pages, they paint what it shows there themselves, one
// colour where it is one: the tab widget and its parents are left out of a
// page's paints, and what the user sees stays the same pixels.
//
// Where the pane is of one colour under a page that paints nothing itself,
// the page's line edits are opaque too: each paints that colour under it,
// and a total painted again is painted alone, without the window's widgets
// down to it being gone through.
//
// Serves the pages of the stacked widget of the tab widget it belongs to
// (its parent) that paint no background of their own, over a stacked
// widget without frame or background, and their line edits that paint no
// background of their own over no widget before them; the rest paint as
// ever. Undone when it goes.
class DOLVAN_QTPLUGINS_EXPORT DKPanePages : public QObject
{
    Q_OBJECT

public:
    explicit DKPanePages(QTabWidget* tabWidget);
    ~DKPanePages() override;

    // The pane of `widget`, where it is a tab widget served, was laid from
    // `picture`, covering `pictureRect` of it; a null picture where the
    // pane was painted without one.
    static void paneLaid(const QWidget* widget, const QPixmap& picture, const QRect& pictureRect);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static DKPanePages* of(const QWidget* widget);
    void laid(const QPixmap& picture, const QRect& pictureRect);
    bool coversPages(const QRect& area) const;
    void readPicture(const QRect& area);
    void serve(bool opaque);
    void unserve();
    bool servable(const QWidget* page) const;
    void paintPage(QWidget* page, QPaintEvent* event) const;
    void serveFields();
    bool servableField(const QWidget* field) const;
    void setFieldOpaque(QWidget* field, bool opaque);
    void siblingMoved(const QWidget* sibling);

    QStackedWidget* _stack;
    QList<QPointer<QWidget>> _pages;
    // The line edits of the pages, and every widget of a page a field is
    // laid on, watched for where it goes.
    QList<QPointer<QWidget>> _fields;
    QList<QPointer<QWidget>> _siblings;
    QPixmap _picture;
    QRect _pictureRect;
    // The stacked widget's area the picture was read over.
    QRect _readArea;
    bool _opaque = false;
    bool _oneColour = false;
    QRgb _colour = 0;
};

#endif // DKPANEPAGES_H
