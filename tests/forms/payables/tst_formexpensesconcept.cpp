/*
 * Drives the expense concept form through one session that all the cases share. The session and
 * the form are opened once before the first case and released after the last, so what one case
 * stores is still there for the next; cases that save therefore each use codes of their own. A
 * case usually starts a new record or opens a stored one, fills the fields found by object name,
 * presses Accept through the session, and then checks the outcome by SQL on the server's tables,
 * by the requests sent or by the log.
 */
#include "DKBooleanField.h"
#include "DKForeignTextField.h"
#include "DKPrimaryKey.h"
#include "DKRegularField.h"
#include "NKComponentBase.h"
#include "NKPayablesTestSession.h"
#include "NKTestMainWindow.h"
#include "ScreenshotTestSupport.h"

#include <QValidator>
#include <QtTest>

#include <memory>

// The expense concepts against the stand-in server over real TCP: the codes
// a new and a stored concept take, the account only the system's own
// concepts may go without, a concept saved as the user presses Accept and
// read back, the question whether a concept controls items (its code only
// as a quoted literal), the concepts a user's lists offer, and a picture.
class tst_FormExpensesConcept : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void codesAndAccounts_data();
    void codesAndAccounts();
    void conceptIsSavedAndReadBack();
    void newConceptWithoutAccountIsRefused();
    void exemptPartIsAPercentage_data();
    void exemptPartIsAPercentage();
    void controlsItem_data();
    void controlsItem();
    void userListsLeaveOutTheSystemsFirstConcepts();
    void picture();

private:
    // Looks the widget up by object name and type, and gives null when no child matches both.
    // Callers use the result directly, so the names here must follow the form's.
    template <class Widget>
    Widget* field(const char* name) const
    {
        return _form->findChild<Widget*>(name);
    }
    bool startNew();
    bool takeAccount(const QString& account);

    std::unique_ptr<NKPayablesTestSession> _session;
    // Borrowed from the session's open(); it is cleared before the session is reset, so it does
    // not outlive it.
    NKComponentBase* _form = nullptr;
};

void tst_FormExpensesConcept::initTestCase()
{
    _session = std::make_unique<NKPayablesTestSession>();
    QString error;
    // A failed check here makes Qt Test skip the cases, which is why they use the session and the
    // form without testing them for null.
    QVERIFY2(_session->start(&error), qPrintable(error));
    QVERIFY(_session->open("FormAccount"));
    _form = _session->open("FormExpensesConcept");
    QVERIFY(_form);
}

void tst_FormExpensesConcept::cleanupTestCase()
{
    _form = nullptr;
    _session.reset();
}

bool tst_FormExpensesConcept::startNew()
{
    // invokeMethod() only tells that the slot could be called; the current action tells whether
    // the form really began a new record.
    return QMetaObject::invokeMethod(_form, "functionAddRecord")
        && _form->componentCurrentAction() == NKComponentBase::Adding;
}

// Setting the value is not enough: its validation is asked for and the answer awaited, with events
// running, for up to 10 seconds. False means the account did not become valid in that time.
bool tst_FormExpensesConcept::takeAccount(const QString& account)
{
    auto* accountField = field<DKForeignTextField>("xftAccount");
    accountField->setCurrentValue(account);
    accountField->prepareForeignValidation();
    return QTest::qWaitFor([accountField] { return accountField->status() == DKForeignTextField::Valid; }, 10000);
}

void tst_FormExpensesConcept::codesAndAccounts_data()
{
    QTest::addColumn<QString>("storedCode");
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("codeAccepted");
    QTest::addColumn<bool>("accountMayBeEmpty");
    // An empty storedCode stands for a new record. For those, 100 is refused and 101 taken, so the
    // lower limit is tested on both sides; stored concept 7 keeps a code that a new one could not
    // take.
    QTest::newRow("new 100") << "" << "100" << false << false;
    QTest::newRow("new 101") << "" << "101" << true << false;
    QTest::newRow("new 65536") << "" << "65536" << false << false;
    QTest::newRow("stored 7") << "7" << "7" << true << true;
    QTest::newRow("stored 101") << "101" << "101" << true << false;
}

