#ifndef NKLAYOUTSETTLE_H
#define NKLAYOUTSETTLE_H

#include "DolvanClientBaseObjectsGlobal.h"

#include <QObject>

// Lays out what a change of shown widgets asks of the widgets around them
// before their window next paints. Qt climbs a layout request one parent
// per turn of posted events, and a paint due meanwhile shows the old
// arrangement, then the new one a turn later: a form whose fields appear
// and widen its page would be painted whole twice.
class DOLVAN_FRAMEWORK_EXPORT NKLayoutSettle : public QObject
{
    Q_OBJECT

public:
    // The layouts pending on the application's thread are done, all of
    // them, ahead of the paints due by then; asked again before that, it
    // is done once.
    static void beforeNextPaint();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit NKLayoutSettle(QObject* application);
    static NKLayoutSettle* instance();
    static int eventType();
    void ask();
    void settle();

    bool _asked = false;
    int _laidOut = 0;
};

#endif // NKLAYOUTSETTLE_H
