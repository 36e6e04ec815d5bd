/*
 * Drives the account structure form through its level table and buttons, then checks the format it
 * builds, the answers it gives and the row it stores. Most tests start with openStructure, which
 * logs in, loads the chart of accounts and leaves the open form in _structure for the other
 * helpers. setLevels types digits into the table, from which the form derives format, totals,
 * messages and the state of the accept button. Answers follow the stored record and not the table
 * on screen, so tests that store a structure call reload before asking for it.
 */
#include "DKRegularField.h"
#include "NKAccountingTestSession.h"
#include "NKComponentBase.h"
#include "NKItemRoles.h"
#include "NKTestButtons.h"
#include "ScreenshotTestSupport.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QValidator>
#include <QtTest>

namespace {

const QString structureName = QStringLiteral("FormAccountStructure");
// Compared with the label character by character, line break included.
const QString lockMessage =
    QStringLiteral("Ya se crearon cuentas contables.\nYa no es posible editar la estructura.");
const QString tooManyDigits = QStringLiteral("Solo se permiten hasta 16 dígitos");

} // namespace

// The account code structure in the whole client against the stand-in
// server: its answers from the stored record (or none), a new structure made
// level by level and stored, the limit of 16 digits, and the lock once the
// chart of accounts holds accounts.
class tst_FormAccountStructure : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void answersTheStoredLevels();
    void withoutAStructureAnswersNoLevels();
    void lockedOnceAccountsExist();
    void newStructureIsStoredAndAnswered();
    void digitsUpToSixteen_data();
    void digitsUpToSixteen();
    void digitsCellTakesOneToSixteen_data();
    void digitsCellTakesOneToSixteen();
    void storedStructureIsEditedAndStored();

private:
    // Logs in and opens the structure, the chart of accounts loaded first
    // (its records counted) unless said.
    NKComponentBase* openStructure(bool withRecords, bool accountsLoaded = true);
    // The table's model: column 0 holds the level number, column 1 its digits. The result is null
    // if the view has another kind of model.
    QStandardItemModel* levels() const;
    // Brings the table to one row per entry of the list, then writes the digits. Needs an open
    // structure that may be changed.
    void setLevels(const QList<int>& digits);
    template <class Widget>
    Widget* field(const QString& name) const
    {
        return formField<Widget>(_structure, name);
    }
    // Stands for "this structure may be stored": the form disables its accept button when locked
    // or above the digit limit.
    bool acceptEnabled() const;

    NKAccountingTestSession _session;
    // Set when the form is opened and valid until cleanup; the session provides it, so it isn't
    // deleted here.
    NKComponentBase* _structure = nullptr;
};

void tst_FormAccountStructure::initTestCase()
{
    QVERIFY(_session.enter());
}

void tst_FormAccountStructure::cleanup()
{
    // Runs after each data row too, so every row starts from a fresh login and table changes made
    // on screen don't carry over.
    _structure = nullptr;
    _session.finish();
}

NKComponentBase* tst_FormAccountStructure::openStructure(bool withRecords, bool accountsLoaded)
{
    if (!_session.logIn(withRecords))
        return nullptr;
    // The chart goes before the structure because the lock depends on whether accounts exist, and
    // that must be known when the structure opens.
    if (accountsLoaded && !_session.form(QStringLiteral("FormAccount")))
        return nullptr;
    // A failed open leaves null here and in the return value, so callers check the result before
    // using any helper.
    _structure = _session.open(structureName);
    return _structure;
}

QStandardItemModel* tst_FormAccountStructure::levels() const
{
    return qobject_cast<QStandardItemModel*>(field<QTableView>("tvwDigits")->model());
}