void tst_FormExpensesConcept::codesAndAccounts()
{
    QFETCH(QString, storedCode);
    QFETCH(QString, code);
    if (storedCode.isEmpty())
        QVERIFY(startNew());
    else
        QVERIFY(NKFormTestSession::edit(_form, storedCode));
    const QValidator* validator = field<DKPrimaryKey>("xpkExpensesConcept")->customValidator();
    QVERIFY(validator);
    // validate() takes the text and the position by reference and may change them, so it is given
    // a copy. Only Acceptable counts as accepted; Intermediate counts as refused.
    int position = 0;
    QString typed = code;
    QTEST(validator->validate(typed, position) == QValidator::Acceptable, "codeAccepted");
    QTEST(field<DKForeignTextField>("xftAccount")->nullAllowed(), "accountMayBeEmpty");
}

void tst_FormExpensesConcept::conceptIsSavedAndReadBack()
{
    QVERIFY(startNew());
    field<DKPrimaryKey>("xpkExpensesConcept")->setText("150");
    field<DKRegularField>("xrfName")->setText("Fletes");
    field<DKRegularField>("xrfExempt")->setText("5");
    field<DKBooleanField>("xbfItemControl")->setChecked(true);
    QVERIFY(takeAccount("5104"));
    // Drops the requests sent while filling the form, so that the ones taken after Accept are the
    // save's own.
    _session->takeSentRequests();
    QVERIFY2(_session->accept(_form), qPrintable(_session->host().logTexts().join("\n")));
    const QString save = _session->takeSentRequests().filter("payExpensesConcept").join('\n');
    QVERIFY2(save.contains("<ActionRequest"), qPrintable(save));
    // The columns come back joined by a bar, and %g drops trailing zeros: the exempt part 5 reads
    // "5" however it is stored, and the checked item control reads 1.
    QCOMPARE(_session->rows("SELECT fldName, codAccount, fldItemControl, printf('%g', fldExempt) "
                            "FROM payExpensesConcept WHERE pkyExpensesConcept = 150"),
             QStringList{"Fletes|5104|1|5"});

    QVERIFY(NKFormTestSession::edit(_form, "150"));
    QCOMPARE(field<DKRegularField>("xrfName")->text(), QString("Fletes"));
    QCOMPARE(field<DKForeignTextField>("xftAccount")->currentValue(), QString("5104"));
    QVERIFY(field<DKBooleanField>("xbfItemControl")->isChecked());
    QCOMPARE(_form->processRequestExec("ConceptAccount", "150").toStringList().value(0), QString("5104"));
}

// A code of the company's own range must name its account: nothing lands.
void tst_FormExpensesConcept::newConceptWithoutAccountIsRefused()
{
    QVERIFY(startNew());
    field<DKPrimaryKey>("xpkExpensesConcept")->setText("151");
    field<DKRegularField>("xrfName")->setText("Sin cuenta");
    field<DKForeignTextField>("xftAccount")->setCurrentValue(QString());
    QVERIFY(!_session->accept(_form));
    // COUNT(*) gives one row even when nothing matches, so the expected answer is "0" and not an
    // empty list.
    QCOMPARE(_session->rows("SELECT COUNT(*) FROM payExpensesConcept WHERE pkyExpensesConcept = 151"),
             QStringList{"0"});
}

// The exempt part, typed key by key, is a percentage from 0 to 100: one
// outside is refused naming the field, one inside is stored, a decimal
// comma read as the point.
void tst_FormExpensesConcept::exemptPartIsAPercentage_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("refusal");
    // The %1 takes the number just as it was typed, so the whole message can be compared. An empty
    // refusal in a row means that the save must succeed.
    const QString refused = QStringLiteral("No se grabó 'Concepto de Gasto': el campo 'Porcentaje exento de "
                                           "impuestos' admite números de 0 a 100, y tiene '%1'. Corríjalo y vuelva "
                                           "a aceptar.");
    QTest::newRow("150 %") << "160" << "150" << refused.arg("150");
    QTest::newRow("-10 %") << "161" << "-10" << refused.arg("-10");
    QTest::newRow("12,5 %") << "162" << "12,5" << "";
    QTest::newRow("100 %") << "163" << "100" << "";
}

