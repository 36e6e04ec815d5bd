/*
 * Drives the bank and petty-cash concept grids through their real forms and checks what the user
 * and the other forms would see. One session is started before the first test and shared by them
 * all, so tests that read grid rows first call showType, which edits the master's type and waits
 * until its concepts have arrived. From there addConcept inserts a row at the top, cell finds a
 * row by its code, and the outcome is read from item roles, the view, the log or the recorded
 * requests. Tests with a matching _data function run once per row, mostly with the same steps for
 * both grids.
 */
#include "DKDetailView.h"
#include "NKComponentBase.h"
#include "NKItemRoles.h"
#include "NKTestMainWindow.h"
#include "NKTreasuryTestSession.h"
#include "QKSortFilterProxyModel.h"
#include "ScreenshotTestSupport.h"

#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

// Upper limit in milliseconds for the waits on the server; a wait ends as soon as its condition
// holds, so a large value only slows down failures.
constexpr int waitMs = 10000;
// Columns of the concepts' source model. Column 1, left out here, carries the code of the movement
// type and has the Hide delegate; showType reads it to tell whose concepts are loaded.
constexpr int codeColumn = 0;
constexpr int nameColumn = 2;
constexpr int accountColumn = 3;
const QString bankConcepts = "FormBankMovementTypeConcept";
const QString pettyCashConcepts = "FormPettyCashMovementTypeConcept";

} // namespace

// The concepts of the bank and of the petty-cash movement types, the grids
// under their types, against the stand-in server over real TCP: what they
// answer the movement forms, the rules on codes and accounts as the user
// adds, changes and deletes concepts, and what their masters may save.
class tst_MovementTypeConcepts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void describeThemselves_data();
    void describeThemselves();
    void bankAccountAsked_data();
    void bankAccountAsked();
    void pettyCashAccountFromTheLoadedConcepts();
    void bankConceptsOfOneType();
    void newCodes_data();
    void newCodes();
    void newRowsMarks();
    void savedConcepts_data();
    void savedConcepts();
    void reservedConceptsKeepTheirCells_data();
    void reservedConceptsKeepTheirCells();
    void deletingNeedsAnEditableConcept();
    void namesAndAccountsShowWhole_data();
    void namesAndAccountsShowWhole();

private:
    NKComponentBase* master(const QString& concepts) const;
    // Shows the master's movement type with its concepts.
    bool showType(const QString& concepts, const QString& type);
    QStandardItem* cell(const QString& concepts, const QString& code, int column) const;
    // Adds a new first row with the user's button and types its code and
    // account.
    bool addConcept(const QString& concepts, const QString& code, const QString& account = QString());
    static void typeInto(QStandardItem* item, const QString& value);
    QStringList warnings() const { return _session->logTexts(NKComponentBase::WarningMessage); }

    // Made in initTestCase and released in cleanupTestCase, so the tests and helpers in between
    // use it without a null check.
    std::unique_ptr<NKTreasuryTestSession> _session;
};

// A failure here makes QtTest skip the tests, so they can rely on the forms being open. The
// account form and the petty-cash movement are opened before the masters whose concepts refer to
// them.
void tst_MovementTypeConcepts::initTestCase()
{
    _session = std::make_unique<NKTreasuryTestSession>();
    QString error;
    QVERIFY2(_session->start(&error), qPrintable(error));
    QVERIFY(_session->open("FormAccount"));
    QVERIFY(_session->openPettyCashMovement());
    for (const QString& name : {QString("FormBankMovementType"), QString("FormPettyCashMovementType")})
        QVERIFY(_session->open(name));
    // The concept forms are not opened by name: they must be there once their masters are. Their
    // first part loads asynchronously, hence the wait before a test touches them.
    for (const QString& name : {bankConcepts, pettyCashConcepts}) {
        NKComponentBase* concepts = _session->form(name);
        QVERIFY(concepts);
        QVERIFY(QTest::qWaitFor([concepts] { return concepts->initPartComplete(); }, waitMs));
    }
}

// QtTest calls this before each data row too, not just once per function. savedConcepts reads the
// first warning and bankConceptsOfOneType counts requests, so neither may see records of an
// earlier row.
void tst_MovementTypeConcepts::init()
{
    _session->clearRecords();
}

