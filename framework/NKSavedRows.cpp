#include "NKSavedRows.h"

#include "NKComponentBase.h"
#include "NKFrameworkLog.h"
#include "NKItemRoles.h"
#include "NKMainWindowBase.h"
#include "NKReadState.h"
#include "NKRecordTree.h"
#include "NKUnsavedWork.h"

#include <QPersistentModelIndex>
#include <QPointer>
#include <QSet>
#include <QStandardItemModel>
#include <QXmlStreamReader>

#include <algorithm>
#include <memory>

namespace {

using Section = NKSavedRows::Section;
using AnsweredRow = NKSavedRows::AnsweredRow;

constexpr int modifierCount = 6;
const QString localIdStart = QStringLiteral("LID -");
const QString editedState = QStringLiteral("E");
const QString deletedState = QStringLiteral("D");

const QStringList& sectionNames()
{
    static const QStringList names = {QStringLiteral("RuradaDBInsert"),
                                      QStringLiteral("RuradaDBUpdate"),
                                      QStringLiteral("RuradaDBDelete")};
    return names;
}

// A row as the save found it: where it is and the mark it had.
struct SavedRow
{
    QPersistentModelIndex first;
    QString state;
};

// A section of the save: what identifies it in the request and, when one of
// the framework's writers wrote it, the rows it came from.
struct SavedSection
{
    Section kind = NKSavedRows::Update;
    QString objectName;
    QStringList values;
    QPointer<QStandardItemModel> model;
    QVector<SavedRow> rows;
    NKSavedRows::RowKind rowKind = NKSavedRows::GridRows;
    int textRole = 0;
    bool written = false;
    // Inserts only: the records the server answered with, once it has.
    bool answered = false;
    QVector<AnsweredRow> records;

    bool sameAs(const SavedSection& other) const
    {
        return kind == other.kind && objectName == other.objectName && values == other.values;
    }
};

// A record an update of the save answered with: the fields answered and
// the record's values in them, its key first.
struct EditAnswer
{
    QString objectName;
    QStringList fields;
    QStringList values;
};

struct Save
{
    QVector<SavedSection> noted;
    // The sections of the request, in its order.
    QVector<SavedSection> sections;
    QSet<QString> objectNames;
    QPointer<NKComponentBase> savingForm;
    QString savingName;
    bool succeeded = false;
    QVector<EditAnswer> edits;
};

std::unique_ptr<Save> recording;
std::unique_ptr<Save> waiting;

// The write sections of a request, in its order.
QVector<SavedSection> requestSections(const QString& request)
{
    QVector<SavedSection> sections;
    QXmlStreamReader reader(request);
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        const int kind = sectionNames().indexOf(reader.name().toString());
        if (kind < 0)
            continue;
        SavedSection section;
        section.kind = Section(kind);
        section.objectName = reader.attributes().value(QStringLiteral("ObjectName")).toString();
        while (reader.readNextStartElement()) {
            if (reader.name() == QLatin1String("Values"))
                section.values << reader.readElementText();
            else
                reader.skipCurrentElement();
        }
        sections << section;
    }
    if (reader.hasError())
        qCWarning(lcFramework) << "The rows of a save could not be followed:"
                               << reader.errorString();
    return sections;
}

QStandardItem* firstItem(const SavedRow& row)
{
    auto* model = qobject_cast<const QStandardItemModel*>(row.first.model());
    return model ? model->itemFromIndex(row.first) : nullptr;
}

QVariant keyDisplay(const QString& key)
{
    bool isNumber = false;
    const qint64 number = key.toLongLong(&isNumber);
    return isNumber ? QVariant(number) : QVariant(key);
}