void tst_FormAccountStructure::setLevels(const QList<int>& digits)
{
    // Rows are added with the form's own button, so its numbering and totals take part. From the
    // single starting row, four levels take three clicks.
    while (levels()->rowCount() < digits.size())
        field<QToolButton>("tbtAdd")->click();
    // The delete button is disabled at one level; without testing for that, an empty list would
    // keep this loop clicking forever.
    while (levels()->rowCount() > digits.size() && field<QToolButton>("tbtDelete")->isEnabled())
        field<QToolButton>("tbtDelete")->click();
    for (int row = 0; row < digits.size(); ++row) {
        const QString text = QString::number(digits.at(row));
        QStandardItem* cell = levels()->item(row, 1);
        // The value role is written before the text, so when the text change is signalled the cell
        // already carries the new value.
        cell->setData(text, NKItemRoles::ValueRole);
        cell->setText(text);
    }
}

bool tst_FormAccountStructure::acceptEnabled() const
{
    const auto* accept = _structure->findChild<QAbstractButton*>(QStringLiteral("pbtAccept"));
    // A button that can't be found counts as disabled.
    return accept && accept->isEnabled();
}

void tst_FormAccountStructure::answersTheStoredLevels()
{
    QVERIFY(openStructure(true));
    QCOMPARE(_structure->componentType(), int(NKComponentBase::Parameter));
    QCOMPARE(_structure->title(), QStringLiteral("Estructura de Cuentas"));
    QCOMPARE(_structure->dbTable(), QStringLiteral("actAccountStructure"));
    QVERIFY(!_structure->isSearchable());
    // Format 1.1.1 as a map: keys are level positions counted from 0, values the digits, both as
    // text.
    const QVariantMap expected{{"0", "1"}, {"1", "1"}, {"2", "1"}};
    QCOMPARE(_structure->processRequestExec("LevelDigits", QVariant()).toMap(), expected);
    const QVariant total = _structure->processRequestExec("TotalDigits", QVariant());
    // The type is checked apart from the value, because toInt would also turn a text "3" into 3.
    QCOMPARE(total.userType(), int(QMetaType::Int));
    QCOMPARE(total.toInt(), 3);
    // Only the exact spelling is answered; all small letters give an invalid result.
    QVERIFY(!_structure->processRequestExec("totaldigits", QVariant()).isValid());
    QVERIFY(field<QLineEdit>("xpkAccountStructure")->isHidden());
}

void tst_FormAccountStructure::withoutAStructureAnswersNoLevels()
{
    QVERIFY(openStructure(false));
    QVERIFY(_structure->processRequestExec("LevelDigits", QVariant()).toMap().isEmpty());
    // The open form already shows a new level of one digit, yet the total is 0, since nothing has
    // been stored. It is a valid number, not a missing answer.
    QCOMPARE(_structure->processRequestExec("TotalDigits", QVariant()), QVariant(0));
}

void tst_FormAccountStructure::lockedOnceAccountsExist()
{
    QVERIFY(openStructure(true));
    // The stored structure shows, and cannot be changed.
    QCOMPARE(field<QLabel>("lblMessage")->text(), lockMessage);
    // In this Qt API pixmap returns a pointer; the label must hold a picture that isn't empty.
    QVERIFY(!field<QLabel>("lblWarning")->pixmap()->isNull());
    QCOMPARE(levels()->rowCount(), 3);
    QCOMPARE(field<QLabel>("lblDigits")->text(), QStringLiteral("3"));
    QVERIFY(!acceptEnabled());
    QVERIFY(!field<QToolButton>("tbtAdd")->isEnabled());
    // Opened for editing, it still cannot be changed.
    NKAccountingTestSession::edit(_structure, QStringLiteral("1"));
    QCOMPARE(field<QLabel>("lblMessage")->text(), lockMessage);
    QVERIFY(!acceptEnabled());
    QVERIFY(!field<QToolButton>("tbtAdd")->isEnabled());
    // The stored format is still the original one after both attempts.
    QCOMPARE(_session.value("SELECT fldFormat FROM actAccountStructure").toString(),
             QStringLiteral("1.1.1"));
}

