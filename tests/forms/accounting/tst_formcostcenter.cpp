/*
 * Runs the cost-centre forms of the client through a session with a test server and checks the
 * outcome by request, by tree state and by SQL. Each test logs in first, then fetches or opens its
 * forms, drives the fields and compares what the forms answer or what the tables hold. The tree
 * helpers all go through the shared form pointer, so a test sets it before it calls any of them.
 * Saves and validations are answered later, so their checks poll up to a timeout instead of
 * comparing once. The cleanup after each test clears that pointer and finishes the session.
 */
#include "DKForeignComboField.h"
#include "DKForeignTextField.h"
#include "DKPrimaryKey.h"
#include "DKRegularField.h"
#include "NKAccountingTestSession.h"
#include "NKComponentBase.h"
#include "NKItemRoles.h"
#include "NKTestButtons.h"
#include "ScreenshotTestSupport.h"

#include <QAbstractButton>
#include <QStandardItemModel>
#include <QTreeView>
#include <QtTest>

namespace {

const QString costCenterName = QStringLiteral("FormCostCenter");
const QString typesName = QStringLiteral("FormAccountCostCenterType");
// Role on the name item (column 0) that holds its mark as "1". The item beside it in column 1
// holds its own value under NKItemRoles::ValueRole, and marked() reads both.
constexpr int MarkRole = Qt::UserRole + 3;

} // namespace

// The cost centres and the cost-centre types allowed per account, in the
// whole client against the stand-in server: the cost centres by type, a cost
// centre made and changed, the types of every account, and the tree of
// types whose marks become the account's records when it is saved.
class tst_FormCostCenter : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void costCentresByType();
    void noCostCentresNoTypes();
    void newCostCentreIsStored();
    void editedCostCentreIsStored();
    void typesOfEveryAccount();
    void marksFollowTheTree();
    void newAccountStoresTheDeepestMarkedType();
    void editedAccountKeepsAddsAndDeletesTypes();

private:
    QStandardItemModel* tree() const;
    QStandardItem* typeItem(const QString& label) const;
    QStandardItem* checkOf(QStandardItem* name) const;
    void setMark(const QString& label, bool on);
    bool marked(const QString& label) const;
    // Puts Departamento under Sucursal, as a nested set of types gives it.
    void nestDepartmentUnderBranch();
    QString storedTypes(const QString& account) const;

    NKAccountingTestSession _session;
    // Not owned. Null until a test assigns it, and tree() dereferences it without a check.
    NKComponentBase* _types = nullptr;
};

// Qt Test runs this once before the tests; if the check fails, none of them is run.
void tst_FormCostCenter::initTestCase()
{
    QVERIFY(_session.enter());
}

// Qt Test calls this after each test, also after one that stopped at a failed check, so no form
// pointer is carried into the next login.
void tst_FormCostCenter::cleanup()
{
    _types = nullptr;
    _session.finish();
}

// Gives null when the form has no such view or its model is of another class, which is why tests
// check tree() before they use the other helpers.
QStandardItemModel* tst_FormCostCenter::tree() const
{
    auto* view = _types->findChild<QTreeView*>(QStringLiteral("tvwAccountCostCenterType"));
    return view ? qobject_cast<QStandardItemModel*>(view->model()) : nullptr;
}

QStandardItem* tst_FormCostCenter::typeItem(const QString& label) const
{
    // The recursive match also finds a type that was moved under another one. The search covers
    // column 0, takes the first hit and gives null when the label is absent.
    return tree()->findItems(label, Qt::MatchExactly | Qt::MatchRecursive, 0).value(0);
}

QStandardItem* tst_FormCostCenter::checkOf(QStandardItem* name) const
{
    // A top-level item reports no parent, so its siblings have to be reached through the model's
    // invisible root.
    QStandardItem* parent = name->parent() ? name->parent() : tree()->invisibleRootItem();
    return parent->child(name->row(), 1);
}

void tst_FormCostCenter::setMark(const QString& label, bool on)
{
    // Writes the column 1 value as the strings "1" or "0", the form in which marked() compares it.
    // Changes to other types that follow from this are left to the form.
    checkOf(typeItem(label))->setData(on ? "1" : "0", NKItemRoles::ValueRole);
}

