/*
 * Runs the command slots of a sales note form (copy, delete, annul, hide, print, history, planner)
 * and checks the traces they leave: requests, message boxes, log entries and row states. Before
 * each test init() builds a host window and six linked forms; cleanup() takes them down. For annul
 * and hide, a button click reaches the slot through the panel's signal, the slot queries the
 * stored rows, the host delivers the answer from a timer, and a modifiers request follows. The
 * tests check right after the click, so the command must have let the event loop run before it
 * returns.
 */
#include "DKForeignComponent.h"
#include "DKTextField.h"
#include "NKComponentCommandBar.h"
#include "NKComponentFunctionPanel.h"
#include "NKItemRoles.h"
#include "NKTestComponent.h"
#include "NKTestMainWindow.h"
#include "NKTestMessageBoxes.h"
#include "NKViewBase.h"

#include <QDate>
#include <QStandardItemModel>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>
#include <QXmlStreamReader>
#include <QtTest>

#include <memory>

namespace {

// A form whose hooks of the commands can be watched and steered.
class CommandForm : public NKTestComponent
{
    Q_OBJECT

public:
    CommandForm(const QString& name, int type, const QString& table,
                const QString& master = QString())
        : NKTestComponent(name, type, table, master)
    {
    }

    // The lists filled here and in addLinkButton() come from the base class; the pointers stay the
    // test's own, so the objects must outlive the command under test.
    void addTextField(DKTextField* field) { _textFields << field; }
    void addLinkButton(DKForeignComponent* button) { _foreignComponents << button; }
    bool isWriteRead() const override { return writeRead; }

    // Replaces the base behaviour: the argument is noted and the action becomes Adding, with
    // nothing else done to the form. Copying is expected to pass false.
    void addSetup(bool clear) override
    {
        addSetups << clear;
        _currentAction = Adding;
    }
    // The form's veto: returning false must stop the command before anything is sent. The argument
    // is false for an annulment and true when the record is enabled again.
    bool enableDisableValidation(bool restore, bool) override
    {
        validations << restore;
        return acceptsAnnul;
    }
    // Hands out the blocks for an annulment alone. A command that passed the wrong flag on
    // enabling would get them, and they would show up as an extra entry in modifierChanges().
    QStringList enableDisablePreCommitBlocks(bool restore) override
    {
        return restore ? QStringList() : preCommitBlocks;
    }
    // Noted once the command has gone through: true after an annulment, false after enabling
    // again. An empty list therefore means the command stopped early.
    void enablePost(bool annul) override { posts << annul; }

    QList<bool> addSetups;
    QList<bool> validations;
    QList<bool> posts;
    QStringList accepted; // the row states of the record when a save started
    bool acceptsAnnul = true;
    bool writeRead = true;
    QStringList preCommitBlocks;

protected:
    // Takes the row state at the moment of the call instead of saving, so a test can tell that the
    // record was already marked when the save began. The record needs at least one row, as item(0,
    // 0) is used unchecked.
    void acceptForm() override
    {
        accepted << componentObjectModel()->item(0, 0)->data(NKItemRoles::RowStateRole).toString();
    }
};

// A voucher with a page name and no content. The view name is "Voucher" plus the page, so
// "SalesNote" gives VoucherSalesNote, the name under which the tests register it with the host.
class TestVoucher : public NKViewBase
{
    Q_OBJECT

public:
    explicit TestVoucher(const QString& page)
        : _page(page)
    {
    }

    QIcon icon() override { return QIcon(); }
    QString description() override { return QString(); }
    QString title() override { return _page; }
    QString pageName() override { return _page; }
    QString directoryName() override { return QStringLiteral("Vouchers"); }
    // Counted rather than carried out; the history test expects one call for one page opened.
    void prepare() override { ++prepared; }
    QString viewName() override { return QStringLiteral("Voucher") + _page; }
    QString moduleName() override { return QStringLiteral("ModuleSales"); }

