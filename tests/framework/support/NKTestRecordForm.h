#ifndef NKTESTRECORDFORM_H
#define NKTESTRECORDFORM_H

#include "NKTestHookedForm.h"
#include "ui_uiTestRecordForm.h"

// A designed record form for the framework's tests: every kind of field
// widget, laid out by the designer inside one content frame.
class NKTestRecordForm : public NKTestHookedForm, private Ui::uiTestRecordForm
{
    Q_OBJECT

public:
    NKTestRecordForm(const QString& name, int type, const QString& table);

    void uiSetup() override;
};

#endif // NKTESTRECORDFORM_H
