/*
 * Feeds XML replies to a form's reply interpreter and checks what they leave in the form's two
 * models, its state, the log and the signals sent. Every test starts with a new main window
 * holding one Register form; some add a detail grid, a listener or a parent. Tests of later
 * replies first apply the recorded metadata, which defines seven columns, and usually a browse
 * answer with the keys 12, 7 and 31, because a browse answer that comes before the metadata fills
 * nothing. Replies are recordings, sometimes altered by text replacement, or come from small
 * builders. The tests on ordering and waiting run their code from timers or slots while a reply is
 * still being applied, so the interpreter is entered again in the middle of its work.
 */
#include "DKDetailView.h"
#include "NKComponentCommandBar.h"
#include "NKComponentProcessAction.h"
#include "NKItemRoles.h"
#include "NKTestComponent.h"
#include "NKTestMainWindow.h"
#include "NKTestReplies.h"
#include "QKSortFilterProxyModel.h"

#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

using NKTestReplies::recorded;

// A short reply of one kind, with its children written out.
QString reply(const QString& kind, const QString& children)
{
    // The two-argument arg() replaces both markers in a single pass, so a percent sign followed by
    // a digit inside children stays as it is. The object name is FormPerson whichever form the
    // reply is handed to; changedModifiers() gives it to a form of another name.
    return QStringLiteral("<?xml version=\"1.0\"?><ActionRequest ObjectType=\"Component\" "
                          "ObjectName=\"FormPerson\"><%1>%2</%1></ActionRequest>")
        .arg(kind, children);
}

// A browse answer of rows records, shown as "<label> <number>".
QString records(int rows, const QString& label)
{
    // Stats holds the total, inserts, deletes, edits and visible records in that order, so the one
    // argument fills both the first and the last number.
    QString children = QStringLiteral("<Status>1</Status><Stats>%1,0,0,0,%1</Stats>").arg(rows);
    for (int row = 1; row <= rows; ++row) {
        // The seven cells end with a separator so that the six modifiers can follow directly. Row
        // 2 labelled "first" becomes 2|first 2|3|||1|0| and then 1|1|1|1|0|0. The same text serves
        // as value and as display.
        const QString values = QStringLiteral("%1|%2 %1|3|||1|0|").arg(row).arg(label);
        children += "<Row>" + values + "1|1|1|1|0|0</Row><RowDisp>" + values
            + "1|1|1|1|0|0</RowDisp>";
    }
    return reply("FillSetModel", children);
}

// Columns a grid shows of other forms, inserted as form construction does.
void addLocalColumns(QStandardItemModel* model, const QList<int>& columns)
{
    // Columns must be given in ascending order, as each insertion moves those after it. With {1,
    // 2} the two local columns end up side by side and the server's column 1 moves to 3; with {2,
    // 1} the column inserted first would be pushed on to 3.
    for (int column : columns) {
        // The insertion comes before the header is set; otherwise the new header would replace
        // that of the server field standing in this place.
        model->insertColumn(column);
        auto* header = new QStandardItem("Local");
        header->setData("1", NKItemRoles::LocalColumnRole);
        model->setHorizontalHeaderItem(column, header);
    }
}

// A browse answer of one record after prologue (a declaration, a byte
// order mark): its seven values and their displays, each followed by the
// six modifiers.
QString oneRecord(const QString& prologue, const QString& values, const QString& displays)
{
    // The call to arg() binds tighter than the plus, so the prologue is not searched for markers.
    // Both texts are filled in together, which lets cells such as %%% pass unchanged. The builder
    // adds no declaration of its own, so an empty prologue gives a document that starts at its
    // root element.
    return prologue + QStringLiteral(
        "<ActionRequest ObjectType=\"Component\" ObjectName=\"FormPerson\"><FillSetModel>"
        "<Status>1</Status><Stats>1,0,0,0,1</Stats><Row>%1|1|1|1|1|0|0</Row>"
        "<RowDisp>%2|1|1|1|1|0|0</RowDisp></FillSetModel></ActionRequest>").arg(values, displays);
}

// An item without a foreground yields a default brush, whose colour is black. Comparing with black
// therefore also covers cells that were given no colour.
QColor foreground(const QStandardItem* item)
{
    return item->data(Qt::ForegroundRole).value<QBrush>().color();
}

// QIcon has no equality operator, so icons are compared by cache key: copies of one icon share it,
// and a null icon gives the same key as QIcon().
qint64 cacheKey(const QStandardItem* item)
{
    return item->icon().cacheKey();
}

} // namespace

// The reply interpreter: each kind of server reply, from recorded documents,
// applied to a form's models; what it does with replies it cannot use.
class tst_NKComponentProcessAction : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init() and cleanup() around each test function and around each data row of it,
    // so rows do not see one another's models, log or user type.
    void init();
    void cleanup();

    void metadataDefinesTheColumns();
    void browsedRecordsFillTheSet();
    void browsedRecordsAreDecorated();
    // A slot ending in _data fills the table for the slot of the same name without the suffix,
    // which then runs once for each row.
    void packCount_data();
    void packCount();
    void unchangedSetIsKept();
    void detailRows_data();
    void detailRows();
    void readOnlyColumnsArriveDisabled();
    void appendedRecords_data();
    void appendedRecords();
    void editedRecords();
    void editedDetailLinesKeepTheirColumns_data();
    void editedDetailLinesKeepTheirColumns();
    void deletedRecords();
    void changedModifiers_data();
    void changedModifiers();
    void customAnswers_data();
    void customAnswers();
    void saveAnswers_data();
    void saveAnswers();
    void foreignKeyAnswerReachesTheForm();
    void formatting_data();
    void formatting();
    void recordModifiersDecorateTheKey_data();
    void recordModifiersDecorateTheKey();
    void booleanCellsFollowTheirValue();
    void booleanCellsFollowTheirColumns();
    void unusableReplies_data();
    void unusableReplies();
    void repliesBeforeTheMetadata();
    void repliesApplyInTheOrderTheyCame();
    void recordOpenedDuringTheAftermathOfASave();
    void formGoneWhileRowsAreRead();
    void waitDuringTheRecords_data();
    void waitDuringTheRecords();
    void waitForAReadyFormDuringTheRecords();
    void cellsReadAsTheyTravel_data();
    void cellsReadAsTheyTravel();
    void longRepliesReadWhole();

private:
    NKTestComponent* addForm(const QString& name, int type);
    void define(NKTestComponent* form);
    // These three accessors look at _form only. Tests that add a form of their own must fetch its
    // models and interpreter from that form.
    QStandardItemModel* set() const { return _form->componentSetModel(); }
    QStandardItemModel* object() const { return _form->componentObjectModel(); }
    NKComponentProcessAction* interpreter() const { return _form->processAction(); }

    // The one object the fixture owns. Forms are created through it, and cleanup() releases
    // nothing else.
    std::unique_ptr<NKTestMainWindow> _host;
    // Borrowed, not owned. init() sets it anew before each run and cleanup() does not clear it, so
    // nothing may use it between runs.
    NKTestComponent* _form = nullptr;
};

void tst_NKComponentProcessAction::init()
{
    _host = std::make_unique<NKTestMainWindow>();
    // Needs the host, since addForm() creates the form through it.
    _form = addForm("FormPerson", NKComponentBase::Register);
}

void tst_NKComponentProcessAction::cleanup()
{
    // Qt Test calls this even when a check has failed and left the test early, so the window does
    // not live on into the next run.
    _host.reset();
}

NKTestComponent* tst_NKComponentProcessAction::addForm(const QString& name, int type)
{
    // The table is the same for every form made here. A test that needs another table or a master
    // form calls the host directly, as saveAnswers() does.
    return _host->addTestComponent(name, type, "agnPerson");
}

void tst_NKComponentProcessAction::define(NKTestComponent* form)
{
    form->processXMLRequest(recorded("metadata"), QString());
    // The form becomes defined only once the event loop has turned, so the check has to spin it.
    // On a timeout the macro leaves this helper but not the test that called it, which then goes
    // on with an undefined form and usually reports further failures.
    QTRY_VERIFY(form->isDefined());
}

void tst_NKComponentProcessAction::metadataDefinesTheColumns()
{
    // A row from before, to show that the metadata empties the object model as well as redefining
    // its columns.
    object()->appendRow(new QStandardItem("old"));
    // The spy has to exist before the reply is handed over, because the status text checked below
    // is the first one sent.
    QSignalSpy states(_form, &NKComponentBase::changeStatusBarText);
    _form->processXMLRequest(recorded("metadata"), QString());

    // The form becomes defined in a later turn of the event loop.
    QVERIFY(!_form->isDefined());
    QTRY_VERIFY(_form->isDefined());
    QCOMPARE(_form->componentState(), int(NKComponentBase::Ready));
    QCOMPARE(states.first().first().toString(),
             QStringLiteral("Procesando evento del componente 'FormPerson title' ..."));

    // Both models must come out alike: no rows, seven columns, the same names and the same header
    // data, with the field's attributes stored under roles of the header item.
    for (QStandardItemModel* model : {set(), object()}) {
        QCOMPARE(model->rowCount(), 0);
        QCOMPARE(model->columnCount(), 7);
        QCOMPARE(model->property("ComponentName").toString(), QStringLiteral("FormPerson"));
        QCOMPARE(model->property("TableName").toString(), QStringLiteral("agnPerson"));
        QCOMPARE(model->property("LabelField").toString(), QStringLiteral("fldName"));
        const QStandardItem* name = model->horizontalHeaderItem(1);
        QCOMPARE(name->text(), QStringLiteral("Nombre"));
        QCOMPARE(name->toolTip(), QStringLiteral("Nombre completo"));
        QCOMPARE(name->data(NKItemRoles::FieldNameRole).toString(), QStringLiteral("fldName"));
        QCOMPARE(name->data(NKItemRoles::NullRole).toString(), QStringLiteral("FALSE"));
        QCOMPARE(name->data(NKItemRoles::TypeRole).toString(), QStringLiteral("VARCHAR"));
        QCOMPARE(name->data(NKItemRoles::TypeModifierRole).toString(), QStringLiteral("60"));
        QCOMPARE(name->data(NKItemRoles::DefaultRole).toString(), QStringLiteral("''''''"));
        QCOMPARE(name->data(NKItemRoles::RegExpRole).toString(), QStringLiteral("[A-Za-z ]*"));
        QCOMPARE(name->data(NKItemRoles::FormatRole).toInt(), 3);
        QCOMPARE(name->textAlignment(), Qt::Alignment(Qt::AlignLeft));
    }
    // A QStandardItem can belong to one model only, so each model needs header items of its own,
    // even though their contents are equal.
    QVERIFY(set()->horizontalHeaderItem(0) != object()->horizontalHeaderItem(0));
    QCOMPARE(set()->property("AlternativeKey").toString(), QStringLiteral("fldCode"));
    QCOMPARE(_form->totalRecords(), qint64(3));
    QCOMPARE(_form->inserts(), qint64(5));
    QCOMPARE(_form->deletes(), qint64(2));
    QCOMPARE(_form->edits(), qint64(7));
    QCOMPARE(_form->visibles(), qint64(3));
    // The counts belong to the set alone. The object model must not get the property at all, not
    // even with an empty value.
    QVERIFY(!object()->property("TotalRecords").isValid());
}

