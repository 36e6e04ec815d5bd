/*
 * Tests what a form does to itself and its details when records are deleted, marked by the server,
 * followed by a new record or cancelled. EditedForm overrides the save and the start of a new
 * record to note them down, so a test reads what would have been saved from the rows kept at that
 * moment. Each test starts with a host, prepared answers for message boxes and a chain of three
 * forms: a note, its lines and the batches of a line. Steps that are not called directly are
 * invoked by name through the meta-object system.
 */
#include "NKComponentCommandBar.h"
#include "NKComponentFunctionPanel.h"
#include "NKItemRoles.h"
#include "NKTestComponent.h"
#include "NKTestMainWindow.h"
#include "NKTestMessageBoxes.h"

#include <QStandardItemModel>
#include <QtTest>

#include <memory>

namespace {

// A form that remembers its saves and new records.
class EditedForm : public NKTestComponent
{
    Q_OBJECT

public:
    using NKTestComponent::NKTestComponent;

    // Notes the argument only and leaves the models alone, so a test can tell both that a new
    // record was started and how.
    void addSetup(bool clear) override { addSetups << clear; }
    bool isWriteRead() const override { return writeRead; }

    // "key:state" of each row of the object model.
    QStringList rows()
    {
        // Details keep the key under ValueRole and other forms as display text, so the role
        // depends on the type. A row marked for deletion reads "7:D"; one without a state reads
        // "8:", as a missing role converts to an empty string.
        QStringList rows;
        const QStandardItemModel* model = componentObjectModel();
        const int keyRole = componentType() == Detail ? int(NKItemRoles::ValueRole)
                                                      : int(Qt::DisplayRole);
        for (int row = 0; row < model->rowCount(); ++row)
            rows << model->item(row, 0)->data(keyRole).toString() + QLatin1Char(':')
                        + model->item(row, 0)->data(NKItemRoles::RowStateRole).toString();
        return rows;
    }

    QList<bool> addSetups;
    // One entry for each save, each a copy of the rows as they stood then; later changes to the
    // model do not alter it.
    QList<QStringList> saves;
    bool writeRead = true;

protected:
    // Does not call the base, so the save ends here.
    void acceptForm() override { saves << rows(); }
};

} // namespace

// Preparing a form for a new record, an existing one or deleting some.
class tst_NKRecordEditing : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void deleteAsksForTheRecordsTheUserMayDelete_data();
    void deleteAsksForTheRecordsTheUserMayDelete();
    void deleteOfReadOnlyRecordsOnlyWarns();
    void declinedDeleteLeavesTheFormAsItWas();
    void deleteOfDetailRowsKeepsTheKeyAsValue();
    void serverMarksReachTheRecordShown();
    void newRecordAfterASaveOnlyWhereTheUserMayAdd_data();
    void newRecordAfterASaveOnlyWhereTheUserMayAdd();
    void cancelClosesTheWindow();

private:
    std::unique_ptr<NKTestMainWindow> _host;
    std::unique_ptr<NKTestMessageBoxes> _boxes;
    // Owns the forms. Each is held by its own pointer, so the raw pointers below stay valid when a
    // test adds another form and the vector grows.
    std::vector<std::unique_ptr<EditedForm>> _forms;
    // These three are borrowed from _forms and dangle once cleanup clears it, until init sets them
    // again.
    EditedForm* _note = nullptr;
    EditedForm* _lines = nullptr;
    EditedForm* _batches = nullptr;
    EditedForm* addForm(const QString& name, int type, const QString& master = QString());
};

// Makes a form, adds it to the host and grants it full access, which a test may narrow afterwards.
// The table is named after the form, "tblFormSalesNote" for "FormSalesNote"; an empty master
// leaves the form at the top of its chain.
EditedForm* tst_NKRecordEditing::addForm(const QString& name, int type, const QString& master)
{
    _forms.push_back(std::make_unique<EditedForm>(name, type, "tbl" + name, master));
    EditedForm* form = _forms.back().get();
    _host->addComponent(form);
    _host->setAccessList(name, NKTestMainWindow::fullAccess());
    return form;
}

