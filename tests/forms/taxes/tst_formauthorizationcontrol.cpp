/*
 * Tests the authorization form by the requests it answers, by the way its number fields correct
 * each other and by what a save leaves in the database. The functions share one form and one
 * server; init() gives each a new record, but stored rows stay. Those that only read the test
 * records therefore stand before those that save: readyToUseFilter() expects exactly keys 2 and 3,
 * and newAuthorizationKeepsItsKeyExactly() adds a row later.
 */
#include "DKBooleanField.h"
#include "DKDateField.h"
#include "DKForeignComboField.h"
#include "DKIntegerField.h"
#include "DKRegularField.h"
#include "NKComponentBase.h"
#include "NKTaxesFormTest.h"
#include "NKTestMainWindow.h"
#include "NKTestServerSession.h"
#include "QKSortFilterProxyModel.h"
#include "NKItemRoles.h"
#include "ScreenshotTestSupport.h"

#include <QLabel>
#include <QtTest>


namespace {

// A control key with the characters a literal escapes.
const QString TrickyKey = QStringLiteral("x'y\\z\\\\w\"%_");

} // namespace

// The invoice authorizations against the stand-in server over real TCP: the
// column names and answers other forms use, the range of document numbers,
// the fields locked once activated, a control key with quotes and
// backslashes stored exactly as typed, and a picture of the form.
class tst_FormAuthorizationControl : public NKTaxesFormTest
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void describesItself();
    void columnNames_data();
    void columnNames();
    void readyToUse_data();
    void readyToUse();
    void readyToUseFilter();
    void endNumberFollowsTheBillType();
    void endNumberStaysAboveTheStart();
    void activatedAuthorizationIsLocked_data();
    void activatedAuthorizationIsLocked();
    void newAuthorizationKeepsItsKeyExactly();
    void storedKeyIsSavedUnchanged();
    void picture();

private:
    void finishNumber(const QString& name, int value);
};

void tst_FormAuthorizationControl::initTestCase()
{
    QString error;
    QVERIFY2(openForm("FormAuthorizationControl", &error), qPrintable(error));
}

void tst_FormAuthorizationControl::cleanupTestCase()
{
    closeSession();
}

void tst_FormAuthorizationControl::init()
{
    QVERIFY(_form);
    // Qt Test calls init() before each data row as well, so a row never sees the values typed for
    // the one before.
    startNewRecord();
}

// Sets the number and then emits editingFinished by hand, as when a user leaves the field, so that
// whatever the form has tied to that signal runs. The tests of the number range read the corrected
// values right after this call.
void tst_FormAuthorizationControl::finishNumber(const QString& name, int value)
{
    auto* number = field<DKIntegerField>(name);
    number->setValue(value);
    emit number->editingFinished();
}

void tst_FormAuthorizationControl::describesItself()
{
    QCOMPARE(_form->componentType(), int(NKComponentBase::Register));
    QCOMPARE(_form->title(), QString("Dosificación"));
    QCOMPARE(_form->dbTable(), QString("txsAuthorizationControl"));
    QVERIFY(_form->editCondition());
    // Set by other forms, never typed here.
    QVERIFY(!field<DKBooleanField>("xbfActivated")->isEnabled());
    QVERIFY(!field<DKIntegerField>("xifNextNumber")->isEnabled());
    QCOMPARE(field<QLabel>("lblAuthorization")->text(), QString("Autorización:"));
    // The authorization number takes digits only.
    const QValidator* digits = field<DKRegularField>("xrfAuthorization")->customValidator();
    QVERIFY(accepts(digits, "29040011007"));
    QVERIFY(!accepts(digits, "2904-0011"));
}

void tst_FormAuthorizationControl::columnNames_data()
{
    QTest::addColumn<QString>("request");
    QTest::addColumn<QString>("column");
    QTest::newRow("key") << "FLDKey" << "pkyAuthorizationControl";
    QTest::newRow("authorization") << "FLDAuthorization" << "fldAuthorization";
    QTest::newRow("bill type") << "FLDBillType" << "codBillType";
    QTest::newRow("control key") << "FLDControlKey" << "fldControlKey";
    QTest::newRow("algorithm") << "FLDTaxAlgorithm" << "codTaxAlgorithm";
    QTest::newRow("emission date") << "FLDEmissionDate" << "fldEmissionDate";
    QTest::newRow("end number") << "FLDEndNumber" << "fldEndNumber";
    QTest::newRow("next number") << "FLDNextNumber" << "fldNextNumber";
    QTest::newRow("activated") << "FLDActivated" << "fldActivated";
}