void tst_NKComponentProcessAction::browsedRecordsFillTheSet()
{
    define(_form);
    set()->appendRow(new QStandardItem("stale"));
    // The spies are set up after the metadata, so they count only what the browse answer causes.
    QSignalSpy invalidated(interpreter(), &NKComponentProcessAction::invalidateView);
    QSignalSpy filled(interpreter(), &NKComponentProcessAction::fillModelRequested);
    QSignalSpy arrived(_form, &NKComponentBase::dataArrived);

    _form->processXMLRequest(recorded("browse"), QString());

    // Three rows and not four: the answer replaces the contents of the set, including the stale
    // row, instead of adding to them.
    QCOMPARE(set()->rowCount(), 3);
    QCOMPARE(object()->rowCount(), 0);
    // One invalidation for the whole answer, not one for each record.
    QCOMPARE(invalidated.count(), 1);
    const QStandardItem* key = set()->item(0, 0);
    // The key is held twice: as the text that was sent under ValueRole, and as a 64-bit number for
    // display.
    QCOMPARE(key->data(NKItemRoles::ValueRole).toString(), QStringLiteral("12"));
    QCOMPARE(key->data(Qt::DisplayRole), QVariant(qint64(12)));
    QCOMPARE(key->sizeHint().height(), 15);
    QCOMPARE(set()->item(0, 1)->text(), QStringLiteral("Ana O'Brien"));
    // A foreign key keeps the two texts apart: the value is the key 3 taken from Row, the text is
    // the name Chile taken from RowDisp.
    QCOMPARE(set()->item(0, 2)->data(NKItemRoles::ValueRole).toString(), QStringLiteral("3"));
    QCOMPARE(set()->item(0, 2)->text(), QStringLiteral("Chile"));
    // Base64 text arrives decoded, both its value and its display.
    QCOMPARE(set()->item(0, 4)->data(NKItemRoles::ValueRole).toString(),
             QStringLiteral("Cliente desde 1999\nPrefiere el correo"));
    QCOMPARE(set()->item(2, 4)->text(), QStringLiteral("Ñandú & compañía <SA>"));
    // The key cell holds each of the six modifiers under a role of its own, ModifierRole plus its
    // position. Row 1 is record 7, whose first modifier 0 marks it as annulled.
    const QStringList modifiers = {"0", "1", "1", "1", "0", "0"};
    for (int modifier = 0; modifier < 6; ++modifier)
        QCOMPARE(set()->item(1, 0)->data(NKItemRoles::ModifierRole + modifier).toString(),
                 modifiers.at(modifier));

    // The numbers of the answer's Stats are also kept as properties of the set, next to the pack
    // and the count of loaded records.
    QCOMPARE(set()->property("TotalRecords").toString(), QStringLiteral("3"));
    QCOMPARE(set()->property("Inserts").toString(), QStringLiteral("5"));
    QCOMPARE(set()->property("Visibles").toString(), QStringLiteral("3"));
    QCOMPARE(set()->property("Pack").toString(), QStringLiteral("1"));
    QCOMPARE(set()->property("LoadedRecords").toString(), QStringLiteral("3"));
    QVERIFY(_form->dataReceived());
    QCOMPARE(arrived.count(), 1);
    QCOMPARE(_form->componentState(), int(NKComponentBase::Ready));
    QCOMPARE(_host->logEntries().last(),
             qMakePair(QStringLiteral("Se cargaron 3 registros del componente 'FormPerson title'"),
                       int(NKComponentBase::OkMessage)));
    // The foreign lists are refilled in a later turn of the event loop.
    QCOMPARE(filled.count(), 1);
    QCOMPARE(filled.first().at(0).toBool(), true);
    QCOMPARE(filled.first().at(1).toString(), QStringLiteral("FormInvoice"));
    // The search model must follow the set and hold the same three records.
    QCOMPARE(_form->componentSearchModel()->rowCount(), 3);
}

