/*
 * Drives the movement type form and its concepts form through one shared session, and checks both
 * what the forms answer and what reaches the database. The session is started once and serves all
 * the tests; before each test its records are cleared, so the requests and log texts checked
 * belong to that test. The lookups load the concepts of a type and then ask the form about a code.
 * The saving tests open a type for editing, add rows to the concepts' grid and accept the movement
 * type form, since the concepts are saved through it.
 */
#include "DKDetailView.h"
#include "NKAwaitedAnswers.h"
#include "NKComponentBase.h"
#include "NKInventoryTestSession.h"
#include "NKItemRoles.h"
#include "NKTestMainWindow.h"
#include "ScreenshotTestSupport.h"

#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QtTest>

#include <memory>

// The concepts of the movement types against the stand-in server over real
// TCP: the concepts of one type loaded for a document, their accounts and
// item control, the checks before a save, and new concepts saved with
// their movement type.
class tst_FormItemMovementTypeConcept : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    // Qt Test runs the slots in the order they are declared, so the checks that expect type 3 to
    // be empty run before the test that stores two concepts in it.
    void conceptsOfAType_data();
    void conceptsOfAType();
    void itemControl_data();
    void itemControl();
    void checksBeforeSaving();
    void newConceptIsStoredWithItsType();
    void picture();

private:
    // Fills the cells of a grid row of the concepts.
    void fill(int row, const QString& code, const QString& name, const QString& account);
    bool editType(const QString& key);

    std::unique_ptr<NKInventoryTestSession> _session;
    // Both forms are obtained from the session, and this class never deletes them.
    NKComponentBase* _types = nullptr;
    NKComponentBase* _concepts = nullptr;
};

void tst_FormItemMovementTypeConcept::initTestCase()
{
    _session = std::make_unique<NKInventoryTestSession>();
    QString error;
    QVERIFY2(_session->start(&error), qPrintable(error));
    _types = _session->open("FormItemMovementType");
    QVERIFY(_types);
    _concepts = _session->form("FormItemMovementTypeConcept");
    QVERIFY(_concepts);
    // The form completes its setup while the event loop runs, so the state is polled instead of
    // read once.
    QTRY_VERIFY(_concepts->initPartComplete());
}

void tst_FormItemMovementTypeConcept::init()
{
    _session->clearRecords();
}

void tst_FormItemMovementTypeConcept::cleanupTestCase()
{
    // The pointers came from the session, so they are dropped before it ends.
    _types = nullptr;
    _concepts = nullptr;
    _session.reset();
}

void tst_FormItemMovementTypeConcept::conceptsOfAType_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("code");
    // Two accounts come back for a code, as a list; two invalid values mean that the loaded
    // concepts do not include it.
    QTest::addColumn<QVariant>("account");
    QTest::newRow("purchase") << "1" << "1" << QVariant(QVariantList{QString("11501"), QString("11501")});
    QTest::newRow("sale") << "2" << "3" << QVariant(QVariantList{QString("51101"), QString("51101")});
    // Code 1 has accounts under type 1, so invalid values here show that the lookup stays within
    // the loaded type.
    QTest::newRow("concept of another type") << "2" << "1" << QVariant(QVariantList{QVariant(), QVariant()});
    QTest::newRow("type without concepts") << "3" << "1" << QVariant(QVariantList{QVariant(), QVariant()});
    // Code 3 exists under type 2. If the quotes in the type ended the literal, the condition would
    // match every type and 51101 would come back.
    QTest::newRow("type that is an expression") << "1' OR '1' = '1" << "3"
                                                << QVariant(QVariantList{QVariant(), QVariant()});
}

void tst_FormItemMovementTypeConcept::conceptsOfAType()
{
    QFETCH(QString, type);
    QFETCH(QString, code);
    QFETCH(QVariant, account);
    // The browse request returns no value of its own; its effect is on what the later Account
    // request finds.
    QVERIFY(!_concepts->processRequestExec("BrowsePerType", QVariantList{type, "FormItemMovement"}).isValid());
    // The answer came before the request returned.
    const QString browse = _session->takeSentRequests().filter("RuradaDBBrowse").value(0);
    // Quotes are doubled inside the literal, so 1' OR '1' = '1 has to appear as 1'' OR ''1'' =
    // ''1. The replacement works on a copy because replace() changes the string it is called on.
    QVERIFY2(browse.contains(QString("codItemMovementType = '%1'").arg(QString(type).replace("'", "''"))),
             qPrintable(browse));
    QCOMPARE(_concepts->processRequestExec("Account", code), account);
}

void tst_FormItemMovementTypeConcept::itemControl_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("controls");
    QTest::newRow("controls items") << "3" << true;
    QTest::newRow("does not") << "4" << false;
    // An unknown concept answers false, the same as one that exists but does not control items.
    QTest::newRow("no such concept") << "99" << false;
    QTest::newRow("code that is an expression") << "4' OR '1' = '1" << false;
}

void tst_FormItemMovementTypeConcept::itemControl()
{
    QFETCH(QString, code);
    QFETCH(bool, controls);
    QCOMPARE(_concepts->processRequestExec("ControlsItem", code), QVariant(controls));
    // Shows that the answer was asked of the server with this select, which matters most for the
    // rows where false is also the answer for nothing found.
    QVERIFY(_session->takeLastSelect().contains("SELItemControl"));
}