// The cells of a new row that the server filled: its key, and the keys of
// records created in the same save in place of their local ids. A column of
// the form's own takes no value of the server's record.
void takeServerValues(const SavedSection& section, const SavedRow& row, const AnsweredRow& record)
{
    QStandardItemModel* model = section.model;
    const int valueCount = record.values.size() - modifierCount;
    int serverColumn = 0;
    for (int column = 0; column < model->columnCount(); ++column) {
        const QStandardItem* header = model->horizontalHeaderItem(column);
        if (header && header->data(NKItemRoles::LocalColumnRole).toString() == QLatin1String("1"))
            continue;
        const int value = serverColumn++;
        QStandardItem* cell = model->itemFromIndex(row.first.sibling(row.first.row(), column));
        if (!cell || value >= valueCount)
            continue;
        if (column > 0 && !cell->data(section.textRole).toString().startsWith(localIdStart))
            continue;
        const QString raw = record.values.at(value);
        if (section.textRole == NKItemRoles::ValueRole) {
            cell->setData(raw, NKItemRoles::ValueRole);
            cell->setData(column == 0 ? keyDisplay(raw) : QVariant(record.displays.value(value, raw)),
                          Qt::DisplayRole);
        } else {
            cell->setData(raw, section.textRole);
        }
    }
}

// The form's new record as the form's records hold it now: what the same
// save wrote into it after the insert (the links to records created with
// it) included, as loading it for editing would show it.
void takeStoredRecord(NKComponentBase& form, const QStandardItem* first)
{
    const QStandardItemModel* records = form.componentSetModel();
    const QStandardItemModel* model = first->model();
    const QStandardItem* record = NKRecordTree::findRecord(records, first->text());
    if (!record)
        return; // a record the user may not see
    const int columns = std::min(model->columnCount(), records->columnCount());
    for (int column = 1; column < columns; ++column) {
        const QStandardItem* stored = NKRecordTree::cell(records, record, column);
        QStandardItem* cell = model->item(first->row(), column);
        const QString value = stored ? stored->data(NKItemRoles::ValueRole).toString() : QString();
        if (cell && stored && cell->text() != value)
            cell->setData(value, Qt::DisplayRole);
    }
}

// What the row's record was read as from now on: what the server answered
// of it in this save, the records it gave for new rows and then the changes
// of its updates; a row of an update no answer named is no longer known.
void takeReadState(const SavedSection& section, int index, QStandardItem* first,
                   const QVector<EditAnswer>& edits)
{
    const bool inserted = section.kind == NKSavedRows::Insert;
    if (inserted && index < section.records.size())
        NKReadState::takeAnswer(first, QStringList(), section.records.at(index).values);
    else if (inserted)
        NKReadState::forget(first);
    const QString key = first->data(section.textRole).toString();
    bool answered = inserted;
    for (const EditAnswer& edit : edits) {
        if (edit.objectName != section.objectName || edit.values.value(0) != key)
            continue;
        NKReadState::takeAnswer(first, edit.fields, edit.values);
        answered = true;
    }
    if (!answered)
        NKReadState::forget(first);
}

// Each row of the section ends as the server left its record. Whether the
// form's own new record is still shown.
bool settle(const SavedSection& section, NKComponentBase* savingForm, const QVector<EditAnswer>& edits)
{
    bool keptNewRecord = false;
    for (int i = section.rows.size() - 1; i >= 0; --i) {
        const SavedRow& row = section.rows.at(i);
        QStandardItem* first = firstItem(row);
        if (!first)
            continue; // gone since, or loaded again from the server
        if (row.state == deletedState) {
            section.model->removeRow(first->row(), row.first.parent());
            continue;
        }
        const bool answered = section.kind == NKSavedRows::Insert && i < section.records.size();
        if (answered)
            takeServerValues(section, row, section.records.at(i));
        takeReadState(section, i, first, edits);
        const bool record = section.rowKind == NKSavedRows::RecordRows;
        first->setData(record ? editedState : QString(), NKItemRoles::RowStateRole);
        if (answered && record && savingForm
            && section.model == savingForm->componentObjectModel()) {
            takeStoredRecord(*savingForm, first);
            keptNewRecord = true;
        }
    }
    return keptNewRecord;
}

// The form that added a record and still shows it goes on editing it; its
// detail forms link new lines to it by its key from now on.
void editSavedRecord(NKComponentBase& form)
{
    if (form.componentCurrentAction() != NKComponentBase::Adding)
        return;
    form.setCurrentAction(NKComponentBase::Editing);
    NKMainWindowBase* host = NKMainWindowBase::mainWindowInstance();
    if (!host)
        return;
    for (const QString& name : host->detailComponents(form.componentName())) {
        NKComponentBase* detail = host->findComponent(name);
        if (detail && detail->componentCurrentAction() == NKComponentBase::Adding)
            detail->setCurrentAction(NKComponentBase::Editing);
    }
}

