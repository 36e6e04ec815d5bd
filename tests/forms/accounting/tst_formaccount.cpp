/*
 * Drives the chart-of-accounts form through a whole client and compares its answers, its widgets
 * and the rows it stores with what a chart of known levels should give. Each test logs in anew and
 * leaves the opened form in _account, which ask(), type() and the sub-form helpers rely on, so
 * none of them may run before that. Typing a code makes the form build one embedded sub-form per
 * missing parent; describedSubForms() reads these back as plain values. Changes made directly in
 * the database are followed by a reload before the form is asked about them again.
 */
#include "DKForeignComboField.h"
#include "DKPrimaryKey.h"
#include "DKRegularField.h"
#include "NKAccountingTestSession.h"
#include "NKCentralWidget.h"
#include "NKClientMainPanel.h"
#include "NKComponentBase.h"
#include "NKComponentBaseEmbedded.h"
#include "NKItemRoles.h"
#include "NKSearchPanel.h"
#include "NKTestButtons.h"
#include "NKUIntValidator.h"
#include "ScreenshotTestSupport.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTabWidget>
#include <QTreeView>
#include <QtTest>

namespace {

const QString accountName = QStringLiteral("FormAccount");
// Compared whole with the logged text, so a change of wording in the form has to be made here too.
const QString noStructure = QStringLiteral(
    "No existe una estructura de cuentas. Defina la estructura de cuentas antes de crear cuentas.");

// A sub-form of a missing parent: its title, grid place and fields.
struct SubForm
{
    QString title;
    // Row and column stay at -1 when the sub-form is not in a group box within a grid, so a
    // comparison with a real place, which starts at 0, fails instead of passing by chance.
    int row = -1;
    int column = -1;
    QString code;
    QString parent;
    bool hasUse = false;
    bool codeEnabled = true;
};

} // namespace

// The chart of accounts in the whole client against the stand-in server: its
// answers to the forms with account fields, the parents of a typed account
// in sub-forms of the side panel and the save of both, the kind of account
// being edited, and what it does without a structure.
class tst_FormAccount : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void answers_data();
    void answers();
    void missingAccounts_data();
    void missingAccounts();
    void balanceAccountsByUse();
    void moduleShowsTheChart();
    void demoChartOfASmallCompany();
    void withoutAStructureNoAccountIsAdded();
    void subFormsPerRow_data();
    void subFormsPerRow();
    void newAccountIsStoredWithItsParents();
    void existingParentsOpenNoSubForm_data();
    void existingParentsOpenNoSubForm();
    void codeWithAnEmptyLevelIsRefused();
    void secondCodeReplacesTheSubForms();
    void editingShowsTheKindOfAccount_data();
    void editingShowsTheKindOfAccount();
    void editedAccountIsStored();

private:
    bool logIn(bool withRecords);
    // A new server whose chart is empty over a structure of that format.
    bool logInWithStructure(const QString& format);
    // Needs _account set by a successful login; it does not check for null.
    QVariant ask(const QString& request, const QVariant& argument = QVariant()) const
    {
        return _account->processRequestExec(request, argument);
    }
    void type(const QString& code);
    QList<NKComponentBaseEmbedded*> subForms() const;
    QList<SubForm> describedSubForms() const;
    bool sidePanelOpen() const;

    NKAccountingTestSession _session;
    // Set when a test opens the form and null between tests; the form comes from the session and
    // is not deleted here.
    NKComponentBase* _account = nullptr;
};

void tst_FormAccount::initTestCase()
{
    // Entered once for the whole class, while logging in is left to each test, since the records
    // they need differ.
    QVERIFY(_session.enter());
}

void tst_FormAccount::cleanup()
{
    // Qt Test calls this after each test function and each data row. The pointer is dropped before
    // the session finishes, so the next row cannot reach a form of the last one.
    _account = nullptr;
    _session.finish();
}

// False when either the login or the opening of the form fails; _account is then still null, as
// cleanup() left it.
bool tst_FormAccount::logIn(bool withRecords)
{
    if (!_session.logIn(withRecords))
        return false;
    _account = _session.open(accountName);
    return _account != nullptr;
}