void tst_FormAuthorizationControl::columnNames()
{
    QFETCH(QString, request);
    QFETCH(QString, column);
    // A request without an answer gives an invalid QVariant, whose text is empty and so equals
    // none of the columns. The key column is exempt from the position check that follows, which
    // wants a position above 0.
    QCOMPARE(_form->processRequestExec(request, QVariant()).toString(), column);
    // The names are the table's own, in the positions the other forms read.
    QVERIFY(_form->headerFieldsMap(column) > 0 || column == "pkyAuthorizationControl");
}

void tst_FormAuthorizationControl::readyToUse_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("ready");
    QTest::newRow("activated") << "1" << false;
    QTest::newRow("not activated") << "2" << true;
    QTest::newRow("not loaded") << "9" << false;
}

void tst_FormAuthorizationControl::readyToUse()
{
    QFETCH(QString, key);
    QTEST(_form->processRequestExec("ReadyToUse", key).toBool(), "ready");
    // Request names are case-sensitive: in lower case the same request gets an invalid QVariant,
    // not false.
    QVERIFY(!_form->processRequestExec("readytouse", key).isValid());
}

void tst_FormAuthorizationControl::readyToUseFilter()
{
    // The request has no answer of its own; its effect shows in the rows that the search model
    // still lets through.
    QVERIFY(!_form->processRequestExec("SetReadyToUseFilter", "0").isValid());
    QKSortFilterProxyModel* shown = _form->componentSearchModel();
    QStringList keys;
    for (int row = 0; row < shown->rowCount(); ++row)
        keys << shown->index(row, 0).data(NKItemRoles::ValueRole).toString();
    // The model's row order does not matter here, so the keys are sorted first. Key 1 is missing
    // from the result because it is activated.
    keys.sort();
    QCOMPARE(keys, (QStringList{"2", "3"}));
    // The model belongs to the form that all the functions share, and a filter left on could hide
    // records from the later ones.
    shown->setFilter({});
}

void tst_FormAuthorizationControl::endNumberFollowsTheBillType()
{
    auto* billTypes = field<DKForeignComboField>("xfcBillType");
    finishNumber("xifStartNumber", 1001);
    finishNumber("xifEndNumber", 2000);
    // A Qt combo box emits activated() for a user's choice and not for setCurrentIndex(), so the
    // signal is emitted by hand after the index is set. Choosing index 0 replaces the 2000 typed
    // before with 999999999.
    billTypes->setCurrentIndex(0);
    emit billTypes->activated(0);
    QCOMPARE(field<DKIntegerField>("xifEndNumber")->value(), 999999999);
    // While the computer-issued type is chosen, the end stays the largest.
    finishNumber("xifEndNumber", 3000);
    QCOMPARE(field<DKIntegerField>("xifEndNumber")->value(), 999999999);
    // A change of the start number must not bring a smaller end back either.
    finishNumber("xifStartNumber", 50);
    QCOMPARE(field<DKIntegerField>("xifEndNumber")->value(), 999999999);
    // Another type keeps what was typed.
    billTypes->setCurrentIndex(1);
    emit billTypes->activated(1);
    finishNumber("xifEndNumber", 3000);
    QCOMPARE(field<DKIntegerField>("xifEndNumber")->value(), 3000);
}

void tst_FormAuthorizationControl::endNumberStaysAboveTheStart()
{
    auto* billTypes = field<DKForeignComboField>("xfcBillType");
    // Index 1 is taken because index 0 would hold the end number at 999999999 and hide the rule
    // tested here.
    billTypes->setCurrentIndex(1);
    finishNumber("xifStartNumber", 1001);
    // 500 lies below the start of 1001, so the end is raised to 1001, which leaves a range of a
    // single number. The next number, which nobody types, takes the start's value.
    finishNumber("xifEndNumber", 500);
    QCOMPARE(field<DKIntegerField>("xifEndNumber")->value(), 1001);
    QCOMPARE(field<DKIntegerField>("xifNextNumber")->value(), 1001);
}

void tst_FormAuthorizationControl::activatedAuthorizationIsLocked_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("activated") << "1" << false;
    QTest::newRow("not activated") << "2" << true;
}

void tst_FormAuthorizationControl::activatedAuthorizationIsLocked()
{
    QFETCH(QString, key);
    QFETCH(bool, enabled);
    QVERIFY(NKTestServerSession::edit(_form, key));
    // These fields follow the activation: all disabled for key 1, all enabled for key 2.
    for (const char* name : {"xftCompanyBranch", "xbfIsBill", "xrfAuthorization", "xfcBillType",
                             "xrfControlKey", "xfcTaxAlgorithm", "xdfDate", "xifStartNumber",
                             "xifEndNumber"})
        QCOMPARE(field<QWidget>(name)->isEnabled(), enabled);
    // These stay open in both rows, so an authorization in use can still be described or closed.
    for (const char* name : {"xtfDescription", "xbfClosed", "xbfContingency", "xfcInvoiceSheetType",
                             "xdfEmissionDate", "xrfEconomicActivity"})
        QVERIFY2(field<QWidget>(name)->isEnabled(), name);
}

