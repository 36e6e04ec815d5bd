/*
 * Gives each foreign combo the list made by the form it refers to, and checks that the forms
 * behind the key fields have their set model. Combos come first and key fields second; a form that
 * is loaded but yields no model ends the whole run, while a missing form only costs its own field.
 * Lists are asked for and fetched under the same requester name.
 */
#include "NKFieldLists.h"

#include "DKForeignComboField.h"
#include "DKForeignTextField.h"
#include "NKComponentBase.h"
#include "NKFrameworkLog.h"
#include "NKMainWindowBase.h"

#include <QHash>
#include <QSet>
#include <QStandardItemModel>

NKFieldLists::NKFieldLists(const QString& requester, Report report)
    : _requester(requester)
    , _report(std::move(report))
{
}

void NKFieldLists::give(const QList<DKForeignComboField*>& combos,
                        const QList<DKForeignTextField*>& keyFields)
{
    // Without a main window no form can be looked up, so the fields keep what they have and
    // nothing is reported.
    NKMainWindowBase* host = NKMainWindowBase::mainWindowInstance();
    if (!host)
        return;
    // Remembers the forms already met in this call, missing ones as null. Three combos on one form
    // thus start it once, or report it missing once.
    QHash<QString, NKComponentBase*> started;
    for (DKForeignComboField* combo : combos) {
        const QString foreignName = combo->foreignComponentName();
        if (!started.contains(foreignName)) {
            NKComponentBase* foreign = host->findComponent(foreignName);
            if (foreign)
                foreign->activateInit();
            else
                reportNotLoaded(NKComponentBase::tr("Componente '%1' no se encuentra cargado"),
                                foreignName);
            started.insert(foreignName, foreign);
        }
        NKComponentBase* foreign = started.value(foreignName);
        if (!foreign)
            continue;
        host->updateComponentActivity(foreignName, 1);
        // Done for each combo, even when its form was already started, because the filter, the
        // display format and the sorting are the combo's own. The model is fetched right after it
        // is made, before the next combo asks under the same requester name.
        foreign->createForeignModel(_requester, combo->recordFilter(), combo->displayFormat(),
                                    combo->sortByKey());
        QStandardItemModel* model = foreign->foreignModel(_requester);
        if (!model) {
            reportListNotMade(QStringLiteral("ComboBox"), foreignName);
            // Leaves the remaining combos without a list and skips the key fields altogether.
            return;
        }
        combo->setModel(model);
    }

    for (DKForeignTextField* field : keyFields) {
        const QString foreignName = field->foreignComponentName();
        host->updateComponentActivity(foreignName, 1);
        NKComponentBase* foreign = host->findComponent(foreignName);
        if (!foreign) {
            noteKeyFormMissing(foreignName);
            continue;
        }
        // A key field is given no list; its form just has to have a set model.
        if (!foreign->componentSetModel()) {
            reportListNotMade(QStringLiteral("TextField"), foreignName);
            return;
        }
    }
}

void NKFieldLists::reportNotLoaded(const QString& text, const QString& form)
{
    _report(text.arg(form), NKComponentBase::WarningMessage);
}

// A key field whose form this installation lacks still takes and keeps its
// key, unverified: nothing the user can mend, so it is written to the
// program's log once per form that shows it, not to the user's.
void NKFieldLists::noteKeyFormMissing(const QString& form)
{
    // Shared by all instances for the whole run of the program, so opening the form again does not
    // log the pair a second time. The key joins both names, as in "A/B", so another requester
    // lacking the same form is still logged.
    static QSet<QString> noted;
    const QString pair = _requester + QLatin1Char('/') + form;
    if (noted.contains(pair))
        return;
    noted.insert(pair);
    qCWarning(lcFramework).noquote() << QStringLiteral("%1: the form '%2' of a key field is not loaded; its keys "
                                                       "are kept unverified")
                                            .arg(_requester, form);
}

void NKFieldLists::reportListNotMade(const QString& fieldKind, const QString& form)
{
    const QString text =
        NKComponentBase::tr("No se pudo crear modelo (%1) del componente '%2' solicitado por '%3'");
    // The arguments are filled in together, so a "%1" inside a form's name would not be replaced
    // in turn.
    _report(text.arg(fieldKind, form, _requester), NKComponentBase::FaultMessage);
}