void tst_MovementTypeConcepts::cleanupTestCase()
{
    _session.reset();
}

// ---- Helpers -------------------------------------------------------------------------------

NKComponentBase* tst_MovementTypeConcepts::master(const QString& concepts) const
{
    // Every name other than bankConcepts falls to the petty-cash master, so a third grid would
    // need its own case here.
    return _session->form(concepts == bankConcepts ? "FormBankMovementType" : "FormPettyCashMovementType");
}

// Returns false when the type cannot be edited or its concepts do not come within waitMs. A type
// without concepts cannot meet the condition either, so use it only with types that have some.
bool tst_MovementTypeConcepts::showType(const QString& concepts, const QString& type)
{
    NKComponentBase* lines = _session->form(concepts);
    if (!NKTreasuryTestSession::edit(master(concepts), type))
        return false;
    return QTest::qWaitFor(
        [lines, type] {
            // The stored concepts came and the form locked their codes.
            const QStandardItemModel* model = lines->componentObjectModel();
            // Rows of the type shown before may still be in the model, so a row count alone proves
            // nothing: the first row must carry the asked type. The locked code comes last,
            // because tests read the editable flags straight after this returns.
            return model->rowCount() > 0 && model->item(0, 1)
                && model->item(0, 1)->data(NKItemRoles::ValueRole).toString() == type
                && !model->item(0, codeColumn)->isEditable();
        },
        waitMs);
}

// Searches the source model from the top by stored value, not by displayed text, and returns the
// first match, or null when there is none. As addConcept inserts at row 0, a new row that repeats
// a stored code hides the stored one from this search.
QStandardItem* tst_MovementTypeConcepts::cell(const QString& concepts, const QString& code, int column) const
{
    const QStandardItemModel* model = _session->form(concepts)->componentObjectModel();
    for (int row = 0; row < model->rowCount(); ++row) {
        const QStandardItem* key = model->item(row, codeColumn);
        if (key && key->data(NKItemRoles::ValueRole).toString() == code)
            return model->item(row, column);
    }
    return nullptr;
}

// Sets the value before the text, since each call may signal a change of its own and whoever
// reacts to the first must already find the new value.
void tst_MovementTypeConcepts::typeInto(QStandardItem* item, const QString& value)
{
    item->setData(value, NKItemRoles::ValueRole);
    item->setText(value);
}

bool tst_MovementTypeConcepts::addConcept(const QString& concepts, const QString& code, const QString& account)
{
    NKComponentBase* lines = _session->form(concepts);
    auto* add = lines->findChild<QToolButton*>("tbtAdd");
    const int before = lines->componentObjectModel()->rowCount();
    add->click();
    QStandardItemModel* model = lines->componentObjectModel();
    // Exactly one more row must have appeared; otherwise row 0 would be a stored concept and the
    // lines below would overwrite it.
    if (model->rowCount() != before + 1)
        return false;
    // A code typed over another, as the cell's editor writes it.
    typeInto(model->item(0, codeColumn), "7");
    // QStandardItem signals a change only when the value differs. With 7 written first, even the
    // empty code that newCodes passes is a real change from "7" to "".
    typeInto(model->item(0, codeColumn), code);
    typeInto(model->item(0, nameColumn), "Concepto nuevo");
    // Without an account the cell is not touched at all, so it stays as the form made it; the case
    // of code 152 in savedConcepts depends on that.
    if (!account.isEmpty())
        typeInto(model->item(0, accountColumn), account);
    return true;
}

// ---- Identity and answers ------------------------------------------------------------------

void tst_MovementTypeConcepts::describeThemselves_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("masterForm");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("accountEditor");
    // The two editor texts differ by a space after the comma and are compared exactly, so keep
    // each as its form spells it.
    QTest::newRow("bank") << bankConcepts << "FormBankMovementType" << "tryBankMovementTypeConcept"
                          << "ForeignText : FormAccount,IsProper";
    QTest::newRow("petty cash") << pettyCashConcepts << "FormPettyCashMovementType"
                                << "ptcPettyCashMovementTypeConcept" << "ForeignText : FormAccount, IsProper";
}