bool tst_FormCostCenter::marked(const QString& label) const
{
    QStandardItem* name = typeItem(label);
    // Both cells must say "1", so a mark that reached just one of them does not count as marked.
    return name->data(MarkRole).toString() == QLatin1String("1")
        && checkOf(name)->data(NKItemRoles::ValueRole).toString() == QLatin1String("1");
}

void tst_FormCostCenter::nestDepartmentUnderBranch()
{
    QStandardItem* department = typeItem("Departamento");
    // Takes the whole row, so the check item in column 1 moves along with the name. The row number
    // is used at top level, so Departamento must still be there: call this once per tree, which
    // then has two top rows instead of three.
    const QList<QStandardItem*> row = tree()->takeRow(department->row());
    typeItem("Sucursal")->appendRow(row);
}

QString tst_FormCostCenter::storedTypes(const QString& account) const
{
    // The inner query sorts the codes so that the joined text can be compared, as in "1,3".
    // Disabled rows are not filtered out, so a code missing from the text means its row is gone.
    // An account without rows gives an empty string.
    return _session
        .value(QStringLiteral("SELECT group_concat(codCostCenterType, ',') FROM (SELECT "
                              "codCostCenterType FROM actAccountCostCenterType WHERE codAccount = "
                              "%1 ORDER BY codCostCenterType)")
                   .arg(account))
        .toString();
}

void tst_FormCostCenter::costCentresByType()
{
    QVERIFY(_session.logIn(true));
    NKComponentBase* costCenters = _session.form(costCenterName);
    QVERIFY(costCenters);
    QCOMPARE(costCenters->title(), QStringLiteral("Centro de Costo"));
    // Keys are cost-centre types, values the centres of that type: 10 and 11 under type 1, 20
    // under type 2.
    const QVariantMap expected{{"1", QVariantList{"10", "11"}}, {"2", QVariantList{"20"}}};
    QCOMPARE(costCenters->processRequestExec("Types", QVariant()).toMap(), expected);
    // Request names are case-sensitive: the lower-case one gets an invalid variant, not an empty
    // map.
    QVERIFY(!costCenters->processRequestExec("types", QVariant()).isValid());
    // Grouped by parent and, under a parent, by name.
    QVERIFY(!_session.received("<OrderBy>T0.parParent, T0.fldName</OrderBy>").isEmpty());
}

void tst_FormCostCenter::noCostCentresNoTypes()
{
    QVERIFY(_session.logIn(false));
    NKComponentBase* costCenters = _session.form(costCenterName);
    QVERIFY(costCenters);
    QVERIFY(costCenters->processRequestExec("Types", QVariant()).toMap().isEmpty());
    _types = _session.form(typesName);
    QVERIFY(_types);
    QVERIFY(_types->processRequestExec("LoadCostCenterTypes", QVariant()).toMap().isEmpty());
}

void tst_FormCostCenter::newCostCentreIsStored()
{
    QVERIFY(_session.logIn(true));
    NKComponentBase* costCenters = _session.open(costCenterName);
    QVERIFY(costCenters);
    // The opened form is already adding, so the fields can be filled without a further step.
    QCOMPARE(costCenters->componentCurrentAction(), int(NKComponentBase::Adding));
    formField<DKPrimaryKey>(costCenters, "xpkCostCenter")->setText("21");
    // Parent 10 and type 2 are codes checked by a lookup. The wait for Valid comes before the next
    // field and before accepting, since the result may arrive later.
    for (const auto& foreign : {qMakePair(QStringLiteral("xftParent"), QStringLiteral("10")),
                                qMakePair(QStringLiteral("xtfType"), QStringLiteral("2"))}) {
        auto* key = formField<DKForeignTextField>(costCenters, foreign.first);
        key->setCurrentValue(foreign.second);
        key->prepareForeignValidation();
        QTRY_COMPARE_WITH_TIMEOUT(key->status(), int(DKForeignTextField::Valid),
                                  NKAccountingTestSession::ReplyTimeoutMs);
    }
    QCOMPARE(formField<DKForeignTextField>(costCenters, "xtfType")->labelText(),
             QStringLiteral("Departamento"));
    formField<DKRegularField>(costCenters, "xrfName")->setText("Contabilidad");
    QVERIFY(ScreenshotTestSupport::save(_session.window(costCenters),
                                        QStringLiteral("FormCostCenter.png")));
    QVERIFY(NKTestButtons::pressAccept(costCenters));
    // Until the row exists the query yields an empty string, so the comparison keeps polling until
    // the save has landed.
    QTRY_COMPARE_WITH_TIMEOUT(
        _session.value("SELECT parParent || '|' || codType || '|' || fldName FROM actCostCenter "
                       "WHERE pkyCostCenter = 21")
            .toString(),
        QStringLiteral("10|2|Contabilidad"), NKAccountingTestSession::ReplyTimeoutMs);
    // Reloads the form before asking again, so that the answer includes the new centre: type 2 had
    // 20 alone and now has 20 and 21.
    QVERIFY(NKAccountingTestSession::reload(costCenters));
    const QVariantMap types = costCenters->processRequestExec("Types", QVariant()).toMap();
    QCOMPARE(types.value("2").toList().size(), 2);
    QVERIFY(types.value("2").toList().contains(QStringLiteral("21")));
}

