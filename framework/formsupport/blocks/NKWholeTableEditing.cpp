/*
 * Switches off the single-record controls of a form and its host's search panel, then browses the
 * form's table.
 */
#include "NKWholeTableEditing.h"

#include "NKComponentBase.h"
#include "NKMainWindowBase.h"

namespace {

// Each enum numbers its own bar, so values overlap: 2 is FirstButton for setWidgetEnabled but
// AddButton for setButtonEnabled. Pass a value only to the setter of its bar.
enum CommandBarWidget { StateLabel = 1, FirstButton = 2, PreviousButton = 3, NextButton = 4 };
enum FunctionButton { AddButton = 2, CopyButton = 4, DeleteButton = 8, HideButton = 10,
                      DisableButton = 11, EditableButton = 12 };
enum SearchPanelButton { NewSearchButton = 1, CopySearchButton = 3, DisableSearchButton = 6,
                         DeleteSearchButton = 7 };

} // namespace

void NKWholeTableEditing::begin(NKComponentBase& form)
{
    for (int widget : {StateLabel, FirstButton, PreviousButton, NextButton})
        form.setWidgetEnabled(widget, false);
    for (int button : {AddButton, CopyButton, DeleteButton, HideButton, DisableButton, EditableButton})
        form.setButtonEnabled(button, false);
    // Without a main window only the search panel is skipped; the table is still browsed.
    if (NKMainWindowBase* host = form.mainWindow()) {
        for (int button : {NewSearchButton, CopySearchButton, DisableSearchButton, DeleteSearchButton})
            host->setSearchPanelButtonEnabled(button, false);
    }
    form.browseRecordsXML(form.dbTable(), 1, true, true, QString(), true, false, false, false, QString());
}