void tst_MovementTypeConcepts::describeThemselves()
{
    QFETCH(QString, name);
    NKComponentBase* concepts = _session->form(name);
    QCOMPARE(concepts->componentName(), name);
    QCOMPARE(concepts->componentType(), int(NKComponentBase::Detail));
    QCOMPARE(concepts->title(), QString("Concepto de Movimiento"));
    QTEST(concepts->masterComponent(), "masterForm");
    QTEST(concepts->dbTable(), "table");
    QFETCH(QString, accountEditor);
    // One delegate for each column in order, so index 1 hides the type's code and index 3 edits
    // the account. Moving a column in a form means changing the column constants above as well.
    QCOMPARE(concepts->delegates(), (QStringList{"UInteger", "Hide", "String", accountEditor, "String"}));
    QVERIFY(concepts->findChild<QToolButton*>("tbtAdd"));
    QCOMPARE(concepts->findChild<QToolButton*>("tbtDelete")->toolTip(), QString("Ctrl -"));
}

void tst_MovementTypeConcepts::bankAccountAsked_data()
{
    QTest::addColumn<QString>("concept");
    QTest::addColumn<QStringList>("account");
    QTest::addColumn<QString>("logged");
    QTest::newRow("a concept's account") << "150" << QStringList{"311", "Resultados Acumulados"} << "";
    QTest::newRow("a concept without account")
        << "50" << QStringList() << "No se encontro la cuenta configurada! ( FormBankMovementTypeConcept )";
    // The whole text, quotes included, must be looked up as a single code. It matches no concept,
    // so the answer and the log are the same as for 50, not the account of 150.
    QTest::newRow("a quote stays in its literal")
        << "150' OR '1' = '1" << QStringList() << "No se encontro la cuenta configurada! ( FormBankMovementTypeConcept )";
}

void tst_MovementTypeConcepts::bankAccountAsked()
{
    QFETCH(QString, concept);
    NKComponentBase* concepts = _session->form(bankConcepts);
    QTEST(concepts->processRequestExec("Account", concept).toStringList(), "account");
    QFETCH(QString, logged);
    // The logged text must equal a whole entry, not just part of one. An empty expectation checks
    // nothing about the log.
    if (!logged.isEmpty())
        QVERIFY(_session->logTexts(NKComponentBase::FaultMessage).contains(logged));
}

// The petty-cash concepts answer from what they loaded, asking nothing.
void tst_MovementTypeConcepts::pettyCashAccountFromTheLoadedConcepts()
{
    NKComponentBase* concepts = _session->form(pettyCashConcepts);
    concepts->processRequestExec("BrowsePerType", QStringList{"1", "FormPettyCashMovement"});
    QTRY_VERIFY_WITH_TIMEOUT(concepts->componentSetModel()->rowCount() >= 4, waitMs);
    // Drops the requests that the loading sent, so the count below covers only the two questions
    // about accounts.
    _session->takeSentRequests();
    const QStringList account = concepts->processRequestExec("Account", "101").toStringList();
    QCOMPARE(account.value(0), QString("311"));
    QVERIFY(!account.value(1).isEmpty());
    // An unknown code gives two empty strings here, while the bank concepts answer with an empty
    // list; callers of both must cope with either form.
    QCOMPARE(concepts->processRequestExec("Account", "999").toStringList(), (QStringList{"", ""}));
    QCOMPARE(_session->takeSentRequests().filter("RuradaDBSelect").size(), 0);
    // They narrow no list by type.
    QVERIFY(showType(pettyCashConcepts, "1"));
    const int shown = concepts->componentSearchModel()->rowCount();
    QVERIFY(shown > 0);
    // The request gives back an invalid value and the row count stays as it was, unlike in the
    // bank grid, where type 2 empties the list.
    QVERIFY(!concepts->processRequestExec("SetFilterType", "2").isValid());
    QCOMPARE(concepts->componentSearchModel()->rowCount(), shown);
}