// The structure is stored after the login but before the form is opened, so the form finds it from
// the start. A format of "1.1.1" means three levels of one digit, hence codes from 100 to 999.
bool tst_FormAccount::logInWithStructure(const QString& format)
{
    if (!_session.logIn(false))
        return false;
    if (!_session.changeDatabase(QStringLiteral("INSERT INTO actAccountStructure "
                                                "(pkyAccountStructure, fldFormat) VALUES (1, '%1')")
                                     .arg(format)))
        return false;
    _account = _session.open(accountName);
    return _account != nullptr;
}

// An object handed to deleteLater() stays among its parent's children until its deletion event is
// delivered, and the test does not return to the event loop between two codes. Delivering those
// events here keeps subForms() from counting the sub-forms of an earlier code along with the new
// ones.
void tst_FormAccount::type(const QString& code)
{
    formField<DKPrimaryKey>(_account, "xpkAccount")->setText(code);
    // Sub-forms made for an earlier code go with their page.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Searches the whole widget tree below the form; callers must not read the levels from the order
// of the list.
QList<NKComponentBaseEmbedded*> tst_FormAccount::subForms() const
{
    return _account->findChildren<NKComponentBaseEmbedded*>();
}

QList<SubForm> tst_FormAccount::describedSubForms() const
{
    QList<SubForm> described;
    for (NKComponentBaseEmbedded* subForm : subForms()) {
        SubForm one;
        auto* box = qobject_cast<QGroupBox*>(subForm->parentWidget());
        one.title = box ? box->title() : QString();
        // The group box holds the sub-form and is itself the item in the grid, so the place is
        // looked up for the box and not for the sub-form.
        auto* grid = box ? qobject_cast<QGridLayout*>(box->parentWidget()->layout()) : nullptr;
        int rowSpan = 0;
        int columnSpan = 0;
        if (grid)
            grid->getItemPosition(grid->indexOf(box), &one.row, &one.column, &rowSpan, &columnSpan);
        one.code = formField<DKPrimaryKey>(subForm, "xpkAccount")->text();
        one.codeEnabled = formField<DKPrimaryKey>(subForm, "xpkAccount")->isEnabled();
        one.parent = formField<DKRegularField>(subForm, "xrfParent")->text();
        one.hasUse = subForm->findChild<DKForeignComboField*>(QStringLiteral("xfcUse")) != nullptr;
        described << one;
    }
    // Codes of one chart have the same number of digits, so sorting them as text also sorts them
    // by number: 100 comes before 110, the top level before the second. Tests rely on this to find
    // level k + 1 at index k.
    std::sort(described.begin(), described.end(),
              [](const SubForm& a, const SubForm& b) { return a.code < b.code; });
    return described;
}

// Goes by the maximum width, where 0 means closed, so the answer does not depend on the window
// being on screen. A form without a stacked widget counts as closed.
bool tst_FormAccount::sidePanelOpen() const
{
    const auto* panel = _account->findChild<QStackedWidget*>();
    return panel && panel->maximumWidth() > 0;
}

void tst_FormAccount::answers_data()
{
    QTest::addColumn<QString>("request");
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QVariant>("answer");
    QTest::newRow("lowest code") << "Min" << QString() << QVariant(quint64(100));
    QTest::newRow("highest code") << "Max" << QString() << QVariant(quint64(999));
    QTest::newRow("digits") << "TotalDigits" << QString() << QVariant(3);
    // With three levels of one digit, a proper account has a digit other than zero in every level.
    // 110 stops at the second level and is a group, while 101 skips the second level and is
    // neither.
    QTest::newRow("111 is proper") << "IsProper" << "111" << QVariant(true);
    QTest::newRow("110 is a group") << "IsProper" << "110" << QVariant(false);
    QTest::newRow("101 is not proper") << "IsProper" << "101" << QVariant(false);
    QTest::newRow("11 is too short") << "IsProper" << "11" << QVariant(false);
    QTest::newRow("1111 is too long") << "IsProper" << "1111" << QVariant(false);
    QTest::newRow("key column") << "FLDKey" << QString() << QVariant(QStringLiteral("pkyAccount"));
    QTest::newRow("name column") << "FLDName" << QString() << QVariant(QStringLiteral("fldName"));
    // Request names are matched by case: "isProper" gets an invalid QVariant, not false, so a
    // misspelt request can be told from a negative answer.
    QTest::newRow("other case") << "isProper" << "111" << QVariant();
}

void tst_FormAccount::answers()
{
    QFETCH(QString, request);
    QFETCH(QString, argument);
    QVERIFY(logIn(true));
    QTEST(ask(request, argument), "answer");
}

// Which of the codes the chart does not hold, asked of the server in one
// request: codes it never had, a disabled or unauthorized account, and a
// code carrying a quote, which stays inside its literal.
void tst_FormAccount::missingAccounts_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<QStringList>("missing");
    QTest::newRow("all held") << QString() << QStringList{"111", "211", "511"} << QStringList();
    // The missing codes come back in the order they were asked, 999 before 998, not sorted.
    QTest::newRow("one unknown, in its place")
        << QString() << QStringList{"111", "999", "211", "998"} << QStringList{"999", "998"};
    QTest::newRow("disabled") << "UPDATE actAccount SET sysEnabled = 0 WHERE pkyAccount = 112"
                              << QStringList{"111", "112"} << QStringList{"112"};
    QTest::newRow("not authorized") << "UPDATE actAccount SET sysAuthorized = 0 WHERE pkyAccount = 111"
                                    << QStringList{"111", "112"} << QStringList{"111"};
    QTest::newRow("a quote") << QString() << QStringList{"111", "1' OR '1' = '1"}
                             << QStringList{"1' OR '1' = '1"};
    QTest::newRow("none asked") << QString() << QStringList() << QStringList();
}