void tst_NKComponentProcessAction::browsedRecordsAreDecorated()
{
    // Set before any record arrives, since the user type takes part in the decoration: type 3
    // turns records read-only in recordModifiersDecorateTheKey(), and type 2 hides one in
    // appendedRecords().
    _host->setUserType(1);
    define(_form);
    _form->processXMLRequest(recorded("browse"), QString());
    NKComponentProcessAction* reader = interpreter();

    // Record 12 has no remarks; 7 is annulled; 31 waits for authorisation.
    QCOMPARE(cacheKey(set()->item(0, 0)),
             reader->recordIcon(NKComponentProcessAction::OkIcon).cacheKey());
    QCOMPARE(set()->item(0, 0)->toolTip(), QStringLiteral("Registro sin observaciones"));
    QCOMPARE(cacheKey(set()->item(1, 0)),
             reader->recordIcon(NKComponentProcessAction::DisableIcon).cacheKey());
    // The grey of an annulled record takes the place of the colour its column's format would give.
    QCOMPARE(foreground(set()->item(1, 0)), QColor(190, 190, 210));
    QCOMPARE(cacheKey(set()->item(2, 0)),
             reader->recordIcon(NKComponentProcessAction::AuthorizeIcon).cacheKey());
    QCOMPARE(set()->item(2, 0)->toolTip(), QStringLiteral("Registro pendiente de autorización"));

    // Other columns by their format.
    QCOMPARE(foreground(set()->item(0, 1)), QColor(50, 55, 95));
    QCOMPARE(foreground(set()->item(0, 2)), QColor(104, 72, 101));
    QCOMPARE(set()->item(0, 3)->textAlignment(), Qt::Alignment(Qt::AlignCenter));
    // A flag is shown by its icon alone: the text is emptied while the icon tells 1 (accept) from
    // 0 (cancel).
    QCOMPARE(set()->item(0, 5)->text(), QString());
    QCOMPARE(cacheKey(set()->item(0, 5)),
             reader->recordIcon(NKComponentProcessAction::AcceptIcon).cacheKey());
    QCOMPARE(cacheKey(set()->item(1, 5)),
             reader->recordIcon(NKComponentProcessAction::CancelIcon).cacheKey());
    // The percent format adds a space and the sign to the text that arrived, so 10.00 is shown as
    // 10.00 %, with its decimals kept.
    QCOMPARE(set()->item(0, 6)->text(), QStringLiteral("10.00 %"));
    QCOMPARE(set()->item(2, 6)->text(), QStringLiteral("5.50 %"));
    QCOMPARE(set()->item(0, 6)->textAlignment(), Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
}

void tst_NKComponentProcessAction::packCount_data()
{
    QTest::addColumn<QVariant>("packMaxCount");
    QTest::addColumn<QString>("visibles");
    QTest::addColumn<QString>("packs");
    // A size of -1 puts everything into one pack, however many records are visible.
    QTest::newRow("all in one") << QVariant("-1") << "250" << "1";
    // A started pack counts as a whole one: 250 records in packs of 100 make two full packs and
    // one of 50, hence 3.
    QTest::newRow("last pack part full") << QVariant("100") << "250" << "3";
    // The boundary of the rounding: 300 records fill exactly 3 packs, and no empty fourth may be
    // added.
    QTest::newRow("packs full") << QVariant("100") << "300" << "3";
    QTest::newRow("no records") << QVariant("100") << "0" << "0";
    // Setting a dynamic property to an invalid QVariant removes it, so this row stands for a set
    // without any pack size.
    QTest::newRow("no pack size") << QVariant() << "250" << "1";
    // Zero cannot serve as a divisor; it is treated like a size that was not given, with one pack
    // as the result.
    QTest::newRow("pack size zero") << QVariant("0") << "250" << "1";
}

void tst_NKComponentProcessAction::packCount()
{
    QFETCH(QVariant, packMaxCount);
    QFETCH(QString, visibles);
    // The metadata comes first, then the pack size, then the answer, so that the size is in place
    // when the packs are counted.
    define(_form);
    set()->setProperty("PackMaxCount", packMaxCount);
    QString browse = recorded("browse");
    // Only the fifth number, the visible records, is changed, while the answer still carries three
    // rows: the packs follow from Stats and not from the rows. The replacement needs the exact
    // text of the recording; if that changes, nothing is replaced and the count stays at 3.
    browse.replace("<Stats>3,5,2,7,3</Stats>", "<Stats>3,5,2,7," + visibles + "</Stats>");
    _form->processXMLRequest(browse, QString());
    QTEST(set()->property("TotalPacks").toString(), "packs");
}

void tst_NKComponentProcessAction::unchangedSetIsKept()
{
    define(_form);
    _form->processXMLRequest(recorded("browse"), QString());
    // Created after the first browse answer, so both counts below belong to the second reply
    // alone.
    QSignalSpy requested(interpreter(), &NKComponentProcessAction::componentDataRequested);
    QSignalSpy invalidated(interpreter(), &NKComponentProcessAction::invalidateView);

    _form->processXMLRequest(recorded("browse-unchanged"), QString());
    QCOMPARE(set()->rowCount(), 3);
    QCOMPARE(set()->item(0, 1)->text(), QStringLiteral("Ana O'Brien"));
    // A reply that reports no change still has to send the data request once, so the form can go
    // on, but it must not invalidate the view.
    QCOMPARE(requested.count(), 1);
    QCOMPARE(invalidated.count(), 0);
    QCOMPARE(_form->componentState(), int(NKComponentBase::Ready));
}

void tst_NKComponentProcessAction::detailRows_data()
{
    QTest::addColumn<bool>("fillSetModel");
    QTest::addColumn<QList<int>>("localColumns");
    QTest::newRow("grid rows") << false << QList<int>();
    QTest::newRow("set rows") << true << QList<int>();
    // Local columns at 1 and 2 push the server's fields from 1 onwards two places to the right.
    QTest::newRow("two columns of the form's own") << false << QList<int>{1, 2};
}

void tst_NKComponentProcessAction::detailRows()
{
    QFETCH(bool, fillSetModel);
    QFETCH(QList<int>, localColumns);
    NKTestComponent* lines = addForm("FormPersonLines", NKComponentBase::Detail);
    define(lines);
    QStandardItemModel* objectModel = lines->componentObjectModel();
    // Added after define(), because the metadata lays out the columns anew, and before the rows
    // arrive, because the rows have to skip them.
    addLocalColumns(objectModel, localColumns);
    // This line tells the two targets apart: it must vanish when the rows go to the grid, and stay
    // when they go to the set.
    objectModel->appendRow(new QStandardItem("old line"));
    QString browse = recorded("browse");
    // The flag in the answer chooses the model to fill: 1, as recorded, means the set, and 0 means
    // the object model, which is the grid of a detail form.
    if (!fillSetModel)
        browse.replace("<FillSetModel>1</FillSetModel>", "<FillSetModel>0</FillSetModel>");

    lines->processXMLRequest(browse, QString());
    QStandardItemModel* rows = fillSetModel ? lines->componentSetModel() : objectModel;
    QStandardItemModel* other = fillSetModel ? objectModel : lines->componentSetModel();
    QCOMPARE(rows->rowCount(), 3);
    // The other model is left alone: the grid keeps its one old line, and the set stays empty.
    QCOMPARE(other->rowCount(), fillSetModel ? 1 : 0);
    // The modifiers travel in the rows' vertical headers.
    QCOMPARE(rows->verticalHeaderItem(1)->data(NKItemRoles::VerticalModifierRole).toString(),
             QStringLiteral("0"));
    // In a detail form the key cell carries no modifiers, unlike the key cell of a Register form's
    // set.
    QVERIFY(!rows->item(1, 0)->data(NKItemRoles::ModifierRole).isValid());
    // A grid key is not decorated by its modifiers.
    QVERIFY(rows->item(1, 0)->icon().isNull());

    // A server column c is found at c + shift, since the local columns stand before all the fields
    // checked below. With two of them the name moves from 1 to 3 and the country from 2 to 4.
    const int shift = localColumns.size();
    // Local columns get neither a value nor a text from the answer; a value here would mean that
    // the cells were filled by position alone.
    for (int column : localColumns) {
        QVERIFY(!rows->item(0, column)->data(NKItemRoles::ValueRole).isValid());
        QVERIFY(rows->item(0, column)->text().isEmpty());
    }
    QCOMPARE(rows->item(0, 1 + shift)->text(), QStringLiteral("Ana O'Brien"));
    QCOMPARE(rows->item(0, 2 + shift)->data(NKItemRoles::ValueRole).toString(),
             QStringLiteral("3"));
    QCOMPARE(rows->item(0, 2 + shift)->text(), QStringLiteral("Chile"));
    // The answer may not add columns: seven from the server plus the form's own, so nine in the
    // last data row.
    QCOMPARE(rows->columnCount(), 7 + shift);
}

void tst_NKComponentProcessAction::readOnlyColumnsArriveDisabled()
{
    NKTestComponent* lines = addForm("FormPersonLines", NKComponentBase::Detail);
    lines->setDetailView(new DKDetailView(lines));
    // The second entry lists the fields that must come out disabled. The checks below expect them
    // in columns 1 and 6. The list is set before the rows arrive, because the cells are examined
    // as the answer left them.
    _host->setAccessList("FormPersonLines", {"ModuleAgenda", "fldName,fldDiscount"});
    define(lines);
    QString browse = recorded("browse");
    browse.replace("<FillSetModel>1</FillSetModel>", "<FillSetModel>0</FillSetModel>");
    lines->processXMLRequest(browse, QString());

    QStandardItemModel* rows = lines->componentObjectModel();
    QVERIFY(rows->item(0, 0)->isEnabled());
    // Disabled cells are looked for in the first and in the last row, so that marking only one row
    // would not pass. Columns 0 and 2, which the list does not name, stay enabled.
    QVERIFY(!rows->item(0, 1)->isEnabled());
    QVERIFY(rows->item(0, 2)->isEnabled());
    QVERIFY(!rows->item(2, 6)->isEnabled());
}

void tst_NKComponentProcessAction::appendedRecords_data()
{
    QTest::addColumn<int>("userType");
    QTest::addColumn<int>("shown");
    QTest::newRow("every record") << 1 << 2;
    // The same reply of two records, of which a user of type 2 gets to see one.
    QTest::newRow("a record hidden from the user") << 2 << 1;
}

void tst_NKComponentProcessAction::appendedRecords()
{
    QFETCH(int, userType);
    QFETCH(int, shown);
    _host->setUserType(userType);
    auto* form = addForm("FormPersonAppend", NKComponentBase::Register);
    define(form);
    form->processXMLRequest(recorded("browse"), QString());
    QStandardItemModel* records = form->componentSetModel();
    int appended = 0;
    // Adds one for each signal whose list holds exactly seven items, one per column. A list of
    // another length adds nothing, and the total then falls short of the expected number.
    connect(form->processAction(), &NKComponentProcessAction::appendRecordRequested, this,
            [&appended](const QList<QStandardItem*>& items) { appended += items.size() == 7; });
    QSignalSpy rowsAppended(form->processAction(), &NKComponentProcessAction::rowAppended);

    form->processXMLRequest(recorded("append"), QString());
    QCOMPARE(records->rowCount(), 3 + shown);
    QCOMPARE(appended, shown);
    // rowAppended goes out once for the reply, even when it brings two visible records, while
    // appendRecordRequested goes out for each record shown.
    QCOMPARE(rowsAppended.count(), 1);
    // The browse answer filled rows 0 to 2, so row 3 is the first appended record.
    const QStandardItem* key = records->item(3, 0);
    QCOMPARE(key->data(NKItemRoles::ValueRole).toString(), QStringLiteral("40"));
    QCOMPARE(key->data(Qt::DisplayRole), QVariant(qint64(40)));
    QCOMPARE(records->item(3, 2)->text(), QStringLiteral("Chile"));
    QCOMPARE(records->item(3, 4)->text(), QStringLiteral("Nueva"));
    QCOMPARE(key->data(NKItemRoles::ModifierRole + 3).toString(), QStringLiteral("1"));
    // Points at the last row that is really shown: row 4 when both records are visible, row 3 when
    // one is hidden.
    QCOMPARE(form->processAction()->lastAppendedIndex(), records->index(3 + shown - 1, 0));
    // Every record counts; only those shown are visible and loaded as rows.
    QCOMPARE(records->property("TotalRecords").toString(), QStringLiteral("5"));
    QCOMPARE(records->property("LoadedRecords").toString(), QStringLiteral("5"));
    QCOMPARE(records->property("Visibles").toString(), QString::number(3 + shown));
    QCOMPARE(form->componentObjectModel()->property("ActionUser").toString(), QString());
    QCOMPARE(form->componentObjectModel()->property("ActionType").toString(),
             QStringLiteral("Append"));
    QCOMPARE(form->componentObjectModel()->property("MainTransaction").toString(),
             QStringLiteral("1"));
    // The log counts the records of the reply, so it says 2 even for the user who sees only one of
    // them.
    QVERIFY(_host->logTexts().contains("Se agregaron 2 registros en 'Personas'"));
}

void tst_NKComponentProcessAction::editedRecords()
{
    define(_form);
    _form->processXMLRequest(recorded("browse"), QString());
    // The form has record 7 open, the one that the reply edits in the set.
    object()->appendRow({new QStandardItem("7"), new QStandardItem("Luis Pérez")});
    // The constructor of QStandardItem fills the display text only, so the value of the key has to
    // be set separately.
    object()->item(0, 0)->setData("7", NKItemRoles::ValueRole);
    NKTestComponent* listener = addForm("FormListener", NKComponentBase::Register);
    // Registers the second form as one that depends on this form's data; its notifications are
    // checked at the end.
    _form->registerDataComponent("FormListener");
    QSignalSpy edited(interpreter(), &NKComponentProcessAction::editRecordRequested);

    _form->processXMLRequest(recorded("edit"), QString());
    // Record 7 is in row 1 of the set. Value and text are checked separately because an edit has
    // to renew both.
    const QStandardItem* name = set()->item(1, 1);
    QCOMPARE(name->data(NKItemRoles::ValueRole).toString(), QStringLiteral("Luis Pérez Soto"));
    QCOMPARE(name->text(), QStringLiteral("Luis Pérez Soto"));
    // For the foreign key the two differ: the value becomes 5 and the text Perú, so neither can be
    // derived from the other.
    QCOMPARE(set()->item(1, 2)->data(NKItemRoles::ValueRole).toString(), QStringLiteral("5"));
    QCOMPARE(set()->item(1, 2)->text(), QStringLiteral("Perú"));
    QCOMPARE(set()->item(1, 6)->text(), QStringLiteral("12.50 %"));
    QCOMPARE(set()->item(1, 0)->data(NKItemRoles::ValueRole).toString(), QStringLiteral("7"));
    // The form's own record shows the new value.
    QCOMPARE(object()->item(0, 1)->text(), QStringLiteral("Luis Pérez Soto"));
    QCOMPARE(interpreter()->lastEditedIndex(), set()->index(1, 0));
    // Only the record the set holds counts; a key it does not hold is passed on.
    QCOMPARE(_form->edits(), qint64(8));
    QCOMPARE(edited.count(), 2);
    QCOMPARE(edited.last().first().toStringList().first(), QStringLiteral("99"));
    QCOMPARE(object()->property("ActionType").toString(), QStringLiteral("Edit"));
    // One notification for the reply as a whole, although it edits two records.
    QCOMPARE(listener->notifications, QStringList{"edited"});
}

void tst_NKComponentProcessAction::editedDetailLinesKeepTheirColumns_data()
{
    QTest::addColumn<QList<int>>("localColumns");
    QTest::newRow("server columns only") << QList<int>();
    QTest::newRow("two columns of the form's own") << QList<int>{1, 2};
}

void tst_NKComponentProcessAction::editedDetailLinesKeepTheirColumns()
{
    QFETCH(QList<int>, localColumns);
    NKTestComponent* lines = addForm("FormPersonLines", NKComponentBase::Detail);
    define(lines);
    QStandardItemModel* grid = lines->componentObjectModel();
    addLocalColumns(grid, localColumns);
    QString browse = recorded("browse");
    // The first answer fills the set and the second, with the flag at 0, fills the grid. Key 7 is
    // then in both models when the edit arrives, as in a detail form in use.
    lines->processXMLRequest(browse, QString());
    browse.replace("<FillSetModel>1</FillSetModel>", "<FillSetModel>0</FillSetModel>");
    lines->processXMLRequest(browse, QString());
    QCOMPARE(grid->rowCount(), 3);

    lines->processXMLRequest(recorded("edit"), QString());
    const int shift = localColumns.size();
    // The line of key 7 takes each value in the column of its field.
    QCOMPARE(grid->item(1, 1 + shift)->data(NKItemRoles::ValueRole).toString(),
             QStringLiteral("Luis Pérez Soto"));
    QCOMPARE(grid->item(1, 1 + shift)->text(), QStringLiteral("Luis Pérez Soto"));
    QCOMPARE(grid->item(1, 2 + shift)->data(NKItemRoles::ValueRole).toString(),
             QStringLiteral("5"));
    QCOMPARE(grid->item(1, 2 + shift)->text(), QStringLiteral("Perú"));
    // Only the value is compared here: the number as it was sent, without a percent sign.
    QCOMPARE(grid->item(1, 6 + shift)->data(NKItemRoles::ValueRole).toString(),
             QStringLiteral("12.50"));
    // The form's own columns keep what the form put there.
    for (int column : localColumns) {
        // The edit may not touch a local column, so its cell still has no value and no text.
        QVERIFY(!grid->item(1, column)->data(NKItemRoles::ValueRole).isValid());
        QVERIFY(grid->item(1, column)->text().isEmpty());
    }
}

void tst_NKComponentProcessAction::deletedRecords()
{
    define(_form);
    _form->processXMLRequest(recorded("browse"), QString());
    // Gives record 7 a child, so that a row with something below it is removed too.
    auto* child = new QStandardItem("70");
    set()->item(1, 0)->appendRow(child);
    // The form has the record open that is about to be deleted; this row must go as well.
    object()->appendRow(new QStandardItem("7"));
    QSignalSpy deleted(interpreter(), &NKComponentProcessAction::deleteRecordRequested);
    QSignalSpy addSetup(interpreter(), &NKComponentProcessAction::addRecordSetupRequested);
    QSignalSpy rowDeleted(interpreter(), &NKComponentProcessAction::rowDeleted);

    _form->processXMLRequest(recorded("delete"), QString());
    // Record 7 leaves the middle of the set, so 31 moves up from row 2 to row 1.
    QCOMPARE(set()->rowCount(), 2);
    QCOMPARE(set()->item(1, 0)->text(), QStringLiteral("31"));
    QCOMPARE(object()->rowCount(), 0);
    // Two deletions are announced although the set loses one row. The counts below follow the row:
    // total, visible and loaded go from 3 to 2, and deletes from 2 to 3.
    QCOMPARE(deleted.count(), 2);
    QCOMPARE(addSetup.count(), 1);
    QCOMPARE(rowDeleted.first().first().toString(), QStringLiteral("99"));
    QCOMPARE(set()->property("TotalRecords").toString(), QStringLiteral("2"));
    QCOMPARE(set()->property("Visibles").toString(), QStringLiteral("2"));
    QCOMPARE(set()->property("LoadedRecords").toString(), QStringLiteral("2"));
    QCOMPARE(set()->property("Deletes").toString(), QStringLiteral("3"));
    QCOMPARE(object()->property("ActionType").toString(), QStringLiteral("Delete"));

    // A child record is found under its parent.
    set()->item(0, 0)->appendRow(new QStandardItem("55"));
    // The search for key 55 has to go below the top level. Only the child goes: its parent, record
    // 12, stays and the set keeps its two rows.
    _form->processXMLRequest(
        reply("DeleteRecords", "<RecordKey>55</RecordKey>"), QString());
    QCOMPARE(set()->item(0, 0)->rowCount(), 0);
    QCOMPARE(set()->rowCount(), 2);
}

void tst_NKComponentProcessAction::changedModifiers_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("modifiers");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QString>("log");
    QTest::addColumn<int>("disabled");
    QTest::addColumn<int>("hidden");
    const int registerForm = NKComponentBase::Register;
    // A modifier of -1 means leave it as it is. Record 12 starts with 1,1,1,1,0,0, so
    // 0,-1,-1,-1,-1,-1 changes the first place only and gives 0,1,1,1,0,0.
    QTest::newRow("annulled") << registerForm << "0,-1,-1,-1,-1,-1"
                              << QStringList{"0", "1", "1", "1", "0", "0"}
                              << "Se anuló el registro '12'" << 1 << 0;
    QTest::newRow("enabled") << registerForm << "1,-1,-1,-1,-1,-1"
                             << QStringList{"1", "1", "1", "1", "0", "0"}
                             << "Se habilitó el registro '12'" << 0 << 0;
    // The fourth modifier is 1 already, so the expected list does not differ from the start; the
    // log line and the signal must come all the same.
    QTest::newRow("hidden") << registerForm << "-1,-1,-1,1,-1,-1"
                            << QStringList{"1", "1", "1", "1", "0", "0"}
                            << "Se ocultó el registro '12'" << 0 << 1;
    // Showing a record again stores 2 in the fourth place and sends recordHidden too, which is why
    // one such signal is expected here.
    QTest::newRow("shown") << registerForm << "-1,-1,-1,2,-1,-1"
                           << QStringList{"1", "1", "1", "2", "0", "0"}
                           << "Se volvió visible el registro '12'" << 0 << 1;
    // The last two places change without any log line or signal. The empty log text stands for an
    // empty log.
    QTest::newRow("context and group") << registerForm << "-1,-1,-1,-1,4,9"
                                       << QStringList{"1", "1", "1", "1", "4", "9"} << ""
                                       << 0 << 0;
    // A detail form does not react to this reply: nothing is logged and no signal is sent. The
    // empty list makes the test skip the comparison of modifiers.
    QTest::newRow("detail form") << int(NKComponentBase::Detail) << "0,-1,-1,-1,-1,-1"
                                 << QStringList() << "" << 0 << 0;
}