// Opens a movement type for editing and waits up to 20 seconds for the concepts form to finish
// loading. False means that the edit was refused or the time ran out.
bool tst_FormItemMovementTypeConcept::editType(const QString& key)
{
    if (!NKFormTestSession::edit(_types, key))
        return false;
    return QTest::qWaitFor([this] { return _concepts->initComplete(); }, 20000);
}

// Writes code, name and account straight into the model's columns 0, 2 and 3. The row counts from
// the top of the source model, so a row filled earlier has moved down by one after each
// prependRow.
void tst_FormItemMovementTypeConcept::fill(int row, const QString& code, const QString& name,
                                           const QString& account)
{
    QStandardItemModel* grid = _concepts->componentObjectModel();
    const auto set = [&](int column, const QString& value) {
        QStandardItem* cell = grid->item(row, column);
        // QVERIFY returns from the lambda alone: a missing cell fails the test, but fill still
        // goes on to the next column.
        QVERIFY(cell);
        cell->setData(value, NKItemRoles::ValueRole);
        cell->setData(value, Qt::DisplayRole);
        // As the cell's editor marks a value it accepted.
        cell->setData(QStringLiteral("1"), NKItemRoles::ValidRole);
    };
    set(0, code);
    set(2, name);
    set(3, account);
}

void tst_FormItemMovementTypeConcept::checksBeforeSaving()
{
    QVERIFY(editType("3"));
    QCOMPARE(_concepts->componentObjectModel()->rowCount(), 0);
    // Nothing to save.
    QVERIFY(!_session->accept(_types));
    QVERIFY(_session->logTexts(NKComponentBase::WarningMessage)
                .contains("No es posible grabar. No existe ningún concepto introducido."));

    // A concept without account is refused before the next is looked at.
    _session->clearRecords();
    // Once the second row is prepended, concept 7 without account sits in row 1 and the complete
    // concept 8 in row 0.
    QVERIFY(QMetaObject::invokeMethod(_concepts, "prependRow"));
    fill(0, "7", "Traspaso", "");
    QVERIFY(QMetaObject::invokeMethod(_concepts, "prependRow"));
    fill(0, "8", "Traspaso urgente", "11501");
    QVERIFY(!_session->accept(_types));
    QVERIFY2(_session->logTexts(NKComponentBase::WarningMessage)
                 .contains("No es posible grabar concepto con cuentas vacías"),
             qPrintable(_session->host().logTexts().join('\n')));

    // Two concepts of one code.
    _session->clearRecords();
    // Row 1 is the concept that lacked an account. Giving it one removes the previous reason for
    // refusal, and code 8 now clashes with row 0.
    fill(1, "8", "Traspaso", "11502");
    QVERIFY(!_session->accept(_types));
    QVERIFY(_session->logTexts(NKComponentBase::WarningMessage).contains("Código de concepto repetido"));
    auto* grid = _concepts->findChild<DKDetailView*>("xdvItemMovementTypeConcept");
    // The grid's current cell is left in the code column, where the repeated value has to be
    // corrected.
    QCOMPARE(grid->currentIndex().column(), 0);
    // None of the three refused saves may have stored a concept.
    QCOMPARE(_session->rows("SELECT COUNT(*) FROM invItemMovementTypeConcept WHERE codItemMovementType = 3"),
             QStringList{"0"});
}

void tst_FormItemMovementTypeConcept::newConceptIsStoredWithItsType()
{
    // Two concepts of a type without any, each with a code of its own.
    QVERIFY(editType("3"));
    // An empty grid proves nothing while the answer is still on its way, so the pending answers
    // are awaited before the rows are counted.
    QVERIFY(NKAwaitedAnswers::waitFor(_concepts, "the type's stored concepts"));
    QCOMPARE(_concepts->componentObjectModel()->rowCount(), 0);
    QVERIFY(QMetaObject::invokeMethod(_concepts, "prependRow"));
    QVERIFY(QMetaObject::invokeMethod(_concepts, "prependRow"));
    fill(0, "8", "Traspaso urgente", "11501");
    fill(1, "7", "Traspaso", "11502");
    QVERIFY2(_session->accept(_types), qPrintable(_session->host().logTexts().join('\n')));
    // fill never sets a movement type, so the 3 in the second field has to come from the type
    // being edited. The ordering by key puts 7 first although 8 is the upper row.
    QCOMPARE(_session->rows("SELECT pkyItemMovementTypeConcept, codItemMovementType, fldName, codAccount "
                            "FROM invItemMovementTypeConcept WHERE codItemMovementType = 3 "
                            "ORDER BY pkyItemMovementTypeConcept"),
             (QStringList{"7|3|Traspaso|11502", "8|3|Traspaso urgente|11501"}));
}

// The form as the user sees it, showing the concepts of the purchases.
void tst_FormItemMovementTypeConcept::picture()
{
    QVERIFY(editType("1"));
    _concepts->resize(700, 360);
    QVERIFY(ScreenshotTestSupport::save(_concepts, QStringLiteral("FormItemMovementTypeConcept.png")));
    const QStandardItemModel* grid = _concepts->componentObjectModel();
    QStringList shown;
    for (int row = 0; row < grid->rowCount(); ++row)
        shown << grid->item(row, 0)->text() + "|" + grid->item(row, 2)->text() + "|" + grid->item(row, 3)->text();
    // Sorting keeps the comparison independent of the order in which the grid holds the rows.
    shown.sort();
    QCOMPARE(shown, (QStringList{"1|Compra local|11501", "2|Devolución|11502"}));
}

QTEST_MAIN(tst_FormItemMovementTypeConcept)
#include "tst_formitemmovementtypeconcept.moc"