void tst_FormAuthorizationControl::newAuthorizationKeepsItsKeyExactly()
{
    field<DKRegularField>("xrfAuthorization")->setText("29040011010");
    field<DKRegularField>("xrfEconomicActivity")->setText("Comercio");
    field<DKForeignComboField>("xfcBillType")->setCurrentIndex(1);
    // The start goes in before the end, because the end is corrected against it: 10 and then 90
    // both stay as typed.
    finishNumber("xifStartNumber", 10);
    finishNumber("xifEndNumber", 90);
    field<DKRegularField>("xrfControlKey")->setText(TrickyKey);
    field<DKDateField>("xdfDate")->setDate(QDate(2024, 5, 2));
    QVERIFY(_session->accept(_form));
    // The key travels as one literal, its quote and backslashes escaped once.
    const QStringList sent = _session->takeSentRequests().filter("RuradaDBInsert");
    QCOMPARE(sent.size(), 1);
    // Once C++ has read its own escapes, the text looked for is 'x''y\\z\\\\w. The quote is
    // doubled, the key's single backslash has become two and its pair four. The comparison stops
    // before the double quote.
    QVERIFY2(sent.first().contains("'x''y\\\\z\\\\\\\\w"), qPrintable(sent.first()));
    // The columns come joined with "|", so the row reads as the key and then 10, 90 and 10. The
    // last value is the next number, which was not typed and equals the start.
    QCOMPARE(_session->rows("SELECT fldControlKey, fldStartNumber, fldEndNumber, fldNextNumber "
                            "FROM txsAuthorizationControl WHERE fldAuthorization = '29040011010'"),
             QStringList{TrickyKey + "|10|90|10"});

    // Brings the new row back from the server, so that the field compared at the end shows a key
    // that was stored and read again, not the text typed above.
    QVERIFY(NKTaxesTestSession::reload(_form));
    // The test did not choose the primary key, so it is looked up by the authorization number.
    // value(0) gives an empty string if no row is found, where at(0) would stop the program.
    const QString key = _session->rows("SELECT pkyAuthorizationControl FROM txsAuthorizationControl "
                                       "WHERE fldAuthorization = '29040011010'").value(0);
    QVERIFY(NKTestServerSession::edit(_form, key));
    QCOMPARE(field<DKRegularField>("xrfControlKey")->text(), TrickyKey);
}

void tst_FormAuthorizationControl::storedKeyIsSavedUnchanged()
{
    // Without the C++ escapes this is a\b'c\\d, the control key of test record 2: one single
    // backslash, one quote and one pair of backslashes.
    const QString stored = "a\\b'c\\\\d";
    QVERIFY(NKTestServerSession::edit(_form, "2"));
    QCOMPARE(field<DKRegularField>("xrfControlKey")->text(), stored);
    // Another field is changed and the control key left alone, so a difference in the stored key
    // can only come from loading or saving it. An extra round of escaping would show as added
    // backslashes.
    field<DKRegularField>("xrfEconomicActivity")->setText("Servicios técnicos");
    QVERIFY(_session->accept(_form));
    QCOMPARE(_session->rows("SELECT fldControlKey, fldEconomicActivity FROM txsAuthorizationControl "
                            "WHERE pkyAuthorizationControl = 2"),
             QStringList{stored + "|Servicios técnicos"});
}

void tst_FormAuthorizationControl::picture()
{
    // None of the functions above saves record 1, so it still has the figures of the test records,
    // among them 1503 as its next number.
    QVERIFY(NKTestServerSession::edit(_form, "1"));
    // A fixed size keeps the picture's dimensions independent of the form's default size.
    _form->resize(540, 620);
    QVERIFY(ScreenshotTestSupport::save(_form, QStringLiteral("FormAuthorizationControl.png")));
    QCOMPARE(texts({"xrfAuthorization", "xrfEconomicActivity"}),
             (QStringList{"xrfAuthorization: 29040011007", "xrfEconomicActivity: Comercio"}));
    QCOMPARE(field<DKIntegerField>("xifStartNumber")->value(), 1);
    QCOMPARE(field<DKIntegerField>("xifEndNumber")->value(), 999999999);
    QCOMPARE(field<DKIntegerField>("xifNextNumber")->value(), 1503);
}

QTEST_MAIN(tst_FormAuthorizationControl)
#include "tst_formauthorizationcontrol.moc"