void tst_NKComponentProcessAction::changedModifiers()
{
    QFETCH(int, type);
    QFETCH(QString, modifiers);
    QFETCH(QStringList, expected);
    QFETCH(QString, log);
    auto* form = addForm("FormPersonModifiers", type);
    define(form);
    form->processXMLRequest(recorded("browse"), QString());
    // The browse answer logs a line of its own, and the log is compared as a whole below, so it
    // has to be emptied first.
    _host->clearRecords();
    QSignalSpy disabled(form->processAction(), &NKComponentProcessAction::recordDisabled);
    QSignalSpy hidden(form->processAction(), &NKComponentProcessAction::recordHidden);

    form->processXMLRequest(reply("ChangeModifiers", "<Status>1</Status><Key>12</Key><Modifiers>"
                                                         + modifiers + "</Modifiers>"),
                            QString());
    const QStandardItem* key = form->componentSetModel()->item(0, 0);
    for (int modifier = 0; modifier < expected.size(); ++modifier)
        QCOMPARE(key->data(NKItemRoles::ModifierRole + modifier).toString(),
                 expected.at(modifier));
    QCOMPARE(_host->logTexts(), log.isEmpty() ? QStringList() : QStringList{log});
    QTEST(int(disabled.count()), "disabled");
    QTEST(int(hidden.count()), "hidden");
    // The key is grey exactly when its first modifier is 0. For the empty list of the detail form
    // value(0) gives an empty string, so grey is not expected there.
    QCOMPARE(foreground(key) == QColor(190, 190, 210), expected.value(0) == "0");
    QCOMPARE(form->componentState(), int(NKComponentBase::Ready));
}

void tst_NKComponentProcessAction::customAnswers_data()
{
    QTest::addColumn<QString>("children");
    QTest::addColumn<QStringList>("answer");
    QTest::addColumn<QStringList>("errors");
    // The marker stands for the request number, which is known only when the test has sent its
    // request. The expected text is what the test form noted down: name, rows joined by
    // semicolons, status.
    QTest::newRow("rows") << "<Status>1</Status><RequestName>Balance</RequestName>"
                             "<RequestNumber>%1</RequestNumber><Row>12.50|USD</Row><Row>3|CLP</Row>"
                          << QStringList{"Balance:12.50|USD;3|CLP:1"} << QStringList();
    QTest::newRow("failed") << "<Status>0</Status><RequestName>Balance</RequestName>"
                               "<RequestNumber>%1</RequestNumber><Message>IN () vacío</Message>"
                            << QStringList{"Balance::0"} << QStringList{"IN () vacío"};
    // The order of the elements counts: a message read before the failing status is not logged,
    // though the form gets the same failed answer as in the row above.
    QTest::newRow("message before the status")
        << "<Message>IN () vacío</Message><Status>0</Status><RequestName>Balance</RequestName>"
           "<RequestNumber>%1</RequestNumber>"
        << QStringList{"Balance::0"} << QStringList();
}