void tst_FormAccount::missingAccounts()
{
    QFETCH(QString, change);
    QFETCH(QStringList, codes);
    QVERIFY(logIn(true));
    if (!change.isEmpty())
        QVERIFY(_session.changeDatabase(change));
    // Counted before and after, so that only the requests of this one question matter: a single
    // one however many codes are asked, and none at all for an empty list.
    const int before = _session.received(QStringLiteral("SELHeld")).size();
    QTEST(ask("Missing", codes).toStringList(), "missing");
    QCOMPARE(_session.received(QStringLiteral("SELHeld")).size() - before, codes.isEmpty() ? 0 : 1);
    // Inside an SQL literal each quote is doubled and the whole is wrapped in quotes, so 1' OR '1'
    // = '1 must reach the server as '1'' OR ''1'' = ''1'.
    if (codes.contains(QStringLiteral("1' OR '1' = '1")))
        QVERIFY(!_session.received(QStringLiteral("'1'' OR ''1'' = ''1'")).isEmpty());
}

void tst_FormAccount::balanceAccountsByUse()
{
    QVERIFY(logIn(true));
    // Each key is the first digit of the accounts with "%" after it, a pattern that covers the
    // whole group, and each value is the use of that group.
    const QVariantMap all{{"1%", "1"}, {"2%", "2"}, {"3%", "3"}};
    QCOMPARE(ask("BalanceAccounts").toMap(), all);
    // The worked case: 111 of use 1 and 211 of use 2; no other account has a use.
    QVERIFY(_session.changeDatabase("UPDATE actAccount SET codUse = NULL"));
    QVERIFY(_session.changeDatabase("UPDATE actAccount SET codUse = 1 WHERE pkyAccount = 111"));
    QVERIFY(_session.changeDatabase("UPDATE actAccount SET codUse = 2 WHERE pkyAccount = 211"));
    // 511 has a use as well, but one that must not show up: the expected map below has no "5%"
    // entry. This tells leaving out use 4 from merely finding no use.
    QVERIFY(_session.changeDatabase("UPDATE actAccount SET codUse = 4 WHERE pkyAccount = 511"));
    // The updates went straight to the database, so the form has to read its records again before
    // it can answer from them.
    QVERIFY(NKAccountingTestSession::reload(_account));
    const QVariantMap worked{{"1%", "1"}, {"2%", "2"}};
    QCOMPARE(ask("BalanceAccounts").toMap(), worked);
}

void tst_FormAccount::moduleShowsTheChart()
{
    QVERIFY(logIn(true));
    const QStringList forms = _session.panel()->moduleComponents(QStringLiteral("ModuleAccounting"));
    // The name is passed as the failure message, so a failing run says which form the module
    // lacks.
    for (const char* name : {"FormAccount", "FormAccountStructure", "FormAccountingConfig",
                             "FormCostCenter"})
        QVERIFY2(forms.contains(QLatin1String(name)), name);
    QCOMPARE(_account->title(), QStringLiteral("Plan de Cuentas"));
    QCOMPARE(_account->componentType(), int(NKComponentBase::Register));
}