    int prepared = 0;

private:
    QString _page;
};

// Builds one grid row of three cells, each holding its value both as text and under ValueRole. The
// caller owns the items until a model takes them with appendRow().
QList<QStandardItem*> line(const QString& key, const QString& masterKey)
{
    QList<QStandardItem*> row;
    for (const QString& value : {key, masterKey, QStringLiteral("2")}) {
        auto* item = new QStandardItem(value);
        item->setData(value, NKItemRoles::ValueRole);
        row << item;
    }
    return row;
}

// A row a line form keeps on the server: its key, the key of the record it
// belongs to, and whether it is in force.
struct StoredRow
{
    // Compared with the ObjectName of the query, so it must be the full form name, as in
    // "FormSalesNoteLine".
    QString form;
    // The key the query's condition names. For a batch that is the note's key, not its line's:
    // batch 301 is stored under 12.
    QString recordKey;
    QString key;
    // True unless given, so a list entry can leave it out; false marks a row annulled earlier.
    bool enabled = true;
};

// The answer of the server to a line form's query of the rows it keeps
// under a record (the key named by the query's condition); empty when the
// request is no such query.
QString storedRowsAnswer(const QString& request, const QList<StoredRow>& stored, bool fails)
{
    QXmlStreamReader reader(request);
    QString form;
    QMap<QString, QString> children;
    while (!reader.atEnd()) {
        reader.readNext();
        if (!reader.isStartElement())
            continue;
        // The name sits on the select element and the rest in its children, so the attribute is
        // read before the reader moves on.
        if (reader.name() == QLatin1String("RuradaDBSelect")) {
            form = reader.attributes().value(QLatin1String("ObjectName")).toString();
            // Each child is read up to its end tag, which leaves the reader ready for the next
            // sibling; the loop ends at the select's own closing tag.
            while (reader.readNextStartElement())
                children.insert(reader.name().toString(), reader.readElementText());
        }
    }
    // A request without this child yields an empty string here and so counts as no query. That is
    // how the modifiers request passes through unanswered.
    if (children.value("RequestName") != QLatin1String("SELStoredRows"))
        return QString();
    const QString where = children.value("Where");
    // The text between the first two quotes: codMaster = '12' AND (sysEnabled <> 0) gives 12. The
    // column name plays no part in the answer; the annul test checks it through
    // storedRowQueries().
    const QString recordKey = where.section(QLatin1Char('\''), 1, 1);
    // With the condition, annulled rows are left out; without it they are returned too, which
    // enabling a record again relies on.
    const bool inForceOnly = where.contains(QLatin1String("sysEnabled <> 0"));
    QString rows;
    for (const StoredRow& row : stored) {
        if (row.form == form && row.recordKey == recordKey && (row.enabled || !inForceOnly))
            rows += QStringLiteral("<Row>%1</Row>").arg(row.key);
    }
    // The request number is echoed from the query. A failure has status 0 and no rows, which
    // differs from a good answer with status 1 and no rows, meaning nothing is stored. The four
    // values go in with one arg() call, so a percent sign inside one is not taken for a
    // placeholder.
    return QStringLiteral("<?xml version=\"1.0\"?><ActionRequest ObjectType=\"Component\" ObjectName=\"%1\">"
                          "<CustomSelect><Status>%2</Status><RequestName>SELStoredRows</RequestName>"
                          "<RequestNumber>%3</RequestNumber>%4</CustomSelect></ActionRequest>")
        .arg(form, fails ? QStringLiteral("0") : QStringLiteral("1"), children.value("RequestNumber"),
             fails ? QString() : rows);
}

// "ObjectName Key Modifiers" of each change of a request.
QStringList modifierChanges(const QString& request)
{
    // Changes are listed in document order, so comparing the list also checks the order in which
    // the records are sent. An empty request gives an empty list.
    QStringList changes;
    QXmlStreamReader reader(request);
    while (!reader.atEnd()) {
        reader.readNext();
        if (!reader.isStartElement() || reader.name() == QLatin1String("ActionRequest"))
            continue;
        // Other blocks are listed by element name alone. Skipping their content keeps nested
        // elements from being listed as blocks of their own.
        if (reader.name() != QLatin1String("RuradaDBChangeModifiers")) {
            changes << reader.name().toString();
            reader.skipCurrentElement();
            continue;
        }
        // Read before the loop below, because the attributes belong to the reader's current
        // element and are gone once it advances.
        const QString owner = reader.attributes().value(QLatin1String("ObjectName")).toString();
        QString key;
        QString modifiers;
        while (reader.readNextStartElement()) {
            if (reader.name() == QLatin1String("Key"))
                key = reader.readElementText();
            else if (reader.name() == QLatin1String("Modifiers"))
                modifiers = reader.readElementText();
            else
                reader.skipCurrentElement();
        }
        // For example "FormSalesNoteLine 101 0,-1,-1,-1,-1,-1".
        changes << owner + QLatin1Char(' ') + key + QLatin1Char(' ') + modifiers;
    }
    return changes;
}

} // namespace

// The function panel's commands on a sales note with lines, taxes, batches
// of its lines and a linked customer with phones.
class tst_NKFunctionCommands : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void copyTurnsTheRecordAndItsLinesIntoNewOnes();
    void copyOfADetailLinksItsLinesThroughTheTopColumn();
    void deleteAsksThenDropsTheLinesAndSaves_data();
    void deleteAsksThenDropsTheLinesAndSaves();
    void deleteOfARecordNotYetStored();
    void annulSendsTheRecordAndWhatDependsOnIt();
    void enableAgainSendsEnabled();
    void annulWithoutTheStoredRowsSendsNothing();
    void annulRefusedOrVetoedPutsTheButtonBack_data();
    void annulRefusedOrVetoedPutsTheButtonBack();
    void hideFollowsTheButton_data();
    void hideFollowsTheButton();
    void hideByAUserOfTypeThreeSendsNothing();
    void printAddsTheKeyToTheVoucher();
    void historyOpensTheLogPageWithTheToken();
    void printAndHistoryOnlyWhileEditing();
    void plannerGetsASubject();
    void commandsCheckTheUsersRights_data();
    void commandsCheckTheUsersRights();