void tst_NKComponentProcessAction::customAnswers()
{
    QFETCH(QString, children);
    QFETCH(QStringList, errors);
    _form->selectRecordsXML("Balance", "fldBalance", "payAccounts", "pky = 1");
    // Gives the number of the latest request, so it has to be read before the second request is
    // sent.
    const int number = _form->customRequestNumber();
    _form->selectRecordsXML("Other", "x", "y", "z");

    // The number goes into children first, and the result is then placed in the document by
    // reply().
    _form->processXMLRequest(reply("CustomSelect", children.arg(number)), QString());
    QTEST(_form->customAnswers, "answer");
    // Only the answered request leaves the list, whether it succeeded or failed; the second one,
    // numbered one higher, goes on waiting.
    QCOMPARE(_form->pendingRequests(), QList<int>{number + 1});
    QCOMPARE(_host->logTexts(), errors);
    QCOMPARE(_form->componentState(), int(NKComponentBase::Ready));
}

void tst_NKComponentProcessAction::saveAnswers_data()
{
    QTest::addColumn<QString>("status");
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("messageType");
    QTest::addColumn<bool>("acceptReleased");
    // After a save that succeeded, accept stays held and the windows stay locked; only a refusal
    // releases them, so that the user can correct the record and accept again.
    QTest::newRow("saved") << "1" << int(NKComponentBase::Ready) << int(NKComponentBase::OkMessage)
                           << false;
    QTest::newRow("refused") << "0" << int(NKComponentBase::Error)
                             << int(NKComponentBase::ErrorMessage) << true;
}

void tst_NKComponentProcessAction::saveAnswers()
{
    QFETCH(QString, status);
    QFETCH(bool, acceptReleased);
    // A detail line whose master form saves, and another form named as parent.
    NKTestComponent* lines = _host->addTestComponent("FormPersonLines", NKComponentBase::Detail,
                                                     "agnPersonLine", "FormPerson");
    NKTestComponent* parent = addForm("FormParent", NKComponentBase::Register);
    QList<NKComponentCommandBar*> bars;
    for (NKTestComponent* form : {_form, parent}) {
        bars << new NKComponentCommandBar(form);
        form->setCommandBar(bars.last());
        // Accepts once on each bar, which then holds back further accepts until it is released.
        bars.last()->processAccept();
    }
    // Created after that first accept, so the spies count only the attempts made once the reply
    // has been applied.
    QSignalSpy masterAccepts(bars.at(0), &NKComponentCommandBar::acceptClicked);
    QSignalSpy parentAccepts(bars.at(1), &NKComponentCommandBar::acceptClicked);
    _host->setComponentWindowsLocked(true);

    lines->processXMLRequest(reply("LogMessage", "<Status>" + status
                                                     + "</Status><Message>Clave duplicada"
                                                       "</Message><ParentComponent>FormParent"
                                                       "</ParentComponent>"),
                             QString());
    QTEST(lines->componentState(), "state");
    QCOMPARE(_host->logEntries().last().first, QStringLiteral("Clave duplicada"));
    QTEST(_host->logEntries().last().second, "messageType");
    QCOMPARE(_host->windowsLocked(), !acceptReleased);
    // The second attempt shows the state of the bar: it emits acceptClicked if the refusal
    // released it, and nothing if the accept is still held.
    bars.at(0)->processAccept();
    bars.at(1)->processAccept();
    QCOMPARE(masterAccepts.count(), acceptReleased ? 1 : 0);
    QCOMPARE(parentAccepts.count(), acceptReleased ? 1 : 0);
}

void tst_NKComponentProcessAction::foreignKeyAnswerReachesTheForm()
{
    // The form has not been defined at this point: an answer for a foreign key is passed on to the
    // form without needing any columns.
    _form->processXMLRequest(reply("RowData", "<Status>1</Status><Row>Chile</Row><Key>3</Key>"
                                              "<SenderWidget>xftCountry</SenderWidget>"
                                              "<Role>Label</Role><RowModifiers>1,1,1,1,0,0"
                                              "</RowModifiers>"),
                             QString());
    // The form receives status, row, sender, key, role and modifiers, in that order. The reply has
    // the key before the sender, so the arguments are not simply passed in document order.
    const QStringList expected = {"1", "Chile", "xftCountry", "3", "Label", "1,1,1,1,0,0"};
    QCOMPARE(_form->foreignKeys, QList<QStringList>{expected});
    QCOMPARE(_form->componentState(), int(NKComponentBase::Ready));
}

void tst_NKComponentProcessAction::formatting_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<int>("icon");
    QTest::addColumn<QString>("shown");
    // Marks rows that expect no icon; the test then compares with the key of a null icon.
    const int none = -1;
    const int right = Qt::AlignRight | Qt::AlignVCenter;
    QTest::newRow("name") << 1 << "Ana" << QColor(104, 72, 101) << 0 << none << "Ana";
    QTest::newRow("code") << 2 << "A1" << QColor(104, 72, 101) << 0 << none << "A1";
    QTest::newRow("text") << 3 << "Calle" << QColor(50, 55, 95) << 0 << none << "Calle";
    QTest::newRow("quantity") << 4 << "12" << QColor(50, 55, 95) << right << none << "12";
    QTest::newRow("long text") << 5 << "Notas" << QColor(50, 55, 95) << 0 << none << "Notas";
    QTest::newRow("amount") << 6 << "150.50" << QColor(12, 116, 49) << right << none << "150.50";
    // The binary format adds its icon and keeps the text, whereas image, sound and video clear the
    // text and show the icon only.
    QTest::newRow("binary") << 7 << "…" << QColor() << 0
                            << int(NKComponentProcessAction::BinaryIcon) << "…";
    QTest::newRow("date") << 8 << "2021-03-01" << QColor(102, 140, 116) << int(Qt::AlignCenter)
                          << none << "2021-03-01";
    QTest::newRow("image") << 9 << "x.png" << QColor() << 0
                           << int(NKComponentProcessAction::ImageIcon) << "";
    QTest::newRow("sound") << 10 << "x.wav" << QColor() << 0
                           << int(NKComponentProcessAction::SoundIcon) << "";
    QTest::newRow("video") << 11 << "x.mp4" << QColor() << 0
                           << int(NKComponentProcessAction::VideoIcon) << "";
    // The table goes from format 11 to 13: format 12 is the flag format, which the two tests of
    // boolean cells cover.
    QTest::newRow("time") << 13 << "10:30:00" << QColor(102, 140, 116) << int(Qt::AlignCenter)
                          << none << "10:30:00";
    QTest::newRow("percent") << 14 << "5" << QColor(50, 55, 95) << right << none << "5 %";
    // A text that already ends in the sign must not get a second one.
    QTest::newRow("percent already") << 14 << "5 %" << QColor(50, 55, 95) << right << none
                                     << "5 %";
    QTest::newRow("plain") << 15 << "x" << QColor() << 0 << none << "x";
}

void tst_NKComponentProcessAction::formatting()
{
    QFETCH(int, format);
    QFETCH(QString, text);
    QFETCH(QColor, colour);
    QFETCH(int, alignment);
    QFETCH(int, icon);
    QStandardItem item(text);
    // The item belongs to no model, so its format has to be passed in. The flag false says that
    // this is not a key cell, so no record modifiers are looked at.
    interpreter()->formatItem(&item, false, format);
    QTEST(item.text(), "shown");
    // An invalid colour in the table means that the format sets none; foreground() then reports
    // black.
    QCOMPARE(foreground(&item), colour.isValid() ? colour : QColor(Qt::black));
    QCOMPARE(int(item.textAlignment()), alignment);
    QCOMPARE(item.icon().cacheKey(),
             icon < 0 ? QIcon().cacheKey()
                      : interpreter()->recordIcon(NKComponentProcessAction::RecordIcon(icon))
                            .cacheKey());
    // Formatting again changes nothing: a percent keeps one sign.
    interpreter()->formatItem(&item, false, format);
    QTEST(item.text(), "shown");
}

void tst_NKComponentProcessAction::recordModifiersDecorateTheKey_data()
{
    QTest::addColumn<int>("userType");
    QTest::addColumn<QStringList>("modifiers");
    QTest::addColumn<int>("icon");
    QTest::addColumn<QString>("toolTip");
    QTest::addColumn<bool>("greyed");
    using Action = NKComponentProcessAction;
    QTest::newRow("no remarks") << 1 << QStringList{"1", "1", "1"} << int(Action::OkIcon)
                                << "Registro sin observaciones" << false;
    QTest::newRow("annulled") << 1 << QStringList{"0", "1", "1"} << int(Action::DisableIcon)
                              << "Registro anulado" << true;
    // The modifiers are those of the first row; the user type alone makes this record read-only.
    QTest::newRow("read-only") << 3 << QStringList{"1", "1", "1"} << int(Action::ReadOnlyIcon)
                               << "Registro de solo lectura" << false;
    // Icon and tool tip report read-only in preference to annulled, but the grey stays, so both
    // facts can still be seen.
    QTest::newRow("annulled and read-only") << 3 << QStringList{"0", "1", "1"}
                                            << int(Action::ReadOnlyIcon)
                                            << "Registro de solo lectura" << true;
    // A third modifier of 0 marks a record that waits for authorisation, and this outranks
    // read-only.
    QTest::newRow("pending over read-only") << 3 << QStringList{"1", "1", "0"}
                                            << int(Action::AuthorizeIcon)
                                            << "Registro pendiente de autorización" << false;
}