void tst_MovementTypeConcepts::bankConceptsOfOneType()
{
    NKComponentBase* concepts = _session->form(bankConcepts);
    concepts->processRequestExec("BrowsePerType", QStringList{"1", "FormBankMovementType"});
    QTRY_COMPARE_WITH_TIMEOUT(concepts->componentSetModel()->rowCount(), 5, waitMs);
    // Counts the sent requests that contain this condition: the type must be narrowed by the
    // server, and asked for once.
    QCOMPARE(_session->takeSentRequests().filter("codBankMovementType = '1'").size(), 1);
    QVERIFY(showType(bankConcepts, "1"));
    concepts->processRequestExec("SetFilterType", "2");
    // All the loaded concepts belong to type 1, so filtering by type 2 leaves 0 of the 5 rows, and
    // going back to type 1 brings the 5 back without loading again.
    QCOMPARE(concepts->componentSearchModel()->rowCount(), 0);
    concepts->processRequestExec("SetFilterType", "1");
    QCOMPARE(concepts->componentSearchModel()->rowCount(), 5);
    // An empty type shows every concept again.
    concepts->processRequestExec("SetFilterType", "");
    QCOMPARE(concepts->componentSearchModel()->rowCount(), 5);
}

// ---- Rules on codes and accounts -----------------------------------------------------------

void tst_MovementTypeConcepts::newCodes_data()
{
    // The codes sit on both sides of each limit: 100 is refused and 101 accepted, 60000 accepted
    // and 60001 refused. The expected mark is the text "0" or "1" of the cell's ValidRole.
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("valid");
    QTest::newRow("reserved") << "100" << "0";
    QTest::newRow("first of the users'") << "101" << "1";
    QTest::newRow("last of the users'") << "60000" << "1";
    QTest::newRow("beyond") << "60001" << "0";
    QTest::newRow("empty") << "" << "0";
}

void tst_MovementTypeConcepts::newCodes()
{
    QFETCH(QString, code);
    for (const QString& name : {bankConcepts, pettyCashConcepts}) {
        QVERIFY(showType(name, "1"));
        QVERIFY(addConcept(name, code));
        // Reads row 0 directly, because a search by code could find a stored concept. Petty-cash
        // type 1 already holds 101, yet a new 101 is marked valid here: a repeated code is refused
        // only when the record is validated, as savedConcepts shows.
        const QStandardItem* typed = _session->form(name)->componentObjectModel()->item(0, codeColumn);
        QTEST(typed->data(NKItemRoles::ValidRole).toString(), "valid");
    }
}

void tst_MovementTypeConcepts::newRowsMarks()
{
    // A new bank concept shows its missing account at once, a petty-cash
    // one nothing until typed (the framework marks the empty code and name
    // of both).
    QVERIFY(showType(bankConcepts, "1"));
    // Clicks the button itself instead of using addConcept, which would type a code and a name;
    // the marks of an untouched row are what counts here.
    _session->form(bankConcepts)->findChild<QToolButton*>("tbtAdd")->click();
    QCOMPARE(_session->form(bankConcepts)->componentObjectModel()->item(0, accountColumn)->data(NKItemRoles::ValidRole),
             QVariant("0"));
    QVERIFY(showType(pettyCashConcepts, "1"));
    _session->form(pettyCashConcepts)->findChild<QToolButton*>("tbtAdd")->click();
    const QStandardItemModel* lines = _session->form(pettyCashConcepts)->componentObjectModel();
    // Compared as "not 0" because the role may not be set at all, which reads as an empty text and
    // is just as good.
    QVERIFY(lines->item(0, accountColumn)->data(NKItemRoles::ValidRole).toString() != "0");
    // An account outside the chart is marked once typed.
    typeInto(lines->item(0, accountColumn), "999999");
    QCOMPARE(lines->item(0, accountColumn)->data(NKItemRoles::ValidRole), QVariant("0"));
    // Stored bank codes are valid.
    QVERIFY(showType(bankConcepts, "1"));
    QCOMPARE(cell(bankConcepts, "150", codeColumn)->data(NKItemRoles::ValidRole), QVariant("1"));
    NKComponentBase* types = master(bankConcepts);
    types->resize(700, 380);
    QVERIFY(ScreenshotTestSupport::save(types, "FormBankMovementTypeConcept.png"));
}

