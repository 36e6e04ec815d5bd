/*
 * Builds and emits the request for a whole record by its key, and judges the answer by its
 * modifiers and its number of columns. The role text is shared through role(), so that a caller
 * can compare with the same word that send puts in the request.
 */
#include "NKWholeRecordLookup.h"

#include "DKForeignTextField.h"
#include "NKComponentBase.h"
#include "NKMainWindowBase.h"
#include "NKRequestWriter.h"

QString NKWholeRecordLookup::role()
{
    return QStringLiteral("Complete");
}

void NKWholeRecordLookup::send(NKComponentBase& form, const DKForeignTextField& field, const QString& key)
{
    NKMainWindowBase* host = form.mainWindow();
    // Without a host or a loaded foreign form the request still goes out, with an empty table
    // name.
    NKComponentBase* foreign = host ? host->findComponent(field.foreignComponentName()) : nullptr;
    const NKRequestElements children = {
        {QStringLiteral("SenderWidget"), field.objectName()},
        {QStringLiteral("Table"), foreign ? foreign->dbTable() : QString()},
        {QStringLiteral("Key"), key},
        {QStringLiteral("Role"), role()},
    };
    emit form.actionRequest(NKRequestWriter::action(NKRequestWriter::Document, QStringLiteral("RuradaDBSearch"),
                                                    form.componentName(), children, NKRequestWriter::NameFirst));
}

bool NKWholeRecordLookup::annulled(const QString& rowModifiers)
{
    // Only the first modifier counts: "0,1" is annulled and "1,0" is not. An empty or non-numeric
    // one converts to 0 and counts as annulled too.
    return rowModifiers.section(QLatin1Char(','), 0, 0).simplified().toInt() == 0;
}

bool NKWholeRecordLookup::complete(NKComponentBase& form, DKForeignTextField& field, const QStringList& fields,
                                   int lastField)
{
    // Columns count from 0, so a lastField of 7 needs at least 8 fields.
    if (fields.size() > lastField)
        return true;
    field.setStatus(DKForeignTextField::Invalid);
    field.setLabel(DKForeignTextField::invalidText());
    emit form.addLogEntry(tr("El servidor devolvió un registro incompleto para '%1'").arg(field.currentValue()),
                          NKComponentBase::FaultMessage);
    return false;
}
