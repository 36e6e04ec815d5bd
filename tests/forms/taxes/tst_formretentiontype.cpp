/*
 * Puts one opened retention type form through new and stored records and checks its field rules,
 * its answers to other forms and what a save leaves in the database. The session and form are
 * opened once and shared; before each test the form goes back to a new record, and a test that
 * needs a stored one edits it by key. Qt Test runs the slots in declared order, and the save test
 * leaves type 100 with another name and percent, so the list check must stay before it.
 */
#include "DKForeignTextField.h"
#include "DKPrimaryKey.h"
#include "DKRegularField.h"
#include "NKComponentBase.h"
#include "NKItemRoles.h"
#include "NKTaxesFormTest.h"
#include "NKTestMainWindow.h"
#include "NKTestServerSession.h"
#include "NKTestTyping.h"
#include "ScreenshotTestSupport.h"

#include <QStandardItemModel>
#include <QValidator>
#include <QtTest>


// The retention types against the stand-in server over real TCP: the key
// ranges of new and stored types, the optional account of the system's own
// types, the percent check, the answers the retention lines read, a type
// saved and loaded again and a picture of the form. The chart of accounts is
// not loaded here: an account cannot be checked, so a new type cannot be
// saved.
class tst_FormRetentionType : public NKTaxesFormTest
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void describesItself();
    void keyRanges_data();
    void keyRanges();
    void accountOfTheSystemsOwnTypes_data();
    void accountOfTheSystemsOwnTypes();
    void percentCheck_data();
    void percentCheck();
    void answersTheRetentionLines();
    void newTypeNeedsItsAccount();
    void systemTypeIsStoredAndLoadedAgain();
    void picture();
    void readsInTheDesignedSize();

private:
    bool keyAccepted(const QString& key) const;
};

void tst_FormRetentionType::initTestCase()
{
    QString error;
    QVERIFY2(openForm("FormRetentionType", &error), qPrintable(error));
}

void tst_FormRetentionType::cleanupTestCase()
{
    closeSession();
}

// A failed check here skips the test, so no test meets a null form. The new record matters to the
// data rows with an empty editedKey, which test the record the form is already on.
void tst_FormRetentionType::init()
{
    QVERIFY(_form);
    startNewRecord();
}

// The validator is fetched anew at each call because the expected range depends on the record the
// form is on: 100 is refused for a new type and accepted while type 100 is edited.
bool tst_FormRetentionType::keyAccepted(const QString& key) const
{
    return accepts(field<DKPrimaryKey>("xpkRetentionType")->customValidator(), key);
}

void tst_FormRetentionType::describesItself()
{
    QCOMPARE(_form->componentType(), int(NKComponentBase::Parameter));
    QCOMPARE(_form->title(), QString("Tipo de Retención"));
    QCOMPARE(_form->dbTable(), QString("txsRetentionType"));
    // In name order.
    const QStandardItemModel* records = _form->componentSetModel();
    QCOMPARE(records->rowCount(), 2);
    QCOMPARE(records->item(0, 1)->data(NKItemRoles::ValueRole).toString(), QString("IUE Servicios"));
    QCOMPARE(records->item(1, 1)->data(NKItemRoles::ValueRole).toString(), QString("RC-IVA"));
}

// Both edges of the range: a new key must lie from 101 to 65535, while an edited type accepts keys
// from 1 on. 65536 is refused in both cases.
void tst_FormRetentionType::keyRanges_data()
{
    QTest::addColumn<QString>("editedKey");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("new 100") << "" << "100" << false;
    QTest::newRow("new 101") << "" << "101" << true;
    QTest::newRow("new 65535") << "" << "65535" << true;
    QTest::newRow("new 65536") << "" << "65536" << false;
    QTest::newRow("stored 100") << "100" << "100" << true;
    QTest::newRow("stored, 1") << "100" << "1" << true;
    QTest::newRow("stored, 65536") << "100" << "65536" << false;
}

void tst_FormRetentionType::keyRanges()
{
    QFETCH(QString, editedKey);
    if (!editedKey.isEmpty())
        QVERIFY(NKTestServerSession::edit(_form, editedKey));
    QFETCH(QString, key);
    QTEST(keyAccepted(key), "accepted");
}

// Type 100 may go without an account and 101 may not, which is the same boundary as for new keys.
void tst_FormRetentionType::accountOfTheSystemsOwnTypes_data()
{
    QTest::addColumn<QString>("editedKey");
    QTest::addColumn<bool>("mayBeEmpty");
    QTest::newRow("new type") << "" << false;
    QTest::newRow("type 100") << "100" << true;
    QTest::newRow("type 101") << "101" << false;
}

void tst_FormRetentionType::accountOfTheSystemsOwnTypes()
{
    QFETCH(QString, editedKey);
    if (!editedKey.isEmpty())
        QVERIFY(NKTestServerSession::edit(_form, editedKey));
    QTEST(field<DKForeignTextField>("xftAccount")->nullAllowed(), "mayBeEmpty");
}