void tst_NKComponentProcessAction::recordModifiersDecorateTheKey()
{
    QFETCH(int, userType);
    QFETCH(QStringList, modifiers);
    QFETCH(int, icon);
    QFETCH(bool, greyed);
    _host->setUserType(userType);
    // A reader of the test's own, built once the user type is set, so that it meets this row's
    // type whenever it asks for it.
    NKComponentProcessAction reader(_form);
    QStandardItem key("12");
    // Only the three roles in the table are filled; the remaining modifiers stay without data.
    for (int modifier = 0; modifier < modifiers.size(); ++modifier)
        key.setData(modifiers.at(modifier), NKItemRoles::ModifierRole + modifier);

    reader.formatItem(&key, true, 3);
    QCOMPARE(key.icon().cacheKey(),
             reader.recordIcon(NKComponentProcessAction::RecordIcon(icon)).cacheKey());
    QTEST(key.toolTip(), "toolTip");
    // The column's colour only for a record that is not annulled.
    QCOMPARE(foreground(&key), greyed ? QColor(190, 190, 210) : QColor(50, 55, 95));
}

void tst_NKComponentProcessAction::booleanCellsFollowTheirValue()
{
    define(_form);
    NKComponentProcessAction* reader = interpreter();
    // Connected after define(), so that only changes to cells reach the formatter. From here on
    // each setData() that changes a value formats its cell before returning.
    connect(object(), &QStandardItemModel::dataChanged, reader,
            &NKComponentProcessAction::formatItemFromIndex);
    object()->appendRow({new QStandardItem("12"), new QStandardItem("Ana")});
    // The appended row has only two cells, so the flag column needs an item before a value can be
    // set.
    object()->setItem(0, 5, new QStandardItem);

    object()->item(0, 5)->setData("1", NKItemRoles::ValueRole);
    QCOMPARE(object()->item(0, 5)->icon().cacheKey(),
             reader->recordIcon(NKComponentProcessAction::AcceptIcon).cacheKey());
    object()->item(0, 5)->setData("0", NKItemRoles::ValueRole);
    QCOMPARE(object()->item(0, 5)->icon().cacheKey(),
             reader->recordIcon(NKComponentProcessAction::CancelIcon).cacheKey());
    // The same change in a column of another format must not bring an icon.
    object()->item(0, 1)->setData("Ana María", NKItemRoles::ValueRole);
    QVERIFY(object()->item(0, 1)->icon().isNull());
    // A totals row is no record: its cells show no flag.
    object()->appendRow({new QStandardItem, new QStandardItem("TOTALES :")});
    // The row is marked before its flag cell gets a value, since that value is formatted the
    // moment it is set. Its 0 would otherwise bring the cancel icon.
    object()->item(1, 0)->setData("1", NKItemRoles::NotSavedRole);
    object()->setItem(1, 5, new QStandardItem);
    object()->item(1, 5)->setData("0", NKItemRoles::ValueRole);
    QVERIFY(object()->item(1, 5)->icon().isNull());
}

// Which columns show flags is read from their headers once, and again
// whenever the headers or the columns change.
void tst_NKComponentProcessAction::booleanCellsFollowTheirColumns()
{
    define(_form);
    NKComponentProcessAction* reader = interpreter();
    connect(object(), &QStandardItemModel::dataChanged, reader,
            &NKComponentProcessAction::formatItemFromIndex);
    const qint64 accept = reader->recordIcon(NKComponentProcessAction::AcceptIcon).cacheKey();
    const QString booleanFormat = QStringLiteral("12");
    object()->appendRow({new QStandardItem("12"), new QStandardItem("Ana")});
    object()->setItem(0, 5, new QStandardItem);
    // Removes the icon, changes the value twice and returns the key of the icon that results.
    // QStandardItem reports no change when a value equals the old one, so writing 0 first makes
    // sure that the 1 is a change. In a column without flags the icon stays null.
    const auto edit = [this](int column) {
        if (!object()->item(0, column))
            object()->setItem(0, column, new QStandardItem);
        object()->item(0, column)->setIcon(QIcon());
        object()->item(0, column)->setData("0", NKItemRoles::ValueRole);
        object()->item(0, column)->setData("1", NKItemRoles::ValueRole);
        return object()->item(0, column)->icon().cacheKey();
    };
    // The starting point: by the metadata column 5 shows flags and column 1 does not. These calls
    // also make the interpreter read the headers before they are altered.
    QCOMPARE(edit(5), accept);
    QCOMPARE(edit(1), QIcon().cacheKey());

    // A header's format changed in place.
    object()->horizontalHeaderItem(1)->setData(booleanFormat, NKItemRoles::FormatRole);
    QCOMPARE(edit(1), accept);
    // Column 5 loses its flags, so from here on column 1 is the only one that shows them.
    object()->horizontalHeaderItem(5)->setData("3", NKItemRoles::FormatRole);
    QCOMPARE(edit(5), QIcon().cacheKey());

    // A new header, and columns that move the others along.
    auto* flags = new QStandardItem;
    flags->setData(booleanFormat, NKItemRoles::FormatRole);
    // The model takes over the new header and drops the old one. Flag columns are now 1 and 4.
    object()->setHorizontalHeaderItem(4, flags);
    QCOMPARE(edit(4), accept);
    // A column inserted in front moves the flags from 1 and 4 to 2 and 5. Column 4 is now the
    // former 3, which has none.
    object()->insertColumn(0);
    QCOMPARE(edit(5), accept);
    QCOMPARE(edit(4), QIcon().cacheKey());
    // Removing the first two columns moves the flags from 2 and 5 to 0 and 3.
    object()->removeColumns(0, 2);
    QCOMPARE(edit(3), accept);
    QCOMPARE(edit(0), accept);
}

void tst_NKComponentProcessAction::unusableReplies_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<QString>("embedded");
    QTest::addColumn<QString>("log");
    const QString browse = recorded("browse");
    // Only the beginning of the message: the details that follow it depend on what the XML reader
    // found, so the test compares with startsWith().
    const QString unreadable = "Se descartó una respuesta ilegible del servidor para el "
                               "componente 'FormPerson title': ";
    const QString misfit = "Se descartó una respuesta del servidor para el componente "
                           "'FormPerson title': sus filas no corresponden a las columnas del "
                           "componente.";
    QTest::newRow("cut off") << browse.left(browse.size() / 2) << "" << unreadable;
    QTest::newRow("not a document") << "Status 1" << "" << unreadable;
    QTest::newRow("empty") << "" << "" << unreadable;
    QTest::newRow("badly nested") << reply("FillSetModel", "<Status>1</Row>") << "" << unreadable;
    // Two cells where seven values and six modifiers are needed.
    QTest::newRow("rows shorter than the columns")
        << reply("FillSetModel", "<Status>1</Status><Row>12|Ana</Row><RowDisp>12|Ana|1|1|1|1|0|0"
                                 "</RowDisp>")
        << "" << misfit;
    // The first row is right and only the second is short. The answer must be refused whole:
    // applying rows as they are read would already have replaced the three records.
    QTest::newRow("a later row shorter than the columns")
        << reply("FillSetModel", "<Status>1</Status>"
                                 "<Row>40|Eva|3|||1|0|1|1|1|1|0|0</Row><RowDisp>40|Eva|3|||1|0|1|1|1|1|0|0</RowDisp>"
                                 "<Row>41|Ana</Row><RowDisp>41|Ana|1|1|1|1|0|0</RowDisp>")
        << "" << misfit;
    // The values are complete here, but their displays stop after seven cells. Both elements have
    // to fit.
    QTest::newRow("display without modifiers")
        << reply("FillSetModel", "<Status>1</Status><Row>12|Ana|3|||1|0|1|1|1|1|0|0</Row>"
                                 "<RowDisp>12|Ana|3|||1|0</RowDisp>")
        << "" << misfit;
    // Nine values and six modifiers, for a set of seven columns.
    QTest::newRow("appended row wider than the set")
        << reply("AppendRecords", "<Row>50|a|b|c|d|e|f|g|h|1|1|1|1|0|0</Row>") << "" << misfit;
    QTest::newRow("appended row without modifiers")
        << reply("AppendRecords", "<Row>50|a|b|c</Row>") << "" << misfit;
    // Two of the three fields exist, yet nothing is applied: the name of record 12 must stay as it
    // was. The message names the unknown field.
    QTest::newRow("edit of unknown fields")
        << reply("EditRecords", "<Fields>pkyPerson,fldName,fldNope</Fields><Row>12|x|y</Row>")
        << ""
        << "Se descartó una respuesta del servidor para el componente 'FormPerson title': "
           "nombra campos que el componente no tiene (fldNope).";
    QTest::newRow("modifiers missing")
        << reply("ChangeModifiers", "<Key>12</Key><Modifiers>0,-1</Modifiers>") << ""
        << "Se descartó una respuesta del servidor para el componente 'FormPerson title': no "
           "trae los seis modificadores del registro '12'.";
    // The second argument of processXMLRequest() names the sub-form the reply is meant for. If the
    // form holds none of that name, the reply is dropped and the name is logged.
    QTest::newRow("sub-form not held") << reply("FillSetModel", "<Status>1</Status>")
                                       << "FormAccountEmbedded-4"
                                       << "No se encontró componente embedido : "
                                          "FormAccountEmbedded-4";
    // A well-formed reply of an unknown kind is passed over in silence, so the empty text means
    // that the log must stay empty.
    QTest::newRow("unknown kind") << reply("Surprise", "<Status>1</Status>") << "" << "";
}