private:
    // Makes a single stored record the note's content and puts the note in Editing. In the
    // modifiers, position 0 is what annul sets to 0 and enable to 1, a 0 at position 1 makes the
    // record read-only, and position 3 is what hide sets to 1 and show to 2.
    void showRecord(const QString& key, const QList<int>& modifiers = {1, 2, 1, 2, 0, 0});
    // The request that changed modifiers, among those sent; empty without one.
    QString modifierRequest() const;
    // The queries of stored rows sent, by form: their conditions.
    QStringList storedRowQueries() const;
    // Appends rows to a line form's grid, as if they were on screen. This does not store them on
    // the server; that takes an entry in _stored.
    void addLines(CommandForm* detail, const QStringList& keys, const QString& masterKey);
    // Calls a slot of the note by name, as the commands are reached through the meta-object.
    void invoke(const char* slot);
    void invoke(const char* slot, bool argument);

    std::unique_ptr<NKTestMainWindow> _host;
    std::unique_ptr<NKTestMessageBoxes> _boxes;
    std::unique_ptr<NKComponentFunctionPanel> _panel;
    std::unique_ptr<NKComponentCommandBar> _bar;
    // Owns the forms. The named pointers below point into it and are valid from init() until
    // cleanup().
    std::vector<std::unique_ptr<CommandForm>> _forms;
    // The rows the server keeps for the line forms, and whether it fails
    // to read them.
    QList<StoredRow> _stored;
    // When true, the queries of stored rows are answered with a failure status.
    bool _storedRowsFail = false;
    CommandForm* _note = nullptr;
    CommandForm* _lines = nullptr;
    CommandForm* _taxes = nullptr;
    CommandForm* _batches = nullptr;
    CommandForm* _customer = nullptr;
    CommandForm* _phones = nullptr;
};

void tst_NKFunctionCommands::init()
{
    _host = std::make_unique<NKTestMainWindow>();
    // Type 1 is the usual user of these tests; the tests on rights and on hiding set another type
    // themselves.
    _host->setUserType(1);
    _boxes = std::make_unique<NKTestMessageBoxes>();
    // Creates a form, registers it with the host and grants it full access, so that a test has to
    // take a right away to see it missing. The returned pointer survives growth of the vector,
    // because the vector moves the owning pointers and not the forms.
    const auto add = [this](const QString& name, int type, const QString& table,
                            const QString& master = QString()) {
        _forms.push_back(std::make_unique<CommandForm>(name, type, table, master));
        CommandForm* form = _forms.back().get();
        _host->addComponent(form);
        _host->setAccessList(name, NKTestMainWindow::fullAccess());
        return form;
    };
    // The master names form two trees: note with lines and taxes, lines with batches; and customer
    // with phones. Nothing ties the customer to the note until a test adds a link button.
    _note = add("FormSalesNote", NKComponentBase::Transaction, "salNote");
    _lines = add("FormSalesNoteLine", NKComponentBase::Detail, "salNoteLine", "FormSalesNote");
    _taxes = add("FormSalesNoteTax", NKComponentBase::Detail, "salNoteTax", "FormSalesNote");
    _batches = add("FormSalesNoteLineBatch", NKComponentBase::Detail, "salNoteLineBatch",
                   "FormSalesNoteLine");
    _customer = add("FormCustomer", NKComponentBase::Register, "agnCustomer");
    _phones = add("FormCustomerPhone", NKComponentBase::Detail, "agnCustomerPhone",
                  "FormCustomer");
    // The batches get these columns as well and have them replaced below. The order matters: run
    // the other way round, this loop would undo the batches' own columns.
    for (const auto& form : _forms) {
        form->setColumns({"pkyKey", "codMaster", "fldAmount"});
        form->markDefined();
    }
    // A batch keeps its line's key and the note's.
    _batches->setColumns({"pkyKey", "codLine", "codNote"});
    // The server answers the line forms' queries in a later turn, as over
    // the network.
    _stored.clear();
    _storedRowsFail = false;
    // Requests other than queries of stored rows give an empty answer and get no reply. The inner
    // lambda reads _host when the timer fires, so an answer has to be delivered before cleanup()
    // resets the host.
    connect(_host.get(), &NKTestMainWindow::requestSent, this, [this](const QString& request) {
        const QString answer = storedRowsAnswer(request, _stored, _storedRowsFail);
        if (!answer.isEmpty())
            QTimer::singleShot(0, this, [this, answer] { _host->deliver(answer); });
    });

    _panel = std::make_unique<NKComponentFunctionPanel>();
    _bar = std::make_unique<NKComponentCommandBar>();
    _note->setFunctionPanel(_panel.get());
    _note->setCommandBar(_bar.get());
    // The new checked state goes along as the argument: true asks for an annulment, false for
    // enabling again. With the note as context, the connection ends when the form is destroyed.
    connect(_panel.get(), &NKComponentFunctionPanel::disableClicked, _note,
            [this](bool checked) { invoke("functionDisable", checked); });
    // Unlike functionDisable, this slot takes no argument, so the direction has to come from the
    // button's state.
    connect(_panel.get(), &NKComponentFunctionPanel::hideClicked, _note,
            [this] { invoke("functionHide"); });
}

// The forms go first, since they were handed raw pointers to the panel and the bar and are
// registered with the host; the host goes last.
void tst_NKFunctionCommands::cleanup()
{
    _forms.clear();
    _panel.reset();
    _bar.reset();
    _boxes.reset();
    _host.reset();
}

