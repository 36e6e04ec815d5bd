#ifndef DKSTATUSSHEET_H
#define DKSTATUSSHEET_H

#include "DolvanQtPluginsGlobal.h"

#include <QObject>
#include <QString>

class QWidget;

// The style sheet that shows a field's status, given to the field when it
// can be seen. Setting a style sheet polishes the field and its children
// anew; a field hidden once polished (those of the forms a save fills
// unseen) takes the sheet of its last status when it is shown, not on every
// change nobody sees. A field never polished takes it at once, as setting
// it then only stores it. So the field's styleSheet() is the one it shows,
// or will show when polished; while hidden after a polish, the one it
// showed last.
class DOLVAN_QTPLUGINS_EXPORT DKStatusSheet : public QObject
{
    Q_OBJECT

public:
    // Belongs to `field`.
    explicit DKStatusSheet(QWidget* field);

    // Gives the field `sheet`, now or when it is shown. A sheet the field
    // holds already is not set again.
    void apply(const QString& sheet);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool waitsForShow(const QString& sheet) const;
    void awaitShow(const QString& sheet);
    void stopAwaiting();

    QWidget* m_field;
    QString m_awaited;
    bool m_awaiting = false;
};

#endif // DKSTATUSSHEET_H
