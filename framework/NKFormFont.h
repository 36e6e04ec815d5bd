#ifndef NKFORMFONT_H
#define NKFORMFONT_H

#include "DolvanClientBaseObjectsGlobal.h"

class QWidget;

// The font a form was designed with, read by every widget in it. A form
// whose design sets its font as a widget property would show its fields
// in the application's font: a widget with a style sheet of its own (the
// fields show their state by their background) takes its font from style
// sheets alone.
class DOLVAN_FRAMEWORK_EXPORT NKFormFont
{
public:
    NKFormFont() = delete;

    // Writes the form's own font into its style sheet, unless the form
    // sets no font of its own or its style sheet names one already.
    static void holdThroughout(QWidget& form);
};

#endif // NKFORMFONT_H