void tst_NKFunctionCommands::showRecord(const QString& key, const QList<int>& modifiers)
{
    QStandardItemModel* record = _note->componentObjectModel();
    // A second call replaces the record instead of adding one, which the print test uses to move
    // from 12 to 13.
    record->removeRows(0, record->rowCount());
    record->appendRow(line(key, QString()));
    // line() also put the key under ValueRole; clearing it leaves the key only as the cell's text.
    // The commands must still find 12 there.
    record->item(0, 0)->setData(QString(), NKItemRoles::ValueRole);
    // "E" is the state of a stored record being edited. Deleting turns it into "D", and copied
    // lines get "I".
    record->item(0, 0)->setData(QStringLiteral("E"), NKItemRoles::RowStateRole);
    auto* header = new QStandardItem;
    // The modifiers take consecutive roles, so position k of the list is read back at
    // VerticalModifierRole + k. The model then owns the header item.
    for (int k = 0; k < modifiers.size(); ++k)
        header->setData(modifiers.at(k), NKItemRoles::VerticalModifierRole + k);
    record->setVerticalHeaderItem(0, header);
    _note->setCurrentAction(NKComponentBase::Editing);
}

QString tst_NKFunctionCommands::modifierRequest() const
{
    // Takes the first match; value(0) on an empty list returns an empty string instead of failing.
    return _host->sentRequests().filter(QStringLiteral("RuradaDBChangeModifiers")).value(0);
}

QStringList tst_NKFunctionCommands::storedRowQueries() const
{
    // Gives one entry per query in the order sent, for example "FormSalesNoteTax codMaster = '12'
    // AND (sysEnabled <> 0)".
    QStringList queries;
    for (const QString& request : _host->sentRequests()) {
        if (!request.contains(QLatin1String("SELStoredRows")))
            continue;
        QXmlStreamReader reader(request);
        QString form;
        while (!reader.atEnd()) {
            reader.readNext();
            if (!reader.isStartElement())
                continue;
            if (reader.name() == QLatin1String("RuradaDBSelect"))
                form = reader.attributes().value(QLatin1String("ObjectName")).toString();
            else if (reader.name() == QLatin1String("Where"))
                queries << form + QLatin1Char(' ') + reader.readElementText();
        }
    }
    return queries;
}

void tst_NKFunctionCommands::addLines(CommandForm* detail, const QStringList& keys,
                                      const QString& masterKey)
{
    for (const QString& key : keys)
        detail->componentObjectModel()->appendRow(line(key, masterKey));
}

void tst_NKFunctionCommands::invoke(const char* slot)
{
    // Fails if the note has no invokable method of that name. QVERIFY returns from this helper
    // only, so the calling test is marked failed but carries on.
    QVERIFY(QMetaObject::invokeMethod(_note, slot));
}

void tst_NKFunctionCommands::invoke(const char* slot, bool argument)
{
    // The method must take a bool, since the lookup matches the argument type as well as the name.
    QVERIFY(QMetaObject::invokeMethod(_note, slot, Q_ARG(bool, argument)));
}

void tst_NKFunctionCommands::copyTurnsTheRecordAndItsLinesIntoNewOnes()
{
    showRecord("12");
    addLines(_lines, {"101", "102", "103"}, "12");
    addLines(_taxes, {"201"}, "12");
    // The user deleted line 103 before copying.
    _lines->componentObjectModel()->item(2, 0)->setData("D", NKItemRoles::RowStateRole);

    invoke("functionCopyRecord");
    // One setup with false, and no request: the copy is prepared in the form and not yet saved.
    QCOMPARE(_note->addSetups, QList<bool>{false});
    QVERIFY(_host->sentRequests().isEmpty());
    QStandardItemModel* lines = _lines->componentObjectModel();
    // Of the three lines, 103 was marked "D" and must not reappear in the copy, which leaves two.
    QCOMPARE(lines->rowCount(), 2);
    for (const QStandardItemModel* model : {lines, _taxes->componentObjectModel()}) {
        for (int row = 0; row < model->rowCount(); ++row) {
            QCOMPARE(model->item(row, 0)->data(NKItemRoles::ValueRole).toString(), QString());
            QCOMPARE(model->item(row, 0)->data(NKItemRoles::RowStateRole).toString(),
                     QStringLiteral("I"));
            // Having no key yet, the copied record is referred to by a placeholder built from its
            // table name. Every copied line must point to it and no longer to 12.
            QCOMPARE(model->item(row, 1)->data(NKItemRoles::ValueRole).toString(),
                     QStringLiteral("LID - salNote - 0"));
        }
    }
}

void tst_NKFunctionCommands::copyOfADetailLinksItsLinesThroughTheTopColumn()
{
    addLines(_batches, {"301"}, "101");
    // The third cell is codNote for a batch, where line() wrote "2"; it now holds the note's key.
    _batches->componentObjectModel()->item(0, 2)->setData("12", NKItemRoles::ValueRole);
    // Called directly because the helper invokes slots on the note only, and here a line is
    // copied.
    QVERIFY(QMetaObject::invokeMethod(_lines, "functionCopyRecord"));
    const QStandardItemModel* batches = _batches->componentObjectModel();
    // The line's key in codLine stays as it was, while codNote, which held 12, takes the
    // placeholder of the copied line.
    QCOMPARE(batches->item(0, 1)->data(NKItemRoles::ValueRole).toString(), QStringLiteral("101"));
    QCOMPARE(batches->item(0, 2)->data(NKItemRoles::ValueRole).toString(),
             QStringLiteral("LID - salNoteLine - 0"));
    QCOMPARE(_lines->addSetups, QList<bool>{false});
}