void tst_NKComponentProcessAction::unusableReplies()
{
    QFETCH(QString, document);
    QFETCH(QString, embedded);
    QFETCH(QString, log);
    define(_form);
    _form->processXMLRequest(recorded("browse"), QString());
    // Drops the line logged by the browse answer, so that every entry below comes from the reply
    // under test.
    _host->clearRecords();

    _form->processXMLRequest(document, embedded);
    // Nothing the models held is lost or changed.
    QCOMPARE(set()->rowCount(), 3);
    QCOMPARE(set()->columnCount(), 7);
    QCOMPARE(set()->item(0, 1)->text(), QStringLiteral("Ana O'Brien"));
    QCOMPARE(set()->item(0, 0)->data(NKItemRoles::ValueRole).toString(), QStringLiteral("12"));
    // A refused reply must not leave the form busy or in the error state; it has to be ready for
    // the next one.
    QCOMPARE(_form->componentState(), int(NKComponentBase::Ready));
    if (log.isEmpty()) {
        QVERIFY(_host->logEntries().isEmpty());
    } else {
        QVERIFY2(!_host->logEntries().isEmpty(), "nothing logged");
        QVERIFY2(_host->logEntries().last().first.startsWith(log),
                 qPrintable(_host->logEntries().last().first));
        QCOMPARE(_host->logEntries().last().second, int(NKComponentBase::FaultMessage));
    }
}

void tst_NKComponentProcessAction::repliesBeforeTheMetadata()
{
    QSignalSpy finished(interpreter(), &NKComponentProcessAction::processFinished);
    // Without columns there is nothing to put the records in: the reply leaves no rows, sends no
    // processFinished, and the form does not count as having received data.
    _form->processXMLRequest(recorded("browse"), QString());
    QCOMPARE(set()->rowCount(), 0);
    QVERIFY(!_form->dataReceived());
    QCOMPARE(finished.count(), 0);
    QCOMPARE(_form->componentState(), int(NKComponentBase::Ready));

    // A form that was never set up has no models to fill.
    NKTestComponent loose("FormLoose", NKComponentBase::Register);
    NKComponentProcessAction reader(&loose);
    // The log is watched through the interpreter's signal, because this form was not added to the
    // window whose log the other tests read.
    QSignalSpy logged(&reader, &NKComponentProcessAction::addLogEntry);
    reader.processXMLRequest(recorded("browse"));
    QCOMPARE(logged.first().first().toString(),
             QStringLiteral("No se inicializaron los modelos del componente"));
    QCOMPARE(logged.first().at(1).toInt(), int(NKComponentBase::FaultMessage));
}

void tst_NKComponentProcessAction::repliesApplyInTheOrderTheyCame()
{
    define(_form);
    // Each set, as it stood when the form was told its records arrived.
    QStringList applied;
    // The slot runs within the signal, so it notes the set as it stands at that moment. The test
    // for rows avoids asking for an item of an empty set.
    connect(interpreter(), &NKComponentProcessAction::componentDataRequested, this, [this, &applied] {
        const int rows = set()->rowCount();
        applied << QStringLiteral("%1 %2").arg(rows).arg(rows ? set()->item(rows - 1, 1)->text() : "");
    });
    // The second set comes while the first, large enough to let the
    // interface breathe, is being read.
    QTimer::singleShot(0, _form, [this] { _host->deliver(records(60, "second")); });

    _form->processXMLRequest(records(120, "first"), QString());
    // Each set is complete when it is announced, and the first comes before the second. Applied on
    // arrival, the second would have broken into the first.
    QCOMPARE(applied, (QStringList{"120 first 120", "60 second 60"}));
    // The later answer replaces the earlier one: 60 rows, and not 180.
    QCOMPARE(set()->rowCount(), 60);
    QCOMPARE(set()->item(0, 1)->text(), QStringLiteral("second 1"));
    QCOMPARE(set()->property("LoadedRecords").toString(), QStringLiteral("60"));
    QCOMPARE(_form->componentState(), int(NKComponentBase::Ready));
}

// After a save the form sets up its next record, and may wait meanwhile for
// another form's answer. The record the user opens right after the save may
// come during that wait: it applies when the set-up is done with, so that
// the set-up does not clear what it shows (its context, its fields).
void tst_NKComponentProcessAction::recordOpenedDuringTheAftermathOfASave()
{
    define(_form);
    // A record without a sender widget. Its fifth modifier, 2, is unlike the 0 of the other
    // records, which lets the last check tell that these modifiers arrived untouched.
    const QString opened =
        reply("RowData", "<Status>1</Status><Row>7|Ana|3|||1|0|</Row><Key>7</Key>"
                         "<RowModifiers>1,1,1,1,2,0</RowModifiers>");
    const QString label =
        reply("CustomSelect", "<Status>1</Status><RequestName>Label</RequestName>"
                              "<RequestNumber>4</RequestNumber><Row>Gerencia</Row>");
    QSignalSpy answers(interpreter(), &NKComponentProcessAction::customAnswerArrived);
    QStringList steps;
    // The slot plays the part of the form's set-up: it runs inside the handling of the append
    // reply and delivers two more replies from there.
    connect(interpreter(), &NKComponentProcessAction::componentDataRequested, this,
            [&] {
                steps << QStringLiteral("set-up starts");
                // The wait of the set-up: the opened record comes first, then
                // the answer waited for.
                _host->deliver(opened);
                _host->deliver(label);
                // The difference that matters: the opened record is held back, so none is counted
                // yet, while the custom answer goes through at once. Were it held back too, a
                // set-up waiting for it would never end.
                steps << QStringLiteral("set-up ends, %1 opened, %2 answered")
                             .arg(_form->foreignKeys.size())
                             .arg(answers.count());
            });

    _form->processXMLRequest(recorded("append"), QString());
    QCOMPARE(steps, (QStringList{"set-up starts", "set-up ends, 0 opened, 1 answered"}));
    // By the time the outer call returns, the record held back has been applied, once.
    QCOMPARE(_form->foreignKeys.size(), 1);
    QCOMPARE(_form->foreignKeys.first().value(5), QStringLiteral("1,1,1,1,2,0"));
    QCOMPARE(_form->componentState(), int(NKComponentBase::Ready));
}

void tst_NKComponentProcessAction::formGoneWhileRowsAreRead()
{
    NKTestComponent* form = addForm("FormShortLived", NKComponentBase::Register);
    define(form);
    QString records = reply("FillSetModel", "<Status>1</Status>");
    // Each pass puts one record in front of the closing tag, so the records stay in order. Two
    // hundred are enough for the reader to process events before it is done.
    for (int row = 0; row < 200; ++row) {
        const QString values = QStringLiteral("%1|n|3|||1|0|1|1|1|1|0|0").arg(row + 1);
        records.replace("</FillSetModel>", "<Row>" + values + "</Row><RowDisp>" + values
                                               + "</RowDisp></FillSetModel>");
    }
    // Becomes null when the form is destroyed. After the call below the plain pointer form must
    // not be used any more.
    QPointer<NKTestComponent> guard(form);
    // Fires while the rows are read and removes the form in the middle of its own
    // processXMLRequest(), which then has to return without touching it.
    QTimer::singleShot(0, this, [this, form] { _host->removeTestComponent(form); });
    form->processXMLRequest(records, QString());
    // Nothing after the call runs the event loop, so a null pointer here also proves that the form
    // went away during the reading and not later.
    QVERIFY(!guard);
}

void tst_NKComponentProcessAction::waitDuringTheRecords_data()
{
    QTest::addColumn<QString>("order");
    QTest::addColumn<bool>("answered");
    QTest::newRow("answer after the wait began") << "after" << true;
    QTest::newRow("answer before the wait began") << "before" << true;
    QTest::newRow("connection dropped while waiting") << "dropped" << false;
}

void tst_NKComponentProcessAction::waitDuringTheRecords()
{
    QFETCH(QString, order);
    QFETCH(bool, answered);
    define(_form);
    // Code that runs while the records are read (a lookup, a custom query)
    // asks the server something about the same form and waits for it.
    bool waitEnded = false;
    bool waited = false;
    // Runs from inside the reading of the 120 records below. The variables are captured by
    // reference, so the test must not end before this function does.
    QTimer::singleShot(0, _form, [&] {
        _form->selectRecordsXML("Balance", "fldBalance", "payAccounts", "pky = 1", QString(),
                                QString(), true);
        // The request was just sent, so this is its number; the answer has to carry it to be
        // matched with the wait.
        const int number = _form->customRequestNumber();
        const QString answer = reply("CustomSelect", QStringLiteral(
            "<Status>1</Status><RequestName>Balance</RequestName><RequestNumber>%1"
            "</RequestNumber><Row>12.50</Row>").arg(number));
        // Three courses: the answer is there before the wait begins, or it comes from a timer that
        // fires during the wait, or the connection drops during the wait. The first must not wait
        // for a second answer, and the last must end the wait with false.
        if (order == "before")
            _host->deliver(answer);
        else if (order == "after")
            QTimer::singleShot(0, _form, [&, answer] { _host->deliver(answer); });
        else
            QTimer::singleShot(0, _form, [&] { _host->setServerConnected(false); });
        // Were the answer never to come, the wait would end with the connection.
        QTimer::singleShot(3000, _form, [&] { _host->setServerConnected(false); });
        waited = _form->waitForCustomRequest(number);
        waitEnded = true;
    });

    _form->processXMLRequest(records(120, "first"), QString());
    // Lets the event loop run in case the wait is still open when the call returns.
    QTRY_VERIFY(waitEnded);
    QCOMPARE(waited, answered);
    QCOMPARE(_form->customAnswers,
             answered ? QStringList{"Balance:12.50:1"} : QStringList());
    // The interruption costs no record: the reading takes up where it stopped and ends with all
    // 120 rows.
    QCOMPARE(set()->rowCount(), 120);
    QCOMPARE(set()->item(119, 1)->text(), QStringLiteral("first 120"));
    QCOMPARE(set()->property("LoadedRecords").toString(), QStringLiteral("120"));
    QCOMPARE(_form->componentState(), int(NKComponentBase::Ready));
}