void tst_FormAccountStructure::newStructureIsStoredAndAnswered()
{
    QVERIFY(openStructure(false));
    QCOMPARE(_structure->componentCurrentAction(), int(NKComponentBase::Adding));
    // A new structure starts with one level of one digit, which stays.
    QCOMPARE(levels()->rowCount(), 1);
    QCOMPARE(levels()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Nivel"));
    QCOMPARE(levels()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Dígitos"));
    // With one level left there is nothing to delete, so a structure can't become empty.
    QVERIFY(!field<QToolButton>("tbtDelete")->isEnabled());
    QVERIFY(field<QLabel>("lblMessage")->text().isEmpty());

    setLevels({1, 1, 2, 3});
    QCOMPARE(field<DKRegularField>("xrfFormat")->text(), QStringLiteral("1.1.2.3"));
    QCOMPARE(field<QLabel>("lblLevels")->text(), QStringLiteral("4"));
    QCOMPARE(field<QLabel>("lblDigits")->text(), QStringLiteral("7"));
    // The new row was numbered by the form; setLevels writes only the digits column.
    QCOMPARE(levels()->item(3, 0)->text(), QStringLiteral("4"));
    QVERIFY(acceptEnabled());
    QVERIFY(ScreenshotTestSupport::save(_session.window(_structure),
                                        QStringLiteral("FormAccountStructure.png")));

    QVERIFY(NKTestButtons::pressAccept(_structure));
    // Key and format are read together, so the new record must have key 1. Storing finishes after
    // the click, hence the polling.
    QTRY_COMPARE_WITH_TIMEOUT(
        _session.value("SELECT pkyAccountStructure || ':' || fldFormat FROM actAccountStructure")
            .toString(),
        QStringLiteral("1:1.1.2.3"), NKAccountingTestSession::ReplyTimeoutMs);
    QVERIFY(NKAccountingTestSession::reload(_structure));
    QCOMPARE(_structure->processRequestExec("TotalDigits", QVariant()), QVariant(7));
    // The fourth level, shown as 4 in the table, has key 3 in the answer.
    const QVariantMap expected{{"0", "1"}, {"1", "1"}, {"2", "2"}, {"3", "3"}};
    QCOMPARE(_structure->processRequestExec("LevelDigits", QVariant()).toMap(), expected);
}

void tst_FormAccountStructure::digitsUpToSixteen_data()
{
    // The limit applies to the sum and not to the number of levels: 16 and 4 + 4 + 4 + 4 pass,
    // while 16 + 1 and 9 + 4 + 4 both give 17 and fail.
    QTest::addColumn<QList<int>>("digits");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("sixteen in one level") << QList<int>{16} << true;
    QTest::newRow("sixteen in four levels") << QList<int>{4, 4, 4, 4} << true;
    QTest::newRow("seventeen") << QList<int>{16, 1} << false;
    QTest::newRow("seventeen in three levels") << QList<int>{9, 4, 4} << false;
}

void tst_FormAccountStructure::digitsUpToSixteen()
{
    QFETCH(QList<int>, digits);
    QFETCH(bool, accepted);
    QVERIFY(openStructure(false));
    setLevels(digits);
    QCOMPARE(acceptEnabled(), accepted);
    // An accepted structure must also leave the message empty, so a leftover warning fails the
    // test.
    QCOMPARE(field<QLabel>("lblMessage")->text(), accepted ? QString() : tooManyDigits);
    // No warning can mean either no pixmap at all or an empty one, so both count as absent.
    QCOMPARE(field<QLabel>("lblWarning")->pixmap() && !field<QLabel>("lblWarning")->pixmap()->isNull(),
             !accepted);
    if (accepted)
        return;
    // One level less and the structure may be stored again; the rows stay as typed.
    field<QToolButton>("tbtDelete")->click();
    // Dropping the last level brings 16 + 1 down to 16 and 9 + 4 + 4 down to 13, both within the
    // limit.
    QVERIFY(acceptEnabled());
    QVERIFY(field<QLabel>("lblMessage")->text().isEmpty());
    QCOMPARE(levels()->rowCount(), digits.size() - 1);
}

void tst_FormAccountStructure::digitsCellTakesOneToSixteen_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("acceptable");
    // The values just outside and just inside both ends of the range, plus text that isn't a
    // number.
    QTest::newRow("0") << "0" << false;
    QTest::newRow("1") << "1" << true;
    QTest::newRow("16") << "16" << true;
    QTest::newRow("17") << "17" << false;
    QTest::newRow("letters") << "a" << false;
}

void tst_FormAccountStructure::digitsCellTakesOneToSixteen()
{
    QFETCH(QString, text);
    QVERIFY(openStructure(false));
    auto* view = field<QTableView>("tvwDigits");
    const QModelIndex cell = levels()->index(0, 1);
    // The editor is requested from the column's delegate directly, without opening the cell on
    // screen. The view is its parent, but the unique pointer deletes it at the end of the test,
    // before cleanup finishes the session.
    std::unique_ptr<QWidget> editor(
        view->itemDelegateForColumn(1)->createEditor(view, QStyleOptionViewItem(), cell));
    auto* line = qobject_cast<QLineEdit*>(editor.get());
    // Checked first, since the validator is used right below.
    QVERIFY(line && line->validator());
    int position = 0;
    // Only Acceptable counts. A validator may call "0" Intermediate, an entry still being typed,
    // and that must not pass as a finished value.
    QTEST(line->validator()->validate(text, position) == QValidator::Acceptable, "acceptable");
    // The level number is not edited.
    QVERIFY(!(levels()->item(0, 0)->flags() & Qt::ItemIsEditable));
}

void tst_FormAccountStructure::storedStructureIsEditedAndStored()
{
    // Logs in directly instead of using openStructure, because the accounts must be gone before
    // the chart is loaded.
    QVERIFY(_session.logIn(true));
    // No account yet: the stored structure may change.
    QVERIFY(_session.changeDatabase("DELETE FROM actAccountCostCenterType"));
    // The configuration holds account codes, so it is emptied before the accounts themselves.
    QVERIFY(_session.changeDatabase("DELETE FROM actAccountingConfig"));
    QVERIFY(_session.changeDatabase("DELETE FROM actAccount"));
    // Loaded only after the deletions, so the chart finds no accounts and the structure opens
    // unlocked.
    QVERIFY(_session.form(QStringLiteral("FormAccount")));
    _structure = _session.open(structureName);
    QVERIFY(_structure);
    // Editing is reached once the stored record has arrived, so the rows are counted only after
    // this wait.
    QTRY_COMPARE_WITH_TIMEOUT(_structure->componentCurrentAction(), int(NKComponentBase::Editing),
                              NKAccountingTestSession::ReplyTimeoutMs);
    QCOMPARE(levels()->rowCount(), 3);
    QVERIFY(field<QToolButton>("tbtDelete")->isEnabled());
    // Three levels replace three, so no row is added or removed and only the digits change, from 3
    // in total to 2 + 2 + 3 = 7.
    setLevels({2, 2, 3});
    QCOMPARE(field<DKRegularField>("xrfFormat")->text(), QStringLiteral("2.2.3"));
    QVERIFY(NKTestButtons::pressAccept(_structure));
    QTRY_COMPARE_WITH_TIMEOUT(_session.value("SELECT fldFormat FROM actAccountStructure").toString(),
                              QStringLiteral("2.2.3"), NKAccountingTestSession::ReplyTimeoutMs);
    // The existing record was updated; a second structure would make the count 2.
    QCOMPARE(_session.value("SELECT COUNT(*) FROM actAccountStructure").toInt(), 1);
    QVERIFY(NKAccountingTestSession::reload(_structure));
    QCOMPARE(_structure->processRequestExec("TotalDigits", QVariant()), QVariant(7));
}

QTEST_MAIN(tst_FormAccountStructure)
#include "tst_formaccountstructure.moc"