void tst_NKRecordEditing::init()
{
    _host = std::make_unique<NKTestMainWindow>();
    // With this user type the writeRead flag of a form counts, which the test of new records
    // relies on.
    _host->setUserType(2);
    _boxes = std::make_unique<NKTestMessageBoxes>();
    _note = addForm("FormSalesNote", NKComponentBase::Register);
    _lines = addForm("FormSalesNoteLine", NKComponentBase::Detail, "FormSalesNote");
    _batches = addForm("FormSalesNoteLineBatch", NKComponentBase::Detail, "FormSalesNoteLine");
    // Each detail starts with one row and in Editing, so a test can see whether a deletion emptied
    // it and changed its action, or left both alone.
    for (EditedForm* detail : {_lines, _batches}) {
        detail->componentObjectModel()->appendRow(new QStandardItem("1"));
        detail->setCurrentAction(NKComponentBase::Editing);
    }
}

// The forms go first, while the host they were added to still exists.
void tst_NKRecordEditing::cleanup()
{
    _forms.clear();
    _boxes.reset();
    _host.reset();
}

void tst_NKRecordEditing::deleteAsksForTheRecordsTheUserMayDelete_data()
{
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QList<QList<int>>>("modifiers");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QStringList>("saved");
    // The two lists differ only at position 1: with 2 there the record can be deleted, with 0 it
    // is treated as read-only.
    const QList<int> writable = {1, 2, 1, 2, 0, 0};
    const QList<int> readOnly = {1, 0, 1, 2, 0, 0};
    QTest::newRow("one") << QStringList{"7"} << QList<QList<int>>{writable}
                         << "Está seguro que desea eliminar el registro ?" << QStringList{"7:D"};
    // Of 7, 8 and 9 only 8 is read-only: the question counts 2 records and names 8, and the save
    // still holds its row, but without the "D".
    QTest::newRow("three, one read-only")
        << QStringList{"7", "8", "9"} << QList<QList<int>>{writable, readOnly, writable}
        << "Está seguro que desea eliminar 2 registros ?\n\n* Los siguientes registros son de "
           "solo lectura por lo que no se eliminarán :\n  8"
        << QStringList{"7:D", "8:", "9:D"};
    // Key 8 has no list of its own here, and still counts as one that may be deleted.
    QTest::newRow("missing modifiers take the defaults")
        << QStringList{"7", "8"} << QList<QList<int>>{writable}
        << "Está seguro que desea eliminar 2 registros ?" << QStringList{"7:D", "8:D"};
}

void tst_NKRecordEditing::deleteAsksForTheRecordsTheUserMayDelete()
{
    QFETCH(QStringList, keys);
    QFETCH(QList<QList<int>>, modifiers);
    QFETCH(QString, question);
    QFETCH(QStringList, saved);
    _boxes->answer(QMessageBox::Ok);

    _note->deleteSetup(keys, modifiers, true);
    QCOMPARE(_boxes->shown().size(), 1);
    QCOMPARE(_boxes->shown().first().text, question);
    QCOMPARE(_boxes->shown().first().title, _note->title());
    QCOMPARE(_boxes->shown().first().buttons, QMessageBox::Ok | QMessageBox::Cancel);
    QCOMPARE(_note->saves, QList<QStringList>{saved});
    // The action passes down from the note to its lines, and the rows are cleared down to the
    // batches, two levels below.
    QCOMPARE(_note->componentCurrentAction(), int(NKComponentBase::Deleting));
    QCOMPARE(_lines->componentCurrentAction(), int(NKComponentBase::Deleting));
    // The details' lines go with their records.
    QCOMPARE(_lines->componentObjectModel()->rowCount(), 0);
    QCOMPARE(_batches->componentObjectModel()->rowCount(), 0);
    QCOMPARE(_note->componentState(), int(NKComponentBase::Ready));
    const QStandardItem* header = _note->componentObjectModel()->verticalHeaderItem(0);
    // Header 0 belongs to the first key, whose modifiers reach the header from
    // VerticalModifierRole on: position 3 of either list is 2.
    QCOMPARE(header->data(NKItemRoles::VerticalModifierRole + 3).toInt(), 2);

    // Without asking, the deletion goes at once.
    _note->deleteSetup(keys, modifiers, false);
    // The count stays at 1, so no second question was shown, while a second save was made.
    QCOMPARE(_boxes->shown().size(), 1);
    QCOMPARE(_note->saves.size(), 2);
}