void tst_NKFunctionCommands::deleteAsksThenDropsTheLinesAndSaves_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("deleted");
    QTest::newRow("ok") << int(QMessageBox::Ok) << true;
    QTest::newRow("cancel") << int(QMessageBox::Cancel) << false;
}

void tst_NKFunctionCommands::deleteAsksThenDropsTheLinesAndSaves()
{
    QFETCH(int, answer);
    QFETCH(bool, deleted);
    showRecord("12");
    addLines(_lines, {"101", "102"}, "12");
    addLines(_taxes, {"201"}, "12");
    // Set before the command, because the question is asked and answered within the call below.
    _boxes->answer(QMessageBox::StandardButton(answer));

    invoke("functionDelete");
    QCOMPARE(_boxes->shown().size(), 1);
    const NKTestMessageBoxes::Shown box = _boxes->shown().first();
    QCOMPARE(box.title, _note->title());
    QCOMPARE(box.text, QStringLiteral("Está seguro que desea eliminar el registro ?"));
    QCOMPARE(box.icon, QMessageBox::Warning);
    QCOMPARE(box.buttons, QMessageBox::Ok | QMessageBox::Cancel);
    QCOMPARE(box.styleSheet, QStringLiteral("* { font: 8pt \"Luxi Sans\" } \n"));

    // acceptForm() must have seen "D", so the record is marked before the save starts. Cancelling
    // must not reach it at all.
    QCOMPARE(_note->accepted, deleted ? QStringList{"D"} : QStringList());
    QCOMPARE(_note->componentCurrentAction(),
             int(deleted ? NKComponentBase::Deleting : NKComponentBase::Editing));
    // The lines are dropped from the grids on Ok, and remain untouched on Cancel: two lines and
    // one tax.
    QCOMPARE(_lines->componentObjectModel()->rowCount(), deleted ? 0 : 2);
    QCOMPARE(_taxes->componentObjectModel()->rowCount(), deleted ? 0 : 1);
    if (deleted) {
        QCOMPARE(_note->componentState(), int(NKComponentBase::Ready));
        QCOMPARE(_bar->lblState->text(), QStringLiteral("Listo"));
    } else {
        QCOMPARE(_note->componentObjectModel()->item(0, 0)->data(NKItemRoles::RowStateRole)
                     .toString(),
                 QStringLiteral("E"));
    }
}

// With an empty key and the form in Adding there is nothing on the server to delete: no question,
// no save, just one informational log entry.
void tst_NKFunctionCommands::deleteOfARecordNotYetStored()
{
    showRecord("");
    _note->setCurrentAction(NKComponentBase::Adding);
    invoke("functionDelete");
    QVERIFY(_boxes->shown().isEmpty());
    QVERIFY(_note->accepted.isEmpty());
    QCOMPARE(_host->logEntries().size(), 1);
    QCOMPARE(_host->logEntries().first().second, int(NKComponentBase::InformationMessage));
}