void tst_FormAccount::demoChartOfASmallCompany()
{
    QVERIFY(_session.logInToDemo());
    _account = _session.open(accountName);
    QVERIFY(_account);
    // Assets, liabilities, equity, income and expenses over the structure 1.1.2.
    QCOMPARE(ask("Min"), QVariant(quint64(1000)));
    QCOMPARE(ask("Max"), QVariant(quint64(9999)));
    QCOMPARE(ask("BalanceAccounts").toMap(), (QVariantMap{{"1%", "1"}, {"2%", "2"}, {"3%", "3"}}));
    QCOMPARE(_session.value("SELECT fldName FROM actAccount WHERE pkyAccount = 1101").toString(), QStringLiteral("Caja"));
    QCOMPARE(ask("Missing", QStringList{"1101"}).toStringList(), QStringList());
    // The accounts the configuration names are proper accounts of the chart.
    NKComponentBase* config = _session.form(QStringLiteral("FormAccountingConfig"));
    QVERIFY(config);
    for (const char* request : {"ResultsAccount", "AcumAccount", "InflationAccount",
                                "ExchangeRateAccount", "RoundUpAccount"}) {
        // Each request answers a list whose first item is the account's code and whose second must
        // not be empty. value() gives an invalid QVariant for a position the list lacks, so a
        // short answer fails the checks instead of reading past its end.
        const QVariantList account = config->processRequestExec(request, QVariant()).toList();
        QVERIFY2(ask("IsProper", account.value(0)).toBool(), request);
        QVERIFY2(!account.value(1).toString().isEmpty(), request);
    }
    QVERIFY(NKAccountingTestSession::edit(_account, "1101"));
    QVERIFY(ScreenshotTestSupport::save(_session.panel(), QStringLiteral("AccountingDemoChart.png")));
    // The search panel's names read whole, its headings in the records' size.
    const NKSearchPanel* search = _session.panel()->findChild<NKSearchPanel*>();
    QVERIFY(search);
    const QTreeView* names = search->tvwBrowse;
    QCOMPARE(names->header()->font().pointSizeF(), names->font().pointSizeF());
    const QAbstractItemModel* shown = names->model();
    for (int row = 0; row < shown->rowCount(); ++row) {
        const QString name = shown->index(row, 1).data().toString();
        // Measured in the font the view uses; a name exactly as wide as its column already fails.
        QVERIFY2(names->fontMetrics().horizontalAdvance(name) < names->columnWidth(1), qPrintable(name));
    }
    // Every form loaded: the status line is ready, and nothing was missing
    // (no form, nor a folder of the installation) in the log the picture
    // shows.
    QCOMPARE(_session.panel()->statusBar()->currentMessage(), QStringLiteral("Listo"));
    QVERIFY(_session.panel()->desk()->logModel()->findItems(QStringLiteral("No se encontró"),
                                                           Qt::MatchContains).isEmpty());
}

void tst_FormAccount::withoutAStructureNoAccountIsAdded()
{
    QVERIFY(_session.logIn(false));
    // The form is fetched without being opened, so that the spy is listening before open() runs; a
    // warning logged while the form opens would otherwise be missed.
    NKComponentBase* account = _session.panel()->findComponent(accountName);
    QVERIFY(account);
    QSignalSpy logged(account, &NKComponentBase::addLogEntry);
    _account = _session.open(accountName);
    QVERIFY(_account);
    // Without a structure the range collapses to 0 and 0, and no code is proper, not even a single
    // digit.
    QCOMPARE(ask("Min"), QVariant(quint64(0)));
    QCOMPARE(ask("Max"), QVariant(quint64(0)));
    QCOMPARE(ask("IsProper", "1"), QVariant(false));
    QVERIFY(!formField<DKPrimaryKey>(_account, "xpkAccount")->isEnabled());
    auto* accept = _account->findChild<QAbstractButton*>(QStringLiteral("pbtAccept"));
    QVERIFY(accept && !accept->isEnabled());
    // Other entries may be logged too, so all are searched; the text and the warning kind must
    // both be found in the same entry.
    bool told = false;
    for (const QList<QVariant>& entry : qAsConst(logged))
        told = told || (entry.at(0).toString() == noStructure
                        && entry.at(1).toInt() == NKComponentBase::WarningMessage);
    QVERIFY(told);
}