void settle(const Save& save)
{
    bool keptNewRecord = false;
    for (const SavedSection& section : save.sections) {
        if (section.written && section.model)
            keptNewRecord = settle(section, save.savingForm, save.edits) || keptNewRecord;
    }
    if (keptNewRecord && save.savingForm)
        editSavedRecord(*save.savingForm);
    // What the user typed is stored.
    if (save.savingForm)
        NKUnsavedWork::reset(*save.savingForm);
}

// Settles the waiting save once it succeeded and every insert has its
// records.
void settleWhenComplete()
{
    if (!waiting || !waiting->succeeded)
        return;
    for (const SavedSection& section : qAsConst(waiting->sections)) {
        if (section.kind == NKSavedRows::Insert && !section.answered)
            return;
    }
    const std::unique_ptr<Save> save = std::move(waiting);
    settle(*save);
}

} // namespace

NKSavedRows::Recording::Recording()
{
    recording = std::make_unique<Save>();
}

NKSavedRows::Recording::~Recording()
{
    recording.reset();
}

void NKSavedRows::Recording::sent(const QString& request, NKComponentBase& savingForm)
{
    if (!recording)
        return;
    std::unique_ptr<Save> save = std::move(recording);
    save->savingForm = &savingForm;
    save->savingName = savingForm.componentName();
    save->sections = requestSections(request);
    // Each written section is found in the request after the one before it;
    // sections that a form wrote itself have no rows to settle.
    int next = 0;
    for (SavedSection& section : save->sections) {
        save->objectNames.insert(section.objectName);
        for (int n = next; n < save->noted.size(); ++n) {
            if (!save->noted.at(n).sameAs(section))
                continue;
            section = save->noted.at(n);
            section.written = true;
            next = n + 1;
            break;
        }
    }
    save->noted.clear();
    // An earlier save whose last answers never came: what the server
    // confirmed of it stands.
    if (waiting && waiting->succeeded)
        settle(*waiting);
    waiting = std::move(save);
}

void NKSavedRows::noteSection(Section section, const QString& objectName, const Rows& rows,
                              const QStringList& values)
{
    if (!recording || !rows.model)
        return;
    SavedSection noted;
    noted.kind = section;
    noted.objectName = objectName;
    noted.values = values;
    noted.model = rows.model;
    noted.rowKind = rows.kind;
    noted.textRole = rows.textRole;
    for (int row : rows.rows) {
        const QModelIndex first = rows.model->index(row, 0);
        noted.rows << SavedRow{first, first.data(NKItemRoles::RowStateRole).toString()};
    }
    recording->noted << noted;
}

void NKSavedRows::answerInsert(const QString& objectName, const QVector<AnsweredRow>& records)
{
    if (!waiting)
        return;
    for (SavedSection& section : waiting->sections) {
        if (section.kind != Insert || section.answered || section.objectName != objectName)
            continue;
        section.answered = true;
        section.records = records;
        if (section.written && records.size() != section.rows.size())
            qCWarning(lcFramework) << "The server answered" << records.size() << "records for"
                                   << section.rows.size() << "new rows of" << objectName;
        settleWhenComplete();
        return;
    }
}

void NKSavedRows::answerUpdate(const QString& objectName, const QStringList& fields,
                               const QStringList& values)
{
    if (waiting && (objectName == waiting->savingName || waiting->objectNames.contains(objectName)))
        waiting->edits.append({objectName, fields, values});
}

void NKSavedRows::answerSave(const QString& objectName, bool succeeded)
{
    if (!waiting
        || (objectName != waiting->savingName && !waiting->objectNames.contains(objectName)))
        return;
    if (!succeeded) {
        // Nothing was stored: the rows keep their marks for the next accept.
        waiting.reset();
        return;
    }
    waiting->succeeded = true;
    settleWhenComplete();
}