// The percent has to be above 0 and at most 100: 0.01 and 100 pass, 0 and 100.01 do not. Blanks
// alone do not count as a value.
void tst_FormRetentionType::percentCheck_data()
{
    QTest::addColumn<QString>("percent");
    QTest::addColumn<bool>("valid");
    QTest::newRow("100") << "100" << true;
    QTest::newRow("12.5") << "12.5" << true;
    QTest::newRow("0.01") << "0.01" << true;
    QTest::newRow("100.01") << "100.01" << false;
    QTest::newRow("0") << "0" << false;
    QTest::newRow("blank") << "  " << false;
    QTest::newRow("negative") << "-5" << false;
}

void tst_FormRetentionType::percentCheck()
{
    QFETCH(QString, percent);
    // The this-> is needed: the local variable hides the member template of the same name, even in
    // its own initializer.
    auto* field = this->field<DKRegularField>("xrfPercent");
    NKTestTyping::typeText(*field, percent);
    QTEST(field->status(), "valid");
}

void tst_FormRetentionType::answersTheRetentionLines()
{
    const QStandardItemModel* records = _form->componentSetModel();
    const int row = 1; // type 101
    const QString percent = records->item(row, 2)->data(NKItemRoles::ValueRole).toString();
    QCOMPARE(percent.toDouble(), 13.0);
    QCOMPARE(_form->processRequestExec("Data", "101").toStringList(),
             (QStringList{percent, "1101", records->item(row, 3)->text()}));
    QVERIFY(!_form->processRequestExec("Data", "999").isValid());
    // Key 10 is the start of both 100 and 101, so a look-up that matched only the beginning of a
    // key would answer here.
    QVERIFY(!_form->processRequestExec("Data", "10").isValid());
    // The percent column's value and text, not the account.
    QCOMPARE(_form->processRequestExec("Account", "101").toStringList(),
             (QStringList{percent, records->item(row, 2)->text()}));
    QCOMPARE(_form->processRequestExec("Account", "999").toStringList(), QStringList());
    QVERIFY(!_form->processRequestExec("data", "101").isValid());
}

// The key 150 lies in the range for new types and 7.5 is a valid percent, so the account is what
// stands in the way of the save. The count read from the table shows that no row was written.
void tst_FormRetentionType::newTypeNeedsItsAccount()
{
    field<DKPrimaryKey>("xpkRetentionType")->setText("150");
    field<DKRegularField>("xrfPercent")->setText("7.5");
    field<DKRegularField>("xrfTotal")->setText("Alquileres");
    QVERIFY(!_session->accept(_form));
    QCOMPARE(_session->rows("SELECT COUNT(*) FROM txsRetentionType WHERE pkyRetentionType = 150"),
             QStringList{"0"});
}

void tst_FormRetentionType::systemTypeIsStoredAndLoadedAgain()
{
    QVERIFY(NKTestServerSession::edit(_form, "100"));
    field<DKRegularField>("xrfPercent")->setText("12.75");
    field<DKRegularField>("xrfTotal")->setText("IUE Servicios (profesionales)");
    // The system's own type may go without an account.
    field<DKForeignTextField>("xftAccount")->setCurrentValue(QString());
    QCOMPARE(field<DKForeignTextField>("xftAccount")->status(), int(DKForeignTextField::Valid));
    QVERIFY2(_session->accept(_form), qPrintable(_session->host().logTexts().join("\n")));
    // Columns come joined by a bar, so the ending 12.75| means an empty account.
    QCOMPARE(_session->rows("SELECT fldName, fldPercent, codAccount FROM txsRetentionType "
                            "WHERE pkyRetentionType = 100"),
             QStringList{"IUE Servicios (profesionales)|12.75|"});

    // Without the reload the second edit could show values the form still held from before the
    // save, not the stored ones.
    QVERIFY(NKTaxesTestSession::reload(_form));
    QVERIFY(NKTestServerSession::edit(_form, "100"));
    QCOMPARE(field<DKRegularField>("xrfTotal")->text(), QString("IUE Servicios (profesionales)"));
    QCOMPARE(_form->processRequestExec("Data", "100").toStringList().value(0).toDouble(), 12.75);
}

void tst_FormRetentionType::picture()
{
    QVERIFY(NKTestServerSession::edit(_form, "101"));
    _form->resize(460, 260);
    QVERIFY(ScreenshotTestSupport::save(_form, QStringLiteral("FormRetentionType.png")));
    QCOMPARE(text("xrfPercent"), QString("13.00"));
    // The account by its key (the accounts' form is not loaded here).
    QCOMPARE(field<DKForeignTextField>("xftAccount")->currentValue(), QString("1101"));
}

// The form sets its font as designed: its fields, styled by sheets of
// their own, read in it as its captions do.
void tst_FormRetentionType::readsInTheDesignedSize()
{
    QVERIFY(NKTestServerSession::edit(_form, "101"));
    _form->show();
    const QStringList other = ScreenshotTestSupport::widgetsOfOtherFontSize(_form);
    // Hidden before the checks, since a failing check returns at once and would leave the form
    // shown.
    _form->hide();
    QCOMPARE(_form->font().pointSizeF(), 7.0);
    QVERIFY2(other.isEmpty(), qPrintable(other.join(", ")));
}

QTEST_MAIN(tst_FormRetentionType)
#include "tst_formretentiontype.moc"