// The row names count the typed account as well, so "5 missing" opens four sub-forms. The cases
// sit on both sides of the points where the layout changes: from 4 to 5 levels, from 9 to 10, and
// from 15 to 16, where it drops to a single column.
void tst_FormAccount::subFormsPerRow_data()
{
    QTest::addColumn<int>("levels");
    QTest::addColumn<int>("perRow");
    // Levels of one digit each, over an empty chart: every level is missing.
    QTest::newRow("2 missing") << 2 << 1;
    QTest::newRow("3 missing") << 3 << 2;
    QTest::newRow("4 missing") << 4 << 2;
    QTest::newRow("5 missing") << 5 << 3;
    QTest::newRow("9 missing") << 9 << 3;
    QTest::newRow("10 missing") << 10 << 4;
    QTest::newRow("15 missing") << 15 << 4;
    QTest::newRow("16 missing") << 16 << 1;
}

void tst_FormAccount::subFormsPerRow()
{
    QFETCH(int, levels);
    QFETCH(int, perRow);
    QStringList format;
    for (int level = 0; level < levels; ++level)
        format << QStringLiteral("1");
    // For three levels this stores the format "1.1.1" and types the code "111", which has a digit
    // in each level.
    QVERIFY(logInWithStructure(format.join(QLatin1Char('.'))));
    type(QString(levels, QLatin1Char('1')));
    const QList<SubForm> described = describedSubForms();
    // One less than the levels, because the last level is the typed account itself, edited in the
    // main form.
    QCOMPARE(described.size(), levels - 1);
    for (int k = 0; k < described.size(); ++k) {
        QCOMPARE(described.at(k).title, QStringLiteral("Nivel %1").arg(k + 1));
        // Sub-forms fill the grid row by row. With three per row, the fourth one (k = 3) lands in
        // row 1, column 0.
        QCOMPARE(described.at(k).row, k / perRow);
        QCOMPARE(described.at(k).column, k % perRow);
    }
}