void tst_NKFunctionCommands::annulSendsTheRecordAndWhatDependsOnIt()
{
    showRecord("12");
    // The grids show the lines of other records (or none yet): what goes
    // with the record is what the server keeps under its key and the keys
    // its links name, and of that what is still in force.
    addLines(_lines, {"901", "902"}, "13");
    addLines(_phones, {"502"}, "8");
    // Of these rows only 101, 102, 301 and 501 may go along. 103 is already annulled, 901 belongs
    // to note 13, and 502 to customer 8, whose link is excluded below.
    _stored = {{"FormSalesNoteLine", "12", "101"},      {"FormSalesNoteLine", "12", "102"},
               {"FormSalesNoteLine", "12", "103", false}, {"FormSalesNoteLine", "13", "901"},
               {"FormSalesNoteLineBatch", "12", "301"},  {"FormCustomerPhone", "7", "501"},
               {"FormCustomerPhone", "8", "502"}};
    DKForeignComponent customer(_note);
    customer.setForeignComponentName("FormCustomer");
    customer.setCurrentValue("7");
    DKForeignComponent kept(_note);
    kept.setForeignComponentName("FormCustomer");
    kept.setCurrentValue("8");
    // A link with "Disable" set to "0" is not followed, so neither customer 8 nor its phone is
    // queried or changed.
    kept.setProperty("Disable", "0");
    // Given no current value, so it names no customer to annul.
    DKForeignComponent empty(_note);
    empty.setForeignComponentName("FormCustomer");
    for (DKForeignComponent* button : {&customer, &kept, &empty})
        _note->addLinkButton(button);
    DKTextField notes;
    notes.setPlainText("Entrega urgente");
    _note->addTextField(&notes);
    _note->preCommitBlocks = QStringList{"<RuradaDBUpdate/>"};
    _boxes->answer(QMessageBox::Ok);

    // The click checks the button and emits the signal, so functionDisable(true) has run, its
    // queries answered, when click() returns.
    _panel->pbtDisable->click();
    QVERIFY(_panel->buttonChecked(NKComponentFunctionPanel::DisableButton));
    QCOMPARE(_boxes->shown().size(), 1);
    QCOMPARE(_boxes->shown().first().text, QStringLiteral("Está seguro que desea anular el registro ?"));
    QCOMPARE(_note->validations, QList<bool>{false});
    QCOMPARE(_note->posts, QList<bool>{true});
    // Each line form was asked by its link to the record (a batch by the
    // note's key), the link with key 0 not at all.
    const QString inForce = QStringLiteral(" AND (sysEnabled <> 0)");
    // The order follows the tree downwards: a line form is followed by its own details before the
    // next sibling. Taxes are queried too, though none are stored, and so add nothing to the
    // request.
    QCOMPARE(storedRowQueries(),
             (QStringList{"FormSalesNoteLine codMaster = '12'" + inForce,
                          "FormSalesNoteLineBatch codNote = '12'" + inForce,
                          "FormSalesNoteTax codMaster = '12'" + inForce,
                          "FormCustomerPhone codMaster = '7'" + inForce}));
    QCOMPARE(_host->sentRequests().filter("RuradaDBChangeModifiers").size(), 1);
    const QString annul = "0,-1,-1,-1,-1,-1";
    // One request carries everything: the record, its rows, the linked customer with its phone,
    // and last the form's own blocks. The leading 0 annuls; the other positions carry -1, as
    // annulling does not concern them.
    QCOMPARE(modifierChanges(modifierRequest()),
             (QStringList{"FormSalesNote 12 " + annul, "FormSalesNoteLine 101 " + annul,
                          "FormSalesNoteLine 102 " + annul, "FormSalesNoteLineBatch 301 " + annul,
                          "FormCustomer 7 " + annul, "FormCustomerPhone 501 " + annul,
                          "RuradaDBUpdate"}));
    QCOMPARE(notes.toPlainText(), QStringLiteral("Entrega urgente"));
    // The text stays in the field and must also be put in its TxtValue property.
    QCOMPARE(notes.property("TxtValue").toString(), QStringLiteral("Entrega urgente"));
}

void tst_NKFunctionCommands::enableAgainSendsEnabled()
{
    showRecord("12", {0, 2, 1, 2, 0, 0});
    // The button starts checked, as for an annulled record, so the click below unchecks it and
    // calls functionDisable(false).
    _panel->setButtonChecked(NKComponentFunctionPanel::DisableButton, true);
    // Blocks of the form belong to an annulment only.
    _note->preCommitBlocks = QStringList{"<RuradaDBUpdate/>"};
    // Enabled again, the record's lines come back with it, those annulled too.
    _stored = {{"FormSalesNoteLine", "12", "101", false}};
    _boxes->answer(QMessageBox::Ok);
    _panel->pbtDisable->click();
    QCOMPARE(_note->validations, QList<bool>{true});
    QCOMPARE(modifierChanges(modifierRequest()),
             (QStringList{"FormSalesNote 12 1,-1,-1,-1,-1,-1", "FormSalesNoteLine 101 1,-1,-1,-1,-1,-1"}));
    QCOMPARE(_note->posts, QList<bool>{false});
}

void tst_NKFunctionCommands::annulWithoutTheStoredRowsSendsNothing()
{
    showRecord("12");
    addLines(_lines, {"101"}, "12");
    _stored = {{"FormSalesNoteLine", "12", "101"}};
    _storedRowsFail = true;
    _boxes->answer(QMessageBox::Ok);
    _panel->pbtDisable->click();
    // The record would go without its lines: nothing goes.
    QVERIFY(modifierRequest().isEmpty());
    // The click had checked the button; after the failure it has to show the record's real state
    // again.
    QVERIFY(!_panel->buttonChecked(NKComponentFunctionPanel::DisableButton));
    QVERIFY(_note->posts.isEmpty());
    QVERIFY2(_host->logTexts().filter("No se pudieron leer las líneas del registro en el servidor").size() == 1,
             qPrintable(_host->logTexts().join('\n')));
}

void tst_NKFunctionCommands::annulRefusedOrVetoedPutsTheButtonBack_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("formAccepts");
    QTest::addColumn<int>("validations");
    // The counts show the order of the steps: declining ends the command before the form is
    // consulted, so 0 validations, while a veto comes after the question, so 1.
    QTest::newRow("question declined") << int(QMessageBox::Cancel) << true << 0;
    QTest::newRow("form vetoes") << int(QMessageBox::Ok) << false << 1;
}

void tst_NKFunctionCommands::annulRefusedOrVetoedPutsTheButtonBack()
{
    QFETCH(int, answer);
    QFETCH(bool, formAccepts);
    QFETCH(int, validations);
    showRecord("12");
    _note->acceptsAnnul = formAccepts;
    _boxes->answer(QMessageBox::StandardButton(answer));
    // Counts the panel's signals, to show that resetting the button does not start the command
    // again.
    QSignalSpy clicks(_panel.get(), &NKComponentFunctionPanel::disableClicked);

    _panel->pbtDisable->click();
    QVERIFY(!_panel->buttonChecked(NKComponentFunctionPanel::DisableButton));
    // Putting the button back is no second click.
    QCOMPARE(clicks.size(), 1);
    QCOMPARE(_boxes->shown().size(), 1);
    QCOMPARE(_note->validations.size(), validations);
    // Not even the queries of stored rows may be sent, so both refusals come before the server is
    // asked.
    QVERIFY(_host->sentRequests().isEmpty());
    QVERIFY(_note->posts.isEmpty());
}