void tst_FormCostCenter::editedCostCentreIsStored()
{
    QVERIFY(_session.logIn(true));
    NKComponentBase* costCenters = _session.open(costCenterName);
    QVERIFY(costCenters);
    QVERIFY(NKAccountingTestSession::edit(costCenters, "11"));
    formField<DKRegularField>(costCenters, "xrfName")->setText("Sucursal Norte Uno");
    QVERIFY(NKTestButtons::pressAccept(costCenters));
    QTRY_COMPARE_WITH_TIMEOUT(
        _session.value("SELECT fldName FROM actCostCenter WHERE pkyCostCenter = 11").toString(),
        QStringLiteral("Sucursal Norte Uno"), NKAccountingTestSession::ReplyTimeoutMs);
    // Still the three centres 10, 11 and 20, so the edit changed a row and added none. This also
    // relies on the login starting from fresh records, as the test before stores centre 21.
    QCOMPARE(_session.value("SELECT COUNT(*) FROM actCostCenter").toInt(), 3);
}

void tst_FormCostCenter::typesOfEveryAccount()
{
    QVERIFY(_session.logIn(true));
    _types = _session.form(typesName);
    QVERIFY(_types);
    QCOMPARE(_types->masterComponent(), QStringLiteral("FormAccount"));
    QCOMPARE(_types->title(), QStringLiteral("Tipo Centro de Costo X Cta."));
    // Read before loading, because the check below is relative: one load raises the number by
    // exactly one.
    const int revision = _types->processRequestExec("Revision", QVariant()).toInt();
    const QVariantMap expected{{"511", QVariantList{"1", "2"}}, {"512", QVariantList{"3"}}};
    QCOMPARE(_types->processRequestExec("LoadCostCenterTypes", QVariant()).toMap(), expected);
    QCOMPARE(_types->processRequestExec("Revision", QVariant()).toInt(), revision + 1);
    // A disabled record no longer counts.
    QVERIFY(_session.changeDatabase("UPDATE actAccountCostCenterType SET sysEnabled = 0 "
                                    "WHERE pkyAccountCostCenterType = 3"));
    // Record 3 was the sole type of account 512, so that account drops out of the map instead of
    // staying with an empty list.
    const QVariantMap fewer{{"511", QVariantList{"1", "2"}}};
    QCOMPARE(_types->processRequestExec("LoadCostCenterTypes", QVariant()).toMap(), fewer);
}

void tst_FormCostCenter::marksFollowTheTree()
{
    QVERIFY(_session.logIn(true));
    QVERIFY(_session.open(QStringLiteral("FormAccount")));
    _types = _session.form(typesName);
    QVERIFY(_types);
    QVERIFY(tree());
    QCOMPARE(tree()->rowCount(), 3);
    QCOMPARE(tree()->headerData(0, Qt::Horizontal).toString(),
             QStringLiteral("Tipos de Centro de Costo"));
    QCOMPARE(tree()->headerData(1, Qt::Horizontal).toString(),
             QStringLiteral("Habilitado a la cuenta ?"));
    nestDepartmentUnderBranch();
    // Marking the child marks its parent Sucursal too, while Proyecto, outside that branch, stays
    // unmarked.
    setMark("Departamento", true);
    QVERIFY(marked("Sucursal"));
    QVERIFY(marked("Departamento"));
    QVERIFY(!marked("Proyecto"));
    // The other direction: clearing the parent clears the child below it.
    setMark("Sucursal", false);
    QVERIFY(!marked("Departamento"));
    QVERIFY(!marked("Sucursal"));
}