// A form that is ready answers a wait at once, but not before the records
// being read while the interface breathes are all in.
void tst_NKComponentProcessAction::waitForAReadyFormDuringTheRecords()
{
    define(_form);
    _form->activateInit();
    QVERIFY(_form->initPartComplete());
    bool ready = false;
    // Minus one would show that the timer never ran; a number between 0 and 119 would show that
    // the wait ended before the records were all in.
    int rowsAfterTheWait = -1;
    QTimer::singleShot(0, _form, [&] {
        // The form waits for itself. Its initial part is complete, so the state alone would allow
        // an answer at once, in the middle of the reading.
        ready = _form->waitComponentPartInit(_form);
        rowsAfterTheWait = set()->rowCount();
    });

    _form->processXMLRequest(records(120, "first"), QString());
    QVERIFY(ready);
    QCOMPARE(rowsAfterTheWait, 120);
    QCOMPARE(set()->rowCount(), 120);
}

void tst_NKComponentProcessAction::cellsReadAsTheyTravel_data()
{
    // The values, then the displays of the seven columns (key, name,
    // country, birth, Base64 notes, flag, percent) of the record read.
    QTest::addColumn<QString>("document");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QStringList>("displays");
    const QString declaration = QStringLiteral("<?xml version=\"1.0\"?>");
    // The sign after the name lies outside the basic plane and takes two QChars, so each prologue
    // is tried with it as well. QQ== is the Base64 form of A.
    const QString plain = QStringLiteral("12|Pérez 𝄞|3|1980-04-02|QQ==|1|10.00");
    const QString plainShown = QStringLiteral("12|Pérez 𝄞|Chile|1980-04-02|QQ==|1|10.00");
    const QStringList values = {"12", "Pérez 𝄞", "3", "1980-04-02", "A", "1", "10.00"};
    // What the cells show: the Base64 text decoded, the flag as an empty text because an icon
    // stands for it, and the percent with its sign.
    const QStringList displays = {"12", "Pérez 𝄞", "Chile", "1980-04-02", "A", "", "10.00 %"};
    // These two helpers copy the expected lists and change the name alone, so each row below
    // states only what it is about.
    const auto named = [&](const QString& name) {
        QStringList cells = values;
        cells[1] = name;
        return cells;
    };
    const auto shownAs = [&](const QString& name) {
        QStringList cells = displays;
        cells[1] = name;
        return cells;
    };

    // However the document declares itself, its text is what was sent.
    for (const QString& prologue :
         QStringList{QString(), declaration, QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"),
          QStringLiteral("<?xml version='1.0' encoding = 'utf-8' ?>\n"),
          QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"),
          QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?>"),
          QString(QChar(QChar::ByteOrderMark)) + declaration})
        QTest::newRow(qPrintable("prologue " + (prologue.isEmpty() ? "none" : prologue)))
            << oneRecord(prologue, plain, plainShown) << values << displays;

    // The references are resolved in values and displays alike. &#241; is ñ, and &#x1D11E; is the
    // sign beyond the basic plane, written as one number but stored as two QChars.
    QTest::newRow("entities and character references")
        << oneRecord(declaration, "12|Ana &amp; &lt;Co&gt; &quot;&apos; &#241;&#x1D11E;|3|1980-04-02|QQ==|1|10.00",
                     "12|Ana &amp; &lt;Co&gt; &quot;&apos; &#241;&#x1D11E;|Chile|1980-04-02|QQ==|1|10.00")
        << named("Ana & <Co> \"' ñ𝄞") << shownAs("Ana & <Co> \"' ñ𝄞");
    // In the value the section spans all seven cells, and the separators inside it still divide
    // them. In the display it covers one cell. Its markup characters are plain text in both.
    QTest::newRow("character data section")
        << oneRecord(declaration, "<![CDATA[12|a<b>&c|3|1980-04-02|QQ==|1|10.00]]>",
                     "12|<![CDATA[a<b>&c]]>|Chile|1980-04-02|QQ==|1|10.00")
        << named("a<b>&c") << shownAs("a<b>&c");
    // Comments and instructions vanish, and the text of child elements joins that around it: An,
    // a, a space, B and c give Ana Bc.
    QTest::newRow("comments, instructions and child elements inside cells")
        << oneRecord(declaration, "12|An<!-- nota -->a<?marca x?> <b>B<i>c</i></b>|3|1980-04-02|QQ==|1|10.00",
                     "12|<b>Ana</b> Bc|Chile|1980-04-02|QQ==|1|10.00")
        << named("Ana Bc") << shownAs("Ana Bc");
    // XML turns the pair of carriage return and line feed into a single line feed. Tabs and the
    // spaces at both ends of the cell stay.
    QTest::newRow("spaces and line ends kept")
        << oneRecord(declaration, "12|  Ana\r\n\tB |3|1980-04-02|QQ==|1|10.00",
                     "12|  Ana\r\n\tB |Chile|1980-04-02|QQ==|1|10.00")
        << named("  Ana\n\tB ") << shownAs("  Ana\n\tB ");
    // Half of a surrogate pair is no character and becomes a question mark. The value carries a
    // first half, the display a second half.
    QTest::newRow("a surrogate without its pair")
        << oneRecord(declaration, QStringLiteral("12|a%1b|3|1980-04-02|QQ==|1|10.00").arg(QChar(0xD800)),
                     QStringLiteral("12|a%1b|Chile|1980-04-02|QQ==|1|10.00").arg(QChar(0xDC00)))
        << named("a?b") << shownAs("a?b");
    // Six separators make seven cells, of which only the key has content. Empty cells count as
    // cells, and the percent format adds its sign even to an empty text.
    QTest::newRow("empty cells")
        << oneRecord(declaration, "12||||||", "12||||||")
        << QStringList{"12", "", "", "", "", "", ""} << QStringList{"12", "", "", "", "", "", " %"};
    // Text that cannot be decoded stays as it came. The display is decoded independently of the
    // value: Qg== gives B, although the value is %%%.
    QTest::newRow("Base64 that is none, a display of its own, a suffixed percent")
        << oneRecord(declaration, "12|Ana|3|1980-04-02|%%%|0|5.50 %", "12|Ana|Chile|1980-04-02|Qg==|0|5.50 %")
        << QStringList{"12", "Ana", "3", "1980-04-02", "%%%", "0", "5.50 %"}
        << QStringList{"12", "Ana", "Chile", "1980-04-02", "B", "", "5.50 %"};
    // The value keeps the zeros that were sent, while the display is the number 12.
    QTest::newRow("key with zeros in front")
        << oneRecord(declaration, "0012|Ana|3|||1|1", "0012|Ana|Chile|||1|1")
        << QStringList{"0012", "Ana", "3", "", "", "1", "1"}
        << QStringList{"12", "Ana", "Chile", "", "", "", "1 %"};
    // A key that does not read as a number is kept as text in both places.
    QTest::newRow("key that is no number")
        << oneRecord(declaration, "A-12|Ana|3|||1|1", "A-12|Ana|Chile|||1|1")
        << QStringList{"A-12", "Ana", "3", "", "", "1", "1"}
        << QStringList{"A-12", "Ana", "Chile", "", "", "", "1 %"};
}

void tst_NKComponentProcessAction::cellsReadAsTheyTravel()
{
    QFETCH(QString, document);
    QFETCH(QStringList, values);
    QFETCH(QStringList, displays);
    define(_form);
    _host->clearRecords();

    _form->processXMLRequest(document, QString());
    // value(0) gives an empty entry when nothing was logged, so the failure text can be built in
    // that case too.
    QVERIFY2(_host->logEntries().isEmpty() || _host->logEntries().last().second != NKComponentBase::FaultMessage,
             qPrintable(_host->logEntries().value(0).first));
    QCOMPARE(set()->rowCount(), 1);
    QStringList readValues;
    QStringList readDisplays;
    for (int column = 0; column < set()->columnCount(); ++column) {
        readValues << set()->item(0, column)->data(NKItemRoles::ValueRole).toString();
        readDisplays << set()->item(0, column)->text();
    }
    QCOMPARE(readValues, values);
    QCOMPARE(readDisplays, displays);
    // Keys that are numbers sort as numbers.
    bool isNumber = false;
    // Converts only to learn whether the key is a number: 0012 is one, A-12 is not. The type of
    // the display value must agree with that.
    values.first().toLongLong(&isNumber);
    QCOMPARE(set()->item(0, 0)->data(Qt::DisplayRole).userType(),
             isNumber ? int(QMetaType::LongLong) : int(QMetaType::QString));
}

void tst_NKComponentProcessAction::longRepliesReadWhole()
{
    // Characters of two, three and four bytes at every offset, so that the
    // pieces the reader takes end inside each of them somewhere.
    define(_form);
    constexpr int count = 3000;
    QString children = QStringLiteral("<Status>1</Status><Stats>%1,0,0,0,%1</Stats>").arg(count);
    // Puts row % 11 filler letters, none to ten, before characters of two, three and four UTF-8
    // bytes, so that their byte offsets shift from row to row. Row 13 gets two letters x, then ñ€𝄞
    // 13.
    const auto name = [](int row) -> QString {
        return QString(row % 11, QLatin1Char('x')) + QStringLiteral("ñ€𝄞 %1").arg(row);
    };
    for (int row = 1; row <= count; ++row) {
        const QString values = QStringLiteral("%1|%2|3|||1|0|1|1|1|1|0|0").arg(row).arg(name(row));
        children += "<Row>" + values + "</Row><RowDisp>" + values + "</RowDisp>";
    }
    _form->processXMLRequest(reply("FillSetModel", children), QString());

    QCOMPARE(set()->rowCount(), count);
    // Every row is compared, because a character broken at the edge of a piece would spoil one
    // name and leave the number of rows right.
    for (int row = 1; row <= count; ++row) {
        QCOMPARE(set()->item(row - 1, 1)->text(), name(row));
        QCOMPARE(set()->item(row - 1, 0)->data(Qt::DisplayRole), QVariant(qint64(row)));
    }
}

// The class is declared in a source file, so the code that moc generates for its slots and signals
// has to be included here, after the class.
QTEST_MAIN(tst_NKComponentProcessAction)
#include "tst_nkcomponentprocessaction.moc"