void tst_FormAccount::newAccountIsStoredWithItsParents()
{
    QVERIFY(logInWithStructure(QStringLiteral("1.1.1")));
    QCOMPARE(_account->componentCurrentAction(), int(NKComponentBase::Adding));
    QVERIFY(!formField<QLabel>(_account, "lblInfo")->pixmap()->isNull());
    const auto* validator =
        qobject_cast<const NKUIntValidator*>(formField<DKPrimaryKey>(_account, "xpkAccount")->customValidator());
    QVERIFY(validator);
    // The limits follow from the structure "1.1.1", since the chart itself is still empty.
    QCOMPARE(validator->min(), quint64(100));
    QCOMPARE(validator->max(), quint64(999));
    QVERIFY(!sidePanelOpen());

    type("111");
    const QList<SubForm> described = describedSubForms();
    QCOMPARE(described.size(), 2);
    QCOMPARE(described.at(0).title, QStringLiteral("Nivel 1"));
    // A parent's code keeps the digits down to its level and fills the rest with zeros: 111 gives
    // 100 and 110. Each names the one above it, so 110 has parent 100, the typed account has
    // parent 110, and 100 has none.
    QCOMPARE(described.at(0).code, QStringLiteral("100"));
    QCOMPARE(described.at(0).parent, QString());
    QCOMPARE(qMakePair(described.at(0).row, described.at(0).column), qMakePair(0, 0));
    QVERIFY(described.at(0).hasUse);
    QVERIFY(!described.at(0).codeEnabled);
    QCOMPARE(described.at(1).title, QStringLiteral("Nivel 2"));
    QCOMPARE(described.at(1).code, QStringLiteral("110"));
    QCOMPARE(described.at(1).parent, QStringLiteral("100"));
    QCOMPARE(qMakePair(described.at(1).row, described.at(1).column), qMakePair(0, 1));
    QVERIFY(!described.at(1).hasUse);
    QCOMPARE(formField<DKRegularField>(_account, "xrfParent")->text(), QStringLiteral("110"));
    QVERIFY(sidePanelOpen());
    QVERIFY(_account->detailTab() && !_account->detailTab()->isHidden());

    // The user names the account and its parents and gives the group its use.
    formField<DKRegularField>(_account, "xrfName")->setText("Caja");
    formField<DKForeignComboField>(_account, "xfcCurrency")->setCurrentValue("1");
    for (NKComponentBaseEmbedded* subForm : subForms()) {
        const QString code = formField<DKPrimaryKey>(subForm, "xpkAccount")->text();
        // The name is chosen by code because the sub-forms come in no promised order.
        formField<DKRegularField>(subForm, "xrfName")->setText(code == "100" ? "Activo" : "Activo Corriente");
        if (auto* use = subForm->findChild<DKForeignComboField*>(QStringLiteral("xfcUse"))) {
            // The choices arrive from the server after the sub-form is built, so the value is set
            // only once they are there. Only the sub-form of the top level has this combo.
            QTRY_VERIFY_WITH_TIMEOUT(use->count() >= 5, NKAccountingTestSession::ReplyTimeoutMs);
            use->setCurrentValue("1");
        }
    }
    // The side panel shows a group per missing parent.
    QTRY_VERIFY_WITH_TIMEOUT(subForms().first()->isVisible() && subForms().last()->isVisible(),
                             NKAccountingTestSession::ReplyTimeoutMs);
    QVERIFY(ScreenshotTestSupport::save(_session.window(_account),
                                        QStringLiteral("FormAccountNewWithParents.png")));
    QVERIFY(NKTestButtons::pressAccept(_account));
    // One accept stores three rows, the account and its two missing parents; the wait ends when
    // all of them are there.
    QTRY_COMPARE_WITH_TIMEOUT(_session.value("SELECT COUNT(*) FROM actAccount").toInt(), 3,
                              NKAccountingTestSession::ReplyTimeoutMs);
    // In SQL, joining text with NULL gives NULL, so the columns that may be empty go through
    // IFNULL. The parts are name, use, parent and currency: "Caja||110|1" is an account without a
    // use, under 110, in currency 1.
    const auto stored = [this](const QString& code) {
        return _session
            .value(QStringLiteral("SELECT fldName || '|' || IFNULL(codUse, '') || '|' || "
                                  "IFNULL(parParent, '') || '|' || IFNULL(codCurrency, '') "
                                  "FROM actAccount WHERE pkyAccount = %1")
                       .arg(code))
            .toString();
    };
    QCOMPARE(stored("100"), QStringLiteral("Activo|1||"));
    QCOMPARE(stored("110"), QStringLiteral("Activo Corriente||100|"));
    QCOMPARE(stored("111"), QStringLiteral("Caja||110|1"));
    QVERIFY(NKAccountingTestSession::reload(_account));
    QCOMPARE(_account->componentSetModel()->rowCount(), 3);
    // The use given to the new group 100 is enough for the whole "1%" pattern; 110 and 111 were
    // stored without one.
    QCOMPARE(ask("BalanceAccounts").toMap(), (QVariantMap{{"1%", "1"}}));
}

// The records hold 100 and 110 but neither 120 nor 400, so the three codes lack no parent, one
// parent and two parents.
void tst_FormAccount::existingParentsOpenNoSubForm_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QStringList>("subFormCodes");
    QTest::addColumn<QString>("parent");
    QTest::newRow("both parents exist") << "113" << QStringList() << "110";
    QTest::newRow("second level missing") << "121" << QStringList{"120"} << "120";
    QTest::newRow("whole group missing") << "411" << QStringList{"400", "410"} << "410";
}

void tst_FormAccount::existingParentsOpenNoSubForm()
{
    QFETCH(QString, code);
    QFETCH(QStringList, subFormCodes);
    QVERIFY(logIn(true));
    type(code);
    const QList<SubForm> described = describedSubForms();
    QStringList codes;
    for (const SubForm& one : described)
        codes << one.code;
    QCOMPARE(codes, subFormCodes);
    QCOMPARE(sidePanelOpen(), !subFormCodes.isEmpty());
    // The parent is filled in whether it is already on record or about to be created by a
    // sub-form.
    QTEST(formField<DKRegularField>(_account, "xrfParent")->text(), "parent");
    // Only a new top-level account keeps its use selector.
    for (const SubForm& one : described)
        QCOMPARE(one.hasUse, one.code.endsWith(QLatin1String("00")));
}