void tst_NKRecordEditing::deleteOfReadOnlyRecordsOnlyWarns()
{
    _boxes->answer(QMessageBox::Cancel);
    // Both records have 0 at position 1, so nothing is left to delete.
    _note->deleteSetup({"7", "8"}, {{1, 0, 1, 2, 0, 0}, {1, 0, 1, 2, 0, 0}}, true);
    QCOMPARE(_boxes->shown().size(), 1);
    // The text begins with the blank lines that otherwise part the note from the question, as
    // there is no question. Cancel is the only button for the same reason.
    QCOMPARE(_boxes->shown().first().text,
             QStringLiteral("\n\n* Los registros seleccionados son de solo lectura por lo que no "
                            "se eliminarán :\n  7, 8"));
    QCOMPARE(_boxes->shown().first().buttons, QMessageBox::StandardButtons(QMessageBox::Cancel));
    QVERIFY(_note->saves.isEmpty());
    // Unlike a declined deletion, this one leaves the requested keys in the form, without a state,
    // while the lines keep their row.
    QCOMPARE(_note->rows(), (QStringList{"7:", "8:"}));
    QCOMPARE(_lines->componentObjectModel()->rowCount(), 1);
    QCOMPARE(_note->componentState(), int(NKComponentBase::Ready));
}

void tst_NKRecordEditing::declinedDeleteLeavesTheFormAsItWas()
{
    NKComponentCommandBar bar;
    _note->setCommandBar(&bar);
    QStandardItemModel* model = _note->componentObjectModel();
    // Gives the form something to lose: a second column, a row state and a header modifier, each
    // checked again after the question is declined.
    model->appendRow({new QStandardItem("12"), new QStandardItem("Factura")});
    model->item(0, 0)->setData("E", NKItemRoles::RowStateRole);
    auto* header = new QStandardItem;
    header->setData(4, NKItemRoles::VerticalModifierRole + 4);
    model->setVerticalHeaderItem(0, header);
    _note->setCurrentAction(NKComponentBase::Editing);
    _boxes->answer(QMessageBox::Cancel);

    // With no modifiers at all both records may be deleted, so a real question is shown and it is
    // the answer that stops the deletion.
    _note->deleteSetup({"7", "8"}, {}, true);
    QCOMPARE(_boxes->shown().size(), 1);
    QVERIFY(_note->saves.isEmpty());
    QVERIFY(_host->sentRequests().isEmpty());
    // The record shown before is back, not the keys 7 and 8, and the actions of the note and its
    // lines are again Editing.
    QCOMPARE(_note->rows(), QStringList{"12:E"});
    QCOMPARE(model->item(0, 1)->text(), QStringLiteral("Factura"));
    QCOMPARE(model->verticalHeaderItem(0)->data(NKItemRoles::VerticalModifierRole + 4).toInt(), 4);
    QCOMPARE(_note->componentCurrentAction(), int(NKComponentBase::Editing));
    QCOMPARE(_lines->componentCurrentAction(), int(NKComponentBase::Editing));
    QCOMPARE(_lines->componentObjectModel()->rowCount(), 1);
    QCOMPARE(_note->componentState(), int(NKComponentBase::Ready));
    QCOMPARE(bar.lblState->text(), QStringLiteral("Listo"));
}

void tst_NKRecordEditing::deleteOfDetailRowsKeepsTheKeyAsValue()
{
    _lines->deleteSetup({"31"}, {{1, 2, 1, 2, 0, 0}}, false);
    QCOMPARE(_lines->saves, QList<QStringList>{{"31:D"}});
    // The key must not show up as display text in a detail; "31" above was read from ValueRole.
    QVERIFY(_lines->componentObjectModel()->item(0, 0)->text().isEmpty());
}