void tst_MovementTypeConcepts::savedConcepts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("account");
    QTest::addColumn<bool>("deleteStored");
    QTest::addColumn<QString>("refusal");
    // A currentColumn of -1 is never compared, as the test returns before reading it when no
    // refusal is expected. An empty code adds no row, so only the stored concepts are validated.
    QTest::addColumn<int>("currentColumn");
    // The bank type 1 holds 50 (reserved, no account), 100 and 150.
    QTest::newRow("stored reserved concept without account") << bankConcepts << "" << "" << false << "" << -1;
    QTest::newRow("a new concept with its account") << bankConcepts << "151" << "311" << false << "" << -1;
    // Code 50 is stored without an account and passes, while 152 is refused for the same lack: the
    // account is demanded of the users' codes, not of the reserved ones.
    QTest::newRow("a concept of the users' without account")
        << bankConcepts << "152" << "" << false << "No es posible grabar concepto con cuentas vacías"
        << accountColumn;
    QTest::newRow("a repeated code") << bankConcepts << "150" << "311" << false << "Código de concepto repetido"
                                     << codeColumn;
    QTest::newRow("a code repeated by a deleted row")
        << bankConcepts << "150" << "311" << true << "Código de concepto repetido" << codeColumn;
    QTest::newRow("petty cash: a repeated code")
        << pettyCashConcepts << "101" << "311" << false << "Código de concepto repetido" << codeColumn;
}

void tst_MovementTypeConcepts::savedConcepts()
{
    QFETCH(QString, name);
    QFETCH(QString, code);
    QFETCH(QString, account);
    QFETCH(bool, deleteStored);
    QFETCH(QString, refusal);
    // Value 2 is the one that lets the delete button mark a bank concept, as
    // deletingNeedsAnEditableConcept shows. It has to be written before showType, so that the
    // loaded rows carry it.
    _session->rows("UPDATE tryBankMovementTypeConcept SET sysEditable = 2");
    QVERIFY(showType(name, "1"));
    NKComponentBase* concepts = _session->form(name);
    if (deleteStored) {
        const QSortFilterProxyModel* grid = concepts->componentProxyModel();
        // cell gives an item of the source model, but the view works on the proxy, so the index
        // must be mapped before it can become the current one.
        const QModelIndex stored = grid->mapFromSource(cell(name, code, codeColumn)->index());
        concepts->detailView()->setCurrentIndex(stored);
        concepts->findChild<QToolButton*>("tbtDelete")->click();
        // Deleting only marks the row with D and leaves it in the model, which is why its code
        // still counts as taken. This check has to come before addConcept, whose new row with the
        // same code would be found first.
        QCOMPARE(cell(name, code, codeColumn)->data(NKItemRoles::RowStateRole).toString(), QString("D"));
    }
    if (!code.isEmpty())
        QVERIFY(addConcept(name, code, account));
    QWidget* focus = nullptr;
    QCOMPARE(static_cast<NKComponentBaseInterface*>(concepts)->validateFormRecord(&focus), refusal.isEmpty());
    if (refusal.isEmpty())
        return;
    // value(0) gives an empty text when nothing was logged, so a missing warning fails the
    // comparison instead of reading outside the list.
    QCOMPARE(warnings().value(0), refusal);
    // The view must have moved to the cell at fault: column 0 for a repeated code, column 3 for a
    // missing account.
    QTEST(concepts->detailView()->currentIndex().column(), "currentColumn");
}

void tst_MovementTypeConcepts::reservedConceptsKeepTheirCells_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("nameEditable");
    QTest::addColumn<bool>("accountEditable");
    // A reserved code locks both name and account, a code of the users' opens both. The code cell
    // itself is locked in every case, as stored codes do not change.
    QTest::newRow("bank reserved") << bankConcepts << "1" << "100" << false << false;
    QTest::newRow("bank of the users'") << bankConcepts << "1" << "150" << true << true;
    QTest::newRow("petty cash reserved") << pettyCashConcepts << "1" << "100" << false << false;
    // A transfer's reserved concept may book another account.
    QTest::newRow("petty cash reserved of a transfer") << pettyCashConcepts << "3" << "7" << false << true;
    QTest::newRow("petty cash of the users'") << pettyCashConcepts << "1" << "101" << true << true;
}

void tst_MovementTypeConcepts::reservedConceptsKeepTheirCells()
{
    QFETCH(QString, name);
    QFETCH(QString, type);
    QFETCH(QString, code);
    QVERIFY(showType(name, type));
    // Stops here if the concept was not loaded, since the lines below use the cell without
    // checking for null.
    QVERIFY(cell(name, code, codeColumn));
    QVERIFY(!cell(name, code, codeColumn)->isEditable());
    QTEST(cell(name, code, nameColumn)->isEditable(), "nameEditable");
    QTEST(cell(name, code, accountColumn)->isEditable(), "accountEditable");
    // Holds for a single data row, so the picture is taken once, with the grid whose reserved
    // concept has a locked name and an open account.
    if (name == pettyCashConcepts && type == "3") {
        NKComponentBase* types = master(name);
        types->resize(700, 380);
        QVERIFY(ScreenshotTestSupport::save(types, "FormPettyCashMovementTypeConcept.png"));
    }
}