void tst_FormExpensesConcept::exemptPartIsAPercentage()
{
    QFETCH(QString, code);
    QFETCH(QString, typed);
    QFETCH(QString, refusal);
    QVERIFY(startNew());
    field<DKPrimaryKey>("xpkExpensesConcept")->setText(code);
    field<DKRegularField>("xrfName")->setText("Exento " + typed);
    QVERIFY(takeAccount("5104"));
    auto* exempt = field<DKRegularField>("xrfExempt");
    // keyClicks() adds to what the field holds, so it is emptied first. Unlike setText(), the keys
    // pass through the field's own input handling, which is what this case is about.
    exempt->clear();
    QTest::keyClicks(exempt, typed);
    const QString stored = "SELECT printf('%g', fldExempt) FROM payExpensesConcept WHERE pkyExpensesConcept = " + code;
    if (refusal.isEmpty()) {
        QVERIFY2(_session->accept(_form), qPrintable(_session->host().logTexts().join("\n")));
        // For "12,5" the row must hold 12.5; "100" has no comma and is compared unchanged.
        QCOMPARE(_session->rows(stored), QStringList{QString(typed).replace(',', '.')});
        return;
    }
    QVERIFY(!_session->accept(_form));
    QVERIFY2(_session->logTexts(NKComponentBase::ErrorMessage).contains(refusal),
             qPrintable(_session->host().logTexts().join("\n")));
    // This query selects the column itself, so a concept that was not stored gives no row at all.
    QVERIFY(_session->rows(stored).isEmpty());
}

void tst_FormExpensesConcept::controlsItem_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("controls");
    QTest::addColumn<QString>("condition");
    QTest::newRow("spare parts") << "104" << true << "pkyExpensesConcept = '104'";
    QTest::newRow("services") << "101" << false << "pkyExpensesConcept = '101'";
    QTest::newRow("unknown") << "999" << false << "pkyExpensesConcept = '999'";
    // The quotes inside the code are doubled, so the whole text stays one literal that matches no
    // concept and the answer is false. Left single, the OR would hold for every row.
    QTest::newRow("quote") << "104' OR '1'='1" << false << "pkyExpensesConcept = '104'' OR ''1''=''1'";
}

void tst_FormExpensesConcept::controlsItem()
{
    QFETCH(QString, code);
    QFETCH(QString, condition);
    // Forgets any earlier query, so the one examined below comes from this request.
    _session->takeLastSelect();
    QTEST(_form->processRequestExec("ControlsItem", code).toBool(), "controls");
    const QString select = _session->takeLastSelect();
    QVERIFY2(select.contains("SELItemControl"), qPrintable(select));
    QVERIFY2(select.contains(condition.toHtmlEscaped()) || select.contains(condition), qPrintable(select));
}

void tst_FormExpensesConcept::userListsLeaveOutTheSystemsFirstConcepts()
{
    const QStringList kept = NKFormTestSession::keysKept(_form, "User");
    QVERIFY2(!kept.contains("7"), qPrintable(kept.join(',')));
    // Code 20 is below 101, where new codes begin, and is still offered: being one of the low
    // codes does not by itself keep a concept out of the user's lists.
    for (const char* key : {"20", "101", "103", "104"})
        QVERIFY2(kept.contains(key), key);
}

void tst_FormExpensesConcept::picture()
{
    QVERIFY(NKFormTestSession::edit(_form, "103"));
    auto* account = field<DKForeignTextField>("xftAccount");
    // The account's label is checked below and shows in the picture, so the validation must have
    // finished before the form is saved as an image.
    QTRY_COMPARE(account->status(), int(DKForeignTextField::Valid));
    _form->resize(480, 300);
    QVERIFY(ScreenshotTestSupport::save(_form, QStringLiteral("FormExpensesConcept.png")));
    // The air tickets' concept as the picture shows it: its name, account
    // and exempt part, its items not controlled.
    QCOMPARE(field<DKRegularField>("xrfName")->text(), QString::fromUtf8("Pasajes aéreos"));
    QCOMPARE(QString(account->currentValue() + " " + account->labelText()), QString("5104 Servicios"));
    // The form shows two decimals, unlike the %g used in the SQL checks of the other cases.
    QCOMPARE(field<DKRegularField>("xrfExempt")->text(), QString("10.00"));
    QVERIFY(!field<DKBooleanField>("xbfItemControl")->isChecked());
}

// Supplies main() with the application object and runs the private slots. The .moc file is
// included after it because the Q_OBJECT class is declared in this source file and not in a
// header.
QTEST_MAIN(tst_FormExpensesConcept)
#include "tst_formexpensesconcept.moc"