void tst_NKFunctionCommands::hideFollowsTheButton_data()
{
    QTest::addColumn<bool>("wasHidden");
    QTest::addColumn<QString>("visible");
    // The click inverts the starting state: an unchecked button becomes checked and sends 1, a
    // checked one becomes unchecked and sends 2.
    QTest::newRow("hide") << false << "1";
    QTest::newRow("show again") << true << "2";
}

void tst_NKFunctionCommands::hideFollowsTheButton()
{
    QFETCH(bool, wasHidden);
    QFETCH(QString, visible);
    showRecord("12");
    _stored = {{"FormSalesNoteTax", "12", "201"}};
    _panel->setButtonChecked(NKComponentFunctionPanel::HideButton, wasHidden);

    _panel->pbtHide->click();
    // Hiding can be undone with another click and asks no question, unlike annulling.
    QVERIFY(_boxes->shown().isEmpty());
    const QString modifiers = QStringLiteral("-1,-1,-1,%1,-1,-1").arg(visible);
    // Only position 3 changes, and the stored tax row takes the same modifiers as its note.
    QCOMPARE(modifierChanges(modifierRequest()),
             (QStringList{"FormSalesNote 12 " + modifiers, "FormSalesNoteTax 201 " + modifiers}));
}

void tst_NKFunctionCommands::hideByAUserOfTypeThreeSendsNothing()
{
    _host->setUserType(3);
    showRecord("12", {1, 5, 1, 2, 0, 0});
    _panel->pbtHide->click();
    QVERIFY(_host->sentRequests().isEmpty());
    // The button stays as the click left it, whereas a refused annulment puts its button back.
    QVERIFY(_panel->buttonChecked(NKComponentFunctionPanel::HideButton));
}

void tst_NKFunctionCommands::printAddsTheKeyToTheVoucher()
{
    TestVoucher voucher("SalesNote");
    _host->addVoucher("VoucherSalesNote", &voucher);
    showRecord("12");
    invoke("functionPrint");
    showRecord("13");
    invoke("functionPrint");

    QCOMPARE(_host->voucherLoads(),
             (QStringList{"DolvanVouchers/VoucherSalesNote", "DolvanVouchers/VoucherSalesNote"}));
    QCOMPARE(_host->shownVouchers(), (QStringList{"VoucherSalesNote", "VoucherSalesNote"}));
    // The voucher is one object used for both prints, and its parameters add up: the second print
    // appends its key and leaves the first in place.
    QCOMPARE(voucher.parameters(), (QStringList{"pkyKey=12", "pkyKey=13"}));

    // A form whose voucher is not installed prints nothing.
    _host->addVoucher("VoucherSalesNote", nullptr);
    invoke("functionPrint");
    QCOMPARE(_host->shownVouchers().size(), 2);
}

void tst_NKFunctionCommands::historyOpensTheLogPageWithTheToken()
{
    _host->setServer("srv", "Demo");
    _host->setSessionToken("918273645");
    TestVoucher log("RecordLog");
    log.baseSetup();
    // A parameter the page already has: it must come first in the address and be the only one left
    // on the voucher afterwards.
    log.setParameters({"fldOrigin=1"});
    _host->addVoucher("VoucherRecordLog", &log);
    // The form's own key, sent as cosObjectKey, as distinct from the record's key 12, sent as
    // cosRecordKey.
    _note->setKey("44");
    showRecord("12");

    invoke("functionShowLog");
    QCOMPARE(log.prepared, 1);
    QCOMPARE(_host->browserUrls().size(), 1);
    const QUrl page(_host->browserUrls().first());
    // The path joins the server, the name given with it, the voucher's directory and its page
    // name.
    QCOMPARE(page.toString(QUrl::RemoveQuery), QStringLiteral("http://srv/Demo/Vouchers/RecordLog/index.php"));
    const QUrlQuery query(page);
    // Comparing the list checks the order of the parameters as well as their values; the period
    // runs from a fixed start to today.
    QCOMPARE(query.queryItems(), (QList<QPair<QString, QString>>{
                                     {"fldOrigin", "1"},
                                     {"cosObjectKey", "44"},
                                     {"cosRecordKey", "12"},
                                     {"fldStartDate", "2000-01-01"},
                                     {"fldDate", QDate::currentDate().toString("yyyy-MM-dd")},
                                     {"token", "918273645"}}));
    // The token travels with this page only, and nowhere into the log.
    QCOMPARE(log.parameters(), QStringList{"fldOrigin=1"});
    QVERIFY(!_host->logTexts().join(' ').contains("918273645"));
}

void tst_NKFunctionCommands::printAndHistoryOnlyWhileEditing()
{
    TestVoucher voucher("SalesNote");
    // Both vouchers are installed, so that nothing being opened can be put down to the Adding
    // state alone.
    _host->addVoucher("VoucherSalesNote", &voucher);
    _host->addVoucher("VoucherRecordLog", &voucher);
    showRecord("12");
    _note->setCurrentAction(NKComponentBase::Adding);
    invoke("functionPrint");
    invoke("functionShowLog");
    QVERIFY(_host->voucherLoads().isEmpty());
    QVERIFY(_host->browserUrls().isEmpty());
    QVERIFY(voucher.parameters().isEmpty());
}

