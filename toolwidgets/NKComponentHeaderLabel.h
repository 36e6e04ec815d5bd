#ifndef NKCOMPONENTHEADERLABEL_H
#define NKCOMPONENTHEADERLABEL_H

#include "DolvanToolWidgetsGlobal.h"
#include "ui_uiComponentHeaderLabel.h"

#include <QWidget>

// The header strip of a form: a line over the header picture.
class DOLVAN_TOOLWIDGETS_EXPORT NKComponentHeaderLabel : public QWidget, public Ui::uiComponentHeaderLabel
{
    Q_OBJECT

public:
    explicit NKComponentHeaderLabel(QWidget* parent = nullptr);

    void showImage(bool on);
};

#endif // NKCOMPONENTHEADERLABEL_H