void tst_NKRecordEditing::serverMarksReachTheRecordShown()
{
    NKComponentFunctionPanel panel;
    NKComponentCommandBar bar;
    _note->setFunctionPanel(&panel);
    _note->setCommandBar(&bar);
    QSignalSpy annulClicks(&panel, &NKComponentFunctionPanel::disableClicked);
    QSignalSpy hideClicks(&panel, &NKComponentFunctionPanel::hideClicked);
    _note->componentObjectModel()->appendRow(new QStandardItem("12"));

    // Record 12 is shown, so marks meant for 13 must change nothing. The QVERIFY also catches a
    // renamed method, for which invokeMethod returns false.
    QVERIFY(QMetaObject::invokeMethod(_note, "checkDisableButton", Q_ARG(QString, "13")));
    QVERIFY(QMetaObject::invokeMethod(_note, "checkHiddenButton", Q_ARG(bool, true),
                                      Q_ARG(QString, "13")));
    QVERIFY(!panel.buttonChecked(NKComponentFunctionPanel::DisableButton));
    QVERIFY(!panel.buttonChecked(NKComponentFunctionPanel::HideButton));
    QVERIFY(bar.pbtAccept->isEnabled());

    QVERIFY(QMetaObject::invokeMethod(_note, "checkDisableButton", Q_ARG(QString, "12")));
    QVERIFY(QMetaObject::invokeMethod(_note, "checkHiddenButton", Q_ARG(bool, true),
                                      Q_ARG(QString, "12")));
    QVERIFY(panel.buttonChecked(NKComponentFunctionPanel::DisableButton));
    QVERIFY(panel.buttonChecked(NKComponentFunctionPanel::HideButton));
    // Once the marks for the record shown arrive, its accept button is disabled too.
    QVERIFY(!bar.pbtAccept->isEnabled());
    QVERIFY(QMetaObject::invokeMethod(_note, "checkHiddenButton", Q_ARG(bool, false),
                                      Q_ARG(QString, "12")));
    QVERIFY(!panel.buttonChecked(NKComponentFunctionPanel::HideButton));
    // Marks are no clicks: no command runs.
    QCOMPARE(annulClicks.size(), 0);
    QCOMPARE(hideClicks.size(), 0);
}

// The first row meets every condition; each later row breaks just one, so a failure points at the
// condition concerned.
void tst_NKRecordEditing::newRecordAfterASaveOnlyWhereTheUserMayAdd_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("add");
    QTest::addColumn<bool>("writeRead");
    QTest::addColumn<bool>("started");
    QTest::newRow("may add") << int(NKComponentBase::Register) << "1" << true << true;
    QTest::newRow("no add right") << int(NKComponentBase::Register) << "0" << true << false;
    QTest::newRow("configuration") << int(NKComponentBase::Config) << "1" << true << false;
    QTest::newRow("form only read") << int(NKComponentBase::Register) << "1" << false << false;
}

void tst_NKRecordEditing::newRecordAfterASaveOnlyWhereTheUserMayAdd()
{
    QFETCH(int, type);
    QFETCH(QString, add);
    QFETCH(bool, writeRead);
    QFETCH(bool, started);
    EditedForm* form = addForm("FormPlace", type);
    QStringList access = NKTestMainWindow::fullAccess();
    // Position 3 of the access list holds the right to add; the other entries stay as full access
    // gives them.
    access[3] = add;
    _host->setAccessList("FormPlace", access);
    // A user of type 2 writes only where the form allows it.
    form->writeRead = writeRead;

    QVERIFY(QMetaObject::invokeMethod(form, "chooseAddOrEdit"));
    // One entry of true means a single start, asked to clear the form; an empty list means none.
    QCOMPARE(form->addSetups, started ? QList<bool>{true} : QList<bool>());
}

void tst_NKRecordEditing::cancelClosesTheWindow()
{
    QWidget window;
    _note->setParent(&window);
    window.show();
    // Giving a widget a parent hides it, so it has to be shown again.
    _note->show();
    QVERIFY(QMetaObject::invokeMethod(_note, "cancelForm"));
    QVERIFY(!window.isVisible());
    // The form is owned by _forms. Left as a child, it would be deleted by the window at the end
    // of the test and then a second time in cleanup.
    _note->setParent(nullptr);

    // Without a parent the form is its own window, so cancelling hides the form itself.
    _note->show();
    QVERIFY(QMetaObject::invokeMethod(_note, "cancelForm"));
    QVERIFY(!_note->isVisible());
}

QTEST_MAIN(tst_NKRecordEditing)
#include "tst_nkrecordediting.moc"