void tst_NKFunctionCommands::plannerGetsASubject()
{
    // No record is shown first: the planner needs none, and its subject is built from the form's
    // title.
    invoke("functionSchedule");
    QCOMPARE(_host->plannerShown(), 1);
    QCOMPARE(_host->plannerSubject(),
             QStringLiteral("Crear un registro en el componente FormSalesNote title"));
}

void tst_NKFunctionCommands::commandsCheckTheUsersRights_data()
{
    QTest::addColumn<QString>("slot");
    QTest::addColumn<int>("position"); // of the access list; -1 the form refuses writing
    QTest::addColumn<QList<int>>("modifiers");
    // Modifiers that allow writing, so that in the rows using them the refusal comes from the
    // access list or the form. The rows with position 0 do the opposite: full access, but a 0 at
    // position 1 of the record.
    const QList<int> writable = {1, 2, 1, 2, 0, 0};
    QTest::newRow("new without add") << "functionAddRecord" << 3 << writable;
    QTest::newRow("new, form read-only") << "functionAddRecord" << -1 << writable;
    QTest::newRow("copy without copy") << "functionCopyRecord" << 4 << writable;
    QTest::newRow("delete without delete") << "functionDelete" << 5 << writable;
    QTest::newRow("delete, form read-only") << "functionDelete" << -1 << writable;
    QTest::newRow("delete a read-only record") << "functionDelete" << 0 << QList<int>{1, 0, 1, 2, 0, 0};
    QTest::newRow("annul without disable") << "functionDisable" << 6 << writable;
    QTest::newRow("annul, form read-only") << "functionDisable" << -1 << writable;
    QTest::newRow("hide, form read-only") << "functionHide" << -1 << writable;
    QTest::newRow("hide a read-only record") << "functionHide" << 0 << QList<int>{1, 0, 1, 2, 0, 0};
    QTest::newRow("print without print") << "functionPrint" << 8 << writable;
    QTest::newRow("planner without schedule") << "functionSchedule" << 9 << writable;
    QTest::newRow("history without read") << "functionShowLog" << 2 << writable;
}

void tst_NKFunctionCommands::commandsCheckTheUsersRights()
{
    QFETCH(QString, slot);
    QFETCH(int, position);
    QFETCH(QList<int>, modifiers);
    TestVoucher voucher("SalesNote");
    _host->addVoucher("VoucherSalesNote", &voucher);
    _host->addVoucher("VoucherRecordLog", &voucher);
    QStringList access = NKTestMainWindow::fullAccess();
    // Positions 0 and -1 leave the list complete, so each row takes away a single permission.
    if (position > 0)
        access[position] = "0";
    _host->setAccessList("FormSalesNote", access);
    // A user of type 2 writes only where the form allows it.
    _host->setUserType(2);
    if (position < 0)
        _note->writeRead = false;
    showRecord("12", modifiers);
    addLines(_lines, {"101"}, "12");
    // Stands checked as it would after a click. For functionDisable it must end unchecked; the
    // other commands must not touch it.
    _panel->setButtonChecked(NKComponentFunctionPanel::DisableButton, true);

    // Kept in a variable because constData() points into it and must stay valid during the call.
    const QByteArray name = slot.toLatin1();
    if (slot == QLatin1String("functionDisable"))
        invoke(name.constData(), true);
    else
        invoke(name.constData());

    // From here on, no effect of any command may show, whichever one was refused: no question,
    // request, voucher, page or planner, and the record and its line unchanged.
    QVERIFY(_boxes->shown().isEmpty());
    QVERIFY(_host->sentRequests().isEmpty());
    QVERIFY(_note->addSetups.isEmpty());
    QVERIFY(_note->accepted.isEmpty());
    QVERIFY(_host->voucherLoads().isEmpty());
    QVERIFY(_host->browserUrls().isEmpty());
    QCOMPARE(_host->plannerShown(), 0);
    QCOMPARE(_lines->componentObjectModel()->item(0, 0)->data(NKItemRoles::ValueRole).toString(),
             QStringLiteral("101"));
    QCOMPARE(_note->componentCurrentAction(), int(NKComponentBase::Editing));
    // The annul button goes back to its state before the click.
    QVERIFY(_panel->buttonChecked(NKComponentFunctionPanel::DisableButton)
            == (slot == QLatin1String("functionDisable") ? false : true));
    // A refusal is not silent: it leaves exactly one entry, a warning that begins with the lack of
    // permission.
    QCOMPARE(_host->logEntries().size(), 1);
    QCOMPARE(_host->logEntries().first().second, int(NKComponentBase::WarningMessage));
    QVERIFY(_host->logTexts().first().startsWith(QStringLiteral("No tiene permiso para")));
}

// The classes with Q_OBJECT are defined in this source file, so the moc output is included after
// them; without it their meta-objects would be missing at link time.
QTEST_MAIN(tst_NKFunctionCommands)
#include "tst_nkfunctioncommands.moc"