void tst_FormCostCenter::newAccountStoresTheDeepestMarkedType()
{
    QVERIFY(_session.logIn(true));
    NKComponentBase* account = _session.open(QStringLiteral("FormAccount"));
    QVERIFY(account);
    _types = _session.form(typesName);
    QVERIFY(_types && tree());
    formField<DKPrimaryKey>(account, "xpkAccount")->setText("113");
    formField<DKRegularField>(account, "xrfName")->setText("Caja Chica");
    formField<DKForeignComboField>(account, "xfcCurrency")->setCurrentValue("1");
    nestDepartmentUnderBranch();
    setMark("Departamento", true);
    setMark("Proyecto", true);
    QVERIFY(NKTestButtons::pressAccept(account));
    // Sucursal (1) is marked through its child but not stored. Departamento (2) and Proyecto (3),
    // with no marked type below them, give "2,3".
    QTRY_COMPARE_WITH_TIMEOUT(storedTypes("113"), QStringLiteral("2,3"),
                              NKAccountingTestSession::ReplyTimeoutMs);
    QCOMPARE(_session.value("SELECT fldName FROM actAccount WHERE pkyAccount = 113").toString(),
             QStringLiteral("Caja Chica"));
}

void tst_FormCostCenter::editedAccountKeepsAddsAndDeletesTypes()
{
    QVERIFY(_session.logIn(true));
    NKComponentBase* account = _session.open(QStringLiteral("FormAccount"));
    QVERIFY(account);
    _types = _session.form(typesName);
    QVERIFY(_types && tree());
    // The tree is left flat here, so Sucursal and Departamento are independent marks and both can
    // be stored.
    QVERIFY(NKAccountingTestSession::edit(account, "511"));
    // The stored types arrive marked.
    QTRY_VERIFY_WITH_TIMEOUT(tree()->rowCount() == 3 && marked("Sucursal"),
                             NKAccountingTestSession::ReplyTimeoutMs);
    QVERIFY(marked("Departamento"));
    QVERIFY(!marked("Proyecto"));
    QVERIFY(ScreenshotTestSupport::save(_session.window(account),
                                        QStringLiteral("FormAccountCostCenterType.png")));
    setMark("Departamento", false);
    setMark("Proyecto", true);
    QVERIFY(NKTestButtons::pressAccept(account));
    // Starting from 1 and 2, clearing Departamento deletes 2 and marking Proyecto adds 3, while 1
    // is kept.
    QTRY_COMPARE_WITH_TIMEOUT(storedTypes("511"), QStringLiteral("1,3"),
                              NKAccountingTestSession::ReplyTimeoutMs);
    // The kept type's record is the one stored before.
    QCOMPARE(_session.value("SELECT pkyAccountCostCenterType FROM actAccountCostCenterType "
                            "WHERE codAccount = 511 AND codCostCenterType = 1")
                 .toInt(),
             1);

    // Saved again, still editing: the stored rows stay single.
    auto* accept = account->findChild<QAbstractButton*>(QStringLiteral("pbtAccept"));
    // The button must be enabled again before the second save is pressed.
    QTRY_VERIFY_WITH_TIMEOUT(accept->isEnabled(), NKAccountingTestSession::ReplyTimeoutMs);
    setMark("Departamento", true);
    QVERIFY(NKTestButtons::pressAccept(account));
    QTRY_COMPARE_WITH_TIMEOUT(storedTypes("511"), QStringLiteral("1,2,3"),
                              NKAccountingTestSession::ReplyTimeoutMs);
    // Three rows for account 511 and the one of account 512; a second insert of a kept type would
    // raise the count.
    QCOMPARE(_session.value("SELECT COUNT(*) FROM actAccountCostCenterType").toInt(), 4);
}

// Generates main(). The moc include after it is needed because the Q_OBJECT class is declared in a
// source file, not in a header.
QTEST_MAIN(tst_FormCostCenter)
#include "tst_formcostcenter.moc"
