#ifndef NKTESTLINEFORM_H
#define NKTESTLINEFORM_H

#include "NKTestHookedForm.h"
#include "ui_uiTestLineForm.h"

// A designed detail form for the framework's tests: a grid of lines whose
// key and master key are hidden, an item key, a description and a quantity.
class NKTestLineForm : public NKTestHookedForm, private Ui::uiTestLineForm
{
    Q_OBJECT

public:
    NKTestLineForm(const QString& name, const QString& table, const QString& master);

    void uiSetup() override;
};

#endif // NKTESTLINEFORM_H