void tst_MovementTypeConcepts::deletingNeedsAnEditableConcept()
{
    // The two concepts get different values so that one pass covers both outcomes: 1 on code 100
    // must block the delete, 2 on code 150 must allow it. Both are written before showType loads
    // the rows.
    _session->rows("UPDATE tryBankMovementTypeConcept SET sysEditable = 1 WHERE pkyBankMovementTypeConcept = 100");
    _session->rows("UPDATE tryBankMovementTypeConcept SET sysEditable = 2 WHERE pkyBankMovementTypeConcept = 150");
    QVERIFY(showType(bankConcepts, "1"));
    NKComponentBase* concepts = _session->form(bankConcepts);
    const QSortFilterProxyModel* grid = concepts->componentProxyModel();
    for (const QString& code : {QString("100"), QString("150")}) {
        concepts->detailView()->setCurrentIndex(grid->mapFromSource(cell(bankConcepts, code, codeColumn)->index()));
        concepts->findChild<QToolButton*>("tbtDelete")->click();
    }
    // Both rows are still in the model, so the lookup by code works for each and only the row
    // state tells them apart.
    QVERIFY(cell(bankConcepts, "100", codeColumn)->data(NKItemRoles::RowStateRole).toString() != "D");
    QCOMPARE(cell(bankConcepts, "150", codeColumn)->data(NKItemRoles::RowStateRole).toString(), QString("D"));
}

// The macro just defines main. The functions below it still run, because QtTest takes the slots
// from the class declaration.
QTEST_MAIN(tst_MovementTypeConcepts)
// Each stored concept's name and account show whole beside the empty
// description, in the widths the form gives its columns or wider.
void tst_MovementTypeConcepts::namesAndAccountsShowWhole_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("longestName");
    QTest::newRow("bank") << bankConcepts << "1" << "Depósito de efectivo de caja";
    QTest::newRow("petty cash") << pettyCashConcepts << "3" << "Traspaso entre cajas";
}

void tst_MovementTypeConcepts::namesAndAccountsShowWhole()
{
    QFETCH(QString, name);
    QFETCH(QString, type);
    QFETCH(QString, longestName);
    QVERIFY(showType(name, type));
    DKDetailView* grid = _session->form(name)->detailView();
    // Takes the model the view itself shows, so that rows, columns and indexes match those the
    // grid measures.
    const QAbstractItemModel* shown = grid->model();
    // Retried because the widths may settle only after the concepts have arrived; the comparisons
    // below would otherwise measure a grid not yet laid out.
    QTRY_VERIFY(grid->columnWidth(nameColumn) >= 150);
    QStringList names;
    for (int row = 0; row < shown->rowCount(); ++row) {
        for (int column : {nameColumn, accountColumn}) {
            const QModelIndex cell = shown->index(row, column);
            // The size hint is the width the cell's delegate asks for, so a column at least that
            // wide shows the text without cutting it. On failure the message is the text that did
            // not fit.
            QVERIFY2(grid->columnWidth(column) >= grid->sizeHintForIndex(cell).width(),
                     qPrintable(cell.data().toString()));
        }
        names << shown->index(row, nameColumn).data().toString();
    }
    // Guards the loop above: if the row with the long name were missing, the widths would pass
    // without having been put to the test.
    QVERIFY2(names.contains(longestName), qPrintable(names.join(", ")));
    // The code column must keep exactly its 50 pixels, so the room for long names is not taken
    // from or given to it.
    QCOMPARE(grid->columnWidth(codeColumn), 50);
    NKComponentBase* types = master(name);
    types->resize(700, 380);
    // The file name is built from the form's name, so the two data rows do not overwrite each
    // other's picture or those of the earlier tests.
    QVERIFY(ScreenshotTestSupport::save(types, name + "-names.png"));
}

#include "tst_movementtypeconcepts.moc"