void tst_FormAccount::codeWithAnEmptyLevelIsRefused()
{
    QVERIFY(logIn(true));
    // 101 lies within 100 to 999, so the range check alone would let it through; it is refused
    // because its second level is 0 while its third is not.
    type("101");
    QVERIFY(!formField<DKPrimaryKey>(_account, "xpkAccount")->status());
    QVERIFY(subForms().isEmpty());
    QVERIFY(!sidePanelOpen());
    // Below the range, the code is not even taken as complete.
    type("011");
    QVERIFY(!formField<DKPrimaryKey>(_account, "xpkAccount")->status());
    QVERIFY(subForms().isEmpty());
}

void tst_FormAccount::secondCodeReplacesTheSubForms()
{
    QVERIFY(logIn(true));
    type("411");
    QCOMPARE(describedSubForms().size(), 2);
    type("421");
    // 411 needs 400 and 410, 421 needs 400 and 420. Two sub-forms and not four show that the first
    // pair is gone, and 420 that the second pair was built for the new code.
    const QList<SubForm> described = describedSubForms();
    QCOMPARE(described.size(), 2);
    QCOMPARE(described.at(1).code, QStringLiteral("420"));
    // Both parents of 112 exist, so the sub-forms go without replacement and the panel closes
    // again.
    type("112");
    QVERIFY(subForms().isEmpty());
    QVERIFY(!sidePanelOpen());
}

void tst_FormAccount::editingShowsTheKindOfAccount_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("proper");
    QTest::newRow("proper") << "111" << true;
    QTest::newRow("group") << "110" << false;
    QTest::newRow("top level") << "100" << false;
}

void tst_FormAccount::editingShowsTheKindOfAccount()
{
    QFETCH(QString, code);
    QFETCH(bool, proper);
    QVERIFY(logIn(true));
    QVERIFY(NKAccountingTestSession::edit(_account, code));
    // isHidden() tells whether the widget itself was hidden, whereas isVisible() would also be
    // false when a parent widget is not shown.
    QCOMPARE(!formField<QWidget>(_account, "xfcCurrency")->isHidden(), proper);
    QCOMPARE(!formField<QWidget>(_account, "lblCurrency")->isHidden(), proper);
    QVERIFY(_account->detailTab());
    QCOMPARE(!_account->detailTab()->isHidden(), proper);
    QVERIFY(formField<QLabel>(_account, "lblInfo")->pixmap()->isNull());
    QStandardItemModel* record = _account->componentObjectModel();
    const QStandardItem* currency =
        record->horizontalHeaderItem(_account->headerFieldsMap(QStringLiteral("codCurrency")));
    QVERIFY(currency);
    // Groups have no currency: besides hiding the field, the form marks its column with "1" as not
    // to be saved. For a proper account the mark is absent and reads as an empty string.
    QCOMPARE(currency->data(NKItemRoles::NotSavedRole).toString(),
             proper ? QString() : QStringLiteral("1"));
}

void tst_FormAccount::editedAccountIsStored()
{
    QVERIFY(logIn(true));
    QVERIFY(NKAccountingTestSession::edit(_account, "112"));
    formField<DKRegularField>(_account, "xrfName")->setText("Bancos Moneda Nacional");
    QVERIFY(ScreenshotTestSupport::save(_session.window(_account),
                                        QStringLiteral("FormAccount.png")));
    QVERIFY(NKTestButtons::pressAccept(_account));
    // The parent is read along with the name, to show that renaming the account leaves it under
    // 110.
    QTRY_COMPARE_WITH_TIMEOUT(
        _session.value("SELECT fldName || '|' || parParent FROM actAccount WHERE pkyAccount = 112")
            .toString(),
        QStringLiteral("Bancos Moneda Nacional|110"), NKAccountingTestSession::ReplyTimeoutMs);
    QVERIFY(NKAccountingTestSession::reload(_account));
    // Renamed, it is still an account of the chart.
    QCOMPARE(ask("Missing", QStringList{"112"}).toStringList(), QStringList());
}

// Creates the QApplication before the test object, which the widgets made in the tests depend on.
QTEST_MAIN(tst_FormAccount)
#include "tst_formaccount.moc"
